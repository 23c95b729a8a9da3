// The game loop: what a timer tick performs, the action and pass buttons, the guard against careless
// answers, the discard checks and the person's clicks on the own hand.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// A local table in the middle of a deal: hearts are trumps, seat 1 declared, everybody holds cards.
struct MidDeal : Rules {
    // bid4 is seat 4's bid and defaults to BidHelp. Seat 3 holds five cards and the others four,
    // so the same table serves both the exchange and the trick phases.
    explicit MidDeal(int phase, Byte bid4 = BidHelp) {
        Running(phase);
        g.PlayerSlot = SlotClubFirst;
        g.Trump = Hearts;
        g.TrumpFace = FaceNine;
        g.FirstSeat = 1;
        g.Declarer = 1;
        g.Bank = 16;
        g.Bid = {0, BidVardle, BidHelp, BidAmuse, bid4};
        g.TrickStep = 1;
        g.TrickNo = 1;
        // In a trick phase the asked seat is also the leader, so TrickStep 1 is its lead. Other
        // phases use seat 1.
        g.Leader = static_cast<Byte>(IsTrickTurn(phase) ? SeatAsked(phase) : 1);
        SetHand(g, 1, {"7б", "8б", "9б", "Тч"});
        SetHand(g, 2, {"7к", "8к", "9к", "Кч"});
        SetHand(g, 3, {"7п", "8п", "9п", "1п", "Дч"});
        SetHand(g, 4, {"Вб", "Вк", "Вп", "Дб"});
        for (auto& card : g.SeenCards) card = EmptyCard;
    }
};

// Builds the full list of phases with and without a tick performing, then checks that each tick
// either moves the phase or leaves the phase, the person's hand, the tricks and the bank as they
// were.
TEST(RulesLoop, TimerScheduleOfALocalGame) {
    struct Case {
        int phase;
        Byte bid4;
        bool performs;
    };
    std::vector<Case> cases;
    for (int tens : {0, 10, 20, 30, 40, 50, 60})
        for (int seat = 1; seat <= 3; ++seat) cases.push_back({tens + seat, BidHelp, true});
    // The person's turn in the first five calls waits for the buttons, even with Bid[4] set to
    // BidNone.
    for (int phase : {4, 14, 24, 34, 44}) cases.push_back({phase, BidNone, false});
    // At the person's discard turn, the timer acts only when seat 4 is out (BidNone) or plays in
    // five. RulesLoop.TimerThrowsInThePersonsHandWhenOut shows what it does then.
    for (Byte bid : {BidNone, BidFive}) cases.push_back({54, bid, true});
    for (Byte bid : {BidVardle, BidAmuse, BidHelp, BidSad}) cases.push_back({54, bid, false});
    for (Byte bid : {BidNone, BidVardle, BidHelp}) cases.push_back({64, bid, true});
    for (Byte bid : {BidAmuse, BidSad, BidFive}) cases.push_back({64, bid, false});
    for (int phase : {81, 82, 83}) cases.push_back({phase, BidHelp, true});
    // At the person's trick turn, the timer only passes the turn of an out seat. With a bid it
    // waits for a click.
    cases.push_back({84, BidNone, true});
    cases.push_back({84, BidHelp, false});
    // Phases with no timer work in a local game, whether they wait for a button, lie between the
    // numbered calls, or end the play.
    for (int phase : {5, 6, 7, 8, 9, 15, 16, 35, 40, 45, 46, 65, 66, 69, 85, 90, 91}) cases.push_back({phase, BidHelp, false});

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.phase << ", Bid[4] " << int(c.bid4));
        MidDeal r(c.phase, c.bid4);
        // An out seat holds no cards, and the pass at its trick turn depends on that.
        if (c.phase == PhaseFor(SeatCall::Trick, 4) && c.bid4 == BidNone) SetHand(r.g, 4, {});
        if (c.phase == PhaseFor(SeatCall::Exchange, 4) && TakesFive(c.bid4))
            SetHand(r.g, 4, {"Вб", "Вк", "Вп", "Дб", "6б"});
        // A full copy of the state, so the idle cases can compare hands, tricks and bank
        // afterwards.
        const GameState before = r.g;
        EXPECT_EQ(TimerTick(r.t), c.performs);
        if (c.performs) {
            EXPECT_NE(r.g.Phase, before.Phase);
        } else {
            EXPECT_EQ(r.g.Phase, before.Phase);
            EXPECT_EQ(HandText(r.g, 4), HandText(before, 4));
            EXPECT_EQ(r.g.Tricks, before.Tricks);
            EXPECT_EQ(r.g.Bank, before.Bank);
        }
    }
}

// At the discard turn, a person who is out or plays in five has the whole hand thrown in by the
// timer: HandCount 0, every slot empty. The call then moves on to seat 1.
TEST(RulesLoop, TimerThrowsInThePersonsHandWhenOut) {
    for (Byte bid : {BidNone, BidFive}) {
        SCOPED_TRACE(int(bid));
        MidDeal r(PhaseFor(SeatCall::Discard, 4), bid);
        ASSERT_TRUE(TimerTick(r.t));
        EXPECT_EQ(r.g.HandCount[4], 0);
        EXPECT_EQ(HandText(r.g, 4), "");
        EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 1));
    }
}

// After OpenDeal, DealStarted is not yet 2, so the timer is idle. The first press starts the deal
// and the timer but asks no one. Seat 2 speaks first, as OpenDeal was given 2.
TEST(RulesLoop, TimerIsIdleUntilTheFirstPress) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 2);
    EXPECT_FALSE(TimerTick(r.t));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 2));
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.DealStarted, 2);
    EXPECT_EQ(r.g.TimerOn, 1);
    EXPECT_TRUE(r.view.timerOn);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 2));  // the first press only starts the call
    // Seats 2 and 3 answer, then the table waits for the person.
    EXPECT_EQ(r.TickUntilIdle(), 2);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 4));
    // The person now has a turn in the declaration, so both buttons are offered.
    EXPECT_EQ(r.t.action.caption, TextIVardle);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_EQ(r.t.pass.caption, TextPass);
    EXPECT_TRUE(r.t.pass.enabled);
}

// A table step taken before any press starts the deal the same way the first press does:
// DealStarted 2 and TimerOn 1.
TEST(RulesLoop, AStepBeforeTheFirstPressStartsTheDeal) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
    ASSERT_TRUE(TableStep(r.t, 1, 0, 0, 0, 0, 0));
    EXPECT_EQ(r.g.DealStarted, 2);
    EXPECT_EQ(r.g.TimerOn, 1);
}

// --- The first press ---

TEST(RulesLoop, FirstPressOffersThePersonsChoice) {
    // Each case opens a deal, presses once, and checks the phase reached and what the action
    // button offers the person. A played wave is checked only when one is named.
    struct Case {
        const char* name;
        int firstSeat;
        Byte closed;
        std::map<int, std::vector<const char*>> hands;
        const char* at36;
        int phase;
        Text action;  // TextNone: no choice offered, the action button disabled
        const char* wave;
    };
    const std::vector<Case> cases = {
        {"open trump, the person speaks first", 4, 0, {}, "9ч", 4, TextIVardle, nullptr},
        {"open trump, a computer speaks first", 3, 0, {}, "9ч", 3, TextNone, nullptr},
        {"in the dark, the person first", 4, 0, {}, "Тч", 34, TextAmuseInDark, nullptr},
        {"the person qualifies for play all", 2, 0, {{4, {"Тп", "6п", "8ч", "9б"}}}, "9п", 9, TextPlayAll, "WOpenFo"},
        {"closed trump, qualifies", 4, 1, {{4, {"Тп", "6п", "8ч", "9б"}}}, "9п", 6, TextPlayAll, nullptr},
        {"closed trump, does not qualify", 4, 1, {{4, {"Тп", "7п", "8ч", "9б"}}}, "9п", 7, TextIVardle, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r;
        r.OpenDeal(BuildDeck(c.hands, {{36, c.at36}}), c.firstSeat, c.closed);
        // Drops the waves and notices of the deal itself, so only what the first press plays is
        // checked.
        r.view.Forget();
        ASSERT_TRUE(ActionPress(r.t));
        EXPECT_EQ(r.g.DealStarted, 2);
        EXPECT_EQ(r.g.Phase, c.phase);
        // When the person has no choice, the action button shows TextOK and stays disabled.
        if (c.action == TextNone) {
            EXPECT_EQ(r.t.action.caption, TextOK);
            EXPECT_FALSE(r.t.action.enabled);
        } else {
            EXPECT_EQ(r.t.action.caption, c.action);
            EXPECT_TRUE(r.t.action.enabled);
            EXPECT_EQ(r.t.pass.caption, TextPass);
            EXPECT_TRUE(r.t.pass.enabled);
        }
        if (c.wave) {
            EXPECT_TRUE(r.view.Played(c.wave));
        }
        EXPECT_EQ(r.g.TimerOn, 1);
    }
}

// After the play-all offer is declined, PlayAll[4] is cleared and the phase goes back to the first
// speaker's declaration turn. With a computer first, the timer then has work to do.
TEST(RulesLoop, PersonDeclinesPlayAll) {
    for (int firstSeat : {2, 4}) {
        SCOPED_TRACE(firstSeat);
        Rules r;
        r.OpenDeal(BuildDeck({{4, {"Тп", "6п", "8ч", "9б"}}}, {{36, "9п"}}), firstSeat);
        ASSERT_TRUE(ActionPress(r.t));
        ASSERT_EQ(r.g.Phase, PhasePersonPlayAllOffer);
        ASSERT_TRUE(PassPress(r.t));
        EXPECT_EQ(r.g.PlayAll[4], 0);
        EXPECT_EQ(r.g.Phase, firstSeat);
        if (firstSeat == 4) {
            EXPECT_EQ(r.t.action.caption, TextIVardle);
            EXPECT_TRUE(r.t.action.enabled);
            EXPECT_TRUE(r.t.pass.enabled);
        } else {
            EXPECT_FALSE(r.t.action.enabled);
            EXPECT_GT(r.TickUntilIdle(), 0);
        }
    }
}

// Accepting play all makes seat 4 the declarer with Bid BidVardle and seat 1 a helper, then goes
// straight to PhasePlayDue.
TEST(RulesLoop, PersonPlaysAll) {
    Rules r;
    r.OpenDeal(BuildDeck({{4, {"Тп", "6п", "8ч", "9б"}}}, {{36, "9п"}}), 2);
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(r.g.Phase, PhasePersonPlayAllOffer);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Declarer, 4);
    EXPECT_EQ(r.g.Bid[4], BidVardle);
    EXPECT_EQ(r.g.Bid[1], BidHelp);
    EXPECT_EQ(r.g.Phase, PhasePlayDue);
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Trick, 4));
    // The first lead must be the king or the ace of trumps.
    const int six = SlotOf(r.g, 4, "6п");
    // A refused lead leaves all four cards in the hand and explains itself with both a notice and
    // a wave.
    EXPECT_EQ(ClickOwnCard(r.t, six), HandClick::Refused);
    EXPECT_TRUE(r.view.Informed(Notice::PutBiggestTrump));
    EXPECT_TRUE(r.view.Played("WWrongs"));
    EXPECT_EQ(r.g.HandCount[4], 4);
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(r.g, 4, "Тп")), HandClick::Played);
    EXPECT_EQ(r.g.TrickCard[1], C("Тп"));
}

// --- Closed trump: the person's three choices ---

TEST(RulesLoop, ClosedTrumpChoicesOfThePerson) {
    // After the closed-trump offer, the person either declares at once or passes once to the amuse
    // choice, then picks a suit in the dialog. Closing the dialog without a suit declares nothing.
    struct Case {
        const char* name;
        int passesFirst;  // pass presses before the action press (from PhasePersonVardleChoice)
        std::deque<Byte> dialog;
        Byte declared;  // 0: nothing declared
        int phase;
    };
    const Case cases[] = {
        {"vardle in clubs", 0, {Clubs}, BidVardle, 21},
        {"vardle, dialog closed without a suit", 0, {}, 0, 7},
        {"amuse in diamonds", 1, {Diamonds}, BidAmuse, 21},
        {"amuse, dialog closed without a suit", 1, {}, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r;
        r.OpenDeal(BuildDeck({{4, {"Тк", "7к", "Тб", "8б"}}}), 4, true);
        ASSERT_TRUE(ActionPress(r.t));
        ASSERT_EQ(r.g.Phase, PhasePersonVardleChoice);
        // Each pass from PhasePersonVardleChoice moves to PhasePersonAmuseChoice with the pass
        // wave.
        for (int k = 0; k < c.passesFirst; ++k) {
            ASSERT_TRUE(PassPress(r.t));
            EXPECT_TRUE(r.view.Played("WDiPass"));
        }
        r.view.trumpChoices = c.dialog;
        // The return value is not checked. The phase and the dialog count carry the result.
        ActionPress(r.t);
        EXPECT_EQ(r.view.trumpDialogs, 1);
        EXPECT_EQ(r.g.Phase, c.phase);
        // A chosen suit makes it the trump and seat 4 the declarer with the chosen bid, and the
        // deal moves to phase 21.
        if (c.declared) {
            EXPECT_EQ(r.g.Declarer, 4);
            EXPECT_EQ(r.g.Bid[4], c.declared);
            EXPECT_EQ(r.g.Trump, c.dialog.front());
        } else {
            EXPECT_EQ(r.g.Trump, NoSuit);
            EXPECT_TRUE(r.t.action.enabled);
            EXPECT_TRUE(r.t.pass.enabled);
        }
    }
}

// Passes in a closed-trump deal step through play all, vardle and amuse. Only the third pass is
// recorded as seat 4's answer.
TEST(RulesLoop, ClosedTrumpPassesWalkThroughTheChoices) {
    Rules r;
    r.OpenDeal(BuildDeck({{4, {"Тп", "6п", "8ч", "9б"}}}), 4, true);
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(r.g.Phase, PhasePersonPlayAllChoice);
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_EQ(r.g.Phase, PhasePersonVardleChoice);
    EXPECT_EQ(r.t.action.caption, TextIVardle);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_EQ(r.g.Phase, PhasePersonAmuseChoice);
    EXPECT_EQ(r.t.action.caption, TextIAmuse);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 1));  // a pass is recorded: seat 1 answers next
    EXPECT_EQ(r.g.AnswerNo, 2);
    EXPECT_EQ(r.view.LastSay(4), TextPass);
}

// --- Other action-button steps ---

TEST(RulesLoop, ActionPressStartsTheAmuseCall) {
    // Once everyone has passed the vardle, a press restarts the answer count at 1 and opens the
    // amuse call at FirstSeat. The buttons are enabled only when that seat is the person's.
    for (int firstSeat : {2, 4}) {
        SCOPED_TRACE(firstSeat);
        MidDeal r(PhaseAllPassedVardle);
        r.g.FirstSeat = static_cast<Byte>(firstSeat);
        r.g.AnswerNo = 5;
        ASSERT_TRUE(ActionPress(r.t));
        EXPECT_EQ(r.g.AnswerNo, 1);
        EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Amuse, firstSeat));
        EXPECT_EQ(r.t.action.enabled, firstSeat == 4);
        if (firstSeat == 4) {
            EXPECT_EQ(r.t.action.caption, TextIAmuse);
            EXPECT_TRUE(r.t.pass.enabled);
        }
    }
}

// One press in each listed phase, with MidDeal's hands and declarer 1, must land in the paired
// phase.
TEST(RulesLoop, ActionPressDispatchOfSharedSteps) {
    struct Case {
        int phase;
        int phaseAfter;
    };
    // Declarer 1; hands and codes from MidDeal.
    const Case cases[] = {{40, 42}, {46, 51}, {66, 61}, {69, 81}, {45, 91}, {16, 91}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        MidDeal r(c.phase);
        ASSERT_TRUE(ActionPress(r.t));
        EXPECT_EQ(r.g.Phase, c.phaseAfter);
    }
}

TEST(RulesLoop, HelpCallButtonsOfASadPerson) {
    MidDeal r(PhaseFor(SeatCall::Help, 4), BidSad);
    r.g.Declarer = 3;
    r.g.Bid = {0, 5, 0, 2, 6};
    SetHand(r.g, 4, {"Вб", "Вк", "Вп", "6ч"});
    ASSERT_TRUE(PassPress(r.t));  // not sad: offered "I help"
    EXPECT_EQ(r.g.Bid[4], BidHelp);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 4));
    EXPECT_EQ(r.t.action.caption, TextIHelp);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
    EXPECT_TRUE(r.view.Played("WDiPass"));
    ASSERT_TRUE(PassPress(r.t));  // no help either
    EXPECT_EQ(r.g.Bid[4], BidNone);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 1));
}

// Pressing action while the sad offer stands records BidSad and shows TextImSad in seat 4's
// bubble.
TEST(RulesLoop, SadPersonAnswersSad) {
    MidDeal r(PhaseFor(SeatCall::Help, 4), BidSad);
    r.g.Declarer = 3;
    r.g.Bid = {0, 5, 0, 2, 6};
    SetHand(r.g, 4, {"Вб", "Вк", "Вп", "6ч"});
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Bid[4], BidSad);
    EXPECT_EQ(r.view.LastSay(4), TextImSad);
}

// The pass button between deals ends the game only when BankEmptied is set. The end reports
// Score[4] and Kon minus KonAtOpen as deals played: 17 − 5 = 12.
TEST(RulesLoop, LeavingTheTableNeedsAPaidOutBank) {
    for (Byte emptied : {0, 1}) {
        SCOPED_TRACE(int(emptied));
        MidDeal r(PhaseBetweenDeals);
        r.g.BankEmptied = emptied;
        r.g.Kon = 17;
        r.g.KonAtOpen = 5;
        r.g.Score[4] = 33;
        EXPECT_EQ(PassPress(r.t), emptied != 0);
        EXPECT_EQ(r.view.gamesEnded, emptied);
        if (emptied) {
            EXPECT_EQ(r.view.endedScore, 33);
            EXPECT_EQ(r.view.endedDeals, 12);
        }
    }
}

// --- The guard against careless answers ---

// The person answers last in the help call after seat 2's "I vardle", holding no trump.
void AskPersonToHelpWithoutATrump(MidDeal& r, Byte guardCasual) {
    // The guard flag is passed in, so the same table serves the tests with the guard on and off.
    // AnswerNo 3 makes seat 4 the last of the call.
    r.g.GuardCasual = guardCasual;
    r.g.Declarer = 2;
    r.g.Bid = {0, 0, BidVardle, 0, 0};
    r.g.AnswerNo = 3;
    SetHand(r.g, 4, {"Тб", "7б", "8к", "9п"});
}

// The guard is on, and any question is answered No. Plausible answers go through without a
// question. Implausible ones stop with the question and its wave, keep the phase, set GuardAsked
// and leave both buttons enabled.
TEST(RulesGuard, QuestionsOnlyForImplausibleAnswers) {
    struct Case {
        const char* name;
        Byte closed;
        int phase;
        Byte bid4;
        std::initializer_list<const char*> hand;
        Byte face;
        Question question;
        bool asked;
    };
    // Open trump: hearts.
    const Case cases[] = {
        {"vardle: ace and another trump", 0, 4, 0, {"Тч", "6ч", "7б", "8к"}, FaceNine, Question::Vardle, false},
        {"vardle: king and another under a turned ace", 0, 4, 0, {"Кч", "6ч", "7б", "8к"}, FaceAce, Question::Vardle,
         false},
        {"vardle: king and another, nine turned", 0, 4, 0, {"Кч", "6ч", "7б", "8к"}, FaceNine, Question::Vardle, true},
        {"vardle: three trumps", 0, 4, 0, {"6ч", "7ч", "8ч", "8к"}, FaceNine, Question::Vardle, false},
        {"vardle: the ace alone", 0, 4, 0, {"Тч", "Тб", "Тк", "Тп"}, FaceNine, Question::Vardle, true},
        {"amuse: the ace", 0, 14, 0, {"Тч", "7б", "8к", "9п"}, FaceNine, Question::Amuse, false},
        {"amuse: the king under a turned ace", 0, 14, 0, {"Кч", "7б", "8к", "9п"}, FaceAce, Question::Amuse, false},
        {"amuse: the king, nine turned", 0, 14, 0, {"Кч", "7б", "8к", "9п"}, FaceNine, Question::Amuse, true},
        {"help: a trump", 0, 24, 0, {"6ч", "7б", "8к", "9п"}, FaceNine, Question::Help, false},
        {"help: no trump", 0, 24, 0, {"Тб", "7б", "8к", "9п"}, FaceNine, Question::Help, true},
        {"sad: no trump", 0, 24, BidSad, {"Тб", "7б", "8к", "9п"}, FaceNine, Question::Help, true},
        {"closed vardle: ace and another of its suit", 1, 7, 0, {"Тк", "7к", "8б", "9п"}, NoSuit, Question::Vardle,
         false},
        {"closed vardle: three of a suit", 1, 7, 0, {"6б", "7б", "8б", "9п"}, NoSuit, Question::Vardle, false},
        {"closed vardle: aces of different suits", 1, 7, 0, {"Тк", "Тб", "8ч", "9п"}, NoSuit, Question::Vardle, true},
        {"closed amuse: any ace", 1, 8, 0, {"6к", "Тб", "8ч", "9п"}, NoSuit, Question::Amuse, false},
        {"closed amuse: no ace", 1, 8, 0, {"6к", "Кб", "8ч", "9п"}, NoSuit, Question::Amuse, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidDeal r(c.phase, c.bid4);
        r.g.GuardCasual = 1;
        r.g.ClosedTrump = c.closed;
        r.g.Trump = c.closed ? NoSuit : Hearts;
        r.g.TrumpFace = c.face;
        r.g.Declarer = 2;
        r.g.Bid = {0, 0, BidVardle, 0, c.bid4};
        r.g.AnswerNo = 3;
        SetHand(r.g, 4, c.hand);
        r.view.answers = {false};
        // The closed-trump cases have a suit ready. A question shown before the dialog must still
        // mean the dialog never opened.
        r.view.trumpChoices = {Spades};
        ActionPress(r.t);
        if (c.asked) {
            ASSERT_EQ(r.view.questions.size(), 1u);
            EXPECT_EQ(r.view.questions[0], c.question);
            EXPECT_TRUE(r.view.Played("WOpenFo"));
            EXPECT_EQ(r.g.Phase, c.phase);
            EXPECT_EQ(r.g.GuardAsked, 1);
            EXPECT_TRUE(r.t.action.enabled);
            EXPECT_TRUE(r.t.pass.enabled);
            EXPECT_EQ(r.view.trumpDialogs, 0);
        } else {
            EXPECT_TRUE(r.view.questions.empty());
            EXPECT_NE(r.g.Phase, c.phase);
        }
    }
}

// After a No, the press returns false, the bid stays unset and GuardAsked stays 1. The next press
// answers without a second question, clears the flag and finishes the call.
TEST(RulesGuard, NoThenPressAgainAnswersWithoutAsking) {
    MidDeal r(PhaseFor(SeatCall::Help, 4), BidNone);
    AskPersonToHelpWithoutATrump(r, 1);
    r.view.answers = {false};
    EXPECT_FALSE(ActionPress(r.t));
    ASSERT_EQ(r.view.questions.size(), 1u);
    EXPECT_EQ(r.view.questions[0], Question::Help);
    EXPECT_EQ(r.g.Bid[4], BidNone);
    EXPECT_EQ(r.g.GuardAsked, 1);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.view.questions.size(), 1u);
    EXPECT_EQ(r.g.Bid[4], BidHelp);
    EXPECT_EQ(r.g.GuardAsked, 0);
    EXPECT_EQ(r.g.Phase, PhaseDiscardDue);
}

// A Yes answers at once. After a No, a pass instead of a second press also clears GuardAsked, and
// as the fourth answer it ends the vardle call with everyone passed.
TEST(RulesGuard, YesAnswersAtOnceAndPassClearsTheFlag) {
    {
        MidDeal r(PhaseFor(SeatCall::Help, 4), BidNone);
        AskPersonToHelpWithoutATrump(r, 1);
        r.view.answers = {true};
        ASSERT_TRUE(ActionPress(r.t));
        EXPECT_EQ(r.g.Bid[4], BidHelp);
    }
    {
        MidDeal r(PhaseFor(SeatCall::Declaration, 4), BidNone);
        r.g.GuardCasual = 1;
        r.g.AnswerNo = 4;
        SetHand(r.g, 4, {"Тб", "7б", "8к", "9п"});
        r.view.answers = {false};
        EXPECT_FALSE(ActionPress(r.t));
        ASSERT_EQ(r.g.GuardAsked, 1);
        ASSERT_TRUE(PassPress(r.t));
        EXPECT_EQ(r.g.GuardAsked, 0);
        EXPECT_EQ(r.g.Phase, PhaseAllPassedVardle);
    }
}

// With GuardCasual 0 the same trumpless help is accepted without any question.
TEST(RulesGuard, OffMeansNoQuestion) {
    MidDeal r(PhaseFor(SeatCall::Help, 4), BidNone);
    AskPersonToHelpWithoutATrump(r, 0);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_TRUE(r.view.questions.empty());
    EXPECT_EQ(r.g.Bid[4], BidHelp);
}

// --- The person's discard ---

struct PersonDiscard : MidDeal {
    // Seat 4 declares and is at its discard turn (phase 54). Its hand is normalised before
    // marking, so SlotOf finds the cards where the clicks will look. Each marking click is
    // expected to succeed.
    PersonDiscard(Byte bid4, std::initializer_list<const char*> hand, std::initializer_list<const char*> selected)
        : MidDeal(54, bid4) {
        g.Declarer = 4;
        g.Bid = {0, BidHelp, BidNone, BidHelp, bid4};
        g.AnswerNo = 1;
        SetHand(g, 4, hand);
        NormaliseHand(g, 4);
        for (const char* name : selected) EXPECT_EQ(ClickOwnCard(t, SlotOf(g, 4, name)), HandClick::Marked) << name;
    }
};

TEST(RulesDiscard, ChecksBeforeTheDiscard) {
    struct Case {
        const char* name;
        Byte bid4;
        Byte guard;
        std::initializer_list<const char*> hand;
        std::initializer_list<const char*> selected;
        std::vector<Notice> notices;
        bool given;
        const char* kept;
    };
    // Each case marks cards, presses action, and checks whether the discard was taken, which
    // notices came up and which cards stayed, in slot order. No case may ask a question.
    const Case cases[] = {
        {"vardle throws three", BidVardle, 0, {"7б", "8к", "9п", "Тч"}, {"7б", "8к", "9п"}, {Notice::MayAmuseWithOne},
         true, "Тч"},
        {"vardle throws two", BidVardle, 0, {"7б", "8к", "9п", "Тч"}, {"7б", "9п"}, {}, true, "8к Тч"},
        {"amuse throws three", BidAmuse, 0, {"7б", "8к", "9п", "Тч"}, {"7б", "8к", "9п"}, {}, true, "Тч"},
        {"amuse with two selected", BidAmuse, 0, {"7б", "8к", "9п", "Тч"}, {"7б", "8к"}, {Notice::LeaveOutThree},
         false, "7б 8к 9п Тч"},
        {"sad with two selected", BidSad, 0, {"7б", "8к", "9п", "6ч"}, {"7б", "8к"}, {Notice::LeaveOutThree}, false,
         "7б 8к 9п 6ч"},
        {"sad throwing the six of trumps", BidSad, 0, {"7б", "8к", "9п", "6ч"}, {"7б", "8к", "6ч"},
         {Notice::CannotLeaveSadCard}, false, "7б 8к 9п 6ч"},
        {"sad throwing the seven of trumps", BidSad, 0, {"7б", "8к", "7ч", "Тч"}, {"7б", "8к", "7ч"},
         {Notice::CannotLeaveSadCard}, false, "7б 8к 7ч Тч"},
        {"sad keeping the six", BidSad, 0, {"7б", "8к", "9п", "6ч"}, {"7б", "8к", "9п"}, {}, true, "6ч"},
        {"helper throws nothing, guard off", BidHelp, 0, {"7б", "8к", "9п", "6ч"}, {}, {}, true, "7б 8к 9п 6ч"},
        {"helper throws one", BidHelp, 1, {"7б", "8к", "9п", "6ч"}, {"8к"}, {}, true, "7б 9п 6ч"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersonDiscard r(c.bid4, c.hand, c.selected);
        // The guard is set after the marking clicks, so it affects only the press.
        r.g.GuardCasual = c.guard;
        const bool accepted = ActionPress(r.t);
        EXPECT_EQ(accepted, c.given);
        EXPECT_EQ(r.view.notices, c.notices);
        EXPECT_EQ(HandText(r.g, 4), c.kept);
        EXPECT_TRUE(r.view.questions.empty());
        // A discard that is taken clears all three marks and passes the call to seat 1. A refused
        // one keeps the person's turn with the action button enabled.
        if (c.given) {
            EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 1));
            EXPECT_EQ(r.g.Selected[1] + r.g.Selected[2] + r.g.Selected[3], 0);
        } else {
            EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 4));
            EXPECT_TRUE(r.t.action.enabled);
        }
    }
}

// A helper who keeps the whole hand while the guard is on is asked NoExchange first. After a No,
// the next press keeps the hand without asking and passes the call on.
TEST(RulesDiscard, GuardAsksBeforeKeepingTheWholeHand) {
    PersonDiscard r(BidHelp, {"7б", "8к", "9п", "6ч"}, {});
    r.g.GuardCasual = 1;
    r.view.answers = {false};
    EXPECT_FALSE(ActionPress(r.t));
    ASSERT_EQ(r.view.questions.size(), 1u);
    EXPECT_EQ(r.view.questions[0], Question::NoExchange);
    EXPECT_TRUE(r.view.Played("WOpenFo"));
    EXPECT_EQ(r.g.GuardAsked, 1);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 4));
    EXPECT_TRUE(r.t.action.enabled);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.view.questions.size(), 1u);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 1));
    EXPECT_EQ(r.g.GuardAsked, 0);
    EXPECT_EQ(HandText(r.g, 4), "7б 8к 9п 6ч");
}

// --- Clicks on the own hand ---

TEST(RulesClicks, DiscardSelection) {
    // Three cards are marked, so a fourth is refused with a wave and the marks do not change.
    PersonDiscard r(BidHelp, {"7б", "8к", "9п", "6ч"}, {"7б", "8к", "9п"});
    GameState& g = r.g;
    const std::array<Byte, 4> three = g.Selected;
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "6ч")), HandClick::Refused);
    EXPECT_TRUE(r.view.Played("WWrongs"));
    EXPECT_EQ(g.Selected, three);
    // Releasing the middle mark clears only Selected[2]. The other marks keep their places, and
    // the next mark fills that gap.
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "8к")), HandClick::Released);
    EXPECT_EQ(g.Selected[2], 0);
    EXPECT_EQ(g.Selected[1], SlotOf(g, 4, "7б"));
    EXPECT_EQ(g.Selected[3], SlotOf(g, 4, "9п"));
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "6ч")), HandClick::Marked);
    EXPECT_EQ(g.Selected[2], SlotOf(g, 4, "6ч"));
    // Slot 0 is not a card, so the click is ignored.
    EXPECT_EQ(ClickOwnCard(r.t, 0), HandClick::Ignored);
}

// A seat out of the deal cannot mark cards, and no seat can before the deal has started
// (DealStarted 1).
TEST(RulesClicks, DiscardClicksAreIgnoredWhenOutOrBeforeTheStart) {
    {
        MidDeal r(PhaseFor(SeatCall::Discard, 4), BidNone);
        EXPECT_EQ(ClickOwnCard(r.t, 1), HandClick::Ignored);
        EXPECT_EQ(r.g.Selected[1], 0);
    }
    {
        MidDeal r(PhaseFor(SeatCall::Discard, 4), BidHelp);
        r.g.DealStarted = 1;
        EXPECT_EQ(ClickOwnCard(r.t, 1), HandClick::Ignored);
        EXPECT_EQ(r.g.Selected[1], 0);
    }
}

// During the exchange only one card may be marked. Marking it enables the action button, releasing
// it disables the button, and the press gives away the marked slot's card.
TEST(RulesClicks, ExchangeSelectsOneCard) {
    MidDeal r(PhaseFor(SeatCall::Exchange, 4), BidAmuse);
    GameState& g = r.g;
    g.Declarer = 4;
    g.Bid = {0, BidHelp, BidNone, BidNone, BidAmuse};
    g.AnswerNo = 1;
    SetHand(g, 4, {"7б", "8к", "9п", "Вп", "Тч"});
    // Starts with the button disabled, so it is the mark itself that enables it.
    EnableButton(r.t, Button::Action, false);
    EXPECT_EQ(ClickOwnCard(r.t, 2), HandClick::Marked);
    EXPECT_EQ(g.Selected[1], 2);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_EQ(ClickOwnCard(r.t, 3), HandClick::Refused);
    EXPECT_TRUE(r.view.Played("WWrongs"));
    EXPECT_EQ(g.Selected[1], 2);
    EXPECT_EQ(ClickOwnCard(r.t, 2), HandClick::Released);
    EXPECT_EQ(g.Selected[1], 0);
    EXPECT_FALSE(r.t.action.enabled);
    EXPECT_EQ(ClickOwnCard(r.t, 1), HandClick::Marked);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(HandText(g, 4), "8к 9п Вп Тч");
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Exchange, 1));
}

// Seat 4 plays second in trick 2, after seat 3 led. A refused card gets the wrong-card wave but
// not PutBiggestTrump, and the trick, phase and hand stay as they were.
TEST(RulesClicks, IllegalCardStaysInTheHand) {
    MidDeal r(PhaseFor(SeatCall::Trick, 4));
    GameState& g = r.g;
    g.Leader = 3;
    g.TrickStep = 2;
    g.TrickNo = 2;
    g.TrickCard[1] = C("9б");
    g.TrickValue[1] = 4;
    g.LedSuit = Diamonds;
    SetHand(g, 4, {"7б", "1б", "6ч", "Кп"});
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "7б")), HandClick::Refused);
    EXPECT_TRUE(r.view.Played("WWrongs"));
    EXPECT_FALSE(r.view.Informed(Notice::PutBiggestTrump));
    EXPECT_EQ(HandText(g, 4), "7б 1б 6ч Кп");
    EXPECT_EQ(g.TrickStep, 2);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 4));
    // An accepted card goes into the next trick position and passes the turn to seat 1.
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "1б")), HandClick::Played);
    EXPECT_EQ(g.TrickCard[2], C("1б"));
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 1));
}

// Leading trick 2 accepts any card, and the card led sets LedSuit.
TEST(RulesClicks, TheLeadIsFree) {
    MidDeal r(PhaseFor(SeatCall::Trick, 4));
    r.g.TrickStep = 1;
    r.g.TrickNo = 2;
    r.g.Leader = 4;
    EXPECT_EQ(ClickOwnCard(r.t, SlotOf(r.g, 4, "Вб")), HandClick::Played);
    EXPECT_EQ(r.g.LedSuit, Diamonds);
}

}  // namespace
}  // namespace vardle::rules_test

namespace vardle::rules_test {
namespace {

// In the dark, the person's hand is drawn face down. One press reaches the offer and a second
// declares amuse in the dark. The third press takes the open trump card into a fifth slot and
// turns the hand face up.
TEST(RulesLoopDark, PersonAmusesInTheDark) {
    Rules r;
    r.OpenDeal(BuildDeck({{4, {"7к", "8к", "9б", "1б"}}}, {{36, "Тч"}}), 4);
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Dark, 4));
    EXPECT_EQ(r.view.handFaceUp[4], -1);  // the person has not looked at the cards
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(r.t.action.caption, TextAmuseInDark);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Bid[4], BidAmuse);
    EXPECT_EQ(r.g.Dark[4], 1);
    EXPECT_EQ(r.g.Declarer, 4);
    EXPECT_EQ(r.g.Phase, PhaseDarkTakesAce);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.view.handFaceUp[4], 1);
    EXPECT_EQ(r.g.HandCount[4], 5);
    EXPECT_EQ(HandText(r.g, 4), "7к 8к 9б 1б Тч");
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 1));
}

// A pass in the dark moves the offer to seat 1, and the timer lets that computer seat declare in
// the dark.
TEST(RulesLoopDark, PersonPassesAndTheNextSeatAmuses) {
    Rules r;
    r.OpenDeal(BuildDeck({{4, {"7к", "8к", "9б", "1б"}}}, {{36, "Тч"}}), 4);
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Dark, 1));
    EXPECT_EQ(r.view.LastSay(4), TextPass);
    ASSERT_TRUE(TimerTick(r.t));
    EXPECT_EQ(r.g.Declarer, 1);
    EXPECT_EQ(r.g.Dark[1], 1);
    EXPECT_EQ(r.g.Phase, PhaseDarkTakesAce);
}

// With nobody answering seat 3's declaration, a press opens the in-five call at the person.
// Accepting ends the call. Passing lets seat 1 take five on the next tick.
TEST(RulesLoopFive, PersonAnswersTheInFiveCall) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        MidDeal r(PhaseNobodyAnswered);
        r.g.Declarer = 3;
        r.g.Bid = {0, 0, 0, BidVardle, 0};
        ASSERT_TRUE(ActionPress(r.t));
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::InFive, 4));
        EXPECT_EQ(r.t.action.caption, TextInFive);
        EXPECT_TRUE(r.t.action.enabled);
        EXPECT_TRUE(r.t.pass.enabled);
        ASSERT_TRUE(accept ? ActionPress(r.t) : PassPress(r.t));
        if (accept) {
            EXPECT_EQ(r.g.Bid[4], BidFive);
            EXPECT_EQ(r.g.Phase, PhaseDiscardDue);
        } else {
            EXPECT_EQ(r.g.Bid[4], BidNone);
            EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::InFive, 1));
            ASSERT_TRUE(TimerTick(r.t));
            EXPECT_EQ(r.g.Bid[1], BidFive);
            EXPECT_EQ(r.g.Phase, PhaseDiscardDue);
        }
    }
}

// One tick lets seat 3 answer the help call. The sad person is then offered TextImSad first, with
// pass as the other button.
TEST(RulesLoopHelp, SadPersonIsOfferedSadFirst) {
    MidDeal r(PhaseFor(SeatCall::Help, 3), BidSad);
    r.g.Declarer = 2;
    r.g.Bid = {0, 0, BidAmuse, 0, BidSad};
    r.g.AnswerNo = 1;
    ASSERT_TRUE(TimerTick(r.t));
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 4));
    EXPECT_EQ(r.t.action.caption, TextImSad);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_EQ(r.t.pass.caption, TextPass);
    EXPECT_TRUE(r.t.pass.enabled);
}

// When the exchange reaches the person, the action button waits disabled until a card is marked.
// Neither the timer nor a press takes the person's fifth card.
TEST(RulesLoopExchange, PersonMustPickOneCardBeforeGivingIt) {
    MidDeal r(PhaseExchangeDue, BidAmuse);
    GameState& g = r.g;
    g.Declarer = 4;
    g.Bid = {0, BidHelp, BidNone, BidNone, BidAmuse};
    SetHand(g, 4, {"7б", "8к", "9п", "Вп", "Тч"});
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(g.Phase, PhaseFor(SeatCall::Exchange, 4));
    EXPECT_EQ(r.t.action.caption, TextToCommunicateCards);
    EXPECT_FALSE(r.t.action.enabled);
    EXPECT_FALSE(TimerTick(r.t));  // the person's five cards wait for a click
    EXPECT_FALSE(ActionPress(r.t));
    EXPECT_EQ(g.HandCount[4], 5);
}

// Before each computer move, LastToPlay is set to the seat that plays last in the current trick,
// whatever value was preset.
TEST(RulesLoopPlay, LastToPlayIsTheTricksLastSeatBeforeEveryComputerMove) {
    struct Case {
        const char* name;
        int phase;
        int leader;
        int trickStep;
        Byte preset;
        Byte expected;
    };
    const Case cases[] = {
        {"a computer leads", 82, 2, 1, 0, 1},
        {"the second card after the person's lead", 81, 4, 2, 0, 3},
        // The lead came from a person on another machine: no computer move set it at the lead.
        {"a card after a lead decided elsewhere", 81, 3, 3, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MidDeal r(c.phase);
        GameState& g = r.g;
        g.Bid = {0, BidHelp, BidVardle, BidHelp, BidHelp};
        g.Leader = static_cast<Byte>(c.leader);
        g.TrickStep = static_cast<Byte>(c.trickStep);
        g.TrickNo = 2;
        // Fills the trick positions already played, so the tick sees a trick in progress at
        // TrickStep.
        for (int i = 1; i < c.trickStep; ++i) {
            g.TrickCard[i] = MakeCard(i, 4);
            g.TrickValue[i] = static_cast<Byte>(i);
        }
        g.LedSuit = Spades;
        g.LastToPlay = c.preset;
        ASSERT_TRUE(TimerTick(r.t));
        EXPECT_EQ(g.LastToPlay, c.expected);
    }
}

// After the trump changes to the card at position 35, a seat that qualifies for play all under the
// new trump is declared at once, and the deal goes straight to PhasePlayDue.
TEST(RulesChangeTrumpFlow, PlayAllUnderTheNewTrumpStartsAtOnce) {
    Rules r;
    // Under hearts nobody declares; under spades seat 2 holds the ace and six.
    r.OpenDeal(BuildDeck({{1, {"7ч", "8б", "9б", "1б"}},
                          {2, {"Тп", "6п", "7к", "8к"}},
                          {3, {"8ч", "9к", "1к", "Вк"}},
                          {4, {"Вб", "Дб", "Кб", "Дк"}}},
                         {{36, "9ч"}, {35, "9п"}}),
               1);
    // Seat 2 does not qualify under the first trump, so the later declaration must come from the
    // change.
    ASSERT_EQ(r.g.PlayAll[2], 0);
    r.g.GameOn = 1;
    r.g.DealStarted = 2;
    r.g.Phase = PhaseChangeTrump;
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Trump, Spades);
    EXPECT_EQ(r.g.Declarer, 2);
    EXPECT_EQ(r.g.Bid[2], BidVardle);
    EXPECT_EQ(r.g.Phase, PhasePlayDue);
}

// When the person speaks first, the change of trump reopens the declaration at seat 4 with both
// buttons offered.
TEST(RulesChangeTrumpFlow, ThePersonSpeaksFirstAfterTheChange) {
    Rules r;
    r.OpenDeal(BuildDeck({{4, {"Вб", "Дб", "Кб", "Дк"}}}, {{36, "9ч"}, {35, "9п"}}), 4);
    r.g.GameOn = 1;
    r.g.DealStarted = 2;
    r.g.Phase = PhaseChangeTrump;
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 4));
    EXPECT_EQ(r.t.action.caption, TextIVardle);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
}

// With ShowCardsAtEnd 0, a single press settles the deal and ends in PhaseBetweenDeals.
// LastTrickLeader is taken from the current Leader, and seat 1 scores 12.
TEST(RulesLoopSettle, ActionPressSettlesAndCollectsTheLastTrick) {
    MidDeal r(PhaseAllTricksPlayed);
    GameState& g = r.g;
    g.ShowCardsAtEnd = 0;
    g.Bid = {0, BidVardle, BidHelp, BidNone, BidNone};
    g.Tricks = {0, 3, 1, 0, 0};
    g.Leader = 2;
    g.LastTrickLeader = 1;
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(g.LastTrickLeader, 2);
    EXPECT_EQ(g.Score[1], 12);
    EXPECT_EQ(g.Phase, PhaseBetweenDeals);
}

}  // namespace
}  // namespace vardle::rules_test
