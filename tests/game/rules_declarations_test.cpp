// Declarations and the card exchange, with the computer's intents, decisions and discards.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// --- Open-trump intents and the "Play all" qualification ---

TEST(RulesIntents, OpenTrumpEvaluation) {
    // Each row gives one seat's four-card hand under spades as the open trump with a given turned
    // face, and the Bid and PlayAll values EvaluateOpenTrump must leave for that seat.
    struct Case {
        const char* name;
        int seat;
        std::initializer_list<const char*> hand;
        Byte trump, face;
        Byte bid;
        Byte playAll;
    };
    // The turned face changes the outcome: ace and seven of trumps qualify for play all only with
    // a six turned, and king and six only with an ace turned. Seat 4 rows follow their own rule:
    // an ace alone or three trumps give BidNone where a computer seat gets BidAmuse or BidVardle,
    // while ace-and-six still sets PlayAll and a single six stays BidSad. The last row puts the
    // ace of trumps in the fifth slot and expects BidNone.
    const Case cases[] = {
        {"ace and six of trumps", 1, {"Тп", "6п", "8ч", "9б"}, Spades, FaceNine, BidVardle, 1},
        {"ace and seven, six turned", 2, {"Тп", "7п", "8ч", "9б"}, Spades, FaceSix, BidVardle, 1},
        {"ace and seven, nine turned", 2, {"Тп", "7п", "8ч", "9б"}, Spades, FaceNine, BidVardle, 0},
        {"king and six, ace turned", 3, {"Кп", "6п", "8ч", "9б"}, Spades, FaceAce, BidVardle, 1},
        {"king and six, nine turned", 3, {"Кп", "6п", "8ч", "9б"}, Spades, FaceNine, BidHelp, 0},
        {"king and one more trump, ace turned", 1, {"Кп", "9п", "8ч", "9б"}, Spades, FaceAce, BidVardle, 0},
        {"only the king, ace turned", 1, {"Кп", "8ч", "9б", "1к"}, Spades, FaceAce, BidAmuse, 0},
        {"only the king, nine turned", 1, {"Кп", "8ч", "9б", "1к"}, Spades, FaceNine, BidHelp, 0},
        {"only the ace", 2, {"Тп", "8ч", "9б", "1к"}, Spades, FaceNine, BidAmuse, 0},
        {"three low trumps", 3, {"7п", "8п", "9п", "8ч"}, Spades, FaceNine, BidVardle, 0},
        {"ace, six and seven: three trumps, no play all", 1, {"Тп", "6п", "7п", "8ч"}, Spades, FaceSix, BidVardle, 0},
        {"two middle trumps", 2, {"8п", "Дп", "8ч", "Тб"}, Spades, FaceNine, BidHelp, 0},
        {"single seven, six turned", 1, {"7п", "8ч", "9б", "1к"}, Spades, FaceSix, BidSad, 0},
        {"single seven, nine turned", 1, {"7п", "8ч", "9б", "1к"}, Spades, FaceNine, BidHelp, 0},
        {"single six", 3, {"6п", "8ч", "9б", "1к"}, Spades, FaceNine, BidSad, 0},
        {"single eight, six turned", 2, {"8п", "8ч", "9б", "1к"}, Spades, FaceSix, BidHelp, 0},
        {"no trump", 1, {"Тч", "Кч", "Тб", "Тк"}, Spades, FaceNine, BidNone, 0},
        {"person: ace and six", 4, {"Тп", "6п", "8ч", "9б"}, Spades, FaceNine, BidNone, 1},
        {"person: ace alone", 4, {"Тп", "8ч", "9б", "1к"}, Spades, FaceNine, BidNone, 0},
        {"person: single six stays sad", 4, {"6п", "8ч", "9б", "1к"}, Spades, FaceNine, BidSad, 0},
        {"person: three trumps", 4, {"7п", "8п", "9п", "8ч"}, Spades, FaceNine, BidNone, 0},
        {"a fifth slot is not looked at", 1, {"8ч", "9б", "1к", "Вк", "Тп"}, Spades, FaceNine, BidNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh GameState for each row, so no bid or flag carries over from the row before.
        GameState g;
        g.Trump = c.trump;
        g.TrumpFace = c.face;
        // All four seats are emptied and seeded with bid 7 and PlayAll 1, so the empty-seat checks
        // below catch any field the evaluation leaves unwritten.
        for (int s = 1; s <= 4; ++s) {
            SetHand(g, s, {});
            g.Bid[s] = 7;
            g.PlayAll[s] = 1;
        }
        // Only the seat under test gets cards; the other three stay empty and act as controls.
        SetHand(g, c.seat, c.hand);
        EvaluateOpenTrump(g);
        EXPECT_EQ(g.Bid[c.seat], c.bid);
        EXPECT_EQ(g.PlayAll[c.seat], c.playAll);
        // An empty seat must come out with BidNone and no play-all flag, whatever it held before.
        for (int s = 1; s <= 4; ++s)
            if (s != c.seat) {
                EXPECT_EQ(g.Bid[s], BidNone) << "empty seat " << s;
                EXPECT_EQ(g.PlayAll[s], 0) << "empty seat " << s;
            }
    }
}

// --- Closed-trump decisions ---

TEST(RulesIntents, ClosedTrumpDecisions) {
    // Each row gives a hand, the bank, the PlayAllSingleBank flag, and the decision and suit
    // EvaluateClosedTrump must record for the seat holding it.
    struct Case {
        const char* name;
        std::initializer_list<const char*> hand;
        int bank;
        Byte singleBank;
        Byte decision;
        Byte suit;
    };
    // The rows fix the tie-breaks. Equal value sums go to hearts. When two suits qualify for play
    // all, diamonds is picked over spades. A two-card suit beats a three-card suit. A single ace
    // gives BidAmuse. Play all is blocked only when the single bank is on and the bank is not 16:
    // bank 17 with the flag set gives a vardle in clubs, while bank 16, or the flag off, gives the
    // play all in hearts.
    const Case cases[] = {
        {"higher value sum names spades", {"Тч", "7ч", "Тп", "8п"}, 16, 0, BidVardle, Spades},
        {"equal sums go to hearts first", {"Тч", "7ч", "Тп", "7п"}, 16, 0, BidVardle, Hearts},
        {"ace and king of clubs before a play all in hearts", {"Тк", "Кк", "Тч", "6ч"}, 17, 1, BidVardle, Clubs},
        {"bank of 16 gives the play all", {"Тк", "Кк", "Тч", "6ч"}, 16, 1, BidPlayAll, Hearts},
        {"single bank off gives the play all", {"Тк", "Кк", "Тч", "6ч"}, 17, 0, BidPlayAll, Hearts},
        {"two play-all suits: the first in suit order", {"Тп", "6п", "Тб", "6б"}, 16, 0, BidPlayAll, Diamonds},
        {"ace and king of clubs, no single bank", {"Тк", "Кк", "7ч", "8б"}, 16, 0, BidVardle, Clubs},
        {"three of a suit declare after the two-card pass", {"7б", "8б", "9б", "Тп"}, 16, 0, BidVardle, Diamonds},
        {"a two-card suit wins over a three-card suit", {"Тч", "8ч", "7б", "8б"}, 16, 0, BidVardle, Hearts},
        {"a single ace amuses", {"Тк", "7ч", "8б", "9п"}, 16, 0, BidAmuse, Clubs},
        {"two single aces: the first suit", {"Тб", "Тп", "7ч", "8к"}, 16, 0, BidAmuse, Diamonds},
        {"nothing to declare", {"7ч", "8б", "9п", "1к"}, 16, 0, BidNone, NoSuit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same hand is tried at seats 1, 2 and 3 and must give the same result at each; seat 4
        // is not run here.
        for (int seat = 1; seat <= 3; ++seat) {
            SCOPED_TRACE(seat);
            GameState g;
            // With ClosedTrump set, the result lands only in ClosedDecision and ClosedTrumpChoice;
            // the checks below require Trump to read NoSuit and every Bid and PlayAll entry 0
            // afterwards.
            g.ClosedTrump = 1;
            g.Bank = c.bank;
            g.PlayAllSingleBank = c.singleBank;
            for (int s = 1; s <= 4; ++s) SetHand(g, s, {});
            SetHand(g, seat, c.hand);
            EvaluateClosedTrump(g);
            EXPECT_EQ(g.ClosedDecision[seat], c.decision);
            EXPECT_EQ(g.ClosedTrumpChoice[seat], c.suit);
            EXPECT_EQ(g.Trump, NoSuit);
            for (int s = 1; s <= 4; ++s) {
                EXPECT_EQ(g.Bid[s], 0);
                EXPECT_EQ(g.PlayAll[s], 0);
            }
        }
    }
}

// BidBySuit and PlayAllBySuit are indexed suit first, then seat: with the comments below, index 1
// is hearts, 2 diamonds, 3 clubs and 4 spades. Every suit is filled for every seat, seat 4 by the
// person rules, and PersonPlayAllSuit reads seat 4's play-all flags. Seat 2 ends with a vardle in
// clubs rather than its help in diamonds. Seat 1 ends with the play all in hearts.
TEST(RulesIntents, ClosedTrumpKeepsTheIntentsOfEverySuit) {
    GameState g;
    g.ClosedTrump = 1;
    SetHand(g, 1, {"Тч", "6ч", "7п", "8п"});
    SetHand(g, 2, {"6б", "7к", "Тк", "Кб"});
    SetHand(g, 3, {});
    SetHand(g, 4, {"6к", "Тп", "6п", "Кч"});
    EvaluateClosedTrump(g);
    EXPECT_EQ(g.BidBySuit[1][1], BidVardle);  // hearts: ace and six
    EXPECT_EQ(g.PlayAllBySuit[1][1], 1);
    EXPECT_EQ(g.BidBySuit[4][1], BidHelp);    // spades: seven and eight
    EXPECT_EQ(g.BidBySuit[2][1], BidNone);
    EXPECT_EQ(g.BidBySuit[2][2], BidHelp);    // diamonds: king and six, no turned face
    EXPECT_EQ(g.PlayAllBySuit[2][2], 0);
    EXPECT_EQ(g.BidBySuit[3][2], BidVardle);  // clubs: ace and seven
    EXPECT_EQ(g.PlayAllBySuit[3][2], 0);      // ace and seven needs a turned six
    EXPECT_EQ(g.BidBySuit[3][4], BidSad);     // the person's single six of clubs
    EXPECT_EQ(g.BidBySuit[4][4], BidNone);    // the person keeps no other intent
    EXPECT_EQ(g.PlayAllBySuit[4][4], 1);      // the person's ace and six of spades
    EXPECT_EQ(PersonPlayAllSuit(g), Spades);
    EXPECT_EQ(g.ClosedDecision[1], BidPlayAll);
    EXPECT_EQ(g.ClosedTrumpChoice[1], Hearts);
    EXPECT_EQ(g.ClosedDecision[2], BidVardle);
    EXPECT_EQ(g.ClosedTrumpChoice[2], Clubs);
}

// --- Revision of intents after a declaration ---

TEST(RulesIntents, ReviseIntents) {
    // Each row gives a declarer and the Bid row before and after ReviseIntents; index 0 of both
    // arrays is never read, since the loops cover seats 1 to 4.
    struct Case {
        const char* name;
        int declarer;
        std::array<Byte, 5> before;
        std::array<Byte, 5> after;
    };
    // In the last three rows the Bid row must come out unchanged, so ReviseIntents leaves those
    // combinations of declarer and bids as they are.
    const Case cases[] = {
        {"amuse: sad stays, rivals help, the person decides", 1, {0, 2, 6, 1, 5}, {0, 2, 6, 5, 0}},
        {"vardle: nobody is sad", 1, {0, 1, 6, 2, 6}, {0, 1, 5, 5, 0}},
        {"vardle by the person", 4, {0, 1, 2, 6, 1}, {0, 5, 5, 5, 1}},
        {"amuse by the person", 4, {0, 6, 0, 5, 2}, {0, 6, 0, 5, 2}},
        {"a person's sad mark against an amuse stays", 2, {0, 0, 2, 5, 6}, {0, 0, 2, 5, 6}},
        {"no declarer", 3, {0, 1, 2, 5, 5}, {0, 1, 2, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        // Only Declarer and Bid are set; hands and trump stay at their defaults, so each expected
        // row must follow from those two fields alone.
        g.Declarer = static_cast<Byte>(c.declarer);
        for (int s = 1; s <= 4; ++s) g.Bid[s] = c.before[s];
        ReviseIntents(g);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Bid[s], c.after[s]) << "seat " << s;
    }
}

// --- The computer's discards ---

TEST(RulesIntents, DiscardForEveryCode) {
    // Each row gives seat 2's bid, its dark flag and a hand under hearts as trump, and the hand
    // text left after the computer's discard.
    struct Case {
        const char* name;
        Byte bid;
        Byte dark;
        std::initializer_list<const char*> hand;
        const char* kept;
    };
    // The expected text is in the order NormaliseHand leaves, as the dark row shows: its five
    // cards come back reordered with none dropped. BidFive and BidNone both throw the whole hand,
    // and BidSad keeps only the six.
    const Case cases[] = {
        {"vardle keeps trumps and aces", BidVardle, 0, {"7б", "Тб", "8к", "9ч"}, "Тб 9ч"},
        {"vardle with the ace, nine and two aces throws nothing", BidVardle, 0, {"Тб", "Тк", "9ч", "Тч"},
         "Тб Тк 9ч Тч"},
        {"amuse keeps its trump", BidAmuse, 0, {"7б", "Тб", "8к", "Тч"}, "Тч"},
        {"help keeps trumps and aces", BidHelp, 0, {"Кк", "Тп", "7ч", "8ч"}, "Тп 7ч 8ч"},
        {"sad keeps the six", BidSad, 0, {"Тб", "Кк", "Тп", "6ч"}, "6ч"},
        {"five cards throws all", BidFive, 0, {"Тб", "Кк", "Тп", "6ч"}, ""},
        {"a seat out throws all", BidNone, 0, {"Тб", "Кк", "Тп", "6ч"}, ""},
        {"the dark declarer keeps its hand", BidAmuse, 1, {"7б", "Тб", "8к", "9п", "Тч"}, "7б 8к 9п Тб Тч"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = Hearts;
        g.Bid[2] = c.bid;
        g.Dark[2] = c.dark;
        SetHand(g, 2, c.hand);
        // NormaliseHand runs first so the hand is ordered and valued for the trump before
        // DiscardFor reads it. DiscardModeFor picks the mode from the seat's bid and dark flag, so
        // this also covers the mapping from bid to mode.
        NormaliseHand(g, 2);
        DiscardFor(g, 2, DiscardModeFor(g, 2));
        EXPECT_EQ(HandText(g, 2), c.kept);
        // HandCount must equal the number of occupied slots, and every slot past that count must
        // hold EmptyValue. So the discard has to move the kept cards to the front and clear the
        // values behind them.
        int kept = 0;
        for (int slot = 1; slot <= 5; ++slot) kept += g.Hand[2][slot] != EmptyCard;
        EXPECT_EQ(g.HandCount[2], kept);
        for (int slot = kept + 1; slot <= 5; ++slot) EXPECT_EQ(g.HandValue[2][slot], EmptyValue);
    }
}

// DropOne always takes exactly one card from a five-card hand, so every row ends with HandCount 4.
TEST(RulesIntents, DropOneGivesBackTheLowestCard) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> hand;  // normalised for hearts
        const char* kept;
    };
    // Row two drops its first card, a non-trump, while keeping the lower trumps, so the lowest
    // non-trump goes first. Only when all five cards are trumps does the lowest trump go. In the
    // last row the first two cards have equal value, and the one in slot 1 is dropped.
    const Case cases[] = {
        {"lowest non-trump", {"7б", "8к", "9б", "Тб", "Тч"}, "8к 9б Тб Тч"},
        {"lowest non-trump even below a low trump", {"Кп", "Тб", "6ч", "7ч", "Тч"}, "Тб 6ч 7ч Тч"},
        {"all trumps: the lowest trump", {"6ч", "7ч", "8ч", "9ч", "1ч"}, "7ч 8ч 9ч 1ч"},
        {"equal values: the earlier slot", {"8к", "8б", "9ч", "1ч", "Тч"}, "8б 9ч 1ч Тч"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = Hearts;
        // The bid is set but not consulted here: the mode is passed in directly rather than taken
        // from DiscardModeFor.
        g.Bid[3] = BidAmuse;
        SetHand(g, 3, c.hand);
        DiscardFor(g, 3, DiscardMode::DropOne);
        EXPECT_EQ(HandText(g, 3), c.kept);
        EXPECT_EQ(g.HandCount[3], 4);
    }
}

// --- The calls, step by step ---

// A table where the declaration calls run with the intents set by hand.
struct Calls : Rules {
    // Running(phase) puts the table into the phase under test. The fixed trump, face, bank and
    // scores follow, with four-card hands in which no seat holds a heart. So the bids each test
    // sets by hand are the only intents the calls act on.
    explicit Calls(int phase, int firstSeat = 1) {
        Running(phase);
        g.FirstSeat = static_cast<Byte>(firstSeat);
        g.Trump = Hearts;
        g.TrumpFace = FaceNine;
        g.Bank = 16;
        for (int s = 1; s <= 4; ++s) g.Score[s] = -4;
        SetHand(g, 1, {"7б", "8б", "9б", "1б"});
        SetHand(g, 2, {"7к", "8к", "9к", "1к"});
        SetHand(g, 3, {"7п", "8п", "9п", "1п"});
        SetHand(g, 4, {"Вб", "Вк", "Вп", "Дб"});
    }
};

// Seat 2's preset vardle makes it the declarer on its own step. Seats 3 and 1, which held amuse
// and sad, are turned into helpers. The help call then opens at seat 3, the seat after the
// declarer, with AnswerNo back at 1.
TEST(RulesCalls, VardleDeclarationStartsTheHelpCall) {
    Calls r(PhaseFor(SeatCall::Declaration, 2), 2);
    r.g.Bid[2] = BidVardle;
    r.g.Bid[3] = BidAmuse;
    r.g.Bid[1] = BidSad;
    ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Declarer, 2);
    EXPECT_EQ(r.g.Bid[2], BidVardle);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 3));
    EXPECT_EQ(r.g.AnswerNo, 1);
    EXPECT_EQ(r.view.LastSay(2), TextIVardle);
    EXPECT_TRUE(r.view.Played("WToVard"));
    EXPECT_EQ(r.g.Bid[3], BidHelp);
    EXPECT_EQ(r.g.Bid[1], BidHelp);
}

TEST(RulesCalls, FourPassesInTheVardleCallWaitForOk) {
    Calls r(PhaseFor(SeatCall::Declaration, 3), 3);
    r.g.Bid[3] = BidHelp;
    ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 4));
    EXPECT_EQ(r.view.LastSay(3), TextPass);
    EXPECT_TRUE(r.view.Played("WDiPass"));
    EXPECT_EQ(r.t.action.caption, TextIVardle);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
    ASSERT_TRUE(TableStep(r.t, 1, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 1));
    ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.AnswerNo, 5);
    EXPECT_EQ(r.g.Phase, PhaseAllPassedVardle);
    EXPECT_EQ(r.t.action.caption, TextOk);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_FALSE(r.t.pass.enabled);
}

TEST(RulesCalls, AmuseCallEndsInAChangeOfTrumpOrTheAbandon) {
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        Calls r(PhaseFor(SeatCall::Amuse, 1), 1);
        r.g.TrumpTurn = static_cast<Byte>(turn);
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
        EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Amuse, 4));
        EXPECT_EQ(r.t.action.caption, TextIAmuse);
        ASSERT_TRUE(TableStep(r.t, 1, 0, 0, 1, 0, 0));
        EXPECT_EQ(r.g.Phase, turn == 3 ? PhaseDealAbandoned : PhaseChangeTrump);
        EXPECT_EQ(r.t.action.caption, turn == 3 ? TextSupplementBank : TextChangeTrump);
        EXPECT_TRUE(r.t.action.enabled);
    }
}

TEST(RulesCalls, SadAnswersOnlyAgainstAnAmuse) {
    struct Case {
        int callPhase;
        Byte declared;
        Byte seat3Answer;
        Text seat3Say;
    };
    const Case cases[] = {{11, BidAmuse, BidSad, TextImSad}, {1, BidVardle, BidHelp, TextIHelp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callPhase);
        Calls r(c.callPhase, 1);
        r.g.Bid[1] = c.declared;
        r.g.Bid[3] = BidSad;
        ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 2));
        ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));  // seat 2 has nothing: pass
        EXPECT_EQ(r.g.Bid[2], BidNone);
        ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
        EXPECT_EQ(r.g.Bid[3], c.seat3Answer);
        EXPECT_EQ(r.view.LastSay(3), c.seat3Say);
        EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 4));
    }
}

// The three answers are fed to seats 2, 3 and 4 in turn. When all three are 0, the call ends in
// phase 40 with OK. A single answer of 5 or 6 from any one of the three seats ends it in phase 46
// with the drift-of-cards button.
TEST(RulesCalls, HelpCallEndsByTheSumOfTheCodes) {
    struct Case {
        const char* name;
        Byte declared;
        std::array<int, 3> answers;  // seats 2, 3, 4 in turn
        int phase;
        Text caption;
    };
    const Case cases[] = {
        {"nobody answers a vardle", BidVardle, {0, 0, 0}, 40, TextOK},
        {"nobody answers an amuse", BidAmuse, {0, 0, 0}, 40, TextOK},
        {"one helper", BidVardle, {0, 5, 0}, 46, TextDriftOfCards},
        {"one sad seat", BidAmuse, {6, 0, 0}, 46, TextDriftOfCards},
        {"the person helps", BidAmuse, {0, 0, 5}, 46, TextDriftOfCards},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls r(PhaseFor(SeatCall::Help, 2), 1);
        r.g.Declarer = 1;
        r.g.Bid[1] = c.declared;
        for (int answer : c.answers) ASSERT_TRUE(TableStep(r.t, 1, answer, 0, 1, 0, 0));
        EXPECT_EQ(r.g.Phase, c.phase);
        EXPECT_EQ(r.t.action.caption, c.caption);
        EXPECT_TRUE(r.t.action.enabled);
    }
}

// StartInFiveCall always sets AnswerNo to 1, and its starting phase depends on the declarer. The
// buttons are checked only for the row whose phase is the person's turn.
TEST(RulesCalls, TheInFiveCallStartsAfterTheDeclarer) {
    struct Case {
        int declarer;
        int phase;
    };
    const Case cases[] = {{1, 42}, {2, 43}, {3, 44}, {4, 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declarer);
        Calls r(PhaseNobodyAnswered);
        r.g.Declarer = static_cast<Byte>(c.declarer);
        r.g.Bid[c.declarer] = BidVardle;
        StartInFiveCall(r.t, 1);
        EXPECT_EQ(r.g.Phase, c.phase);
        EXPECT_EQ(r.g.AnswerNo, 1);
        if (c.phase == PhaseFor(SeatCall::InFive, 4)) {
            EXPECT_EQ(r.t.action.caption, TextInFive);
            EXPECT_TRUE(r.t.action.enabled);
            EXPECT_TRUE(r.t.pass.enabled);
        }
    }
}

// A computer seat asked in the in-five call takes BidFive on its first step, and the call closes
// straight to PhaseDiscardDue without asking the remaining seats.
TEST(RulesCalls, AComputerSeatGoesInFiveAtOnce) {
    Calls r(PhaseFor(SeatCall::InFive, 2));
    r.g.Declarer = 1;
    r.g.Bid[1] = BidVardle;
    ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Bid[2], BidFive);
    EXPECT_EQ(r.view.LastSay(2), TextInFive);
    EXPECT_TRUE(r.view.Played("WToIn_5"));
    EXPECT_EQ(r.g.Phase, PhaseDiscardDue);
    EXPECT_EQ(r.t.action.caption, TextDriftOfCards);
}

// Three passes in a row leave the vardle declarer with no opponent, and the table waits on an Ok
// press.
TEST(RulesCalls, ThreePassesInTheInFiveCallLeaveTheDeclarerUnopposed) {
    Calls r(PhaseFor(SeatCall::InFive, 2));
    r.g.Declarer = 1;
    r.g.Bid[1] = BidVardle;
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(TableStep(r.t, 1, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhaseDeclarerUnopposed);
    EXPECT_EQ(r.t.action.caption, TextOk);
    EXPECT_TRUE(r.t.action.enabled);
}

// Bid row {0, 0, 5, 2, 7}: seat 1's 0 keeps it out, so Players counts 3. The call starts at the
// declarer, seat 3, with AnswerNo 1.
TEST(RulesCalls, DiscardCallStartsAtTheDeclarer) {
    Calls r(PhaseDiscardDue);
    r.g.Declarer = 3;
    r.g.Bid = {0, 0, 5, 2, 7};
    StartDiscardCall(r.t, 1);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 3));
    EXPECT_EQ(r.g.AnswerNo, 1);
    EXPECT_EQ(r.g.Players, 3);
}

// A dark declarer at seat 4 is skipped. The call opens at seat 1 with AnswerNo already 2, so the
// declarer's turn is counted as taken. Three computer steps reach the draw, and the person's four
// cards stay in hand.
TEST(RulesCalls, DarkPersonDoesNotDiscard) {
    Calls r(PhaseDiscardDue);
    r.g.Declarer = 4;
    r.g.Dark[4] = 1;
    r.g.Bid = {0, 5, 0, 5, 2};
    StartDiscardCall(r.t, 1);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 1));
    EXPECT_EQ(r.g.AnswerNo, 2);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhaseDrawDue);
    EXPECT_EQ(r.t.action.caption, TextTakeFromPack);
    EXPECT_EQ(r.g.HandCount[4], 4);
}

// A declarer at seat 4 who is not dark gets the discard turn. The bubble asks for cards and the
// button waits for "Is ready".
TEST(RulesCalls, PersonDeclarerIsAskedToDiscard) {
    Calls r(PhaseDiscardDue);
    r.g.Declarer = 4;
    r.g.Bid = {0, 5, 0, 0, 1};
    StartDiscardCall(r.t, 1);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Discard, 4));
    EXPECT_EQ(r.view.LastSay(4), TextCommunicateCards);
    EXPECT_EQ(r.t.action.caption, TextIsReady);
    EXPECT_TRUE(r.t.action.enabled);
}

TEST(RulesCalls, DrawFillsHandsFromTheDeclarerOn) {
    Calls r(PhaseDrawDue);
    GameState& g = r.g;
    g.Deck = BuildDeck({});
    // DeckValue is filled from the deck so the cards drawn arrive with their values.
    for (int p = 1; p <= 36; ++p) g.DeckValue[p] = CardValue(g.Deck[p]);
    // Positions 1 to 16 count as dealt, so the draw reads from 17 upward.
    g.DeckNext = 17;
    g.Declarer = 3;
    g.Bid = {0, 5, 0, 2, 1};  // seat 2 is out
    // The cards held come from deck positions 1..4, so every drawn card is new.
    SetHand(g, 1, {"6б"});
    SetHand(g, 2, {});
    SetHand(g, 3, {"6ч"});
    SetHand(g, 4, {"6к", "6п"});
    // The next seven deck cards are copied before the draw, since the draw may empty the deck
    // positions it takes from.
    const Card d17 = g.Deck[17], d18 = g.Deck[18], d19 = g.Deck[19], d20 = g.Deck[20], d21 = g.Deck[21],
               d22 = g.Deck[22], d23 = g.Deck[23];
    DrawFromDeck(r.t, 1);
    // Seat 3 (amuse) draws first up to five cards, then seat 4 up to four, then seat 1 up to four.
    EXPECT_EQ(HandSet(g, 3), CardsText({C("6ч"), d17, d18, d19, d20}, true));
    EXPECT_EQ(HandSet(g, 4), CardsText({C("6к"), C("6п"), d21, d22}, true));
    // Seat 1, bid 5, also stops at four cards. Seat 2 is out and draws nothing. DeckNext moves by
    // the nine cards drawn, 4 + 2 + 3, from 17 to 26.
    EXPECT_EQ(g.HandCount[1], 4);
    EXPECT_EQ(HandSet(g, 1), CardsText({C("6б"), d23, g.Deck[24], g.Deck[25]}, true));
    EXPECT_EQ(g.HandCount[2], 0);
    EXPECT_EQ(g.DeckNext, 26);
    EXPECT_EQ(g.Phase, PhaseExchangeDue);
    EXPECT_EQ(r.t.action.caption, TextToCommunicateCards);
    EXPECT_TRUE(r.t.action.enabled);
}

TEST(RulesCalls, TheTrumpCardIsDrawnLast) {
    Rules r;
    // OpenDeal is given a deck with a chosen card at position 36, the last one, and the deal
    // leaves DeckNext at 17.
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
    GameState& g = r.g;
    ASSERT_EQ(g.DeckNext, 17);
    g.DealStarted = 2;
    g.Declarer = 1;
    // The declarer and three in-five seats all take five cards, with every hand emptied first, so
    // the draw uses all twenty remaining positions.
    g.Bid = {0, BidAmuse, BidFive, BidFive, BidFive};
    for (int s = 1; s <= 4; ++s) SetHand(g, s, {});
    g.Phase = PhaseDrawDue;
    DrawFromDeck(r.t, 1);
    // Four hands of five take the twenty cards left: 17..21 to the declarer, ..., 32..36 to seat 4.
    EXPECT_EQ(g.DeckNext, 37);
    EXPECT_EQ(HandSet(g, 1), CardsText({g.Deck[17], g.Deck[18], g.Deck[19], g.Deck[20], g.Deck[21]}, true));
    EXPECT_EQ(HandSet(g, 4), CardsText({g.Deck[32], g.Deck[33], g.Deck[34], g.Deck[35], g.Deck[36]}, true));
    EXPECT_NE(SlotOf(g, 4, "9ч"), 0);
    EXPECT_EQ(g.Phase, PhaseExchangeDue);
}

TEST(RulesCalls, DrawWithoutFiveCardHandsGoesToPlay) {
    Calls r(PhaseDrawDue);
    GameState& g = r.g;
    g.Deck = BuildDeck({}, {{17, "Тч"}, {18, "Кч"}});
    for (int p = 1; p <= 36; ++p) g.DeckValue[p] = CardValue(g.Deck[p]);
    g.Declarer = 1;
    // Seat 1 (bid 1) and seat 3 (bid 5) each hold three cards and draw one, in that order: seat 1
    // gets Deck[17] and seat 3 Deck[18], each into slot 4. With no five-card hand after the draw,
    // the exchange is skipped and play is due.
    g.Bid = {0, 1, 0, 5, 0};
    SetHand(g, 1, {"7б", "8б", "9б"});
    SetHand(g, 3, {"7п", "8п", "9п"});
    SetHand(g, 2, {});
    SetHand(g, 4, {});
    DrawFromDeck(r.t, 1);
    EXPECT_EQ(SlotOf(g, 1, "Тч"), 4);
    EXPECT_EQ(SlotOf(g, 3, "Кч"), 4);
    EXPECT_EQ(g.Phase, PhasePlayDue);
    EXPECT_EQ(r.t.action.caption, TextGame);
    EXPECT_TRUE(r.t.action.enabled);
}

TEST(RulesCalls, ExchangeCallDropsOneCardOfEachFiveCardHand) {
    Calls r(PhaseExchangeDue);
    GameState& g = r.g;
    g.Declarer = 2;
    // Seat 4 has bid 0 and holds nothing. Seats 2 and 1 hold five cards each and must give one
    // back; seat 3 holds four.
    g.Bid = {0, 7, 2, 5, 0};
    SetHand(g, 1, {"7б", "8б", "9б", "1б", "Дч"});
    SetHand(g, 2, {"7к", "8к", "9к", "1к", "Тч"});
    SetHand(g, 3, {"7п", "8п", "9п", "1п"});
    SetHand(g, 4, {});
    StartExchangeCall(r.t, 1);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Exchange, 2));
    EXPECT_EQ(g.AnswerNo, 1);
    // Seats 2, 3, 4 (out: nothing to give) and 1.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    // Each five-card seat loses its first, lowest non-trump card, as in the DropOne rows above.
    // Seat 3's four cards are left alone, and the call goes straight to play.
    EXPECT_EQ(HandText(g, 2), "8к 9к 1к Тч");
    EXPECT_EQ(HandText(g, 1), "8б 9б 1б Дч");
    EXPECT_EQ(HandText(g, 3), "7п 8п 9п 1п");
    EXPECT_EQ(g.Phase, PhasePlayDue);
    EXPECT_EQ(r.t.action.caption, TextGame);
}

TEST(RulesCalls, PlayAllStartMakesEveryOtherSeatAnOpponent) {
    struct Case {
        Byte singleBank;
        int bank;
        int bankAfter;
        int reserve;
    };
    // Worked case: with the single bank on and a bank of 40, PlayAllStart leaves 16 in the bank
    // and moves 24 to BankReserve. With the flag off, or the bank already 16, nothing moves.
    const Case cases[] = {{0, 40, 40, 0}, {1, 40, 16, 24}, {1, 16, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        Calls r(PhasePersonPlayAllOffer);
        r.g.PlayAllSingleBank = c.singleBank;
        r.g.Bank = c.bank;
        // PlayAllStart makes the given seat a vardle declarer, turns all three others into helpers
        // and goes straight to play, skipping the help and in-five calls.
        PlayAllStart(r.t, 3);
        EXPECT_EQ(r.g.Bid[3], BidVardle);
        EXPECT_EQ(r.g.Bid[1], BidHelp);
        EXPECT_EQ(r.g.Bid[2], BidHelp);
        EXPECT_EQ(r.g.Bid[4], BidHelp);
        EXPECT_EQ(r.g.Declarer, 3);
        EXPECT_EQ(r.g.Phase, PhasePlayDue);
        EXPECT_EQ(r.g.Bank, c.bankAfter);
        EXPECT_EQ(r.g.BankReserve, c.reserve);
        EXPECT_EQ(r.view.LastSay(3), TextPlayAll);
        EXPECT_TRUE(r.view.Played("WToObyz"));
        EXPECT_EQ(r.t.action.caption, TextGame);
        EXPECT_TRUE(r.t.action.enabled);
    }
}

TEST(RulesCalls, ClosedTrumpComputerDeclarationNamesItsSuit) {
    Rules r;
    // Seat 1: ace and seven of hearts, ace and eight of spades; seat 3: single six of spades.
    r.OpenDeal(BuildDeck({{1, {"Тч", "7ч", "Тп", "8п"}}, {2, {"7к", "8к", "9б", "1б"}}, {3, {"6п", "9к", "1к", "Вк"}},
                          {4, {"Вб", "Дб", "Кб", "Дк"}}}),
               1, true);
    // The first button press starts the call. One timer tick lets seat 1 declare, which fixes
    // Trump, re-sorts seat 1's hand for spades, and turns seat 3's sad intent into help.
    ASSERT_TRUE(ActionPress(r.t));  // the first press starts the call
    ASSERT_TRUE(TimerTick(r.t));
    EXPECT_EQ(r.g.Trump, Spades);
    EXPECT_EQ(r.g.Declarer, 1);
    EXPECT_EQ(r.g.Bid[1], BidVardle);
    EXPECT_EQ(r.g.Bid[3], BidHelp);  // sad only against an amuse
    EXPECT_EQ(r.g.Bid[2], BidNone);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 2));
    EXPECT_EQ(HandText(r.g, 1), "7ч Тч 8п Тп");  // normalised for the named trump
}

TEST(RulesCalls, ClosedTrumpFourPassesAbandonTheDeal) {
    Calls r(PhaseFor(SeatCall::Declaration, 1));
    r.g.ClosedTrump = 1;
    r.g.Trump = NoSuit;
    for (int s = 1; s <= 4; ++s) {
        r.g.ClosedDecision[s] = 0;
        r.g.ClosedTrumpChoice[s] = NoSuit;
    }
    // With every ClosedDecision cleared, the three computer seats pass.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(TableStep(r.t, 0, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhasePersonVardleChoice);  // the person is offered "I vardle" first
    // Phase is set by hand to skip the person's vardle-choice screen, so the person's pass at seat
    // 4 is what ends the deal.
    r.g.Phase = PhaseFor(SeatCall::Declaration, 4);
    ASSERT_TRUE(TableStep(r.t, 1, 0, 0, 1, 0, 0));
    EXPECT_EQ(r.g.Phase, PhaseDealAbandoned);
    EXPECT_TRUE(r.view.Played("WToAlls"));
    EXPECT_EQ(r.t.action.caption, TextSupplementBank);
}

// --- Whole deals through the buttons and the timer ---

TEST(RulesCalls, DarkAmuseByAComputerSeat) {
    Rules r;
    // Seat 2 is dealt first, and position 36 holds the card that ends the dark amuse in seat 2's
    // hand. The deal opens on the dark call at seat 2.
    r.OpenDeal(BuildDeck({{2, {"7к", "8к", "9б", "1б"}}}, {{36, "Тч"}}), 2);
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Dark, 2));
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_TRUE(TimerTick(r.t));
    EXPECT_EQ(r.g.Bid[2], BidAmuse);
    EXPECT_EQ(r.g.Dark[2], 1);
    EXPECT_EQ(r.g.Declarer, 2);
    EXPECT_EQ(r.g.Phase, PhaseDarkTakesAce);
    EXPECT_EQ(r.view.LastSay(2), TextAmuseInDark);
    EXPECT_EQ(r.t.action.caption, TextOK);
    EXPECT_TRUE(r.t.action.enabled);
    // In PhaseDarkTakesAce the timer does nothing; only the button moves the card.
    EXPECT_FALSE(TimerTick(r.t));  // the trump ace waits for the button
    ASSERT_TRUE(ActionPress(r.t));
    // Taking the card empties Deck[36], moves DeckNext by one, clears TrumpCard and TrumpFace, and
    // keeps hearts as Trump. The help call then opens at seat 3, after the declarer.
    EXPECT_EQ(r.g.HandCount[2], 5);
    EXPECT_NE(SlotOf(r.g, 2, "Тч"), 0);
    EXPECT_EQ(r.g.Deck[36], EmptyCard);
    EXPECT_EQ(r.g.DeckNext, 18);
    EXPECT_EQ(r.g.TrumpCard[1], EmptyCard);
    EXPECT_EQ(r.g.TrumpFace, NoSuit);
    EXPECT_EQ(r.g.Trump, Hearts);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 3));
    EXPECT_EQ(CheckConsistency(r.g), "");
}

TEST(RulesCalls, EverybodyPassesUnderThreeTrumpSuits) {
    Rules r;
    // Positions 36, 35 and 34 hold the turned cards for the three trump turns; no hand has what
    // the computer needs to declare under any of them.
    r.OpenDeal(BuildDeck({{1, {"Тп", "Кп", "Дп", "7ч"}},
                          {2, {"Вп", "1п", "9п", "7б"}},
                          {3, {"8п", "7п", "6п", "7к"}},
                          {4, {"Тч", "Тб", "Тк", "8ч"}}},
                         {{36, "9ч"}, {35, "9б"}, {34, "9к"}}),
               1);
    ASSERT_TRUE(ActionPress(r.t));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // TickUntilIdle must report three ticks, one per computer seat, before the table waits on
        // the person.
        EXPECT_EQ(r.TickUntilIdle(), 3);
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 4));
        ASSERT_TRUE(PassPress(r.t));
        ASSERT_EQ(r.g.Phase, PhaseAllPassedVardle);
        ASSERT_TRUE(ActionPress(r.t));
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Amuse, 1));
        EXPECT_EQ(r.TickUntilIdle(), 3);
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Amuse, 4));
        ASSERT_TRUE(PassPress(r.t));
        if (round < 3) {
            ASSERT_EQ(r.g.Phase, PhaseChangeTrump);
            ASSERT_TRUE(ActionPress(r.t));
            // Each change of trump moves TrumpTurn up by one; after the third failed round the
            // deal is abandoned instead.
            EXPECT_EQ(r.g.TrumpTurn, round + 1);
        }
    }
    EXPECT_EQ(r.g.Phase, PhaseDealAbandoned);
    EXPECT_EQ(r.t.action.caption, TextSupplementBank);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Phase, PhaseBetweenDeals);
    // Pressing the supplement button ends the deal with the bank at 32 and every score at -8.
    EXPECT_EQ(r.g.Bank, 32);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.g.Score[s], -8) << s;
}

TEST(RulesCalls, ComputerPlayAllTakesPrecedenceOverThePerson) {
    Rules r;
    r.OpenDeal(BuildDeck({{1, {"Тп", "6п", "8ч", "9б"}}, {4, {"Кп", "Дп", "7ч", "8б"}}, {2, {"7п", "1ч", "1б", "Вк"}},
                          {3, {"8п", "9п", "Вч", "Дк"}}},
                         {{36, "1п"}}),
               4);
    ASSERT_EQ(r.g.PlayAll[1], 1);
    // One open trump lets only one seat qualify; the person's qualification is set beside it.
    r.g.PlayAll[4] = 1;
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Declarer, 1);
    EXPECT_EQ(r.g.Bid[1], BidVardle);
    EXPECT_EQ(r.g.Bid[4], BidHelp);
    EXPECT_EQ(r.g.Phase, PhasePlayDue);
}

TEST(RulesCalls, ComputerPlayAllRightAfterTheDeal) {
    Rules r;
    // Seat 2 qualifies; seats 1 and 3 do not.
    r.OpenDeal(BuildDeck({{2, {"Тп", "6п", "8ч", "9б"}}, {3, {"Кп", "7п", "Вч", "Дк"}}, {1, {"8п", "1ч", "1б", "Вк"}},
                          {4, {"9п", "Дп", "7ч", "8б"}}},
                         {{36, "Вп"}}),
               1);
    // Seat 2 is not the first seat, yet on the first press its play all makes it the declarer and
    // starts play directly.
    ASSERT_EQ(r.g.PlayAll[2], 1);
    ASSERT_EQ(r.g.PlayAll[3], 0);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Declarer, 2);
    EXPECT_EQ(r.g.Phase, PhasePlayDue);
}

TEST(RulesCalls, ClosedTrumpPersonPlaysAllInTheLastQualifyingSuit) {
    Rules r;
    // The person holds ace and six of both hearts and spades under a closed trump. With suits
    // ordered hearts, diamonds, clubs, spades, the choice falls on spades, the last qualifying
    // suit, matching PersonPlayAllSuit above.
    r.OpenDeal(BuildDeck({{4, {"Тч", "6ч", "Тп", "6п"}}, {1, {"7б", "8б", "9к", "1к"}}, {2, {"7к", "8к", "9б", "1б"}},
                          {3, {"Вб", "Вк", "Дб", "Дк"}}}),
               4, true);
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 4));
    // The first press opens the play-all choice with both buttons live; the second accepts it and
    // starts play with seat 4 as a vardle declarer.
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Phase, PhasePersonPlayAllChoice);
    EXPECT_EQ(r.t.action.caption, TextPlayAll);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.Trump, Spades);
    EXPECT_EQ(r.g.PlayAll[4], 1);
    EXPECT_EQ(r.g.Bid[4], BidVardle);
    EXPECT_EQ(r.g.Declarer, 4);
    EXPECT_EQ(r.g.Phase, PhasePlayDue);
}

TEST(RulesCalls, NobodyHelpsAVardleDeclarer) {
    Rules r;
    // Seat 1 holds three trumps; seats 2 and 3 hold none; the person passes.
    r.OpenDeal(BuildDeck({{1, {"7ч", "8ч", "9ч", "7б"}}, {2, {"8б", "9б", "1б", "7к"}}, {3, {"8к", "9к", "1к", "7п"}},
                          {4, {"8п", "9п", "1п", "Вп"}}},
                         {{36, "1ч"}}),
               1);
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_TRUE(TimerTick(r.t));
    ASSERT_EQ(r.g.Declarer, 1);
    EXPECT_EQ(r.TickUntilIdle(), 2);  // seats 2 and 3 pass
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Help, 4));
    EXPECT_EQ(r.t.action.caption, TextIHelp);
    ASSERT_TRUE(PassPress(r.t));
    ASSERT_EQ(r.g.Phase, PhaseNobodyAnswered);
    // With no helper, the press opens the in-five call at seat 2, which goes in five on the first
    // tick.
    ASSERT_TRUE(ActionPress(r.t));
    ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::InFive, 2));
    ASSERT_TRUE(TimerTick(r.t));
    EXPECT_EQ(r.g.Bid[2], BidFive);
    EXPECT_EQ(r.g.Phase, PhaseDiscardDue);
}

TEST(RulesCalls, ThePersonsRequestToGiveCardsEndsWithTheDiscard) {
    Calls r(PhaseDiscardDue);
    r.g.Declarer = 4;
    r.g.Bid = {0, BidHelp, BidNone, BidNone, BidVardle};
    StartDiscardCall(r.t, 1);
    ASSERT_EQ(r.view.LastSay(4), TextCommunicateCards);
    // Forget clears what the view has recorded, so the checks below see only what follows the
    // press.
    r.view.Forget();
    // The person marks slot 1 and presses the button, which gives the marked card away.
    ASSERT_EQ(ClickOwnCard(r.t, 1), HandClick::Marked);
    ASSERT_TRUE(ActionPress(r.t));
    // The bubble shows the name again before the draw, and nothing puts the request back.
    EXPECT_NE(std::find(r.view.namesSaid.begin(), r.view.namesSaid.end(), 4), r.view.namesSaid.end());
    // Letting the timer run out must leave seat 4's discard turn behind and its bubble empty.
    r.TickUntilIdle();
    EXPECT_NE(r.g.Phase, PhaseFor(SeatCall::Discard, 4));
    EXPECT_EQ(r.view.LastSay(4), TextNone);
}

// The person's marks are slot numbers: after the marked cards leave, whichever cards move into those
// slots must not be drawn marked, neither when the hand is drawn at once nor after the draw.
TEST(RulesCalls, ThePersonsMarksLeaveWithTheCardsGivenAway) {
    // Each row gives the call phase, the person's bid, a hand, the slots clicked before the press
    // and the hand expected after it.
    struct Case {
        const char* name;
        int phase;
        Byte bid;
        std::vector<const char*> hand;
        std::vector<int> clicks;  // slots the person clicks before pressing the button
        const char* handAfter;
    };
    const Case cases[] = {
        {"discard three", PhaseFor(SeatCall::Discard, 4), BidAmuse, {"Вб", "Вк", "Вп", "7б"}, {1, 2, 3}, "7б"},
        {"discard one", PhaseFor(SeatCall::Discard, 4), BidVardle, {"Вб", "Вк", "Вп", "7б"}, {2}, "7б Вб Вп"},
        {"exchange the first", PhaseFor(SeatCall::Exchange, 4), BidFive, {"Вб", "Вк", "Вп", "7б", "8б"}, {1},
         "7б 8б Вк Вп"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calls r(c.phase);
        GameState& g = r.g;
        g.Declarer = 4;
        g.Bid = {0, BidNone, BidNone, BidNone, c.bid};
        // For the in-five row the declarer moves to seat 1, so the person at seat 4 is an in-five
        // seat in the exchange call.
        if (c.bid == BidFive) {
            g.Declarer = 1;
            g.Bid[1] = BidVardle;
        }
        SetHandOf(g, 4, c.hand);
        for (int slot : c.clicks) ASSERT_EQ(ClickOwnCard(r.t, slot), HandClick::Marked);
        // The recorded marks are cleared first, so only draws made after this press are checked;
        // at least one must happen, and every recorded mark array must be all zero.
        r.view.personMarksAtDraw.clear();
        ASSERT_TRUE(ActionPress(r.t));
        EXPECT_EQ(HandText(g, 4), c.handAfter);
        ASSERT_FALSE(r.view.personMarksAtDraw.empty());
        for (const auto& marks : r.view.personMarksAtDraw) EXPECT_EQ(marks, (std::array<Byte, 4>{}));
        // Selected must also come back all zero, so no slot stays marked for the cards that moved
        // into it.
        EXPECT_EQ(g.Selected, (std::array<Byte, 4>{}));
    }
}

}  // namespace
}  // namespace vardle::rules_test
