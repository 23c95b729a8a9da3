#pragma once
// Text placement of the table painters: one line centred across a band, its top at the band's top
// (the way a text cell is placed) or centred vertically in it.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QPoint;

namespace vardle {

enum class TextPlacement { Top, Middle };
void DrawCentredText(QPainter& painter, const QRect& band, const QString& text, const QFont& font,
                     const QColor& colour, TextPlacement placement = TextPlacement::Top);
// One line with its baseline starting at `baseline`.
void DrawTextAt(QPainter& painter, QPoint baseline, const QString& text, const QFont& font, const QColor& colour);

}  // namespace vardle
