#include "player_buttons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vardle::art {

QImage renderPlayerButton(PlayerButton kind) {
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A round dark-red knob with a golden rim, lit from the top left.
    QRadialGradient knob(QPointF(22, 20), 38);
    knob.setColorAt(0, QColor(200, 40, 40));
    knob.setColorAt(1, QColor(90, 0, 0));
    p.setBrush(knob);
    p.setPen(QPen(QColor(230, 190, 60), 3));
    p.drawEllipse(QRectF(3, 3, 54, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 245, 220));
    switch (kind) {
    case PlayerButton::Play: {
        QPainterPath triangle;
        triangle.moveTo(24, 17);
        triangle.lineTo(44, 30);
        triangle.lineTo(24, 43);
        triangle.closeSubpath();
        p.drawPath(triangle);
        break;
    }
    case PlayerButton::Pause:
        p.drawRoundedRect(QRectF(20, 18, 7, 24), 2, 2);
        p.drawRoundedRect(QRectF(33, 18, 7, 24), 2, 2);
        break;
    case PlayerButton::Next: {
        for (double x : {17.0, 29.0}) {
            QPainterPath triangle;
            triangle.moveTo(x, 19);
            triangle.lineTo(x + 12, 30);
            triangle.lineTo(x, 41);
            triangle.closeSubpath();
            p.drawPath(triangle);
        }
        p.drawRect(QRectF(41, 19, 3, 22));
        break;
    }
    case PlayerButton::Volume:
        // The number of the volume is written over the middle; minus on the left, plus on the right.
        p.drawRect(QRectF(9, 28, 9, 4));
        p.drawRect(QRectF(42, 28, 9, 4));
        p.drawRect(QRectF(44.5, 25.5, 4, 9));
        break;
    }
    return image;
}

} // namespace vardle::art
