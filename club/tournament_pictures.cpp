/*
 * Turns a picture name into a pixmap of the requested size. A matching ":/art/<name>.png" resource
 * wins and is scaled to fit with its aspect kept; otherwise a known name is drawn on the spot. The
 * drawn pictures start from a transparent blank and size every shape as a fraction of the request.
 * An unknown name falls back to a crossed-out placeholder.
 */
#include "club/tournament_pictures.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vardle::club {
namespace {

QPixmap Blank(QSize size) {
    QPixmap picture(size);
    // A new QPixmap's content is undefined, so it is made transparent before drawing.
    picture.fill(Qt::transparent);
    return picture;
}

// A server tower with a lamp: green while the server runs, red while it is off.
QPixmap ServerPicture(QSize size, bool on) {
    QPixmap picture = Blank(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The tower is inset by 22% of the width on each side and 2 pixels top and bottom. At 48
    // pixels wide, that leaves a body about 27 pixels across.
    const QRectF box = QRectF(picture.rect()).adjusted(size.width() * 0.22, 2, -size.width() * 0.22, -2);
    p.setPen(QPen(QColor(40, 40, 50), 1.5));
    p.setBrush(QColor(150, 155, 170));
    p.drawRoundedRect(box, 4, 4);
    p.setPen(QPen(QColor(70, 70, 85), 1.2));
    // Three dividers at 1/5, 2/5 and 3/5 of the body's height, each 4 pixels in from the sides.
    for (int i = 1; i <= 3; ++i) {
        const qreal y = box.top() + box.height() * i / 5.0;
        p.drawLine(QPointF(box.left() + 4, y), QPointF(box.right() - 4, y));
    }
    // The lamp's radius is a fifth of the body width, and its centre sits one radius plus 3 pixels
    // above the body's bottom. The gradient spans 1.4 radii, so the disc edge stops short of the
    // outer colour.
    const qreal r = box.width() * 0.2;
    const QPointF lamp(box.center().x(), box.bottom() - r - 3);
    QRadialGradient glow(lamp, r * 1.4);
    glow.setColorAt(0, on ? QColor(180, 255, 160) : QColor(255, 170, 160));
    glow.setColorAt(1, on ? QColor(0, 150, 20) : QColor(190, 0, 0));
    p.setBrush(glow);
    p.setPen(Qt::NoPen);
    p.drawEllipse(lamp, r, r);
    return picture;
}

QPixmap MedalPicture(QSize size) {
    QPixmap picture = Blank(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    QPainterPath ribbon;
    ribbon.moveTo(w * 0.25, 0);
    ribbon.lineTo(w * 0.45, h * 0.45);
    ribbon.lineTo(w * 0.55, h * 0.45);
    ribbon.lineTo(w * 0.75, 0);
    ribbon.closeSubpath();
    p.fillPath(ribbon, QColor(170, 0, 0));
    p.fillRect(QRectF(w * 0.46, 0, w * 0.08, h * 0.45), QColor(20, 40, 160));
    // The disc is 62% of the smaller side across and ends one pixel above the bottom. The gradient
    // centre is moved up-left by a sixth of the diameter.
    const qreal d = std::min(w, h) * 0.62;
    const QRectF disc(w / 2 - d / 2, h - d - 1, d, d);
    QRadialGradient gold(disc.center() - QPointF(d / 6, d / 6), d * 0.8);
    gold.setColorAt(0, QColor(255, 245, 170));
    gold.setColorAt(1, QColor(190, 140, 20));
    p.setBrush(gold);
    p.setPen(QPen(QColor(120, 80, 0), 2));
    p.drawEllipse(disc);
    return picture;
}

// A plate with the place in large figures.
QPixmap PlacePlate(QSize size, int place) {
    QPixmap picture = Blank(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plate = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(120, 80, 0), 2));
    // Places 1 to 3 get a gold plate and later places a grey one.
    p.setBrush(place <= 3 ? QColor(255, 215, 90) : QColor(230, 230, 240));
    p.drawRoundedRect(plate, 6, 6);
    QFont font = p.font();
    font.setBold(true);
    // The figures are three fifths of the height but at least 8 pixels, so a 48-pixel plate gets
    // 28-pixel figures.
    font.setPixelSize(std::max(8, size.height() * 3 / 5));
    p.setFont(font);
    p.setPen(QColor(110, 40, 0));
    p.drawText(plate, Qt::AlignCenter, QString::number(place));
    return picture;
}

// Crossed red lines on white: nothing of that name is known.
QPixmap Placeholder(QSize size) {
    QPixmap picture(size);
    // White rather than transparent, so the placeholder stays visible on any background.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::red, 2));
    p.drawRect(picture.rect().adjusted(1, 1, -1, -1));
    p.drawLine(picture.rect().topLeft(), picture.rect().bottomRight());
    p.drawLine(picture.rect().topRight(), picture.rect().bottomLeft());
    return picture;
}

}  // namespace

// Two digits with a leading zero: place 7 gives "GPlace07" and place 10 gives "GPlace10".
QString PlacePictureName(int place) { return QStringLiteral("GPlace%1").arg(place, 2, 10, QLatin1Char('0')); }

QPixmap TourPicture(const QString& name, QSize size) {
    const QString own = QStringLiteral(":/art/%1.png").arg(name);
    if (QFile::exists(own)) return QPixmap(own).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (name == QLatin1String("GTourOn")) return ServerPicture(size, true);
    if (name == QLatin1String("GTourOff")) return ServerPicture(size, false);
    if (name == QLatin1String("GMedal")) return MedalPicture(size);
    // Only places 1 to 10 become plates; "GPlace11" matches none of them and ends as the
    // placeholder.
    for (int place = 1; place <= 10; ++place)
        if (name == PlacePictureName(place)) return PlacePlate(size, place);
    return Placeholder(size);
}

}  // namespace vardle::club
