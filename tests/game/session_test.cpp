// Opening the table for the person, a new name at the table, leaving it, and the figures the end of
// a game hands over.
#include "game/seat_map.h"
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// Opening figures for a club member: Kon 7 and a score of 120 carry over. The name keeps two
// trailing spaces, so the trimmed plate can be told apart from the stored name.
TableOpening MemberOpening() {
    TableOpening o;
    o.playerSlot = SlotClubFirst + 1;
    o.kon = 7;
    o.score = 120;
    o.personName = "Ann  ";
    o.closedTrump = 0;
    o.playAllSingleBank = 1;
    o.guardCasual = 1;
    o.showCardsAtEnd = 0;
    return o;
}

// A table with its shuffle seeded, as the window seeds it once.
struct Seeded : Rules {
    // A fixed seed makes OpenTable deal the same first deal on every run.
    Seeded() { SeedShuffle(g, 2024); }
};

TEST(OpenTable, TakesThePersonAndTheOptionsAndDeals) {
    Seeded r;
    OpenTable(r.t, MemberOpening());
    const GameState& g = r.g;
    EXPECT_EQ(g.PlayerSlot, SlotClubFirst + 1);
    // KonAtOpen keeps the count given at opening, while Kon and CycleDeals include the deal
    // OpenTable starts, so 7 becomes 8.
    EXPECT_EQ(g.KonAtOpen, 7);
    EXPECT_EQ(g.Kon, 8) << "the first deal counts";
    EXPECT_EQ(g.CycleDeals, 8);
    EXPECT_EQ(g.BaseScore, 120);
    // The first deal's stake is taken at once, so TotalScore is 120 - Stake rather than BaseScore.
    EXPECT_EQ(g.TotalScore, 120 - Stake);
    EXPECT_EQ(g.PersonName, "Ann  ");
    EXPECT_EQ(g.SeatName[4], "Ann") << "the plate shows the name without trailing spaces";
    EXPECT_EQ(g.PlayAllSingleBank, 1);
    EXPECT_EQ(g.GuardCasual, 1);
    EXPECT_EQ(g.ShowCardsAtEnd, 0);
    EXPECT_EQ(g.GameOn, 1);
    EXPECT_EQ(g.DealStarted, 1);
    EXPECT_EQ(g.FirstSeat, 4) << "deal 8 of the member: 8 mod 4 is the person's";
    EXPECT_EQ(r.view.dealsShown, 1);
    // The opened state must pass CheckConsistency with an empty report.
    EXPECT_EQ(CheckConsistency(g), "");
}

TEST(OpenTable, OpenOrClosedTrumpAsChosen) {
    for (Byte closed : {0, 1}) {
        SCOPED_TRACE(int(closed));
        Seeded r;
        TableOpening o = MemberOpening();
        o.closedTrump = closed;
        OpenTable(r.t, o);
        EXPECT_EQ(r.g.ClosedTrump, closed);
        EXPECT_EQ(r.g.Trump == NoSuit, closed == 1) << "only an open trump is turned";
    }
}

TEST(OpenTable, ALocalTableForgetsAnEarlierLanGame) {
    // Left over from a LAN game, the mode would force a closed trump and deal by the join order.
    Seeded r;
    // State left over from a LAN game: OpenTable must reset the mode, keep the trump open, give no
    // LAN notice and put the computer's name back on seat 1.
    r.g.NetworkMode = 1;
    r.g.NetSeat = 2;
    OpenTable(r.t, MemberOpening());
    EXPECT_EQ(r.g.NetworkMode, 0);
    EXPECT_EQ(r.g.ClosedTrump, 0);
    EXPECT_FALSE(r.view.Informed(Notice::OpenTrumpOnLan));
    EXPECT_EQ(r.g.SeatName[1], "PC");
}

TEST(OpenTable, AgainAfterAGameStartsFromTheNewFigures) {
    Seeded r;
    OpenTable(r.t, MemberOpening());
    // The first game's scores are changed before closing, to show that none of them reach the new
    // table.
    r.g.Score = {0, 50, -10, -20, -20};
    CloseTable(r.t);
    TableOpening o;
    o.personName = "Bo";
    // A default TableOpening carries only a name: the slot becomes SlotNewPlayer, Kon starts at 1,
    // every seat pays Stake from 0 into OpeningBank, and GuardCasual is off.
    OpenTable(r.t, o);
    EXPECT_EQ(r.g.PlayerSlot, SlotNewPlayer);
    EXPECT_EQ(r.g.Kon, 1);
    EXPECT_EQ(r.g.BaseScore, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.g.Score[s], -Stake) << s;
    EXPECT_EQ(r.g.Bank, OpeningBank);
    EXPECT_EQ(r.g.GuardCasual, 0);
    EXPECT_EQ(r.g.SeatName[4], "Bo");
}

TEST(RenamePerson, TheOwnPlateAndBubbleShowTheNewName) {
    Seeded r;
    OpenTable(r.t, MemberOpening());
    // Forget clears the view's record, so namesSaid holds only what the rename says.
    r.view.Forget();
    const GameState before = r.g;
    RenamePerson(r.t, "Carla");
    EXPECT_EQ(r.g.PersonName, "Carla");
    EXPECT_EQ(r.g.SeatName[4], "Carla");
    EXPECT_EQ(r.view.namesSaid, std::vector<int>{4});
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(r.g.SeatName[s], before.SeatName[s]) << s;
    EXPECT_EQ(r.g.Phase, before.Phase);
    // The next deal keeps the new name.
    r.g.Phase = PhaseBetweenDeals;
    r.g.DealStarted = 2;
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(r.g.SeatName[4], "Carla");
}

TEST(CloseTable, AClosedTableTakesNoStep) {
    Seeded r;
    OpenTable(r.t, MemberOpening());
    ASSERT_TRUE(ActionPress(r.t));  // the first press starts the deal and the timer
    // After the first step, closing stops the game and its timer; every later input is refused and
    // leaves the phase and hand unchanged.
    CloseTable(r.t);
    EXPECT_EQ(r.g.GameOn, 0);
    EXPECT_EQ(r.g.TimerOn, 0);
    const GameState before = r.g;
    EXPECT_FALSE(TimerTick(r.t));
    EXPECT_FALSE(ActionPress(r.t));
    EXPECT_FALSE(PassPress(r.t));
    EXPECT_EQ(ClickOwnCard(r.t, 1), HandClick::Ignored);
    EXPECT_EQ(r.g.Phase, before.Phase);
    EXPECT_EQ(HandText(r.g, 4), HandText(before, 4));
    EXPECT_EQ(r.view.gamesEnded, 0) << "leaving midway is no end of a game";
}

TEST(GameEnded, CarriesTheFiguresOfTheGameThatEnds) {
    struct Case {
        const char* what;
        Byte slot;
        Byte networkMode;
        bool lan, tournament;
    };
    const Case cases[] = {
        {"club member", SlotClubFirst, 0, false, false},
        {"account", SlotAccount, 0, false, false},
        {"LAN", SlotClubFirst, 1, true, false},
        {"tournament", SlotTournament, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules r;
        r.Running(PhaseBetweenDeals);
        GameState& g = r.g;
        // A paid-out bank lets PassPress leave between deals and end the game.
        g.BankEmptied = 1;
        g.PlayerSlot = c.slot;
        g.NetworkMode = c.networkMode;
        g.NetSeat = 1;
        g.Kon = 42;
        g.KonAtOpen = 30;
        g.Score = {0, 5, 6, 7, -18};
        g.BaseScore = 100;
        g.TotalScore = 82;
        g.PersonName = "Dora";
        g.SeatName = {"", "Ed", "Fay", "Gus", "Dora"};
        ASSERT_TRUE(PassPress(r.t));
        ASSERT_EQ(r.view.gamesEnded, 1);
        const GameEnd& end = r.view.lastEnd;
        EXPECT_EQ(end.score, -18);
        // dealsPlayed is Kon minus KonAtOpen, 42 - 30 = 12, and score is seat 4's -18.
        EXPECT_EQ(end.dealsPlayed, 12);
        EXPECT_EQ(end.kon, 42);
        EXPECT_EQ(end.konAtOpen, 30);
        EXPECT_EQ(end.totalScore, 82);
        EXPECT_EQ(end.playerSlot, c.slot);
        // lanGame follows NetworkMode and tournament follows SlotTournament; the account slot is
        // neither.
        EXPECT_EQ(end.lanGame, c.lan);
        EXPECT_EQ(end.tournament, c.tournament);
        EXPECT_EQ(end.personName, "Dora");
        EXPECT_EQ(end.seatNames[1], "Ed");
        EXPECT_EQ(end.seatNames[3], "Gus");
        EXPECT_EQ(end.seatNames[4], "Dora");
        EXPECT_EQ(g.GameOn, 0) << "leaving closes the table";
        EXPECT_FALSE(r.view.timerOn);
    }
}

TEST(EndGameHere, MidDealOnlyExitIsLeft) {
    Rules r;
    r.Running(PhaseFor(SeatCall::Trick, 2));
    r.g.BankEmptied = 0;
    // Action is enabled just before, so the test shows that EndGameHere disables it.
    SetButton(r.t, Button::Action, TextOK, true);
    // Mid-deal and with the bank not paid out, EndGameHere still moves to between deals, stops the
    // computer's steps and leaves only the exit enabled.
    EndGameHere(r.t);
    EXPECT_EQ(r.g.Phase, PhaseBetweenDeals);
    EXPECT_FALSE(TimerTick(r.t)) << "no computer takes a step any more";
    EXPECT_FALSE(r.t.action.enabled);
    EXPECT_EQ(r.t.pass.caption, TextExitToMenu);
    EXPECT_TRUE(r.t.pass.enabled);
    ASSERT_TRUE(PassPress(r.t));
    EXPECT_EQ(r.view.gamesEnded, 1) << "leaving ends the game with its figures";
}

TEST(FreeToLeave, LeavingBetweenDealsNeedsTheBankPaidOutOrThisLeave) {
    for (bool free : {false, true}) {
        SCOPED_TRACE(free);
        Rules r;
        r.Running(PhaseBetweenDeals);
        r.g.BankEmptied = 0;
        // FreeToLeave lets PassPress leave even though the bank was not paid out.
        if (free) FreeToLeave(r.g);
        EXPECT_EQ(PassPress(r.t), free);
        EXPECT_EQ(r.view.gamesEnded, free ? 1 : 0);
    }
}

TEST(NameSeat, NamesOnlyTheFourSeats) {
    Rules r;
    // Seats 1 to 4 take the name as given, trailing space kept; seats 0 and 5 are ignored, so
    // index 0 stays empty.
    NameSeat(r.g, 2, "Ivo ");
    NameSeat(r.g, 0, "nobody");
    NameSeat(r.g, 5, "nobody");
    EXPECT_EQ(r.g.SeatName[2], "Ivo ");
    EXPECT_EQ(r.g.SeatName[0], "");
}

// Steps decided on another machine.
TEST(DeclarationArrived, APersonsDeclarationBringsItsTrumpTakenOnlyWhenAccepted) {
    struct Case {
        const char* what;
        bool betweenDeals;
        int code;
        Byte trump;
        bool accepted;
        Byte trumpAfter;
    };
    const Case cases[] = {
        {"vardle with its suit", false, BidVardle, Spades, true, Spades},
        {"vardle without a suit", false, BidVardle, NoSuit, false, NoSuit},
        {"a step out of turn", true, BidVardle, Spades, false, NoSuit},
        {"a pass names no suit", false, BidNone, NoSuit, true, NoSuit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules r;
        // The deck fixes seat 1's hand, and the first action press asks seat 1 to declare.
        r.OpenDeal(BuildDeck({{1, {"Тч", "7ч", "Тп", "8п"}}}), 1, true);
        ASSERT_TRUE(ActionPress(r.t));  // the first press starts the call: seat 1 is asked
        ASSERT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 1));
        if (c.betweenDeals) r.g.Phase = PhaseBetweenDeals;
        // A declaration is accepted only while it is that seat's turn and, for BidVardle, only
        // with a suit; a refused one leaves Trump at NoSuit. A pass is accepted without a suit.
        EXPECT_EQ(DeclarationArrived(r.t, true, c.code, c.trump), c.accepted);
        EXPECT_EQ(r.g.Trump, c.trumpAfter);
        if (c.accepted && c.code == BidVardle) {
            // An accepted BidVardle makes seat 1 the declarer.
            EXPECT_EQ(r.g.Declarer, 1);
        }
    }
}

TEST(DealArrived, PlaysTheDeckWithItsOptionsButATournamentKeepsItsGuard) {
    for (bool tournament : {false, true}) {
        SCOPED_TRACE(tournament ? "tournament" : "LAN client");
        Rules r;
        TableOpening opening;
        opening.guardCasual = 0;
        // The opening asks for no guard, while the arriving deal asks for one.
        PrepareLanTable(r.t, opening);
        if (tournament)
            EnterTournament(r.g, 2);
        else
            EnterNetworkGame(r.g, 2, 2);
        // A card seen in an earlier deal, used to check that DealArrived forgets it.
        r.g.SeenCards[3] = C("Тч");
        ArrivedDeal d;
        d.deck = BuildDeck({{4, {"Тп", "Кп", "Дп", "Вп"}}});
        // The values come from the deck itself, so the arrived deal can pass CheckConsistency.
        for (int i = 1; i <= 36; ++i) d.values[i] = CardValue(d.deck[i]);
        d.closedTrump = 1;
        d.playAllSingleBank = 1;
        d.guardCasual = 1;
        DealArrived(r.t, d, true);
        EXPECT_EQ(r.g.GameOn, 1);
        EXPECT_EQ(r.g.ClosedTrump, 1);
        EXPECT_EQ(r.g.PlayAllSingleBank, 1);
        // A LAN client takes every option from the arrived deal; a tournament keeps the
        // GuardCasual it opened with.
        EXPECT_EQ(r.g.GuardCasual, tournament ? 0 : 1);
        EXPECT_EQ(r.g.SeenCards[3], EmptyCard) << "nothing seen of the last deal is remembered";
        EXPECT_EQ(CheckConsistency(r.g), "");
    }
}

}  // namespace
}  // namespace vardle::rules_test
