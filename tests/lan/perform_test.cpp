// Messages from a hostile or broken peer: whatever does not fit the table, its phase or the
// sender's seat is refused and leaves the table exactly as it was; what fits is performed.
#include <gtest/gtest.h>

#include <sstream>

#include "lan_harness.h"

namespace vardle::lan::testing {
namespace {

// Everything a refused message could have touched.
std::string StateText(const GameState& g) {
    // Writes the phase, trump, declaration, trick and deck counters, bank and Kon, then for seats
    // 1 to 4 the bid, score, tricks, hand count, five hand slots and trick card. Equal texts
    // before and after show a refused message changed none of these.
    std::ostringstream out;
    out << int(g.Phase) << ' ' << int(g.Trump) << ' ' << int(g.AnswerNo) << ' ' << int(g.Declarer) << ' '
        << int(g.TrickStep) << ' ' << int(g.TrickNo) << ' ' << int(g.DeckNext) << ' ' << g.Bank << ' '
        << int(g.DealStarted) << ' ' << g.Kon << '|';
    for (int s = 1; s <= 4; ++s) {
        out << int(g.Bid[s]) << ' ' << g.Score[s] << ' ' << int(g.Tricks[s]) << ' ' << int(g.HandCount[s]) << ':';
        for (int slot = 1; slot <= 5; ++slot) out << int(g.Hand[s][slot].face) << int(g.Hand[s][slot].suit) << ',';
        out << CardNumber(g.TrickCard[s]) << ';';
    }
    return out.str();
}

// A label, the encoded game message, the reader it is performed as, and the verdict expected.
struct Case {
    const char* what;
    Bytes message;
    Reader reader;
    Verdict verdict;
};

// Performs each case on its own copy of `g`.
void Expect(const GameState& g, const std::vector<Case>& cases) {
    // Each case runs on a fresh Table holding a copy of `g`, so no case sees another's effects.
    // Every message must decode. Whatever the verdict, the table must stay consistent.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.message);
        NullView view;
        Table t(view);
        t.g = g;
        const auto message = DecodeGameMessage(c.message);
        ASSERT_TRUE(message.has_value()) << c.message;
        const std::string before = StateText(t.g);
        EXPECT_EQ(PerformGameMessage(t, *message, c.reader), c.verdict);
        if (c.verdict == Verdict::Refused) {
            EXPECT_EQ(StateText(t.g), before);
        }
        EXPECT_EQ(CheckConsistency(t.g), "");
    }
}

// A 2-person game's host, waiting for its client's first declaration (the computer at seat 1
// has spoken), and that client with the same table.
struct WaitingForClient : ::testing::Test {
    // The client's connection bytes go to the host first, and the host's replies are read only
    // after that. The host's writes are cut into messages so the client can be given all but the
    // step messages.
    void SetUp() override {
        host = NewHost(2, 1, 5);
        auto link = std::make_unique<MemoryLink>();
        hostEnd = link.get();
        host->host->AddLink(std::move(link));
        client = NewClient(1, "Bob");
        hostEnd->Deliver(client->clientLink->written);
        const std::vector<Bytes> sent = Messages(hostEnd->written, Sender::Host);
        for (const Bytes& m : sent)
            if (m[0] != 'h') client->clientLink->Deliver(m);  // the answer and the deal, not the step
        ASSERT_EQ(host->table.g.Phase, 2);
        ASSERT_EQ(client->table.g.Phase, 3);  // the host's seat 1 is this client's seat 3
    }
    std::unique_ptr<Machine> host, client;
    MemoryLink* hostEnd = nullptr;
};

TEST_F(WaitingForClient, TheHostTakesOnlyTheClientsOwnAnswer) {
    // fromTwo is the reader for messages on player 2's connection; one case uses player 3's
    // instead.
    const Reader fromTwo{true, 2};
    Expect(host->table.g, {
        {"the client passes", "h00#2000m", fromTwo, Verdict::Performed},
        {"the client declares with a suit", "h01\xEF" "2000m", fromTwo, Verdict::Performed},
        {"the client's answer decided by the computer rules", "h00#2000c", fromTwo, Verdict::Performed},
        {"a declaration without its suit", "h01#2000m", fromTwo, Verdict::Refused},
        {"sent in another player's name", "h00#3000m", fromTwo, Verdict::Refused},
        {"in the host's name", "h00#1000m", fromTwo, Verdict::Refused},
        {"from a connection that is not player 2", "h00#3000m", Reader{true, 3}, Verdict::Refused},
        {"a shared step only the host performs", "h30#20000", fromTwo, Verdict::Refused},
        {"a card while the declarations run", "h91#20000", fromTwo, Verdict::Refused},
        {"a help answer in the declaration call", "h15#2000m", fromTwo, Verdict::Refused},
    });
}

TEST_F(WaitingForClient, TheClientTakesOnlyWhatTheHostDecides) {
    const Reader fromHost{false, 1};
    Expect(client->table.g, {
        {"the host's computer passes", "h00#1000c", fromHost, Verdict::Performed},
        {"a person at the computer's seat", "h00#1000m", fromHost, Verdict::Refused},
        {"in this client's own name", "h00#2000c", fromHost, Verdict::Refused},
        {"in the name of a player who is not there", "h00#3000m", fromHost, Verdict::Refused},
        {"the draw in the declaration call", "h50#10000", fromHost, Verdict::Refused},
        {"the settlement before any trick", "hb0#10000", fromHost, Verdict::Refused},
    });
}

// A client in the middle of a deal refuses a deal with either flag, and its table is unchanged. A
// fresh network client at seat 2 refuses an open-trump deal and does not start a game. The host
// refuses any deal.
TEST_F(WaitingForClient, DealsArePerformedOnlyBetweenDeals) {
    const auto deal = DecodeDeal(EncodeDeal(host->table.g));
    ASSERT_TRUE(deal.has_value());
    const std::string before = StateText(client->table.g);
    EXPECT_EQ(PerformDeal(client->table, *deal, false), Verdict::Refused);
    EXPECT_EQ(PerformDeal(client->table, *deal, true), Verdict::Refused);
    EXPECT_EQ(StateText(client->table.g), before);

    auto open = *deal;
    open.closedTrump = 0;
    auto waiting = NewClient(1, "Eve");
    waiting->table.g.NetworkMode = 1;
    waiting->table.g.NetSeat = 2;
    EXPECT_EQ(PerformDeal(waiting->table, open, true), Verdict::Refused) << "a LAN game is always closed trump";
    EXPECT_EQ(waiting->table.g.GameOn, 0);
    EXPECT_EQ(PerformDeal(host->table, *deal, true), Verdict::Refused) << "nobody deals to the host";
}

// A client set to network mode at seat 2, but with no deal yet, refuses every message it is sent.
TEST(Perform, NothingBeforeTheFirstDeal) {
    auto client = NewClient(1, "Bob");
    client->table.g.NetworkMode = 1;
    client->table.g.NetSeat = 2;
    for (const char* m : {"h00#1000c", "h30#10000", "ha0#10000"}) {
        const auto message = DecodeGameMessage(m);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(PerformGameMessage(client->table, *message, Reader{false, 1}), Verdict::Refused) << m;
    }
}

// The first moment a client's table waits for a card from another machine's seat in the deal.
TEST(Perform, CardsMustBeInTheHandAndFollowTheRules) {
    // Replays the host's stream to a fresh P2 one message at a time. The check runs once, before
    // the first message that arrives when a trick turn asks a seat other than 4 that holds a bid,
    // with TrickStep past 1.
    LanGame game(4, 4, 31);
    game.Play();
    ASSERT_EQ(game.clients[0]->lines.size(), 4u);
    auto replay = NewClient(4, "P2");
    bool checked = false;
    for (const Bytes& m : Messages(game.hostLinks[0]->written, Sender::Host)) {
        const GameState& g = replay->table.g;
        const int seat = SeatAsked(g.Phase);
        if (!checked && IsTrickTurn(g.Phase) && seat != 4 && g.Bid[seat] != BidNone && g.TrickStep > 1) {
            checked = true;
            // Finds the join number whose host seat matches the asked seat as client 2 counts it.
            // That number is the sender digit of each test message; it stays 1 if no join matches.
            int join = 1;
            for (int j = 1; j <= 4; ++j)
                if (HostSeatOfJoin(j) == HostSeatOfOwnSeat(2, seat)) join = j;
            const Bytes from(1, static_cast<char>('0' + join));
            std::vector<Case> cases;
            // Slot 0 is always refused. Slots 1 to 5 are performed only when the slot holds a card
            // and CheckFollow allows it.
            for (int slot = 0; slot <= 5; ++slot) {
                Verdict v = Verdict::Refused;
                if (slot >= 1 && g.Hand[seat][slot] != EmptyCard && CheckFollow(g, slot, seat) == 0) v = Verdict::Performed;
                cases.push_back({"a card of the hand", "h9" + std::to_string(slot) + "#" + from + "0000", Reader{false, 1}, v});
            }
            Expect(g, cases);
        }
        // Delivered after the check, so the cases see the table just before this message.
        replay->clientLink->Deliver(m);
    }
    EXPECT_TRUE(checked);
    // The replay must end with the original client's lines. The cases ran on copies and left the
    // replay's table untouched.
    EXPECT_EQ(replay->lines, game.clients[0]->lines);
}

}  // namespace
}  // namespace vardle::lan::testing
