// The table's life around the deals: opening it for the person, a new name, leaving, the figures of
// the game that ends.
#include "table.h"

namespace vardle {

namespace {

// Copies the opening's figures and options; NetworkMode, GameOn and the deal are left to the
// callers.
void TakeOpening(GameState& g, const TableOpening& opening) {
    g.PlayerSlot = opening.playerSlot;
    g.OpeningKon = opening.kon;
    g.OpeningScore = opening.score;
    g.PersonName = opening.personName;
    g.ClosedTrump = opening.closedTrump;
    g.PlayAllSingleBank = opening.playAllSingleBank;
    g.GuardCasual = opening.guardCasual;
    g.ShowCardsAtEnd = opening.showCardsAtEnd;
}

}  // namespace

void OpenTable(Table& t, const TableOpening& opening) {
    TakeOpening(t.g, opening);
    t.g.NetworkMode = 0;
    NewDeal(t, 0);
}

// A LAN table is made ready with GameOn 0 and no deal; OpenLanTable adds the first deal.
void PrepareLanTable(Table& t, const TableOpening& opening) {
    TakeOpening(t.g, opening);
    t.g.NetworkMode = 1;
    t.g.GameOn = 0;
}

void OpenLanTable(Table& t, const TableOpening& opening) {
    PrepareLanTable(t, opening);
    NewDeal(t, 0);
}

// Seat 4 is the person's seat, so its plate name follows PersonName.
void RenamePerson(Table& t, const std::string& name) {
    t.g.PersonName = name;
    t.g.SeatName[4] = name;
    t.view->SayName(4);
}

void NameSeat(GameState& g, int seat, const std::string& name) {
    if (seat >= 1 && seat <= 4) g.SeatName[seat] = name;
}

// BankEmptied is the flag that settlement reads to enable the exit to the menu.
void FreeToLeave(GameState& g) { g.BankEmptied = 1; }

// Stops the timer and parks the table between deals with only the exit button enabled.
void EndGameHere(Table& t) {
    GameState& g = t.g;
    g.TimerOn = 0;
    FreeToLeave(g);
    g.Phase = PhaseBetweenDeals;
    SetButton(t, Button::Action, t.action.caption, false);
    SetButton(t, Button::Pass, TextExitToMenu, true);
}

void DealArrived(Table& t, const ArrivedDeal& d, bool firstDeal) {
    GameState& g = t.g;
    g.Deck = d.deck;
    g.DeckValue = d.values;
    g.ClosedTrump = d.closedTrump;
    g.PlayAllSingleBank = d.playAllSingleBank;
    // A tournament keeps its own guard option rather than the arrived one.
    if (!IsTournament(g)) g.GuardCasual = d.guardCasual;
    for (auto& c : g.SeenCards) c = EmptyCard;
    NewDeal(t, firstDeal ? 0 : 1);
}

void CloseTable(Table& t) {
    t.g.GameOn = 0;
    t.g.TimerOn = 0;
}

GameEnd GameEndOf(const GameState& g) {
    GameEnd end;
    end.score = g.Score[4];
    // Counts the deals since the table opened: Kon 45 at a KonAtOpen of 30 gives 15.
    end.dealsPlayed = g.Kon - g.KonAtOpen;
    end.kon = g.Kon;
    end.konAtOpen = g.KonAtOpen;
    end.totalScore = g.TotalScore;
    end.playerSlot = g.PlayerSlot;
    end.lanGame = IsLanGame(g);
    end.tournament = IsTournament(g);
    end.personName = g.PersonName;
    for (int s = 1; s <= 4; ++s) end.seatNames[s] = g.SeatName[s];
    return end;
}

}  // namespace vardle
