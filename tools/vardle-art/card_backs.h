#pragma once
// Card backs: one pattern per weekday (1 Monday .. 6 Saturday, 7 Sunday), upright; the side seats'
// turned backs are these pictures turned by a quarter.
#include "card_faces.h"

namespace vardle::art {

constexpr int BackCount = 7;

QString backName(int day);   // "Ob01Mo" .. "Ob07Su"
QImage renderBack(int day, CardSize size);

} // namespace vardle::art
