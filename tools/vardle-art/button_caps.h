#pragma once
// Left cap, right cap and middle of the table's push button in its red base colours, for the
// three height bands (29, 44 and 59 pixel rows) in the classic ("R") and the new ("Q") style.
#include <QColor>
#include <QImage>
#include <vector>

namespace vardle::art {

enum class ButtonStyle { Classic, New };
enum class ButtonPart { LeftCap, RightCap, Middle };

constexpr int ButtonBandRows[] = {29, 44, 59};

int capWidth(int rows);   // 8, 13, 17
// The colour of every row of the button's middle, top to bottom.
std::vector<QColor> buttonRowColours(ButtonStyle style, int rows);
QImage renderButtonPart(ButtonStyle style, ButtonPart part, int rows);

} // namespace vardle::art
