// Declarations and the card exchange: the vardle, amuse and dark calls (open trump), the declaration
// call (closed trump), the change of trump, the help and five-card calls, the discard, the draw and
// the exchange. One step answers for the seat named by the phase.
#include "table.h"

namespace vardle {
namespace {

// Seat 4 is the seat this machine's person answers for, and only when the game is not
// all-computer; every other seat, and seat 4 in an all-computer game, is answered automatically.
bool PersonSeat(const GameState& g, int seat) { return seat == 4 && !g.AllComputer; }

// Every bubble except the speaker's goes back to showing the seat name, so only the new call stays
// visible.
void ShowNamesExcept(Table& t, int seat) {
    for (int s = 1; s <= 4; ++s)
        if (s != seat) t.view->SayName(s);
}

// Used for phases any machine may advance. The Action button is enabled only if RunsSharedSteps
// allows it here, and Pass is always disabled because these phases have nothing to refuse.
void SharedButton(Table& t, Text caption) {
    SetButton(t, Button::Action, caption, RunsSharedSteps(t.g));
    EnableButton(t, Button::Pass, false);
}

void PersonButtons(Table& t, Text action) {
    SetButton(t, Button::Action, action, true);
    SetButton(t, Button::Pass, TextPass, true);
}

// The phase names the person: show the buttons of that decision.
void OfferPersonTurn(Table& t) {
    GameState& g = t.g;
    // Returns early while DealStarted is 1. FirstPress sets these buttons itself when the deal's
    // first press arrives.
    if (SeatAsked(g.Phase) != 4 || !PersonSeat(g, 4) || g.DealStarted == 1) return;
    switch (CallOf(g.Phase)) {
    case SeatCall::Declaration:
        // In a closed-trump declaration the person is first offered play-all if PersonPlayAllSuit
        // finds a suit. Otherwise the first offer is vardle. Pass then moves through the choice
        // phases in DispatchPass.
        if (!g.ClosedTrump) {
            PersonButtons(t, TextIVardle);
        } else if (PersonPlayAllSuit(g)) {
            g.Phase = PhasePersonPlayAllChoice;
            PersonButtons(t, TextPlayAll);
        } else {
            g.Phase = PhasePersonVardleChoice;
            PersonButtons(t, TextIVardle);
        }
        break;
    case SeatCall::Amuse: PersonButtons(t, TextIAmuse); break;
    case SeatCall::Help: PersonButtons(t, g.Bid[4] == BidSad ? TextImSad : TextIHelp); break;
    case SeatCall::Dark: PersonButtons(t, TextAmuseInDark); break;
    case SeatCall::InFive: PersonButtons(t, TextInFive); break;
    case SeatCall::Discard:
        // A person who is out or playing in five gives no cards. AutomaticStepDue answers that
        // seat from the timer instead, so no button is shown.
        if (!OutOrFive(g.Bid[4])) {
            t.view->Say(4, TextCommunicateCards, SayColour::Blue);
            SetButton(t, Button::Action, TextIsReady, true);
            EnableButton(t, Button::Pass, false);
        }
        break;
    case SeatCall::Exchange:
        // Only a seat that takes five gives a card back. The button stays disabled until
        // ClickOwnCard marks exactly one card.
        if (TakesFive(g.Bid[4])) {
            SetButton(t, Button::Action, TextToCommunicateCards, false);
            EnableButton(t, Button::Pass, false);
        }
        break;
    case SeatCall::Draw:
    case SeatCall::Trick: break;
    }
}

void MoveToSeat(Table& t, int seat) {
    // Keeps the call and changes only the seat. For example, an amuse call at seat 2 becomes the
    // amuse call at seat 3, and the person's buttons appear only if that seat is 4.
    t.g.Phase = PhaseFor(CallOf(t.g.Phase), seat);
    OfferPersonTurn(t);
}

void SayPass(Table& t, int seat) {
    t.view->Say(seat, TextPass, SayColour::Green);
    t.view->PlayWave(Wave::Pass, true);
}

void NormaliseAll(Table& t) {
    for (int s = 1; s <= 4; ++s) NormaliseHand(t.g, s);
}

void DrawAllHands(Table& t) {
    for (int s = 1; s <= 4; ++s) t.view->DrawHand(s, PersonSeat(t.g, s));
}

void StartHelpCall(Table& t) {
    // The help call asks the three seats after the declarer. AnswerNo starts at 1, so HelpCall
    // finishes when the count reaches 4.
    t.g.AnswerNo = 1;
    t.g.Phase = PhaseFor(SeatCall::Help, NextSeat(t.g.Declarer));
    OfferPersonTurn(t);
}

void Declare(Table& t, int seat, Byte code, Text text) {
    GameState& g = t.g;
    t.view->Say(seat, text, SayColour::Red);
    ShowNamesExcept(t, seat);
    t.view->PlayWave(code == BidVardle ? Wave::Vardle : Wave::Amuse, true);
    g.Declarer = static_cast<Byte>(seat);
    g.Bid[seat] = code;
    t.view->DrawSeatPlates();
    // The declarer and its bid must be stored before ReviseIntents runs, because the help call
    // that follows reads the revised intents of the other seats.
    ReviseIntents(g);
    StartHelpCall(t);
}

void MarkSettled(Table& t) {
    t.g.DeclarationsSettled = 1;
    t.view->DrawSeatPlates();
    t.view->DrawDealPanel();
}

void ReadyToPlay(Table& t) {
    t.g.Phase = PhasePlayDue;
    SharedButton(t, TextGame);
    MarkSettled(t);
}

// Every seat passed: the deal is abandoned.
void Abandon(Table& t, bool withSound) {
    if (withSound) t.view->PlayWave(Wave::BankTaken, true);
    AbandonDeal(t);
}

// --- The first call: vardle (open trump) or the declaration with a suit (closed trump) ---

Byte PlayAllSuitOf(const GameState& g, int seat) {
    // If several suits are flagged for the seat, the highest index wins. A result of 0 means the
    // seat has no play-all suit, which FirstCall rejects through SuitIndex.
    Byte suit = 0;
    for (int u = 1; u <= 4; ++u)
        if (g.PlayAllBySuit[u][seat]) suit = SuitByIndex[u];
    return suit;
}

void ClosedDeclaration(Table& t, int seat, Byte code, Byte suit) {
    GameState& g = t.g;
    g.Trump = suit;
    // A play-all skips the help call and the exchange. All hands are normalised under the new
    // trump and drawn, and play starts at once.
    if (code == BidPlayAll) {
        g.PlayAll[seat] = 1;
        NormaliseAll(t);
        DrawAllHands(t);
        PlayAllStart(t, seat);
        return;
    }
    NormaliseAll(t);
    const int u = SuitIndex(suit);
    // Each seat's bid is taken from the answer it prepared for this suit. Declare then overwrites
    // the declarer's own entry with the declared code.
    for (int s = 1; s <= 4; ++s) g.Bid[s] = g.BidBySuit[u][s];
    DrawAllHands(t);
    Declare(t, seat, code, code == BidVardle ? TextIVardle : TextIAmuse);
}

// Returns false only for a given answer it cannot accept, so the caller can restore its state.
// With given 0 the seat's prepared decision is used.
bool FirstCall(Table& t, int seat, int given, int value) {
    GameState& g = t.g;
    if (!g.ClosedTrump) {
        if (given && value != BidNone && value != BidVardle) return false;
        // Open trump: an automatic step declares vardle when the seat's stored bid is vardle. A
        // given answer declares only when its value is vardle.
        if (given ? value == BidVardle : g.Bid[seat] == BidVardle) {
            Declare(t, seat, BidVardle, TextIVardle);
            return true;
        }
    } else {
        Byte code = given ? static_cast<Byte>(value) : g.ClosedDecision[seat];
        // A given closed declaration takes its trump from g.Trump, which ClosedDeclarationByPerson
        // or DeclarationArrived set just before. A given play-all looks up the seat's play-all
        // suit instead.
        Byte suit = given ? (code == BidPlayAll ? PlayAllSuitOf(g, seat) : g.Trump) : g.ClosedTrumpChoice[seat];
        if (code != BidNone && code != BidVardle && code != BidAmuse && code != BidPlayAll) return false;
        if (code != BidNone && SuitIndex(suit) == 0) return false;
        // An automatic answer stores its chosen suit even when it passes.
        if (!given) g.Trump = suit;
        if (code != BidNone) {
            ClosedDeclaration(t, seat, code, suit);
            return true;
        }
    }
    SayPass(t, seat);
    // AnswerNo starts at 1, so reaching 5 means all four seats passed. In closed trump the deal is
    // abandoned. In open trump the amuse call comes next, through PhaseAllPassedVardle.
    if (++g.AnswerNo == 5) {
        if (g.ClosedTrump) {
            Abandon(t, true);
        } else {
            g.Phase = PhaseAllPassedVardle;
            SharedButton(t, TextOk);
        }
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

bool AmuseCall(Table& t, int seat, int given, int value) {
    GameState& g = t.g;
    if (given && value != BidNone && value != BidAmuse) return false;
    if (given ? value == BidAmuse : g.Bid[seat] == BidAmuse) {
        Declare(t, seat, BidAmuse, TextIAmuse);
        return true;
    }
    SayPass(t, seat);
    if (++g.AnswerNo == 5) {
        // After four passes on amuse the trump may be changed. Once TrumpTurn is 3 no change is
        // left, so the deal is abandoned without a sound.
        if (g.TrumpTurn == 3) {
            Abandon(t, false);
        } else {
            g.Phase = PhaseChangeTrump;
            SharedButton(t, TextChangeTrump);
        }
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

bool HelpCall(Table& t, int seat, int given, int value) {
    GameState& g = t.g;
    if (given && value != BidNone && value != BidHelp && value != BidSad) return false;
    // For an automatic step the seat's stored bid is the answer. BidSad and BidHelp are both kept
    // as the seat's bid, and anything else becomes BidNone.
    const int answer = given ? value : g.Bid[seat];
    if (answer == BidHelp) {
        g.Bid[seat] = BidHelp;
        t.view->Say(seat, TextIHelp, SayColour::Blue);
        t.view->PlayWave(Wave::Help, true);
    } else if (answer == BidSad) {
        g.Bid[seat] = BidSad;
        t.view->Say(seat, TextImSad, SayColour::Blue);
        t.view->PlayWave(Wave::Sad, true);
    } else {
        g.Bid[seat] = BidNone;
        SayPass(t, seat);
    }
    if (++g.AnswerNo < 4) {
        MoveToSeat(t, NextSeat(seat));
        return true;
    }
    int sum = 0;
    // The sum of the four bid codes decides between the discard and the in-five call, so the
    // result rests on the numeric values of the bid constants.
    for (int s = 1; s <= 4; ++s) sum += g.Bid[s];
    if (sum > 2) {
        g.Phase = PhaseDiscardDue;
        SharedButton(t, TextDriftOfCards);
    } else {
        g.Phase = PhaseNobodyAnswered;
        SharedButton(t, TextOK);
    }
    return true;
}

bool DarkCall(Table& t, int seat, int given, int value) {
    GameState& g = t.g;
    if (given && value != BidNone && value != BidAmuse) return false;
    // An automatic step always declares in the dark. Only a given BidNone, which comes from a
    // person, reaches the pass below.
    if (!given || value == BidAmuse) {
        t.view->Say(seat, TextAmuseInDark, SayColour::Red);
        ShowNamesExcept(t, seat);
        t.view->PlayWave(Wave::Amuse, false);
        g.Bid[seat] = BidAmuse;
        g.Declarer = static_cast<Byte>(seat);
        // The dark flag makes the next shared step hand the trump ace to the declarer
        // (TakeTrumpAce) before the help call begins.
        g.Dark[seat] = 1;
        g.Phase = PhaseDarkTakesAce;
        SharedButton(t, TextOK);
        return true;
    }
    SayPass(t, seat);
    // Only people pass here; should every seat be a person who passes, the ordinary call follows.
    if (++g.AnswerNo == 5) {
        g.AnswerNo = 1;
        g.Phase = PhaseFor(SeatCall::Declaration, g.FirstSeat);
        OfferPersonTurn(t);
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

bool InFiveCall(Table& t, int seat, int given, int value) {
    GameState& g = t.g;
    if (given && value != BidNone && value != BidFive) return false;
    // As in the dark call, an automatic step always plays in five, and only a person's given
    // BidNone passes.
    if (!given || value == BidFive) {
        g.Bid[seat] = BidFive;
        t.view->Say(seat, TextInFive, SayColour::Blue);
        t.view->PlayWave(Wave::InFive, true);
        t.view->DrawSeatPlates();
        g.Phase = PhaseDiscardDue;
        SharedButton(t, TextDriftOfCards);
        return true;
    }
    SayPass(t, seat);
    // The in-five call asks the three seats after the declarer, so three passes bring AnswerNo to
    // 4 and leave the declarer unopposed.
    if (++g.AnswerNo == 4) {
        g.Phase = PhaseDeclarerUnopposed;
        SharedButton(t, TextOk);
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

// A zero slot is unused. Every other slot must lie in 1 to 5, hold a card and differ from the
// slots before it. For example, (2,2,0) fails on the repeat, while (3,0,1) passes if slots 3 and 1
// are filled.
bool ValidSlots(const GameState& g, int seat, int slot1, int slot2, int slot3) {
    const int slots[3] = {slot1, slot2, slot3};
    for (int i = 0; i < 3; ++i) {
        if (slots[i] == 0) continue;
        if (slots[i] < 1 || slots[i] > 5 || g.Hand[seat][slots[i]] == EmptyCard) return false;
        for (int j = 0; j < i; ++j)
            if (slots[j] == slots[i]) return false;
    }
    return true;
}

void ThrowSlots(GameState& g, int seat, int slot1, int slot2, int slot3) {
    for (int slot : {slot1, slot2, slot3})
        if (slot) RemoveFromHand(g, seat, slot);
    NormaliseHand(g, seat);
}

// The person's marks name slots, not cards: once the marked cards leave, the slots hold other
// cards, so the marks go with them before the hand is drawn again.
void DropPersonMarks(GameState& g, int seat) {
    if (seat == 4) g.Selected = {};
}

bool DiscardCall(Table& t, int seat, int given, int slot1, int slot2, int slot3) {
    GameState& g = t.g;
    // Explicit slots are used only for a given answer from a seat that is not out or in five.
    // Every other case lets DiscardFor choose, with the mode from DiscardModeFor.
    if (given && !OutOrFive(g.Bid[seat])) {
        if (!ValidSlots(g, seat, slot1, slot2, slot3)) return false;
        ThrowSlots(g, seat, slot1, slot2, slot3);
    } else {
        DiscardFor(g, seat, DiscardModeFor(g, seat));
    }
    DropPersonMarks(g, seat);
    t.view->DrawHand(seat, PersonSeat(g, seat));
    // The request to give cards is answered: the person's bubble shows the name again.
    if (PersonSeat(g, seat)) t.view->SayName(seat);
    // The discard call starts at the declarer with AnswerNo 1, so the fourth answer ends it. The
    // draw then follows as a shared step.
    if (++g.AnswerNo == 5) {
        g.Phase = PhaseDrawDue;
        SharedButton(t, TextTakeFromPack);
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

bool ExchangeCall(Table& t, int seat, int given, int slot1) {
    GameState& g = t.g;
    // Seats that do not take five just count an answer here. Each seat is asked once, starting at
    // the declarer.
    if (TakesFive(g.Bid[seat])) {
        if (given) {
            // A given exchange must name exactly one valid slot in slot1. A zero slot is refused,
            // even though ValidSlots would accept it.
            if (slot1 == 0 || !ValidSlots(g, seat, slot1, 0, 0)) return false;
            ThrowSlots(g, seat, slot1, 0, 0);
        } else {
            DiscardFor(g, seat, DiscardMode::DropOne);
        }
        DropPersonMarks(g, seat);
        t.view->DrawHand(seat, PersonSeat(g, seat));
    }
    if (++g.AnswerNo == 5) {
        ReadyToPlay(t);
        return true;
    }
    MoveToSeat(t, NextSeat(seat));
    return true;
}

}  // namespace

Byte PersonPlayAllSuit(const GameState& g) { return PlayAllSuitOf(g, 4); }

// The parameters arrive in the order slot1, broadcast, slot3, slot2, and DiscardCall receives them
// as slot1, slot2, slot3. Callers must keep this order, as PersonDiscards does. Returns false
// outside an answer phase or for a refused answer, leaving the phase unchanged.
bool TableStep(Table& t, int given, int value, int slot1, int broadcast, int slot3, int slot2) {
    GameState& g = t.g;
    if (!g.GameOn || !IsAnswerPhase(g.Phase)) return false;
    const int seat = SeatAsked(g.Phase);
    const SeatCall call = CallOf(g.Phase);
    // The first accepted step of a deal also starts the timer, whether or not the first press
    // happened on this machine.
    if (g.DealStarted == 1) {
        g.DealStarted = 2;
        g.TimerOn = 1;
        t.view->SetTimer(true, g.TimerInterval);
    }
    bool accepted = false;
    switch (call) {
    case SeatCall::Declaration: accepted = FirstCall(t, seat, given, value); break;
    case SeatCall::Amuse: accepted = AmuseCall(t, seat, given, value); break;
    case SeatCall::Help: accepted = HelpCall(t, seat, given, value); break;
    case SeatCall::Dark: accepted = DarkCall(t, seat, given, value); break;
    case SeatCall::InFive: accepted = InFiveCall(t, seat, given, value); break;
    case SeatCall::Discard: accepted = DiscardCall(t, seat, given, slot1, slot2, slot3); break;
    case SeatCall::Exchange: accepted = ExchangeCall(t, seat, given, slot1); break;
    case SeatCall::Draw:
    case SeatCall::Trick: break;
    }
    if (accepted) {
        if (seat == 4) g.GuardAsked = 0;
        if (seat == 4 && (call == SeatCall::Discard || call == SeatCall::Exchange)) g.Selected = {};
        SendStep(t, broadcast,
                 NetMessage{NetStep::Answer, seat, given ? value : g.Bid[seat], slot1, slot2, slot3, given != 0, call});
    }
    return accepted;
}

void PlayAllStart(Table& t, int seat) {
    GameState& g = t.g;
    t.view->Say(seat, TextPlayAll, SayColour::Red);
    ShowNamesExcept(t, seat);
    t.view->PlayWave(Wave::PlayAll, false);
    // With a single bank for play-all, everything above OpeningBank is put aside. For example, a
    // bank of 30 with an OpeningBank of 10 leaves 10 in play and 20 in BankReserve.
    if (g.PlayAllSingleBank) {
        g.BankReserve = g.Bank - OpeningBank;
        g.Bank = OpeningBank;
    }
    // Every other seat is marked as helping and the player as vardle. This gives the same trick
    // setup as an ordinary declaration.
    for (int s = 1; s <= 4; ++s) g.Bid[s] = BidHelp;
    g.Bid[seat] = BidVardle;
    g.Declarer = static_cast<Byte>(seat);
    ReadyToPlay(t);
}

bool PlayAllCheck(Table& t) {
    GameState& g = t.g;
    // Computer seats are checked before the person, in seat order, and the first play-all found
    // starts immediately. A person's play-all is only offered, so the function still returns false
    // in that case.
    const int lastComputer = g.AllComputer ? 4 : 3;
    for (int s = 1; s <= lastComputer; ++s)
        if (g.PlayAll[s]) {
            PlayAllStart(t, s);
            return true;
        }
    if (g.PlayAll[4]) {
        g.Phase = PhasePersonPlayAllOffer;
        PersonButtons(t, TextPlayAll);
        t.view->PlayWave(Wave::Attention, false);
    }
    return false;
}

void ChangeTrump(Table& t) {
    GameState& g = t.g;
    for (int s = 1; s <= 4; ++s) t.view->SayName(s);
    const int newIndex = g.TrumpTurn + 1;
    // The turned cards are taken from the deck's end downward. Turn 1 is Deck[36], and TrumpTurn 1
    // gives newIndex 2, which reads Deck[35].
    g.TrumpCard[newIndex] = g.Deck[37 - newIndex];
    const Card turned = g.TrumpCard[newIndex];
    t.view->PlayWave(Wave::Changed, true);  // the person turned the card up with the button
    g.TrumpTurn = static_cast<Byte>(newIndex);
    g.Trump = turned.suit;
    g.TrumpFace = turned.face;
    g.Phase = PhaseFor(SeatCall::Declaration, g.FirstSeat);
    g.AnswerNo = 1;
    t.view->DrawDeck();
    t.view->DrawDealPanel();

    bool seenBefore = false;
    for (int i = 1; i < newIndex; ++i) seenBefore |= g.TrumpCard[i].suit == turned.suit;
    // A turned suit that was already trump does not count. After the second turn the change is
    // offered again, and after the third the deal is abandoned.
    if (seenBefore) {
        if (g.TrumpTurn == 2) {
            g.Phase = PhaseChangeTrump;
            SharedButton(t, TextChangeTrump);
        } else {
            Abandon(t, true);
        }
        return;
    }
    NormaliseAll(t);
    EvaluateOpenTrump(g);
    DrawAllHands(t);
    // PlayAllCheck starts a computer's play-all or sets the person's offer phase. Either way the
    // ordinary declaration call must not be offered over it.
    if (PlayAllCheck(t) || g.Phase == PhasePersonPlayAllOffer) return;
    OfferPersonTurn(t);
}

void TakeTrumpAce(Table& t) {
    GameState& g = t.g;
    const int d = g.Declarer;
    // The declarer takes the card at Deck[36] into the fifth slot. That deck place is left empty,
    // and DrawFromDeck skips it.
    g.Hand[d][5] = g.Deck[36];
    g.HandValue[d][5] = CardValue(g.Deck[36]);
    g.Deck[36] = EmptyCard;
    g.DeckValue[36] = EmptyValue;
    ++g.DeckNext;
    g.TrumpCard[1] = EmptyCard;
    g.TrumpFace = NoSuit;
    NormaliseHand(g, d);
    DrawAllHands(t);
    t.view->DrawDeck();
    ReviseIntents(g);
    SendStep(t, 1, NetMessage{NetStep::TakeTrumpAce, d});
    StartHelpCall(t);
}

void StartInFiveCall(Table& t, int broadcast) {
    GameState& g = t.g;
    g.Phase = PhaseFor(SeatCall::InFive, NextSeat(g.Declarer));
    g.AnswerNo = 1;
    SendStep(t, broadcast, NetMessage{NetStep::InFiveCall});
    OfferPersonTurn(t);
}

void StartDiscardCall(Table& t, int broadcast) {
    GameState& g = t.g;
    g.Phase = PhaseFor(SeatCall::Discard, g.Declarer);
    g.AnswerNo = 1;
    // Counted in an int: g++ 12 at -O3 vectorises a byte-sized sum of comparisons wrongly (3 became 253).
    int players = 0;
    for (int s = 1; s <= 4; ++s) players += g.Bid[s] != BidNone;
    g.Players = static_cast<Byte>(players);
    SendStep(t, broadcast, NetMessage{NetStep::DiscardCall});
    // AnswerNo starts at 2 so that the three remaining seats bring it to 5. No person offer is
    // needed, because the next seat after 4 is not 4.
    if (g.Declarer == 4 && g.Dark[4]) {
        // A dark declarer keeps its hand: the call goes on at seat 1.
        g.Phase = PhaseFor(SeatCall::Discard, NextSeat(g.Declarer));
        g.AnswerNo = 2;
        return;
    }
    OfferPersonTurn(t);
}

void DrawFromDeck(Table& t, int broadcast) {
    GameState& g = t.g;
    SendStep(t, broadcast, NetMessage{NetStep::Draw});
    for (int k = 0; k < 4; ++k) {
        const int s = SeatAfter(g.Declarer, k);
        // Seats that passed draw nothing, seats that take five fill up to five cards, and all
        // others fill up to four. Seats are served in order from the declarer.
        const int target = g.Bid[s] == BidNone ? 0 : TakesFive(g.Bid[s]) ? 5 : 4;
        g.Phase = PhaseFor(SeatCall::Draw, s);
        // The loop also stops when DeckNext passes 36, so a seat may end short of its target if
        // the deck runs out.
        while (g.HandCount[s] < target && g.DeckNext <= 36) {
            const int position = g.DeckNext++;
            const Card card = g.Deck[position];
            if (card == EmptyCard) continue;  // the dark declarer's trump ace left this place
            const int slot = g.HandCount[s] + 1;
            g.Hand[s][slot] = card;
            g.HandValue[s][slot] = g.DeckValue[position];
            NormaliseHand(g, s);
            t.view->DrawDeck();
            t.view->CardFromDeck(s, card, position);
            t.view->DrawHand(s, PersonSeat(g, s));
        }
    }
    bool anyExchange = false;
    for (int s = 1; s <= 4; ++s) anyExchange |= TakesFive(g.Bid[s]);
    if (anyExchange) {
        g.Phase = PhaseExchangeDue;
        SharedButton(t, TextToCommunicateCards);
    } else {
        ReadyToPlay(t);
    }
}

void StartExchangeCall(Table& t, int broadcast) {
    GameState& g = t.g;
    g.Phase = PhaseFor(SeatCall::Exchange, g.Declarer);
    g.AnswerNo = 1;
    g.Selected = {};
    SendStep(t, broadcast, NetMessage{NetStep::ExchangeCall});
    OfferPersonTurn(t);
}

bool DeclarationArrived(Table& t, bool given, int code, Byte trump) {
    GameState& g = t.g;
    const Byte trumpBefore = g.Trump;
    // The trump is set only for the duration of the step. It is restored if TableStep refuses, so
    // a rejected message leaves the state unchanged.
    if (given && (code == BidVardle || code == BidAmuse)) {
        if (trump == NoSuit) return false;
        g.Trump = trump;
    }
    if (TableStep(t, given, code, 0, 0, 0, 0)) return true;
    g.Trump = trumpBefore;
    return false;
}

}  // namespace vardle
