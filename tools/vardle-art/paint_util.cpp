#include "paint_util.h"

#include <QTransform>

namespace vardle::art {

namespace {
int renderRatio = 1;
} // namespace

SharperRendering::SharperRendering(int ratio) : previous_(renderRatio) { renderRatio = ratio; }
SharperRendering::~SharperRendering() { renderRatio = previous_; }

QImage blankImage(QSize size) {
    QImage img(size * renderRatio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(renderRatio);
    img.fill(Qt::transparent);
    return img;
}

void prepare(QPainter &p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QColor mix(const QColor &a, const QColor &b, double t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QPainterPath pixelRoundedRect(const QRectF &pixels, double radius) {
    QPainterPath path;
    path.addRoundedRect(pixels.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    return path;
}

QImage turnQuarter(const QImage &img) { return img.transformed(QTransform().rotate(90)); }

QImage turnHalf(const QImage &img) { return img.mirrored(true, true); }

std::uint64_t SeededRandom::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SeededRandom::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

double SeededRandom::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

} // namespace vardle::art
