#include "clock_pictures.h"

#include "paint_util.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QPolygonF>

#include <array>

namespace vardle::art {

namespace {

// Segments a (top), b (upper right), c (lower right), d (bottom), e (lower left), f (upper left),
// g (middle), as bits 0..6.
constexpr std::array<int, 11> SegmentsOf = {
    0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110,
    0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111,
    0b1000000,  // minus
};

QPolygonF horizontalSegment(double left, double right, double mid, double half) {
    return QPolygonF({QPointF(left, mid), QPointF(left + half, mid - half), QPointF(right - half, mid - half),
                      QPointF(right, mid), QPointF(right - half, mid + half), QPointF(left + half, mid + half)});
}

QPolygonF verticalSegment(double top, double bottom, double mid, double half) {
    return QPolygonF({QPointF(mid, top), QPointF(mid + half, top + half), QPointF(mid + half, bottom - half),
                      QPointF(mid, bottom), QPointF(mid - half, bottom - half), QPointF(mid - half, top + half)});
}

std::array<QPolygonF, 7> segmentShapes() {
    const double half = 2.0, gap = 0.8;
    const double left = 2.5, right = DigitWidth - 2.5;
    const double top = 2.5, middle = DigitHeight / 2.0, bottom = DigitHeight - 2.5;
    return {
        horizontalSegment(left + gap, right - gap, top, half),
        verticalSegment(top + gap, middle - gap, right, half),
        verticalSegment(middle + gap, bottom - gap, right, half),
        horizontalSegment(left + gap, right - gap, bottom, half),
        verticalSegment(middle + gap, bottom - gap, left, half),
        verticalSegment(top + gap, middle - gap, left, half),
        horizontalSegment(left + gap, right - gap, middle, half),
    };
}

} // namespace

const std::vector<DigitSetColour> &digitSets() {
    static const std::vector<DigitSetColour> sets = {
        {"GBClock", QColor(90, 170, 255)}, {"GRClock", QColor(255, 48, 40)},  {"GAClock", QColor(0, 240, 240)},
        {"GGClock", QColor(40, 230, 70)},  {"GYClock", QColor(255, 220, 30)}, {"GVClock", QColor(200, 110, 255)},
        {"GNClock", QColor(255, 150, 40)},
    };
    return sets;
}

QImage renderSegmentDigit(int glyph, const QColor &lit) {
    QImage img = blankImage(QSize(DigitWidth, DigitHeight));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    const auto shapes = segmentShapes();
    const QColor unlit = mix(lit, QColor(0, 0, 0), 0.82);
    for (int segment = 0; segment < 7; ++segment) {
        const bool on = SegmentsOf[glyph] & (1 << segment);
        p.setBrush(on ? lit : unlit);
        p.drawPolygon(shapes[segment]);
        if (on) {  // a lighter core makes the segment glow
            p.setBrush(mix(lit, Qt::white, 0.45));
            QPolygonF core = shapes[segment];
            const QPointF centre = core.boundingRect().center();
            for (QPointF &point : core) point = centre + (point - centre) * 0.45;
            p.drawPolygon(core);
        }
    }
    return img;
}

QImage renderClockSeparator(const QColor &lit) {
    QImage img = blankImage(QSize(5, 18));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(lit);
    p.drawEllipse(QRectF(0.5, 0.5, 4, 4));
    p.drawEllipse(QRectF(0.5, 13.5, 4, 4));
    return img;
}

QImage renderClockGround() {
    const QSize size(115, 64);
    QImage img = blankImage(size);
    QPainter p(&img);
    prepare(p);
    QLinearGradient frame(0, 0, 0, size.height());
    frame.setColorAt(0, QColor(214, 214, 220));
    frame.setColorAt(0.5, QColor(120, 122, 130));
    frame.setColorAt(1, QColor(60, 62, 70));
    p.setPen(QPen(QColor(24, 24, 28), 1));
    p.setBrush(frame);
    p.drawPath(pixelRoundedRect(QRectF(0, 0, size.width(), size.height()), 9));
    QLinearGradient glass(0, 5, 0, size.height() - 5);
    glass.setColorAt(0, QColor(30, 34, 44));
    glass.setColorAt(1, QColor(6, 8, 12));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(glass);
    p.drawRoundedRect(QRectF(4.5, 4.5, size.width() - 9, size.height() - 9), 6, 6);
    return img;
}

QImage renderWindowsIcon() {
    // A desktop window: title bar and a pane.
    QImage img = blankImage(QSize(16, 16));
    QPainter p(&img);
    prepare(p);
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(235, 240, 250));
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 220));
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(QColor(230, 60, 50));
    p.drawRect(QRectF(11, 3.5, 2, 2));
    return img;
}

QImage renderAccountIcon(int size) {
    // Head and shoulders kept to the left and below: the menu lays a lamp over the top right quarter.
    QImage img = blankImage(QSize(size, size));
    QPainter p(&img);
    prepare(p);
    p.scale(size / 48.0, size / 48.0);
    QPainterPath shoulders;
    shoulders.moveTo(2, 47);
    shoulders.cubicTo(2, 33, 9, 29, 20, 29);
    shoulders.cubicTo(31, 29, 38, 33, 38, 47);
    shoulders.closeSubpath();
    QLinearGradient coat(QPointF(0, 29), QPointF(0, 47));
    coat.setColorAt(0, QColor(90, 150, 230));
    coat.setColorAt(1, QColor(30, 70, 150));
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(coat);
    p.drawPath(shoulders);
    QRadialGradient skin(QPointF(17, 15), 12);
    skin.setColorAt(0, QColor(255, 230, 205));
    skin.setColorAt(1, QColor(215, 160, 120));
    p.setPen(QPen(QColor(120, 70, 40), 1.2));
    p.setBrush(skin);
    p.drawEllipse(QRectF(10.5, 9, 19, 21));
    // Hair over the top of the head.
    QPainterPath hair;
    hair.moveTo(10.5, 18);
    hair.cubicTo(10, 7, 30, 5, 29.5, 18);
    hair.cubicTo(25, 13, 16, 13, 10.5, 18);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 55, 25));
    p.drawPath(hair);
    return img;
}

} // namespace vardle::art
