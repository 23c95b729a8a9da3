// The phase byte's names and what the window asks of a phase: the seat to act, the cards the person
// may mark or play, what the trick area shows, the plates' marks; and the sounds' resource names.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// A seat-asking phase is call * 10 + seat; for example, 43 asks seat 3 for call 4. Named phases
// ask no seat (0). Phases 71 to 74 name a seat but are neither answers nor trick turns. Only 81 to
// 84 are trick turns. IsSeatTurn must be exactly "answer or trick turn".
TEST(Phases, SeatAndCallOfEveryPhase) {
    constexpr int None = -1;
    struct Case {
        int phase;
        int seat;  // SeatAsked
        int call;  // CallOf, where a seat is asked
        bool answer, trickTurn;
    };
    const Case cases[] = {
        {PhaseNone, 0, None, false, false},
        {1, 1, 0, true, false},        {4, 4, 0, true, false},
        {PhaseAllPassedVardle, 0, None, false, false},
        {PhasePersonPlayAllChoice, 0, None, false, false},
        {PhasePersonVardleChoice, 0, None, false, false},
        {PhasePersonAmuseChoice, 0, None, false, false},
        {PhasePersonPlayAllOffer, 0, None, false, false},
        {10, 0, None, false, false},   {14, 4, 1, true, false},
        {PhaseChangeTrump, 0, None, false, false},
        {PhaseDealAbandoned, 0, None, false, false},
        {21, 1, 2, true, false},       {34, 4, 3, true, false},
        {PhaseDarkTakesAce, 0, None, false, false},
        {PhaseNobodyAnswered, 0, None, false, false},
        {43, 3, 4, true, false},
        {PhaseDeclarerUnopposed, 0, None, false, false},
        {PhaseDiscardDue, 0, None, false, false},
        {52, 2, 5, true, false},       {64, 4, 6, true, false},
        {PhaseDrawDue, 0, None, false, false},
        {PhaseExchangeDue, 0, None, false, false},
        {PhasePlayDue, 0, None, false, false},
        {73, 3, 7, false, false},  // the draw never waits on a seat
        {81, 1, 8, false, true},       {84, 4, 8, false, true},
        {PhaseTrickComplete, 0, None, false, false},
        {PhaseAllTricksPlayed, 0, None, false, false},
        {PhaseBetweenDeals, 0, None, false, false},
        {94, 0, None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(SeatAsked(c.phase), c.seat);
        if (c.call != None) {
            EXPECT_EQ(static_cast<int>(CallOf(c.phase)), c.call);
        }
        EXPECT_EQ(IsAnswerPhase(c.phase), c.answer);
        EXPECT_EQ(IsTrickTurn(c.phase), c.trickTurn);
        EXPECT_EQ(IsSeatTurn(c.phase), c.answer || c.trickTurn);
    }
}

// PhaseFor inverts SeatAsked and CallOf. For example, call 5 with seat 2 gives 52, and 52 gives
// back seat 2 and call 5.
TEST(Phases, PhaseForRoundTripsEverySeatOfEveryCall) {
    for (int call = 0; call <= static_cast<int>(SeatCall::Trick); ++call)
        for (int seat = 1; seat <= 4; ++seat) {
            const Byte phase = PhaseFor(static_cast<SeatCall>(call), seat);
            EXPECT_EQ(phase, call * 10 + seat);
            EXPECT_EQ(SeatAsked(phase), seat);
            EXPECT_EQ(CallOf(phase), static_cast<SeatCall>(call));
        }
}

// Trick play starts at the first lead (81 to 84) and runs through PhaseAllTricksPlayed.
// PhasePlayDue before the lead, draw phase 74 and PhaseBetweenDeals lie outside it.
TEST(Phases, TrickPlayRunsFromTheFirstLeadToTheSettlement) {
    const std::pair<int, bool> cases[] = {
        {PhasePlayDue, false}, {74, false}, {81, true}, {84, true}, {PhaseTrickComplete, true},
        {PhaseAllTricksPlayed, true}, {PhaseBetweenDeals, false}, {4, false},
    };
    for (const auto& [phase, inPlay] : cases) EXPECT_EQ(IsTrickPlay(phase), inPlay) << phase;
}

// --- What the window asks ---

// The person in the middle of a deal, hearts trumps, holding two diamonds, a heart and a spade.
struct PersonsTurn : Rules {
    // Seat 4 is the person. Passing bid4 as BidNone takes the person out of the deal. Bid[0] is
    // unused because the seats are numbered 1 to 4.
    explicit PersonsTurn(int phase, Byte bid4 = BidHelp) {
        Running(phase);
        g.Trump = Hearts;
        g.Bid = {0, BidVardle, BidNone, BidNone, bid4};
        g.TrickStep = 1;
        SetHand(g, 4, {"7б", "1б", "6ч", "Кп"});
    }
    // Seat 3 led the nine of diamonds.
    void DiamondLed() {
        // Seat 3 has led the first card of the trick, and TrickStep 2 means the second card is
        // due. TrickValue is filled in along with the card.
        g.Leader = 3;
        g.TrickStep = 2;
        g.TrickCard[1] = C("9б");
        g.TrickValue[1] = CardValue(g.TrickCard[1]);
        g.LedSuit = Diamonds;
    }
};

// While DealStarted is 1, before the first press, the answer is 0 even in a seat phase. Once the
// deal runs, the seat comes from the phase, and the person's declaration phases wait on seat 4.
TEST(WindowQueries, SeatToActFollowsThePhaseOnceTheDealRuns) {
    struct Case {
        int phase;
        Byte dealStarted;
        int seat;
    };
    const Case cases[] = {
        {2, 2, 2},   {2, 1, 0},  // before the first press nobody is waited on
        {14, 2, 4},  {23, 2, 3}, {31, 2, 1}, {44, 2, 4}, {53, 2, 3}, {62, 2, 2},
        {72, 2, 0},  {83, 2, 3}, {PhaseTrickComplete, 2, 0}, {PhaseBetweenDeals, 2, 0},
        // the person's own declaration phases wait on the person
        {PhasePersonPlayAllChoice, 2, 4}, {PhasePersonVardleChoice, 2, 4}, {PhasePersonAmuseChoice, 2, 4},
        {PhasePersonPlayAllOffer, 2, 4}, {PhasePersonVardleChoice, 1, 0}, {PhaseAllPassedVardle, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", DealStarted " << int(c.dealStarted));
        Rules r;
        r.Running(c.phase);
        r.g.DealStarted = c.dealStarted;
        EXPECT_EQ(SeatToAct(r.g), c.seat);
    }
}

// Discard (5x) and exchange (6x) let the person mark cards, and only while it is seat 4's turn.
// Choosing also needs DealStarted 2. The person's trick turn (84) chooses a card without marking
// it.
TEST(WindowQueries, MarkingAndChoosingCards) {
    struct Case {
        int phase;
        Byte dealStarted;
        bool marks, chooses;
    };
    const Case cases[] = {
        {54, 2, true, true}, {64, 2, true, true}, {84, 2, false, true}, {54, 1, true, false},
        {53, 2, false, false}, {63, 2, false, false}, {83, 2, false, false}, {PhaseDiscardDue, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", DealStarted " << int(c.dealStarted));
        Rules r;
        r.Running(c.phase);
        r.g.DealStarted = c.dealStarted;
        EXPECT_EQ(PersonMarksCards(r.g), c.marks);
        EXPECT_EQ(PersonChoosesCard(r.g), c.chooses);
    }
}

// With the 9б led, the hand's slots 1 to 4 are 7б, 1б, 6ч and Кп. Slot 1 is a diamond that cannot
// beat the nine, so it is not offered. Slot 2, the ten, beats the nine and is offered. Slot 3 is a
// heart, the trump, and is refused while a diamond is still held. Slot 0 means no card.
TEST(WindowQueries, PointingHandOnlyOverCardsThatMayBeClicked) {
    struct Case {
        const char* what;
        int phase;
        Byte bid4;
        bool diamondLed;
        int slot;
        bool invites;
    };
    const Case cases[] = {
        {"discard: any card", 54, BidHelp, false, 3, true},
        {"discard: no card under the mouse", 54, BidHelp, false, 0, false},
        {"discard: out of the deal", 54, BidNone, false, 1, false},
        {"exchange: no pointing hand", 64, BidAmuse, false, 1, false},
        {"lead: any card", 84, BidHelp, false, 4, true},
        {"follow: a diamond that does not beat", 84, BidHelp, true, 1, false},
        {"follow: the diamond that beats", 84, BidHelp, true, 2, true},
        {"follow: a trump while holding the led suit", 84, BidHelp, true, 3, false},
        {"turn of an out seat", 84, BidNone, false, 1, false},
        {"another seat's turn", 83, BidHelp, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersonsTurn r(c.phase, c.bid4);
        if (c.diamondLed) r.DiamondLed();
        EXPECT_EQ(SlotInvitesClick(r.g, c.slot), c.invites);
    }
    // The same discard that offered slot 1 above is refused before the first press, and refused
    // again once GameOn is cleared.
    PersonsTurn before(54);
    before.g.DealStarted = 1;
    EXPECT_FALSE(SlotInvitesClick(before.g, 1)) << "before the first press";
    PersonsTurn closed(54);
    closed.g.GameOn = 0;
    EXPECT_FALSE(SlotInvitesClick(closed.g, 1)) << "the table is closed";
}

// The trick area shows the current trick during 81 to 84, the last trick once a trick or the whole
// deal is complete, and nothing otherwise.
TEST(WindowQueries, TrickAreaAndTrickCounts) {
    struct Case {
        int phase;
        TrickArea area;
        bool inPlay, between;
    };
    const Case cases[] = {
        {PhasePlayDue, TrickArea::Empty, false, false},       {81, TrickArea::Current, true, false},
        {84, TrickArea::Current, true, false},                {PhaseTrickComplete, TrickArea::Last, true, false},
        {PhaseAllTricksPlayed, TrickArea::Last, true, false}, {PhaseBetweenDeals, TrickArea::Empty, false, true},
        {44, TrickArea::Empty, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        Rules r;
        r.Running(c.phase);
        EXPECT_EQ(TrickAreaShows(r.g), c.area);
        EXPECT_EQ(InTrickPlay(r.g), c.inPlay);
        EXPECT_EQ(BetweenDeals(r.g), c.between);
    }
}

// Help and Sad show seat 2 as an opponent only once DeclarationsSettled is set, while Five shows
// it at once. Vardle and Amuse are never marked. BidNone also means the seat is out of the deal.
TEST(WindowQueries, PlatesMarkOpponentsOnceTheDeclarationsAreSettled) {
    struct Case {
        Byte bid;
        Byte settled;
        bool opponent, inDeal;
    };
    const Case cases[] = {
        {BidHelp, 1, true, true},    {BidHelp, 0, false, true}, {BidSad, 1, true, true},
        {BidSad, 0, false, true},    {BidFive, 0, true, true},  // in five shows at once
        {BidVardle, 1, false, true}, {BidAmuse, 1, false, true}, {BidNone, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bid " << int(c.bid) << ", settled " << int(c.settled));
        Rules r;
        r.g.Bid[2] = c.bid;
        r.g.DeclarationsSettled = c.settled;
        EXPECT_EQ(MarkedOpponent(r.g, 2), c.opponent);
        EXPECT_EQ(SeatInDeal(r.g, 2), c.inDeal);
        EXPECT_FALSE(MarkedOpponent(r.g, 3)) << "a seat with no bid";
    }
}

// --- Sounds ---

TEST(Waves, EveryWaveHasItsOwnResourceName) {
    std::set<std::string> names;
    for (int i = 0; i < WaveCount; ++i) {
        const Wave wave = static_cast<Wave>(i);
        const std::string name = WaveName(wave);
        SCOPED_TRACE(name);
        // Every name has seven characters and starts with W, except the clock ticks, which start
        // with "STimer".
        EXPECT_EQ(name.size(), 7u);
        EXPECT_TRUE(name[0] == 'W' || name.rfind("STimer", 0) == 0) << "sound clips and the clock's ticks";
        EXPECT_TRUE(names.insert(name).second) << "named twice";
        // Each name must map back to its own wave, so the names are unique and the two functions
        // invert each other.
        EXPECT_EQ(WaveFromName(name), wave);
    }
    EXPECT_FALSE(WaveFromName("WFiX").has_value());
    EXPECT_FALSE(WaveFromName("").has_value());
    // The lookup is case-sensitive: "wtasoko" fails because of its lower-case letters.
    EXPECT_FALSE(WaveFromName("wtasoko").has_value()) << "resource names are exact";
}

}  // namespace
}  // namespace vardle::rules_test
