#include "clock_pictures.h"

#include "paint_util.h"

#include <QLinearGradient>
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

QImage renderAndroidIcon() {
    // A small green robot: domed head with antennae and eyes, body below.
    QImage img = blankImage(QSize(16, 16));
    QPainter p(&img);
    prepare(p);
    const QColor green(120, 200, 60);
    p.setPen(QPen(green, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 1.5), QPointF(6, 3.5));
    p.drawLine(QPointF(11, 1.5), QPointF(10, 3.5));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawChord(QRectF(3, 3, 10, 8), 0, 180 * 16);
    p.drawRoundedRect(QRectF(3, 7.8, 10, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5.3, 5, 1.5, 1.5));
    p.drawEllipse(QRectF(9.2, 5, 1.5, 1.5));
    return img;
}

QImage renderAccountIcon(int size) {
    // A person's head and shoulders in a round badge.
    QImage img = blankImage(QSize(size, size));
    QPainter p(&img);
    prepare(p);
    const double s = size / 48.0;
    p.setPen(QPen(QColor(30, 60, 120), 2 * s));
    p.setBrush(QColor(90, 150, 230));
    p.drawEllipse(QRectF(1.5 * s, 1.5 * s, 45 * s, 45 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 255));
    p.drawEllipse(QRectF(16 * s, 8 * s, 16 * s, 17 * s));
    QPainterPath shoulders;
    shoulders.moveTo(8 * s, 40 * s);
    shoulders.cubicTo(10 * s, 26 * s, 38 * s, 26 * s, 40 * s, 40 * s);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    return img;
}

} // namespace vardle::art
