#include "table_pictures.h"

#include "paint_util.h"
#include "suit_shapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace vardle::art {
namespace {

const QColor Parchment(252, 246, 226);
const QColor Brass(196, 150, 52);
const QColor DarkBrass(120, 84, 24);

QSize scaledSize(int w, int h, double scale) {
    return QSize(static_cast<int>(std::lround(w * scale)), static_cast<int>(std::lround(h * scale)));
}

// Smooth value noise on a lattice of the given cell size, values in -1 .. 1.
class ValueNoise {
public:
    ValueNoise(int cell, QSize size, SeededRandom &rnd)
        : cell_(cell), cols_(size.width() / cell + 2), rows_(size.height() / cell + 2) {
        values_.resize(static_cast<size_t>(cols_ * rows_));
        for (double &v : values_) v = rnd.range(-1, 1);
    }
    double at(int x, int y) const {
        const double fx = static_cast<double>(x) / cell_, fy = static_cast<double>(y) / cell_;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = smooth(fx - ix), ty = smooth(fy - iy);
        const double top = lerp(v(ix, iy), v(ix + 1, iy), tx);
        const double bottom = lerp(v(ix, iy + 1), v(ix + 1, iy + 1), tx);
        return lerp(top, bottom, ty);
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }
    double v(int x, int y) const { return values_[static_cast<size_t>(y * cols_ + x)]; }
    int cell_, cols_, rows_;
    std::vector<double> values_;
};

void drawFeltFibres(QImage &img, SeededRandom &rnd) {
    QPainter p(&img);
    prepare(p);
    const int count = img.width() * img.height() / 60;
    for (int i = 0; i < count; ++i) {
        const QPointF a(rnd.range(0, img.width()), rnd.range(0, img.height()));
        const double angle = rnd.range(0, 2 * M_PI), length = rnd.range(2, 7);
        const bool light = rnd.unit() < 0.5;
        p.setPen(QPen(light ? QColor(180, 255, 190, 16) : QColor(0, 30, 0, 22), 1));
        p.drawLine(a, a + QPointF(std::cos(angle) * length, std::sin(angle) * length));
    }
}

QPainterPath plateShape(const QRectF &r, double radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A brass-framed parchment board, the common ground of plate, panel and labels.
void paintBoard(QPainter &p, const QRectF &outer, double scale, double radius) {
    QLinearGradient rim(outer.topLeft(), outer.bottomLeft());
    rim.setColorAt(0, mix(Brass, Qt::white, 0.35));
    rim.setColorAt(0.5, Brass);
    rim.setColorAt(1, DarkBrass);
    p.setPen(QPen(DarkBrass, 1));
    p.setBrush(rim);
    p.drawPath(plateShape(outer.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    const double rimWidth = 3 * scale;
    const QRectF field = outer.adjusted(rimWidth, rimWidth, -rimWidth, -rimWidth);
    QLinearGradient paper(field.topLeft(), field.bottomRight());
    paper.setColorAt(0, Parchment);
    paper.setColorAt(1, QColor(240, 228, 196));
    p.setPen(QPen(mix(DarkBrass, Brass, 0.5), 1));
    p.setBrush(paper);
    p.drawPath(plateShape(field.adjusted(0.5, 0.5, -0.5, -0.5), std::max(1.0, radius - rimWidth)));
}

// A slightly sunken field on a board (shadow top-left, light bottom-right).
void paintWell(QPainter &p, const QRectF &r, double scale) {
    const double radius = 3 * scale;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 252, 240));
    p.drawPath(plateShape(r, radius));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 140, 90), 1));
    p.drawPath(plateShape(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
    p.setPen(QPen(QColor(120, 90, 40, 60), 1));
    p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

QPainterPath starPath(QPointF c, double outer, double innerRatio) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double rad = (k % 2) ? outer * innerRatio : outer;
        const QPointF pt(c.x() + std::cos(a) * rad, c.y() + std::sin(a) * rad);
        if (k == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

} // namespace

QImage renderFelt(QSize size, quint64 seed) {
    SeededRandom rnd(seed);
    const double unit = size.width() / 760.0;
    const ValueNoise cloud(static_cast<int>(150 * unit), size, rnd);
    const ValueNoise mottle(std::max(2, static_cast<int>(9 * unit)), size, rnd);
    QImage img(size, QImage::Format_RGB32);
    const QColor base(22, 118, 44);
    const double cx = size.width() / 2.0, cy = size.height() / 2.0;
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            const double vignette = 1.0 - 0.22 * std::pow(std::min(1.0, (dx * dx + dy * dy) / 2.0), 1.3);
            const double light = vignette * (1.0 + 0.07 * cloud.at(x, y) + 0.035 * mottle.at(x, y) + rnd.range(-0.05, 0.05));
            auto channel = [light](int c) { return std::clamp(static_cast<int>(c * light + 0.5), 0, 255); };
            line[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
        }
    }
    drawFeltFibres(img, rnd);
    return img;
}

QImage renderSeatPlate(double scale) {
    QImage img = blankImage(scaledSize(155, 95, scale));
    QPainter p(&img);
    prepare(p);
    paintBoard(p, QRectF(QPointF(0, 0), img.size()), scale, 9 * scale);
    // Score, pointer, star and tricks fields, where the table writes and erases.
    for (const QRectF &field : {QRectF(15, 15, 125, 31), QRectF(15, 50, 35, 31), QRectF(55, 50, 45, 31),
                                QRectF(105, 50, 35, 31)})
        paintWell(p, QRectF(field.topLeft() * scale, field.size() * scale), scale);
    return img;
}

QImage renderSpeechBox(const QColor &colour, double scale) {
    QImage img = blankImage(scaledSize(160, 20, scale));
    QPainter p(&img);
    prepare(p);
    const QRectF r = QRectF(QPointF(0, 0), img.size()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = r.height() / 2;
    QLinearGradient body(r.topLeft(), r.bottomLeft());
    body.setColorAt(0, mix(colour, Qt::white, 0.25));
    body.setColorAt(0.55, colour);
    body.setColorAt(1, mix(colour, Qt::black, 0.3));
    p.setPen(QPen(mix(colour, Qt::black, 0.5), 1));
    p.setBrush(body);
    p.drawRoundedRect(r, radius, radius);
    // Gloss along the upper half.
    const QRectF gloss(r.left() + radius * 0.8, r.top() + 1.5 * scale, r.width() - radius * 1.6, r.height() * 0.38);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 110));
    shine.setColorAt(1, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(gloss, gloss.height() / 2, gloss.height() / 2);
    return img;
}

QImage renderDeckLabel(double scale) {
    QImage img = blankImage(scaledSize(58, 25, scale));
    QPainter p(&img);
    prepare(p);
    paintBoard(p, QRectF(QPointF(0, 0), img.size()), scale * 0.7, 6 * scale);
    return img;
}

QImage renderEmptyDeck(double scale) {
    QImage img = blankImage(scaledSize(60, 60, scale));
    QPainter p(&img);
    prepare(p);
    const QRectF all(QPointF(0, 0), img.size());
    const QPointF c = all.center();
    const double r = all.width() / 2 - 0.5;
    QRadialGradient rim(c, r);
    rim.setColorAt(0.8, DarkBrass);
    rim.setColorAt(0.9, mix(Brass, Qt::white, 0.4));
    rim.setColorAt(1, DarkBrass);
    p.setPen(QPen(DarkBrass, 1));
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    QRadialGradient paper(c - QPointF(r * 0.3, r * 0.3), r);
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor(236, 222, 186));
    p.setBrush(paper);
    p.setPen(QPen(DarkBrass, 1));
    p.drawEllipse(c, r * 0.8, r * 0.8);
    // Dotted ring around the place where the trump mark is drawn.
    p.setPen(Qt::NoPen);
    p.setBrush(mix(Brass, Qt::white, 0.2));
    for (int k = 0; k < 24; ++k) {
        const double a = k * M_PI / 12;
        p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r * 0.66, 0.9 * scale, 0.9 * scale);
    }
    return img;
}

QImage renderDealPanel(double scale) {
    QImage img = blankImage(scaledSize(110, 160, scale));
    QPainter p(&img);
    prepare(p);
    const QRectF all(QPointF(0, 0), img.size());
    paintBoard(p, all, scale, 10 * scale);
    // Fine inner border and corner flourishes.
    const QRectF inner = all.adjusted(6 * scale, 6 * scale, -6 * scale, -6 * scale);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(mix(Brass, DarkBrass, 0.4), 1));
    p.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), 5 * scale, 5 * scale);
    p.setPen(Qt::NoPen);
    p.setBrush(Brass);
    for (QPointF corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        const QPointF towardsCentre = (all.center() - corner) / std::hypot((all.center() - corner).x(), (all.center() - corner).y());
        p.drawEllipse(corner + towardsCentre * 4 * scale, 1.6 * scale, 1.6 * scale);
    }
    return img;
}

QImage renderPointingHandUp(double scale) {
    QImage img = blankImage(scaledSize(20, 30, scale));
    QPainter p(&img);
    prepare(p);
    p.scale(scale, scale);
    const QColor skin(255, 224, 190), line(60, 36, 20);
    QPen pen(line, 1.0 / scale * std::max(1.0, scale * 0.8));
    pen.setJoinStyle(Qt::RoundJoin);
    // Cuff.
    p.setPen(pen);
    p.setBrush(QColor(40, 80, 190));
    p.drawRoundedRect(QRectF(5.5, 24.5, 11.5, 5), 1, 1);
    // Index finger up along the left side, the other fingers folded into the fist on the right.
    QPainterPath fist;
    fist.addRoundedRect(QRectF(3.5, 12.5, 14, 13), 3.5, 3.5);
    QPainterPath finger;
    finger.addRoundedRect(QRectF(3.5, 1.5, 5.5, 15), 2.7, 2.7);
    p.setBrush(skin);
    p.drawPath(fist.united(finger));
    p.setBrush(Qt::NoBrush);
    for (double y : {15.5, 18.5, 21.5}) p.drawLine(QPointF(10.5, y), QPointF(17.2, y));
    p.drawLine(QPointF(10.5, 12.8), QPointF(10.5, 22.5));
    // Thumb folded across the palm.
    QPainterPath thumb;
    thumb.moveTo(3.8, 18.5);
    thumb.quadTo(7, 18, 10.5, 21.5);
    p.drawPath(thumb);
    return img;
}

QImage renderStar(bool red, int size) {
    QImage img = blankImage(QSize(size, size));
    QPainter p(&img);
    prepare(p);
    const QPointF c(size / 2.0, size / 2.0 + size * 0.04);
    const double outer = size / 2.0 - 0.8;
    const QColor light = red ? QColor(255, 120, 110) : QColor(255, 248, 150);
    const QColor deep = red ? QColor(190, 0, 0) : QColor(226, 160, 0);
    QRadialGradient fill(c - QPointF(outer * 0.25, outer * 0.3), outer * 1.1);
    fill.setColorAt(0, light);
    fill.setColorAt(1, deep);
    p.setPen(QPen(red ? QColor(110, 0, 0) : QColor(140, 90, 0), std::max(1.0, size / 30.0)));
    p.setBrush(fill);
    p.drawPath(starPath(c, outer, 0.45));
    return img;
}

QImage renderSuitMark(int suitIndex, int size) {
    QImage img = blankImage(QSize(size, size));
    QPainter p(&img);
    prepare(p);
    const Suit suit = AllSuits[suitIndex];
    const double mark = size - (size >= 30 ? 4 : 2);
    drawSuit(p, suit, QPointF(size / 2.0, size / 2.0), mark);
    return img;
}

QImage renderMoveTimer(bool hurry, double scale) {
    QImage img = blankImage(scaledSize(44, 30, scale));
    QPainter p(&img);
    prepare(p);
    const QRectF all = QRectF(QPointF(0, 0), img.size()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(DarkBrass, 1.5 * scale));
    QLinearGradient face(all.topLeft(), all.bottomLeft());
    face.setColorAt(0, hurry ? QColor(236, 60, 40) : QColor(255, 236, 120));
    face.setColorAt(1, hurry ? QColor(150, 10, 10) : QColor(214, 170, 20));
    p.setBrush(face);
    p.drawRoundedRect(all, 7 * scale, 7 * scale);
    p.setPen(QPen(mix(Brass, Qt::white, 0.5), 1 * scale));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(all.adjusted(2.5 * scale, 2.5 * scale, -2.5 * scale, -2.5 * scale), 5 * scale, 5 * scale);
    return img;
}

} // namespace vardle::art
