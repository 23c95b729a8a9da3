// vardle-sim: the all-computer table, for tests, benchmarks and players who study the computer.
//
//   vardle-sim --deals N (--decks FILE | --seed S) [--closed-trump] [--single-bank] [--kon K] [--bench]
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

namespace {

std::atomic<long> heapAllocations{0};

const char* Usage =
    "usage: vardle-sim --deals N (--decks FILE | --seed S) [--closed-trump] [--single-bank] [--kon K] [--bench]\n";

template <typename T> bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseArguments(int argc, char** argv, vardle::sim::Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--deals" && hasValue) {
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

int main(int argc, char** argv) {
    using namespace vardle::sim;
    Options options;
    std::string error;
    if (!ParseArguments(argc, argv, options, error)) {
        std::cerr << "vardle-sim: " << error << '\n' << Usage;
        return 2;
    }
    std::vector<Deck> decks;
    if (!options.decksFile.empty() && !ReadDecks(options.decksFile, options.deals, decks, error)) {
        std::cerr << "vardle-sim: " << error << '\n';
        return 2;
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
