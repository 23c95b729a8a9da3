#pragma once
// Card faces and every other card-shaped picture: the program's deck, the blank, yes/no and
// coloured cards. Small pictures are the 69 x 94 inside of a 71 x 96 cell whose outline the table
// draws itself; large pictures are whole 146 x 198 cells with their own rounded outline.
#include "suit_shapes.h"

#include <QImage>
#include <QString>
#include <functional>

namespace vardle::art {

enum class CardSize { Small, Large };
enum class Rank { Six, Seven, Eight, Nine, Ten, Jack, Queen, King, Ace };
constexpr Rank AllRanks[] = {Rank::Six,  Rank::Seven, Rank::Eight, Rank::Nine, Rank::Ten,
                             Rank::Jack, Rank::Queen, Rank::King,  Rank::Ace};

QSize cardPictureSize(CardSize size);   // 69 x 94 or 146 x 198
QString cardKey(Suit suit, Rank rank);  // "Ch06" .. "Pi5A"
QString rankLabel(Rank rank);           // "6" .. "10", "J", "Q", "K", "A"

// Where a card picture is drawn: the whole cell in cell pixels, with s the scale against 71 x 96.
struct CardCell {
    QSize cell;
    double s;
    bool small;
};

// A white card of the size with content painted by fill (clipped to the card), finished the way the
// table expects it (cropped inside the outline, or outlined with transparent corners).
QImage renderCard(CardSize size, const std::function<void(QPainter &, const CardCell &)> &fill);

QImage renderFace(Suit suit, Rank rank, CardSize size);
QImage renderBlankCard(CardSize size);                 // "GCard0"
QImage renderKnockCard(bool yes, CardSize size);       // "GKnockY", "GKnockN"
QImage renderColourCard(const QColor &colour, CardSize size);  // "GCardRed" ...

} // namespace vardle::art
