// The computer's card play: a fixed list of rules over its own hand, the cards on the table, a short
// memory of played cards and the seats' declarations. The first rule that applies decides.
#include "table.h"

namespace vardle {
namespace {

enum class Pick { Highest, Lowest };
enum class Suits { Only, AllBut };

// The hand card (slots 1..4) with the largest or smallest value among the suit (or all but the suit);
// among equal values the earlier slot. 0 when there is none.
int Find(const GameState& g, int seat, Byte suit, Suits which, Pick pick, int above = -1) {
    // Only values greater than `above` count. The default -1 lets every card through, while
    // CheapestWinner passes the table's top so only cards that beat it remain.
    int best = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const Card c = g.Hand[seat][slot];
        // Skips a card whose suit membership does not match the mode: Only keeps the suit, AllBut
        // keeps every other suit.
        if (c == EmptyCard || (c.suit == suit) != (which == Suits::Only)) continue;
        const int v = g.HandValue[seat][slot];
        if (v <= above) continue;
        if (best == 0 || (pick == Pick::Highest ? v > g.HandValue[seat][best] : v < g.HandValue[seat][best]))
            best = slot;
    }
    return best;
}

int HighestOf(const GameState& g, int s, Byte suit) { return Find(g, s, suit, Suits::Only, Pick::Highest); }
int LowestOf(const GameState& g, int s, Byte suit) { return Find(g, s, suit, Suits::Only, Pick::Lowest); }
int HighestNonTrump(const GameState& g, int s) { return Find(g, s, g.Trump, Suits::AllBut, Pick::Highest); }
int LowestNonTrump(const GameState& g, int s) { return Find(g, s, g.Trump, Suits::AllBut, Pick::Lowest); }

// Returns 0 when no card of the suit lies on the table, so any card of that suit then beats it.
int TableTop(const GameState& g, Byte suit) {
    int top = 0;
    for (int i = 1; i <= 4; ++i)
        if (g.TrickCard[i].suit == suit && g.TrickValue[i] > top) top = g.TrickValue[i];
    return top;
}

// Picks the lowest card of the suit that beats the table's top. For example, a table top of 6 with
// hand values 4, 7 and 9 in the suit gives the 7.
int CheapestWinner(const GameState& g, int s, Byte suit) {
    return Find(g, s, suit, Suits::Only, Pick::Lowest, TableTop(g, suit));
}

bool CanBeat(const GameState& g, int s, Byte suit) {
    const int top = HighestOf(g, s, suit);
    return top != 0 && g.HandValue[s][top] > TableTop(g, suit);
}

bool Holds(const GameState& g, int s, Byte face, Byte suit) {
    for (int slot = 1; slot <= 4; ++slot)
        if (g.Hand[s][slot].face == face && g.Hand[s][slot].suit == suit) return true;
    return false;
}

// SeenCards 1..8 hold the first two tricks and slot 9 the turned trump card.
bool Remembered(const GameState& g, Card c) {
    for (int i = 1; i <= 9; ++i)
        if (g.SeenCards[i] == c) return true;
    return false;
}

// The seat's highest trump can no longer be beaten by a card it has not seen.
bool HasBoss(const GameState& g, int s) {
    // The card is a boss only when every higher trump value has been seen. For example, a highest
    // trump of king (8) is a boss only once the trump ace (9) is remembered.
    const int top = HighestOf(g, s, g.Trump);
    if (top == 0) return false;
    for (int v = g.HandValue[s][top] + 1; v <= 9; ++v)
        if (!Remembered(g, MakeCard(v, SuitIndex(g.Trump)))) return false;
    return true;
}

// Ace and king of trump, or the turned card standing in for one of them: ace-queen under a turned
// king, king-queen under a turned ace.
bool HasTopPair(const GameState& g, int s) {
    const Byte t = g.Trump;
    const bool ace = Holds(g, s, FaceAce, t), king = Holds(g, s, FaceKing, t), queen = Holds(g, s, FaceQueen, t);
    return (ace && king) || (ace && queen && g.TrumpFace == FaceKing) || (king && queen && g.TrumpFace == FaceAce);
}

// True only when exactly two non-trumps are held and they share a suit.
bool OtherTwoShareSuit(const GameState& g, int s) {
    Byte suit = 0;
    int others = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const Card c = g.Hand[s][slot];
        if (c == EmptyCard || IsTrump(g, c)) continue;
        if (others++ == 0) suit = c.suit;
        else if (c.suit != suit) return false;
    }
    return others == 2;
}

bool IsDeclarer(Byte bid) { return bid == BidVardle || bid == BidAmuse; }

// A rule that names no card (slot 0) falls back to the highest non-trump, then the highest trump.
// The result is 0 only when slots 1..4 are empty.
int OrAny(const GameState& g, int s, int slot) {
    if (slot) return slot;
    const int nonTrump = HighestNonTrump(g, s);
    return nonTrump ? nonTrump : HighestOf(g, s, g.Trump);
}

int LeadFirstTrick(const GameState& g, int s, int n) {
    if (HasTopPair(g, s) || g.PlayAll[s]) return HighestOf(g, s, g.Trump);
    if (n == 2 && OtherTwoShareSuit(g, s)) return HighestNonTrump(g, s);
    if (HasBoss(g, s) || n == 4) return HighestOf(g, s, g.Trump);
    // With three trumps, against a single other player it leads its lowest non-trump; against more
    // players it leads its lowest trump.
    if (n == 3 && g.Players == 2) return LowestNonTrump(g, s);
    if (n == 3 && g.Players >= 3) return LowestOf(g, s, g.Trump);
    // No rule names a card: lead the highest non-trump, as in later tricks.
    return 0;
}

// trumpsToPress is 3 in the second trick and 2 in the third. A seat with exactly that many trumps
// leads its highest trump. So does a seat that holds the boss, or any trump holder once a
// declarer's lead went unanswered.
int LeadMiddleTrick(const GameState& g, int s, int n, int trumpsToPress) {
    const bool trumps = HighestOf(g, s, g.Trump) != 0;
    if ((g.LeadUnanswered && trumps) || HasBoss(g, s) || n == trumpsToPress) return HighestOf(g, s, g.Trump);
    return HighestNonTrump(g, s);
}

// As last to play it only wins cheaply or loses cheaply. It beats with the cheapest winner or
// throws its lowest, and it never spends the led suit over a trump already on the table.
int FollowAsLast(const GameState& g, int s) {
    const Byte led = g.LedSuit, trump = g.Trump;
    const bool holdsTrump = HighestOf(g, s, trump) != 0, holdsLed = HighestOf(g, s, led) != 0;
    if (led == trump) {
        if (!holdsTrump) return LowestNonTrump(g, s);
        return CanBeat(g, s, trump) ? CheapestWinner(g, s, trump) : LowestOf(g, s, trump);
    }
    if (holdsLed) {
        if (TableTop(g, trump) > 0) return LowestOf(g, s, led);
        return CanBeat(g, s, led) ? CheapestWinner(g, s, led) : LowestOf(g, s, led);
    }
    if (holdsTrump) return CanBeat(g, s, trump) ? CheapestWinner(g, s, trump) : LowestOf(g, s, trump);
    return LowestNonTrump(g, s);
}

// Seats still to play may overtake, so a seat that can win usually plays its highest card. A
// non-declarer holding the boss plays just enough instead: the cheapest winner, or its lowest
// trump when no trump is out yet.
int FollowBeforeOthers(const GameState& g, int s) {
    const Byte led = g.LedSuit, trump = g.Trump;
    const bool holdsTrump = HighestOf(g, s, trump) != 0, holdsLed = HighestOf(g, s, led) != 0;
    const bool declarer = IsDeclarer(g.Bid[s]);
    if (led == trump) {
        if (!holdsTrump) return LowestNonTrump(g, s);
        if (!CanBeat(g, s, trump)) return LowestOf(g, s, trump);
        if (HasBoss(g, s) && !declarer) return CheapestWinner(g, s, trump);
        return HighestOf(g, s, trump);
    }
    const bool trumpOnTable = TableTop(g, trump) > 0;
    if (holdsLed) {
        if (trumpOnTable) return LowestOf(g, s, led);
        return CanBeat(g, s, led) ? HighestOf(g, s, led) : LowestOf(g, s, led);
    }
    if (!holdsTrump) return LowestNonTrump(g, s);
    if (!trumpOnTable) {
        if (declarer) return HighestOf(g, s, trump);
        return HasBoss(g, s) ? LowestOf(g, s, trump) : HighestOf(g, s, trump);
    }
    if (!CanBeat(g, s, trump)) return LowestOf(g, s, trump);
    if (declarer) return HighestOf(g, s, trump);
    return HasBoss(g, s) ? CheapestWinner(g, s, trump) : HighestOf(g, s, trump);
}

}  // namespace

// Clears memory, then records the turned trump in slot 9 unless trump is closed or an ace was
// turned on the first trump turn.
void StartMemory(GameState& g) {
    for (auto& c : g.SeenCards) c = EmptyCard;
    const bool aceAtFirstTurn = g.TrumpFace == FaceAce && g.TrumpTurn == 1;
    if (!g.ClosedTrump && !aceAtFirstTurn) g.SeenCards[9] = Card{g.TrumpFace, g.Trump};
}

// Sets LeadUnanswered when no follower played the led suit or a trump and the leader is a
// declarer. The first two tricks fill SeenCards 1..4 and 5..8; later tricks are not remembered.
void RememberTrick(GameState& g) {
    const Byte led = g.TrickCard[1].suit;
    bool answered = false;
    for (int i = 2; i <= 4; ++i) answered |= g.TrickCard[i].suit == led || IsTrump(g, g.TrickCard[i]);
    if (!answered && IsDeclarer(g.Bid[g.Leader])) g.LeadUnanswered = 1;
    if (g.TrickNo == 1 || g.TrickNo == 2) {
        const int base = g.TrickNo == 1 ? 0 : 4;
        for (int i = 1; i <= 4; ++i) g.SeenCards[base + i] = g.TrickCard[i];
    }
}

// Order[leader] lists the other seats from last to play backwards. The first one still in the deal
// is the last to play; if none is, the seat right after the leader.
int LastToPlay(const GameState& g, int leader) {
    static constexpr int Order[5][3] = {{0, 0, 0}, {4, 3, 2}, {1, 4, 3}, {2, 1, 4}, {3, 2, 1}};
    for (int seat : Order[leader])
        if (g.Bid[seat] != BidNone) return seat;
    return Order[leader][2];
}

int ChooseLead(const GameState& g, int s) {
    // A seat out of the deal names no card.
    if (g.Bid[s] == BidNone) return 0;
    const int n = CountTrumps(g, s, 5);
    switch (g.TrickNo) {
    case 1: return OrAny(g, s, LeadFirstTrick(g, s, n));
    case 2: return OrAny(g, s, LeadMiddleTrick(g, s, n, 3));
    case 3: return OrAny(g, s, LeadMiddleTrick(g, s, n, 2));
    // From the fourth trick on: the highest trump, else the highest non-trump.
    default: {
        const int trump = HighestOf(g, s, g.Trump);
        return OrAny(g, s, trump ? trump : HighestNonTrump(g, s));
    }
    }
}

int ChooseFollow(const GameState& g, int s) {
    if (g.Bid[s] == BidNone) return 0;
    return OrAny(g, s, g.LastToPlay == s ? FollowAsLast(g, s) : FollowBeforeOthers(g, s));
}

// Slot 0 from a seat out of the deal is passed on to PlayCard unchanged.
bool ComputerLead(Table& t, int seat) { return PlayCard(t, seat, ChooseLead(t.g, seat), 1); }
bool ComputerFollow(Table& t, int seat) { return PlayCard(t, seat, ChooseFollow(t.g, seat), 1); }

}  // namespace vardle
