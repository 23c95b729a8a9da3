// Table painters: element layout, hand fan, the selection mark, deck layers, seat plates, speech
// boxes and fonts.
#include "render/table_painter.h"

#include "extras/language.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vardle;

namespace {

// Sets the pixel ratio, then the window size, then a card back chosen for a fixed date, so a given
// mode and screen always yield the same art. The tests pass a screen size only with mode 2, and an
// empty QSize otherwise.
CardArt ArtAt(int mode, QSize fullScreen = QSize(), qreal pixelRatio = 1.0) {
    CardArt art;
    art.SetPixelRatio(pixelRatio);
    ArtSelection selection;
    selection.WindowSizeMode = mode;
    art.ApplyWindowSize(selection, fullScreen);
    art.ChooseCardBack(QDate(2024, 5, 15));
    return art;
}

// Qt leaves a new QImage's pixels uninitialised, so every test paints the whole element through a
// Draw, Fill or Say call before it compares pixels.
QImage Element(const QRect& r) { return QImage(r.size(), QImage::Format_ARGB32_Premultiplied); }

// ---- Layout -----------------------------------------------------------------------------------

TEST(TableLayout, DesignSizeMatchesTheDesignTable) {
    // Mode 1 is the design size, so every rectangle below is the unscaled design value. The second
    // argument only moves the deck: with true it sits 95 px further left (598 becomes 503).
    const TableLayout t = LayoutTable(ArtAt(1), false);
    // Each array is indexed by seat 1 to 4; entry 0 is an empty placeholder so that the seat
    // number can be used directly.
    const QRect hands[5] = {{}, {10, 178, 190, 96}, {285, 8, 190, 96}, {560, 178, 190, 96}, {285, 395, 190, 96}};
    const QRect plates[5] = {{}, {28, 300, 155, 95}, {123, 18, 155, 95}, {578, 300, 155, 95}, {123, 402, 155, 95}};
    const QRect says[5] = {{}, {23, 278, 160, 20}, {299, 108, 160, 20}, {574, 278, 160, 20}, {299, 372, 160, 20}};
    const QPoint tricks[5] = {{}, {0, 50}, {77, 0}, {154, 50}, {77, 100}};
    // Streaming the seat into each expectation names the failing seat in the message.
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(t.hand[seat], hands[seat]) << seat;
        EXPECT_EQ(t.plate[seat], plates[seat]) << seat;
        EXPECT_EQ(t.say[seat], says[seat]) << seat;
        EXPECT_EQ(t.trickCard[seat], tricks[seat]) << seat;
    }
    EXPECT_EQ(t.trickArea, QRect(264, 150, 232, 200));
    EXPECT_EQ(t.deck, QRect(598, 3, 100, 170));
    EXPECT_EQ(LayoutTable(ArtAt(1), true).deck, QRect(503, 3, 100, 170));
    EXPECT_EQ(t.panel, QRect(10, 5, 110, 160));
    EXPECT_EQ(t.memo, QRect(615, 30, 130, 90));
    EXPECT_EQ(t.actionButton, QRect(570, 400, 170, 30));
    EXPECT_EQ(t.passButton, QRect(570, 430, 170, 30));
}

TEST(TableLayout, MediumSizeScalesAndHandsTakeTheCardHeight) {
    const CardArt art = ArtAt(3);  // 1.3
    // Positions and sizes are scaled by 1.3 and rounded, with exact halves going to the even
    // neighbour: 370.5 becomes 370, 513.5 becomes 514, 201.5 becomes 202 and 123.5 becomes 124.
    const TableLayout t = LayoutTable(art, false);
    EXPECT_EQ(t.hand[1], QRect(13, 231, 247, 125));   // 10 x 1.3 = 13, 178 x 1.3 = 231.4
    EXPECT_EQ(t.hand[4], QRect(370, 514, 247, 125));  // 285 x 1.3 = 370.5 -> 370, 395 x 1.3 = 513.5 -> 514
    EXPECT_EQ(t.plate[2], QRect(160, 23, 202, 124));  // 159.9, 23.4, 201.5 -> 202, 123.5 -> 124
    EXPECT_EQ(t.say[3], QRect(746, 361, 208, 26));
    // Traced from the design values: 264 x 1.3 = 343.2 becomes 343, 150 x 1.3 = 195, 232 x 1.3 =
    // 301.6 becomes 302 and 200 x 1.3 = 260.
    EXPECT_EQ(t.trickArea, QRect(343, 195, 302, 260));
    // The trick card point scales like everything else: 154 x 1.3 = 200.2 becomes 200, and 50 x
    // 1.3 = 65.
    EXPECT_EQ(t.trickCard[3], QPoint(200, 65));
    // 598 x 1.3 = 777.4 becomes 777, 3 x 1.3 = 3.9 becomes 4, 100 becomes 130 and 170 becomes 221.
    EXPECT_EQ(t.deck, QRect(777, 4, 130, 221));
    EXPECT_EQ(t.actionButton, QRect(741, 520, 221, 39));
}

TEST(TableLayout, FullScreenCentresUniformlyScaledElements) {
    const CardArt art = ArtAt(2, {1366, 768});
    const TableLayout t = LayoutTable(art, false);
    // Left 10 x 1.797 = 18, plus (1.797 - 1.536) x 190 / 2 = 24.8; the hand is 292 wide and a card high.
    EXPECT_EQ(t.hand[1], QRect(18 + 25, 273, 292, 147));
    // The buttons follow both factors. Left 570 x 1.797 = 1024 and width 170 x 1.797 = 305.5,
    // which goes to the even 306. Top 400 x 1.536 = 614 and height 30 x 1.536 = 46.
    EXPECT_EQ(t.actionButton, QRect(1024, 614, 306, 46));
    // 430 x 1.536 = 660.48 rounds to 660, so the pass button starts exactly where the 46 px action
    // button ends.
    EXPECT_EQ(t.passButton.top(), 660);
}

TEST(TableLayout, SpeechBoxesKeepTheirPlaceByTheHandAtEveryScale) {
    // At the design size: each box's left is 13 or 14 px right of its hand's; the boxes hang 4 px
    // under the cards (2 px over the side seats' plates), the person's own stands 3 px above them.
    const int left[5] = {0, 13, 14, 14, 14};
    // This covers every windowed mode and three full-screen shapes, among them the squarer
    // 1280x1024, so that the gaps are checked under different factors.
    const struct {
        int mode;
        QSize full;
    } sizes[] = {{1, {}}, {3, {}}, {4, {}}, {5, {}}, {2, {1920, 1080}}, {2, {1366, 768}}, {2, {1280, 1024}}};
    for (const auto& size : sizes) {
        const CardArt art = ArtAt(size.mode, size.full);
        const TableLayout t = LayoutTable(art, false);
        for (int seat = 1; seat <= 4; ++seat) {
            SCOPED_TRACE(testing::Message() << "mode " << size.mode << " " << size.full.width() << " seat " << seat);
            const QRect& say = t.say[seat];
            const QRect& hand = t.hand[seat];
            // At every scale the box keeps the design size of 160 x 20, scaled like any other
            // length.
            EXPECT_EQ(say.size(), QSize(art.Scaled(160), art.Scaled(20)));
            EXPECT_EQ(say.left() - hand.left(), art.Scaled(left[seat]));
            if (seat == 4) {
                // QRect::bottom() is top + height - 1. Subtracting one more counts only the empty
                // rows between the two rectangles.
                EXPECT_EQ(hand.top() - say.bottom() - 1, art.Scaled(3));
            } else if (seat == 2) {
                EXPECT_EQ(say.top() - hand.bottom() - 1, art.Scaled(4));
            } else {
                // Between the cards and the plate under them, as near the cards as the plate allows.
                const int toCards = say.top() - hand.bottom() - 1;
                const int toPlate = t.plate[seat].top() - say.bottom() - 1;
                EXPECT_GE(toCards, 0);
                EXPECT_LE(toCards, art.Scaled(4));
                EXPECT_GE(toPlate, art.Scaled(2));
                // Either the box keeps its full 4 px gap under the cards, or it has been pushed up
                // until only the 2 px minimum over the plate is left.
                EXPECT_TRUE(toCards == art.Scaled(4) || toPlate == art.Scaled(2)) << toCards << " " << toPlate;
            }
        }
    }
}

// ---- Hand fan ---------------------------------------------------------------------------------

TEST(HandFan, CentresWhenRoomElseOverlapsFromTheLeft) {
    // Each x array holds the card lefts indexed by slot 1 to n; entry 0 and any slot past n stay
    // 0.
    const struct {
        int mode;
        QSize full;
        int n;
        std::array<int, 6> x;
    } cases[] = {
        {1, {}, 0, {0, 0, 0, 0, 0, 0}},
        {1, {}, 1, {0, 58, 0, 0, 0, 0}},
        {1, {}, 2, {0, 21, 95, 0, 0, 0}},
        {1, {}, 4, {0, 0, 38, 76, 114, 0}},
        {1, {}, 5, {0, 0, 29, 58, 87, 116}},
        {5, {}, 1, {0, 116, 0, 0, 0, 0}},  // 190 - 74.5 = 115.5 goes to the even 116
        {5, {}, 2, {0, 41, 190, 0, 0, 0}},
        {5, {}, 3, {0, 0, 115, 230, 0, 0}},
        {2, {1366, 768}, 2, {0, 34, 146, 0, 0, 0}},
        {2, {1366, 768}, 4, {0, 0, 60, 120, 180, 0}},
    };
    // The whole six-entry array is compared, so unused slots must also come back as 0.
    for (const auto& c : cases) {
        const CardArt art = ArtAt(c.mode, c.full);
        EXPECT_EQ(HandFan(c.n, art), c.x) << "mode " << c.mode << " n " << c.n;
    }
}

// ---- Selection mark ---------------------------------------------------------------------------

GameState DealtState() {
    // Each seat holds four distinct cards numbered seat * 4 + slot, from 5 to 20. Slot 0 is left
    // at its default.
    GameState g;
    for (int seat = 1; seat <= 4; ++seat) {
        g.HandCount[seat] = 4;
        for (int slot = 1; slot <= 4; ++slot) g.Hand[seat][slot] = CardFromNumber(seat * 4 + slot);
    }
    return g;
}

// One marking case: window mode, marked slot and the number of cards in seat 4's hand.
struct MarkCase {
    int mode;
    int slot;
    int count;
};

TEST(MarkCard, SecondCallRestoresEveryPixel) {
    // The cases cover the first, a middle and the last card, a lone card, and a five-card hand in
    // mode 3.
    const MarkCase cases[] = {{1, 4, 4}, {1, 2, 4}, {1, 1, 1}, {1, 1, 2}, {5, 4, 4}, {5, 2, 4},
                              {5, 1, 3}, {3, 3, 5}, {3, 5, 5}};
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " slot " << c.slot << " of " << c.count);
        const CardArt art = ArtAt(c.mode);
        GameState g = DealtState();
        // Only seat 4's hand is reshaped. Slot 5 holds a card only for the five-card case and is
        // emptied otherwise, so a stale card cannot show.
        g.HandCount[4] = static_cast<Byte>(c.count);
        g.Hand[4][5] = c.count == 5 ? CardFromNumber(36) : EmptyCard;
        const TableLayout t = LayoutTable(art, false);
        QImage hand = Element(t.hand[4]);
        DrawHand(hand, t.hand[4].topLeft(), art, g, 4, true, false);
        const QImage before = hand;
        // MarkCard inverts the card and a second call inverts it back, so the first call must
        // change some pixel and the second must restore all of them.
        MarkCard(hand, art, 4, c.slot, c.count, g);
        EXPECT_NE(hand, before);
        MarkCard(hand, art, 4, c.slot, c.count, g);
        EXPECT_EQ(hand, before);
    }
}

// Flipping the colour bits while keeping alpha is what an inversion gives for each opaque pixel
// here.
QRgb Inverse(QRgb p) { return p ^ 0x00FFFFFFu; }

TEST(MarkCard, InvertsOnlyTheVisiblePartOfASmallCard) {
    const CardArt art = ArtAt(1);
    const GameState g = DealtState();
    const TableLayout t = LayoutTable(art, false);
    QImage hand = Element(t.hand[4]);
    DrawHand(hand, t.hand[4].topLeft(), art, g, 4, true, false);
    const QImage before = hand;
    const std::array<int, 6> x = HandFan(4, art);  // 0, 38, 76, 114
    // With lefts 0, 38, 76 and 114, slot 2 shows only a 38 px strip from x[2] up to x[3] - 1
    // before card 3 covers it.
    MarkCard(hand, art, 4, 2, 4, g);
    EXPECT_EQ(hand.pixel(x[2] + 10, 50), Inverse(before.pixel(x[2] + 10, 50)));
    // The strip's last column is inverted up to the top row.
    EXPECT_EQ(hand.pixel(x[3] - 1, 0), Inverse(before.pixel(x[3] - 1, 0)));
    EXPECT_EQ(hand.pixel(x[2], 1), before.pixel(x[2], 1));        // outline column starts at 2
    EXPECT_EQ(hand.pixel(x[3] + 5, 50), before.pixel(x[3] + 5, 50));  // the next card is untouched
    // At the top of x[3], the table seen through card 3's cut corner belongs to card 2's area, so
    // it is inverted too.
    EXPECT_EQ(hand.pixel(x[3], 0), Inverse(before.pixel(x[3], 0)));  // through its cut corner
    // One pixel further into the corner is card 3 itself, so it stays.
    EXPECT_EQ(hand.pixel(x[3] + 1, 1), before.pixel(x[3] + 1, 1));

    // The last card: its whole cell, but the table in its right cut corners stays.
    hand = before;
    // The last card is not covered, so its whole width is marked, apart from the corners.
    MarkCard(hand, art, 4, 4, 4, g);
    EXPECT_EQ(hand.pixel(x[4] + 70, 50), Inverse(before.pixel(x[4] + 70, 50)));
    // On row 50, column 70 is still inverted and column 71 is not. Rows 0 and 95 at the far right
    // are the cut corners and are left as they were.
    EXPECT_EQ(hand.pixel(x[4] + 70, 0), before.pixel(x[4] + 70, 0));
    EXPECT_EQ(hand.pixel(x[4] + 69, 95), before.pixel(x[4] + 69, 95));
    EXPECT_EQ(hand.pixel(x[4] + 71, 50), before.pixel(x[4] + 71, 50));
}

TEST(MarkCard, LargeCardKeepsItsRoundedCornersAndTheNextCard) {
    // Mode 5 draws large cards, whose corners are rounded rather than cut.
    const CardArt art = ArtAt(5);
    const GameState g = DealtState();
    const TableLayout t = LayoutTable(art, false);
    QImage hand = Element(t.hand[4]);
    DrawHand(hand, t.hand[4].topLeft(), art, g, 4, true, false);
    const QImage before = hand;
    const std::array<int, 6> x = HandFan(4, art);
    MarkCard(hand, art, 4, 1, 4, g);
    // Slot 1 is marked; its visible strip runs from x[1] to x[2] - 1.
    EXPECT_EQ(hand.pixel(x[1] + 20, 100), Inverse(before.pixel(x[1] + 20, 100)));
    EXPECT_EQ(hand.pixel(x[1], 0), before.pixel(x[1], 0));            // outside the rounded corner
    EXPECT_EQ(hand.pixel(x[2] + 30, 100), before.pixel(x[2] + 30, 100));  // covered by the next card
    // At the top of x[2], card 2's rounded corner shows card 1's area behind it, so that pixel is
    // inverted.
    EXPECT_EQ(hand.pixel(x[2], 1), Inverse(before.pixel(x[2], 1)));      // the next card's corner
}

// ---- Deck -------------------------------------------------------------------------------------

TEST(Deck, LayersByRemainingStock) {
    // r is the remaining stock and ys are the tops of the layers. Each layer lies 3 px above the
    // one before, starting at 45.
    const struct {
        int r;
        std::vector<int> ys;
    } cases[] = {
        {20, {45, 42, 39, 36, 33, 30}}, {18, {45, 42, 39, 36, 33, 30}}, {17, {45, 42, 39, 36, 33}},
        {14, {45, 42, 39, 36, 33}},     {13, {45, 42, 39, 36}},         {10, {45, 42, 39}},
        {7, {45, 42}},                  {4, {45, 42}},                  {3, {45}},
        {2, {45}},                      {1, {}},                        {0, {}},
    };
    // The layer count falls in steps: 20 and 18 give six layers, 17 and 14 give five, 13 gives
    // four, 10 gives three, 7 and 4 give two, 3 and 2 give one, and 1 or 0 give none.
    for (const auto& c : cases) EXPECT_EQ(DeckLayers(c.r), c.ys) << c.r;
    GameState g;
    g.DeckNext = 17;
    // The remaining stock is 37 - DeckNext: 17 gives 20 and 37 gives 0.
    EXPECT_EQ(DeckRemaining(g), 20);
    g.DeckNext = 37;
    EXPECT_EQ(DeckRemaining(g), 0);
}

TEST(Deck, PaintsTheLayersTheNumberAndTheEmptyDeck) {
    const CardArt art = ArtAt(1);
    const QRect place = LayoutTable(art, false).deck;
    GameState g;
    g.Trump = SuitSpades;
    g.TrumpCard[1] = MakeCard(3, 4);
    auto paint = [&](int r) {
        // Setting DeckNext to 37 - r makes DeckRemaining report exactly r.
        g.DeckNext = static_cast<Byte>(37 - r);
        QImage deck = Element(place);
        DrawDeck(deck, place.topLeft(), art, g);
        return deck;
    };
    QImage table = Element(place);
    // This image holds only the table background. It is the reference for pixels that the deck
    // must leave untouched.
    FillWithTable(table, place.topLeft(), art);
    const QImage r20 = paint(20), r17 = paint(17), r1 = paint(1), r0 = paint(0);
    // The top layer of 20 lies at y 30; with 17 the top is at 33.
    EXPECT_NE(r20.pixel(50, 31), table.pixel(50, 31));
    EXPECT_EQ(r17.pixel(50, 31), table.pixel(50, 31));
    EXPECT_NE(r17.pixel(50, 34), table.pixel(50, 34));
    // One card left: no layer, only the turned trump card at y 70.
    EXPECT_EQ(r1.pixel(50, 60), table.pixel(50, 60));
    EXPECT_NE(r1.pixel(50, 100), table.pixel(50, 100));
    // None left: the large deck picture with the trump's mark in its middle; no trump card.
    EXPECT_NE(r0.pixel(50, 84), table.pixel(50, 84));
    EXPECT_NE(r0.pixel(50, 84), r1.pixel(50, 84));
    EXPECT_EQ(r0.pixel(50, 150), table.pixel(50, 150));
    // The label with the count shows while cards remain; the used-up deck has none.
    const QRect label(20, 1, 58, 25);
    EXPECT_NE(r1.copy(label), table.copy(label));
    EXPECT_EQ(r0.copy(label), table.copy(label));
}

// Strongly blue pixels: the count's ink on the label.
QRect BlueInk(const QImage& image, const QRect& area) {
    // The union of 1 x 1 rectangles grows to the bounding box of matching pixels, and stays empty
    // if none match.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 160 && c.red() < 90 && c.green() < 90) ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

TEST(Deck, TheCountGrowsWithTheWindowAndSitsInTheMiddleOfItsLabel) {
    GameState g;
    g.Trump = SuitSpades;
    g.TrumpCard[1] = MakeCard(3, 4);
    g.DeckNext = 37 - 20;
    int designHeight = 0;
    // Mode 1 must come first: it records designHeight, which the later modes compare against.
    for (int mode : {1, 3, 5}) {
        SCOPED_TRACE(mode);
        const CardArt art = ArtAt(mode);
        const QRect place = LayoutTable(art, false).deck;
        QImage deck = Element(place);
        DrawDeck(deck, place.topLeft(), art, g);
        // The width is taken as the difference of the two scaled edges, so it rounds the same way
        // as the painted label.
        const QRect label(art.Scaled(20), art.Scaled(1), art.Scaled(79) - art.Scaled(20), art.Scaled(25));
        const QRect ink = BlueInk(deck, label);
        ASSERT_FALSE(ink.isEmpty());
        if (mode == 1) {
            designHeight = ink.height();
            continue;
        }
        // As tall, for its label, as at the design size, give or take a pixel of rounding.
        EXPECT_NEAR(ink.height(), designHeight * art.Scale(), 2.0 + art.Scale());
        // Equal margins, within 2 px on each axis, show that the count is centred in its label.
        EXPECT_LE(std::abs((ink.left() - label.left()) - (label.right() - ink.right())), 2);
        EXPECT_LE(std::abs((ink.top() - label.top()) - (label.bottom() - ink.bottom())), 2);
    }
}

// ---- Seat plates ------------------------------------------------------------------------------

TEST(SeatPlate, ScoreTextSigns) {
    // Positive scores get a plus sign, zero gets no sign, and large values are not cut short.
    EXPECT_EQ(PlateScoreText(12), "+12");
    EXPECT_EQ(PlateScoreText(0), "0");
    EXPECT_EQ(PlateScoreText(-5), "-5");
    EXPECT_EQ(PlateScoreText(20000), "+20000");
}

TEST(SeatPlate, SpecialValuesKeepOrEraseTheFields) {
    for (int mode : {1, 5}) {
        SCOPED_TRACE(mode);
        const CardArt art = ArtAt(mode);
        const FontRoles roles;
        const QRect place = LayoutTable(art, false).plate[1];
        QImage empty = Element(place);
        // This is the empty plate: pointer off, both fields erased and no star.
        DrawSeatPlate(empty, place.topLeft(), art, roles, 1, PlatePointerOff, true, PlateErase, PlateErase, StarNone);
        QImage plate = empty;
        // The plate is drawn over the empty image, so only what these values add can differ from
        // it.
        DrawSeatPlate(plate, place.topLeft(), art, roles, 1, PlatePointerOn, false, 3, 12, StarRed);
        const QRect score(art.Scaled(15), art.Scaled(15), art.Scaled(125), art.Scaled(31));
        const QRect tricks(art.Scaled(105), art.Scaled(50), art.Scaled(35), art.Scaled(31));
        EXPECT_NE(plate.copy(score), empty.copy(score));
        EXPECT_NE(plate.copy(tricks), empty.copy(tricks));
        const QImage written = plate;
        // Keep values must leave every pixel as it was, so a plate can be redrawn without
        // disturbing its fields.
        DrawSeatPlate(plate, place.topLeft(), art, roles, 1, PlatePointerKeep, false, PlateKeep, PlateKeep, StarKeep);
        EXPECT_EQ(plate, written);
        // Erase values and no star must return the plate exactly to the empty image, whatever was
        // written before.
        DrawSeatPlate(plate, place.topLeft(), art, roles, 1, PlatePointerOff, false, PlateErase, PlateErase, StarNone);
        EXPECT_EQ(plate, empty);
    }
}

// ---- Speech boxes -----------------------------------------------------------------------------

// The shortest run of `letter` whose width at `base` is more than the box's 150 design pixels.
QString WiderThanBox(const CardArt& art, const FontRoles& roles, int base, QChar letter) {
    // The serif font at the scaled base size, with the size passed through FontSize so that the
    // role percentage applies as it does in the painter.
    QFont font = RoleFont(roles, FontRole::Serif, FontSize(art.Scaled(base), FontRole::Serif, roles), true);
    QString text;
    while (QFontMetrics(font).horizontalAdvance(text) <= art.Scaled(150)) text += letter;
    return text;
}

TEST(Say, FontBaseShrinksFrom18To16To14) {
    for (int mode : {1, 4}) {
        SCOPED_TRACE(mode);
        const CardArt art = ArtAt(mode);
        const FontRoles roles;
        EXPECT_EQ(SayFontBase("Pass", art, roles), 18);
        // Trailing spaces do not count toward the width: 60 of them still leave the 18 base.
        EXPECT_EQ(SayFontBase(QStringLiteral("Pass") + QString(60, ' '), art, roles), 18);
        const QString over18 = WiderThanBox(art, roles, 18, 'm');
        const QString over16 = WiderThanBox(art, roles, 16, 'm');
        // If a text too wide at 18 is not shorter than the first text too wide at 16, it also
        // overflows 16, so the base drops to 14.
        EXPECT_EQ(SayFontBase(over18, art, roles), over18.size() < over16.size() ? 16 : 14);
        EXPECT_EQ(SayFontBase(over16, art, roles), 14);
        EXPECT_EQ(SayFontBase(QString(200, 'm'), art, roles), 14);
    }
}

TEST(Say, EmptyTextOnlyClearsAndColoursPickTheirBox) {
    const CardArt art = ArtAt(1);
    const FontRoles roles;
    const QRect place = LayoutTable(art, false).say[2];
    QImage table = Element(place);
    FillWithTable(table, place.topLeft(), art);
    QImage box = Element(place);
    // The last argument picks the colour of the box; here 'r' gives a reddish box.
    Say(box, place.topLeft(), art, roles, "I vardle", 'r');
    EXPECT_NE(box, table);
    // Pixel (5, 10) falls inside the box near its left end, where the box's colour shows.
    const QColor red(box.pixel(5, 10));
    // Whitespace-only text draws nothing but the table, erasing the red box.
    Say(box, place.topLeft(), art, roles, "   ", 'r');
    EXPECT_EQ(box, table);
    Say(box, place.topLeft(), art, roles, "Pass", 'g');
    const QColor green(box.pixel(5, 10));
    EXPECT_GT(red.red(), red.green());
    EXPECT_GT(green.green(), green.red());
}

TEST(Say, TextSitsInsideTheBubbleByItsInkInEveryScript) {
    // IHelpRow and PassRow are the two text rows that are placed in every language.
    constexpr int IHelpRow = 515, PassRow = 416;
    for (int mode : {1, 3, 5}) {
        const CardArt art = ArtAt(mode);
        const QSize box = LayoutTable(art, false).say[1].size();
        for (int language : {int(LangEnglish), int(LangRussian), int(LangChinese), int(LangJapanese), int(LangKorean)})
            for (int row : {IHelpRow, PassRow}) {
                FontRoles roles;
                roles.language = language;
                const QString text = LangText(row, language);
                SCOPED_TRACE(testing::Message() << "mode " << mode << " language " << language << " " << text.toStdString());
                // PlaceSayText returns a font and a baseline. Shifting the tight ink box by the
                // baseline gives the ink in box coordinates.
                const SayText placed = PlaceSayText(text, art, roles, box);
                const QRect ink = QFontMetrics(placed.font).tightBoundingRect(text).translated(placed.baseline);
                // The border never goes below 2 px, whatever Scaled(2) gives.
                const int border = std::max(2, art.Scaled(2));
                EXPECT_GE(ink.top(), border);
                EXPECT_LE(ink.bottom(), box.height() - 1 - border);
                // The space above the ink and the space below it differ by at most 1 px, so the
                // text is centred by its ink rather than by font metrics.
                EXPECT_LE(std::abs(ink.top() - (box.height() - 1 - ink.bottom())), 1);
                EXPECT_GE(ink.left(), 0);
            }
    }
}

// ---- Fonts ------------------------------------------------------------------------------------

TEST(Fonts, SizeByRolePercentageRoundsHalvesToEven) {
    FontRoles roles;
    // The percentages are in role order Decor, Serif, Fixed, Conew: 24 x 150 % gives 36 and 20 x
    // 120 % gives 24.
    roles.percent = {150, 50, 100, 120};
    EXPECT_EQ(FontSize(24, FontRole::Decor, roles), 36);
    // Halves round to even: 7.5 goes to 8 and 12.5 goes to 12.
    EXPECT_EQ(FontSize(15, FontRole::Serif, roles), 8);   // 7.5
    EXPECT_EQ(FontSize(25, FontRole::Serif, roles), 12);  // 12.5
    EXPECT_EQ(FontSize(11, FontRole::Fixed, roles), 11);
    EXPECT_EQ(FontSize(20, FontRole::Conew, roles), 24);
    FontRole role = FontRole::Decor;
    // A known key sets the role and returns true. An unknown key such as "bold" returns false.
    EXPECT_TRUE(FontRoleByKey("conew", role));
    EXPECT_EQ(role, FontRole::Conew);
    EXPECT_FALSE(FontRoleByKey("bold", role));
}

TEST(Fonts, WindowsFacesResolveToInstalledLookAlikes) {
    const struct {
        const char* windows;
        const char* here;
    } cases[] = {{"FixedSys", "DejaVu Sans Mono"}, {"Courier New", "Liberation Mono"}, {"Comic Sans MS", "Comic Neue"}};
    for (const auto& c : cases) {
        // A missing look-alike counts as a failure rather than a skip, then the loop goes on with
        // the next face.
        if (!QFontDatabase::hasFamily(c.here)) {
            ADD_FAILURE() << c.here << " is not installed";
            continue;
        }
        EXPECT_EQ(ResolveFontFace(c.windows), c.here);
    }
    // A face that is already installed and needs no substitute comes back unchanged.
    EXPECT_EQ(ResolveFontFace("DejaVu Sans"), "DejaVu Sans");
}

TEST(Fonts, ButtonAndListFontsFollowTheWindowSize) {
    FontRoles roles;
    // Only Decor is raised, to 110 %; the other roles stay at 100 %.
    roles.percent = {110, 100, 100, 100};
    const TableFonts small = ApplyFonts(ArtAt(1), roles);
    EXPECT_EQ(small.actionButton.pixelSize(), 22);
    EXPECT_TRUE(small.passButton.bold());
    EXPECT_EQ(small.fixedList.pixelSize(), 11);
    const TableFonts large = ApplyFonts(ArtAt(5), roles);
    // The fixed list grows to 32 and the wait buttons stay at 22, so each font follows its own
    // rule rather than one common factor.
    EXPECT_EQ(large.actionButton.pixelSize(), 40);  // 22 x 2 x 0.9 = 39.6
    EXPECT_EQ(large.fixedList.pixelSize(), 32);
    EXPECT_EQ(large.waitButtons.pixelSize(), 22);
    // The argument selects the button scheme: 0 gives DRed and 1 gives DCards, with its own text
    // and hover colours.
    EXPECT_EQ(TableButtons(0).scheme, DRed);
    EXPECT_EQ(TableButtons(1).scheme, DCards);
    EXPECT_EQ(TableButtons(1).text, QColor(200, 175, 50));
    EXPECT_EQ(TableButtons(1).mouseText, QColor(255, 255, 0));
}

}  // namespace

TEST(Fonts, EveryLanguageIsDrawnInOneFaceThatHoldsAllItsLetters) {
    const FontRole roles[] = {FontRole::Decor, FontRole::Serif, FontRole::Fixed, FontRole::Conew};
    for (int language = 0; language < LanguageCount; ++language) {
        QList<char32_t> letters;
        // This collects every visible letter of every listed row, leaving out spaces and control
        // characters that no face needs to draw.
        for (int row : ListedLangRows())
            for (char32_t c : LangText(row, language).toUcs4())
                if (c > 0x20 && !QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control) letters.push_back(c);
        FontRoles faces;
        faces.language = language;
        for (FontRole role : roles)
            for (bool bold : {false, true}) {
                // Each role is checked in both weights, since a bold face can come from a
                // different font file with fewer letters.
                const QFont font = RoleFont(faces, role, 20, bold);
                const QRawFont raw = QRawFont::fromFont(font);
                ASSERT_TRUE(raw.isValid()) << font.family().toStdString();
                QString missing;
                for (char32_t c : letters)
                    if (!raw.supportsCharacter(c) && !missing.contains(QString::fromUcs4(&c, 1)) && missing.size() < 20)
                        missing += QString::fromUcs4(&c, 1);
                EXPECT_TRUE(missing.isEmpty()) << "language " << language << " role " << int(role) << " bold " << bold
                                               << " face " << raw.familyName().toStdString() << " lacks "
                                               << missing.toStdString();
            }
    }
    // A face that already holds a language's letters is kept.
    EXPECT_EQ(RoleFont(FontRoles{}, FontRole::Decor, 20).family(), QStringLiteral("Comic Neue"));
}

// ---- Large displays -----------------------------------------------------------------------------

namespace {

QImage DeviceElement(const QRect& r, qreal ratio) {
    // The image holds ratio times as many device pixels. Setting the device pixel ratio lets
    // painters keep working in logical coordinates; RGB32 has no alpha.
    QImage image(r.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
}

QRect InkBox(const QImage& image, bool (*ink)(QRgb)) {
    // This scans device pixels, because width() and height() of a QImage count device pixels
    // whatever its ratio.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ink(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// The test relies on the plate's own number ink passing this colour test as well as the magenta
// pen below.
bool IsMagenta(QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 90; }

// Text too large for Qt's glyph cache is copied from a picture drawn once: it must look as if drawn
// directly, at full screen on a 4K display and at 200 %.
TEST(LargeDisplay, PlateNumbersAreDrawnAsQtWouldDrawThem) {
    struct Case {
        const char* name;
        QSize screen;
        qreal ratio;
    };
    // Both cases have large text per device pixel: a 4K full screen at 100 %, and 1080p at 200 %.
    for (const Case& c : {Case{"3840x2160", {3840, 2160}, 1.0}, Case{"200 %", {1920, 1080}, 2.0}}) {
        SCOPED_TRACE(c.name);
        const CardArt art = ArtAt(2, c.screen, c.ratio);
        const FontRoles roles;
        const QRect place = LayoutTable(art, false).plate[1];
        QImage plate = DeviceElement(place, c.ratio);
        // Only one field is written, with -47. The other is erased, so all magenta ink comes from
        // that number.
        DrawSeatPlate(plate, place.topLeft(), art, roles, 1, PlatePointerOff, true, PlateErase, -47, StarNone);

        // The same number written by Qt itself onto the same empty plate.
        QImage direct = DeviceElement(place, c.ratio);
        // This reference starts from the same empty plate, and Qt itself then draws -47 with the
        // Decor font at the scaled size 30, centred from a top of Scaled(16).
        DrawSeatPlate(direct, place.topLeft(), art, roles, 1, PlatePointerOff, true, PlateErase, PlateErase, StarNone);
        QFont font = RoleFont(roles, FontRole::Decor, FontSize(art.Scaled(30), FontRole::Decor, roles));
        {
            QPainter p(&direct);
            p.setFont(font);
            p.setPen(QColor(255, 0, 255));
            p.drawText(QRect(0, art.Scaled(16), art.Scaled(155), 10000), Qt::AlignHCenter | Qt::AlignTop, "-47");
        }
        const QRect stamped = InkBox(plate, IsMagenta), drawn = InkBox(direct, IsMagenta);
        ASSERT_FALSE(stamped.isEmpty());
        ASSERT_FALSE(drawn.isEmpty());
        // 2 logical pixels of rounding become 2 * ratio device pixels.
        EXPECT_LE(std::abs(stamped.left() - drawn.left()), 2 * c.ratio);
        EXPECT_LE(std::abs(stamped.top() - drawn.top()), 2 * c.ratio);
        EXPECT_LE(std::abs(stamped.width() - drawn.width()), 2 * c.ratio);
        EXPECT_LE(std::abs(stamped.height() - drawn.height()), 2 * c.ratio);
    }
}

// At 200 % the program's own large cards come from their twice-as-large pictures, pixel for pixel,
// and the table picture is held at device pixels: nothing of the hand is a stretched picture.
TEST(LargeDisplay, CardsAtTwoHundredPercentUseTheirDevicePixels) {
    const CardArt art = ArtAt(2, {1920, 1080}, 2.0);
    // At full screen on 1920x1080 the large card art is chosen. The 2x picture must be exactly
    // twice its 146 x 198 size.
    ASSERT_EQ(art.ArtSize(), CardArtSize::Large);
    const QImage twice = QImage(QStringLiteral(":/art/Pi5AB@2x.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(twice.size(), QSize(292, 396));
    // The table background is kept at device size: 1920x1080 doubled.
    EXPECT_EQ(art.TableBackground().size(), QSize(3840, 2160));

    // 146 x 198 logical pixels at ratio 2 give a 292 x 396 device image, the same size as the 2x
    // picture.
    QImage card(QSize(146, 198) * 2, QImage::Format_ARGB32_Premultiplied);
    card.setDevicePixelRatio(2.0);
    card.fill(Qt::transparent);
    {
        QPainter p(&card);
        art.DrawCard(p, 0, 0, MakeCard(9, 4));
    }
    int differing = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) differing += card.pixel(x, y) != twice.pixel(x, y);
    EXPECT_EQ(differing, 0);

    // At 100 % the same card is the large picture itself.
    const CardArt plain = ArtAt(2, {1920, 1080}, 1.0);
    // With no ratio, the drawn card must equal the 1x picture exactly.
    QImage once(146, 198, QImage::Format_ARGB32_Premultiplied);
    once.fill(Qt::transparent);
    {
        QPainter p(&once);
        plain.DrawCard(p, 0, 0, MakeCard(9, 4));
    }
    EXPECT_EQ(once, QImage(QStringLiteral(":/art/Pi5AB.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A marked card at 200 % inverts whole device-pixel blocks, and a second mark restores them.
TEST(LargeDisplay, MarkingACardAtTwoHundredPercentCoversItsDevicePixels) {
    const CardArt art = ArtAt(2, {1920, 1080}, 2.0);
    const QRect place = LayoutTable(art, false).hand[4];
    GameState g;
    g.HandCount[4] = 4;
    // Seat 4 gets cards 8, 16, 24 and 32.
    for (int slot = 1; slot <= 4; ++slot) g.Hand[4][slot] = CardFromNumber(slot * 8);
    QImage hand = DeviceElement(place, 2.0);
    DrawHand(hand, place.topLeft(), art, g, 4, true, false);
    const QImage before = hand;
    MarkCard(hand, art, 4, 4, 4, g);
    const int x = HandFan(4, art)[4];
    // The middle of the last card in device pixels: its logical centre doubled.
    const QPoint middle(2 * (x + art.CardWidth() / 2), 2 * (art.CardHeight() / 2));
    // All four device pixels of the logical pixel must change, so the inversion covers whole 2 x 2
    // blocks, not only the top-left device pixel.
    for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        EXPECT_NE(hand.pixel(middle + d), before.pixel(middle + d));
    // Marking again must restore every device pixel.
    MarkCard(hand, art, 4, 4, 4, g);
    EXPECT_EQ(hand, before);
}

}  // namespace
