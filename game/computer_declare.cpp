// The computer's plans before the first trick: intents after the deal and each change of trump, the
// closed-trump decisions, the revision after a declaration, and which cards it throws away.
#include "table.h"

namespace vardle {
namespace {

// Looks at slots 1..slots only; the default of 4 leaves the drawn fifth card out.
bool Holds(const GameState& g, int seat, Byte face, Byte suit, int slots = 4) {
    for (int slot = 1; slot <= slots; ++slot)
        if (g.Hand[seat][slot].face == face && g.Hand[seat][slot].suit == suit) return true;
    return false;
}

// Two trumps that oblige the seat to play all.
bool QualifiesForPlayAll(const GameState& g, int seat, int n) {
    // Only a seat with exactly two trumps qualifies. The turned card stands in for a missing six
    // or ace: ace and seven count under a turned six, and king and six under a turned ace.
    if (n != 2) return false;
    const Byte t = g.Trump;
    const bool ace = Holds(g, seat, FaceAce, t), king = Holds(g, seat, FaceKing, t);
    const bool six = Holds(g, seat, FaceSix, t), seven = Holds(g, seat, FaceSeven, t);
    return (ace && six) || (ace && seven && g.TrumpFace == FaceSix) || (king && six && g.TrumpFace == FaceAce);
}

// Each later check overwrites the earlier ones, so the last that applies wins. Any trump gives
// help; the ace, or the king under a turned ace, gives amuse; that plus a second trump, or three
// trumps, gives vardle; a single trump that is the six, or the seven under a turned six, gives
// sad. For example, a single trump that is the ace gives help, then amuse, and stays amuse.
Byte OpenTrumpIntent(const GameState& g, int seat, int n) {
    const Byte t = g.Trump;
    const bool ace = Holds(g, seat, FaceAce, t);
    const bool kingUnderTurnedAce = Holds(g, seat, FaceKing, t) && g.TrumpFace == FaceAce;
    Byte bid = BidNone;
    if (n >= 1) bid = BidHelp;
    if (ace || kingUnderTurnedAce) bid = BidAmuse;
    if ((n >= 2 && (ace || kingUnderTurnedAce)) || n >= 3) bid = BidVardle;
    if (n == 1 && (Holds(g, seat, FaceSix, t) || (Holds(g, seat, FaceSeven, t) && g.TrumpFace == FaceSix)))
        bid = BidSad;
    return bid;
}

int SuitCount(const GameState& g, int seat, Byte suit, int slots) {
    int n = 0;
    for (int slot = 1; slot <= slots; ++slot) n += g.Hand[seat][slot].suit == suit;
    return n;
}

// Sums the four dealt slots only, while the two-card check in ClosedDecisions counts five slots.
int SuitValueSum(const GameState& g, int seat, Byte suit) {
    int sum = 0;
    for (int slot = 1; slot <= 4; ++slot)
        if (g.Hand[seat][slot].suit == suit) sum += g.HandValue[seat][slot];
    return sum;
}

// A ClosedDecision of 0 means the seat is still undecided; this sets both the decision and the
// trump byte it chose.
void Decide(GameState& g, int seat, Byte decision, int suitIndex) {
    g.ClosedDecision[seat] = decision;
    g.ClosedTrumpChoice[seat] = SuitByIndex[suitIndex];
}

// The passes run in priority order, and each one fills only seats still undecided, so an earlier
// pass wins. First comes ace-king vardle, when the bank is above the opening bank and
// PlayAllSingleBank is set. Then play-all, then the best two-card vardle suit, then any vardle,
// then any amuse. In the last passes the lowest suit index wins.
void ClosedDecisions(GameState& g) {
    auto undecided = [&](int s) { return g.ClosedDecision[s] == 0; };
    for (int u = 1; u <= 4; ++u)
        for (int s = 1; s <= 4; ++s)
            if (g.BidBySuit[u][s] == BidVardle && undecided(s) && Holds(g, s, FaceAce, SuitByIndex[u]) &&
                Holds(g, s, FaceKing, SuitByIndex[u]) && g.Bank > OpeningBank && g.PlayAllSingleBank)
                Decide(g, s, BidVardle, u);
    for (int u = 1; u <= 4; ++u)
        for (int s = 1; s <= 4; ++s)
            if (g.PlayAllBySuit[u][s] && undecided(s)) Decide(g, s, BidPlayAll, u);
    // Among the suits with two cards it would declare in, the highest value sum; ties to suit order.
    for (int s = 1; s <= 4; ++s) {
        if (!undecided(s)) continue;
        int best = 0, bestSum = 0;
        for (int u = 1; u <= 4; ++u) {
            if (g.BidBySuit[u][s] != BidVardle || SuitCount(g, s, SuitByIndex[u], 5) != 2) continue;
            const int sum = SuitValueSum(g, s, SuitByIndex[u]);
            if (sum > bestSum) best = u, bestSum = sum;
        }
        if (best) Decide(g, s, BidVardle, best);
    }
    for (Byte wanted : {BidVardle, BidAmuse})
        for (int u = 1; u <= 4; ++u)
            for (int s = 1; s <= 4; ++s)
                if (g.BidBySuit[u][s] == wanted && undecided(s)) Decide(g, s, wanted, u);
}

}  // namespace

// Sets Bid and PlayAll for every seat from the current Trump and TrumpFace, counting trumps in the
// four dealt slots.
void EvaluateOpenTrump(GameState& g) {
    for (int s = 1; s <= 4; ++s) {
        const int n = CountTrumps(g, s, 4);
        g.Bid[s] = OpenTrumpIntent(g, s, n);
        g.PlayAll[s] = QualifiesForPlayAll(g, s, n);
    }
    // The person keeps only the "sad" mark, which picks the first answer offered in the help call.
    if (!g.AllComputer && g.Bid[4] != BidSad) g.Bid[4] = BidNone;
}

// Tries each suit as trump in turn and stores every seat's intent and play-all flag per suit.
// Under closed trump FixTrump has left TrumpFace at "#", so the rules that depend on the turned
// card never fire here. The per-seat fields are cleared before ClosedDecisions runs, because it
// treats a zero ClosedDecision as undecided.
void EvaluateClosedTrump(GameState& g) {
    for (int u = 1; u <= 4; ++u) {
        g.Trump = SuitByIndex[u];
        EvaluateOpenTrump(g);
        for (int s = 1; s <= 4; ++s) {
            g.BidBySuit[u][s] = g.Bid[s];
            g.PlayAllBySuit[u][s] = g.PlayAll[s];
        }
    }
    g.Trump = NoSuit;
    for (int s = 1; s <= 4; ++s) {
        g.Bid[s] = g.PlayAll[s] = 0;
        g.ClosedDecision[s] = 0;
        g.ClosedTrumpChoice[s] = NoSuit;
    }
    ClosedDecisions(g);
}

// Acts only after a vardle or amuse declaration. Every other seat that would also declare drops to
// help. A sad seat drops too under vardle, but keeps sad under amuse.
void ReviseIntents(GameState& g) {
    const Byte declared = g.Bid[g.Declarer];
    if (declared != BidVardle && declared != BidAmuse) return;
    for (int s = 1; s <= 4; ++s) {
        if (s == g.Declarer) continue;
        Byte& bid = g.Bid[s];
        if (bid == BidVardle || bid == BidAmuse || (bid == BidSad && declared == BidVardle)) bid = BidHelp;
    }
    // As in EvaluateOpenTrump, the person's seat 4 keeps no help mark unless every seat is a
    // computer.
    if (!g.AllComputer && g.Bid[4] == BidHelp) g.Bid[4] = BidNone;
}

// A declarer that went dark keeps its whole hand. Any code not listed, BidNone included, gives
// ThrowAll.
DiscardMode DiscardModeFor(const GameState& g, int seat) {
    switch (g.Bid[seat]) {
    case BidVardle: return g.Dark[seat] ? DiscardMode::None : DiscardMode::KeepTrumpsAndAces;
    case BidAmuse: return g.Dark[seat] ? DiscardMode::None : DiscardMode::KeepTrumps;
    case BidHelp: return DiscardMode::KeepTrumpsAndAces;
    case BidSad: return DiscardMode::KeepTrumps;
    default: return DiscardMode::ThrowAll;
    }
}

void DiscardFor(GameState& g, int seat, DiscardMode mode) {
    auto& hand = g.Hand[seat];
    switch (mode) {
    case DiscardMode::None: return;
    case DiscardMode::ThrowAll:
        // Clears all five slots, the drawn one included.
        for (int slot = 1; slot <= 5; ++slot) RemoveFromHand(g, seat, slot);
        break;
    case DiscardMode::KeepTrumpsAndAces:
    case DiscardMode::KeepTrumps:
        // Only the four dealt slots are examined; a card in slot 5 always stays.
        for (int slot = 1; slot <= 4; ++slot) {
            if (hand[slot] == EmptyCard || IsTrump(g, hand[slot])) continue;
            if (mode == DiscardMode::KeepTrumpsAndAces && hand[slot].face == FaceAce) continue;
            RemoveFromHand(g, seat, slot);
        }
        break;
    case DiscardMode::DropOne: {
        // Drops the lowest-valued non-trump; it drops the lowest trump only when all five cards
        // are trumps. Ties keep the earlier slot. For example, with trumps in slots 1..4 and a
        // non-trump in slot 5, slot 5 goes.
        const bool allTrumps = CountTrumps(g, seat, 5) == 5;
        int drop = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            if (hand[slot] == EmptyCard || IsTrump(g, hand[slot]) != allTrumps) continue;
            if (drop == 0 || g.HandValue[seat][slot] < g.HandValue[seat][drop]) drop = slot;
        }
        if (drop) RemoveFromHand(g, seat, drop);
        break;
    }
    }
    // Runs for every mode except None, which returns before reaching it.
    NormaliseHand(g, seat);
}

}  // namespace vardle
