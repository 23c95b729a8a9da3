// vardle-sim: the all-computer table, for tests, benchmarks and players who study the computer.
//
//   vardle-sim --deals N (--decks FILE | --seed S) [--closed-trump] [--single-bank] [--kon K] [--bench]
//   vardle-sim --lan-host PORT --players N --deals D (--decks FILE | --seed S) [--name NAME]
//   vardle-sim --lan-join 127.0.0.1:PORT --name NAME --deals D
//   vardle-sim --tournament 127.0.0.1:PORT --account NICK:PASSWORD --table N --deals D
//
// The LAN peers play one LAN game over 127.0.0.1 (closed trump, at most one cycle of 30 deals),
// each its own person with the computer rules, and print the deals with the host's seat numbers.
// The tournament player signs in to the club server at PORT, takes the first free seat of table N
// and plays there; its deal lines number the seats as the tournament does.
//
// With --seed the decks come from the table's own shuffle: a xoshiro256** generator whose state is
// filled by SplitMix64 from S; each deck position draws a card number 1..36 until it is new.
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string_view>

#include "sim.h"
#ifdef VARDLE_SIM_LAN
#include <QCoreApplication>

#include "lan_peer.h"
#include "tournament_player.h"
#endif

namespace {

std::atomic<long> heapAllocations{0};

const char* Usage =
    "usage: vardle-sim --deals N (--decks FILE | --seed S) [--closed-trump] [--single-bank] [--kon K] [--bench]\n"
    "       vardle-sim --lan-host PORT --players N --deals D (--decks FILE | --seed S) [--name NAME]\n"
    "       vardle-sim --lan-join 127.0.0.1:PORT --name NAME --deals D\n"
    "       vardle-sim --tournament 127.0.0.1:PORT --account NICK:PASSWORD --table N --deals D\n";

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// The LAN options; what they leave is read as the all-computer table's.
struct LanArguments {
    bool host = false, join = false;
    std::uint16_t port = 0;
    int players = 0;
    std::string name;
    // The tournament player.
    bool tournament = false;
    std::string account;
    int table = 0;
};

// Only the loopback: the peers are for tests and for checking the protocol on one machine.
bool ParseLoopbackPort(std::string_view text, std::uint16_t& port) {
    for (std::string_view prefix : {"127.0.0.1:", "localhost:"})
        if (text.substr(0, prefix.size()) == prefix) return ParseNumber(text.substr(prefix.size()), port) && port != 0;
    return false;
}

bool ParseArguments(int argc, char** argv, vardle::sim::Options& o, LanArguments& lan, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--lan-host" && hasValue) {
            lan.host = true;
            if (!ParseNumber(std::string_view(argv[++i]), lan.port) || lan.port == 0) return error = "--lan-host needs a port", false;
        } else if (arg == "--lan-join" && hasValue) {
            lan.join = true;
            if (!ParseLoopbackPort(argv[++i], lan.port)) return error = "--lan-join needs 127.0.0.1:PORT", false;
        } else if (arg == "--tournament" && hasValue) {
            lan.tournament = true;
            if (!ParseLoopbackPort(argv[++i], lan.port)) return error = "--tournament needs 127.0.0.1:PORT", false;
        } else if (arg == "--account" && hasValue) {
            lan.account = argv[++i];
        } else if (arg == "--table" && hasValue) {
            if (!ParseNumber(std::string_view(argv[++i]), lan.table)) return error = "--table needs a number", false;
        } else if (arg == "--players" && hasValue) {
            if (!ParseNumber(std::string_view(argv[++i]), lan.players)) return error = "--players needs a count", false;
        } else if (arg == "--name" && hasValue) {
            lan.name = argv[++i];
        } else if (arg == "--deals" && hasValue) {
            if (!ParseNumber(argv[++i], o.deals) || o.deals < 0) return error = "--deals needs a count", false;
        } else if (arg == "--seed" && hasValue) {
            std::uint64_t seed = 0;
            if (!ParseNumber(argv[++i], seed)) return error = "--seed needs a whole number", false;
            o.seed = seed;
        } else if (arg == "--decks" && hasValue) {
            o.decksFile = argv[++i];
        } else if (arg == "--kon" && hasValue) {
            std::int32_t kon = 0;
            if (!ParseNumber(argv[++i], kon) || kon < 0) return error = "--kon needs a count of deals", false;
            o.kon = kon;
        } else if (arg == "--closed-trump") {
            o.closedTrump = true;
        } else if (arg == "--single-bank") {
            o.singleBank = true;
        } else if (arg == "--bench") {
            o.bench = true;
        } else {
            return error = "unknown or incomplete argument: " + std::string(arg), false;
        }
    }
    if (lan.host + lan.join + lan.tournament > 1) return error = "give one of --lan-host, --lan-join and --tournament", false;
    if (lan.tournament) {
        if (o.seed || !o.decksFile.empty()) return error = "the tournament server deals: --tournament takes no --decks or --seed", false;
        if (lan.account.find(':') == std::string::npos) return error = "--tournament needs --account NICK:PASSWORD", false;
        if (lan.table < 1 || lan.table > 10) return error = "--tournament needs --table 1..10", false;
        return true;
    }
    if (lan.join) {
        if (o.seed || !o.decksFile.empty()) return error = "the host deals: --lan-join takes no --decks or --seed", false;
        if (lan.name.empty()) return error = "--lan-join needs --name", false;
        return true;
    }
    if (o.seed.has_value() == !o.decksFile.empty()) return error = "give exactly one of --decks and --seed", false;
    return true;
}

}  // namespace

// Counting allocations shows that the deal loop itself never touches the heap.
void* operator new(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

#ifdef VARDLE_SIM_LAN
int RunLan(int argc, char** argv, const vardle::sim::Options& options, const LanArguments& lan,
           std::vector<vardle::sim::Deck> decks) {
    QCoreApplication app(argc, argv);
    vardle::sim::LanOptions o;
    o.host = lan.host;
    o.port = lan.port;
    o.players = lan.players;
    o.deals = options.deals;
    o.decks = std::move(decks);
    o.seed = options.seed.value_or(0);
    if (!lan.name.empty()) o.name = lan.name;
    std::string error;
    const int code = vardle::sim::RunLanPeer(o, std::cout, error);
    if (code != 0) std::cerr << "vardle-sim: " << error << '\n';
    return code;
}

int RunTournament(int argc, char** argv, const vardle::sim::Options& options, const LanArguments& lan) {
    QCoreApplication app(argc, argv);
    vardle::sim::TournamentOptions o;
    o.clubPort = lan.port;
    const std::size_t colon = lan.account.find(':');
    o.nick = lan.account.substr(0, colon);
    o.password = lan.account.substr(colon + 1);
    o.table = lan.table;
    o.deals = options.deals;
    std::string error;
    const int code = vardle::sim::RunTournamentPlayer(o, std::cout, error);
    if (code != 0) std::cerr << "vardle-sim: " << error << '\n';
    return code;
}
#endif

int main(int argc, char** argv) {
    using namespace vardle::sim;
    Options options;
    LanArguments lan;
    std::string error;
    if (!ParseArguments(argc, argv, options, lan, error)) {
        std::cerr << "vardle-sim: " << error << '\n' << Usage;
        return 2;
    }
    std::vector<Deck> decks;
    if (!options.decksFile.empty() && !ReadDecks(options.decksFile, options.deals, decks, error)) {
        std::cerr << "vardle-sim: " << error << '\n';
        return 2;
    }
    if (lan.host || lan.join || lan.tournament) {
#ifdef VARDLE_SIM_LAN
        if (lan.tournament) return RunTournament(argc, argv, options, lan);
        return RunLan(argc, argv, options, lan, std::move(decks));
#else
        std::cerr << "vardle-sim: this build has no LAN play (it was built without Qt)\n";
        return 2;
#endif
    }
    Simulator simulator(options);
    DealRecord record;
    std::uint64_t signature = 0xCBF29CE484222325ull;
    const long allocationsBefore = heapAllocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < options.deals; ++i) {
        if (!simulator.PlayDeal(decks.empty() ? nullptr : &decks[i], record, error)) {
            std::cerr << "vardle-sim: deal " << i + 1 << ": " << error << '\n';
            return 3;
        }
        signature = Fold(signature, record);
        if (!options.bench) std::cout << ToJson(record) << '\n';
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.bench) {
        const long allocations = heapAllocations.load() - allocationsBefore;
        std::fprintf(stderr, "heap allocations while dealing: %ld\n", allocations);
        std::printf("%.0f deals/s\nsignature: %016llx\n", seconds > 0 ? options.deals / seconds : 0.0,
                    static_cast<unsigned long long>(signature));
    }
    return 0;
}
