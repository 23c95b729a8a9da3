// The all-computer table as a program: recorded deals worked out by hand, the decks file, the cycle
// and the output format.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/vardle-sim/sim.h"

namespace vardle::sim {
namespace {

std::string FixturePath(const char* name) { return std::string(VARDLE_SIM_FIXTURES) + "/" + name; }

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string WriteTemp(const std::string& content) {
    char name[] = "/tmp/vardle-decksXXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    std::ofstream(name, std::ios::binary) << content;
    return name;
}

// Deal 1: a vardle declarer with the ace and king of trumps takes all four tricks; two helpers pay.
// Deal 2: the ace of spades is turned, seat 2 amuses in the dark, one declarer trick loses the deal.
TEST(Sim, RecordedDealsPlayAsWorkedOutByHand) {
    Options options;
    options.deals = 2;
    options.decksFile = FixturePath("two-deals.decks");
    std::vector<Deck> decks;
    std::string error;
    ASSERT_TRUE(ReadDecks(options.decksFile, 2, decks, error)) << error;
    const auto expected = Lines(FixturePath("two-deals.expected"));
    ASSERT_EQ(expected.size(), 2u);
    Simulator sim(options);
    for (int i = 0; i < 2; ++i) {
        DealRecord record;
        ASSERT_TRUE(sim.PlayDeal(&decks[i], record, error)) << error;
        EXPECT_EQ(ToJson(record), expected[i]) << "deal " << i + 1;
    }
}

TEST(Sim, DecksFileErrorsNameTheLineAndThePlace) {
    const std::string good = Lines(FixturePath("two-deals.decks"))[0];
    struct Case {
        const char* what;
        std::string content;
        int wanted;
        const char* expectedPart;
    };
    const Case cases[] = {
        {"too few cards", "8ч 6п 7п\n", 1, "line 1: expected 36 cards"},
        {"a double space", std::string(good).replace(good.find(' '), 1, "  ") + "\n", 1, "line 1: expected 36"},
        {"not a card", std::string(good).replace(0, 3, "Xч") + "\n", 1, "position 1"},
        {"a card twice", std::string(good).replace(good.rfind(' ') + 1, std::string::npos, "8ч") + "\n", 1,
         "appears twice"},
        {"too few decks", good + "\n", 2, "holds 1 decks, 2 wanted"},
        {"a line far too long", good + std::string(MostDeckLineBytes, ' ') + "\n", 1, "line 1: longer than 1024 bytes"},
        {"a long line later", good + "\n" + std::string(5000, 'x'), 2, "line 2: longer than"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteTemp(c.content);
        std::vector<Deck> decks;
        std::string error;
        EXPECT_FALSE(ReadDecks(path, c.wanted, decks, error)) << c.what;
        EXPECT_NE(error.find(c.expectedPart), std::string::npos) << c.what << ": " << error;
        std::remove(path.c_str());
    }
    std::vector<Deck> decks;
    std::string error;
    EXPECT_FALSE(ReadDecks("/nonexistent/decks", 1, decks, error));
    // An endless source is refused after one line's worth, not read until memory runs out.
    error.clear();
    EXPECT_FALSE(ReadDecks("/dev/zero", 1, decks, error));
    EXPECT_NE(error.find("longer than"), std::string::npos) << error;
}

TEST(Sim, WindowsLineEndsAreAccepted) {
    const std::string path = WriteTemp(Lines(FixturePath("two-deals.decks"))[0] + "\r\n");
    std::vector<Deck> decks;
    std::string error;
    EXPECT_TRUE(ReadDecks(path, 1, decks, error)) << error;
    std::remove(path.c_str());
}

// A member who completes the cycle comes back to a fresh table: bank 16, every seat at -4.
TEST(Sim, TheTableOpensAgainAfterTheCycle) {
    Options options;
    options.deals = 3;
    options.seed = 11;
    options.kon = 298;
    Simulator sim(options);
    DealRecord record;
    std::string error;
    ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
    EXPECT_EQ(record.kon, 299);
    ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
    EXPECT_EQ(record.kon, 300);
    // Deal 300 closes the cycle: whatever was left in the bank has been divided.
    EXPECT_EQ(record.bank, 0);
    EXPECT_EQ(record.emptied, 1);
    ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
    EXPECT_EQ(record.kon, 301);
    std::int64_t money = record.bank + record.reserve;
    for (int s = 1; s <= 4; ++s) money += record.scores[s];
    EXPECT_EQ(money, 0);
    // On a fresh table every score started at -4: nobody can have lost more than the penalties allow.
    for (int s = 1; s <= 4; ++s) EXPECT_GE(record.scores[s], -4 - 2 * 16) << s;
}

TEST(Sim, SignatureIsStableForTheSameInputAndDiffersForAnother) {
    auto signature = [](std::uint64_t seed, bool closed) {
        Options options;
        options.deals = 500;
        options.seed = seed;
        options.closedTrump = closed;
        Simulator sim(options);
        std::uint64_t hash = 0xCBF29CE484222325ull;
        DealRecord record;
        std::string error;
        for (int i = 0; i < options.deals; ++i) {
            EXPECT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
            hash = Fold(hash, record);
        }
        return hash;
    };
    EXPECT_EQ(signature(3, false), signature(3, false));
    EXPECT_NE(signature(3, false), signature(4, false));
    EXPECT_NE(signature(3, false), signature(3, true));
}

// The bench signature of a fixed run: any change of the computer's play or of the rules shows here.
// When a change is meant, run `vardle-sim --deals 3000 --seed 7 --bench [options]` and update the figure.
// It also catches a compiler that builds the engine differently at another optimisation level.
TEST(Sim, BenchSignaturesOfTheFixedRun) {
    struct Case {
        bool closed, single;
        std::uint64_t signature;
    };
    const Case cases[] = {
        {false, false, 0x96ad4d9e3693dc08ull},
        {true, false, 0x0266f60aab9b729cull},
        {false, true, 0x248e0de2b0ba90f9ull},
        {true, true, 0x03dceb69fb30a9faull},
    };
    for (const Case& c : cases) {
        Options options;
        options.deals = 3000;
        options.seed = 7;
        options.closedTrump = c.closed;
        options.singleBank = c.single;
        Simulator sim(options);
        std::uint64_t hash = 0xCBF29CE484222325ull;
        DealRecord record;
        std::string error;
        for (int i = 0; i < options.deals; ++i) {
            ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
            hash = Fold(hash, record);
        }
        EXPECT_EQ(hash, c.signature) << "closed " << c.closed << " single bank " << c.single;
    }
}

TEST(Sim, AbandonedClosedTrumpDealPrintsNoStart) {
    Options options;
    options.deals = 200;
    options.seed = 3;
    options.closedTrump = true;
    Simulator sim(options);
    DealRecord record;
    std::string error;
    bool sawAbandoned = false;
    for (int i = 0; i < options.deals && !sawAbandoned; ++i) {
        ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
        if (record.declarer != 0) continue;
        sawAbandoned = true;
        const std::string json = ToJson(record);
        EXPECT_NE(json.find("\"trump\":\"#\""), std::string::npos) << json;
        EXPECT_NE(json.find("\"start\":null,\"plays\":[]"), std::string::npos) << json;
    }
    EXPECT_TRUE(sawAbandoned);
}

}  // namespace
}  // namespace vardle::sim
