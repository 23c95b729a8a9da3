// The seats of a network game as each machine numbers them, which seats the computer plays, and the
// deal's blocks in join order.
#include <gtest/gtest.h>

#include "game/seat_map.h"

namespace vardle {
namespace {

TEST(SeatMap, EachMachineSeesTheJoinOrderFromItsOwnSeat) {
    // [join][own seat] -> join number of the player sitting there.
    const int sits[5][5] = {{}, {0, 3, 2, 4, 1}, {0, 4, 1, 3, 2}, {0, 2, 4, 1, 3}, {0, 1, 3, 2, 4}};
    for (int join = 1; join <= 4; ++join) {
        EXPECT_EQ(OwnSeatOfHostSeat(join, HostSeatOfJoin(join)), 4) << "every machine sits at its own seat 4";
        EXPECT_EQ(JoinOfHostSeat(HostSeatOfJoin(join)), join);
        for (int own = 1; own <= 4; ++own) {
            const int hostSeat = HostSeatOfOwnSeat(join, own);
            EXPECT_EQ(OwnSeatOfHostSeat(join, hostSeat), own);
            EXPECT_EQ(HostSeatOfJoin(sits[join][own]), hostSeat) << "join " << join << " seat " << own;
        }
    }
    for (const auto& [join, seat] : {std::pair{5, 1}, {0, 1}, {1, 0}, {1, 5}, {-1, 2}}) {
        EXPECT_EQ(OwnSeatOfHostSeat(join, seat), 0) << join << " " << seat;
        EXPECT_EQ(HostSeatOfOwnSeat(join, seat), 0) << join << " " << seat;
    }
    EXPECT_EQ(HostSeatOfJoin(0), 0);
    EXPECT_EQ(JoinOfHostSeat(5), 0);
}

TEST(SeatMap, TheComputerPlaysTheSeatsNoClientTook) {
    // [persons at the table][host's seat] -> played by the computer. Clients take seat 2, then 1, then 3.
    const bool computer[5][5] = {{}, {false, true, false, true, false}, {false, true, false, true, false},
                                 {false, false, false, true, false}, {false, false, false, false, false}};
    for (int people = 1; people <= 4; ++people)
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(IsComputerHostSeat(seat, people), computer[people][seat]) << people << " persons, seat " << seat;
    EXPECT_FALSE(IsComputerHostSeat(0, 2));

    // Every machine of a three-person table agrees on the computer's seat.
    for (int join = 1; join <= 3; ++join) {
        GameState g;
        EnterNetworkGame(g, join, 3);
        for (int own = 1; own <= 4; ++own)
            EXPECT_EQ(IsComputerSeat(g, own), HostSeatOfOwnSeat(join, own) == 3) << "join " << join << " seat " << own;
    }
}

TEST(SeatMap, ThePersonsAtTheTableSurviveTheStoredCount) {
    GameState g;
    EnterNetworkGame(g, 1, 1);  // a host still alone
    EXPECT_TRUE(IsLanGame(g));
    EXPECT_EQ(g.NetSeat, 1);
    EXPECT_EQ(People(g), 1);
    EXPECT_EQ(g.NetClients, -1) << "saved and sent as the clients less one";
    SetNetworkPeople(g, 4);
    EXPECT_EQ(People(g), 4);
    EXPECT_EQ(g.NetClients, 2);
}

TEST(SeatMap, TheDealsBlocksGoInJoinOrder) {
    for (const bool tournament : {false, true})
        for (int join = 1; join <= 4; ++join) {
            GameState g;
            EnterNetworkGame(g, join, 4);
            if (tournament) g.PlayerSlot = SlotTournament;
            for (int block = 0; block < 4; ++block) {
                // The tournament's server deals to its seats 4, 3, 2, 1.
                const int dealtTo = tournament ? 4 - block : block + 1;
                EXPECT_EQ(SeatOfDealBlock(g, block), OwnSeatOfHostSeat(join, HostSeatOfJoin(dealtTo)));
                EXPECT_EQ(SeatOfDealBlock(g, block) == 4, dealtTo == join) << "a machine's own block comes to seat 4";
            }
        }
    const GameState local;
    const int localSeats[4] = {4, 2, 1, 3};
    for (int block = 0; block < 4; ++block) EXPECT_EQ(SeatOfDealBlock(local, block), localSeats[block]);
}

}  // namespace
}  // namespace vardle
