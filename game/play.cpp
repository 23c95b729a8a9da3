// Trick play: the start of play, one move, the follow rules, the resolution and collection of a trick.
#include "table.h"

namespace vardle {
namespace {

// The highest value of `suit` among positions 1 to TrickStep - 1; 0 when none of that suit lies
// there.
int TableTop(const GameState& g, Byte suit) {
    int top = 0;
    for (int i = 1; i < g.TrickStep && i <= 4; ++i)
        if (g.TrickCard[i].suit == suit && g.TrickValue[i] > top) top = g.TrickValue[i];
    return top;
}

// Only slots 1..4 are searched; CheckFollow passes value 0 to ask whether the seat holds the suit
// at all.
bool HandHoldsAbove(const GameState& g, int seat, Byte suit, int value) {
    for (int slot = 1; slot <= 4; ++slot)
        if (g.Hand[seat][slot].suit == suit && g.HandValue[seat][slot] > value) return true;
    return false;
}

int PlayersInDeal(const GameState& g) {
    int n = 0;
    for (int s = 1; s <= 4; ++s) n += g.Bid[s] != BidNone;
    return n;
}

// The trick position that wins: the highest trump, else the highest card of the led suit.
int WinningPosition(const GameState& g) {
    // Positions count from the leader. Any trump outranks any led-suit card, and other suits never
    // win: hearts led with hearts 5, a trump 3, hearts 9 and clubs 12 gives position 2.
    int best = 0;
    bool bestIsTrump = false;
    for (int i = 1; i <= 4; ++i) {
        const Card c = g.TrickCard[i];
        const bool trump = IsTrump(g, c);
        if (!trump && c.suit != g.LedSuit) continue;
        if (best == 0 || (trump && !bestIsTrump) || (trump == bestIsTrump && g.TrickValue[i] > g.TrickValue[best])) {
            best = i;
            bestIsTrump = trump;
        }
    }
    return best;
}

}  // namespace

// The declarer leads. Slots 1..4 of every hand are kept in HandAtStart so that ShowHandsAtStart
// can lay them out again after settlement.
void StartPlay(Table& t, int broadcast) {
    GameState& g = t.g;
    StartMemory(g);
    g.Leader = g.Declarer;
    g.LastTrickLeader = g.Declarer;
    g.Phase = PhaseFor(SeatCall::Trick, g.Declarer);
    SetButton(t, Button::Action, TextOK, false);
    EnableButton(t, Button::Pass, false);
    for (int s = 1; s <= 4; ++s) t.view->SayName(s);
    for (int s = 1; s <= 4; ++s)
        for (int slot = 1; slot <= 4; ++slot) {
            g.HandAtStart[s][slot] = g.Hand[s][slot];
            g.HandAtStartValue[s][slot] = g.HandValue[s][slot];
        }
    SendStep(t, broadcast, NetMessage{NetStep::Play, 0, 0});
    t.view->PlayStarted();
}

// False unless it is this seat's trick turn with fewer than four cards down. A seat out of the
// deal puts no card down but still takes its step, so position i stays with the seat i - 1 places
// after the leader, as ResolveTrick counts.
bool PlayCard(Table& t, int seat, int slot, int broadcast) {
    GameState& g = t.g;
    if (!IsTrickTurn(g.Phase) || g.Phase != PhaseFor(SeatCall::Trick, seat) || g.TrickStep > 4) return false;
    if (g.Bid[seat] != BidNone) {
        if (slot < 1 || slot > 5 || g.Hand[seat][slot] == EmptyCard) return false;
        const Card card = g.Hand[seat][slot];
        g.TrickCard[g.TrickStep] = card;
        g.TrickValue[g.TrickStep] = g.HandValue[seat][slot];
        if (g.TrickStep == 1) g.LedSuit = card.suit;
        RemoveFromHand(g, seat, slot);
        NormaliseHand(g, seat);
        t.view->DrawHand(seat, seat == 4 && !g.AllComputer);
        t.view->CardToTable(seat, card, g.TrickStep);
        t.view->PlayWave(Wave::CardPlayed, true);
    }
    // The slot sent is the one chosen before NormaliseHand reordered the hand, so machines holding
    // the same ordering remove the same card.
    SendStep(t, broadcast, NetMessage{NetStep::Play, seat, 0, g.Bid[seat] != BidNone ? slot : 0});
    ++g.TrickStep;
    g.Phase = PhaseFor(SeatCall::Trick, seat == 4 ? 1 : seat + 1);  // NextSeat without the division
    if (g.TrickStep == 5) {
        g.Phase = PhaseTrickComplete;
        ResolveTrick(t);
    }
    return true;
}

// 0 allows the card and 1 refuses it; a lead is always allowed. A led-suit card must beat the
// table when the hand can, unless a non-trump lead is already trumped: with hearts 7 down, hearts
// 5 is refused while hearts 9 is held. A seat without the led suit must trump, overtrumping when
// able.
int CheckFollow(const GameState& g, int slot, int seat) {
    if (g.TrickStep <= 1) return 0;
    if (slot < 1 || slot > 4 || g.Hand[seat][slot] == EmptyCard) return 1;
    const Card c = g.Hand[seat][slot];
    const int value = g.HandValue[seat][slot];
    const Byte led = g.LedSuit;
    const Byte trump = g.Trump;
    if (c.suit == led) {
        const int top = TableTop(g, led);
        if (value > top || !HandHoldsAbove(g, seat, led, top)) return 0;
        if (led == trump) return 1;
        return TableTop(g, trump) > 0 ? 0 : 1;
    }
    if (c.suit == trump) {
        if (HandHoldsAbove(g, seat, led, 0)) return 1;
        const int top = TableTop(g, trump);
        if (value > top) return 0;
        return HandHoldsAbove(g, seat, trump, top) ? 1 : 0;
    }
    return HandHoldsAbove(g, seat, led, 0) || HandHoldsAbove(g, seat, trump, 0) ? 1 : 0;
}

// Applies only to the person's first trick under a play-all vardle. The lead must be a trump of
// value 8 or more, which gives 0; anything else gives 2.
int CheckPlayAllLead(const GameState& g, int slot) {
    if (g.TrickNo != 1 || !g.PlayAll[4] || g.Bid[4] != BidVardle) return 0;
    if (slot < 1 || slot > 4) return 2;
    const Card c = g.Hand[4][slot];
    return IsTrump(g, c) && g.HandValue[4][slot] >= 8 ? 0 : 2;
}

void ResolveTrick(Table& t) {
    GameState& g = t.g;
    RememberTrick(g);
    const int position = WinningPosition(g);
    // Position p belongs to the seat p - 1 places after the leader: leader 3 and position 3 give
    // SeatAfter(3, 2) = 1.
    const int winner = SeatAfter(g.Leader, position - 1);
    g.Leader = static_cast<Byte>(winner);
    for (int i = 1; i <= 4; ++i) {
        g.LastTrick[i] = g.TrickCard[i];
        g.TrickCard[i] = EmptyCard;
        g.TrickValue[i] = 0;
    }
    ++g.Tricks[winner];
    t.view->DrawSeatPlates();
    // After the fourth trick the phase moves on and TrickNo reaches 5; otherwise it stays
    // PhaseTrickComplete until CollectTrick runs.
    if (g.TrickNo == 4) g.Phase = PhaseAllTricksPlayed;
    ++g.TrickNo;
    g.TrickStep = 1;
    SetButton(t, Button::Action, TextOK, RunsSharedSteps(g));
}

void CollectTrick(Table& t) {
    GameState& g = t.g;
    // The view still gets the previous winner here, so LastTrickLeader is updated only afterwards.
    // At PhaseAllTricksPlayed the phase is left as it is for settlement.
    t.view->CollectTrick(g.Leader, g.LastTrickLeader, PlayersInDeal(g));
    g.LastTrickLeader = g.Leader;
    if (g.Phase == PhaseTrickComplete) {
        g.Phase = PhaseFor(SeatCall::Trick, g.Leader);
        SendStep(t, 1, NetMessage{NetStep::NextTrick});
    }
}

}  // namespace vardle
