#include "suit_shapes.h"

#include <QPainter>
#include <QTransform>
#include <vector>

namespace vardle::art {
namespace {

// A shape symmetric about the vertical axis, from its right half: cubic segments that start and
// end on the axis. The left half is walked back in mirror image, so the outline is one closed
// curve with no seam down the middle.
struct Segment { QPointF c1, c2, end; };

QPainterPath symmetric(QPointF start, const std::vector<Segment> &rightHalf) {
    auto mirror = [](QPointF p) { return QPointF(-p.x(), p.y()); };
    QPainterPath path;
    path.moveTo(start);
    for (const Segment &s : rightHalf) path.cubicTo(s.c1, s.c2, s.end);
    for (size_t i = rightHalf.size(); i-- > 0;) {
        const QPointF from = i == 0 ? start : rightHalf[i - 1].end;
        path.cubicTo(mirror(rightHalf[i].c2), mirror(rightHalf[i].c1), mirror(from));
    }
    path.closeSubpath();
    return path;
}

Segment line(QPointF from, QPointF to) { return {from, to, to}; }

QPainterPath heart() {
    return symmetric({0, -0.27}, {{{0.06, -0.44}, {0.17, -0.5}, {0.27, -0.5}},
                                  {{0.41, -0.5}, {0.5, -0.39}, {0.5, -0.24}},
                                  {{0.5, -0.01}, {0.28, 0.19}, {0, 0.5}}});
}

QPainterPath diamond() {
    QPainterPath p;
    p.moveTo(0, -0.5);
    p.quadTo(0.17, -0.2, 0.39, 0);
    p.quadTo(0.17, 0.2, 0, 0.5);
    p.quadTo(-0.17, 0.2, -0.39, 0);
    p.quadTo(-0.17, -0.2, 0, -0.5);
    p.closeSubpath();
    return p;
}

QPainterPath spade() {
    return symmetric({0, -0.5}, {{{0.14, -0.3}, {0.5, -0.12}, {0.5, 0.11}},
                                 {{0.5, 0.27}, {0.39, 0.35}, {0.27, 0.35}},
                                 {{0.17, 0.35}, {0.09, 0.3}, {0.05, 0.23}},
                                 {{0.07, 0.36}, {0.12, 0.44}, {0.2, 0.5}},
                                 line({0.2, 0.5}, {0, 0.5})});
}

QPainterPath club() {
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    const double r = 0.235;
    p.addEllipse(QPointF(0, -0.255), r, r);
    p.addEllipse(QPointF(-0.265, 0.1), r, r);
    p.addEllipse(QPointF(0.265, 0.1), r, r);
    p.addEllipse(QPointF(0, 0.04), 0.14, 0.14);
    QPainterPath stem;
    stem.moveTo(-0.05, 0.05);
    stem.lineTo(0.05, 0.05);
    stem.cubicTo(0.06, 0.3, 0.12, 0.43, 0.2, 0.5);
    stem.lineTo(-0.2, 0.5);
    stem.cubicTo(-0.12, 0.43, -0.06, 0.3, -0.05, 0.05);
    stem.closeSubpath();
    return p.united(stem).simplified();
}

} // namespace

QPainterPath suitPath(Suit suit) {
    static const QPainterPath shapes[] = {heart(), diamond(), club(), spade()};
    return shapes[static_cast<int>(suit)];
}

bool isRedSuit(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

QColor suitInk(Suit suit) { return isRedSuit(suit) ? QColor(206, 0, 0) : QColor(12, 12, 12); }

QString suitKey(Suit suit) {
    static const char *keys[] = {"Ch", "Bu", "Kr", "Pi"};
    return QString::fromLatin1(keys[static_cast<int>(suit)]);
}

QString suitMarkName(Suit suit) {
    static const char *names[] = {"Cher", "Bubi", "Kres", "Piki"};
    return QString::fromLatin1(names[static_cast<int>(suit)]);
}

void drawSuit(QPainter &p, Suit suit, QPointF centre, double size, bool upsideDown) {
    drawSuit(p, suit, centre, size, suitInk(suit), upsideDown);
}

void drawSuit(QPainter &p, Suit suit, QPointF centre, double size, const QColor &ink, bool upsideDown) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    if (upsideDown) t.rotate(180);
    t.scale(size, size);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(t.map(suitPath(suit)));
    p.restore();
}

} // namespace vardle::art
