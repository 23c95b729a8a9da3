// Card flights: the step rule, pacing and frames per speed, the sprite, where played, drawn and
// collected cards fly, flights on a shown window, the speed dialog, dialog icons and the cursors.
#include "render/sprites.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "render/cards_button.h"
#include "render/cursors.h"
#include "platform/library_pictures.h"
#include "render/speed_dialog.h"
#include "tests/support/test_services.h"

using namespace vardle;

namespace {

CardArt ArtAt(int mode) {
    CardArt art;
    ArtSelection selection;
    selection.WindowSizeMode = mode;
    art.ApplyWindowSize(selection);
    art.ChooseCardBack(QDate(2024, 5, 15));
    return art;
}

const Card AceOfSpades = MakeCard(9, 4);
const Card TenOfHearts = MakeCard(5, 1);

// ---- Step rule --------------------------------------------------------------------------------

struct StepCase {
    const char* name;
    QPoint from, to;
    int step;
    QPoint expected;
};

TEST(FlightStep, PointsOnTheLine) {
    const StepCase cases[] = {
        {"vertical down", {100, 50}, {100, 250}, 1, {100, 51}},
        {"vertical down half way", {100, 50}, {100, 250}, 100, {100, 150}},
        {"vertical up", {100, 250}, {100, 50}, 30, {100, 220}},
        {"45 degrees", {10, 10}, {60, 60}, 7, {17, 17}},
        {"45 degrees up-left", {60, 60}, {10, 10}, 7, {53, 53}},
        {"45 degrees down-left", {60, 10}, {10, 60}, 7, {53, 17}},
        {"horizontal", {0, 0}, {-40, 0}, 40, {-40, 0}},
        {"shallow rounds 0.3 down", {0, 0}, {10, 3}, 1, {1, 0}},
        {"shallow rounds 0.6 up", {0, 0}, {10, 3}, 2, {2, 1}},
        {"shallow half goes to even 2", {0, 0}, {10, 3}, 5, {5, 2}},
        {"shallow half goes to even 0", {0, 0}, {4, 1}, 2, {2, 0}},
        {"steep advances in y", {0, 0}, {3, 10}, 5, {2, 5}},
        {"negative half to even", {100, 100}, {90, 97}, 5, {95, 98}},
        {"start", {5, 5}, {50, 20}, 0, {5, 5}},
        {"past the end stays at the target", {5, 5}, {50, 20}, 500, {50, 20}},
        {"start equals target", {7, 9}, {7, 9}, 1, {7, 9}},
    };
    for (const StepCase& c : cases) EXPECT_EQ(FlightPoint(c.from, c.to, c.step), c.expected) << c.name;
}

TEST(FlightStep, OnePixelPerStepAlongTheLongerAxis) {
    struct {
        QPoint from, to;
        int steps;
        bool xAdvances;
    } lines[] = {
        {{100, 50}, {100, 250}, 200, false},  // vertical: y only
        {{10, 10}, {60, 60}, 50, true},       // 45 degrees: x
        {{300, 400}, {250, 100}, 300, false},
        {{0, 0}, {-120, 31}, 120, true},
    };
    for (const auto& line : lines) {
        ASSERT_EQ(FlightStepCount(line.from, line.to), line.steps);
        QPoint previous = line.from;
        for (int k = 1; k <= line.steps; ++k) {
            const QPoint p = FlightPoint(line.from, line.to, k);
            const int along = line.xAdvances ? std::abs(p.x() - previous.x()) : std::abs(p.y() - previous.y());
            const int across = line.xAdvances ? std::abs(p.y() - previous.y()) : std::abs(p.x() - previous.x());
            EXPECT_EQ(along, 1) << k;
            EXPECT_LE(across, 1) << k;
            if (line.from.x() == line.to.x()) {
                EXPECT_EQ(p.x(), line.from.x()) << k;
            }
            previous = p;
        }
        EXPECT_EQ(previous, line.to);
    }
    EXPECT_EQ(FlightStepCount({3, 3}, {3, 3}), 0);
}

// ---- Pacing and frames ------------------------------------------------------------------------

TEST(FlightPacing, WaitsAfterEachStepBySpeed) {
    struct {
        int speed;
        std::array<int, 6> waits;
    } cases[] = {
        {1, {2000, 2000, 2000, 2000, 2000, 2000}},
        {2, {1000, 1000, 1000, 1000, 1000, 1000}},
        {3, {0, 1000, 0, 1000, 0, 1000}},
        {4, {0, 0, 1000, 0, 0, 1000}},
        {5, {0, 0, 0, 0, 0, 0}},
        {6, {0, 0, 0, 0, 0, 0}},
        {0, {0, 0, 1000, 0, 0, 1000}},  // out of range: the default speed 4
    };
    for (const auto& c : cases) {
        std::uint8_t counter = 0;
        for (int step = 0; step < 6; ++step)
            EXPECT_EQ(PacingWaitUs(c.speed, counter), c.waits[step]) << "speed " << c.speed << " step " << step;
    }
}

TEST(FlightPacing, CounterCarriesOverBetweenFlights) {
    std::uint8_t counter = 0;
    const FlightPlan first = PlanSingleFlight(2, 4, counter);
    EXPECT_EQ(first.endUs, 2 * StepDrawUs);  // no wait yet
    const FlightPlan second = PlanSingleFlight(1, 4, counter);
    EXPECT_EQ(second.endUs, StepDrawUs + 1000);  // the third step overall waits
}

TEST(FlightFrames, SpeedSixDoublesStepsOfSeveralCardsOnly) {
    std::uint8_t counter = 0;
    const FlightPlan multi5 = PlanMultiFlight(100, 5, counter);
    const FlightPlan multi6 = PlanMultiFlight(100, 6, counter);
    EXPECT_EQ(multi5.FrameCount(), 100);
    EXPECT_EQ(multi6.FrameCount(), 50);
    EXPECT_EQ(multi6.stepsAt[1], 2);
    EXPECT_EQ(multi6.stepsAt[50], 100);
    EXPECT_EQ(multi6.endUs * 2, multi5.endUs);  // a collected trick moves twice as fast

    const FlightPlan odd = PlanMultiFlight(101, 6, counter);
    EXPECT_EQ(odd.FrameCount(), 51);
    EXPECT_EQ(odd.stepsAt.back(), 101);

    const FlightPlan single5 = PlanSingleFlight(100, 5, counter);
    const FlightPlan single6 = PlanSingleFlight(100, 6, counter);
    EXPECT_EQ(single5.FrameCount(), 100);
    EXPECT_EQ(single6.FrameCount(), 99);  // the first step is not shown ...
    EXPECT_EQ(single6.stepsAt[1], 2);
    EXPECT_EQ(single6.stepsAt.back(), 100);
    EXPECT_GT(single6.endUs * 2, single5.endUs);  // ... but a played card is not twice as fast
    EXPECT_EQ(PlanSingleFlight(1, 6, counter).stepsAt.back(), 1);
}

TEST(FlightFrames, DueTimesFollowTheSpeed) {
    struct {
        int speed;
        std::int64_t endUs;  // 10 steps from a fresh counter
    } cases[] = {{1, 10 * (StepDrawUs + 2000)}, {2, 10 * (StepDrawUs + 1000)}, {3, 10 * StepDrawUs + 5 * 1000},
                 {4, 10 * StepDrawUs + 3 * 1000}, {5, 10 * StepDrawUs}, {6, 9 * StepDrawUs}};
    for (const auto& c : cases) {
        std::uint8_t counter = 0;
        const FlightPlan plan = PlanSingleFlight(10, c.speed, counter);
        EXPECT_EQ(plan.endUs, c.endUs) << c.speed;
        EXPECT_EQ(plan.dueUs[0], 0);
        for (int f = 1; f <= plan.FrameCount(); ++f) EXPECT_GT(plan.dueUs[f], plan.dueUs[f - 1]) << c.speed;
    }
    std::uint8_t counter = 0;
    EXPECT_EQ(PlanSingleFlight(0, 3, counter).FrameCount(), 0);  // start on the target: drawn once
}

// ---- Sprite -----------------------------------------------------------------------------------

TEST(Sprite, SmallCardsLeaveTheTwelveCornerPixelsClear) {
    const CardArt art = ArtAt(1);
    TSprite sprite;
    sprite.Create(10, 20, 10 + art.CardWidth(), 20 + art.CardHeight(), AceOfSpades, art);
    EXPECT_EQ(sprite.Rect(), QRect(10, 20, 71, 96));
    for (const QPoint& corner : SmallCardCutCorners(71, 96))
        EXPECT_EQ(qAlpha(sprite.ImBMP2.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // The outline and the face are solid.
    EXPECT_EQ(qAlpha(sprite.ImBMP2.pixel(2, 0)), 255);
    EXPECT_EQ(qAlpha(sprite.ImBMP2.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(sprite.ImBMP2.pixel(35, 48)), 255);
    const std::array<QPoint, 12> corners = SmallCardCutCorners(71, 96);
    EXPECT_EQ(corners[6], QPoint(0, 95));
    EXPECT_EQ(corners[9], QPoint(69, 95));
}

TEST(Sprite, BackCodeShowsTheCurrentBackAndLargeCardsHaveRoundCorners) {
    const CardArt art = ArtAt(5);
    TSprite back;
    back.Create(0, 0, art.CardWidth(), art.CardHeight(), BackCode, art);
    QImage expected(art.CardWidth(), art.CardHeight(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter p(&expected);
        art.DrawCardBack(p, 0, 0);
    }
    EXPECT_EQ(back.ImBMP2, expected);
    EXPECT_EQ(back.Rect().size(), QSize(146, 198));
    EXPECT_EQ(qAlpha(back.ImBMP2.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(back.ImBMP2.pixel(73, 99)), 255);

    TSprite face;
    face.Create(0, 0, art.CardWidth(), art.CardHeight(), TenOfHearts, art);
    EXPECT_NE(face.ImBMP2, back.ImBMP2);
}

// ---- Where cards fly --------------------------------------------------------------------------

TEST(FlightPlaces, TrickStepsBySeatFollowThePreviousLeader) {
    const std::array<int, 5> expected[5] = {
        {}, {0, 1, 2, 3, 4}, {0, 4, 1, 2, 3}, {0, 3, 4, 1, 2}, {0, 2, 3, 4, 1}};
    for (int leader = 1; leader <= 4; ++leader) EXPECT_EQ(TrickStepOfSeat(leader), expected[leader]) << leader;
}

TEST(FlightPlaces, CollectedTrickLeavesOnTheWinnersSide) {
    const CardArt art = ArtAt(1);
    const TableLayout layout = LayoutTable(art, false);
    const QSize client(760, 500);
    // Hands: 1 at (10,178), 2 at (285,8), 3 at (560,178), 4 at (285,395), each 190 wide.
    const QPoint targets[5] = {{}, {-71, 178}, {345, -96}, {831, 178}, {345, 500}};
    for (int winner = 1; winner <= 4; ++winner)
        EXPECT_EQ(CollectTarget(art, layout, client, winner), targets[winner]) << winner;

    const CardArt large = ArtAt(5);
    const TableLayout largeLayout = LayoutTable(large, false);
    EXPECT_EQ(CollectTarget(large, largeLayout, QSize(1520, 1000), 3), QPoint(1520 + 146, largeLayout.hand[3].top()));
    EXPECT_EQ(CollectTarget(large, largeLayout, QSize(1520, 1000), 2),
              QPoint(largeLayout.hand[2].left() + 190 - 73, -198));
}

TEST(FlightPlaces, PausesByPlayersInTheDeal) {
    const std::pair<int, int> cases[] = {{4, 700}, {3, 500}, {2, 300}};
    for (const auto& [players, pause] : cases) EXPECT_EQ(CollectPauseMs(players), pause) << players;
}

GameState TrickOf(int firstSeat, std::initializer_list<int> playingSeats) {
    GameState g;
    for (int seat : playingSeats) g.Bid[seat] = BidHelp;
    // Steps 1..4 were played by firstSeat and the seats after it; seat s played card number 10 + s.
    for (int step = 1; step <= 4; ++step) {
        const int seat = SeatAfter(firstSeat, step - 1);
        g.LastTrick[step] = g.Bid[seat] != BidNone ? CardFromNumber(10 + seat) : EmptyCard;
    }
    return g;
}

TEST(FlightPlaces, TrickCollectionTakesEachPlayingSeatsCard) {
    const CardArt art = ArtAt(1);
    const TableLayout layout = LayoutTable(art, false);
    const GameState four = TrickOf(3, {1, 2, 3, 4});
    const MultiFlight all = TrickCollection(art, layout, four, QSize(760, 500), 2, 3);
    for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(all.cards[seat - 1], CardFromNumber(10 + seat)) << seat;
        EXPECT_EQ(all.from[seat - 1], TrickPlace(layout, seat)) << seat;
        EXPECT_EQ(all.to[seat - 1], QPoint(345, -96)) << seat;
    }
    for (int k = 4; k < 12; ++k) EXPECT_EQ(all.cards[k], EmptyCard);

    const GameState two = TrickOf(4, {1, 4});
    const MultiFlight pair = TrickCollection(art, layout, two, QSize(760, 500), 1, 4);
    EXPECT_EQ(pair.cards[0], CardFromNumber(11));
    EXPECT_EQ(pair.cards[3], CardFromNumber(14));
    EXPECT_EQ(pair.cards[1], EmptyCard);
    EXPECT_EQ(pair.cards[2], EmptyCard);
    EXPECT_EQ(TrickPlace(layout, 2), QPoint(264 + 77, 150));
}

TEST(FlightPlaces, PlayedAndDrawnCardsStartWhereTheRulesSay) {
    const CardArt art = ArtAt(1);
    const TableLayout layout = LayoutTable(art, false);
    GameState g;
    const Card hand[5] = {EmptyCard, MakeCard(1, 1), MakeCard(3, 2), MakeCard(6, 3), MakeCard(9, 1)};
    for (int k = 1; k <= 4; ++k) g.HandAtStart[4][k] = hand[k];
    // The second card has just been played; the hand closed up behind it.
    g.Hand[4] = {EmptyCard, hand[1], hand[3], hand[4], EmptyCard, EmptyCard};
    g.HandCount[4] = 3;
    EXPECT_EQ(PlayedCardSlot(g, 4, hand[2]), 2);
    EXPECT_EQ(PlayedCardStart(art, layout, g, 4, hand[2]), QPoint(285 + 38, 395));  // fan of 4: 0, 38, 76, 114
    // A card the hand did not start with is placed by the hand's order.
    GameState fresh;
    fresh.Hand[4] = {EmptyCard, MakeCard(2, 1), MakeCard(8, 3), EmptyCard, EmptyCard, EmptyCard};
    fresh.HandCount[4] = 2;
    EXPECT_EQ(PlayedCardSlot(fresh, 4, MakeCard(5, 2)), 2);
    EXPECT_EQ(PlayedCardSlot(fresh, 4, MakeCard(9, 2)), 3);

    EXPECT_EQ(PlayedCardStart(art, layout, g, 1, AceOfSpades), QPoint(10 + 95 - 35, 178));
    EXPECT_EQ(PlayedCardStart(art, layout, g, 2, AceOfSpades), QPoint(285 + 95 - 35, 8));
    EXPECT_EQ(DeckDrawPoint(art, layout), QPoint(598 + 12, 3 + 70));
    EXPECT_EQ(HandCentre(art, layout, 3), QPoint(560 + 95 - 35, 178));
}

// ---- Flights on a shown window ----------------------------------------------------------------

// A table that paints the table picture and one card at a fixed place.
class TestTable : public QWidget {
public:
    TestTable(const CardArt& art, QPoint cardAt, Card card) : art_(art), cardAt_(cardAt), card_(card) {
        setFixedSize(art.ClientSize());
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QImage ground(size(), QImage::Format_ARGB32_Premultiplied);
        FillWithTable(ground, QPoint(0, 0), art_);
        QPainter p(this);
        p.drawImage(0, 0, ground);
        art_.DrawCard(p, cardAt_.x(), cardAt_.y(), card_);
    }

private:
    const CardArt& art_;
    QPoint cardAt_;
    Card card_;
};

QRgb TableColourAt(const CardArt& art, QPoint at) {
    QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
    FillWithTable(dot, at, art);
    return dot.pixel(0, 0);
}

// Looks at each frame of the flights made while it lives.
struct HookGuard {
    explicit HookGuard(std::function<void(QWidget*, int, int)> look) { services.flightFrame = std::move(look); }
    vardle::testing::TestServices services;
};

TEST(FlightOnWindow, CardMovesOverTheTableAndIsErasedAtTheEnd) {
    const CardArt art = ArtAt(1);
    TestTable table(art, QPoint(500, 300), EmptyCard);
    table.show();
    const QImage before = table.grab().toImage();
    const QPoint from(100, 100), to(300, 100);

    QImage midway;
    int midFrame = 0;
    bool flyingSeen = false;
    HookGuard hook([&](QWidget* window, int frame, int frames) {
        flyingSeen |= Flying();
        if (frame >= frames / 2 && midway.isNull()) {
            midway = window->grab().toImage();
            midFrame = frame;
        }
    });
    SharedPacingCounter() = 0;
    const FlightStats stats = FlyCard(&table, art, from, to, AceOfSpades, 5);
    EXPECT_EQ(stats.steps, 200);
    EXPECT_GT(stats.frames, 0);
    EXPECT_GE(stats.elapsedUs, 200 * StepDrawUs);
    EXPECT_TRUE(flyingSeen);
    EXPECT_FALSE(Flying());
    ASSERT_FALSE(midway.isNull());

    // Mid-way the card's middle shows the card, and the table shows where it started.
    const QPoint at = FlightPoint(from, to, midFrame);
    TSprite sprite;
    sprite.Create(0, 0, 71, 96, AceOfSpades, art);
    EXPECT_EQ(midway.pixel(at + QPoint(35, 48)), sprite.ImBMP2.pixel(35, 48));
    EXPECT_EQ(midway.pixel(from + QPoint(5, 48)), before.pixel(from + QPoint(5, 48)));

    // Afterwards the overlay is gone and the window looks as before.
    EXPECT_EQ(table.findChild<QWidget*>(QStringLiteral("FlightOverlay")), nullptr);
    EXPECT_EQ(table.grab().toImage(), before);
}

TEST(FlightOnWindow, WindowKeepsWorkingWhileACardFlies) {
    const CardArt art = ArtAt(1);
    TestTable table(art, QPoint(0, 0), EmptyCard);
    table.show();
    int ticks = 0;
    QTimer other;
    other.setInterval(5);
    QObject::connect(&other, &QTimer::timeout, [&] { ++ticks; });
    other.start();
    SharedPacingCounter() = 0;
    const FlightStats stats = FlyCard(&table, art, QPoint(0, 0), QPoint(0, 40), TenOfHearts, 1);  // 84 ms
    EXPECT_EQ(stats.steps, 40);
    EXPECT_GT(ticks, 0);

    TestTable hidden(art, QPoint(0, 0), EmptyCard);
    EXPECT_EQ(FlyCard(&hidden, art, QPoint(0, 0), QPoint(0, 40), TenOfHearts, 5).frames, 0);
    GameState g;
    EXPECT_EQ(FlyPlayedCard(&table, art, LayoutTable(art, false), g, 2, TenOfHearts, FlightOptions{false, 5}).frames,
              0);
}

TEST(FlightOnWindow, CollectedTrickLeavesTheTableAndRestsAfterwards) {
    const CardArt art = ArtAt(1);
    const TableLayout layout = LayoutTable(art, false);
    const GameState g = TrickOf(1, {1, 3});
    // The window has cleared its trick area; the two cards fly from there to the winner's side.
    TestTable table(art, QPoint(0, 0), EmptyCard);
    table.show();
    const QImage before = table.grab().toImage();
    const QPoint middle = TrickPlace(layout, 3) + QPoint(35, 48);
    QImage first, last;
    // Frames are dropped when the machine is late, so the slowest speed keeps some in flight and the
    // first picture taken is one of those, never the last.
    HookGuard hook([&](QWidget* window, int frame, int frames) {
        if (first.isNull() && frame < frames) first = window->grab().toImage();
        if (frame == frames) last = window->grab().toImage();
    });
    const FlightStats stats = FlyTrickToWinner(&table, art, layout, g, 4, 1, 2, FlightOptions{true, 1});
    EXPECT_EQ(stats.pauseMs, 300);
    EXPECT_GE(stats.elapsedUs, 300 * 1000);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(last.isNull());
    EXPECT_NE(first, before);  // the cards are on their way
    EXPECT_EQ(last.pixel(middle), TableColourAt(art, middle));
    EXPECT_EQ(table.findChild<QWidget*>(QStringLiteral("FlightOverlay")), nullptr);
    EXPECT_EQ(table.grab().toImage(), before);
}

// The overlay is only as large as the box round the cards: a frame repaints that box, never the
// whole window, and what lies outside the box keeps painting from the live table.
TEST(FlightOnWindow, FramesRepaintOnlyTheBoxRoundTheCards) {
    const CardArt art = ArtAt(5);
    TestTable table(art, QPoint(0, 0), EmptyCard);
    table.show();
    QCoreApplication::processEvents();
    table.paints = 0;
    QSize overlaySize;
    HookGuard hook([&](QWidget* window, int, int) {
        if (const QWidget* overlay = window->findChild<QWidget*>(QStringLiteral("FlightOverlay")))
            overlaySize = overlaySize.expandedTo(overlay->size());
    });
    SharedPacingCounter() = 0;
    const FlightStats stats = FlyCard(&table, art, QPoint(0, 0), QPoint(300, 200), AceOfSpades, 5);
    EXPECT_GT(stats.frames, 0);
    EXPECT_EQ(overlaySize, QSize(art.CardWidth() + 4, art.CardHeight() + 4));
    EXPECT_GT(table.paints, 0);  // the table under the card is painted live, frame by frame
}

// ---- Dialog icons and the speed dialog ---------------------------------------------------------

QImage SolidStrip(int frames) {
    QImage strip(frames * IconFrameSize, IconFrameSize, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    for (int f = 0; f < frames; ++f)
        p.fillRect(QRect(f * IconFrameSize + 8, 8, 32, 32), QColor(10 * f, 200, 0));
    return strip;
}

TEST(DialogIcon, StepsThroughTheFramesOverTheBackground) {
    QImage background(200, 200, QImage::Format_ARGB32_Premultiplied);
    background.fill(QColor(0, 0, 255));
    QImage canvas = background;
    const QImage strip = SolidStrip(3);
    int counter = 0;
    const int expectedFrames[] = {1, 2, 3, 1};
    for (int expected : expectedFrames) {
        AnimateIcon(canvas, 20, 30, strip, background, 3, counter);
        EXPECT_EQ(counter, expected);
        EXPECT_EQ(canvas.pixel(20 + 24, 30 + 24), QColor(10 * (expected - 1), 200, 0).rgb());
        EXPECT_EQ(canvas.pixel(20 + 2, 30 + 2), QColor(0, 0, 255).rgb());  // transparent strip: background
    }
    EXPECT_EQ(canvas.pixel(19, 30), QColor(0, 0, 255).rgb());
}

TEST(SpeedDialog, SliderTellsTheSpeedAtOnceAndPacesTheIcon) {
    vardle::testing::TestServices services;
    services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };
    int speedTold = 0;
    TFSpeed dialog(nullptr, SpeedDialogLook{}, 2);
    QObject::connect(&dialog, &TFSpeed::speedChanged, [&speedTold](int speed) { speedTold = speed; });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Choice of speed"));
    EXPECT_EQ(dialog.TrackBar1()->value(), 2);
    EXPECT_EQ(dialog.TrackBar1()->minimum(), 1);
    EXPECT_EQ(dialog.TrackBar1()->maximum(), 6);
    EXPECT_FALSE(dialog.LibraryIcon());
    const int intervals[7] = {0, 110, 95, 80, 65, 40, 25};
    for (int speed = 1; speed <= 6; ++speed) {
        dialog.TrackBar1()->setValue(speed);
        EXPECT_EQ(speedTold, speed);
        EXPECT_EQ(dialog.Timer1()->interval(), intervals[speed]) << speed;
        EXPECT_EQ(SpeedIconIntervalMs(speed), intervals[speed]);
    }
    dialog.show();
    dialog.Button1()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(speedTold, 6);
}

TEST(SpeedDialog, PlaysTheLibraryIconStripAndMendsABadSpeed) {
    vardle::testing::TestServices services;
    int asked = 0;
    services.libraryPicture = [&](const QString& library, const QString& resource, QImage& image) {
        ++asked;
        if (library != GraphicsLibrary || resource != QLatin1String("GIcon48Speed")) return false;
        image = SolidStrip(TFSpeed::IconFrames);
        return true;
    };
    TFSpeed dialog(nullptr, SpeedDialogLook{}, 9);
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(dialog.LibraryIcon());
    EXPECT_EQ(dialog.TrackBar1()->value(), 4);
    EXPECT_EQ(dialog.IconCounter(), 1);  // the first frame shows at once
    const QPoint centre(TFSpeed::IconX + 24, TFSpeed::IconY + 24);
    EXPECT_EQ(dialog.Picture().pixel(centre), QColor(0, 200, 0).rgb());
    QEventLoop wait;
    QTimer::singleShot(3 * SpeedIconIntervalMs(4), &wait, &QEventLoop::quit);
    wait.exec();
    EXPECT_GT(dialog.IconCounter(), 1);
    EXPECT_EQ(dialog.Picture().pixel(centre), QColor(10 * (dialog.IconCounter() - 1), 200, 0).rgb());
}

// ---- Cursors ----------------------------------------------------------------------------------

TEST(Cursors, ProgramCursorsHaveTheirFrames) {
    struct {
        const char* name;
        int index;
        bool animated;
    } cases[] = {{"CURARROW", 31, false}, {"CURHAND", 32, true}, {"CURWAIT", 33, true}, {"CUREDIT", 34, true}};
    TProgramCursors::Instance().RegisterCursors();
    for (const auto& c : cases) {
        const AnimatedCursor cursor = LoadAnimatedCursor(QLatin1String(c.name));
        ASSERT_FALSE(cursor.IsNull()) << c.name;
        EXPECT_EQ(cursor.frames.size() > 1, c.animated) << c.name;
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(cursor.hotSpot)) << c.name;
        if (c.animated) {
            EXPECT_NE(cursor.frames[0].toImage(), cursor.frames[1].toImage()) << c.name;
            EXPECT_EQ(cursor.FrameAt(0), 0);
            EXPECT_EQ(cursor.FrameAt(cursor.intervalMs), 1);
            EXPECT_EQ(cursor.FrameAt(cursor.intervalMs * std::int64_t(cursor.frames.size())), 0);
        }
        const AnimatedCursor* registered = TProgramCursors::Instance().ScreenCursor(c.index);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->frames.size(), cursor.frames.size());
    }
    EXPECT_TRUE(LoadAnimatedCursor(QStringLiteral("CURNONE")).IsNull());
    EXPECT_EQ(TProgramCursors::Instance().ScreenCursor(30), nullptr);
}

TEST(Cursors, RedCursorSwitchesEveryWidgetAtOnce) {
    TProgramCursors& cursors = TProgramCursors::Instance();
    cursors.SetRedCursor(true);
    cursors.AdvanceTo(0);
    const CursorRole roles[] = {CursorRole::Arrow, CursorRole::HandPoint, CursorRole::Wait, CursorRole::IBeam};
    std::vector<std::unique_ptr<QWidget>> widgets;
    for (CursorRole role : roles) {
        widgets.push_back(std::make_unique<QWidget>());
        cursors.Use(widgets.back().get(), role);
        EXPECT_EQ(widgets.back()->cursor().shape(), Qt::BitmapCursor);
    }
    const QImage handBefore = widgets[1]->cursor().pixmap().toImage();
    cursors.AdvanceTo(LoadAnimatedCursor(QStringLiteral("CURHAND")).intervalMs);
    EXPECT_NE(widgets[1]->cursor().pixmap().toImage(), handBefore);

    cursors.SetRedCursor(false);
    for (std::size_t i = 0; i < widgets.size(); ++i)
        EXPECT_EQ(widgets[i]->cursor().shape(), StandardShape(roles[i])) << i;
    EXPECT_EQ(StandardShape(CursorRole::HandPoint), Qt::PointingHandCursor);
    EXPECT_EQ(StandardShape(CursorRole::IBeam), Qt::IBeamCursor);

    cursors.SetRedCursor(true);
    for (const auto& w : widgets) EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
    widgets.clear();  // destroyed widgets drop out of the set
    cursors.AdvanceTo(0);
}

TEST(Cursors, WaitCursorCoversTheProgramForItsScope) {
    TProgramCursors& cursors = TProgramCursors::Instance();
    cursors.SetRedCursor(false);
    {
        WaitCursorScope wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        cursors.SetRedCursor(true);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
