#include "render/recolour.h"

#include "render/rounding.h"

#include <cmath>

namespace vardle {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb SwapChannels(Rgb c, TColorSB scheme) {
    switch (scheme) {
    case DRed: return c;
    case DGreen: return {c.g, c.r, c.b};
    case DBlue: return {c.b, c.r, c.r};
    case DNavy: return {c.b, c.g, c.r};
    case DYellow: return {c.r, c.r, c.b};
    case DViolet: return {c.r, c.g, c.r};
    case DOrang: {
        if (!(c.g < c.r && c.b < c.r)) return c;
        const int b = RoundHalfEven(0.7 * c.b);
        return {c.r, b + RoundHalfEven((c.r - b) * 0.4), b};
    }
    case DCards: return {RoundHalfEven(0.7 * c.r), 0, c.r};
    }
    return c;
}

// The new style keeps green in its tinted body so the decoration stays readable.
Rgb NewStyleCards(Rgb c) { return {RoundHalfEven(0.6 * c.r), RoundHalfEven(0.7 * c.g), c.r}; }

int Lighten(int v, int light) { return RoundHalfEven(v + (255 - v) * light / 100.0); }

Rgb Lighten(Rgb c, int light) {
    if (light == 0) return c;
    return {Lighten(c.r, light), Lighten(c.g, light), Lighten(c.b, light)};
}

bool NearPureRed(Rgb c) {
    const double dr = c.r - 255.0;
    return std::sqrt(dr * dr + double(c.g) * c.g + double(c.b) * c.b) < 180.0;
}

Rgb FromQRgb(QRgb c) { return {qRed(c), qGreen(c), qBlue(c)}; }
QRgb ToQRgb(Rgb c, int alpha) { return qRgba(c.r, c.g, c.b, alpha); }

}  // namespace

QRgb RecolourColour(QRgb colour, TColorSB scheme, int light) {
    const Rgb mapped = Lighten(SwapChannels(FromQRgb(colour), scheme), light);
    return ToQRgb(mapped, qAlpha(colour));
}

void RecolourPng(QImage& image, TColorSB scheme, bool newStyle, int light) {
    if (image.isNull() || (scheme == DRed && light == 0)) return;
    if (image.format() != QImage::Format_ARGB32) image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const Rgb original = FromQRgb(line[x]);
            if (!newStyle) {
                line[x] = RecolourColour(line[x], scheme, light);
                continue;
            }
            const bool body = NearPureRed(original);
            Rgb c = original;
            if (scheme == DCards) {
                if (body) c = NewStyleCards(original);
            } else {
                c = SwapChannels(original, scheme);
            }
            if (body) c = Lighten(c, light);
            line[x] = ToQRgb(c, qAlpha(line[x]));
        }
    }
}

}  // namespace vardle
