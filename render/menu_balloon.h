#pragma once
// A hint shown as a balloon beside an element: a title and a text on light yellow with a red
// border. It opens from its centre in 200 ms and closes after 5 s or when the pointer leaves.
#include <QBasicTimer>
#include <QFont>
#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace vardle {

class MenuBalloon : public QWidget {
    Q_OBJECT
public:
    static constexpr int OpeningMs = 200;
    static constexpr int ShownMs = 5000;

    explicit MenuBalloon(QWidget* parent);

    // Opens beside `element` (right of it, or left where the window ends); `font` is the "decor"
    // face at size 9.
    void Open(QWidget* element, const QString& title, const QString& text, const QFont& font);
    void Close();
    QString Title() const { return title_; }
    QString Text() const { return text_; }
    // The balloon's full size for its texts.
    QSize FullSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QRect FullPlace(QWidget* element) const;

    QString title_, text_;
    QFont font_;
    QRect full_;
    QBasicTimer closing_;
    QVariantAnimation* opening_ = nullptr;
};

}  // namespace vardle
