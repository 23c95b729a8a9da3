// What the window shows depends on the phase; these answers keep the phase arithmetic in the rules.
#include "table.h"

namespace vardle {
namespace {

constexpr Byte PersonDiscards = PhaseFor(SeatCall::Discard, 4);
constexpr Byte PersonExchanges = PhaseFor(SeatCall::Exchange, 4);
constexpr Byte PersonPlays = PhaseFor(SeatCall::Trick, 4);

}  // namespace

int SeatToAct(const GameState& g) {
    // Before the first press nobody is waited on yet.
    if (g.DealStarted != 2) return 0;
    // The person's closed-trump declaration and the play-all offer have phases of their own, yet
    // the table waits on the person all the same.
    switch (g.Phase) {
    case PhasePersonPlayAllChoice:
    case PhasePersonVardleChoice:
    case PhasePersonAmuseChoice:
    case PhasePersonPlayAllOffer: return 4;
    default: break;
    }
    return IsSeatTurn(g.Phase) ? SeatAsked(g.Phase) : 0;
}

bool PersonMarksCards(const GameState& g) { return g.Phase == PersonDiscards || g.Phase == PersonExchanges; }

bool PersonChoosesCard(const GameState& g) {
    return g.DealStarted == 2 && (PersonMarksCards(g) || g.Phase == PersonPlays);
}

bool SlotInvitesClick(const GameState& g, int slot) {
    if (slot < 1 || slot > 5 || g.DealStarted != 2 || !g.GameOn || g.Bid[4] == BidNone) return false;
    if (g.Phase == PersonDiscards) return true;
    // A card the follow rules refuse gets no pointing hand.
    if (g.Phase == PersonPlays) return g.TrickStep == 1 || CheckFollow(g, slot) == 0;
    return false;
}

TrickArea TrickAreaShows(const GameState& g) {
    if (g.Phase == PhaseTrickComplete || g.Phase == PhaseAllTricksPlayed) return TrickArea::Last;
    if (IsTrickTurn(g.Phase)) return TrickArea::Current;
    return TrickArea::Empty;
}

bool InTrickPlay(const GameState& g) { return IsTrickPlay(g.Phase); }

bool BetweenDeals(const GameState& g) { return g.Phase == PhaseBetweenDeals; }

bool SeatInDeal(const GameState& g, int seat) { return g.Bid[seat] != BidNone; }

bool MarkedOpponent(const GameState& g, int seat) {
    return IsOpponentBid(g.Bid[seat]) && (g.DeclarationsSettled || g.Bid[seat] == BidFive);
}

}  // namespace vardle
