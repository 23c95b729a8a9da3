#pragma once
// Small drawing helpers shared by every picture of the generator.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>

namespace vardle::art {

// A transparent canvas in the format QPainter draws fastest on.
QImage blankImage(QSize size);

// While one lives, every picture drawn comes out at `ratio` times the pixels (for screens that show
// two device pixels to a pixel); drawing code keeps its own coordinates.
class SharperRendering {
public:
    explicit SharperRendering(int ratio);
    ~SharperRendering();
    SharperRendering(const SharperRendering &) = delete;
    SharperRendering &operator=(const SharperRendering &) = delete;

private:
    int previous_;
};

// A painter with antialiasing for shapes, text and scaled images.
void prepare(QPainter &p);

// Linear mix of two colours; t = 0 gives a, t = 1 gives b.
QColor mix(const QColor &a, const QColor &b, double t);

// Rounded rectangle whose 1-pixel outline falls exactly on pixel centres of the image border.
QPainterPath pixelRoundedRect(const QRectF &pixels, double radius);

// Pixel-exact quarter turn (clockwise) and half turn; no resampling, so no blur.
QImage turnQuarter(const QImage &img);
QImage turnHalf(const QImage &img);

// Deterministic generator (SplitMix64): the same seed gives the same pictures everywhere.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double unit();                        // [0, 1)
    double range(double lo, double hi);   // [lo, hi)
private:
    std::uint64_t state_;
};

} // namespace vardle::art
