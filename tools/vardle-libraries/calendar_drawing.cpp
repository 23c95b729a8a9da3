#include "calendar_drawing.h"

#include <QPainterPathStroker>
#include <QtMath>

namespace vardle::libraries {

void Kit::Fill(const QPainterPath& path, const QBrush& fill) const {
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPath(path);
}

void Kit::Oval(QPointF centre, qreal rx, qreal ry, const QBrush& fill, qreal degrees) const {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), rx, ry);
    QTransform turn;
    turn.translate(centre.x(), centre.y());
    turn.rotate(degrees);
    Fill(turn.map(path), fill);
}

void Kit::Poly(std::initializer_list<QPointF> points, const QBrush& fill) const {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    Fill(path, fill);
}

void Kit::Box(const QRectF& box, const QBrush& fill, qreal radius) const {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    Fill(path, fill);
}

void Kit::Stroke(const QPainterPath& path, const QColor& colour, qreal width) const {
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void Kit::Line(QPointF a, QPointF b, const QColor& colour, qreal width) const {
    QPainterPath path(a);
    path.lineTo(b);
    Stroke(path, colour, width);
}

QPen Ink(const QColor& colour, qreal width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QPainterPath StarPath(QPointF centre, qreal outer, qreal inner, int points) {
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        const qreal r = i % 2 ? inner : outer;
        polygon << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath HeartPath(const QRectF& box) {
    auto at = [&box](qreal u, qreal v) { return QPointF(box.left() + u * box.width(), box.top() + v * box.height()); };
    QPainterPath path(at(0.5, 1.0));
    path.cubicTo(at(0.15, 0.72), at(0.0, 0.5), at(0.0, 0.3));
    path.cubicTo(at(0.0, 0.1), at(0.15, 0.0), at(0.28, 0.0));
    path.cubicTo(at(0.4, 0.0), at(0.48, 0.1), at(0.5, 0.2));
    path.cubicTo(at(0.52, 0.1), at(0.6, 0.0), at(0.72, 0.0));
    path.cubicTo(at(0.85, 0.0), at(1.0, 0.1), at(1.0, 0.3));
    path.cubicTo(at(1.0, 0.5), at(0.85, 0.72), at(0.5, 1.0));
    path.closeSubpath();
    return path;
}

QPainterPath Thick(const QPainterPath& path, qreal width, Qt::PenCapStyle cap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).simplified();
}

namespace {

void Stripes(QPainter& p, const QRectF& area, std::initializer_list<QColor> colours, bool vertical) {
    const int n = int(colours.size());
    int i = 0;
    for (const QColor& c : colours) {
        const QRectF band = vertical ? QRectF(area.left() + area.width() * i / n, area.top(), area.width() / n, area.height())
                                     : QRectF(area.left(), area.top() + area.height() * i / n, area.width(), area.height() / n);
        p.fillRect(band, c);
        ++i;
    }
}

// 13 stripes, the blue canton over seven of them and the 50 stars in nine rows of six and five.
void UsaFlag(QPainter& p, const QRectF& a) {
    const QColor red(178, 34, 52), white(255, 255, 255), blue(60, 59, 110);
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(a.left(), a.top() + a.height() * i / 13, a.width(), a.height() / 13 + 0.01), i % 2 ? white : red);
    const QRectF canton(a.left(), a.top(), a.width() * 0.4, a.height() * 7 / 13);
    p.fillRect(canton, blue);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    const qreal r = a.height() * 0.0616 / 2 * 1.3;
    for (int row = 0; row < 9; ++row)
        for (int col = row % 2; col < 11; col += 2)
            p.drawPath(StarPath(QPointF(canton.left() + canton.width() * (col + 1) / 12, canton.top() + canton.height() * (row + 1) / 10), r,
                                r * 0.42, 5));
}

// The red and gold bands 1:2:1 and the arms (shield, crown and the two pillars) towards the hoist.
void SpainFlag(QPainter& p, const QRectF& a) {
    const QColor red(170, 21, 27), gold(241, 191, 0);
    p.fillRect(a, red);
    p.fillRect(QRectF(a.left(), a.top() + a.height() / 4, a.width(), a.height() / 2), gold);
    const qreal u = a.height() / 40;  // arms drawn in fortieths of the flag's height
    const QPointF c(a.left() + a.height() / 2 * 1.1, a.top() + a.height() / 2);
    Kit kit{p, Ink(QColor(120, 60, 0), 0.35 * u)};
    for (qreal side : {-1.0, 1.0}) {
        kit.Box(QRectF(c.x() + side * 7.5 * u - 1.2 * u, c.y() - 6 * u, 2.4 * u, 12 * u), QColor(200, 200, 200));
        kit.Box(QRectF(c.x() + side * 7.5 * u - 1.8 * u, c.y() - 7.5 * u, 3.6 * u, 1.6 * u), gold);
    }
    QPainterPath shield;
    shield.moveTo(c + QPointF(-5 * u, -6 * u));
    shield.lineTo(c + QPointF(5 * u, -6 * u));
    shield.lineTo(c + QPointF(5 * u, 3 * u));
    shield.quadTo(c + QPointF(5 * u, 8 * u), c + QPointF(0, 8 * u));
    shield.quadTo(c + QPointF(-5 * u, 8 * u), c + QPointF(-5 * u, 3 * u));
    shield.closeSubpath();
    kit.Fill(shield, QColor(200, 30, 30));
    p.fillRect(QRectF(c.x(), c.y() - 6 * u, 5 * u, 7 * u), QColor(230, 230, 230));
    p.fillRect(QRectF(c.x() - 5 * u, c.y() + 1 * u, 5 * u, 4 * u), gold);
    for (qreal x : {-3.8, -1.8}) p.fillRect(QRectF(c.x() + x * u, c.y() + 1 * u, 0.9 * u, 4 * u), QColor(200, 30, 30));
    kit.Poly({c + QPointF(-5 * u, -7 * u), c + QPointF(-5 * u, -10 * u), c + QPointF(-2.5 * u, -8.5 * u), c + QPointF(0, -11 * u),
              c + QPointF(2.5 * u, -8.5 * u), c + QPointF(5 * u, -10 * u), c + QPointF(5 * u, -7 * u)},
             gold);
}

// Saint George's cross over the saltires of Saint Andrew and Saint Patrick; the red saltire is
// counterchanged, the broad white above it at the hoist.
void UnitedKingdomFlag(QPainter& p, const QRectF& a) {
    const QColor blue(1, 33, 105), red(200, 16, 46), white(255, 255, 255);
    p.save();
    p.setClipRect(a);
    p.translate(a.topLeft());
    p.scale(a.width() / 60, a.height() / 30);
    p.fillRect(QRectF(0, 0, 60, 30), blue);
    const QPointF centre(30, 15);
    const QPointF corners[4] = {{0, 0}, {60, 0}, {60, 30}, {0, 30}};
    for (const QPointF& corner : corners) {
        const QPointF d = corner - centre;
        const qreal length = std::hypot(d.x(), d.y());
        const QPointF side(d.y() / length, -d.x() / length);  // the red's side of each arm
        p.save();
        p.setClipRect(QRectF(std::min(corner.x(), 30.0), std::min(corner.y(), 15.0), 30, 15), Qt::IntersectClip);
        p.setPen(QPen(white, 6, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre - d, corner + d);
        p.setPen(QPen(red, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre - d + side, corner + d + side);
        p.restore();
    }
    p.fillRect(QRectF(25, 0, 10, 30), white);
    p.fillRect(QRectF(0, 10, 60, 10), white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    p.restore();
}

}  // namespace

qreal FlagRatio(Flag flag) {
    switch (flag) {
    case Flag::Usa: return 1.9;
    case Flag::UnitedKingdom: return 2.0;
    case Flag::Germany: return 5.0 / 3;
    default: return 1.5;
    }
}

void DrawFlag(QPainter& p, Flag flag, const QRectF& area) {
    switch (flag) {
    case Flag::Russia: Stripes(p, area, {QColor(255, 255, 255), QColor(0, 57, 166), QColor(213, 43, 30)}, false); break;
    case Flag::Germany: Stripes(p, area, {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}, false); break;
    case Flag::France: Stripes(p, area, {QColor(0, 35, 149), QColor(255, 255, 255), QColor(237, 41, 57)}, true); break;
    case Flag::Usa: UsaFlag(p, area); break;
    case Flag::Spain: SpainFlag(p, area); break;
    case Flag::UnitedKingdom: UnitedKingdomFlag(p, area); break;
    }
    p.setPen(QPen(QColor(90, 90, 90, 200), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
}

void DrawFlagOnStaff(QPainter& p, Flag flag) {
    Kit kit{p, Ink(QColor(90, 60, 20), 0.8)};
    const qreal width = 47;
    const QRectF cloth(10.5, 12, width, width / FlagRatio(flag));
    QLinearGradient wood(6, 0, 11, 0);
    wood.setColorAt(0, QColor(150, 100, 40));
    wood.setColorAt(0.5, QColor(220, 170, 90));
    wood.setColorAt(1, QColor(130, 85, 30));
    kit.Box(QRectF(6.5, 8, 4, 84), wood, 1);
    kit.Poly({{3, 97}, {5, 91}, {12, 91}, {14, 97}}, QColor(120, 80, 30));
    QRadialGradient knob(7.5, 5, 4);
    knob.setColorAt(0, QColor(255, 240, 150));
    knob.setColorAt(1, QColor(210, 150, 20));
    kit.Oval({8.5, 6.5}, 3.2, 3.2, knob);
    DrawFlag(p, flag, cloth);
}

QImage DrawPicture(QSize size, PictureDrawing draw, qreal scale) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(scale, scale);
    draw(p);
    p.end();
    return image;
}

}  // namespace vardle::libraries
