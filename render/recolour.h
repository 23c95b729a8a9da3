#pragma once
// Colour schemes of the program's buttons. Every button picture is drawn in red; the other seven
// schemes are produced by swapping or mixing its channels, and any of them can be lightened.
#include <QImage>
#include <QRgb>

namespace vardle {

enum TColorSB { DRed, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang, DCards };
constexpr int ColorSchemeCount = 8;

// One colour of a classic-style picture in the chosen scheme, lightened by `light` percent
// towards white. Alpha is kept.
QRgb RecolourColour(QRgb colour, TColorSB scheme, int light);

// Every pixel of a button picture. The new style keeps its decoration (pixels far from pure red)
// untouched under DCards and under lightening, so only its red body changes.
void RecolourPng(QImage& image, TColorSB scheme, bool newStyle, int light);

}  // namespace vardle
