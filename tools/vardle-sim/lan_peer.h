#pragma once
// vardle-sim's LAN peers: a host or a client that plays its own person with the computer rules
// of the all-computer table over real sockets on 127.0.0.1, and prints one JSON line per deal with
// every seat in the host's numbering, so that all machines' lines can be compared byte for byte.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "sim.h"

namespace vardle::sim {

struct LanOptions {
    bool host = false;
    std::uint16_t port = 0;
    int players = 2;           // host: people at the table, itself included
    int deals = 0;
    std::vector<Deck> decks;   // host: the decks to deal, or none for the seeded shuffle
    std::uint64_t seed = 0;
    std::string name = "Host";
    int timeoutSeconds = 120;  // the whole run, joins included
};

// A LAN game is one cycle: at most this many deals.
constexpr int LanCycleDeals = ShortCycle;

// The host's next step that is due here (the first press, a shared step, a computer's step);
// false when the table waits for a client or the deal is over.
bool HostStepDue(Table& t);
// A client's own person's step, decided with the computer rules, when it is due; else false.
bool OwnStepDue(Table& t);

// The record as the host numbers the seats, for the machine that joined as `join`.
DealRecord InHostSeats(const DealRecord& r, int join);

// Plays the deals and prints their lines; 0 when all were played, else an exit code with `error`.
int RunLanPeer(const LanOptions& options, std::ostream& out, std::string& error);

}  // namespace vardle::sim
