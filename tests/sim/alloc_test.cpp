// The deal loop must not touch the heap: the benchmark's speed depends on it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tools/vardle-sim/sim.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace vardle::sim {
namespace {

TEST(SimAllocations, DealsAllocateNothing) {
    for (bool closed : {false, true}) {
        Options options;
        options.seed = 9;
        options.closedTrump = closed;
        options.singleBank = closed;
        options.kon = 250;  // crosses a cycle end, so reopening the table is covered too
        Simulator sim(options);
        DealRecord record;
        std::string error;
        error.reserve(256);
        ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
        const long before = allocations.load();
        for (int i = 0; i < 3000; ++i) ASSERT_TRUE(sim.PlayDeal(nullptr, record, error)) << error;
        EXPECT_EQ(allocations.load() - before, 0) << (closed ? "closed" : "open");
    }
}

}  // namespace
}  // namespace vardle::sim
