#pragma once
// Rounding used by every painter of the table: to the nearest integer, halves to the even neighbour.
#include <cmath>

namespace vardle {

inline int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace vardle
