#pragma once
// Pixel work shared by the card art and the table painters.
#include <QImage>
#include <QRect>

namespace vardle {

// Rounds a scaled design value to the nearest integer, halves to the even neighbour. Products of a
// design length and a scale such as 1.3 or 1.7 land a hair beside the exact half they stand for;
// they are snapped onto it first.
int RoundDesign(double v);

// Inverts the colour of one pixel (alpha kept); out-of-range positions are ignored.
void InvertPixel(QImage& image, int x, int y);

// True when the centre of pixel (x, y) lies inside the rounded rectangle `rect` (left and top
// inclusive, right and bottom exclusive) with corner radius `radius`.
bool InsideRoundedRect(int x, int y, const QRect& rect, int radius);

// Inverts every pixel whose centre lies inside the ellipse with bounding box `box` (both corners
// inclusive). Applying it twice restores the picture.
void InvertEllipse(QImage& image, const QRect& box);

// Library faces are stored with the colours inside one ellipse inverted; the card art turns it
// back on loading. The ellipse's bounding box (both corners inclusive) for a small (69 x 94) face,
// or a medium/large face of a wide or narrow style; it may reach past the picture.
QRect StoredFaceEllipse(bool smallFace, bool wideStyle);
// A face as a library stores it: straight (not premultiplied) ARGB with the ellipse inverted.
QImage FaceForLibrary(const QImage& face, bool smallFace, bool wideStyle);

// A library suit mark drawn into a 20 x 20 cell whose silver (192, 192, 192) is transparent. With
// `floodFromCorner` the surface of colour 195, 195, 195 that touches the top-left pixel becomes
// silver first (one style draws its diamond on such a surface).
QImage SilverKeyed(const QImage& mark, bool floodFromCorner);

// Masks the corners of `image` outside a rounded rectangle of radius `radius` to transparent.
void RoundCorners(QImage& image, int radius);

// What a missing picture shows: a magenta and black check that nobody mistakes for real art.
QImage MissingPictureStandIn();

}  // namespace vardle
