#pragma once
// The About window: the program's name and version, its credits, and the terms of the card decks,
// fonts, sound font and voices it uses, in a text that scrolls. Its one button closes it.
#include <QDialog>

#include <vector>

class QLabel;
class QTextBrowser;


namespace vardle {

class TQelCardsButton;

// A deck the resource libraries draw faces or backs from, with its terms.
struct DeckCredit {
    const char* name;
    const char* folder;  // its folder under /usr/share/carddecks
    const char* licence;
    const char* copyright;
};
const std::vector<DeckCredit>& DeckCredits();

// The credits and licences, as the About window shows them.
QString AboutCreditsHtml(const QString& version);

class TFAbout : public QDialog {
    Q_OBJECT
public:
    // `caption` is the window's title in the current language; `version` the version text.
    TFAbout(QWidget* parent, const QString& caption, const QString& version);

    QLabel* Heading() const { return heading_; }
    QTextBrowser* Credits() const { return credits_; }
    TQelCardsButton* Button1() const { return button1_; }

private:
    QLabel* heading_ = nullptr;
    QTextBrowser* credits_ = nullptr;
    TQelCardsButton* button1_ = nullptr;
};

}  // namespace vardle
