// The computer's card play: leads, follows, the last seat to play and the memory of played cards.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// A card to put into SeenCards at a given place before the computer chooses. In the tests below,
// places 1 to 8 come from RememberTrick and place 9 from the turned trump.
struct Seen {
    int place;
    const char* card;
};

// Each case gives seat 2 the lead and checks the card ChooseLead picks. Trick number, trump face
// and turn, bid, PlayAll, the player count, LeadUnanswered and the seen cards all change the
// choice. For example, with three trumps and no boss, two players lead the non-trump 8б while
// three or four lead 7п.
TEST(RulesComputerPlay, Lead) {
    struct Case {
        const char* name;
        int trickNo;
        std::initializer_list<const char*> hand;
        Byte trump, face;
        int trumpTurn;
        Byte bid;
        Byte playAll;
        int players;
        Byte leadUnanswered;
        std::vector<Seen> seen;
        const char* card;
    };
    const Case cases[] = {
        {"top pair: the ace", 1, {"7б", "8к", "Кч", "Тч"}, Hearts, FaceNine, 1, BidVardle, 0, 4, 0, {{9, "9ч"}}, "Тч"},
        {"king and queen under a turned ace", 1, {"7б", "8к", "Дч", "Кч"}, Hearts, FaceAce, 2, BidVardle, 0, 4, 0,
         {{9, "Тч"}}, "Кч"},
        {"two trumps and two hearts: the higher heart", 1, {"8ч", "Вч", "7п", "9п"}, Spades, FaceTen, 1, BidVardle, 0,
         4, 0, {{9, "1п"}}, "Вч"},
        {"play all leads its highest trump", 1, {"8ч", "9б", "6п", "Кп"}, Spades, FaceAce, 1, BidVardle, 1, 4, 0, {},
         "Кп"},
        {"the boss after the ace was turned later", 1, {"7б", "8к", "9ч", "Кп"}, Spades, FaceAce, 2, BidAmuse, 0, 4, 0,
         {{9, "Тп"}}, "Кп"},
        {"four trumps", 1, {"6п", "7п", "8п", "9п"}, Spades, FaceSix, 1, BidVardle, 0, 4, 0, {}, "9п"},
        {"three trumps, no boss, two players", 1, {"8б", "7п", "8п", "9п"}, Spades, FaceSix, 1, BidVardle, 0, 2, 0,
         {{9, "6п"}}, "8б"},
        {"three trumps, no boss, three players", 1, {"8б", "7п", "8п", "9п"}, Spades, FaceSix, 1, BidVardle, 0, 3, 0,
         {{9, "6п"}}, "7п"},
        {"three trumps, no boss, four players", 1, {"8б", "7п", "8п", "9п"}, Spades, FaceSix, 1, BidVardle, 0, 4, 0,
         {{9, "6п"}}, "7п"},
        // No rule of trick 1 names a card: the highest non-trump is led, as in later tricks; a hand of
        // trumps only leads its highest trump. Either way the lead is legal.
        {"trick 1 fallback: the highest non-trump", 1, {"7б", "9к", "8п", "Кп"}, Spades, FaceAce, 1, BidVardle, 0, 4, 0,
         {}, "9к"},
        {"trick 1 fallback: trumps only", 1, {"8п", "Кп"}, Spades, FaceAce, 1, BidVardle, 0, 4, 0, {}, "Кп"},
        {"trick 2: unanswered lead, any trump", 2, {"8ч", "9б", "1к", "6п"}, Spades, FaceNine, 1, BidVardle, 0, 4, 1,
         {}, "6п"},
        {"trick 2: the king is the boss once the ace was seen", 2, {"8б", "9к", "Вп", "Кч"}, Hearts, FaceNine, 1,
         BidHelp, 0, 4, 0, {{2, "Тч"}}, "Кч"},
        {"trick 2: the king is the boss when the ace was turned", 2, {"8б", "9к", "Вп", "Кч"}, Hearts, FaceAce, 2,
         BidHelp, 0, 4, 0, {{9, "Тч"}}, "Кч"},
        {"trick 2: the king without the ace seen", 2, {"8б", "9к", "Вп", "Кч"}, Hearts, FaceNine, 1, BidHelp, 0, 4, 0,
         {}, "Вп"},
        {"trick 2: three trumps", 2, {"Вп", "6ч", "7ч", "8ч"}, Hearts, FaceNine, 1, BidVardle, 0, 4, 0, {}, "8ч"},
        {"trick 2: otherwise the highest non-trump", 2, {"9к", "Вп", "6ч", "7ч"}, Hearts, FaceNine, 1, BidVardle, 0, 4,
         0, {}, "Вп"},
        {"trick 3: two trumps", 3, {"Вп", "6ч", "7ч"}, Hearts, FaceNine, 1, BidVardle, 0, 4, 0, {}, "7ч"},
        {"trick 3: three trumps are not pressed", 3, {"Вп", "6ч", "7ч", "8ч"}, Hearts, FaceNine, 1, BidVardle, 0, 4, 0,
         {}, "Вп"},
        {"trick 4: the trump", 4, {"6ч"}, Hearts, FaceNine, 1, BidHelp, 0, 4, 0, {}, "6ч"},
        {"trick 4: the last card", 4, {"9б"}, Hearts, FaceNine, 1, BidHelp, 0, 4, 0, {}, "9б"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = c.trump;
        g.TrumpFace = c.face;
        g.TrumpTurn = static_cast<Byte>(c.trumpTurn);
        g.TrickNo = static_cast<Byte>(c.trickNo);
        g.TrickStep = 1;
        g.Players = static_cast<Byte>(c.players);
        g.LeadUnanswered = c.leadUnanswered;
        // Every place is emptied first, so only the case's own seen cards count.
        for (auto& card : g.SeenCards) card = EmptyCard;
        for (const Seen& s : c.seen) g.SeenCards[s.place] = C(s.card);
        // Entry 0 is unused. The other seats hold 5 and seat 2 takes the case's bid, so only seat
        // 2's bid varies.
        g.Bid = {0, 5, 5, 5, 5};
        g.Bid[2] = c.bid;
        g.PlayAll[2] = c.playAll;
        SetHand(g, 2, c.hand);
        const int slot = ChooseLead(g, 2);
        EXPECT_EQ(CardAt(g, 2, slot), c.card);
    }
}

// Seat 3 answers the cards already on the table. TrickStep is the next free step, LedSuit is the
// first card's suit, and LastToPlay picks whether seat 3 closes the trick. For example, with 8ч
// and 9ч on the table as last player, seat 3 plays 1ч, because the ten is the cheapest heart above
// the nine.
TEST(RulesComputerPlay, Follow) {
    struct Case {
        const char* name;
        bool last;
        Byte bid;
        std::initializer_list<const char*> table;
        std::initializer_list<const char*> hand;
        std::vector<Seen> seen;
        const char* card;
    };
    // Hearts are trumps throughout.
    const Case cases[] = {
        // The seat plays last.
        {"last: overtrump the nine with the ten", true, BidHelp, {"8ч", "9ч"}, {"6б", "7ч", "1ч", "Дч"}, {}, "1ч"},
        {"last: cannot beat the trump ace", true, BidHelp, {"Тч"}, {"6б", "7ч", "1ч"}, {}, "7ч"},
        {"last: trumps led, none held", true, BidHelp, {"Тч"}, {"8б", "6к"}, {}, "6к"},
        {"last: cheapest winner of the led suit", true, BidHelp, {"9б"}, {"6к", "1б", "Кб"}, {}, "1б"},
        {"last: cannot beat the led suit", true, BidHelp, {"Тб"}, {"1б", "Кб"}, {}, "1б"},
        {"last: void, lowest trump", true, BidHelp, {"9б"}, {"8к", "7ч", "Тч"}, {}, "7ч"},
        {"last: trumped already, lowest of the led suit", true, BidHelp, {"9б", "6ч"}, {"1б", "Кб"}, {}, "1б"},
        {"last: void, cheapest overtrump", true, BidHelp, {"9б", "8ч"}, {"8к", "7ч", "1ч", "Тч"}, {}, "1ч"},
        {"last: void, cannot overtrump", true, BidHelp, {"9б", "Тч"}, {"8к", "7ч", "Кч"}, {}, "7ч"},
        {"last: neither suit", true, BidHelp, {"9б"}, {"9к", "7п"}, {}, "7п"},
        // Another seat plays after this one.
        {"trumps led, boss, declarer: highest", false, BidVardle, {"8ч"}, {"6б", "9ч", "Тч"}, {}, "Тч"},
        {"trumps led, boss, defender: cheapest", false, BidHelp, {"8ч"}, {"6б", "9ч", "Тч"}, {}, "9ч"},
        {"trumps led, no boss: highest", false, BidHelp, {"8ч"}, {"6б", "9ч", "Кч"}, {}, "Кч"},
        {"trumps led, the king is the boss after the ace", false, BidHelp, {"8ч"}, {"6б", "9ч", "Кч"},
         {{3, "Тч"}}, "9ч"},
        {"trumps led, cannot beat", false, BidHelp, {"Кч"}, {"6б", "9ч", "Дч"}, {}, "9ч"},
        {"trumps led, none held", false, BidHelp, {"8ч"}, {"Тб", "6к"}, {}, "6к"},
        {"can beat the led suit: highest", false, BidHelp, {"9б"}, {"6к", "1б", "Кб"}, {}, "Кб"},
        {"cannot beat the led suit: lowest", false, BidHelp, {"Тб"}, {"1б", "Кб"}, {}, "1б"},
        {"void, declarer: highest trump", false, BidVardle, {"9б"}, {"8к", "7ч", "Тч"}, {}, "Тч"},
        {"void, defender with the ace: lowest trump", false, BidHelp, {"9б"}, {"8к", "7ч", "Тч"}, {}, "7ч"},
        {"void, defender without the boss: highest trump", false, BidHelp, {"9б"}, {"8к", "7ч", "Кч"}, {}, "Кч"},
        {"trumped, holds the led suit: lowest of it", false, BidVardle, {"9б", "6ч"}, {"1б", "Кб"}, {}, "1б"},
        {"trumped, void, declarer: highest trump", false, BidAmuse, {"9б", "8ч"}, {"8к", "7ч", "1ч", "Тч"}, {}, "Тч"},
        {"trumped, void, defender with the boss: cheapest", false, BidSad, {"9б", "8ч"}, {"8к", "7ч", "1ч", "Тч"}, {},
         "1ч"},
        {"trumped, void, defender without the boss: highest", false, BidFive, {"9б", "8ч"}, {"8к", "7ч", "1ч", "Кч"},
         {}, "Кч"},
        {"trumped, void, cannot overtrump", false, BidHelp, {"9б", "Тч"}, {"8к", "7ч", "Кч"}, {}, "7ч"},
        {"neither suit", false, BidHelp, {"9б"}, {"9к", "7п"}, {}, "7п"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = Hearts;
        g.TrumpFace = FaceSix;
        g.TrickNo = 2;
        for (auto& card : g.SeenCards) card = EmptyCard;
        // A seen Тч is what makes the king count as the boss in the case that lists it. There the
        // defender plays the cheap 9ч instead of Кч.
        for (const Seen& s : c.seen) g.SeenCards[s.place] = C(s.card);
        int step = 1;
        for (const char* name : c.table) {
            g.TrickCard[step] = C(name);
            g.TrickValue[step] = CardValue(g.TrickCard[step]);
            ++step;
        }
        g.TrickStep = static_cast<Byte>(step);
        g.LedSuit = g.TrickCard[1].suit;
        g.Bid = {0, 5, 5, 5, 5};
        g.Bid[3] = c.bid;
        g.LastToPlay = c.last ? 3 : 4;
        SetHand(g, 3, c.hand);
        const int slot = ChooseFollow(g, 3);
        EXPECT_EQ(CardAt(g, 3, slot), c.card);
        // The chosen card is one the follow rules allow.
        EXPECT_EQ(CheckFollow(g, slot, 3), 0);
    }
}

// A seat with bid 0 and an empty hand gets slot 0 from both choosers, which means it plays no
// card.
TEST(RulesComputerPlay, ASeatOutOfTheDealPasses) {
    GameState g;
    g.Trump = Hearts;
    g.Bid = {0, 0, 5, 5, 5};
    SetHand(g, 1, {});
    EXPECT_EQ(ChooseLead(g, 1), 0);
    EXPECT_EQ(ChooseFollow(g, 1), 0);
}

// The cases fit one rule. Walking round from the seat after the leader, the last seat with a
// nonzero bid is the last to play; if none has one, it is the seat right after the leader. For
// example, leader 2 with bids 0, 1, 5, 5 walks 3, 4, 1, finds seat 1 at zero, and gives 4.
TEST(RulesComputerPlay, LastToPlay) {
    struct Case {
        int leader;
        std::array<Byte, 5> bids;
        int last;
    };
    const Case cases[] = {
        {1, {0, 1, 5, 5, 5}, 4}, {1, {0, 1, 5, 5, 0}, 3}, {1, {0, 1, 5, 0, 0}, 2}, {1, {0, 1, 0, 0, 0}, 2},
        {2, {0, 5, 1, 5, 5}, 1}, {2, {0, 0, 1, 5, 5}, 4}, {2, {0, 0, 1, 5, 0}, 3},
        {3, {0, 5, 5, 1, 5}, 2}, {3, {0, 5, 0, 1, 5}, 1}, {3, {0, 0, 0, 1, 5}, 4},
        {4, {0, 5, 5, 5, 1}, 3}, {4, {0, 5, 5, 0, 1}, 2}, {4, {0, 5, 0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "leader " << c.leader << " bids " << int(c.bids[1]) << int(c.bids[2])
                                          << int(c.bids[3]) << int(c.bids[4]));
        GameState g;
        g.Bid = c.bids;
        EXPECT_EQ(LastToPlay(g, c.leader), c.last);
    }
}

// StartMemory empties places 1 to 8 even though they were filled with Тб beforehand. Place 9
// receives the case's card for an open nine and for an ace turned at the second turn. It stays
// empty for an ace at the first turn and under closed trump.
TEST(RulesComputerPlay, StartMemoryRemembersTheTurnedTrump) {
    struct Case {
        const char* name;
        Byte closed;
        Byte face;
        int turn;
        Card slot9;
    };
    const Case cases[] = {
        {"a nine turned", 0, FaceNine, 1, MakeCard(4, 4)},
        {"an ace at the first turn", 0, FaceAce, 1, EmptyCard},
        {"an ace at the second turn", 0, FaceAce, 2, MakeCard(9, 4)},
        {"closed trump", 1, FaceNine, 1, EmptyCard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.ClosedTrump = c.closed;
        g.Trump = Spades;
        g.TrumpFace = c.closed ? NoSuit : c.face;
        g.TrumpTurn = static_cast<Byte>(c.turn);
        for (auto& card : g.SeenCards) card = C("Тб");
        StartMemory(g);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(g.SeenCards[i], EmptyCard) << i;
        EXPECT_EQ(g.SeenCards[9], c.slot9);
    }
}

// Trick 1 is written to places 1 to 4 and trick 2 to places 5 to 8, in table order; trick 3 is not
// kept. LeadUnanswered is set only where the declarer's lead drew neither a card of its suit nor a
// trump. "##" is an empty step with value 0.
TEST(RulesComputerPlay, RememberTrick) {
    struct Case {
        const char* name;
        int trickNo;
        int leader;
        Byte leaderBid;
        std::array<const char*, 4> trick;
        Byte unanswered;
        int remembered;  // first SeenCards place written, 0 for none
    };
    const Case cases[] = {
        {"declarer's lead nobody answered", 1, 2, BidVardle, {"9б", "7к", "##", "8п"}, 1, 1},
        {"followed in suit", 1, 2, BidVardle, {"9б", "7б", "##", "8п"}, 0, 1},
        {"trumped", 2, 2, BidAmuse, {"9б", "7к", "6ч", "8п"}, 0, 5},
        {"a defender's lead", 2, 3, BidHelp, {"9б", "7к", "8к", "8п"}, 0, 5},
        {"trick 3 is not remembered", 3, 1, BidVardle, {"Тч", "7ч", "8ч", "9ч"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = Hearts;
        g.TrickNo = static_cast<Byte>(c.trickNo);
        g.Leader = static_cast<Byte>(c.leader);
        g.Bid = {0, 5, 5, 5, 5};
        g.Bid[c.leader] = c.leaderBid;
        for (auto& card : g.SeenCards) card = EmptyCard;
        for (int i = 1; i <= 4; ++i) {
            g.TrickCard[i] = C(c.trick[i - 1]);
            g.TrickValue[i] = g.TrickCard[i] == EmptyCard ? 0 : CardValue(g.TrickCard[i]);
        }
        g.LedSuit = g.TrickCard[1].suit;
        RememberTrick(g);
        EXPECT_EQ(g.LeadUnanswered, c.unanswered);
        for (int i = 1; i <= 8; ++i) {
            // A place counts as written when it lies in the four places starting at `remembered`.
            // It then holds the trick card at the matching step: with `remembered` 5, place 7
            // holds TrickCard[3].
            const bool written = c.remembered && i >= c.remembered && i < c.remembered + 4;
            EXPECT_EQ(g.SeenCards[i], written ? g.TrickCard[i - c.remembered + 1] : EmptyCard) << "place " << i;
        }
    }
}

// Seat 2 leads trick 2 while seat 1 is out of the deal with bid 0 and an empty hand. The first
// tick plays the lead and sets LastToPlay to 4, skipping seat 1. After the person's card at seat
// 4, seat 1's turn is only a pass, which runs at the quicker interval and completes the trick.
TEST(RulesComputerPlay, TimerMovesSetTheLastSeatAndThePace) {
    Rules r;
    r.Running(PhaseFor(SeatCall::Trick, 2));
    GameState& g = r.g;
    g.Trump = Hearts;
    g.TrumpFace = FaceNine;
    g.Leader = 2;
    g.TrickStep = 1;
    g.TrickNo = 2;
    g.Bid = {0, 0, 1, 5, 5};
    SetHand(g, 1, {});
    SetHand(g, 2, {"9б", "Тч"});
    SetHand(g, 3, {"7б", "8к"});
    SetHand(g, 4, {"8б", "6ч"});
    for (auto& card : g.SeenCards) card = EmptyCard;
    ASSERT_TRUE(TimerTick(r.t));
    EXPECT_EQ(g.LastToPlay, 4);  // seat 1 passes
    EXPECT_EQ(g.TrickCard[1], C("Тч"));  // the ace is its own boss
    EXPECT_EQ(g.TimerInterval, 200);
    ASSERT_TRUE(TimerTick(r.t));  // seat 3 follows
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 4));
    // No timer move is due while the person's seat is asked; only ClickOwnCard advances play.
    EXPECT_FALSE(TimerTick(r.t));  // the person's turn
    ASSERT_EQ(ClickOwnCard(r.t, SlotOf(g, 4, "6ч")), HandClick::Played);
    ASSERT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 1));
    ASSERT_TRUE(TimerTick(r.t));  // seat 1 only passes, at the quick pace
    EXPECT_EQ(g.TimerInterval, 55);
    EXPECT_EQ(g.Phase, PhaseTrickComplete);
    EXPECT_EQ(g.Leader, 2);
}

}  // namespace
}  // namespace vardle::rules_test
