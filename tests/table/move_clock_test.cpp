// The tournament's move clock without a window: whose it is, how a second passes, when the person's
// time runs out.
#include <gtest/gtest.h>

#include <vector>

#include "table/move_clock.h"

namespace vardle {
namespace {

using Second = MoveClock::Second;

TEST(MoveClock, ThePersonsSecondsTickThenHurryThenRunOut) {
    MoveClock clock(10);
    EXPECT_EQ(clock.Restart(4, 20), 0);
    std::vector<Second> seconds;
    for (int k = 0; k < 11; ++k) seconds.push_back(clock.Pass());
    // 9 and 8 seconds left tick; 7 down to 1 hurry; 0 runs out, and stays out.
    const std::vector<Second> expected{Second::Tick,  Second::Tick,  Second::Hurry,  Second::Hurry,
                                       Second::Hurry, Second::Hurry, Second::Hurry,  Second::Hurry,
                                       Second::Hurry, Second::RanOut, Second::RanOut};
    EXPECT_EQ(seconds, expected);
    EXPECT_EQ(clock.Seconds(), 0);
}

TEST(MoveClock, AnotherSeatsClockCountsDownAndNeverRunsOutHere) {
    MoveClock clock(3);
    clock.Restart(2, 20);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(clock.Pass(), Second::Other);
    EXPECT_EQ(clock.Seconds(), 0);
    EXPECT_TRUE(clock.Running()) << "the server ends another seat's turn, not this table";
}

TEST(MoveClock, RestartGivesTheWholeTimeAndNamesTheSeatToHide) {
    MoveClock clock(26);
    EXPECT_FALSE(clock.Running());
    EXPECT_EQ(clock.Restart(1, 20), 0);
    clock.Pass();
    EXPECT_EQ(clock.Restart(1, 21), 0) << "the same seat again: nothing to hide";
    EXPECT_EQ(clock.Seconds(), 26);
    EXPECT_EQ(clock.Restart(4, 22), 1);
    EXPECT_EQ(clock.Seat(), 4);
    clock.SetFullSeconds(9);
    clock.Restart(4, 22);
    EXPECT_EQ(clock.Seconds(), 9);
}

TEST(MoveClock, AStepIntoAnotherPhaseOutdatesARunningClockOnly) {
    MoveClock clock(26);
    EXPECT_FALSE(clock.Outdated(30)) << "no clock runs";
    clock.Restart(4, 30);
    EXPECT_FALSE(clock.Outdated(30));
    EXPECT_TRUE(clock.Outdated(31));
    clock.Stop();
    EXPECT_FALSE(clock.Outdated(31));
    EXPECT_EQ(clock.Seat(), 0);
}

}  // namespace
}  // namespace vardle
