#pragma once
// The upper half of a court card's picture: a bust of jack, queen or king in the suit's colours.
// The lower half is the same picture turned by a half turn, as on a double-headed card.
#include "card_faces.h"

#include <QImage>

namespace vardle::art {

QImage renderCourtHalf(Suit suit, Rank rank, QSize size, double scale);

} // namespace vardle::art
