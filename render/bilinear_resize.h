#pragma once
// The program's own smooth resize for small PNG pictures (button caps, coloured cards): every
// target pixel is interpolated from the four nearest source pixels, the corner pixels map onto
// the corner pixels.
#include <QImage>
#include <QString>

namespace vardle {

struct BilinearResult {
    QImage image;   // the resized picture, or the source unchanged when the size is 1 pixel or less
    QString error;  // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Only colour pictures (RGB, RGB with alpha) are accepted; palette, grey and mono pictures give an
// error and no image. A target width or height of 1 pixel or less leaves the picture unchanged.
BilinearResult ResizePngBilinear(const QImage& source, int width, int height);

}  // namespace vardle
