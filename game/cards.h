#pragma once
// The card vocabulary: a card is two Windows-1251 bytes, face then suit. The same two bytes travel
// in LAN messages and stored records, so the encoding is fixed here and nowhere else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vardle {

using Byte = std::uint8_t;

struct Card {
    Byte face = '#';
    Byte suit = '#';
    friend constexpr bool operator==(Card, Card) = default;
};

constexpr Byte NoSuit = '#';
constexpr Card EmptyCard{'#', '#'};
constexpr Byte EmptyValue = 99;

// Face bytes, six to ace; the ten is the single character "1".
constexpr Byte FaceSix = 0x36, FaceSeven = 0x37, FaceEight = 0x38, FaceNine = 0x39, FaceTen = 0x31,
               FaceJack = 0xC2, FaceQueen = 0xC4, FaceKing = 0xCA, FaceAce = 0xD2;
// Suit bytes: hearts, diamonds, clubs, spades (suit index 1..4).
constexpr Byte SuitHearts = 0xF7, SuitDiamonds = 0xE1, SuitClubs = 0xEA, SuitSpades = 0xEF;

constexpr Byte FaceByValue[10] = {'#', FaceSix, FaceSeven, FaceEight, FaceNine, FaceTen,
                                  FaceJack, FaceQueen, FaceKing, FaceAce};
constexpr Byte SuitByIndex[5] = {'#', SuitHearts, SuitDiamonds, SuitClubs, SuitSpades};

namespace detail {
struct ByteTables {
    Byte faceValue[256];
    Byte suitIndex[256];
};
constexpr ByteTables MakeByteTables() {
    ByteTables t{};
    for (int b = 0; b < 256; ++b) {
        t.faceValue[b] = 99;
        t.suitIndex[b] = 0;
    }
    for (int v = 1; v <= 9; ++v) t.faceValue[FaceByValue[v]] = static_cast<Byte>(v);
    for (int u = 1; u <= 4; ++u) t.suitIndex[SuitByIndex[u]] = static_cast<Byte>(u);
    return t;
}
inline constexpr ByteTables Tables = MakeByteTables();
}  // namespace detail

// Value 1..9 of a face byte, 99 for anything else (the empty slot).
constexpr Byte FaceValue(Byte face) { return detail::Tables.faceValue[face]; }
constexpr Byte CardValue(Card c) { return c.suit == NoSuit ? EmptyValue : FaceValue(c.face); }

// Suit index 1..4, 0 for "#" or any other byte.
constexpr int SuitIndex(Byte suit) { return detail::Tables.suitIndex[suit]; }

constexpr bool IsCard(Card c) { return FaceValue(c.face) != EmptyValue && SuitIndex(c.suit) != 0; }

// Card number n = 4 * (value - 1) + suit index: 1 is the six of hearts, 36 the ace of spades.
constexpr Card CardFromNumber(int n) {
    return Card{FaceByValue[(n - 1) / 4 + 1], SuitByIndex[(n - 1) % 4 + 1]};
}
constexpr int CardNumber(Card c) { return 4 * (CardValue(c) - 1) + SuitIndex(c.suit); }

constexpr Card MakeCard(int value, int suitIndex) { return Card{FaceByValue[value], SuitByIndex[suitIndex]}; }

// Resource key of a card picture or spoken name, e.g. "Pi5A" for the ace of spades.
std::string CardKey(Card c);

// UTF-8 spelling used by people and tools: "Тп", "1ч", "##".
std::string CardToUtf8(Card c);
std::string SuitToUtf8(Byte suit);
// Parses one card in UTF-8 ("##" gives EmptyCard); nothing for anything else.
std::optional<Card> CardFromUtf8(std::string_view text);

}  // namespace vardle
