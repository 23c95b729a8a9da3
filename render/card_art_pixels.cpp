/*
 * Pixel helpers for the card art: rounding of scaled design values, inverting single pixels and
 * whole ellipses in place, a rounded-rectangle test and corner masking, turning a silver
 * background of suit marks transparent, and a check pattern for missing pictures. The functions
 * keep no state and work independently. InvertEllipse inverts through InvertPixel, and
 * FaceForLibrary applies it to the box from StoredFaceEllipse. Because the inversion is its own
 * inverse, running the same ellipse inversion over a stored face restores it.
 */
#include "render/card_art_pixels.h"

#include "render/rounding.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vardle {

// A product meant to be 7.5 that comes out as 7.4999999999 is snapped to 7.5 and then rounds to
// the even 8, while 6.5 rounds to 6. Values farther than 1e-9 from a half are left unchanged.
int RoundDesign(double v) {
    const double nearestHalf = std::floor(v) + 0.5;
    if (std::fabs(v - nearestHalf) < 1e-9) v = nearestHalf;
    return RoundHalfEven(v);
}

void InvertPixel(QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Assumes a 32-bit pixel format. In premultiplied pixels every channel is at most alpha, so a
    // - c stays within 0..a; alpha 128 with red 100 gives red 28. Other formats flip the 24 colour
    // bits and leave the alpha byte alone.
    if (image.format() == QImage::Format_ARGB32_Premultiplied) {
        // Inverting within the alpha keeps the pixel premultiplied, and stays self-inverse.
        const int a = qAlpha(line[x]);
        line[x] = qRgba(a - qRed(line[x]), a - qGreen(line[x]), a - qBlue(line[x]), a);
    } else {
        line[x] ^= 0x00FFFFFFu;
    }
}

bool InsideRoundedRect(int x, int y, const QRect& rect, int radius) {
    if (x < rect.left() || y < rect.top() || x >= rect.left() + rect.width() || y >= rect.top() + rect.height())
        return false;
    if (radius <= 0) return true;
    // Twice the coordinates keep pixel centres on integers.
    const long cx = 2L * x + 1, cy = 2L * y + 1;
    const long left = 2L * (rect.left() + radius), right = 2L * (rect.left() + rect.width() - radius);
    const long top = 2L * (rect.top() + radius), bottom = 2L * (rect.top() + rect.height() - radius);
    const long dx = cx < left ? left - cx : cx > right ? cx - right : 0;
    const long dy = cy < top ? top - cy : cy > bottom ? cy - bottom : 0;
    return dx * dx + dy * dy <= 4L * radius * radius;
}

void InvertEllipse(QImage& image, const QRect& box) {
    // Centre and half-axes in doubled coordinates, as for the rounded rectangle.
    const double cx = box.left() + box.right() + 1, cy = box.top() + box.bottom() + 1;
    const double ax = box.width(), ay = box.height();
    if (ax <= 0 || ay <= 0) return;
    // The loops are clipped to the image, so a box that reaches past the picture inverts only the
    // pixels that exist.
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y)
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
            const double dx = (2.0 * x + 1 - cx) / ax, dy = (2.0 * y + 1 - cy) / ay;
            if (dx * dx + dy * dy <= 1.0) InvertPixel(image, x, y);
        }
}

namespace {

// Four-way fill starting at the top-left pixel, with an explicit stack instead of recursion. It
// does nothing when that pixel is not `from`, or when from equals to, since the recoloured pixels
// would then match again forever.
void FloodFill(QImage& image, QRgb from, QRgb to) {
    if (image.isNull() || image.pixel(0, 0) != from || from == to) return;
    std::vector<QPoint> todo{QPoint(0, 0)};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != from) continue;
        image.setPixel(p, to);
        todo.push_back(p + QPoint(1, 0));
        todo.push_back(p - QPoint(1, 0));
        todo.push_back(p + QPoint(0, 1));
        todo.push_back(p - QPoint(0, 1));
    }
}

}  // namespace

QImage SilverKeyed(const QImage& mark, bool floodFromCorner) {
    const QRgb silver = qRgb(192, 192, 192);
    // Silver shows wherever the mark is transparent, and the keying below then clears those
    // pixels.
    QImage cell(20, 20, QImage::Format_RGB32);
    cell.fill(silver);
    {
        QPainter p(&cell);
        p.drawImage(0, 0, mark);
    }
    // The fill runs before keying, so the 195 surface touching the corner also ends up
    // transparent.
    if (floodFromCorner) FloodFill(cell, qRgb(195, 195, 195), silver);
    QImage keyed = cell.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < keyed.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((line[x] & 0x00FFFFFFu) == (silver & 0x00FFFFFFu)) line[x] = 0;
    }
    return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A radius of 0 or less, or a null image, is left untouched.
void RoundCorners(QImage& image, int radius) {
    if (radius <= 0 || image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainterPath outside;
    outside.addRect(QRectF(image.rect()));
    QPainterPath inside;
    inside.addRoundedRect(QRectF(image.rect()), radius, radius);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // DestinationOut with an opaque fill clears the area between the full rectangle and the
    // rounded one. Antialiasing leaves the curved edge partly transparent rather than stepped.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    p.fillPath(outside.subtracted(inside), Qt::black);
}

QImage MissingPictureStandIn() {
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // Squares of 8 x 8 pixels alternate between the two colours.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, ((x / 8 + y / 8) % 2) ? qRgb(255, 0, 255) : qRgb(0, 0, 0));
    return image;
}

QRect StoredFaceEllipse(bool smallFace, bool wideStyle) {
    // The corners are inclusive. For the small face the box spans 10..84 by 10..59.
    if (smallFace) return QRect(QPoint(10, 10), QPoint(84, 59));
    return QRect(QPoint(10, 10), wideStyle ? QPoint(188, 136) : QPoint(188, 116));
}

QImage FaceForLibrary(const QImage& face, bool smallFace, bool wideStyle) {
    // Converts to straight ARGB before inverting, which is the form a library stores.
    QImage stored = face.convertToFormat(QImage::Format_ARGB32);
    InvertEllipse(stored, StoredFaceEllipse(smallFace, wideStyle));
    return stored;
}

}  // namespace vardle
