// Hands, the new deal and the change of trump.
#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// Seat 2's hand is set, normalised and compared as text. Non-trumps come first, then trumps, each
// in value order, and equal values keep their input order. For example, with hearts as trump, "Тч
// 6ч Тб 6б Кп" becomes the non-trumps 6б Кп Тб followed by the trumps 6ч Тч. With NoSuit no card
// counts as a trump.
TEST(RulesHand, NormalisationOrdersNonTrumpsThenTrumpsByValue) {
    struct Case {
        const char* name;
        Byte trump;
        // Up to five entries, where "##" leaves a slot empty.
        std::initializer_list<const char*> before;
        const char* after;
    };
    const Case cases[] = {
        {"ace and six of trumps with two others", Spades, {"Тп", "8ч", "6п", "7б"}, "7б 8ч 6п Тп"},
        {"equal non-trump values keep their order", Spades, {"9к", "6п", "9б", "Дч"}, "9к 9б Дч 6п"},
        {"equal values the other way round", Spades, {"9б", "6п", "9к", "Дч"}, "9б 9к Дч 6п"},
        {"no trump fixed: value order only", NoSuit, {"Тп", "6ч", "1б", "Вк"}, "6ч 1б Вк Тп"},
        {"the ten sits between nine and jack", NoSuit, {"Вч", "1ч", "9ч"}, "9ч 1ч Вч"},
        {"gaps are closed", Spades, {"##", "Тп", "##", "6ч", "7п"}, "6ч 7п Тп"},
        {"five cards, trumps of equal rank order", Hearts, {"Тч", "6ч", "Тб", "6б", "Кп"}, "6б Кп Тб 6ч Тч"},
        {"all trumps", Clubs, {"Кк", "7к", "Тк", "9к"}, "7к 9к Кк Тк"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g;
        g.Trump = c.trump;
        SetHand(g, 2, c.before);
        NormaliseHand(g, 2);
        EXPECT_EQ(HandText(g, 2), c.after);
        // Normalisation must also pack the hand. Cards fill slots 1 to count with no gap, each
        // slot's HandValue equals its card's value, empty slots carry EmptyValue, and HandCount
        // equals the number of cards.
        int count = 0;
        for (int slot = 1; slot <= 5; ++slot) {
            const Card card = g.Hand[2][slot];
            if (card == EmptyCard) {
                EXPECT_EQ(g.HandValue[2][slot], EmptyValue) << "slot " << slot;
            } else {
                EXPECT_EQ(slot, ++count) << "a gap before slot " << slot;
                EXPECT_EQ(g.HandValue[2][slot], CardValue(card)) << "slot " << slot;
            }
        }
        EXPECT_EQ(g.HandCount[2], count);
    }
}

// RemoveFromHand empties a slot without moving the others; only NormaliseHand closes the gaps.
// Removing slots 1, 3 and 5 from "7к 9ч Дп 8б Тб" takes out 7к, Дп and Тб. The 9ч is left in slot
// 2 and the 8б in slot 4, and normalising puts the diamond trump last.
TEST(RulesHand, ThreeCardsRemovedLeaveTwoInTheFirstSlots) {
    GameState g;
    g.Trump = Diamonds;
    SetHand(g, 3, {"7к", "Дп", "8б", "Тб", "9ч"});
    NormaliseHand(g, 3);
    ASSERT_EQ(HandText(g, 3), "7к 9ч Дп 8б Тб");
    RemoveFromHand(g, 3, 1);
    RemoveFromHand(g, 3, 3);
    RemoveFromHand(g, 3, 5);
    // Right after removal the slot is empty in both card and value, before any packing.
    EXPECT_EQ(g.Hand[3][3], EmptyCard);
    EXPECT_EQ(g.HandValue[3][3], EmptyValue);
    NormaliseHand(g, 3);
    EXPECT_EQ(HandText(g, 3), "9ч 8б");
    EXPECT_EQ(g.HandCount[3], 2);
    EXPECT_EQ(g.Hand[3][3], EmptyCard);
}

// For three seeds, each of the 36 positions must hold a real card, each card number must appear
// exactly once, and DeckValue must match each card.
TEST(RulesDeal, ShuffleIsAPermutationWithMatchingValues) {
    GameState g;
    for (std::uint64_t seed : {1u, 2u, 77u}) {
        SeedShuffle(g, seed);
        Shuffle(g);
        std::array<int, 37> seen{};
        for (int position = 1; position <= 36; ++position) {
            ASSERT_TRUE(IsCard(g.Deck[position])) << position;
            ++seen[CardNumber(g.Deck[position])];
            EXPECT_EQ(g.DeckValue[position], CardValue(g.Deck[position]));
        }
        for (int n = 1; n <= 36; ++n) EXPECT_EQ(seen[n], 1) << "card number " << n;
    }
}

// NewDeal plays deal OpeningKon + 1. As an example, a carried Kon of 298 gives Kon 299, and 299
// mod 4 = 3 makes seat 3 speak first. A carried 7 gives 8, and 8 mod 4 = 0 means seat 4.
TEST(RulesDeal, FirstSpeakerComesFromTheDealCount) {
    struct Case {
        int konCarried;
        int firstSeat;
    };
    // The deal played is Kon + 1; its number mod 4 names the seat, 0 meaning seat 4.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 4}, {8, 1}, {298, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.konCarried);
        Rules r;
        r.g.PlayerSlot = SlotClubFirst;
        r.g.OpeningKon = c.konCarried;
        SeedShuffle(r.g, 5);
        NewDeal(r.t, 0);
        EXPECT_EQ(r.g.Kon, c.konCarried + 1);
        EXPECT_EQ(r.g.FirstSeat, c.firstSeat);
        // In a dark deal the first phase is a different call, so the phase is only compared when
        // the deal is not dark.
        if (!r.g.DarkDeal) {
            EXPECT_EQ(r.g.Phase, c.firstSeat);
        }
        // CycleDeals counts the deal within a 300-deal cycle: a carried Kon of 298 gives 299, and
        // 8 gives 9.
        EXPECT_EQ(r.g.CycleDeals, (c.konCarried % 300) + 1);
    }
}

// BuildDeck places each listed seat's four cards and fixes position 36 as the turned card. The
// hands are compared as sets, so the test does not depend on the order in which slots are filled.
TEST(RulesDeal, DealsFourCardsToEachSeatInTheHostOrder) {
    Rules r;
    const auto deck = BuildDeck({{4, {"6ч", "Кб", "9к", "1п"}},
                                 {2, {"7ч", "Тб", "Вк", "8п"}},
                                 {1, {"Дч", "6б", "7к", "Тк"}},
                                 {3, {"1ч", "9б", "8к", "Дп"}}},
                                {{36, "9ч"}});
    r.OpenDeal(deck, 1);
    EXPECT_EQ(HandSet(r.g, 4), SetOf({"6ч", "Кб", "9к", "1п"}));
    EXPECT_EQ(HandSet(r.g, 2), SetOf({"7ч", "Тб", "Вк", "8п"}));
    EXPECT_EQ(HandSet(r.g, 1), SetOf({"Дч", "6б", "7к", "Тк"}));
    EXPECT_EQ(HandSet(r.g, 3), SetOf({"1ч", "9б", "8к", "Дп"}));
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(r.g.HandCount[s], 4);
        EXPECT_EQ(r.g.Hand[s][5], EmptyCard);
    }
    // Hands are normalised for the open trump (hearts).
    EXPECT_EQ(HandText(r.g, 1), "6б 7к Тк Дч");
    // Four cards to each of four seats use 16 positions, so the next card to draw is at position
    // 17.
    EXPECT_EQ(r.g.DeckNext, 17);
    // The card at position 36 (9ч) makes hearts the trump with a nine face, at trump turn 1. It is
    // not an ace, so the deal is not dark and the first seat is asked to declare.
    EXPECT_EQ(r.g.Trump, Hearts);
    EXPECT_EQ(r.g.TrumpFace, FaceNine);
    EXPECT_EQ(r.g.TrumpCard[1], C("9ч"));
    EXPECT_EQ(r.g.TrumpCard[2], EmptyCard);
    EXPECT_EQ(r.g.TrumpCard[3], EmptyCard);
    EXPECT_EQ(r.g.TrumpTurn, 1);
    EXPECT_EQ(r.g.DarkDeal, 0);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 1));
    EXPECT_EQ(r.g.Deck[17], deck[17]);
    EXPECT_EQ(CheckConsistency(r.g), "");
}

// On a new table each of the four seats pays 4 into the bank, which leaves the bank at 16 and
// every score at -4. TotalScore follows seat 4's score on top of BaseScore.
TEST(RulesDeal, NewTableTakesTheOpeningStakeOnce) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
    EXPECT_EQ(r.g.Bank, 16);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.g.Score[s], -4) << s;
    EXPECT_EQ(r.g.BankEmptied, 0);
    EXPECT_EQ(r.g.TotalScore, r.g.BaseScore - 4);
    EXPECT_EQ(r.g.GameOn, 1);
    EXPECT_EQ(r.g.DealStarted, 1);
    EXPECT_EQ(r.g.TimerOn, 0);
    EXPECT_TRUE(r.view.Played("WTasoKo"));
    EXPECT_EQ(r.t.action.caption, TextToBegin);
    EXPECT_TRUE(r.t.action.enabled);
    EXPECT_EQ(r.t.pass.caption, TextPass);
    EXPECT_FALSE(r.t.pass.enabled);
    EXPECT_EQ(r.g.SeatName[1], "PC");
    EXPECT_EQ(r.g.SeatName[3], "PC");
}

// Only trailing spaces are trimmed from the person's name before it is shown for seat 4.
TEST(RulesDeal, PersonNameLosesTrailingSpaces) {
    Rules r;
    r.g.PersonName = "Masha   ";
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
    EXPECT_EQ(r.g.SeatName[4], "Masha");
}

// A continued deal, NewDeal with 1, takes the stake of 4 per seat only when the bank is empty,
// whether or not BankEmptied is set. For example, the "bank paid out" case gives a bank of 0 + 16
// and seat 2's score 20 - 4 = 16. With 48 in the bank nothing is taken. In every case BankEmptied
// is cleared and the first seat moves on to 2.
TEST(RulesDeal, ContinuedDealTakesAStakeOnlyWhenDue) {
    struct Case {
        const char* name;
        int bank;
        Byte bankEmptied;
        int bankAfter;
        int scoreChange;
    };
    const Case cases[] = {
        {"bank paid out", 0, 1, 16, -4},
        {"money left in the bank", 48, 0, 48, 0},
        {"empty bank without the flag", 0, 0, 16, -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules r;
        r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
        r.g.Bank = c.bank;
        r.g.BankEmptied = c.bankEmptied;
        for (int s = 1; s <= 4; ++s) r.g.Score[s] = 10 * s;
        const int kon = r.g.Kon;
        // Fixes the deck the continued deal will use, so the turned card at position 36 is known.
        PresetNextDeck(r.g, BuildDeck({}, {{36, "9б"}}));
        NewDeal(r.t, 1);
        EXPECT_EQ(r.g.Bank, c.bankAfter);
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(r.g.Score[s], 10 * s + c.scoreChange) << s;
        EXPECT_EQ(r.g.TotalScore, r.g.BaseScore + r.g.Score[4]);
        EXPECT_EQ(r.g.BankEmptied, 0);
        EXPECT_EQ(r.g.Kon, kon + 1);
        EXPECT_EQ(r.g.FirstSeat, 2);
    }
}

// An ace turned at position 36 makes the deal dark, and the first call goes to the first seat,
// here seat 3, as a dark call.
TEST(RulesDeal, AceTurnedUpOpensTheDarkCall) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "Тп"}}), 3);
    EXPECT_EQ(r.g.Trump, Spades);
    EXPECT_EQ(r.g.TrumpFace, FaceAce);
    EXPECT_EQ(r.g.DarkDeal, 1);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Dark, 3));
}

// The third argument opens the deal with closed trump. Even an ace at position 36 then gives no
// trump suit or face, no recorded trump card and no dark deal, and every seat's Bid and PlayAll
// stay 0.
TEST(RulesDeal, ClosedTrumpHidesTheTrumpCard) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "Тп"}}), 2, true);
    EXPECT_EQ(r.g.Trump, NoSuit);
    EXPECT_EQ(r.g.TrumpFace, NoSuit);
    EXPECT_EQ(r.g.TrumpCard[1], EmptyCard);
    EXPECT_EQ(r.g.DarkDeal, 0);
    EXPECT_EQ(r.g.Phase, PhaseFor(SeatCall::Declaration, 2));
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(r.g.Bid[s], 0) << s;
        EXPECT_EQ(r.g.PlayAll[s], 0) << s;
    }
}

// Every per-deal field is dirtied and must return to its start value after a continued deal. The
// bank is set to 48 so no stake is taken and the scores are left alone.
TEST(RulesDeal, PerDealStateIsReset) {
    Rules r;
    r.OpenDeal(BuildDeck({}, {{36, "9ч"}}), 1);
    GameState& g = r.g;
    g.BankReserve = 7;
    g.Selected = {0, 1, 2, 3};
    g.DeckNext = 30;
    g.TrickCard[2] = C("Тп");
    g.TrickValue[2] = 9;
    g.LedSuit = Spades;
    g.Dark[2] = 1;
    g.AnswerNo = 3;
    g.TrumpTurn = 3;
    g.TrickNo = 5;
    g.TrickStep = 4;
    g.Tricks[1] = 2;
    g.GuardAsked = 1;
    g.LeadUnanswered = 1;
    g.Bank = 48;
    PresetNextDeck(g, BuildDeck({}, {{36, "9б"}}));
    NewDeal(r.t, 1);
    EXPECT_EQ(g.BankReserve, 0);
    // Selected starts as {0, 1, 2, 3}, so a zero sum over entries 1 to 3 shows that each of them
    // was cleared.
    EXPECT_EQ(g.Selected[1] + g.Selected[2] + g.Selected[3], 0);
    EXPECT_EQ(g.DeckNext, 17);
    EXPECT_EQ(g.TrickCard[2], EmptyCard);
    EXPECT_EQ(g.TrickValue[2], 0);
    EXPECT_EQ(g.LedSuit, NoSuit);
    EXPECT_EQ(g.Dark[2], 0);
    EXPECT_EQ(g.AnswerNo, 1);
    EXPECT_EQ(g.TrumpTurn, 1);
    EXPECT_EQ(g.TrickNo, 1);
    EXPECT_EQ(g.TrickStep, 1);
    EXPECT_EQ(g.Tricks[1], 0);
    EXPECT_EQ(g.GuardAsked, 0);
    EXPECT_EQ(g.LeadUnanswered, 0);
}

TEST(RulesDeal, IntentsAreEvaluatedForTheOpenTrump) {
    Rules r;
    // Seat 1: ace and six of trumps; seat 2: one six of trumps; seat 3: no trump.
    r.OpenDeal(BuildDeck({{1, {"Тб", "6б", "8к", "9п"}}, {2, {"6ч", "7к", "8п", "Дб"}}, {3, {"7ч", "9к", "1п", "Вк"}},
                          {4, {"Кб", "8ч", "Вп", "Кк"}}},
                         {{36, "9б"}}),
                1);
    // With diamonds turned, seat 1's ace and six of trumps give BidVardle together with PlayAll.
    EXPECT_EQ(r.g.Bid[1], BidVardle);
    EXPECT_EQ(r.g.PlayAll[1], 1);
    EXPECT_EQ(r.g.Bid[2], BidHelp);  // the queen of trumps
    EXPECT_EQ(r.g.Bid[3], BidNone);
    EXPECT_EQ(r.g.Bid[4], BidNone);  // the person's seat keeps no intent but "sad"
}

// --- Change of trump ---

struct TrumpChange {
    Rules r;
    // Seats 1..3 hold no card that would ever declare in hearts, diamonds or clubs.
    void Deal(const char* at36, const char* at35, const char* at34, int firstSeat = 1) {
        // Positions 36, 35 and 34 hold the cards turned at trump turns 1, 2 and 3. GameOn and
        // DealStarted are set after OpenDeal so that ChangeTrump sees a deal in progress.
        r.OpenDeal(BuildDeck({{1, {"Тп", "Кп", "Дп", "7ч"}},
                              {2, {"Вп", "1п", "9п", "7б"}},
                              {3, {"8п", "7п", "6п", "7к"}},
                              {4, {"Тч", "Тб", "Тк", "8ч"}}},
                             {{36, at36}, {35, at35}, {34, at34}}),
                   firstSeat);
        r.g.GameOn = 1;
        r.g.DealStarted = 2;
    }
};

// One change moves to trump turn 2. The card at position 35 sets the suit and face, AnswerNo drops
// from 5 back to 1, and the declaration restarts with the first seat, here seat 2.
TEST(RulesChangeTrump, SecondCardBecomesTheTrumpAndTheCallStartsAgain) {
    TrumpChange tc;
    tc.Deal("9ч", "Кб", "9к", 2);
    GameState& g = tc.r.g;
    g.Phase = PhaseChangeTrump;
    g.AnswerNo = 5;
    ChangeTrump(tc.r.t);
    EXPECT_EQ(g.TrumpTurn, 2);
    EXPECT_EQ(g.TrumpCard[2], C("Кб"));
    EXPECT_EQ(g.Trump, Diamonds);
    EXPECT_EQ(g.TrumpFace, FaceKing);
    EXPECT_EQ(g.Phase, PhaseFor(SeatCall::Declaration, 2));
    EXPECT_EQ(g.AnswerNo, 1);
    EXPECT_TRUE(tc.r.view.Played("WToMenK"));
    // The person's hand is normalised for diamonds and evaluated again.
    EXPECT_EQ(HandText(g, 4), "8ч Тк Тч Тб");
    EXPECT_EQ(g.Bid[2], BidHelp);  // the seven of diamonds, the king turned
    // The turned cards stay in the deck.
    EXPECT_EQ(g.Deck[35], C("Кб"));
}

// Each case presses twice, forcing Phase back to PhaseChangeTrump before each press. The second
// press always reaches turn 3 with the card at position 34. When the expected phase is
// PhaseChangeTrump or PhaseDealAbandoned, the button and sound are checked as well.
TEST(RulesChangeTrump, RepeatedSuitsSkipOrAbandon) {
    struct Case {
        const char* name;
        const char* at36;
        const char* at35;
        const char* at34;
        int phaseAfterFirst;
        int phaseAfterSecond;  // 0: not pressed again
    };
    const Case cases[] = {
        {"second card repeats the first suit", "9ч", "1ч", "9к", 15, 1},
        {"third card repeats the first suit", "9ч", "9б", "1ч", 1, 16},
        {"third card repeats the second suit", "9ч", "9б", "1б", 1, 16},
        {"three different suits", "9ч", "9б", "9к", 1, 1},
        {"all three of one suit", "9ч", "1ч", "Вч", 15, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrumpChange tc;
        tc.Deal(c.at36, c.at35, c.at34);
        GameState& g = tc.r.g;
        g.Phase = PhaseChangeTrump;
        ChangeTrump(tc.r.t);
        EXPECT_EQ(g.Phase, c.phaseAfterFirst);
        if (c.phaseAfterFirst == PhaseChangeTrump) {
            EXPECT_EQ(tc.r.t.action.caption, TextChangeTrump);
            EXPECT_TRUE(tc.r.t.action.enabled);
        }
        // Forget clears the recorded sounds, so the Played check only sees what the second press
        // caused.
        g.Phase = PhaseChangeTrump;
        tc.r.view.Forget();
        ChangeTrump(tc.r.t);
        EXPECT_EQ(g.TrumpTurn, 3);
        EXPECT_EQ(g.TrumpCard[3], C(c.at34));
        EXPECT_EQ(g.Phase, c.phaseAfterSecond);
        if (c.phaseAfterSecond == PhaseDealAbandoned) {
            EXPECT_TRUE(tc.r.view.Played("WToAlls"));
            EXPECT_EQ(tc.r.t.action.caption, TextSupplementBank);
            EXPECT_TRUE(tc.r.t.action.enabled);
        }
    }
}

// With CycleDeals at 300, the third card repeating hearts divides the bank of 48 into 12 for each
// seat, which lifts every score from -12 to 0. The bank is marked emptied instead of the deal
// being abandoned, and only the pass button stays enabled.
TEST(RulesChangeTrump, RepeatedSuitInTheLastDealDividesTheBank) {
    TrumpChange tc;
    tc.Deal("9ч", "9б", "1ч");
    GameState& g = tc.r.g;
    g.CycleDeals = 300;
    g.Bank = 48;
    for (int s = 1; s <= 4; ++s) g.Score[s] = -12;
    g.Phase = PhaseChangeTrump;
    ChangeTrump(tc.r.t);
    g.Phase = PhaseChangeTrump;
    ChangeTrump(tc.r.t);
    EXPECT_TRUE(tc.r.view.Informed(Notice::LastDeal));
    EXPECT_EQ(g.Bank, 0);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(g.Score[s], 0) << s;
    EXPECT_EQ(g.BankEmptied, 1);
    EXPECT_NE(g.Phase, PhaseDealAbandoned);
    EXPECT_FALSE(tc.r.t.action.enabled);
    EXPECT_TRUE(tc.r.t.pass.enabled);
}

}  // namespace
}  // namespace vardle::rules_test
