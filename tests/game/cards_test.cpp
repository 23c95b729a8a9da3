/*
 * Tests the card helpers. Each card is checked going from number to card and back, and through
 * UTF-8 text and back. The tests cover the ten written as "1", the empty card "##" with its empty
 * resource key, and the rejection of malformed text.
 */
#include "game/cards.h"

#include <gtest/gtest.h>

namespace vardle {
namespace {

TEST(Cards, ValuesAndNumbersOfTheWholeDeck) {
    for (int n = 1; n <= 36; ++n) {
        const Card c = CardFromNumber(n);
        ASSERT_TRUE(IsCard(c)) << n;
        EXPECT_EQ(CardNumber(c), n);
    }
    // Numbers run through the suits within each face, so number = (face - 1) * 4 + suit. For
    // example, MakeCard(9, 4), the ace of spades, is 8 * 4 + 4 = 36.
    EXPECT_EQ(CardFromNumber(1), MakeCard(1, 1));   // six of hearts
    EXPECT_EQ(CardFromNumber(4), MakeCard(1, 4));   // six of spades
    EXPECT_EQ(CardFromNumber(33), MakeCard(9, 1));  // ace of hearts
    EXPECT_EQ(CardFromNumber(36), MakeCard(9, 4));  // ace of spades
}

TEST(Cards, TenIsWrittenAsOneAndRanksBetweenNineAndJack) {
    // The ten is written with the single digit "1", so every card's text is one face character
    // followed by one suit character.
    const Card ten = *CardFromUtf8("1ч");
    EXPECT_EQ(ten.face, FaceTen);
    EXPECT_GT(CardValue(ten), CardValue(*CardFromUtf8("9ч")));
    EXPECT_LT(CardValue(ten), CardValue(*CardFromUtf8("Вч")));
}

TEST(Cards, EmptyCard) {
    EXPECT_EQ(CardValue(EmptyCard), EmptyValue);
    EXPECT_EQ(SuitIndex(EmptyCard.suit), 0);
    EXPECT_EQ(CardToUtf8(EmptyCard), "##");
    EXPECT_EQ(CardFromUtf8("##"), EmptyCard);
    EXPECT_EQ(CardKey(EmptyCard), "");
}

TEST(Cards, ResourceKeysAndUtf8RoundTrip) {
    struct Case { const char* utf8; const char* key; Byte face; Byte suit; };
    const Case cases[] = {
        {"Тп", "Pi5A", 0xD2, 0xEF}, {"1ч", "Ch10", 0x31, 0xF7}, {"6б", "Bu06", 0x36, 0xE1},
        {"Вк", "Kr2J", 0xC2, 0xEA}, {"Дп", "Pi3Q", 0xC4, 0xEF}, {"Кч", "Ch4K", 0xCA, 0xF7},
        {"9б", "Bu09", 0x39, 0xE1}, {"7к", "Kr07", 0x37, 0xEA}, {"8п", "Pi08", 0x38, 0xEF},
    };
    for (const Case& c : cases) {
        const auto card = CardFromUtf8(c.utf8);
        ASSERT_TRUE(card) << c.utf8;
        EXPECT_EQ(card->face, c.face) << c.utf8;
        EXPECT_EQ(card->suit, c.suit) << c.utf8;
        EXPECT_EQ(CardKey(*card), c.key) << c.utf8;
        EXPECT_EQ(CardToUtf8(*card), c.utf8);
    }
}

// "10ч" fails because the ten is written "1". "Tп" fails because only the exact face characters
// used elsewhere in these tests are accepted.
TEST(Cards, RejectsMalformedText) {
    for (const char* bad : {"", "Т", "Тпп", "Xп", "ТX", "10ч", "#", "Tп"})
        EXPECT_FALSE(CardFromUtf8(bad)) << bad;
}

}  // namespace
}  // namespace vardle
