#pragma once
// Shared helpers for the rules tests: a view that records what the engine shows, sounds, asks and
// informs, and short ways to build a table from named cards ("Тп", "1ч", "##").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/table.h"

namespace vardle::rules_test {

inline Card C(std::string_view name) {
    const auto card = CardFromUtf8(name);
    if (!card) throw std::invalid_argument("bad card name: " + std::string(name));
    return *card;
}

constexpr Byte Hearts = SuitHearts, Diamonds = SuitDiamonds, Clubs = SuitClubs, Spades = SuitSpades;

// Cards in slots 1.. in the given order (not sorted); the other slots are emptied.
template <typename Names>
void SetHandOf(GameState& g, int seat, const Names& cards) {
    int slot = 1;
    for (const char* name : cards) {
        g.Hand[seat][slot] = C(name);
        g.HandValue[seat][slot] = CardValue(g.Hand[seat][slot]);
        ++slot;
    }
    int count = 0;
    for (int s = 1; s < slot; ++s) count += g.Hand[seat][s] != EmptyCard;
    for (; slot <= 5; ++slot) {
        g.Hand[seat][slot] = EmptyCard;
        g.HandValue[seat][slot] = EmptyValue;
    }
    g.HandCount[seat] = static_cast<Byte>(count);
}
inline void SetHand(GameState& g, int seat, std::initializer_list<const char*> cards) { SetHandOf(g, seat, cards); }

// The hand's cards, slot order, separated by spaces ("##" slots left out).
inline std::string HandText(const GameState& g, int seat) {
    std::string text;
    for (int slot = 1; slot <= 5; ++slot) {
        if (g.Hand[seat][slot] == EmptyCard) continue;
        if (!text.empty()) text += ' ';
        text += CardToUtf8(g.Hand[seat][slot]);
    }
    return text;
}

inline std::string CardsText(std::vector<Card> cards, bool sorted = false) {
    if (sorted) std::sort(cards.begin(), cards.end(), [](Card a, Card b) { return CardNumber(a) < CardNumber(b); });
    std::string text;
    for (Card c : cards) {
        if (!text.empty()) text += ' ';
        text += CardToUtf8(c);
    }
    return text;
}

// The hand as a set, for comparing what a seat holds regardless of order.
inline std::string HandSet(const GameState& g, int seat) {
    std::vector<Card> cards;
    for (int slot = 1; slot <= 5; ++slot)
        if (g.Hand[seat][slot] != EmptyCard) cards.push_back(g.Hand[seat][slot]);
    return CardsText(cards, true);
}

inline std::string SetOf(std::initializer_list<const char*> names) {
    std::vector<Card> cards;
    for (const char* n : names) cards.push_back(C(n));
    return CardsText(cards, true);
}

inline int SlotOf(const GameState& g, int seat, const char* name) {
    const Card c = C(name);
    for (int slot = 1; slot <= 5; ++slot)
        if (g.Hand[seat][slot] == c) return slot;
    return 0;
}

inline std::string CardAt(const GameState& g, int seat, int slot) {
    if (slot < 1 || slot > 5) return "slot " + std::to_string(slot);
    return CardToUtf8(g.Hand[seat][slot]);
}

// A deck for a local deal: positions 1..4 go to seat 4, 5..8 to seat 2, 9..12 to seat 1, 13..16 to
// seat 3; `fixed` places cards at other positions (36 is the open trump card, 35 and 34 the next ones).
// Every position not named gets the unused cards in card-number order.
inline std::array<Card, 37> BuildDeck(const std::map<int, std::vector<const char*>>& hands,
                                      const std::map<int, const char*>& fixed = {}) {
    static constexpr int FirstPosition[5] = {0, 9, 5, 13, 1};
    std::array<Card, 37> deck{};
    std::array<bool, 37> used{};
    std::array<bool, 37> placed{};
    auto put = [&](int position, const char* name) {
        const Card c = C(name);
        if (used[CardNumber(c)]) throw std::invalid_argument(std::string("card twice in deck: ") + name);
        if (placed[position]) throw std::invalid_argument("deck position twice: " + std::to_string(position));
        used[CardNumber(c)] = placed[position] = true;
        deck[position] = c;
    };
    for (const auto& [seat, cards] : hands) {
        int position = FirstPosition[seat];
        for (const char* name : cards) put(position++, name);
    }
    for (const auto& [position, name] : fixed) put(position, name);
    int next = 1;
    for (int position = 1; position <= 36; ++position) {
        if (placed[position]) continue;
        while (used[next]) ++next;
        deck[position] = CardFromNumber(next);
        used[next] = true;
    }
    return deck;
}

class RecordingView : public NullView {
public:
    struct SayRecord {
        int seat;
        Text text;
        SayColour colour;
    };

    std::vector<std::string> waves;
    std::vector<Notice> notices;
    std::vector<Question> questions;
    std::deque<bool> answers;       // answers to the Yes/No questions, first first; Yes when none is left
    std::deque<Byte> trumpChoices;  // suits picked in the trump dialog; closed without a choice when none is left
    int trumpDialogs = 0;
    std::vector<SayRecord> says;
    std::vector<int> namesSaid;  // seats whose bubble showed the name again
    int dealsShown = 0;
    std::vector<NetMessage> sent;
    int gamesEnded = 0;
    std::int32_t endedScore = 0, endedDeals = 0;
    GameEnd lastEnd;
    bool timerOn = false;
    int timerInterval = 0;
    std::array<int, 5> handFaceUp{};  // per seat: -1 last drawn face down, 1 face up, 0 not drawn
    const GameState* state = nullptr;   // set by Rules, to see what the window would draw from
    std::vector<std::array<Byte, 4>> personMarksAtDraw;  // the person's marks each time seat 4 is drawn

    void PlayWave(Wave wave, bool) override { waves.emplace_back(WaveName(wave)); }
    void Inform(Notice notice) override { notices.push_back(notice); }
    bool Ask(Question question) override {
        questions.push_back(question);
        if (answers.empty()) return true;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    Byte ChooseTrump() override {
        ++trumpDialogs;
        if (trumpChoices.empty()) return 0;
        const Byte suit = trumpChoices.front();
        trumpChoices.pop_front();
        return suit;
    }
    void DrawHand(int seat, bool faceUp) override {
        handFaceUp[seat] = faceUp ? 1 : -1;
        if (seat == 4 && state) personMarksAtDraw.push_back(state->Selected);
    }
    void Say(int seat, Text text, SayColour colour) override { says.push_back({seat, text, colour}); }
    void SayName(int seat) override { namesSaid.push_back(seat); }
    void DealShown() override { ++dealsShown; }
    void Send(const NetMessage& message) override { sent.push_back(message); }
    void SetTimer(bool on, int interval) override {
        timerOn = on;
        timerInterval = interval;
    }
    void GameEnded(const GameEnd& end) override {
        ++gamesEnded;
        endedScore = end.score;
        endedDeals = end.dealsPlayed;
        lastEnd = end;
    }

    bool Played(std::string_view name) const { return std::find(waves.begin(), waves.end(), name) != waves.end(); }
    bool Informed(Notice n) const { return std::find(notices.begin(), notices.end(), n) != notices.end(); }
    // The last thing the seat's bubble said, or TextNone.
    Text LastSay(int seat) const {
        for (auto it = says.rbegin(); it != says.rend(); ++it)
            if (it->seat == seat) return it->text;
        return TextNone;
    }
    void Forget() {
        waves.clear();
        notices.clear();
        questions.clear();
        says.clear();
        namesSaid.clear();
        sent.clear();
    }
};

// A table with a recording view.
struct Rules {
    RecordingView view;
    Table t{view};
    GameState& g = t.g;

    Rules() { view.state = &t.g; }
    Rules(const Rules&) = delete;
    Rules& operator=(const Rules&) = delete;

    // A table in the middle of a running deal: every step is accepted and the timer runs.
    void Running(int phase) {
        g.GameOn = 1;
        g.DealStarted = 2;
        g.TimerOn = 1;
        g.Phase = static_cast<Byte>(phase);
    }

    // Opens the table as a local club member who has played `firstSeat - 1` deals, so that this
    // deal's first speaker is `firstSeat`, and deals the given deck.
    void OpenDeal(const std::array<Card, 37>& deck, int firstSeat, bool closedTrump = false) {
        g.PlayerSlot = SlotClubFirst;
        g.OpeningKon = firstSeat - 1;
        g.ClosedTrump = closedTrump;
        PresetNextDeck(g, deck);
        NewDeal(t, 0);
    }

    // Timer ticks until one does nothing; returns how many steps were performed.
    int TickUntilIdle(int limit = 60) {
        int steps = 0;
        while (steps < limit && TimerTick(t)) ++steps;
        return steps;
    }
};

}  // namespace vardle::rules_test
