// Trick play: the follow rules, the first lead after "Play all", moves, the winner and the collection.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// The person (seat 4) is about to follow: the table holds `table` in playing order.
void SetTrick(GameState& g, Byte trump, std::initializer_list<const char*> table) {
    // SetTrick fills table positions 1 onward with the listed cards and their CardValue. It then
    // empties every later position up to 4, so the trick holds exactly the listed cards. For
    // example, with {"9б", "6ч"}, positions 1 and 2 are filled, positions 3 and 4 are emptied, and
    // TrickStep becomes 3.
    g.Trump = trump;
    int step = 1;
    for (const char* name : table) {
        g.TrickCard[step] = C(name);
        g.TrickValue[step] = CardValue(g.TrickCard[step]);
        ++step;
    }
    // Starting from step, the loop resets only the positions after the last listed card. With four
    // listed cards step is 5 and the loop does nothing.
    for (int i = step; i <= 4; ++i) {
        g.TrickCard[i] = EmptyCard;
        g.TrickValue[i] = 0;
    }
    // TrickStep ends one past the last filled position, which is the position seat 4 is about to
    // fill. With one card on the table it is 2.
    g.TrickStep = static_cast<Byte>(step);
    // Every case below lists at least one card, so position 1 always holds the lead that LedSuit
    // is taken from.
    g.LedSuit = g.TrickCard[1].suit;
}

// Each case builds a trick with seat 4 to follow and gives seat 4 its hand. It then looks up the
// slot of the chosen card and expects CheckFollow to return the case's expected value.
TEST(RulesFollow, CheckFollow) {
    struct Case {
        const char* name;
        Byte trump;
        std::initializer_list<const char*> table;
        std::initializer_list<const char*> hand;
        const char* card;
        int expected;  // 0 legal, 1 illegal
    };
    const Case cases[] = {
        // Rule 1: the led suit.
        {"must beat the led nine", Hearts, {"9б"}, {"7б", "1б", "6к", "Кп"}, "7б", 1},
        {"the ten beats it", Hearts, {"9б"}, {"7б", "1б", "6к", "Кп"}, "1б", 0},
        {"already trumped: the low card is legal", Hearts, {"9б", "6ч"}, {"7б", "1б", "6к", "Кп"}, "7б", 0},
        {"already trumped: the ten too", Hearts, {"9б", "6ч"}, {"7б", "1б", "6к", "Кп"}, "1б", 0},
        {"cannot beat: any card of the suit", Hearts, {"Кб"}, {"7б", "9б", "6к"}, "7б", 0},
        {"cannot beat: the higher one too", Hearts, {"Кб"}, {"7б", "9б", "6к"}, "9б", 0},
        {"the highest card of the suit on the table counts", Hearts, {"7б", "Дб"}, {"8б", "Кб"}, "8б", 1},
        {"a discard of another suit does not count", Hearts, {"9б", "Кк"}, {"7б", "1б"}, "7б", 1},
        {"trumps led: must beat the ten", Hearts, {"1ч"}, {"7ч", "Вч", "8б"}, "7ч", 1},
        {"trumps led: the jack beats", Hearts, {"1ч"}, {"7ч", "Вч", "8б"}, "Вч", 0},
        {"trumps led: a side card is illegal", Hearts, {"1ч"}, {"7ч", "Вч", "8б"}, "8б", 1},
        {"trumps led and overtrumped: must beat the highest", Hearts, {"7ч", "Дч"}, {"8ч", "Кч"}, "8ч", 1},
        // Rule 2: a trump when another suit was led.
        {"void: the trump six is legal", Hearts, {"8п"}, {"6ч", "7к", "8б", "9б"}, "6ч", 0},
        {"void with a trump: a club is illegal", Hearts, {"8п"}, {"6ч", "7к", "8б", "9б"}, "7к", 1},
        {"must overtrump the queen", Hearts, {"8п", "Дч"}, {"6ч", "Кч", "7к"}, "6ч", 1},
        {"the king overtrumps", Hearts, {"8п", "Дч"}, {"6ч", "Кч", "7к"}, "Кч", 0},
        {"cannot overtrump: a low trump is legal", Hearts, {"8п", "Дч"}, {"6ч", "7ч", "9к"}, "6ч", 0},
        {"cannot overtrump: a side card is still illegal", Hearts, {"8п", "Дч"}, {"6ч", "7ч", "9к"}, "9к", 1},
        {"holding the led suit: no trumping", Hearts, {"8п"}, {"6п", "Тч"}, "Тч", 1},
        {"holding the led suit: the low spade", Hearts, {"8п"}, {"6п", "Тч"}, "6п", 0},
        // Rule 3: any other card.
        {"neither led suit nor trump: any card", Hearts, {"8п"}, {"7к", "8б"}, "7к", 0},
        {"neither led suit nor trump: the other too", Hearts, {"8п"}, {"7к", "8б"}, "8б", 0},
        {"a side card while holding the led suit", Hearts, {"8п"}, {"9п", "7к"}, "7к", 1},
        {"fourth seat: must beat both", Spades, {"9б", "Вб", "8б"}, {"1б", "Дб", "6п"}, "1б", 1},
        {"fourth seat: the queen beats", Spades, {"9б", "Вб", "8б"}, {"1б", "Дб", "6п"}, "Дб", 0},
    };
    // A fresh GameState per case keeps trump, table and hand from leaking between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        SetTrick(g, c.trump, c.table);
        SetHand(g, 4, c.hand);
        // A slot of 0 means the card was not found in the hand. The assert stops the case before
        // CheckFollow is ever called with it.
        const int slot = SlotOf(g, 4, c.card);
        ASSERT_NE(slot, 0);
        EXPECT_EQ(CheckFollow(g, slot), c.expected);
    }
}

// Only seat 4 with PlayAll set, a BidVardle bid and trick 1 is restricted. There, leading the ace
// or king of trumps returns 0, while the queen of trumps or another suit's ace returns 2. Trick 2,
// a BidHelp seat and an ordinary vardle without PlayAll all return 0 for the same cards.
TEST(RulesFollow, CheckPlayAllLead) {
    struct Case {
        const char* name;
        Byte playAll4;
        Byte bid4;
        int trickNo;
        const char* card;
        int expected;
    };
    const Case cases[] = {
        {"ace of trumps", 1, BidVardle, 1, "Тч", 0},
        {"king of trumps", 1, BidVardle, 1, "Кч", 0},
        {"queen of trumps", 1, BidVardle, 1, "Дч", 2},
        {"an ace of another suit", 1, BidVardle, 1, "Тп", 2},
        {"second trick is free", 1, BidVardle, 2, "Дч", 0},
        {"another seat plays all", 0, BidHelp, 1, "Дч", 0},
        {"an ordinary vardle", 0, BidVardle, 1, "Тп", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = Hearts;
        g.PlayAll[4] = c.playAll4;
        g.Bid[4] = c.bid4;
        g.TrickNo = static_cast<Byte>(c.trickNo);
        // TrickStep 1 makes seat 4's card the lead of the trick, which is the situation the check
        // is about.
        g.TrickStep = 1;
        // The hand holds every card the cases name, so each lookup finds a slot.
        SetHand(g, 4, {"Тп", "Дч", "Кч", "Тч"});
        EXPECT_EQ(CheckPlayAllLead(g, SlotOf(g, 4, c.card)), c.expected);
    }
}

// --- Moves and the resolution of a trick ---

struct Trick {
    Rules r;
    // Each seat holds one card ("##" for a seat out of the deal, which passes).
    Trick(int leader, Byte trump, const std::array<const char*, 5>& cardBySeat) {
        // The phase is set to the leader's trick call, so the first PlayCard must come from the
        // leader.
        r.Running(PhaseFor(SeatCall::Trick, leader));
        r.g.Trump = trump;
        r.g.Leader = static_cast<Byte>(leader);
        r.g.LastTrickLeader = static_cast<Byte>(leader);
        r.g.TrickStep = 1;
        r.g.TrickNo = 1;
        for (int s = 1; s <= 4; ++s) {
            const bool out = std::string(cardBySeat[s]) == "##";
            r.g.Bid[s] = out ? BidNone : BidHelp;
            if (out)
                SetHand(r.g, s, {});
            else
                SetHand(r.g, s, {cardBySeat[s]});
        }
        // The leader is then overridden to BidVardle and made Declarer, after the loop has set
        // every seat's bid.
        r.g.Bid[leader] = BidVardle;
        r.g.Declarer = static_cast<Byte>(leader);
    }
    // PlayAround asks the phase which seat is due, four times. A seat with a nonzero bid plays
    // slot 1, and a BidNone seat passes with slot 0.
    void PlayAround() {
        for (int k = 0; k < 4; ++k) {
            const int seat = SeatAsked(r.g.Phase);
            // ASSERT inside a helper returns only from PlayAround. The streamed step number shows
            // which of the four plays failed.
            ASSERT_TRUE(PlayCard(r.t, seat, r.g.Bid[seat] ? 1 : 0, 1)) << "step " << k + 1;
        }
    }
};

// One full trick is played per case. The winner must become Leader and get one trick, and the
// phase must reach PhaseTrickComplete with TrickNo 2 and TrickStep 1. The table must be cleared
// into LastTrick in playing order.
TEST(RulesTrick, WinnerOfATrick) {
    struct Case {
        const char* name;
        int leader;
        Byte trump;
        std::array<const char*, 5> cardBySeat;  // [seat]
        int winner;
    };
    // In the last case the leader is seat 2, so positions run 2, 3, 4, 1. Seat 1's trump, played
    // fourth, still wins.
    const Case cases[] = {
        {"the lone trump wins", 1, Hearts, {"", "9б", "1б", "6ч", "Тб"}, 3},
        {"highest of the led suit", 2, Hearts, {"", "Вб", "9б", "Кб", "7к"}, 3},
        {"only the lead follows its suit", 3, Hearts, {"", "7к", "8п", "9б", "Тп"}, 3},
        {"the highest trump", 4, Hearts, {"", "Тч", "Кп", "8ч", "7ч"}, 1},
        {"overtrumped", 1, Spades, {"", "Кч", "6п", "7п", "Тч"}, 3},
        {"a passing seat never wins", 2, Hearts, {"", "##", "8б", "##", "Кб"}, 4},
        {"the leader wins with passing seats around", 4, Clubs, {"", "##", "7б", "##", "8б"}, 4},
        {"the fourth position counted around the table", 2, Hearts, {"", "Тч", "6б", "7б", "8б"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trick tr(c.leader, c.trump, c.cardBySeat);
        GameState& g = tr.r.g;
        tr.PlayAround();
        EXPECT_EQ(g.Leader, c.winner);
        EXPECT_EQ(g.Tricks[c.winner], 1);
        EXPECT_EQ(g.Phase, PhaseTrickComplete);
        EXPECT_EQ(g.TrickNo, 2);
        EXPECT_EQ(g.TrickStep, 1);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_EQ(g.TrickCard[i], EmptyCard) << i;
            EXPECT_EQ(g.TrickValue[i], 0) << i;
            // SeatAfter turns a playing position back into a seat. With leader 2, position 4 maps
            // to seat 1, as that last case needs.
            const int seat = SeatAfter(c.leader, i - 1);
            // For a passing seat the expected text is "##", so its empty position must render as
            // that string.
            EXPECT_EQ(CardToUtf8(g.LastTrick[i]), c.cardBySeat[seat]) << "position " << i;
        }
        EXPECT_EQ(tr.r.t.action.caption, TextOK);
        EXPECT_TRUE(tr.r.t.action.enabled);
        // LastTrickLeader still names the leader of the finished trick. It moves to the winner
        // only when the trick is collected, as the collection test below checks.
        EXPECT_EQ(g.LastTrickLeader, c.leader);
    }
}

TEST(RulesTrick, MoveTakesTheCardAndAdvances) {
    Trick tr(3, Hearts, {"", "7ч", "8ч", "9ч", "1ч"});
    GameState& g = tr.r.g;
    // Seat 3's one-card hand is replaced with three cards so removal from the middle slot can be
    // checked.
    SetHand(g, 3, {"6б", "9ч", "Тч"});
    ASSERT_TRUE(PlayCard(tr.r.t, 3, 2, 1));
    EXPECT_EQ(g.TrickCard[1], C("9ч"));
    EXPECT_EQ(g.TrickValue[1], 4);
    EXPECT_EQ(g.LedSuit, Hearts);
    // Playing slot 2 removes the middle card, and the remaining cards close the gap.
    EXPECT_EQ(HandText(g, 3), "6б Тч");
    EXPECT_EQ(g.HandCount[3], 2);
    EXPECT_EQ(g.TrickStep, 2);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 4));
    EXPECT_TRUE(tr.r.view.Played("WHodsDo"));
    // After seat 4 the call passes to seat 1, and LedSuit stays as set by the lead.
    ASSERT_TRUE(PlayCard(tr.r.t, 4, 1, 1));
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 1));  // 85 wraps to 81
    EXPECT_EQ(g.LedSuit, Hearts);
}

// Seat 3 passes with slot 0. Its position 2 stays empty but TrickStep still advances, and the
// leader's card then wins over the later cards.
TEST(RulesTrick, APassingSeatOnlyAdvances) {
    Trick tr(2, Hearts, {"", "9б", "1б", "##", "7б"});
    GameState& g = tr.r.g;
    ASSERT_TRUE(PlayCard(tr.r.t, 2, 1, 1));
    ASSERT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 3));
    ASSERT_TRUE(PlayCard(tr.r.t, 3, 0, 1));
    EXPECT_EQ(g.TrickCard[2], EmptyCard);
    EXPECT_EQ(g.TrickValue[2], 0);
    EXPECT_EQ(g.TrickStep, 3);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 4));
    ASSERT_TRUE(PlayCard(tr.r.t, 4, 1, 1));
    ASSERT_TRUE(PlayCard(tr.r.t, 1, 1, 1));
    EXPECT_EQ(g.Leader, 2);
    EXPECT_EQ(g.Phase, PhaseTrickComplete);
}

// With TrickNo already 4, finishing the trick ends play in PhaseAllTricksPlayed instead of
// PhaseTrickComplete.
TEST(RulesTrick, FourthTrickEndsPlayAndCollectionPassesTheLead) {
    Trick tr(1, Hearts, {"", "7б", "Тб", "9б", "8б"});
    GameState& g = tr.r.g;
    g.TrickNo = 4;
    tr.PlayAround();
    EXPECT_EQ(g.Leader, 2);
    EXPECT_EQ(g.Phase, PhaseAllTricksPlayed);

    // A second, fresh trick on trick 1 checks collection. The timer leaves PhaseTrickComplete
    // unchanged, and only the action button hands the lead to the winner, seat 2.
    Trick next(1, Hearts, {"", "7б", "Тб", "9б", "8б"});
    next.PlayAround();
    ASSERT_EQ(next.r.g.Phase, PhaseTrickComplete);
    EXPECT_FALSE(TimerTick(next.r.t));  // nothing happens until the button
    EXPECT_EQ(next.r.g.Phase, PhaseTrickComplete);
    ASSERT_TRUE(ActionPress(next.r.t));
    EXPECT_EQ(next.r.g.Phase, PhaseFor(SeatCall::Trick, 2));
    EXPECT_EQ(next.r.g.LastTrickLeader, 2);
}

// Pressing the action in PhasePlayDue hands the first lead to Declarer 3 and copies every hand
// into HandAtStart. The OK button is shown disabled.
TEST(RulesTrick, StartPlayLetsTheDeclarerLead) {
    Rules r;
    r.Running(PhasePlayDue);
    GameState& g = r.g;
    g.Trump = Spades;
    g.TrumpFace = FaceNine;
    g.TrumpTurn = 1;
    g.Declarer = 3;
    SetHand(g, 1, {"7б", "8б", "9б", "1б"});
    // Seat 2 has an empty hand, so its start-of-play record must stay empty in all four slots.
    SetHand(g, 2, {});
    SetHand(g, 3, {"7к", "8к", "9к", "1к"});
    SetHand(g, 4, {"7ч", "8ч", "9ч", "1ч"});
    // A card is placed in SeenCards[3] beforehand so that its clearing can be observed.
    g.SeenCards[3] = C("Тп");
    ASSERT_TRUE(ActionPress(r.t));
    EXPECT_EQ(g.Leader, 3);
    EXPECT_EQ(g.LastTrickLeader, 3);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Trick, 3));
    EXPECT_EQ(r.t.action.caption, TextOK);
    EXPECT_FALSE(r.t.action.enabled);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(g.HandAtStart[1][slot], g.Hand[1][slot]) << slot;
        EXPECT_EQ(g.HandAtStartValue[4][slot], g.HandValue[4][slot]) << slot;
        EXPECT_EQ(g.HandAtStart[2][slot], EmptyCard) << slot;
    }
    // The computer's memory is emptied and the turned trump card remembered.
    EXPECT_EQ(g.SeenCards[3], EmptyCard);
    // The turned trump is built from Trump and TrumpFace: Spades with FaceNine is stored as "9п".
    EXPECT_EQ(g.SeenCards[9], C("9п"));
}

}  // namespace
}  // namespace vardle::rules_test
