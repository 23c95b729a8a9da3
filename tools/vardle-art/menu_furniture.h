#pragma once
// The main menu's furniture: the candlesticks and their flames, the shelf, the radio set with its
// status overlays, the newspaper and the chat bubbles.
#include <QColor>
#include <QImage>

namespace vardle::art {

// The flames' ground colour; the menu keys it out.
inline const QColor FlameGround(0, 128, 0);
constexpr int FlameFrames = 6;

QImage renderCandlestick(bool mirrored);  // 100 x 200, three candles
QImage renderFlame(int frame);            // 20 x 30 on FlameGround, frame 0..5
QImage renderShelf();                     // 220 x 54
QImage renderRadio();                     // 146 x 70

enum class RadioStatus { Unavailable, Off, On };
QImage renderRadioStatus(RadioStatus status);  // 146 x 70, only the dial and the lamp

QImage renderNewspaper();                 // 72 x 54
QImage renderChatBubbles();               // 72 x 54

} // namespace vardle::art
