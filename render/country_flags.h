#pragma once
// Small flags (14 x 12) of the radio's countries, drawn by the program: stripes, crosses and the
// one or two marks that tell a flag apart at this size.
#include <QImage>
#include <QSize>

namespace vardle {

constexpr QSize CountryFlagSize(14, 12);

// The flag of the radio's country `index` (0..27); a grey placeholder for any other index.
QImage CountryFlag(int index);

}  // namespace vardle
