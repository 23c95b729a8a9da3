// Money: the settlement after four tricks, the bank limit, the equal division, the last deal of a
// cycle, the abandoned deal and the unopposed declarer.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

struct Settlement {
    Rules r;
    // After the fourth trick (PhaseAllTricksPlayed), with the codes and tricks given per seat; scores start at 0.
    Settlement(int bank, const std::array<Byte, 5>& bids, const std::array<Byte, 5>& tricks) {
        // Running is called first, and every field set below then holds when SettleDeal is called.
        r.Running(PhaseAllTricksPlayed);
        GameState& g = r.g;
        // With ShowCardsAtEnd off, every hand stays empty after settling;
        // HandsAtStartAreShownAtTheEnd turns it on to check the shown hands.
        g.ShowCardsAtEnd = 0;
        g.PlayerSlot = SlotClubFirst;
        g.Bank = bank;
        // CycleDeals and Kon of 10 keep the deal away from the last deal of a cycle (the last-deal
        // tests use 300) and from a multiple of thirty, so only the bank decides whether leaving
        // is offered.
        g.CycleDeals = 10;
        g.Kon = 10;
        g.TrickNo = 5;
        for (int s = 1; s <= 4; ++s) {
            g.Bid[s] = bids[s];
            g.Tricks[s] = tricks[s];
            g.Score[s] = 0;
            SetHand(g, s, {});
            // The loop overwrites Declarer, so it ends as the last seat whose code is BidVardle or
            // BidAmuse; with neither, Declarer stays as Running left it.
            if (bids[s] == BidVardle || bids[s] == BidAmuse) g.Declarer = static_cast<Byte>(s);
        }
        // Every score starts at 0, so TotalScore starts equal to BaseScore.
        g.TotalScore = g.BaseScore;
    }
};

TEST(RulesSettlement, SharesAndPenalties) {
    struct Case {
        const char* name;
        int bank;
        std::array<Byte, 5> bids;
        std::array<Byte, 5> tricks;
        std::array<int, 5> scores;
        int bankAfter;
        Byte bankEmptied;
    };
    // Per-trick shares are the bank divided by 4 and truncated: 16 gives 4, so 3 tricks win 12 and
    // 1 wins 4, while banks of 18 and 23 give 4 and 5. Seats that lose pay either the bank or
    // twice it, and bankAfter is the sum of those payments: 32 + 16 = 48 in the amuse case, and 20
    // + 20 = 40 when two seats lose a bank of 20. A bank left at 0 sets bankEmptied.
    const Case cases[] = {
        {"vardle 3, helper 1", 16, {0, 1, 5, 0, 0}, {0, 3, 1, 0, 0}, {0, 12, 4, 0, 0}, 0, 1},
        {"amuse 1, opponents 3 and 0", 16, {0, 5, 2, 6, 0}, {0, 3, 1, 0, 0}, {0, 12, 4 - 32, -16, 0}, 48, 0},
        {"bank 18: shares truncate", 18, {0, 0, 1, 5, 0}, {0, 0, 3, 1, 0}, {0, 0, 12, 4, 0}, 0, 1},
        {"two and two", 16, {0, 1, 0, 0, 7}, {0, 2, 0, 0, 2}, {0, 8, 0, 0, 8}, 0, 1},
        {"declarer takes all four, opponents pay", 20, {0, 5, 5, 1, 0}, {0, 0, 0, 4, 0}, {0, -20, -20, 20, 0}, 40, 0},
        {"declarer without a trick", 16, {0, 0, 0, 7, 1}, {0, 0, 0, 4, 0}, {0, 0, 0, 16, -32}, 32, 0},
        {"vardle with one trick pays double", 16, {0, 1, 5, 5, 0}, {0, 1, 3, 0, 0}, {0, 4 - 32, 12, -16, 0}, 48, 0},
        {"a helper without a trick loses the deal", 16, {0, 2, 5, 6, 5}, {0, 2, 1, 0, 1}, {0, 8, 4, -16, 4}, 16, 0},
        {"opponent with one trick alone", 16, {0, 2, 6, 0, 0}, {0, 3, 1, 0, 0}, {0, 12, 4, 0, 0}, 0, 1},
        {"a seat out of the deal takes no part", 16, {0, 1, 0, 0, 0}, {0, 4, 0, 0, 0}, {0, 16, 0, 0, 0}, 0, 1},
        {"odd bank, one trick each", 23, {0, 1, 5, 5, 5}, {0, 1, 1, 1, 1}, {0, 5 - 46, 5, 5, 5}, 46, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settlement st(c.bank, c.bids, c.tricks);
        GameState& g = st.r.g;
        SettleDeal(st.r.t, 1);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Score[s], c.scores[s]) << "seat " << s;
        EXPECT_EQ(g.Bank, c.bankAfter);
        EXPECT_EQ(g.BankEmptied, c.bankEmptied);
        // After every settlement, TotalScore must equal BaseScore plus seat 4's score.
        EXPECT_EQ(g.TotalScore, g.BaseScore + g.Score[4]);
        EXPECT_EQ(g.Phase, PhaseBetweenDeals);
        // The sound tells a paid-out bank (WTo16Bk) from one that carries over (WToPrik).
        EXPECT_TRUE(st.r.view.Played(c.bankEmptied ? "WTo16Bk" : "WToPrik"));
        EXPECT_EQ(st.r.t.action.caption, TextNextGame);
        EXPECT_TRUE(st.r.t.action.enabled);
        EXPECT_EQ(st.r.t.pass.caption, TextExitToMenu);
        // With the club slot and a deal that is not the last, leaving is offered only once the
        // bank is paid out.
        EXPECT_EQ(st.r.t.pass.enabled, c.bankEmptied != 0);
    }
}

TEST(RulesSettlement, ThePersonHearsHowItWent) {
    struct Case {
        const char* name;
        std::array<Byte, 5> bids;
        std::array<Byte, 5> tricks;
        const char* wave;  // nullptr: neither sound
    };
    // Only seat 4's code and tricks matter here: the same single trick sounds WKoBadX under one
    // code and WKoGutX under another, and a seat 4 with code 0 hears neither.
    const Case cases[] = {
        {"opponent without a trick", {0, 1, 0, 0, 5}, {0, 4, 0, 0, 0}, "WKoBadX"},
        {"declarer with one trick", {0, 5, 0, 0, 2}, {0, 3, 0, 0, 1}, "WKoBadX"},
        {"opponent with one trick", {0, 1, 0, 0, 6}, {0, 3, 0, 0, 1}, "WKoGutX"},
        {"declarer with two tricks", {0, 5, 0, 0, 1}, {0, 2, 0, 0, 2}, "WKoGutX"},
        {"out of the deal", {0, 1, 5, 0, 0}, {0, 2, 2, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settlement st(16, c.bids, c.tricks);
        SettleDeal(st.r.t, 1);
        const RecordingView& v = st.r.view;
        if (c.wave) {
            EXPECT_TRUE(v.Played(c.wave));
        } else {
            EXPECT_FALSE(v.Played("WKoBadX"));
            EXPECT_FALSE(v.Played("WKoGutX"));
        }
    }
}

TEST(RulesSettlement, NextDealAfterAPaidOutBankTakesANewStake) {
    Settlement st(16, {0, 1, 5, 0, 0}, {0, 3, 1, 0, 0});
    GameState& g = st.r.g;
    SettleDeal(st.r.t, 1);
    ASSERT_EQ(g.Bank, 0);
    ASSERT_EQ(g.BankEmptied, 1);
    PresetNextDeck(g, BuildDeck({}, {{36, "9б"}}));
    // Between deals, ActionPress starts the next deal, and the new 16 = 4 × 4 stake comes out of
    // each seat's score.
    ASSERT_TRUE(ActionPress(st.r.t));
    EXPECT_EQ(g.Bank, 16);
    EXPECT_EQ(g.Score[1], 12 - 4);
    EXPECT_EQ(g.Score[2], 4 - 4);
    EXPECT_EQ(g.Score[3], -4);
    EXPECT_EQ(g.Score[4], -4);
}

TEST(RulesSettlement, SingleBankPlayAllGivesTheReserveBack) {
    struct Case {
        const char* name;
        int seatOut;  // 0: all four seats play
        std::array<Byte, 5> tricks;
        std::array<int, 5> scores;
        int bankAfter;
        Byte bankEmptied;
    };
    // Seat 2 plays all for a bank of 16 out of 40. With all four seats in, some seat always pays;
    // taking seat 4 out of the deal shows the case where nobody pays.
    const Case cases[] = {
        {"nobody pays", 4, {0, 1, 2, 1, 0}, {0, 4, 8, 4, 0}, 24, 0},
        {"the declarer and an opponent pay", 0, {0, 2, 1, 1, 0}, {0, 8, 4 - 32, 4, -16}, 32 + 16 + 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r;
        r.Running(PhasePersonPlayAllOffer);
        GameState& g = r.g;
        g.PlayAllSingleBank = 1;
        g.PlayerSlot = SlotClubFirst;
        g.ShowCardsAtEnd = 0;
        g.Bank = 40;
        // PlayAllStart splits the 40 into a playing bank of 16 and a reserve of 24. Settling pays
        // the reserve back into the bank: with nobody paying, the bank ends at 24; with seat 2
        // paying 32 and seat 4 paying 16, it ends at 32 + 16 + 24 = 72.
        PlayAllStart(r.t, 2);
        ASSERT_EQ(g.Bank, 16);
        ASSERT_EQ(g.BankReserve, 24);
        // The phase is moved straight to the end of the tricks, and the tricks are set by hand
        // rather than played.
        g.Phase = PhaseAllTricksPlayed;
        // Setting BidNone takes the seat out of the deal; in the first case seat 4 then has no
        // trick and pays nothing.
        if (c.seatOut) g.Bid[c.seatOut] = BidNone;
        for (int s = 1; s <= 4; ++s) g.Tricks[s] = c.tricks[s];
        SettleDeal(r.t, 1);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Score[s], c.scores[s]) << "seat " << s;
        EXPECT_EQ(g.Bank, c.bankAfter);
        EXPECT_EQ(g.BankReserve, 0);
        EXPECT_EQ(g.BankEmptied, c.bankEmptied);
    }
}

TEST(RulesSettlement, BankLimitDividesTheBank) {
    // The amuse declarer fails against a bank of 10240: it pays 20480.
    Settlement st(10240, {0, 2, 5, 0, 0}, {0, 0, 4, 0, 0});
    GameState& g = st.r.g;
    // The loss doubles the bank to 2 × 10240 = 20480, which reaches the limit, so it is divided at
    // once: each seat gains 20480 / 4 = 5120, the bank ends at 0 and leaving is enabled.
    SettleDeal(st.r.t, 1);
    EXPECT_TRUE(st.r.view.Informed(Notice::BankLimit));
    EXPECT_TRUE(st.r.view.Played("WToAlls"));
    EXPECT_EQ(g.Bank, 0);
    EXPECT_EQ(g.BankEmptied, 1);
    EXPECT_EQ(g.Score[1], -20480 + 5120);
    EXPECT_EQ(g.Score[2], 10240 + 5120);
    EXPECT_EQ(g.Score[3], 5120);
    EXPECT_EQ(g.Score[4], 5120);
    EXPECT_EQ(g.TotalScore, g.BaseScore + 5120);
    EXPECT_TRUE(st.r.t.pass.enabled);
}

TEST(RulesSettlement, BankJustBelowTheLimitStays) {
    // 19996 = 2 x 9998 stays; the limit is 20000.
    Settlement st(9998, {0, 2, 5, 0, 0}, {0, 0, 4, 0, 0});
    SettleDeal(st.r.t, 1);
    EXPECT_FALSE(st.r.view.Informed(Notice::BankLimit));
    EXPECT_EQ(st.r.g.Bank, 19996);
    EXPECT_EQ(st.r.g.BankEmptied, 0);
}

TEST(RulesSettlement, ABankThatReachesTheLimitIsDivided) {
    // The helper at seat 2 takes no trick and pays the bank it played for: the new bank is that bank.
    struct Case {
        int bank;
        bool divided;
    };
    const Case cases[] = {{BankLimit - 1, false}, {BankLimit, true}, {BankLimit + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        // Seat 1 takes all four tricks and gains the bank. Seat 2 takes none and pays the bank,
        // which becomes the new bank. At BankLimit - 1 nothing is divided; at BankLimit and above,
        // each seat also gains bank / 4.
        Settlement st(c.bank, {0, BidVardle, BidHelp, 0, 0}, {0, 4, 0, 0, 0});
        const GameState& g = st.r.g;
        SettleDeal(st.r.t, 1);
        EXPECT_EQ(st.r.view.Informed(Notice::BankLimit), c.divided);
        EXPECT_EQ(g.Bank, c.divided ? 0 : c.bank);
        EXPECT_EQ(g.BankEmptied, c.divided ? 1 : 0);
        const std::int32_t share = c.divided ? c.bank / 4 : 0;  // 4999, 5000 and 5000: no halves here
        EXPECT_EQ(g.Score[1], c.bank + share);
        EXPECT_EQ(g.Score[2], -c.bank + share);
        EXPECT_EQ(g.Score[3], share);
        EXPECT_EQ(g.Score[4], share);
        EXPECT_EQ(st.r.t.pass.enabled, c.divided) << "leaving needs a paid-out bank";
    }
}

TEST(RulesSettlement, DivideBankRoundsHalvesToEven) {
    struct Case {
        int bank;
        int share;
    };
    // DivideBank rounds bank / 4 to the nearest whole, with halves going to even: 18 gives 4.5 →
    // 4, 22 gives 5.5 → 6, 26 gives 6.5 → 6, 10 gives 2.5 → 2 and 20482 gives 5120.5 → 5120, while
    // 23 gives 5.75 → 6 and 21 gives 5.25 → 5. Settlement shares truncate instead.
    const Case cases[] = {{16, 4}, {18, 4}, {22, 6}, {21, 5}, {23, 6}, {26, 6}, {30, 8},
                          {2, 0}, {6, 2}, {10, 2}, {14, 4}, {0, 0}, {20480, 5120}, {20482, 5120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        Rules r;
        r.g.Bank = c.bank;
        // Distinct starting scores show that the share is added to each seat rather than replacing
        // its score.
        for (int s = 1; s <= 4; ++s) r.g.Score[s] = 100 * s;
        DivideBank(r.t);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.g.Score[s], 100 * s + c.share) << s;
        EXPECT_EQ(r.g.Bank, 0);
        // TotalScore is refreshed from seat 4 after the division as well.
        EXPECT_EQ(r.g.TotalScore, r.g.BaseScore + r.g.Score[4]);
    }
}

TEST(RulesSettlement, LastLocalDealDividesTheBank) {
    Settlement st(16, {0, 2, 5, 0, 0}, {0, 1, 3, 0, 0});  // lost: the bank becomes 32
    GameState& g = st.r.g;
    // A CycleDeals of 300 makes this the last deal, so the bank of 32 left by the lost deal is
    // divided: 8 a seat.
    g.CycleDeals = 300;
    SettleDeal(st.r.t, 1);
    EXPECT_TRUE(st.r.view.Informed(Notice::LastDeal));
    EXPECT_EQ(g.Bank, 0);
    EXPECT_EQ(g.BankEmptied, 1);
    EXPECT_EQ(g.Score[1], 4 - 32 + 8);
    EXPECT_EQ(g.Score[2], 12 + 8);
    EXPECT_EQ(g.Score[3], 8);
    EXPECT_EQ(st.r.t.action.caption, TextNextGame);
    // After the last deal no next game is offered; only leaving is.
    EXPECT_FALSE(st.r.t.action.enabled);
    EXPECT_EQ(st.r.t.pass.caption, TextExitToMenu);
    EXPECT_TRUE(st.r.t.pass.enabled);
}

TEST(RulesSettlement, LastLocalDealWithAnEmptyBank) {
    Settlement st(16, {0, 1, 5, 0, 0}, {0, 3, 1, 0, 0});
    GameState& g = st.r.g;
    g.CycleDeals = 300;
    SettleDeal(st.r.t, 1);
    // With the bank already paid out there is nothing to divide, so no LastDeal notice appears,
    // yet the next game is still refused.
    EXPECT_FALSE(st.r.view.Informed(Notice::LastDeal));
    EXPECT_EQ(g.Phase, PhaseBetweenDeals);
    EXPECT_FALSE(st.r.t.action.enabled);
    EXPECT_TRUE(st.r.t.pass.enabled);
}

TEST(RulesSettlement, AccountBlockEndsAtAMultipleOfThirty) {
    for (int kon : {59, 60}) {
        SCOPED_TRACE(kon);
        Settlement st(16, {0, 1, 5, 0, 0}, {0, 3, 1, 0, 0});
        GameState& g = st.r.g;
        g.PlayerSlot = SlotAccount;
        g.Kon = kon;
        // CycleDeals follows Kon within a block of thirty: Kon 59 is deal 29 and Kon 60 is deal
        // 30.
        g.CycleDeals = kon % 30 == 0 ? 30 : kon % 30;
        SettleDeal(st.r.t, 1);
        // For the account slot, a paid-out bank alone does not enable leaving, unlike the club
        // slot in SharesAndPenalties; only a deal at a multiple of thirty swaps the next game for
        // leaving.
        EXPECT_EQ(st.r.t.action.enabled, kon % 30 != 0);
        EXPECT_EQ(st.r.t.pass.enabled, kon % 30 == 0);
    }
}

TEST(RulesSettlement, HandsAtStartAreShownAtTheEnd) {
    Settlement st(16, {0, 1, 5, 0, 0}, {0, 3, 1, 0, 0});
    GameState& g = st.r.g;
    g.ShowCardsAtEnd = 1;
    // Seats 1 and 2 get stored starting hands with matching values; after settling, each shows
    // four cards again, while seat 3, with nothing stored, shows none.
    for (int slot = 1; slot <= 4; ++slot) {
        g.HandAtStart[1][slot] = MakeCard(slot + 5, 1);
        g.HandAtStartValue[1][slot] = static_cast<Byte>(slot + 5);
        g.HandAtStart[2][slot] = MakeCard(slot, 2);
        g.HandAtStartValue[2][slot] = static_cast<Byte>(slot);
    }
    SettleDeal(st.r.t, 1);
    EXPECT_EQ(HandText(g, 1), "Вч Дч Кч Тч");
    EXPECT_EQ(HandText(g, 2), "6б 7б 8б 9б");
    EXPECT_EQ(g.HandCount[1], 4);
    EXPECT_EQ(g.HandCount[2], 4);
    EXPECT_EQ(HandText(g, 3), "");
}

TEST(RulesSettlement, UnopposedDeclarerTakesTheBank) {
    Rules r;
    r.Running(PhaseDeclarerUnopposed);
    GameState& g = r.g;
    g.PlayerSlot = SlotClubFirst;
    g.CycleDeals = 12;
    g.Declarer = 3;
    g.Bank = 48;
    // Pressing action in this phase settles without tricks: declarer seat 3 takes the whole bank
    // of 48, and the bank counts as paid out.
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(g.Score[3], 48);
    EXPECT_EQ(g.Bank, 0);
    EXPECT_EQ(g.BankEmptied, 1);
    EXPECT_EQ(g.Phase, PhaseBetweenDeals);
    EXPECT_TRUE(r.view.Played("WToAlls"));
    EXPECT_EQ(r.t.action.caption, TextNextGame);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_EQ(r.t.pass.caption, TextExitToMenu);
    EXPECT_TRUE(r.t.pass.enabled);
}

TEST(RulesSettlement, AbandonedDealSupplementsTheBank) {
    Rules r;
    r.Running(PhaseDealAbandoned);
    GameState& g = r.g;
    g.PlayerSlot = SlotClubFirst;
    g.CycleDeals = 12;
    g.Bank = 16;
    for (int s = 1; s <= 4; ++s) g.Score[s] = -4;
    // An abandoned deal takes a second stake: each seat pays 4 more, so the bank doubles from 16
    // to 32 and every score goes from -4 to -8.
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(g.Bank, 32);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Score[s], -8) << s;
    EXPECT_EQ(g.TotalScore, g.BaseScore - 8);
    EXPECT_EQ(g.Phase, PhaseBetweenDeals);
    EXPECT_TRUE(r.view.Played("WToPrik"));
    EXPECT_EQ(r.t.action.caption, TextNextGame);
    EXPECT_TRUE(r.t.action.enabled);
    // The bank was not paid out, so leaving stays disabled.
    EXPECT_FALSE(r.t.pass.enabled);
    // The bank was not paid out: the next deal takes no stake.
    PresetNextDeck(g, BuildDeck({}, {{36, "9б"}}));
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(g.Bank, 32);
    EXPECT_EQ(g.Score[1], -8);
}

TEST(RulesSettlement, AbandonInTheLastDealDividesInstead) {
    Rules r;
    r.Running(PhaseFor(SeatCall::Amuse, 4));
    GameState& g = r.g;
    g.PlayerSlot = SlotClubFirst;
    g.CycleDeals = 300;
    g.TrumpTurn = 3;
    g.AnswerNo = 4;
    g.Bank = 40;
    for (int s = 1; s <= 4; ++s) g.Score[s] = -10;
    SetHand(g, 4, {"7б", "8б"});
    // In the last deal of the cycle, this pass divides the bank of 40 instead of abandoning the
    // deal: 10 a seat brings every -10 to 0.
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_TRUE(r.view.Informed(Notice::LastDeal));
    EXPECT_EQ(g.Bank, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Score[s], 0) << s;
    EXPECT_NE(g.Phase, PhaseDealAbandoned);
    EXPECT_FALSE(r.t.action.enabled);
    EXPECT_TRUE(r.t.pass.enabled);
}

}  // namespace
}  // namespace vardle::rules_test
