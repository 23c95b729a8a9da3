/*
 * Decides whether a received game message may run on this table, and runs it. PerformGameMessage
 * checks in order that a LAN game is on, that the operation is due in the current phase and that
 * the sender may decide it. It then dispatches to the table's step operations through Perform, and
 * a failure at any point gives Refused. HostDecides and SeatToAct tell callers which machine
 * decides a seat's step and whose clock runs, and PerformDeal guards the arrival of a deal.
 */
#include "perform.h"

namespace vardle::lan {
namespace {

bool Between(int phase, int first, int last) { return phase >= first && phase <= last; }

// The phase in which a message's step is due.
bool FitsPhase(OpCode op, int phase) {
    switch (op) {
    case OpCode::Declaration: return Between(phase, 1, 4);
    case OpCode::Help: return Between(phase, 21, 24);
    case OpCode::InFive: return Between(phase, 41, 44);
    case OpCode::Discard: return Between(phase, 51, 54);
    case OpCode::Exchange: return Between(phase, 61, 64);
    case OpCode::Play: return Between(phase, 81, 84);
    case OpCode::Supplement: return phase == PhaseDealAbandoned;
    case OpCode::DiscardCall: return phase == PhaseDiscardDue;
    case OpCode::Draw: return phase == PhaseDrawDue;
    case OpCode::ExchangeCall: return phase == PhaseExchangeDue;
    case OpCode::StartPlay: return phase == PhasePlayDue;
    case OpCode::NextTrick: return phase == PhaseTrickComplete;
    case OpCode::Settle: return phase == PhaseAllTricksPlayed;
    case OpCode::InFiveCall: return phase == PhaseNobodyAnswered;
    case OpCode::DeclarerTakesBank: return phase == PhaseDeclarerUnopposed;
    }
    return false;
}

// Seat steps belong to the seat the phase asks. The rest are shared steps and get seat 0.
bool IsSeatStep(OpCode op) {
    switch (op) {
    case OpCode::Declaration: case OpCode::Help: case OpCode::InFive: case OpCode::Discard:
    case OpCode::Exchange: case OpCode::Play: return true;
    default: return false;
    }
}

// The machine that may decide this seat's step: the seat's own person, or the host for the steps
// it performs itself.
bool EntitledSender(const GameState& g, const GameMessage& m, int seat, Reader reader) {
    // A referee takes only what seat `from` itself sent. Shared steps come from seat 1 only, and
    // so does a host-decided seat's step, which must not be marked as a person's answer. Any other
    // seat step comes only from that seat.
    if (reader.referee) {
        if (m.sender != reader.from) return false;
        if (!IsSeatStep(m.op)) return m.sender == 1;
        if (HostDecides(g, seat)) return m.sender == 1 && m.answer != Answer::Person;
        return seat == HostSeatOfJoin(m.sender);
    }
    const int ownJoin = reader.host ? 1 : g.NetSeat;
    // Host and client refuse their own messages when they come back.
    if (m.sender == ownJoin) return false;
    const bool hostStep = HostDecides(g, seat);
    if (!IsSeatStep(m.op)) return m.sender == 1;
    // The host takes a client's seat step only for that client's own seat, and only when the host
    // does not decide it.
    if (reader.host) return !hostStep && m.sender == reader.from && seat == HostSeatOfJoin(reader.from);
    // A client compares seats in host numbering, converted from its own. A step for its seat 4
    // never comes from another machine.
    const int hostSeat = HostSeatOfOwnSeat(ownJoin, seat);
    if (hostStep) return m.sender == 1 && m.answer != Answer::Person;
    return seat != 4 && HostSeatOfJoin(m.sender) == hostSeat;
}

bool PerformPlay(Table& t, int seat, int slot) {
    const GameState& g = t.g;
    // A seat out of the deal passes only as slot 0.
    if (g.Bid[seat] == BidNone) return slot == 0 && PlayCard(t, seat, 0, 0);
    // Otherwise the slot must be 1 to 5, hold a card and pass CheckFollow.
    if (slot < 1 || slot > 5 || g.Hand[seat][slot] == EmptyCard) return false;
    if (CheckFollow(g, slot, seat) != 0) return false;
    return PlayCard(t, seat, slot, 0);
}

bool Perform(Table& t, const GameMessage& m, int seat) {
    // given is true when the message carries a person's answer.
    const bool given = m.answer == Answer::Person;
    const auto& s = m.slotDigits;
    switch (m.op) {
    case OpCode::Declaration: return DeclarationArrived(t, given, m.value, m.trump);
    case OpCode::Help:
    case OpCode::InFive: return TableStep(t, given, m.value, 0, 0, 0, 0);
    case OpCode::Discard: return TableStep(t, given, 0, s[0], 0, s[2], s[1]);
    case OpCode::Exchange: return TableStep(t, given, 0, s[0], 0, 0, 0);
    case OpCode::Play: return PerformPlay(t, seat, m.value);
    // Shared steps always count as performed once phase and sender fit.
    case OpCode::Supplement: SupplementBank(t, 0); return true;
    case OpCode::DiscardCall: StartDiscardCall(t, 0); return true;
    case OpCode::Draw: DrawFromDeck(t, 0); return true;
    case OpCode::ExchangeCall: StartExchangeCall(t, 0); return true;
    case OpCode::StartPlay: StartPlay(t, 0); return true;
    case OpCode::NextTrick: CollectTrick(t); return true;
    case OpCode::Settle: SettleDeal(t, 0); return true;
    case OpCode::InFiveCall: StartInFiveCall(t, 0); return true;
    case OpCode::DeclarerTakesBank: DeclarerTakesBank(t, 0); return true;
    }
    return false;
}

}  // namespace

bool HostDecides(const GameState& g, int seat) {
    // Seats outside 1 to 4 are never host-decided.
    if (seat < 1 || seat > 4) return false;
    // A client (NetSeat above 1) converts the seat to host numbering. On the host, the seat is
    // already in that numbering.
    const int hostSeat = g.NetSeat > 1 ? HostSeatOfOwnSeat(g.NetSeat, seat) : seat;
    // Computer seats are always host-decided. Otherwise only a discard, exchange or trick call can
    // be, depending on the seat's bid.
    if (IsComputerHostSeat(hostSeat, People(g))) return true;
    switch (CallOf(g.Phase)) {
    case SeatCall::Discard: return OutOrFive(g.Bid[seat]);
    case SeatCall::Exchange: return !TakesFive(g.Bid[seat]);
    case SeatCall::Trick: return g.Bid[seat] == BidNone;
    default: return false;
    }
}

int SeatToAct(const GameState& g) {
    // The person's own play-all choices run on seat 4.
    if (g.Phase >= PhasePersonPlayAllChoice && g.Phase <= PhasePersonPlayAllOffer) return 4;
    const int asked = IsSeatTurn(g.Phase) ? SeatAsked(g.Phase) : 0;
    if (asked != 0 && !HostDecides(g, asked)) return asked;
    // Otherwise the host's seat, join 1, in this machine's numbering. A NetSeat below 1 counts as
    // the host.
    return OwnSeatOfHostSeat(g.NetSeat >= 1 ? g.NetSeat : 1, HostSeatOfJoin(1));
}

Verdict PerformGameMessage(Table& t, const GameMessage& m, Reader reader) {
    const GameState& g = t.g;
    if (!g.GameOn || !IsLanGame(g) || !FitsPhase(m.op, g.Phase)) return Verdict::Refused;
    const int seat = IsSeatStep(m.op) ? SeatAsked(g.Phase) : 0;
    if (!EntitledSender(g, m, seat, reader)) return Verdict::Refused;
    return Perform(t, m, seat) ? Verdict::Performed : Verdict::Refused;
}

Verdict PerformDeal(Table& t, const DealMessage& d, bool firstDeal) {
    const GameState& g = t.g;
    // Only a client (NetSeat 2 or more) or a tournament seat takes deals, and only with
    // closedTrump set.
    if (!IsLanGame(g) || (g.NetSeat < 2 && !IsTournament(g)) || !d.closedTrump) return Verdict::Refused;
    // The first deal needs a table that is not yet on. Every later deal needs a running game
    // waiting between deals.
    if (firstDeal ? g.GameOn != 0 : !(g.GameOn && g.Phase == PhaseBetweenDeals)) return Verdict::Refused;
    DealArrived(t, d, firstDeal);
    return Verdict::Performed;
}

}  // namespace vardle::lan
