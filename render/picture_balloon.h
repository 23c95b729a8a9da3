#pragma once
// A picture shown as a balloon beside an element (a tournament seat's photo beside its say bubble):
// the picture in a thin red frame, right of the element or left of it where the window ends.
#include <QImage>
#include <QWidget>

namespace vardle {

class PictureBalloon : public QWidget {
    Q_OBJECT
public:
    static constexpr int Frame = 2;
    // The longest side a picture is shown at, in the window's units.
    static constexpr int MostSide = 160;

    explicit PictureBalloon(QWidget* parent);
    // Opens beside `element`, which is a child of the balloon's parent; a null picture shows nothing.
    void Open(QWidget* element, const QImage& picture);
    void Close();
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

}  // namespace vardle
