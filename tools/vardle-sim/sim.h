#pragma once
// The all-computer table: four computer seats play deals through the same entry points the window
// uses (timer ticks and the action button), one result record per deal.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/table.h"

namespace vardle::sim {

struct Options {
    int deals = 0;
    std::optional<std::uint64_t> seed;
    std::string decksFile;
    bool closedTrump = false;
    bool singleBank = false;
    std::optional<std::int32_t> kon;
    bool bench = false;
};

struct Play {
    Byte seat;
    Card card;
};

// What one deal leaves behind, as printed.
struct DealRecord {
    std::int32_t kon = 0;
    int first = 0;
    Byte trump = NoSuit;
    int dark = 0;
    int declarer = 0;
    std::array<Byte, 5> bids{};
    bool played = false;
    std::array<std::array<Card, 5>, 5> start{};
    std::array<Play, 16> plays{};
    int playCount = 0;
    std::array<Byte, 5> tricks{};
    std::int32_t bank = 0, reserve = 0;
    std::array<std::int32_t, 5> scores{};
    int emptied = 0;
};

using Deck = std::array<Card, 37>;

// Watches a table through its view for what a deal record needs: who declared, whether the deal
// came to trick play, every card played.
struct DealWatcher : NullView {
    DealRecord* record = nullptr;
    bool declared = false;
    bool started = false;

    void Say(int, Text, SayColour colour) override { declared |= colour == SayColour::Red; }
    void PlayStarted() override { started = true; }
    void CardToTable(int seat, Card card, int) override {
        if (record && record->playCount < 16) record->plays[record->playCount++] = Play{static_cast<Byte>(seat), card};
    }
    // Starts watching a deal for `r`.
    void Begin(DealRecord& r);
    // The deal is over: the rest of the record comes from the table.
    void Finish(const GameState& g);
};

// Parses a decks file: one deck a line, 36 UTF-8 cards separated by single spaces. A line longer
// than MostDeckLineBytes ends the read with an error, so that no input (not even /dev/zero) makes
// the reader grow without bound.
constexpr std::size_t MostDeckLineBytes = 1024;
bool ReadDecks(const std::string& path, int wanted, std::vector<Deck>& decks, std::string& error);
// The same from a stream; `path` names it in errors.
bool ReadDecks(std::istream& in, const std::string& path, int wanted, std::vector<Deck>& decks, std::string& error);

class Simulator {
public:
    explicit Simulator(const Options& options);
    ~Simulator();
    // Plays the next deal; false (with the reason) if the table got stuck or broke an invariant.
    bool PlayDeal(const Deck* preset, DealRecord& record, std::string& error);

private:
    bool OpenOrContinue();
    Options options_;
    std::unique_ptr<DealWatcher> recorder_;
    Table table_;
    bool opened_ = false;
};

std::string ToJson(const DealRecord& r);
// The record with every seat s renumbered as `seatOf[s]` (a permutation of 1..4; `seatOf[0]` is 0).
DealRecord Renumbered(const DealRecord& r, const std::array<int, 5>& seatOf);
// FNV-1a over a record's fields, chained.
std::uint64_t Fold(std::uint64_t hash, const DealRecord& r);

}  // namespace vardle::sim
