#include "render/bilinear_resize.h"

#include <algorithm>
#include <cmath>

namespace vardle {
namespace {

bool IsColourFormat(QImage::Format f) {
    switch (f) {
    case QImage::Format_Invalid:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Alpha8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return false;
    default:
        return true;
    }
}

// Source coordinate of target index i when n target pixels span m source pixels corner to corner.
struct Sample {
    int lo, hi;
    double frac;
};

Sample SampleAt(int i, int n, int m) {
    const double pos = double(i) * (m - 1) / (n - 1);
    const int lo = std::clamp(int(std::floor(pos)), 0, m - 1);
    return {lo, std::min(lo + 1, m - 1), pos - lo};
}

int Mix(int a, int b, double f) { return int(std::lround(a + (b - a) * f)); }

QRgb MixPixel(QRgb a, QRgb b, double f) {
    return qRgba(Mix(qRed(a), qRed(b), f), Mix(qGreen(a), qGreen(b), f), Mix(qBlue(a), qBlue(b), f),
                 Mix(qAlpha(a), qAlpha(b), f));
}

}  // namespace

BilinearResult ResizePngBilinear(const QImage& source, int width, int height) {
    if (!IsColourFormat(source.format()))
        return {QImage(), QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported")};
    if (width <= 1 || height <= 1) return {source, QString()};

    // Interpolating premultiplied values keeps transparent edges from bleeding dark fringes.
    const QImage src = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        const Sample sy = SampleAt(y, height, src.height());
        const auto* top = reinterpret_cast<const QRgb*>(src.constScanLine(sy.lo));
        const auto* bottom = reinterpret_cast<const QRgb*>(src.constScanLine(sy.hi));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const Sample sx = SampleAt(x, width, src.width());
            const QRgb upper = MixPixel(top[sx.lo], top[sx.hi], sx.frac);
            const QRgb lower = MixPixel(bottom[sx.lo], bottom[sx.hi], sx.frac);
            line[x] = MixPixel(upper, lower, sy.frac);
        }
    }
    return {out.convertToFormat(QImage::Format_ARGB32), QString()};
}

}  // namespace vardle
