#pragma once
// Pictures of the menu's clock and statistics panel: the panel ground, sets of lit-segment digits
// in several colours, the clock's separator, and the small icons of the statistics kinds.
#include <QColor>
#include <QImage>
#include <QString>

#include <vector>

namespace vardle::art {

struct DigitSetColour {
    const char *prefix;  // "GBClock" ...
    QColor lit;
};
// Every digit set: the clock's and one per statistics kind.
const std::vector<DigitSetColour> &digitSets();

constexpr int DigitWidth = 19;
constexpr int DigitHeight = 40;

// 0..9 a digit, 10 the minus sign.
QImage renderSegmentDigit(int glyph, const QColor &lit);
QImage renderClockSeparator(const QColor &lit);  // 5 x 18, two dots
QImage renderClockGround();                      // 115 x 64
QImage renderWindowsIcon();                      // 16 x 16
QImage renderAccountIcon(int size);

} // namespace vardle::art
