#pragma once
// The press effect ("salute"): a short firework drawn at the mouse cursor when a button or a card
// of the own hand is clicked. It holds the caller for its duration (30 frames of 12 ms) while the
// windows keep painting.
#include <QImage>

namespace vardle {

constexpr int SaluteFrameCount = 30;
constexpr int SaluteFrameSize = 100;
constexpr int SaluteFrameMs = 12;
// The effect's wait ends with its last frame; past this much longer it ends anyway.
constexpr int SaluteGuardMs = 2000;

// Plays the effect centred on the mouse cursor with the firework strip "GTouch" (30 frames of
// 100 x 100 side by side) of the interface-graphics library, read through the window services.
// Returns the number of frames shown (0 when the library or its strip is unavailable, in which case
// nothing happens, and 0 for a call made while an effect is already playing).
int PlaySalute();

}  // namespace vardle
