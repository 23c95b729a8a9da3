// A recorded game's messages delivered split at every byte boundary, joined in pairs, a byte at a
// time and all at once: every machine performs each message exactly once and in order, and ends
// with the same deals and sends the same bytes as when they came whole.
#include <gtest/gtest.h>

#include "lan_harness.h"

namespace vardle::lan::testing {
namespace {

// The deals each game plays; the host must have printed exactly this many lines before any replay
// is trusted.
constexpr int Deals = 3;

// A named way to cut a list of whole messages into the chunks that are delivered one by one.
struct Policy {
    std::string name;
    std::function<std::vector<Bytes>(const std::vector<Bytes>&)> chunks;
};

// Builds one split for each k from 1 to MostMessageLength - 1, two pairings, one byte at a time
// and everything in one chunk. Split at k cuts each message longer than k in two: a 5-byte message
// with k = 2 arrives as 2 bytes, then 3. A message of k bytes or fewer arrives whole.
std::vector<Policy> Policies() {
    std::vector<Policy> out;
    for (std::size_t k = 1; k < MostMessageLength; ++k)
        out.push_back({"split at " + std::to_string(k), [k](const std::vector<Bytes>& messages) {
                           std::vector<Bytes> c;
                           for (const Bytes& m : messages) {
                               if (k < m.size()) {
                                   c.push_back(m.substr(0, k));
                                   c.push_back(m.substr(k));
                               } else {
                                   c.push_back(m);
                               }
                           }
                           return c;
                       }});
    // Offset 0 joins m0+m1, m2+m3 and so on; offset 1 sends m0 alone first, so the joins fall on
    // the other boundaries. With five messages and offset 1 the chunks are m0, m1+m2 and m3+m4;
    // with offset 0 they are m0+m1, m2+m3 and m4.
    for (std::size_t offset : {0, 1})
        out.push_back({"pairs from " + std::to_string(offset), [offset](const std::vector<Bytes>& messages) {
                           std::vector<Bytes> c;
                           std::size_t i = 0;
                           for (; i < offset && i < messages.size(); ++i) c.push_back(messages[i]);
                           for (; i + 1 < messages.size(); i += 2) c.push_back(messages[i] + messages[i + 1]);
                           if (i < messages.size()) c.push_back(messages[i]);
                           return c;
                       }});
    out.push_back({"a byte at a time", [](const std::vector<Bytes>& messages) {
                       std::vector<Bytes> c;
                       for (const Bytes& m : messages)
                           for (char b : m) c.push_back(Bytes(1, b));
                       return c;
                   }});
    out.push_back({"all at once", [](const std::vector<Bytes>& messages) {
                       Bytes all;
                       for (const Bytes& m : messages) all += m;
                       return std::vector<Bytes>{all};
                   }});
    return out;
}

// The count a replay's `performed` must reach: the messages whose first byte is 'h' or 'b'.
int Performable(const std::vector<Bytes>& messages) {
    int n = 0;
    for (const Bytes& m : messages) n += m[0] == 'h' || m[0] == 'b';
    return n;
}

// Plays a three-person game, then for each client takes the host's recorded stream to it and
// replays it into a fresh client once per cutting policy. The replay must match the original
// client's lines and replies, perform one step per message whose first byte is 'h' or 'b', stay
// consistent and never be interrupted.
TEST(Framing, EveryClientPerformsEachMessageOnceHoweverTheStreamIsCut) {
    LanGame game(3, Deals);
    game.Play();
    ASSERT_EQ(game.host->lines.size(), std::size_t{Deals});
    for (std::size_t k = 0; k < game.clients.size(); ++k) {
        const Machine& original = *game.clients[k];
        // The replay is compared with this client's own lines, so they must first agree with the
        // host's.
        ASSERT_EQ(original.lines, game.host->lines);
        const std::vector<Bytes> messages = Messages(game.hostLinks[k]->written, Sender::Host);
        // Makes sure the recording is long enough for the cuts to cross many message boundaries.
        ASSERT_GT(messages.size(), 60u);
        for (const Policy& policy : Policies()) {
            SCOPED_TRACE("client " + std::to_string(k + 2) + ", " + policy.name);
            // P2, P3 and so on are the names LanGame gave its clients, so the replay is set up
            // like the original.
            auto replay = NewClient(Deals, "P" + std::to_string(k + 2));
            for (const Bytes& chunk : policy.chunks(messages)) replay->clientLink->Deliver(chunk);
            EXPECT_EQ(replay->lines, original.lines);
            EXPECT_EQ(replay->performed, Performable(messages));
            // Cutting the stream must not change what the client writes back, byte for byte.
            EXPECT_EQ(replay->clientLink->written, original.clientLink->written);
            EXPECT_EQ(replay->consistency, "");
            EXPECT_FALSE(replay->interrupted);
        }
    }
}

// The reverse direction: a two-person game with seed 23. The client's recorded stream is replayed
// into a fresh host built with the same people, deals and seed.
TEST(Framing, TheHostPerformsEachClientMessageOnceHoweverTheStreamIsCut) {
    LanGame game(2, Deals, 23);
    game.Play();
    ASSERT_EQ(game.host->lines.size(), std::size_t{Deals});
    const std::vector<Bytes> messages = Messages(game.clients[0]->clientLink->written, Sender::Client);
    ASSERT_GT(messages.size(), 10u);
    for (const Policy& policy : Policies()) {
        SCOPED_TRACE(policy.name);
        auto replay = NewHost(2, Deals, 23);
        auto link = std::make_unique<MemoryLink>();
        MemoryLink* hostEnd = link.get();
        // The MemoryLink is owned by the host after the move, so its end is kept as a raw pointer
        // taken beforehand.
        replay->host->AddLink(std::move(link));
        for (const Bytes& chunk : policy.chunks(messages)) hostEnd->Deliver(chunk);
        EXPECT_EQ(replay->lines, game.host->lines);
        EXPECT_EQ(replay->performed, Performable(messages));
        // The host's replies over the replayed link must equal what it wrote to the original
        // client.
        EXPECT_EQ(hostEnd->written, game.hostLinks[0]->written);
        EXPECT_EQ(replay->consistency, "");
        EXPECT_FALSE(replay->interrupted);
    }
}

// Capacity - 1 bytes fit. Two more would make Capacity + 1, so Append returns false and the reader
// stays broken.
TEST(Framing, TheReaderHoldsNoMoreThanItsCapacity) {
    FrameReader reader(Sender::Host);
    EXPECT_TRUE(reader.Append(Bytes(FrameReader::Capacity - 1, 'h')));
    EXPECT_FALSE(reader.Append("hh"));
    EXPECT_TRUE(reader.Broken());
}

TEST(Framing, BytesThatBeginNoMessageBreakTheStream) {
    struct Case {
        Sender sender;
        Bytes bytes;
        bool broken;
    };
    const Case cases[] = {
        {Sender::Host, "connect5+", true},
        {Sender::Host, "conn", false},          // may still become a connection text
        {Sender::Host, "abX", true},
        {Sender::Host, "qel0425connect1Bob ", true},  // only clients ask to join
        {Sender::Client, "b", true},            // only the host deals
        {Sender::Client, "abort", true},
        {Sender::Client, "qel05", true},
        {Sender::Client, "s2" + Bytes(MostChatLength, 'x'), true},  // a chat text without its end
        {Sender::Client, "s2" + Bytes(MostChatBytes, 'x'), false},
        {Sender::Host, Bytes(1, '\0'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.substr(0, 20));
        FrameReader reader(c.sender);
        reader.Append(c.bytes);
        // Draining with Next consumes each complete frame; some bytes are judged only once they
        // are read as a message.
        while (reader.Next()) {
        }
        EXPECT_EQ(reader.Broken(), c.broken);
    }
}

}  // namespace
}  // namespace vardle::lan::testing
