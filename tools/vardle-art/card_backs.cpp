#include "card_backs.h"

#include "paint_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace vardle::art {
namespace {

struct BackStyle {
    QColor ground, ink;
    void (*pattern)(QPainter &, const QRectF &, double s, const BackStyle &);
};

QPen inkPen(const BackStyle &st, double width) {
    QPen pen(st.ink, width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Monday: the classic diamond lattice.
void lattice(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    const double step = 7 * s;
    p.setPen(inkPen(st, std::max(1.0, 0.9 * s)));
    const double reach = r.width() + r.height();
    for (double d = -reach; d < reach; d += step) {
        p.drawLine(QPointF(r.left() + d, r.top()), QPointF(r.left() + d + r.height(), r.bottom()));
        p.drawLine(QPointF(r.right() - d, r.top()), QPointF(r.right() - d - r.height(), r.bottom()));
    }
}

// Tuesday: a grid of dots around an oval medallion with a rosette.
void medallion(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.ink);
    const double step = 6 * s;
    for (double y = r.top() + step / 2; y < r.bottom(); y += step)
        for (double x = r.left() + step / 2; x < r.right(); x += step) p.drawEllipse(QPointF(x, y), 1.1 * s, 1.1 * s);
    const QPointF c = r.center();
    p.setBrush(st.ground);
    p.setPen(QPen(st.ink, std::max(1.0, 1.4 * s)));
    p.drawEllipse(c, r.width() * 0.34, r.height() * 0.3);
    p.setPen(Qt::NoPen);
    p.setBrush(st.ink);
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.drawEllipse(QPointF(c.x() + std::cos(a) * 7 * s, c.y() + std::sin(a) * 7 * s), 3.2 * s, 3.2 * s);
    }
    p.setBrush(st.ground);
    p.drawEllipse(c, 3 * s, 3 * s);
}

// Wednesday: nested diamonds spreading from the centre.
void nestedDiamonds(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(inkPen(st, std::max(1.0, 1.0 * s)));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    const double aspect = r.height() / r.width();
    for (double w = 3 * s; w < r.width() * 1.6; w += 5 * s) {
        const double h = w * aspect;
        p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - h), QPointF(c.x() + w, c.y()), QPointF(c.x(), c.y() + h),
                                 QPointF(c.x() - w, c.y())}));
    }
}

// Thursday: interlaced rings.
void rings(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(inkPen(st, std::max(1.0, 0.9 * s)));
    p.setBrush(Qt::NoBrush);
    const double step = 9 * s;
    for (double y = r.top(); y < r.bottom() + step; y += step)
        for (double x = r.left(); x < r.right() + step; x += step) {
            p.drawEllipse(QPointF(x, y), step * 0.7, step * 0.7);
        }
}

// Friday: horizontal chevrons.
void chevrons(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(inkPen(st, std::max(1.0, 1.3 * s)));
    p.setBrush(Qt::NoBrush);
    const double step = 6 * s, tooth = 5 * s;
    for (double y = r.top() - tooth; y < r.bottom() + tooth; y += step) {
        QPainterPath zig;
        zig.moveTo(r.left() - tooth, y);
        bool up = true;
        for (double x = r.left(); x < r.right() + 2 * tooth; x += tooth, up = !up) zig.lineTo(x, up ? y - tooth * 0.6 : y);
        p.drawPath(zig);
    }
}

// Saturday: fish scales.
void scales(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(inkPen(st, std::max(1.0, 0.9 * s)));
    p.setBrush(st.ground);
    const double rad = 5 * s;
    int row = 0;
    for (double y = r.top() - rad; y < r.bottom() + 2 * rad; y += rad * 0.8, ++row) {
        const double shift = (row % 2) ? rad : 0;
        for (double x = r.left() - 2 * rad + shift; x < r.right() + 2 * rad; x += 2 * rad)
            p.drawChord(QRectF(x - rad, y - rad, 2 * rad, 2 * rad), 180 * 16, 180 * 16);
    }
}

QPainterPath star(QPointF c, double outer) {
    QPainterPath path;
    for (int k = 0; k < 10; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 5;
        const double rad = (k % 2) ? outer * 0.42 : outer;
        const QPointF pt(c.x() + std::cos(a) * rad, c.y() + std::sin(a) * rad);
        if (k == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// Sunday: golden stars on a night sky.
void stars(QPainter &p, const QRectF &r, double s, const BackStyle &st) {
    p.setPen(Qt::NoPen);
    p.setBrush(st.ink);
    const double step = 10 * s;
    int row = 0;
    for (double y = r.top() + step / 2; y < r.bottom() + step; y += step * 0.8, ++row)
        for (double x = r.left() + ((row % 2) ? step : step / 2); x < r.right() + step; x += step)
            p.drawPath(star(QPointF(x, y), 3.6 * s));
}

const BackStyle &styleFor(int day) {
    static const BackStyle styles[BackCount] = {
        {QColor(24, 64, 168), QColor(170, 196, 255), lattice},
        {QColor(172, 22, 34), QColor(246, 204, 96), medallion},
        {QColor(18, 112, 58), QColor(150, 220, 160), nestedDiamonds},
        {QColor(96, 40, 140), QColor(210, 180, 240), rings},
        {QColor(196, 96, 18), QColor(255, 228, 170), chevrons},
        {QColor(0, 112, 124), QColor(150, 224, 226), scales},
        {QColor(18, 28, 84), QColor(244, 200, 60), stars},
    };
    return styles[(day - 1) % BackCount];
}

void paintBack(QPainter &p, const CardCell &cell, const BackStyle &st) {
    const double margin = cell.small ? 4 : 8;
    const QRectF inner = QRectF(QPointF(0, 0), cell.cell).adjusted(margin, margin, -margin, -margin);
    const double radius = 2 * cell.s;
    QPainterPath field;
    field.addRoundedRect(inner, radius, radius);
    p.save();
    p.setClipPath(field, Qt::IntersectClip);
    p.fillRect(inner, st.ground);
    st.pattern(p, inner, cell.s, st);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(mix(st.ground, Qt::black, 0.35), 1));
    p.drawRoundedRect(inner.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace

QString backName(int day) {
    static const char *names[BackCount] = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr", "Ob06Su", "Ob07Su"};
    return QString::fromLatin1(names[(day - 1) % BackCount]);
}

QImage renderBack(int day, CardSize size) {
    const BackStyle &st = styleFor(day);
    return renderCard(size, [&st](QPainter &p, const CardCell &cell) { paintBack(p, cell, st); });
}

} // namespace vardle::art
