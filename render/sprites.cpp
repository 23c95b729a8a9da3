/*
 * Moves cards across a table widget in straight lines, one pixel per step, and works out where the
 * game's cards start and land. It also steps dialog icon animations. FlightStepCount and
 * FlightPoint give a card's position after each step. PlanSingleFlight and PlanMultiFlight turn
 * steps and a speed into frames with due times, through PacingWaitUs and one pacing counter shared
 * by all flights. FlyCard and FlyCards make a TSprite per card, and a FlightRun places one
 * FlightOverlay child widget per card. Inside a nested wait polled every FlightTickMs, the
 * FlightRun shows each frame once it falls due. The placement helpers read the TableLayout and
 * GameState, and the per-event calls join them to flights.
 */
#include "render/sprites.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "platform/nested_wait.h"
#include "platform/cpu_time.h"
#include "platform/window_services.h"
#include "render/rounding.h"

namespace vardle {

// ---- The step rule ----------------------------------------------------------------------------

int FlightStepCount(QPoint from, QPoint to) {
    // For example, a move of (3, -7) takes 7 steps.
    return std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
}

QPoint FlightPoint(QPoint from, QPoint to, int step) {
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int steps = FlightStepCount(from, to);
    // Zero steps means the points are equal, so the divisions below never get a zero divisor.
    if (steps == 0) return from;
    step = std::clamp(step, 0, steps);
    // The longer axis moves exactly step pixels, and the other axis is read off the line. From (0,
    // 0) to (4, 2), step 1 gives RoundHalfEven(0.5) = 0 and step 3 gives RoundHalfEven(1.5) = 2. A
    // tie, |dx| == |dy|, advances in x.
    if (std::abs(dx) >= std::abs(dy)) {
        const int x = from.x() + (dx > 0 ? step : -step);
        return QPoint(x, from.y() + RoundHalfEven(double(dy) * (x - from.x()) / dx));
    }
    const int y = from.y() + (dy > 0 ? step : -step);
    return QPoint(from.x() + RoundHalfEven(double(dx) * (y - from.y()) / dy), y);
}

// ---- Pacing -----------------------------------------------------------------------------------

int ValidFlightSpeed(int speed) { return speed >= 1 && speed <= 6 ? speed : 4; }

// At speed 4 the counter goes 1, 2, and then the third call returns 1000 and resets it to 0. The
// counter is not reset between flights, so where a flight's first wait falls depends on the
// flights before it.
int PacingWaitUs(int speed, std::uint8_t& pacingCounter) {
    switch (ValidFlightSpeed(speed)) {
    case 1: return 2000;
    case 2: return 1000;
    case 3:
    case 4: {
        // speed equals 3 here only when it was 3 to begin with; any invalid speed is handled as 4
        // and waits on every third step.
        const int every = speed == 3 ? 2 : 3;
        if (++pacingCounter < every) return 0;
        pacingCounter = 0;
        return 1000;
    }
    default: return 0;
    }
}

// A function-local static, so one counter lasts for the whole program and both FlyCard and
// FlyCards advance it.
std::uint8_t& SharedPacingCounter() {
    static std::uint8_t counter = 0;
    return counter;
}

namespace {

// Due times: every shown frame costs one step's drawing, and the speed's wait follows it.
void ScheduleFrames(FlightPlan& plan, int speed, std::uint8_t& pacingCounter) {
    plan.dueUs.assign(plan.stepsAt.size(), 0);
    std::int64_t clock = 0;
    // Frame f is due after f draws plus the waits of the frames before it, and the wait after the
    // last frame counts toward endUs. At speed 1 with three frames, the frames are due at 100,
    // 2200 and 4300, and endUs is 6300.
    for (std::size_t f = 1; f < plan.stepsAt.size(); ++f) {
        clock += StepDrawUs;
        plan.dueUs[f] = clock;
        clock += PacingWaitUs(speed, pacingCounter);
    }
    plan.endUs = clock;
}

}  // namespace

FlightPlan PlanSingleFlight(int steps, int speed, std::uint8_t& pacingCounter) {
    FlightPlan plan;
    plan.stepsAt.push_back(0);
    // At the top speed the first step is skipped on screen, so the card leaves a little sooner.
    const int first = ValidFlightSpeed(speed) == 6 ? 2 : 1;
    for (int s = first; s <= steps; ++s) plan.stepsAt.push_back(s);
    // At speed 6 a one-step flight would have no frame, so its step is added back, giving 0, 1.
    // Five steps at speed 6 give 0, 2, 3, 4, 5.
    if (steps == 1 && first == 2) plan.stepsAt.push_back(1);
    ScheduleFrames(plan, speed, pacingCounter);
    return plan;
}

FlightPlan PlanMultiFlight(int longestSteps, int speed, std::uint8_t& pacingCounter) {
    FlightPlan plan;
    plan.stepsAt.push_back(0);
    const int perFrame = ValidFlightSpeed(speed) == 6 ? 2 : 1;
    // min stops an odd count at speed 6 from overshooting: 5 steps give 0, 2, 4, 5. With
    // longestSteps 0 there is only frame 0.
    for (int s = perFrame; s < longestSteps + perFrame; s += perFrame)
        plan.stepsAt.push_back(std::min(s, longestSteps));
    ScheduleFrames(plan, speed, pacingCounter);
    return plan;
}

// ---- The sprite ---------------------------------------------------------------------------------

std::array<QPoint, 12> SmallCardCutCorners(int w, int h) {
    // Each corner clears three pixels: the corner itself and its neighbour along each edge.
    return {QPoint(0, 0),         QPoint(1, 0),         QPoint(0, 1),         QPoint(w - 2, 0),
            QPoint(w - 1, 0),     QPoint(w - 1, 1),     QPoint(0, h - 1),     QPoint(1, h - 1),
            QPoint(0, h - 2),     QPoint(w - 2, h - 1), QPoint(w - 1, h - 1), QPoint(w - 1, h - 2)};
}

void TSprite::Create(int x_, int y_, int z_, int t_, Card CW, const CardArt& art) {
    FLeft = x_;
    FTop = y_;
    // Width and height are at least 1, so an empty or inverted rectangle still gives a usable
    // image.
    FWidth = std::max(1, z_ - x_);
    FHeight = std::max(1, t_ - y_);
    const qreal ratio = art.PixelRatio();
    // Sizing in device pixels and tagging the ratio lets the art draw in logical coordinates at
    // the screen's density.
    ImBMP2 = QImage(QSize(FWidth, FHeight) * ratio, QImage::Format_ARGB32_Premultiplied);
    ImBMP2.setDevicePixelRatio(ratio);
    ImBMP2.fill(Qt::transparent);
    QPainter p(&ImBMP2);
    if (CW == BackCode)
        art.DrawCardBack(p, 0, 0);
    else
        art.DrawCard(p, 0, 0, CW);
    if (art.ArtSize() != CardArtSize::Small) return;
    // Source composition makes the transparent fill replace the corner pixels; blending a
    // transparent fill would leave them unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QPoint& corner : SmallCardCutCorners(FWidth, FHeight)) p.fillRect(QRect(corner, QSize(1, 1)), Qt::transparent);
}

// ---- Flights on a window ----------------------------------------------------------------------


namespace {

bool flying = false;

// One moving card, drawn over the live table: a transparent widget just larger than the card. Moving
// it repaints only the box it leaves and the box it enters (the table and its elements there, then
// the card), so a frame costs the cards' area, not the window's, and nothing of the window is copied
// when a flight starts. The mouse passes through to nobody (the flight's loop lets no input through
// anyway).
class FlightOverlay : public QWidget {
public:
    // As a child of the table, its geometry is in the table's coordinates, the same as the
    // sprite's.
    FlightOverlay(QWidget* table, const TSprite& sprite) : QWidget(table), sprite_(sprite) {
        setObjectName(QStringLiteral("FlightOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    // The box round the card where it is now.
    QRect Box() const { return sprite_.Rect().adjusted(-Margin, -Margin, Margin, Margin); }

protected:
    // Drawing Margin pixels in puts the card exactly at the sprite's position inside the enlarged
    // box.
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(Margin, Margin, sprite_.ImBMP2); }

private:
    static constexpr int Margin = 2;
    // This refers to a sprite inside the run's cards vector, so that vector must not grow or move
    // while the overlay exists.
    const TSprite& sprite_;
};

struct FlyingCard {
    TSprite sprite;
    QPoint from, to;
};

class FlightRun {
public:
    // Each overlay is placed on its card's starting box but stays hidden until Run.
    FlightRun(QWidget* table, std::vector<FlyingCard>& cards) : table_(table), cards_(cards) {
        for (const FlyingCard& c : cards_) {
            overlays_.emplace_back(new FlightOverlay(table, c.sprite));
            overlays_.back()->setGeometry(overlays_.back()->Box());
        }
    }
    // QPointer skips any overlay the table already deleted. The union of the last boxes is
    // repainted after the deletes, so the table shows where the cards stopped.
    ~FlightRun() {
        QRegion last;
        for (const QPointer<FlightOverlay>& o : overlays_) {
            if (!o) continue;
            last |= o->geometry();
            delete o.data();
        }
        if (table_) table_->repaint(last);  // the table where the cards stopped, without them
    }

    FlightStats Run(const FlightPlan& plan, int pauseMs, const QElapsedTimer& sinceCall) {
        FlightStats stats;
        stats.pauseMs = pauseMs;
        for (const FlyingCard& c : cards_) stats.steps = std::max(stats.steps, FlightStepCount(c.from, c.to));
        plan_ = &plan;
        QRegion shown;
        for (const QPointer<FlightOverlay>& o : overlays_) {
            o->show();
            o->raise();
            shown |= o->geometry();
        }
        // repaint rather than update, so the start position is on screen before the clock starts.
        table_->repaint(shown);
        stats.startUs = sinceCall.nsecsElapsed() / 1000;
        QElapsedTimer clock;
        clock.start();
        NestedWait wait;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(FlightTickMs);
        // pauseMs is added to the plan's end, so the wait outlasts the last frame by the trick
        // collection's pause.
        const std::int64_t endUs = plan.endUs + std::int64_t(pauseMs) * 1000;
        QObject::connect(&tick, &QTimer::timeout, &wait, [&] {
            // If the table or any overlay is deleted mid-flight, the wait ends instead of touching
            // them.
            if (!table_ || !OverlaysAlive()) return wait.Finish();
            const std::int64_t now = clock.nsecsElapsed() / 1000;
            int due = shown_;
            while (due < plan.FrameCount() && plan.dueUs[due + 1] <= now) ++due;
            if (due > shown_) ShowFrame(due, stats);
            if (shown_ == plan.FrameCount() && now >= endUs) wait.Finish();
        });
        tick.start();
        // The frames end the wait; the deadline only guards against a timer that stops.
        wait.Run(int(endUs / 1000) + FlightGuardMs);
        stats.elapsedUs = clock.nsecsElapsed() / 1000;
        return stats;
    }

private:
    bool OverlaysAlive() const {
        // all_of over no overlays is true, so a flight with no cards just waits out its pause.
        return std::all_of(overlays_.begin(), overlays_.end(), [](const auto& o) { return !o.isNull(); });
    }

    // Each card's old and new boxes join one region, and one synchronous repaint redraws the table
    // there with the overlays on top. The frame is therefore on screen before FlightFrame sees it.
    // The CPU time covers only the moves and the repaint.
    void ShowFrame(int frame, FlightStats& stats) {
        const std::int64_t cpuStart = ThreadCpuMicroseconds();
        QRegion changed;
        for (std::size_t k = 0; k < cards_.size(); ++k) {
            FlyingCard& c = cards_[k];
            changed |= overlays_[k]->geometry();
            c.sprite.MoveSprite(FlightPoint(c.from, c.to, plan_->stepsAt[frame]));
            overlays_[k]->setGeometry(overlays_[k]->Box());
            changed |= overlays_[k]->geometry();
        }
        table_->repaint(changed);
        shown_ = frame;
        ++stats.frames;
        stats.cpuUs += ThreadCpuMicroseconds() - cpuStart;
        Services().FlightFrame(table_, frame, plan_->FrameCount());
    }

    QPointer<QWidget> table_;
    std::vector<FlyingCard>& cards_;
    std::vector<QPointer<FlightOverlay>> overlays_;  // one per card, in the same order
    const FlightPlan* plan_ = nullptr;
    int shown_ = 0;
};

FlyingCard MakeFlyingCard(const CardArt& art, Card card, QPoint from, QPoint to) {
    FlyingCard c;
    c.from = from;
    c.to = to;
    // The sprite starts at from with the art's card size, and the run moves it later.
    c.sprite.Create(from.x(), from.y(), from.x() + art.CardWidth(), from.y() + art.CardHeight(), card, art);
    return c;
}

}  // namespace

bool Flying() { return flying; }

FlightStats FlyCard(QWidget* table, const CardArt& art, QPoint from, QPoint to, Card card, int speed) {
    // A missing or hidden table, or an empty card, gives zeroed stats and no flight.
    if (!table || !table->isVisible() || card == EmptyCard) return {};
    QElapsedTimer sinceCall;
    sinceCall.start();
    std::vector<FlyingCard> cards{MakeFlyingCard(art, card, from, to)};
    const FlightPlan plan = PlanSingleFlight(FlightStepCount(from, to), speed, SharedPacingCounter());
    flying = true;
    FlightStats stats;
    {
        FlightRun run(table, cards);
        stats = run.Run(plan, 0, sinceCall);
    }
    flying = false;
    return stats;
}

FlightStats FlyCards(QWidget* table, const CardArt& art, const MultiFlight& flight, int speed, int pauseMs) {
    if (!table || !table->isVisible()) return {};
    QElapsedTimer sinceCall;
    sinceCall.start();
    std::vector<FlyingCard> cards;
    int longest = 0;
    for (std::size_t k = 0; k < flight.cards.size(); ++k) {
        // longest covers only the cards kept, so the frame count follows the longest real path.
        if (flight.cards[k] == EmptyCard) continue;
        cards.push_back(MakeFlyingCard(art, flight.cards[k], flight.from[k], flight.to[k]));
        longest = std::max(longest, FlightStepCount(flight.from[k], flight.to[k]));
    }
    const FlightPlan plan = PlanMultiFlight(longest, speed, SharedPacingCounter());
    FlightRun run(table, cards);
    return run.Run(plan, pauseMs, sinceCall);
}

// ---- Where the game's cards fly ----------------------------------------------------------------

QPoint TrickPlace(const TableLayout& layout, int seat) {
    // The seat is clamped to 1..4, so any other value takes the place of seat 1 or seat 4.
    return layout.trickArea.topLeft() + layout.trickCard[std::clamp(seat, 1, 4)];
}

QPoint HandCentre(const CardArt& art, const TableLayout& layout, int seat) {
    const QRect& hand = layout.hand[std::clamp(seat, 1, 4)];
    return QPoint(hand.left() + hand.width() / 2 - art.CardWidth() / 2, hand.top());
}

int PlayedCardSlot(const GameState& g, int seat, Card card) {
    const auto& hand = g.Hand[seat];
    auto held = [&](Card c) {
        if (c == card) return true;
        for (int slot = 1; slot <= 5; ++slot)
            if (hand[slot] == c && c != EmptyCard) return true;
        return false;
    };
    // The hand keeps its order through trick play, so the hand at the start of play, less the cards
    // already gone, is the hand just before this card left it.
    int slot = 0;
    // Walks the starting hand, counting only cards still held or being played. For a start of A,
    // B, C, D, with B gone earlier and C being played, A counts 1, B is skipped and C returns 2.
    for (int k = 1; k <= 4; ++k) {
        const Card c = g.HandAtStart[seat][k];
        if (c == EmptyCard || !held(c)) continue;
        ++slot;
        if (c == card) return slot;
    }
    // Not in the starting hand: place it by the hand's order (trumps last, then by value).
    auto key = [&](Card c) { return (IsTrump(g, c) ? 16 : 0) + CardValue(c); };
    // The slot is 1 plus the number of held cards with a key no greater than the card's. Keys 3, 7
    // and 20 for a card of key 5 give slot 2.
    slot = 1;
    for (int k = 1; k <= 5; ++k)
        if (hand[k] != EmptyCard && key(hand[k]) <= key(card)) ++slot;
    return slot;
}

QPoint PlayedCardStart(const CardArt& art, const TableLayout& layout, const GameState& g, int seat, Card card) {
    if (seat != 4) return HandCentre(art, layout, seat);
    // Before this card left, the hand had one card more, so the fan is laid out for HandCount + 1
    // cards (at most 5), with the slot kept inside it.
    const int count = std::clamp(int(g.HandCount[4]) + 1, 1, 5);
    const int slot = std::clamp(PlayedCardSlot(g, 4, card), 1, count);
    return QPoint(layout.hand[4].left() + HandFan(count, art)[slot], layout.hand[4].top());
}

QPoint DeckDrawPoint(const CardArt& art, const TableLayout& layout) {
    return layout.deck.topLeft() + QPoint(art.Scaled(12), art.Scaled(70));
}

std::array<int, 5> TrickStepOfSeat(int leader) {
    leader = std::clamp(leader, 1, 4);
    std::array<int, 5> steps{};
    // Index 0 stays unused. With leader 3, seat 3 played step 1, seat 4 step 2, seat 1 step 3 and
    // seat 2 step 4.
    for (int seat = 1; seat <= 4; ++seat) steps[seat] = (seat - leader + 4) % 4 + 1;
    return steps;
}

QPoint CollectTarget(const CardArt& art, const TableLayout& layout, QSize client, int winner) {
    // Winners 1 and 3 leave past the left and right edges at their hand's height and 2 past the
    // top; 4, or any other value, leaves below the bottom.
    switch (winner) {
    case 1: return QPoint(-art.CardWidth(), layout.hand[1].top());
    case 2: return QPoint(HandCentre(art, layout, 2).x(), -art.CardHeight());
    case 3: return QPoint(client.width() + art.CardWidth(), layout.hand[3].top());
    default: return QPoint(HandCentre(art, layout, 4).x(), client.height());
    }
}

int CollectPauseMs(int playersInDeal) {
    if (playersInDeal >= 4) return 700;
    return playersInDeal == 3 ? 500 : 300;
}

MultiFlight TrickCollection(const CardArt& art, const TableLayout& layout, const GameState& g, QSize client,
                            int winner, int firstSeat) {
    MultiFlight flight;
    const std::array<int, 5> stepOf = TrickStepOfSeat(firstSeat);
    const QPoint target = CollectTarget(art, layout, client, winner);
    for (int seat = 1; seat <= 4; ++seat) {
        if (g.Bid[seat] == BidNone) continue;
        // LastTrick is indexed by play step. Seats with BidNone keep EmptyCard, which FlyCards
        // skips.
        flight.cards[seat - 1] = g.LastTrick[stepOf[seat]];
        flight.from[seat - 1] = TrickPlace(layout, seat);
        flight.to[seat - 1] = target;
    }
    return flight;
}

// ---- One call per table event -------------------------------------------------------------------

FlightStats FlyPlayedCard(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                          int seat, Card card, const FlightOptions& options) {
    // With animation off or a seat outside 1..4, nothing flies and the stats stay zero.
    if (!options.animate || seat < 1 || seat > 4) return {};
    return FlyCard(table, art, PlayedCardStart(art, layout, g, seat, card), TrickPlace(layout, seat), card,
                   options.speed);
}

FlightStats FlyDrawnCard(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                         int seat, Card card, const FlightOptions& options) {
    if (!options.animate || seat < 1 || seat > 4) return {};
    // Only seat 4's card in a game that is not all-computer flies face up; every other draw shows
    // BackCode.
    const bool faceUp = seat == 4 && !g.AllComputer;
    return FlyCard(table, art, DeckDrawPoint(art, layout), HandCentre(art, layout, seat), faceUp ? card : BackCode,
                   options.speed);
}

FlightStats FlyTrickToWinner(QWidget* table, const CardArt& art, const TableLayout& layout, const GameState& g,
                             int winner, int firstSeat, int playersInDeal, const FlightOptions& options) {
    // table is checked here because its size is read before FlyCards checks it.
    if (!options.animate || !table || winner < 1 || winner > 4) return {};
    const MultiFlight flight = TrickCollection(art, layout, g, table->size(), winner, firstSeat);
    return FlyCards(table, art, flight, options.speed, CollectPauseMs(playersInDeal));
}

// ---- Dialog icons -------------------------------------------------------------------------------

void AnimateIcon(QImage& canvas, int x, int y, const QImage& strip, const QImage& background, int frames,
                 int& counter) {
    if (frames < 1) return;
    // With 10 frames, 9 becomes 10, while 10 and 0 both become 1.
    counter = counter >= 1 && counter < frames ? counter + 1 : 1;
    QImage scratch(IconFrameSize, IconFrameSize, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    QPainter p(&scratch);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Copying the patch with Source makes the scratch hold that patch alone. The strip is then
    // blended over it, shifted left so frame counter sits at x 0.
    if (!background.isNull()) p.drawImage(QPoint(0, 0), background, QRect(x, y, IconFrameSize, IconFrameSize));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(-(counter - 1) * IconFrameSize, 0, strip);
    p.end();
    QPainter onCanvas(&canvas);
    // Source replaces the whole patch on the canvas, so the previous frame cannot show through a
    // transparent part of the new one.
    onCanvas.setCompositionMode(QPainter::CompositionMode_Source);
    onCanvas.drawImage(x, y, scratch);
}

}  // namespace vardle
