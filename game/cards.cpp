/*
 * Converts cards between their byte form and two text forms: a resource key built as suit key plus
 * face key, and a two-character UTF-8 spelling. Every table here is indexed by face value 1..9 or
 * suit index 1..4 from cards.h, with slot 0 left for the empty slot. TakeUtf8Char splits text into
 * whole characters, so parsing compares complete multi-byte letters.
 */
#include "cards.h"

namespace vardle {
namespace {

constexpr const char* FaceKeys[10] = {"", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
constexpr const char* SuitKeys[5] = {"", "Ch", "Bu", "Kr", "Pi"};
// UTF-8 spellings of the face and suit bytes, indexed like FaceByValue / SuitByIndex.
constexpr const char* FaceUtf8[10] = {"#", "6", "7", "8", "9", "1", "В", "Д", "К", "Т"};
constexpr const char* SuitUtf8[5] = {"#", "ч", "б", "к", "п"};

std::string_view TakeUtf8Char(std::string_view& text) {
    if (text.empty()) return {};
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    // The length comes from the lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three,
    // anything else four. It is clipped to what remains, so a truncated character comes back short
    // instead of reading past the end.
    std::size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    if (len > text.size()) len = text.size();
    std::string_view ch = text.substr(0, len);
    text.remove_prefix(len);
    return ch;
}

}  // namespace

std::string CardKey(Card c) {
    const int v = CardValue(c);
    const int u = SuitIndex(c.suit);
    if (v == EmptyValue || u == 0) return {};
    return std::string(SuitKeys[u]) + FaceKeys[v];
}

std::string SuitToUtf8(Byte suit) { return SuitUtf8[SuitIndex(suit)]; }

std::string CardToUtf8(Card c) {
    if (!IsCard(c)) return "##";
    return std::string(FaceUtf8[CardValue(c)]) + SuitUtf8[SuitIndex(c.suit)];
}

std::optional<Card> CardFromUtf8(std::string_view text) {
    if (text == "##") return EmptyCard;
    std::string_view face = TakeUtf8Char(text);
    std::string_view suit = TakeUtf8Char(text);
    // A third character left over means the text is more than one card.
    if (!text.empty()) return std::nullopt;
    for (int v = 1; v <= 9; ++v) {
        if (face != FaceUtf8[v]) continue;
        for (int u = 1; u <= 4; ++u)
            if (suit == SuitUtf8[u]) return MakeCard(v, u);
    }
    return std::nullopt;
}

}  // namespace vardle
