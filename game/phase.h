#pragma once
// The phase byte of GameState names what the table waits for. Phases where a seat is asked carry the
// call in the tens digit and the seat in the units digit (54: the discard call asks seat 4); the
// other phases are single steps of the table. The byte values travel with saved and sent states, so
// they never change; only their names live here.
#include "cards.h"

namespace vardle {

// The calls that go round the seats; a seat's phase is call * 10 + seat.
enum class SeatCall : Byte {
    Declaration = 0,  // 1..4: vardle (open trump) or the declaration with a suit (closed trump)
    Amuse = 1,        // 11..14
    Help = 2,         // 21..24
    Dark = 3,         // 31..34: amuse in the dark over a trump ace
    InFive = 4,       // 41..44
    Discard = 5,      // 51..54
    Exchange = 6,     // 61..64
    Draw = 7,         // 71..74: only while the deck is dealt out, never waited on
    Trick = 8,        // 81..84: the seat to play to the trick
};

// Single phases of the table.
enum : Byte {
    PhaseNone = 0,                    // before the first deal
    PhaseAllPassedVardle = 5,         // every seat passed the vardle call: on to the amuse call
    PhasePersonPlayAllChoice = 6,     // closed trump: the person may play all ...
    PhasePersonVardleChoice = 7,      // ... declare vardle with a suit ...
    PhasePersonAmuseChoice = 8,       // ... or amuse with a suit
    PhasePersonPlayAllOffer = 9,      // open trump: the person qualifies to play all
    PhaseChangeTrump = 15,            // every seat passed the amuse call: the next trump card turns
    PhaseDealAbandoned = 16,          // nobody declared: the bank is supplemented
    PhaseDarkTakesAce = 35,           // the dark declarer takes the trump ace
    PhaseNobodyAnswered = 40,         // nobody helps the declarer: the in-five call follows
    PhaseDeclarerUnopposed = 45,      // nobody plays against the declarer: it takes the bank
    PhaseDiscardDue = 46,             // the discard call follows
    PhaseDrawDue = 65,                // the seats draw from the deck
    PhaseExchangeDue = 66,            // the exchange call follows
    PhasePlayDue = 69,                // the first lead follows
    PhaseTrickComplete = 85,          // four cards lie on the table
    PhaseAllTricksPlayed = 90,        // the fourth trick is complete: settlement follows
    PhaseBetweenDeals = 91,           // the deal is settled: next deal or leave
};

// The phase in which `call` asks `seat` (1..4).
constexpr Byte PhaseFor(SeatCall call, int seat) { return static_cast<Byte>(static_cast<int>(call) * 10 + seat); }

// The seat a phase asks, 0 when it asks none (single phases, including 6..9 of the person's choices).
// Unsigned arithmetic keeps these to a compare or two: the timer asks them on every tick.
constexpr int SeatAsked(int phase) {
    const unsigned p = static_cast<unsigned>(phase);
    const unsigned seat = p % 10;
    return p < 90 && seat - 1 < 4 ? static_cast<int>(seat) : 0;
}

// The call a seat's phase belongs to; meaningful only where SeatAsked is not 0.
constexpr SeatCall CallOf(int phase) { return static_cast<SeatCall>(static_cast<unsigned>(phase) / 10); }

// A seat answers a call through TableStep (declarations, discard and exchange).
constexpr bool IsAnswerPhase(int phase) {
    const unsigned p = static_cast<unsigned>(phase);
    return p < PhaseFor(SeatCall::Draw, 0) && p % 10 - 1 < 4;
}

// A seat is to play a card to the trick.
constexpr bool IsTrickTurn(int phase) { return static_cast<unsigned>(phase) - PhaseFor(SeatCall::Trick, 1) < 4; }

// A seat is waited on: every call but the transient draw.
constexpr bool IsSeatTurn(int phase) { return IsAnswerPhase(phase) || IsTrickTurn(phase); }

// From the first lead to the last trick's settlement: trick counts mean something.
constexpr bool IsTrickPlay(int phase) { return phase >= PhaseFor(SeatCall::Trick, 1) && phase <= PhaseAllTricksPlayed; }

}  // namespace vardle
