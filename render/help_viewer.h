#pragma once
// The help viewer: a window of its own that shows the program's HTML help with Back, Forward,
// Home (the book's contents) and a larger or smaller text. Its title is the page's title. A page
// that cannot be found shows a plain message instead of an empty window.
#include <QTextBrowser>
#include <QWidget>

namespace vardle {

class TQelCardsButton;

// The browser inside the viewer: local pages only, and a missing page becomes a message page.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};

// The text shown for a page that is not there.
QString MissingHelpPageHtml(const QString& path);

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit THelpViewer(QWidget* parent = nullptr);

    // Shows `file` scrolled to `anchor` (empty: the top); `contents` is the page Home returns to.
    // An empty `file` shows the missing-page message for `missingWhat`.
    void Open(const QString& file, const QString& anchor, const QString& contents, const QString& missingWhat = {});
    HelpBrowser* Browser() const { return browser_; }
    TQelCardsButton* BackButton() const { return back_; }
    TQelCardsButton* ForwardButton() const { return forward_; }
    TQelCardsButton* HomeButton() const { return home_; }
    // Text size steps away from the base size (clamped to -3..8).
    int Zoom() const { return zoom_; }
    void ZoomBy(int steps);

private:
    TQelCardsButton* AddButton(const QString& caption, const QString& name);
    void FollowPage();

    HelpBrowser* browser_ = nullptr;
    TQelCardsButton* back_ = nullptr;
    TQelCardsButton* forward_ = nullptr;
    TQelCardsButton* home_ = nullptr;
    TQelCardsButton* larger_ = nullptr;
    TQelCardsButton* smaller_ = nullptr;
    QUrl contents_;
    int zoom_ = 0;
};

}  // namespace vardle
