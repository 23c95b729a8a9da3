#pragma once
// A small drawing kit for the calendar library's pictures: filled shapes with one outline pen,
// stars, hearts and the national flags. Every picture is plain vector art drawn with QPainter, so
// the same build draws the same bytes.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <initializer_list>
#include <span>

namespace vardle::libraries {

struct Kit {
    QPainter& p;
    QPen outline = QPen(Qt::NoPen);  // drawn around every filled shape

    void Fill(const QPainterPath& path, const QBrush& fill) const;
    void Oval(QPointF centre, qreal rx, qreal ry, const QBrush& fill, qreal degrees = 0) const;
    void Poly(std::initializer_list<QPointF> points, const QBrush& fill) const;
    void Box(const QRectF& box, const QBrush& fill, qreal radius = 0) const;
    // A line or path drawn with a pen alone, round ends.
    void Stroke(const QPainterPath& path, const QColor& colour, qreal width) const;
    void Line(QPointF a, QPointF b, const QColor& colour, qreal width) const;
};

QPen Ink(const QColor& colour, qreal width);

// A star of `points` tips, the first pointing up.
QPainterPath StarPath(QPointF centre, qreal outer, qreal inner, int points);
// A heart filling `box`, its tip at the bottom middle.
QPainterPath HeartPath(const QRectF& box);
// The outline of a stroke along `path`, for filling and outlining it like any shape.
QPainterPath Thick(const QPainterPath& path, qreal width, Qt::PenCapStyle cap = Qt::RoundCap);

enum class Flag { Russia, Usa, France, Spain, Germany, UnitedKingdom };
// Width over height of the flag's official proportions.
qreal FlagRatio(Flag flag);
// The flag filling `area` (its ratio is the caller's), with a thin edge so white reads on white.
void DrawFlag(QPainter& p, Flag flag, const QRectF& area);
// The flag on a staff: a whole 60 x 100 holiday picture.
void DrawFlagOnStaff(QPainter& p, Flag flag);

// A picture drawn by a function on a transparent ground.
using PictureDrawing = void (*)(QPainter&);
QImage DrawPicture(QSize size, PictureDrawing draw, qreal scale = 1.0);

struct NamedPicture {
    const char* key;
    PictureDrawing draw;
};
// The holidays' pictures, 60 x 100 each, by the keys the holiday table uses.
std::span<const NamedPicture> HolidayPictures();

}  // namespace vardle::libraries
