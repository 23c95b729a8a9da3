// Whole deals on the all-computer table, many seeds, every option set: each deal ends, every computer
// card obeys the follow rules, money only moves between the scores and the bank, and a deck always
// plays the same way.
#include <gtest/gtest.h>

#include <string>

#include "game/table.h"

namespace vardle {
namespace {

// One option set for a run: `name` appears only in failure messages, while the two flags are
// copied into the state's ClosedTrump and PlayAllSingleBank before the first deal.
struct Config {
    const char* name;
    bool closedTrump;
    bool singleBank;
};

// The four combinations of the two flags, so each test below runs once for every option set.
constexpr Config Configs[] = {
    {"open", false, false},
    {"open+single-bank", false, true},
    {"closed", true, false},
    {"closed+single-bank", true, true},
};

// Adds the bank, the reserve and the four seat scores. Stakes and payouts only move money between
// these, so the tests expect the total to stay at 0. Converting the bank to 64 bits first makes
// every later addition 64-bit.
std::int64_t Money(const GameState& g) {
    std::int64_t sum = std::int64_t{g.Bank} + g.BankReserve;
    for (int s = 1; s <= 4; ++s) sum += g.Score[s];
    return sum;
}

// The slot the card came from in `before`, or 0.
int SlotOf(const GameState& before, int seat, Card card) {
    // Searches only slots 1 to 4 of the hand as it was before the move. A result of 0 makes
    // CheckLegal report a card the seat did not hold.
    for (int slot = 1; slot <= 4; ++slot)
        if (before.Hand[seat][slot] == card) return slot;
    return 0;
}

// Drives one table deal by deal. Deal is meant to be called repeatedly, and opened_ records
// whether the first NewDeal has already run, so later calls continue the cycle instead of
// reopening it.
class PropertyRun {
public:
    // table_ is built from view_, so view_ must stay declared before table_ to be constructed
    // first. AllComputer lets the timer play every seat. The seed makes the run repeatable.
    PropertyRun(const Config& c, std::uint64_t seed) : table_(view_) {
        GameState& g = table_.g;
        g.AllComputer = 1;
        g.ClosedTrump = c.closedTrump;
        g.PlayAllSingleBank = c.singleBank;
        g.ShowCardsAtEnd = 0;
        SeedShuffle(g, seed);
    }

    // Plays one deal; returns an empty string or what went wrong.
    std::string Deal() {
        GameState& g = table_.g;
        // A fresh cycle starts on the first call or once CycleDeals reaches CycleLength.
        // OpeningKon takes the current Kon so deal numbering carries on. Otherwise the
        // between-deals press starts the next deal of the cycle.
        if (!opened_ || g.CycleDeals >= CycleLength(g)) {
            g.OpeningKon = g.Kon;
            NewDeal(table_, 0);
            opened_ = true;
        } else if (!ActionPress(table_)) {
            return "Next game was refused";
        }
        // Every deal needs one press before play, whether it was opened by NewDeal or by the
        // between-deals press.
        if (!ActionPress(table_)) return "the first press was refused";
        for (int steps = 0; g.Phase != PhaseBetweenDeals; ++steps) {
            // Fails after 501 steps without reaching PhaseBetweenDeals, and reports the phase it
            // is stuck in.
            if (steps > 500) return "stuck in phase " + std::to_string(g.Phase);
            if (std::string why = Step(); !why.empty()) return why;
        }
        // Money and consistency are checked again at the end of the deal. This also covers trick
        // steps, which return from Step before its own money check.
        if (Money(g) != 0) return "money not conserved";
        return CheckConsistency(g);
    }

    const GameState& State() const { return table_.g; }

private:
    // Runs one move. Phases that wait for the shared button are pressed; every other phase must
    // have a timer move due. Any refusal is reported as a failure.
    std::string Step() {
        GameState& g = table_.g;
        if (IsSharedActionPhase(g.Phase)) return ActionPress(table_) ? "" : "action refused in " + std::to_string(g.Phase);
        const bool trickPhase = IsTrickTurn(g.Phase);
        // A full copy of the state before the tick. CheckLegal needs the seat's hand and the table
        // as they were when the card was chosen, because the tick removes the card and may close
        // the trick.
        const GameState before = g;
        if (!TimerTick(table_)) return "nothing due in phase " + std::to_string(g.Phase);
        // Only trick turns of a seat whose bid is not BidNone are checked for legality, and those
        // steps return here without the money check.
        if (trickPhase && before.Bid[SeatAsked(before.Phase)] != BidNone) return CheckLegal(before);
        if (Money(g) != 0) return "money not conserved after phase " + std::to_string(before.Phase);
        return {};
    }

    std::string CheckLegal(const GameState& before) {
        const GameState& g = table_.g;
        const int seat = SeatAsked(before.Phase);
        const int step = before.TrickStep;
        // If TrickStep moved past the step, the card still lies on the table. Otherwise the card
        // completed the trick and is read from LastTrick at the same step.
        const Card played = g.TrickStep > step ? g.TrickCard[step] : g.LastTrick[step];
        const int slot = SlotOf(before, seat, played);
        if (slot == 0) return "played a card it did not hold";
        // CheckFollow is asked about the state before the move, with the slot the card came from.
        // Any nonzero result counts as a breach of the follow rules.
        if (CheckFollow(before, slot, seat) != 0)
            return "seat " + std::to_string(seat) + " played " + CardToUtf8(played) + " against the follow rules";
        return {};
    }

    NullView view_;
    Table table_;
    bool opened_ = false;
};

// Each option set gets its own seed: the base value plus 2 for closed trump plus 1 for a single
// bank. For example, closed+single-bank uses the base plus 3. The four sets therefore never share
// a deck sequence.
TEST(Properties, EveryDealEndsLegallyAndConservesMoney) {
    constexpr int DealsPerConfig = 100000;
    for (const Config& c : Configs) {
        PropertyRun run(c, 0xC0FFEEu + c.closedTrump * 2 + c.singleBank);
        for (int i = 0; i < DealsPerConfig; ++i) {
            const std::string why = run.Deal();
            ASSERT_TRUE(why.empty()) << c.name << " deal " << i + 1 << ": " << why;
        }
    }
}

// Two runs built from the same option set and seed must match in deck, scores, bank and tricks
// after each of 2000 deals. Any hidden randomness or leftover state would make them drift apart.
TEST(Properties, TheSameSeedPlaysTheSameDeals) {
    for (const Config& c : Configs) {
        PropertyRun a(c, 42), b(c, 42);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(a.Deal(), "");
            ASSERT_EQ(b.Deal(), "");
            const GameState &x = a.State(), &y = b.State();
            ASSERT_EQ(x.Deck, y.Deck) << c.name << " deal " << i;
            ASSERT_EQ(x.Score, y.Score) << c.name << " deal " << i;
            ASSERT_EQ(x.Bank, y.Bank) << c.name << " deal " << i;
            ASSERT_EQ(x.Tricks, y.Tricks) << c.name << " deal " << i;
        }
    }
}

// Whatever the table shows must end up as the state is: the panel's bank and the plates' scores are
// drawn after their last change in every deal.
struct ShownFigures : NullView {
    // Set only after the Table exists, because the Table must be built with this view. The draw
    // overrides read through it.
    const GameState* g = nullptr;
    std::int32_t panelBank = -1;
    std::array<std::int32_t, 5> plateScores{};
    // Each draw overwrites the stored figure. At the end of a deal the value therefore comes from
    // the last draw, and it matches only if that draw followed the last change.
    void DrawDealPanel() override { panelBank = g->Bank; }
    void DrawSeatPlates() override { plateScores = g->Score; }
};

// Drives the table by hand instead of through PropertyRun, because the test needs its own view to
// record what is drawn.
TEST(Properties, ThePanelAndThePlatesShowTheFinalFigures) {
    for (const Config& c : Configs) {
        ShownFigures view;
        Table t(view);
        view.g = &t.g;
        t.g.AllComputer = 1;
        t.g.ClosedTrump = c.closedTrump;
        t.g.PlayAllSingleBank = c.singleBank;
        SeedShuffle(t.g, 77);
        NewDeal(t, 0);
        for (int deal = 0; deal < 3000; ++deal) {
            if (deal > 0) {
                // Inside a cycle the between-deals press continues play. Once the cycle is
                // complete, NewDeal opens a new one, and the comma makes that branch yield true.
                ASSERT_TRUE(t.g.CycleDeals < CycleLength(t.g) ? ActionPress(t) : (NewDeal(t, 0), true));
            }
            ASSERT_TRUE(ActionPress(t));
            // Return values are ignored here. A stuck deal shows up only when the phase is checked
            // after at most 500 steps.
            for (int steps = 0; t.g.Phase != PhaseBetweenDeals && steps < 500; ++steps)
                IsSharedActionPhase(t.g.Phase) ? ActionPress(t) : TimerTick(t);
            ASSERT_EQ(t.g.Phase, PhaseBetweenDeals);
            ASSERT_EQ(view.panelBank, t.g.Bank) << c.name << " deal " << deal;
            ASSERT_EQ(view.plateScores, t.g.Score) << c.name << " deal " << deal;
        }
    }
}

// One seeding followed by 3600 shuffles, so every shuffle draws from the same advancing generator.
TEST(Properties, TheShuffleIsAPermutationAndVaries) {
    GameState g;
    SeedShuffle(g, 5);
    // Indexed by card number 1 to 36, with index 0 unused.
    std::array<int, 37> firstCardCounts{};
    for (int deal = 0; deal < 3600; ++deal) {
        Shuffle(g);
        std::array<bool, 37> seen{};
        for (int position = 1; position <= 36; ++position) {
            const int n = CardNumber(g.Deck[position]);
            ASSERT_GE(n, 1);
            ASSERT_FALSE(seen[n]) << "card twice in one deck";
            seen[n] = true;
            ASSERT_EQ(g.DeckValue[position], CardValue(g.Deck[position]));
        }
        ++firstCardCounts[CardNumber(g.Deck[1])];
    }
    // Each card leads the deck about 100 times in 3600 shuffles; a broken generator would not.
    for (int n = 1; n <= 36; ++n) {
        // With 36 cards and 3600 shuffles, about 100 leads per card are expected. The bounds allow
        // a wide margin on both sides.
        EXPECT_GT(firstCardCounts[n], 40) << n;
        EXPECT_LT(firstCardCounts[n], 180) << n;
    }
}

}  // namespace
}  // namespace vardle
