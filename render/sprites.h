#pragma once
// Card flights: a card moving in a straight line across the table, one pixel per step, paced by the
// flight speed. A flight holds its caller until the card has arrived, like the step that started it;
// meanwhile the window keeps painting (a local event loop that lets no user input through), and the
// moving cards are drawn on a transparent overlay just as large as the box round them, over the live
// table.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/state.h"
#include "render/card_art.h"
#include "render/table_painter.h"

class QWidget;

namespace vardle {


// The code that flies the back of the current game instead of a face.
constexpr Card BackCode{'O', 'b'};

// ---- The step rule ----------------------------------------------------------------------------

// Steps from `from` to `to`: the longer of the two distances (0 when they are the same point).
int FlightStepCount(QPoint from, QPoint to);
// Where the card is after `step` steps (0 .. FlightStepCount). The longer axis advances one pixel per
// step; the other is computed on the straight line and rounded (halves to even). A 45-degree line
// advances in x.
QPoint FlightPoint(QPoint from, QPoint to, int step);

// ---- Pacing -----------------------------------------------------------------------------------

// Speeds 1..6; anything else is taken as the default 4.
int ValidFlightSpeed(int speed);
// The wait after one step (one frame of a multi-card flight), in microseconds: speed 1 2 ms, 2 1 ms,
// 3 1 ms on every second step, 4 1 ms on every third step, 5 and 6 none. `pacingCounter` counts the
// steps of speeds 3 and 4 and carries over from one flight to the next.
int PacingWaitUs(int speed, std::uint8_t& pacingCounter);
// The pacing counter all flights share (it persists between flights).
std::uint8_t& SharedPacingCounter();
// The time one step takes to compose and show, the same at every speed; at speeds 5 and 6 it is all
// the time a step takes. Fixed rather than measured so that a flight lasts as long on a fast machine
// as on a slow one.
constexpr int StepDrawUs = 100;
// How often the flight's loop looks at the clock and shows the frame that is due.
constexpr int FlightTickMs = 4;
// A flight's wait ends with its last frame; past this much longer it ends anyway.
constexpr int FlightGuardMs = 2000;

// The frames of one flight. Frame f (1..count) shows every card after stepsAt[f] steps (clamped to
// its own length) and is due dueUs[f] microseconds after the start; frame 0 is the start position,
// shown at once. The flight ends at endUs.
struct FlightPlan {
    std::vector<int> stepsAt;              // index 0 is the start (0 steps)
    std::vector<std::int64_t> dueUs;       // same indices
    std::int64_t endUs = 0;
    int FrameCount() const { return static_cast<int>(stepsAt.size()) - 1; }
};
// A single card of `steps` steps: one step per frame; at speed 6 the first step is not shown.
FlightPlan PlanSingleFlight(int steps, int speed, std::uint8_t& pacingCounter);
// Several cards, the longest of `longestSteps` steps: every card takes one step per frame, two at
// speed 6.
FlightPlan PlanMultiFlight(int longestSteps, int speed, std::uint8_t& pacingCounter);

// ---- The sprite ---------------------------------------------------------------------------------

// One moving card: its picture with transparent corners and where it is now (window coordinates).
class TSprite {
public:
    TSprite() = default;
    // The sprite for the rectangle x_, y_ (left, top) to z_, t_ (right, bottom, exclusive) showing
    // card CW, or the current back for BackCode.
    void Create(int x_, int y_, int z_, int t_, Card CW, const CardArt& art);
    void Destroy() { ImBMP2 = QImage(); }
    bool IsCreated() const { return !ImBMP2.isNull(); }
    void MoveSprite(QPoint p) { FLeft = p.x(); FTop = p.y(); }
    QRect Rect() const { return QRect(FLeft, FTop, FWidth, FHeight); }

    int FWidth = 0;
    int FHeight = 0;
    int FLeft = 0;
    int FTop = 0;
    // The card drawn on a transparent ground: small cards with their twelve cut corner pixels clear,
    // medium and large cards with rounded corners.
    QImage ImBMP2;
};
// The twelve corner pixels a small card leaves clear, for a sprite of width w and height h.
std::array<QPoint, 12> SmallCardCutCorners(int w, int h);

// ---- Flights on a window ----------------------------------------------------------------------

// Whether flights run and at which speed (the window takes them from the settings).
struct FlightOptions {
    bool animate = true;
    int speed = 4;
};

// What a flight did, for the benchmark and the tests.
struct FlightStats {
    int frames = 0;       // frames shown after the start position
    int steps = 0;        // steps of the longest card
    std::int64_t startUs = 0;    // from the call to the cards first shown
    std::int64_t elapsedUs = 0;  // from the start position shown to the end (with the pause)
    std::int64_t cpuUs = 0;      // CPU time spent composing and showing frames 1..frames
    int pauseMs = 0;         // the pause after a trick collection
};

// Set while a single-card flight runs.
bool Flying();

// After each frame reaches the screen the window services see it (Services().FlightFrame): the
// benchmark and the tests look at a flight mid-way there.

// One card from point to point (top-left corners in the table's coordinates); the sprite is erased
// at the end and the caller paints the card where it belongs. Nothing is drawn while the table is
// not visible.
FlightStats FlyCard(QWidget* table, const CardArt& art, QPoint from, QPoint to, Card card, int speed);

// Up to twelve cards at once; EmptyCard slots are skipped. With `pauseMs` the table rests for that
// long after the cards arrive.
struct MultiFlight {
    std::array<Card, 12> cards;
    std::array<QPoint, 12> from, to;
    MultiFlight() { cards.fill(EmptyCard); }
};
FlightStats FlyCards(QWidget* table, const CardArt& art, const MultiFlight& flight, int speed, int pauseMs = 0);

// ---- Where the game's cards fly ----------------------------------------------------------------

// Top-left of seat's card in the trick area, in window coordinates.
QPoint TrickPlace(const TableLayout& layout, int seat);
// Top of a hand, with a card centred on it: the start of an opponent's played card and the end of a
// drawn card.
QPoint HandCentre(const CardArt& art, const TableLayout& layout, int seat);
// The slot (1-based) a card played by `seat` held just before it was played, when the hand has
// already closed up behind it.
int PlayedCardSlot(const GameState& g, int seat, Card card);
// Start of a played card: seat 4 from its own place in the fanned hand, the others from the middle
// of their hand.
QPoint PlayedCardStart(const CardArt& art, const TableLayout& layout, const GameState& g, int seat, Card card);
// Start of a card drawn from the deck.
QPoint DeckDrawPoint(const CardArt& art, const TableLayout& layout);
// For a trick led by `leader`, the trick step each seat 1..4 played (leader 2: seat 1 played step 4,
// seat 2 step 1, seat 3 step 2, seat 4 step 3).
std::array<int, 5> TrickStepOfSeat(int leader);
// Where a collected trick flies: off the table on the winner's side.
QPoint CollectTarget(const CardArt& art, const TableLayout& layout, QSize client, int winner);
// The pause after a collected trick: 700 ms for four players, 500 for three, 300 for two or fewer.
int CollectPauseMs(int playersInDeal);
// The cards of the last trick, seat s in slot s - 1, each starting from its place in the trick area
// and all flying to the winner's side; seats not in the deal stay empty.
MultiFlight TrickCollection(const CardArt& art, const TableLayout& layout, const GameState& g, QSize client,
                            int winner, int firstSeat);

// ---- One call per table event -------------------------------------------------------------------

// A played card flies from its hand to its place in the trick area (the hand is already redrawn
// without it); the caller then paints the trick.
FlightStats FlyPlayedCard(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                          int seat, Card card, const FlightOptions& options);
// A card drawn from the deck flies to the seat's hand (the deck is already redrawn); the caller then
// redraws the hand. The person's own cards fly face up, the others' face down.
FlightStats FlyDrawnCard(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                         int seat, Card card, const FlightOptions& options);
// The finished trick (the state's last trick, led by firstSeat) leaves the table towards the winner,
// then the table rests 700/500/300 ms by the players in the deal. The caller clears the trick area
// first: the cards fly over the live table.
FlightStats FlyTrickToWinner(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                             int winner, int firstSeat, int playersInDeal,
                             const FlightOptions& options);

// ---- Dialog icons -------------------------------------------------------------------------------

constexpr int IconFrameSize = 48;
// One step of a dialog icon animation: advances `counter` (1..frames, after the last back to 1), and
// draws frame `counter` of `strip` (48 x 48 frames side by side) over the 48 x 48 patch of
// `background` at (x, y) into `canvas` at (x, y).
void AnimateIcon(QImage& canvas, int x, int y, const QImage& strip, const QImage& background, int frames,
                 int& counter);

}  // namespace vardle
