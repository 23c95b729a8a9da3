#pragma once
// The press effect ("salute"): a short firework drawn at the mouse cursor when a button or a card
// of the own hand is clicked. It holds the caller for its duration (30 frames of 12 ms) while the
// windows keep painting.
#include <QImage>
#include <functional>

namespace vardle {

constexpr int SaluteFrameCount = 30;
constexpr int SaluteFrameSize = 100;
constexpr int SaluteFrameMs = 12;

// Supplies the firework strip "GTouch" (30 frames of 100 x 100 side by side) from the
// interface-graphics library, or a null image when the library cannot be opened.
using SaluteStripLoader = std::function<QImage()>;

// Replaces the strip source; an empty function restores the default, which reads "GTouch.png"
// from the Qt resource bundle "QelCGraph1.rcc" beside the program or in its parent folder.
void SetSaluteStripLoader(SaluteStripLoader loader);

// Plays the effect centred on the mouse cursor; returns the number of frames shown (0 when the
// graphics library or its strip is unavailable, in which case nothing happens, and 0 for a call
// made while an effect is already playing).
int PlaySalute();

}  // namespace vardle
