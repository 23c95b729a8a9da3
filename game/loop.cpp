// The game loop's decisions: what a tick of Timer1 performs, what the action and pass buttons do in
// each phase, the guard against careless answers, and the person's clicks on the own hand.
#include "table.h"

namespace vardle {
namespace {

// True when the game is not all-computer. In that case seat 4 is the person's seat.
bool PersonPlays(const GameState& g) { return !g.AllComputer; }

void BothButtons(Table& t, bool enabled) {
    EnableButton(t, Button::Action, enabled);
    EnableButton(t, Button::Pass, enabled);
}

void StartTimer(Table& t) {
    t.g.TimerOn = 1;
    t.view->SetTimer(true, t.g.TimerInterval);
}

// --- What the person's answers are checked against ---

int SuitCount(const GameState& g, Byte suit) {
    int n = 0;
    // Only slots 1 to 4 are counted, so the checks are made against the four-card hand held before
    // any exchange.
    for (int slot = 1; slot <= 4; ++slot) n += g.Hand[4][slot].suit == suit;
    return n;
}

bool HoldsFace(const GameState& g, Byte face, Byte suit) {
    for (int slot = 1; slot <= 4; ++slot)
        if (g.Hand[4][slot].face == face && (suit == 0 || g.Hand[4][slot].suit == suit)) return true;
    return false;
}

bool TopTrumpHeld(const GameState& g) {
    // The ace of trump always counts as the top trump. The king counts as well when the turned
    // trump card is the ace.
    return HoldsFace(g, FaceAce, g.Trump) || (HoldsFace(g, FaceKing, g.Trump) && g.TrumpFace == FaceAce);
}

bool PlausibleVardle(const GameState& g) {
    if (!g.ClosedTrump) {
        const int n = SuitCount(g, g.Trump);
        // For open trump, two trumps with the top trump or any three trumps are plausible. For
        // closed trump, the same test is applied to every suit, using its ace.
        return (n >= 2 && TopTrumpHeld(g)) || n >= 3;
    }
    for (int u = 1; u <= 4; ++u) {
        const int n = SuitCount(g, SuitByIndex[u]);
        if ((n >= 2 && HoldsFace(g, FaceAce, SuitByIndex[u])) || n >= 3) return true;
    }
    return false;
}

bool PlausibleAmuse(const GameState& g) { return g.ClosedTrump ? HoldsFace(g, FaceAce, 0) : TopTrumpHeld(g); }
bool PlausibleHelp(const GameState& g) { return SuitCount(g, g.Trump) > 0; }

// With the guard on, an implausible answer is confirmed first; on No the person may pass or press
// the same button again, which then answers without asking.
bool GuardAllows(Table& t, Question question, bool plausible) {
    GameState& g = t.g;
    // Once the person has declined the question, GuardAsked lets the next press of the same button
    // go through unasked. TableStep and PassPress clear it again.
    if (!g.GuardCasual || g.GuardAsked || plausible) return true;
    t.view->PlayWave(Wave::Attention, false);
    if (t.view->Ask(question)) return true;
    g.GuardAsked = 1;
    // Both buttons are re-enabled so the person can pass or press again. ActionPress disabled them
    // before dispatching.
    BothButtons(t, true);
    return false;
}

int SelectedCount(const GameState& g) {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += g.Selected[i] != 0;
    return n;
}

bool SelectedSadCard(const GameState& g) {
    for (int i = 1; i <= 3; ++i) {
        const int slot = g.Selected[i];
        if (!slot) continue;
        const Card c = g.Hand[4][slot];
        if (IsTrump(g, c) && (c.face == FaceSix || c.face == FaceSeven)) return true;
    }
    return false;
}

bool PersonDiscards(Table& t) {
    GameState& g = t.g;
    const int selected = SelectedCount(g);
    // The notice about amusing with one card is only advice. A vardle with three cards marked
    // still goes ahead.
    if (g.Bid[4] == BidVardle && selected == 3) t.view->Inform(Notice::MayAmuseWithOne);
    Notice refusal{};
    bool refused = false;
    if ((g.Bid[4] == BidAmuse || g.Bid[4] == BidSad) && selected < 3) {
        refusal = Notice::LeaveOutThree;
        refused = true;
    } else if (g.Bid[4] == BidSad && SelectedSadCard(g)) {
        refusal = Notice::CannotLeaveSadCard;
        refused = true;
    }
    if (refused) {
        t.view->Inform(refusal);
        EnableButton(t, Button::Action, true);
        return false;
    }
    if (g.GuardCasual && !g.GuardAsked && selected == 0) {
        t.view->PlayWave(Wave::Attention, false);
        if (!t.view->Ask(Question::NoExchange)) {
            g.GuardAsked = 1;
            EnableButton(t, Button::Action, true);
            return false;
        }
    }
    // The broadcast flag is 1, so the person's discard is sent to the other machines when the game
    // is on a network.
    const bool accepted = TableStep(t, 1, 0, g.Selected[1], 1, g.Selected[3], g.Selected[2]);
    g.GuardAsked = 0;
    return accepted;
}

bool PersonGivesBack(Table& t) {
    GameState& g = t.g;
    // A seat that takes five must mark exactly one card. Any other seat passes its turn with
    // nothing selected.
    if (TakesFive(g.Bid[4]) && SelectedCount(g) != 1) return false;
    return TableStep(t, 1, 0, g.Selected[1], 1, g.Selected[3], g.Selected[2]);
}

bool ClosedDeclarationByPerson(Table& t, Byte code) {
    GameState& g = t.g;
    const bool plausible = code == BidVardle ? PlausibleVardle(g) : PlausibleAmuse(g);
    if (!GuardAllows(t, code == BidVardle ? Question::Vardle : Question::Amuse, plausible)) return false;
    // Cancelling the suit choice gives a suit index of 0. The buttons come back, and no step is
    // taken.
    const Byte suit = t.view->ChooseTrump();
    if (SuitIndex(suit) == 0) {
        BothButtons(t, true);
        return false;
    }
    g.Trump = suit;
    // The choice phases are not the seat's declaration phase, so that phase is restored for
    // TableStep to find seat 4 and the declaration call.
    g.Phase = PhaseFor(SeatCall::Declaration, 4);
    return TableStep(t, 1, code, 0, 1, 0, 0);
}

void FirstPress(Table& t) {
    GameState& g = t.g;
    // DealStarted must be 2 before anything else here. OfferPersonTurn and ClickOwnCard act only
    // after the first press.
    g.DealStarted = 2;
    SetButton(t, Button::Action, TextOK, false);
    const bool person = PersonPlays(g);
    if (person && g.ClosedTrump && g.Phase == PhaseFor(SeatCall::Declaration, 4)) {
        const bool playAll = PersonPlayAllSuit(g) != 0;
        g.Phase = playAll ? PhasePersonPlayAllChoice : PhasePersonVardleChoice;
        SetButton(t, Button::Action, playAll ? TextPlayAll : TextIVardle, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    if (person && !g.ClosedTrump && g.Phase == PhaseFor(SeatCall::Dark, 4)) {
        SetButton(t, Button::Action, TextAmuseInDark, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    bool anyPlayAll = false;
    for (int s = 1; s <= 4; ++s) anyPlayAll |= g.PlayAll[s] != 0;
    // A pending play-all takes priority over the person's open-trump vardle offer. PlayAllCheck
    // either starts a play-all or shows the person's play-all offer.
    if (anyPlayAll) {
        PlayAllCheck(t);
    } else if (person && !g.ClosedTrump && g.Phase == PhaseFor(SeatCall::Declaration, 4)) {
        SetButton(t, Button::Action, TextIVardle, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    StartTimer(t);
}

bool DispatchAction(Table& t) {
    GameState& g = t.g;
    switch (g.Phase) {
    case PhaseFor(SeatCall::Dark, 4): return TableStep(t, 1, BidAmuse, 0, 1, 0, 0);
    case PhasePersonPlayAllOffer: PlayAllStart(t, 4); return true;
    case PhaseDarkTakesAce: TakeTrumpAce(t); return true;
    case PhaseFor(SeatCall::Declaration, 4):
        if (g.ClosedTrump) return false;
        // The guard may stop the press. In that case no step is taken and GuardAllows has already
        // re-enabled the buttons.
        return GuardAllows(t, Question::Vardle, PlausibleVardle(g)) && TableStep(t, 1, BidVardle, 0, 1, 0, 0);
    case PhaseAllPassedVardle:
        g.AnswerNo = 1;
        // All four seats passed on vardle, so the amuse call starts again at the first seat with
        // AnswerNo 1.
        g.Phase = PhaseFor(SeatCall::Amuse, g.FirstSeat);
        for (int s = 1; s <= 4; ++s) t.view->SayName(s);
        if (g.Phase == PhaseFor(SeatCall::Amuse, 4) && PersonPlays(g)) {
            SetButton(t, Button::Action, TextIAmuse, true);
            SetButton(t, Button::Pass, TextPass, true);
        }
        return true;
    case PhaseFor(SeatCall::Amuse, 4):
        return GuardAllows(t, Question::Amuse, PlausibleAmuse(g)) && TableStep(t, 1, BidAmuse, 0, 1, 0, 0);
    case PhaseChangeTrump: ChangeTrump(t); return true;
    case PhasePersonPlayAllChoice:
        g.Phase = PhaseFor(SeatCall::Declaration, 4);
        return TableStep(t, 1, BidPlayAll, 0, 1, 0, 0);
    case PhasePersonVardleChoice: return ClosedDeclarationByPerson(t, BidVardle);
    case PhasePersonAmuseChoice: return ClosedDeclarationByPerson(t, BidAmuse);
    case PhaseDealAbandoned: SupplementBank(t, 1); return true;
    case PhaseFor(SeatCall::Help, 4):
        return GuardAllows(t, Question::Help, PlausibleHelp(g)) &&
               TableStep(t, 1, g.Bid[4] == BidSad ? BidSad : BidHelp, 0, 1, 0, 0);
    case PhaseNobodyAnswered: StartInFiveCall(t, 1); return true;
    case PhaseFor(SeatCall::InFive, 4): return TableStep(t, 1, BidFive, 0, 1, 0, 0);
    case PhaseDeclarerUnopposed: DeclarerTakesBank(t, 1); return true;
    case PhaseDiscardDue: StartDiscardCall(t, 1); return true;
    case PhaseFor(SeatCall::Discard, 4): return PersonDiscards(t);
    case PhaseDrawDue: DrawFromDeck(t, 1); return true;
    case PhaseExchangeDue: StartExchangeCall(t, 1); return true;
    case PhaseFor(SeatCall::Exchange, 4): return PersonGivesBack(t);
    case PhasePlayDue: StartPlay(t, 1); return true;
    case PhaseTrickComplete: CollectTrick(t); return true;
    case PhaseAllTricksPlayed: SettleDeal(t, 1); return true;
    case PhaseBetweenDeals:
        // The tournament's server deals; seat 1 only asks for the next deal.
        if (IsTournament(g)) {
            SendStep(t, 1, NetMessage{NetStep::DealRequest});
            return true;
        }
        NewDeal(t, 1);
        return true;
    default: return false;
    }
}

bool DispatchPass(Table& t) {
    GameState& g = t.g;
    switch (g.Phase) {
    case PhaseFor(SeatCall::Dark, 4):
    case PhaseFor(SeatCall::Declaration, 4):
    case PhaseFor(SeatCall::Amuse, 4):
    case PhaseFor(SeatCall::InFive, 4): return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    case PhasePersonPlayAllOffer:
        // Declining the play-all offer clears the flag so PlayAllCheck will not offer it again.
        // The declaration call then starts at the first seat.
        g.PlayAll[4] = 0;
        if (g.FirstSeat == 4) {
            SetButton(t, Button::Action, TextIVardle, true);
            EnableButton(t, Button::Pass, true);
        }
        g.Phase = PhaseFor(SeatCall::Declaration, g.FirstSeat);
        return true;
    // Each pass in a closed-trump choice moves down one offer: play-all, then vardle, then amuse.
    // A pass on amuse is sent as the seat's pass.
    case PhasePersonPlayAllChoice:
        g.Phase = PhasePersonVardleChoice;
        SetButton(t, Button::Action, TextIVardle, true);
        t.view->PlayWave(Wave::Pass, true);
        return true;
    case PhasePersonVardleChoice:
        g.Phase = PhasePersonAmuseChoice;
        SetButton(t, Button::Action, TextIAmuse, true);
        t.view->PlayWave(Wave::Pass, true);
        return true;
    case PhasePersonAmuseChoice:
        g.Phase = PhaseFor(SeatCall::Declaration, 4);
        return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    case PhaseFor(SeatCall::Help, 4):
        // A pass on the sad offer does not answer the call. It turns the offer into help, and a
        // second pass then passes.
        if (g.Bid[4] == BidSad) {
            g.Bid[4] = BidHelp;
            SetButton(t, Button::Action, TextIHelp, true);
            EnableButton(t, Button::Pass, true);
            t.view->PlayWave(Wave::Pass, true);
            return true;
        }
        return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    default:
        // Outside the phases above, a pass only means something once the bank is emptied. It then
        // closes the table and ends the game.
        if (!g.BankEmptied) return false;
        CloseTable(t);
        t.view->SetTimer(false, g.TimerInterval);
        t.view->GameEnded(GameEndOf(g));
        return true;
    }
}

bool AutomaticStepDue(const GameState& g) {
    if (!IsAnswerPhase(g.Phase)) return false;
    const int seat = SeatAsked(g.Phase);
    // Computer seats are played by the timer, except in a tournament. Person seats are answered
    // automatically only when they have nothing to give: out or in five for the discard, or not
    // taking five for the exchange.
    if (IsComputerSeat(g, seat) && !IsTournament(g)) return true;
    if (CallOf(g.Phase) == SeatCall::Discard) return OutOrFive(g.Bid[seat]);
    if (CallOf(g.Phase) == SeatCall::Exchange) return !TakesFive(g.Bid[seat]);
    return false;
}

bool ComputerMoveDue(const GameState& g) {
    if (!IsTrickTurn(g.Phase)) return false;
    const int seat = SeatAsked(g.Phase);
    // A seat that passed the deal also gets its trick moves played by the timer, even in a
    // tournament.
    return g.Bid[seat] == BidNone || (IsComputerSeat(g, seat) && !IsTournament(g));
}

void ComputerMove(Table& t) {
    GameState& g = t.g;
    const int seat = SeatAsked(g.Phase);
    // The last seat of a trick depends only on the leader and the bids, so it is fixed for the whole
    // trick; setting it before every computer move keeps it right when a person on another machine led.
    g.LastToPlay = static_cast<Byte>(LastToPlay(g, g.Leader));
    // Seats without a bid play on the shorter interval of 55. Computer seats with a bid use 200.
    g.TimerInterval = g.Bid[seat] == BidNone ? 55 : 200;
    t.view->SetTimer(true, g.TimerInterval);
    if (g.TrickStep == 1)
        ComputerLead(t, seat);
    else
        ComputerFollow(t, seat);
}

}  // namespace

void SetButton(Table& t, Button which, Text caption, bool enabled) {
    // The stored button state mirrors what the view shows, so ActionPress and PassPress can take a
    // copy and restore it.
    ButtonState& b = which == Button::Action ? t.action : t.pass;
    b.caption = caption;
    b.enabled = enabled;
    t.view->SetButton(which, caption, enabled);
}

void EnableButton(Table& t, Button which, bool enabled) {
    ButtonState& b = which == Button::Action ? t.action : t.pass;
    b.enabled = enabled;
    t.view->EnableButton(which, enabled);
}

void SendStep(Table& t, int broadcast, const NetMessage& message) {
    // With broadcast 0, or outside a network game, the step stays local. This is how steps
    // received from other machines are replayed without being echoed back.
    if (broadcast && IsLanGame(t.g)) t.view->Send(message);
}

bool IsSharedActionPhase(int phase) {
    switch (phase) {
    case PhaseAllPassedVardle: case PhaseChangeTrump: case PhaseDealAbandoned: case PhaseDarkTakesAce:
    case PhaseNobodyAnswered: case PhaseDeclarerUnopposed: case PhaseDiscardDue: case PhaseDrawDue:
    case PhaseExchangeDue: case PhasePlayDue: case PhaseTrickComplete: case PhaseAllTricksPlayed:
    case PhaseBetweenDeals: return true;
    default: return false;
    }
}

bool TimerTick(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn || !g.TimerOn) return false;
    // Only the host's machine (or a local game) performs steps nobody at this machine decides.
    if (IsLanGame(g) && g.NetSeat != 1) return false;
    if (IsTournament(g) && g.NetSeat != 1) return false;
    // Automatic answers are stepped with given 0, so each seat's prepared decision is used. The
    // broadcast flag is 1, so the other machines receive the result.
    if (AutomaticStepDue(g)) return TableStep(t, 0, 0, 0, 1, 0, 0);
    if (ComputerMoveDue(g)) {
        ComputerMove(t);
        return true;
    }
    return false;
}

bool ActionPress(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn) return false;
    if (g.DealStarted == 1) {
        FirstPress(t);
        return true;
    }
    // Both buttons are disabled during the dispatch so that a second press cannot act twice.
    const ButtonState action = t.action, pass = t.pass;
    BothButtons(t, false);
    if (DispatchAction(t)) return true;
    // The saved buttons come back only if the failed dispatch left both disabled. Buttons that
    // GuardAllows or a refusal re-enabled are kept as they are.
    if (!t.action.enabled && !t.pass.enabled) {
        SetButton(t, Button::Action, action.caption, action.enabled);
        SetButton(t, Button::Pass, pass.caption, pass.enabled);
    }
    return false;
}

bool PassPress(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn) return false;
    g.GuardAsked = 0;
    const ButtonState action = t.action, pass = t.pass;
    // In the closed-trump play-all and vardle choices the buttons stay enabled. DispatchPass only
    // changes their captions.
    const bool keepButtons =
        g.ClosedTrump && (g.Phase == PhasePersonPlayAllChoice || g.Phase == PhasePersonVardleChoice);
    if (!keepButtons) BothButtons(t, false);
    if (DispatchPass(t)) return true;
    SetButton(t, Button::Action, action.caption, action.enabled);
    SetButton(t, Button::Pass, pass.caption, pass.enabled);
    return false;
}

HandClick ClickOwnCard(Table& t, int slot) {
    GameState& g = t.g;
    if (!g.GameOn || g.DealStarted != 2 || slot < 1 || slot > 5 || g.Hand[4][slot] == EmptyCard)
        return HandClick::Ignored;
    // Clicks toggle marks in up to three selection places. A click on a marked slot releases it,
    // and a fourth distinct slot is refused with a sound.
    if (g.Phase == PhaseFor(SeatCall::Discard, 4) && g.Bid[4] != BidNone) {
        for (int i = 1; i <= 3; ++i)
            if (g.Selected[i] == slot) {
                g.Selected[i] = 0;
                return HandClick::Released;
            }
        for (int i = 1; i <= 3; ++i)
            if (g.Selected[i] == 0) {
                g.Selected[i] = static_cast<Byte>(slot);
                return HandClick::Marked;
            }
        t.view->PlayWave(Wave::Wrong, false);
        return HandClick::Refused;
    }
    // The exchange allows one mark. The Action button is enabled only while a card is marked.
    if (g.Phase == PhaseFor(SeatCall::Exchange, 4) && TakesFive(g.Bid[4])) {
        if (g.Selected[1] == slot) {
            g.Selected[1] = 0;
            EnableButton(t, Button::Action, false);
            return HandClick::Released;
        }
        if (g.Selected[1] != 0) {
            t.view->PlayWave(Wave::Wrong, false);
            return HandClick::Refused;
        }
        g.Selected[1] = static_cast<Byte>(slot);
        EnableButton(t, Button::Action, true);
        return HandClick::Marked;
    }
    if (g.Phase == PhaseFor(SeatCall::Trick, 4) && g.Bid[4] != BidNone) {
        // The follow check runs only when the person is not leading. The play-all lead check runs
        // on every click.
        if (g.TrickStep > 1 && CheckFollow(g, slot)) {
            t.view->PlayWave(Wave::Wrong, false);
            return HandClick::Refused;
        }
        if (CheckPlayAllLead(g, slot)) {
            t.view->PlayWave(Wave::Wrong, false);
            t.view->Inform(Notice::PutBiggestTrump);
            return HandClick::Refused;
        }
        // The card is played with broadcast 1. If PlayCard refuses it, the click counts as
        // ignored.
        return PlayCard(t, 4, slot, 1) ? HandClick::Played : HandClick::Ignored;
    }
    return HandClick::Ignored;
}

}  // namespace vardle
