// Money: the stake, the settlement after four tricks, abandoned and unopposed deals, the bank limit
// and the end of a cycle.
#include "table.h"

namespace vardle {
namespace {

// Scores and the bank changed: the plates and the bank panel show the new figures.
void RefreshScores(Table& t) {
    // Keeps TotalScore equal to BaseScore + Score[4], which CheckConsistency demands.
    t.g.TotalScore = t.g.BaseScore + t.g.Score[4];
    t.view->DrawSeatPlates();
    t.view->DrawDealPanel();
}

// Integer shares per trick count: a bank of 30 gives 7, 15, 21 and 30 for one to four tricks.
// Three quarters is 3 * (30 / 4) = 21, not 22, and no tricks gets nothing.
std::int32_t ShareFor(int tricks, std::int32_t bank) {
    switch (tricks) {
    case 1: return bank / 4;
    case 2: return bank / 2;
    case 3: return 3 * (bank / 4);
    case 4: return bank;
    default: return 0;
    }
}

// Bank / 4 to the nearest integer, halves to the even neighbour.
std::int32_t QuarterRoundedEven(std::int32_t bank) {
    // Division truncates toward zero, so a negative remainder is lifted into 0..3 with q one
    // lower. For -6 this gives q -2 and r 2, and -2 is even, so it stays; 14 gives q 3 and r 2,
    // and 3 is odd, so the result is 4.
    std::int32_t q = bank / 4;
    std::int32_t r = bank % 4;
    if (r < 0) {
        r += 4;
        --q;
    }
    if (r > 2 || (r == 2 && (q & 1))) ++q;
    return q;
}

bool CycleComplete(const GameState& g) { return g.CycleDeals >= CycleLength(g); }

// Next game is offered only on the machine that runs the shared steps, and only before the cycle
// ends.
void BetweenDealsButtons(Table& t, bool passEnabled) {
    const GameState& g = t.g;
    SetButton(t, Button::Action, TextNextGame, RunsSharedSteps(g) && !CycleComplete(g));
    SetButton(t, Button::Pass, TextExitToMenu, passEnabled);
}

void EndOfDeal(Table& t) {
    t.g.Phase = PhaseBetweenDeals;
    t.view->DealEnded();
}

void ShowHandsAtStart(Table& t) {
    GameState& g = t.g;
    for (int s = 1; s <= 4; ++s) {
        for (int slot = 1; slot <= 5; ++slot) {
            g.Hand[s][slot] = slot <= 4 ? g.HandAtStart[s][slot] : EmptyCard;
            g.HandValue[s][slot] = slot <= 4 ? g.HandAtStartValue[s][slot] : EmptyValue;
        }
        // A seat that was out of the deal had no cards when play began.
        int count = 0;
        while (count < 4 && g.Hand[s][count + 1] != EmptyCard) ++count;
        g.HandCount[s] = static_cast<Byte>(count);
        if (count > 0) t.view->DrawHand(s, true);
    }
}

}  // namespace

// Each seat pays the stake into the bank, so the money total is unchanged: with Stake 4 every
// score loses 4 and the bank gains 16.
void SupplementBank(Table& t, int broadcast) {
    GameState& g = t.g;
    SendStep(t, broadcast, NetMessage{NetStep::Supplement});
    for (int s = 1; s <= 4; ++s) g.Score[s] -= Stake;
    g.Bank += 4 * Stake;
    g.DeclarationsSettled = 0;
    RefreshScores(t);
    t.view->PlayWave(Wave::BankSupplemented, true);
    SetButton(t, Button::Action, TextNextGame, RunsSharedSteps(g));
    SetButton(t, Button::Pass, TextExitToMenu, g.BankEmptied != 0);
    if (IsLanGame(g) || IsTournament(g)) t.view->Pause(2000);
    EndOfDeal(t);
}

void AbandonDeal(Table& t) {
    GameState& g = t.g;
    // At the cycle's end the bank is divided instead of being supplemented.
    if (CycleComplete(g)) {
        LastDeal(t);
        EndOfDeal(t);
        return;
    }
    g.Phase = PhaseDealAbandoned;
    SetButton(t, Button::Action, TextSupplementBank, RunsSharedSteps(g));
    EnableButton(t, Button::Pass, false);
}

void DeclarerTakesBank(Table& t, int broadcast) {
    GameState& g = t.g;
    SendStep(t, broadcast, NetMessage{NetStep::DeclarerTakesBank});
    g.Score[g.Declarer] += g.Bank;
    g.Bank = 0;
    RefreshScores(t);
    t.view->PlayWave(Wave::BankTaken, true);
    // A local table may be left once the bank is taken, a network table only at the cycle's end,
    // and in a tournament only at seat 1.
    const bool mayLeave = (!IsLanGame(g) && !IsTournament(g)) || CycleComplete(g);
    if (mayLeave) g.BankEmptied = 1;
    bool passEnabled = mayLeave;
    if (IsTournament(g)) passEnabled = CycleComplete(g) && g.NetSeat == 1;
    BetweenDealsButtons(t, passEnabled);
    if (IsLanGame(g) || IsTournament(g)) t.view->Pause(2000);
    EndOfDeal(t);
}

void SettleDeal(Table& t, int broadcast) {
    GameState& g = t.g;
    SendStep(t, broadcast, NetMessage{NetStep::Settle});
    // Collects the last trick first; at PhaseAllTricksPlayed this leaves the phase alone.
    CollectTrick(t);

    const std::int32_t bank = g.Bank;
    bool lost = false;
    for (int s = 1; s <= 4; ++s) {
        if (!IsDeclarerBid(g.Bid[s]) && !IsOpponentBid(g.Bid[s])) continue;
        g.Score[s] += ShareFor(g.Tricks[s], bank);
        // The deal is lost when any player took no trick, or when the declarer took only one.
        lost |= g.Tricks[s] == 0 || (g.Tricks[s] == 1 && IsDeclarerBid(g.Bid[s]));
    }
    if (lost) {
        std::int32_t penalties = 0;
        for (int s = 1; s <= 4; ++s) {
            // An opponent with no trick pays the bank, and a declarer with one trick or none pays
            // twice the bank; the fines become the new bank. With a bank of 40, a declarer on 3
            // tricks and opponents on 1 and 0 receive 30, 10 and 0, then the trickless opponent
            // pays 40.
            const std::int32_t fine = IsOpponentBid(g.Bid[s]) && g.Tricks[s] == 0 ? bank
                                      : IsDeclarerBid(g.Bid[s]) && g.Tricks[s] <= 1 ? 2 * bank
                                                                                  : 0;
            g.Score[s] -= fine;
            penalties += fine;
        }
        g.Bank = penalties;
    }
    if (g.Bid[4] != BidNone) {
        const bool bad = (IsOpponentBid(g.Bid[4]) && g.Tricks[4] == 0) || (IsDeclarerBid(g.Bid[4]) && g.Tricks[4] <= 1);
        t.view->PlayWave(bad ? Wave::PersonLost : Wave::PersonWon, false);
    }
    // A won bank frees the person to leave only when no reserve is waiting; any reserve then
    // refills the bank.
    if (!lost && g.BankReserve == 0) g.BankEmptied = 1;
    if (!lost) g.Bank = 0;
    if (g.BankReserve != 0) {
        g.Bank += g.BankReserve;
        g.BankReserve = 0;
    }
    RefreshScores(t);
    t.view->PlayWave(lost ? Wave::BankSupplemented : Wave::BankWon, false);

    if (g.Bank >= BankLimit) {
        t.view->PlayWave(Wave::BankTaken, false);
        t.view->Inform(Notice::BankLimit);
        DivideBank(t);
        g.BankEmptied = 1;
    }
    const bool lanOrTour = IsLanGame(g) || IsTournament(g);
    BetweenDealsButtons(t, lanOrTour ? CycleComplete(g) : g.BankEmptied != 0);
    // Money still in the bank at the cycle's end is divided by LastDeal.
    if (CycleComplete(g) && g.Bank != 0) LastDeal(t);
    if (g.PlayerSlot == SlotAccount) {
        // An account's block ends when Kon is a multiple of 30, for example 60; then only the exit
        // is enabled, and otherwise only next game.
        const bool blockEnd = g.Kon % ShortCycle == 0;
        EnableButton(t, Button::Action, !blockEnd);
        EnableButton(t, Button::Pass, blockEnd);
    }
    if (g.ShowCardsAtEnd) ShowHandsAtStart(t);
    if (IsTournament(g) && g.NetSeat == 1) t.view->Pause(2000);
    EndOfDeal(t);
}

void DivideBank(Table& t) {
    GameState& g = t.g;
    // Every seat gets the quarter rounded to even: a bank of 22 is 5.5 a seat, so each gets 6.
    const std::int32_t share = QuarterRoundedEven(g.Bank);
    for (int s = 1; s <= 4; ++s) g.Score[s] += share;
    g.Bank = 0;
    RefreshScores(t);
}

void LastDeal(Table& t) {
    GameState& g = t.g;
    t.view->PlayWave(Wave::BankTaken, false);
    g.BankEmptied = 1;
    t.view->Inform(Notice::LastDeal);
    DivideBank(t);
    SetButton(t, Button::Action, TextNextGame, false);
    SetButton(t, Button::Pass, TextExitToMenu, !IsTournament(g) || g.NetSeat == 1);
}

}  // namespace vardle
