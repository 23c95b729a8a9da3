#include "court_figures.h"

#include "paint_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>

namespace vardle::art {
namespace {

struct CourtColours {
    QColor robe, trim, gold, skin, hair, line, ground;
};

CourtColours coloursFor(Suit suit) {
    CourtColours c;
    c.gold = QColor(232, 182, 40);
    c.skin = QColor(250, 214, 178);
    c.hair = QColor(110, 62, 28);
    c.line = QColor(40, 26, 20);
    c.ground = QColor(253, 248, 232);
    switch (suit) {
    case Suit::Hearts: c.robe = QColor(204, 24, 32); c.trim = QColor(36, 76, 170); break;
    case Suit::Diamonds: c.robe = QColor(214, 52, 20); c.trim = QColor(30, 128, 70); break;
    case Suit::Clubs: c.robe = QColor(34, 36, 44); c.trim = QColor(40, 120, 64); break;
    case Suit::Spades: c.robe = QColor(26, 32, 78); c.trim = QColor(196, 28, 36); break;
    }
    return c;
}

// Paints in a 100 x 100 unit square whose bottom edge is the card's centre line.
class Figure {
public:
    Figure(QPainter &p, QSize size, double scale, const CourtColours &c) : p_(p), c_(c) {
        const double unit = std::min(size.width(), size.height()) / 100.0;
        p_.translate((size.width() - 100 * unit) / 2, size.height() - 100 * unit);
        p_.scale(unit, unit);
        pen_ = QPen(c.line, std::max(1.0, 0.9 * scale));
        pen_.setCosmetic(true);
        pen_.setJoinStyle(Qt::RoundJoin);
    }
    void fill(const QPainterPath &path, const QColor &colour, bool outlined = true) {
        p_.setPen(outlined ? pen_ : QPen(Qt::NoPen));
        p_.setBrush(colour);
        p_.drawPath(path);
    }
    void stroke(const QPainterPath &path, const QColor &colour, double width) {
        p_.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(Qt::NoBrush);
        p_.drawPath(path);
    }
    void dot(QPointF at, double r, const QColor &colour) {
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour);
        p_.drawEllipse(at, r, r);
    }
    const CourtColours &c() const { return c_; }

private:
    QPainter &p_;
    CourtColours c_;
    QPen pen_;
};

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

QPainterPath shoulders() {
    QPainterPath path;
    path.moveTo(6, 101);
    path.lineTo(12, 82);
    path.cubicTo(18, 72, 36, 70, 50, 70);
    path.cubicTo(64, 70, 82, 72, 88, 82);
    path.lineTo(94, 101);
    path.closeSubpath();
    return path;
}

void drawHeadAndFace(Figure &f, bool beard) {
    f.fill(polygon({{45, 60}, {55, 60}, {55, 72}, {45, 72}}), f.c().skin);
    f.fill(ellipse({50, 47}, 12.5, 14.5), f.c().skin);
    if (beard) {
        QPainterPath b;
        b.moveTo(37.5, 47);
        b.cubicTo(38, 62, 44, 71, 50, 72);
        b.cubicTo(56, 71, 62, 62, 62.5, 47);
        b.cubicTo(58, 53, 42, 53, 37.5, 47);
        f.fill(b, QColor(150, 112, 78));
    }
    f.dot({45.5, 45}, 1.7, f.c().line);
    f.dot({54.5, 45}, 1.7, f.c().line);
    QPainterPath mouth;
    mouth.moveTo(46.5, 54.5);
    mouth.quadTo(50, 56.5, 53.5, 54.5);
    f.stroke(mouth, QColor(170, 40, 40), 1.6);
}

void drawKing(Figure &f) {
    f.fill(shoulders(), f.c().robe);
    f.fill(polygon({{46, 72}, {54, 72}, {58, 101}, {42, 101}}), f.c().trim);
    // Ermine collar: white fur with black tails.
    QPainterPath collar;
    collar.addRoundedRect(QRectF(17, 72, 66, 10), 5, 5);
    f.fill(collar, Qt::white);
    for (double x : {26.0, 38.0, 50.0, 62.0, 74.0}) f.fill(polygon({{x - 1.5, 74}, {x + 1.5, 74}, {x, 80}}), Qt::black, false);
    drawHeadAndFace(f, true);
    f.fill(polygon({{36, 36}, {34, 16}, {42, 25}, {50, 10}, {58, 25}, {66, 16}, {64, 36}}), f.c().gold);
    f.dot({50, 30}, 2.6, f.c().trim);
    f.dot({41, 31}, 2, QColor(200, 20, 30));
    f.dot({59, 31}, 2, QColor(200, 20, 30));
    // Sceptre in the right hand.
    QPainterPath rod;
    rod.moveTo(84, 101);
    rod.lineTo(84, 44);
    f.stroke(rod, f.c().line, 5);
    f.stroke(rod, f.c().gold, 3);
    f.fill(ellipse({84, 40}, 5, 5), f.c().gold);
}

void drawQueen(Figure &f) {
    QPainterPath hair;
    hair.moveTo(33, 46);
    hair.cubicTo(29, 62, 30, 74, 37, 79);
    hair.lineTo(63, 79);
    hair.cubicTo(70, 74, 71, 62, 67, 46);
    hair.cubicTo(66, 32, 58, 28, 50, 28);
    hair.cubicTo(42, 28, 34, 32, 33, 46);
    f.fill(hair, QColor(214, 160, 48));
    f.fill(shoulders(), f.c().robe);
    // Low neckline with a necklace.
    f.fill(polygon({{38, 72}, {62, 72}, {50, 88}}), f.c().skin);
    for (double t = 0; t <= 1.0001; t += 0.25) f.dot({41 + 18 * t, 77 + 4 * (1 - (2 * t - 1) * (2 * t - 1))}, 1.6, f.c().gold);
    drawHeadAndFace(f, false);
    QPainterPath fringe;
    fringe.moveTo(37, 44);
    fringe.cubicTo(38, 34, 46, 31, 50, 31);
    fringe.cubicTo(54, 31, 62, 34, 63, 44);
    fringe.cubicTo(57, 38, 43, 38, 37, 44);
    f.fill(fringe, QColor(214, 160, 48));
    f.fill(polygon({{38, 33}, {41, 24}, {45, 29}, {50, 21}, {55, 29}, {59, 24}, {62, 33}}), f.c().gold);
    f.dot({50, 29}, 2, f.c().trim);
    // A rose held up in the left hand.
    QPainterPath stem;
    stem.moveTo(20, 101);
    stem.quadTo(18, 80, 21, 64);
    f.stroke(stem, QColor(30, 110, 40), 2.6);
    f.fill(ellipse({16, 78}, 4.5, 2.2), QColor(40, 140, 50));
    f.fill(ellipse({21, 60}, 7, 7), QColor(222, 36, 72));
    f.fill(ellipse({21, 60}, 3, 3), QColor(160, 12, 40), false);
}

void drawJack(Figure &f) {
    f.fill(shoulders(), f.c().robe);
    f.fill(polygon({{50, 70}, {66, 71}, {70, 101}, {50, 101}}), f.c().trim);
    for (double y : {80.0, 89.0, 98.0}) f.fill(ellipse({50, y}, 2.2, 2.2), f.c().gold);
    drawHeadAndFace(f, false);
    // Short hair at the temples.
    f.fill(polygon({{37.5, 40}, {41, 38}, {41, 52}, {38, 50}}), f.c().hair, false);
    f.fill(polygon({{62.5, 40}, {59, 38}, {59, 52}, {62, 50}}), f.c().hair, false);
    // Flat cap with a feather.
    QPainterPath feather;
    feather.moveTo(58, 31);
    feather.cubicTo(64, 18, 70, 12, 76, 8);
    feather.cubicTo(74, 18, 68, 26, 60, 34);
    feather.closeSubpath();
    f.fill(feather, Qt::white);
    QPainterPath crown;
    crown.moveTo(37, 34);
    crown.cubicTo(37, 22, 63, 22, 63, 34);
    crown.closeSubpath();
    f.fill(crown, f.c().trim);
    f.fill(ellipse({50, 34}, 19, 5), f.c().robe);
    // Halberd on the right.
    QPainterPath shaft;
    shaft.moveTo(86, 101);
    shaft.lineTo(86, 20);
    f.stroke(shaft, f.c().line, 4.5);
    f.stroke(shaft, QColor(150, 96, 44), 2.5);
    f.fill(polygon({{86, 6}, {90, 20}, {82, 20}}), QColor(196, 204, 214));
    f.fill(polygon({{87, 22}, {96, 18}, {96, 32}, {87, 28}}), QColor(196, 204, 214));
}

} // namespace

QImage renderCourtHalf(Suit suit, Rank rank, QSize size, double scale) {
    const CourtColours colours = coloursFor(suit);
    QImage img = blankImage(size);
    img.fill(colours.ground);
    QPainter p(&img);
    prepare(p);
    {
        p.save();
        Figure figure(p, size, scale, colours);
        if (rank == Rank::King) drawKing(figure);
        else if (rank == Rank::Queen) drawQueen(figure);
        else drawJack(figure);
        p.restore();
    }
    // The suit beside the head names the card even when only the picture is visible.
    const double mark = std::max(7.0, size.width() * 0.17);
    drawSuit(p, suit, QPointF(std::floor(mark * 0.5 + 2) + 0.5, std::floor(mark * 0.5 + 2) + 0.5), mark);
    // A gold line where the two halves meet.
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(0, size.height() - 1, size.width(), 1), colours.gold);
    return img;
}

} // namespace vardle::art
