/*
 * Answers questions about the table state, keeps every hand in the one order all machines share,
 * and checks a state for soundness. RemoveFromHand leaves a gap that NormaliseHand closes, sorting
 * what remains by trump and value and recounting HandCount. CheckConsistency runs the hand checks,
 * then the duplicate-card check, then the money, score and counter checks, and returns the first
 * problem as text, empty when it finds none.
 */
#include "state.h"

#include "game/seat_map.h"

#include <algorithm>

namespace vardle {

int CycleLength(const GameState& g) {
    if (IsLanGame(g) || IsTournament(g) || g.PlayerSlot == SlotAccount) return ShortCycle;
    return LocalCycle;
}

bool IsLanGame(const GameState& g) { return g.NetworkMode != 0; }
bool IsTournament(const GameState& g) { return g.PlayerSlot == SlotTournament; }
bool RunsSharedSteps(const GameState& g) { return !IsLanGame(g) || g.NetSeat == 1; }

// Seat 4 is played by the computer only at an all-computer table. In a tournament every other seat
// is a person, and a local table gives seats 1..3 to the computer. A LAN table maps the seat into
// the host's numbering and asks whether a client took it.
bool IsComputerSeat(const GameState& g, int seat) {
    if (seat == 4) return g.AllComputer != 0;
    if (IsTournament(g)) return false;
    if (!IsLanGame(g)) return true;
    return IsComputerHostSeat(HostSeatOfOwnSeat(g.NetSeat, seat), People(g));
}

// Non-trumps by value, then trumps by value; equal values keep their slot order. Slot numbers travel
// over the network, so every machine must order a hand exactly like this.
void NormaliseHand(GameState& g, int seat) {
    auto& hand = g.Hand[seat];
    auto& values = g.HandValue[seat];
    Card cards[5];
    Byte cardValues[5];
    int keys[5];
    int taken = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        // Empty slots are skipped, so the cards close up from slot 1. A trump's key adds 16 to its
        // value, so a trump 3 keys 19 and follows a non-trump 12.
        if (hand[slot] == EmptyCard) continue;
        // Insertion keeps equal keys in slot order.
        const int key = (IsTrump(g, hand[slot]) ? 16 : 0) + values[slot];
        int i = taken++;
        for (; i > 0 && keys[i - 1] > key; --i) {
            keys[i] = keys[i - 1];
            cards[i] = cards[i - 1];
            cardValues[i] = cardValues[i - 1];
        }
        keys[i] = key;
        cards[i] = hand[slot];
        cardValues[i] = values[slot];
    }
    for (int slot = 1; slot <= 5; ++slot) {
        hand[slot] = slot <= taken ? cards[slot - 1] : EmptyCard;
        values[slot] = slot <= taken ? cardValues[slot - 1] : EmptyValue;
    }
    g.HandCount[seat] = static_cast<Byte>(taken);
}

// Leaves a gap that CheckHands reports until NormaliseHand closes it.
void RemoveFromHand(GameState& g, int seat, int slot) {
    g.Hand[seat][slot] = EmptyCard;
    g.HandValue[seat][slot] = EmptyValue;
}

int CountTrumps(const GameState& g, int seat, int slots) {
    int n = 0;
    for (int slot = 1; slot <= slots; ++slot) n += IsTrump(g, g.Hand[seat][slot]);
    return n;
}

bool HoldsCard(const GameState& g, int seat, int value, Byte suit, int slots) {
    for (int slot = 1; slot <= slots; ++slot)
        if (g.Hand[seat][slot].suit == suit && g.HandValue[seat][slot] == value) return true;
    return false;
}

namespace {

std::string CheckHands(const GameState& g) {
    for (int s = 1; s <= 4; ++s) {
        int count = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            const Card c = g.Hand[s][slot];
            if (c == EmptyCard) {
                if (g.HandValue[s][slot] != EmptyValue) return "empty slot with a value";
                continue;
            }
            if (!IsCard(c)) return "a hand holds a malformed card";
            if (CardValue(c) != g.HandValue[s][slot]) return "a hand value differs from its card";
            // Filled slots must run unbroken from slot 1: cards in slots 1, 2 and 4 give count 3
            // at slot 4.
            if (slot != ++count) return "a hand has a gap";
        }
        if (count != g.HandCount[s]) return "HandCount differs from the cards held";
    }
    return {};
}

std::string CheckUniqueCards(const GameState& g) {
    // Counts by card number 1..36 over the hands and the current trick only.
    std::array<int, 37> seen{};
    auto note = [&](Card c) {
        if (IsCard(c)) ++seen[CardNumber(c)];
    };
    for (int s = 1; s <= 4; ++s)
        for (int slot = 1; slot <= 5; ++slot) note(g.Hand[s][slot]);
    for (int i = 1; i <= 4; ++i) note(g.TrickCard[i]);
    for (int n = 1; n <= 36; ++n)
        if (seen[n] > 1) return "a card is held twice";
    return {};
}

}  // namespace

std::string CheckConsistency(const GameState& g) {
    if (std::string why = CheckHands(g); !why.empty()) return why;
    if (std::string why = CheckUniqueCards(g); !why.empty()) return why;
    // The sum is taken in 64 bits so the five 32-bit figures cannot overflow; bank, reserve and
    // scores must total zero.
    std::int64_t money = std::int64_t{g.Bank} + g.BankReserve;
    for (int s = 1; s <= 4; ++s) money += g.Score[s];
    if (money != 0) return "money is not conserved";
    if (g.TotalScore != g.BaseScore + g.Score[4]) return "TotalScore is stale";
    // TrickStep and TrickNo reach 5 after a fourth card and after a fourth trick.
    if (g.TrickStep < 1 || g.TrickStep > 5 || g.TrickNo < 1 || g.TrickNo > 5) return "trick counters out of range";
    if (g.DeckNext < 17 || g.DeckNext > 37) return "DeckNext out of range";
    return {};
}

}  // namespace vardle
