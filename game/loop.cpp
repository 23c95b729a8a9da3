// The game loop's decisions: what a tick of Timer1 performs, what the action and pass buttons do in
// each phase, the guard against careless answers, and the person's clicks on the own hand.
#include "table.h"

namespace vardle {
namespace {

bool OutOrFive(Byte bid) { return bid == BidNone || bid == BidFive; }
bool TakesFive(Byte bid) { return bid == BidAmuse || bid == BidSad || bid == BidFive; }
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
    for (int slot = 1; slot <= 4; ++slot) n += g.Hand[4][slot].suit == suit;
    return n;
}

bool HoldsFace(const GameState& g, Byte face, Byte suit) {
    for (int slot = 1; slot <= 4; ++slot)
        if (g.Hand[4][slot].face == face && (suit == 0 || g.Hand[4][slot].suit == suit)) return true;
    return false;
}

bool TopTrumpHeld(const GameState& g) {
    return HoldsFace(g, FaceAce, g.Trump) || (HoldsFace(g, FaceKing, g.Trump) && g.TrumpFace == FaceAce);
}

bool PlausibleVardle(const GameState& g) {
    if (!g.ClosedTrump) {
        const int n = SuitCount(g, g.Trump);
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
    if (!g.GuardCasual || g.GuardAsked || plausible) return true;
    t.view->PlayWave("WOpenFo", false);
    if (t.view->Ask(question)) return true;
    g.GuardAsked = 1;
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
        t.view->PlayWave("WOpenFo", false);
        if (!t.view->Ask(Question::NoExchange)) {
            g.GuardAsked = 1;
            EnableButton(t, Button::Action, true);
            return false;
        }
    }
    const bool accepted = TableStep(t, 1, 0, g.Selected[1], 1, g.Selected[3], g.Selected[2]);
    g.GuardAsked = 0;
    return accepted;
}

bool PersonGivesBack(Table& t) {
    GameState& g = t.g;
    if (TakesFive(g.Bid[4]) && SelectedCount(g) != 1) return false;
    return TableStep(t, 1, 0, g.Selected[1], 1, g.Selected[3], g.Selected[2]);
}

bool ClosedDeclarationByPerson(Table& t, Byte code) {
    GameState& g = t.g;
    const bool plausible = code == BidVardle ? PlausibleVardle(g) : PlausibleAmuse(g);
    if (!GuardAllows(t, code == BidVardle ? Question::Vardle : Question::Amuse, plausible)) return false;
    const Byte suit = t.view->ChooseTrump();
    if (SuitIndex(suit) == 0) {
        BothButtons(t, true);
        return false;
    }
    g.Trump = suit;
    g.Phase = 4;
    return TableStep(t, 1, code, 0, 1, 0, 0);
}

void FirstPress(Table& t) {
    GameState& g = t.g;
    g.DealStarted = 2;
    SetButton(t, Button::Action, TextOK, false);
    const bool person = PersonPlays(g);
    if (person && g.ClosedTrump && g.Phase == 4) {
        const bool playAll = PersonPlayAllSuit(g) != 0;
        g.Phase = playAll ? 6 : 7;
        SetButton(t, Button::Action, playAll ? TextPlayAll : TextIVardle, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    if (person && !g.ClosedTrump && g.Phase == 34) {
        SetButton(t, Button::Action, TextAmuseInDark, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    bool anyPlayAll = false;
    for (int s = 1; s <= 4; ++s) anyPlayAll |= g.PlayAll[s] != 0;
    if (anyPlayAll) {
        PlayAllCheck(t);
    } else if (person && !g.ClosedTrump && g.Phase == 4) {
        SetButton(t, Button::Action, TextIVardle, true);
        SetButton(t, Button::Pass, TextPass, true);
    }
    StartTimer(t);
}

bool DispatchAction(Table& t) {
    GameState& g = t.g;
    switch (g.Phase) {
    case 34: return TableStep(t, 1, BidAmuse, 0, 1, 0, 0);
    case 9: PlayAllStart(t, 4); return true;
    case 35: TakeTrumpAce(t); return true;
    case 4:
        if (g.ClosedTrump) return false;
        return GuardAllows(t, Question::Vardle, PlausibleVardle(g)) && TableStep(t, 1, BidVardle, 0, 1, 0, 0);
    case 5:
        g.AnswerNo = 1;
        g.Phase = static_cast<Byte>(g.FirstSeat + 10);
        for (int s = 1; s <= 4; ++s) t.view->SayName(s);
        if (g.Phase == 14 && PersonPlays(g)) {
            SetButton(t, Button::Action, TextIAmuse, true);
            SetButton(t, Button::Pass, TextPass, true);
        }
        return true;
    case 14: return GuardAllows(t, Question::Amuse, PlausibleAmuse(g)) && TableStep(t, 1, BidAmuse, 0, 1, 0, 0);
    case 15: ChangeTrump(t); return true;
    case 6: g.Phase = 4; return TableStep(t, 1, BidPlayAll, 0, 1, 0, 0);
    case 7: return ClosedDeclarationByPerson(t, BidVardle);
    case 8: return ClosedDeclarationByPerson(t, BidAmuse);
    case 16: SupplementBank(t, 1); return true;
    case 24:
        return GuardAllows(t, Question::Help, PlausibleHelp(g)) &&
               TableStep(t, 1, g.Bid[4] == BidSad ? BidSad : BidHelp, 0, 1, 0, 0);
    case 40: StartInFiveCall(t, 1); return true;
    case 44: return TableStep(t, 1, BidFive, 0, 1, 0, 0);
    case 45: DeclarerTakesBank(t, 1); return true;
    case 46: StartDiscardCall(t, 1); return true;
    case 54: return PersonDiscards(t);
    case 65: DrawFromDeck(t, 1); return true;
    case 66: StartExchangeCall(t, 1); return true;
    case 64: return PersonGivesBack(t);
    case 69: StartPlay(t, 1); return true;
    case 85: CollectTrick(t); return true;
    case 90: SettleDeal(t, 1); return true;
    case 91: NewDeal(t, 1); return true;
    default: return false;
    }
}

bool DispatchPass(Table& t) {
    GameState& g = t.g;
    switch (g.Phase) {
    case 34:
    case 4:
    case 14:
    case 44: return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    case 9:
        g.PlayAll[4] = 0;
        if (g.FirstSeat == 4) {
            SetButton(t, Button::Action, TextIVardle, true);
            EnableButton(t, Button::Pass, true);
        }
        g.Phase = g.FirstSeat;
        return true;
    case 6:
        g.Phase = 7;
        SetButton(t, Button::Action, TextIVardle, true);
        t.view->PlayWave("WDiPass", false);
        return true;
    case 7:
        g.Phase = 8;
        SetButton(t, Button::Action, TextIAmuse, true);
        t.view->PlayWave("WDiPass", false);
        return true;
    case 8: g.Phase = 4; return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    case 24:
        if (g.Bid[4] == BidSad) {
            g.Bid[4] = BidHelp;
            SetButton(t, Button::Action, TextIHelp, true);
            EnableButton(t, Button::Pass, true);
            t.view->PlayWave("WDiPass", false);
            return true;
        }
        return TableStep(t, 1, BidNone, 0, 1, 0, 0);
    default:
        if (!g.BankEmptied) return false;
        g.GameOn = 0;
        g.TimerOn = 0;
        t.view->SetTimer(false, g.TimerInterval);
        t.view->GameEnded(g.Score[4], g.Kon - g.KonAtOpen);
        return true;
    }
}

bool AutomaticStepDue(const GameState& g) {
    const int seat = g.Phase % 10;
    const int call = g.Phase / 10;
    if (seat < 1 || seat > 4 || call > 6) return false;
    if (IsComputerSeat(g, seat) && !IsTournament(g)) return true;
    if (call == 5) return OutOrFive(g.Bid[seat]);
    if (call == 6) return !TakesFive(g.Bid[seat]);
    return false;
}

bool ComputerMoveDue(const GameState& g) {
    if (g.Phase < 81 || g.Phase > 84) return false;
    const int seat = g.Phase - 80;
    return g.Bid[seat] == BidNone || (IsComputerSeat(g, seat) && !IsTournament(g));
}

void ComputerMove(Table& t) {
    GameState& g = t.g;
    const int seat = g.Phase - 80;
    if (g.TrickStep == 1 || (g.TrickStep == 2 && g.Leader == 4)) g.LastToPlay = static_cast<Byte>(LastToPlay(g, g.Leader));
    g.TimerInterval = g.Bid[seat] == BidNone ? 55 : 200;
    t.view->SetTimer(true, g.TimerInterval);
    if (g.TrickStep == 1)
        ComputerLead(t, seat);
    else
        ComputerFollow(t, seat);
}

}  // namespace

void SetButton(Table& t, Button which, Text caption, bool enabled) {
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
    if (broadcast && IsLanGame(t.g)) t.view->Send(message);
}

bool IsSharedActionPhase(int phase) {
    switch (phase) {
    case 5: case 15: case 16: case 35: case 40: case 45: case 46:
    case 65: case 66: case 69: case 85: case 90: case 91: return true;
    default: return false;
    }
}

bool TimerTick(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn || !g.TimerOn) return false;
    // Only the host's machine (or a local game) performs steps nobody at this machine decides.
    if (IsLanGame(g) && g.NetSeat != 1) return false;
    if (IsTournament(g) && g.NetSeat != 1) return false;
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
    const ButtonState action = t.action, pass = t.pass;
    BothButtons(t, false);
    if (DispatchAction(t)) return true;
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
    const bool keepButtons = g.ClosedTrump && (g.Phase == 6 || g.Phase == 7);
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
    if (g.Phase == 54 && g.Bid[4] != BidNone) {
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
        t.view->PlayWave("WWrongs", false);
        return HandClick::Refused;
    }
    if (g.Phase == 64 && TakesFive(g.Bid[4])) {
        if (g.Selected[1] == slot) {
            g.Selected[1] = 0;
            EnableButton(t, Button::Action, false);
            return HandClick::Released;
        }
        if (g.Selected[1] != 0) {
            t.view->PlayWave("WWrongs", false);
            return HandClick::Refused;
        }
        g.Selected[1] = static_cast<Byte>(slot);
        EnableButton(t, Button::Action, true);
        return HandClick::Marked;
    }
    if (g.Phase == 84 && g.Bid[4] != BidNone) {
        if (g.TrickStep > 1 && CheckFollow(g, slot)) {
            t.view->PlayWave("WWrongs", false);
            return HandClick::Refused;
        }
        if (CheckPlayAllLead(g, slot)) {
            t.view->PlayWave("WWrongs", false);
            t.view->Inform(Notice::PutBiggestTrump);
            return HandClick::Refused;
        }
        return PlayCard(t, 4, slot, 1) ? HandClick::Played : HandClick::Ignored;
    }
    return HandClick::Ignored;
}

}  // namespace vardle
