#pragma once
// The heading band of the history window and the ranks screen in the plain design: a dark red
// ribbon with the window's title upper-cased in yellow. The designs' library pictures are not part
// of the program, so the band is drawn.
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace vardle {

// Draws the band into `rect` and the title centred on it, shrinking the font until it fits.
void PaintTitleBand(QPainter& painter, const QRect& rect, const QString& title, QFont font);

// `font` made smaller step by step until `text` is at most `width` pixels wide (not below
// `smallestPixelSize`).
QFont FittedFont(QFont font, const QString& text, int width, int smallestPixelSize = 9);

}  // namespace vardle
