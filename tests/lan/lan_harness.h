#pragma once
// LAN games inside one test process: a host and its clients on MemoryLinks, each machine driven
// as the headless peers drive theirs (the host's shared and computer steps, each person's own
// steps with the computer rules), and the bytes moved between them by a delivery policy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lan/client.h"
#include "lan/host.h"
#include "tools/vardle-sim/lan_peer.h"

namespace vardle::lan::testing {

struct Machine : sim::DealWatcher {
    Table table{*this};
    std::unique_ptr<LanHost> host;
    std::unique_ptr<LanClient> client;
    MemoryLink* clientLink = nullptr;  // a client's end of its connection
    sim::DealRecord record;
    std::vector<std::string> lines;   // in the host's numbering
    int performed = 0;                // deals and game messages performed from the network
    int dealsWanted = 0;
    bool interrupted = false;
    std::string consistency;          // the first inconsistency seen after a performed message

    explicit Machine(std::uint64_t seed) {
        GameState& g = table.g;
        g.AllComputer = 1;
        g.ClosedTrump = 1;
        g.ShowCardsAtEnd = 0;
        SeedShuffle(g, seed);
        Begin(record);
    }
    void Send(const NetMessage& m) override {
        if (host) host->SendStep(m);
        if (client) client->SendStep(m);
    }
    bool Done() const { return static_cast<int>(lines.size()) >= dealsWanted; }
    // Performs what is due here; prints a finished deal and, on the host, deals the next.
    void Drive();
    void Check() {
        if (consistency.empty()) consistency = CheckConsistency(table.g);
    }
};

// Splits bytes into the chunks that arrive: by default whole as written.
using Delivery = std::function<std::vector<Bytes>(const Bytes&)>;

struct LanGame {
    LanGame(int people, int deals, std::uint64_t seed = 11);
    // Moves bytes until every machine has its deals or nothing moves any more.
    void Play(const Delivery& toClients = {}, const Delivery& toHost = {});

    std::unique_ptr<Machine> host;
    std::vector<std::unique_ptr<Machine>> clients;
    std::vector<MemoryLink*> hostLinks;  // the host's end of each client's connection
    std::vector<std::size_t> movedToClient, movedToHost;
};

// A client machine on its own MemoryLink, as a replay target.
std::unique_ptr<Machine> NewClient(int deals, const std::string& name);
// A host machine waiting for `people` - 1 clients.
std::unique_ptr<Machine> NewHost(int people, int deals, std::uint64_t seed);

// The messages of a recorded stream, cut where the reader of `sender`'s messages cuts them.
std::vector<Bytes> Messages(const Bytes& stream, Sender sender);

}  // namespace vardle::lan::testing
