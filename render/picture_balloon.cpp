#include "render/picture_balloon.h"

#include <QPainter>

namespace vardle {

PictureBalloon::PictureBalloon(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void PictureBalloon::Open(QWidget* element, const QImage& picture) {
    if (picture.isNull() || !element || !parentWidget()) return Close();
    const QSize shown = picture.size().boundedTo(QSize(MostSide, MostSide)) == picture.size()
                            ? picture.size()
                            : picture.size().scaled(MostSide, MostSide, Qt::KeepAspectRatio);
    picture_ = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QSize full = shown + QSize(2 * Frame, 2 * Frame);
    const QRect place = element->geometry();
    const int window = parentWidget()->width();
    int x = place.right() + 4;
    if (x + full.width() > window) x = place.left() - 4 - full.width();
    const int y = std::clamp(place.center().y() - full.height() / 2, 0, std::max(0, parentWidget()->height() - full.height()));
    setGeometry(QRect(QPoint(std::max(0, x), y), full));
    raise();
    show();
    update();
}

void PictureBalloon::Close() {
    hide();
    picture_ = QImage();
}

void PictureBalloon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(200, 0, 0));
    p.drawImage(QPoint(Frame, Frame), picture_);
}

}  // namespace vardle
