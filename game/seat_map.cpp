#include "game/seat_map.h"

#include <algorithm>

namespace vardle {
namespace {

// [join - 1][host's seat] -> the machine's own seat.
constexpr int OwnSeat[4][5] = {{0, 1, 2, 3, 4}, {0, 3, 4, 1, 2}, {0, 4, 1, 2, 3}, {0, 2, 3, 4, 1}};
constexpr int HostSeatByJoin[5] = {0, 4, 2, 1, 3};

bool IsJoin(int join) { return join >= 1 && join <= 4; }
bool IsSeatNumber(int seat) { return seat >= 1 && seat <= 4; }

}  // namespace

int HostSeatOfJoin(int join) { return IsJoin(join) ? HostSeatByJoin[join] : 0; }

int JoinOfHostSeat(int hostSeat) {
    for (int join = 1; join <= 4; ++join)
        if (IsSeatNumber(hostSeat) && HostSeatByJoin[join] == hostSeat) return join;
    return 0;
}

int OwnSeatOfHostSeat(int join, int hostSeat) {
    return IsJoin(join) && IsSeatNumber(hostSeat) ? OwnSeat[join - 1][hostSeat] : 0;
}

int HostSeatOfOwnSeat(int join, int ownSeat) {
    if (!IsJoin(join) || !IsSeatNumber(ownSeat)) return 0;
    for (int hostSeat = 1; hostSeat <= 4; ++hostSeat)
        if (OwnSeat[join - 1][hostSeat] == ownSeat) return hostSeat;
    return 0;
}

bool IsComputerHostSeat(int hostSeat, int people) {
    if (!IsSeatNumber(hostSeat) || hostSeat == 4) return false;
    // A table is never played by fewer than two persons: a host still alone keeps seat 2 too.
    return JoinOfHostSeat(hostSeat) > std::max(people, 2);
}

int SeatOfDealBlock(const GameState& g, int block) {
    const bool network = IsLanGame(g) && g.NetSeat >= 1 && g.NetSeat <= 4;
    const int join = network ? g.NetSeat : 1;
    const int dealtTo = network && IsTournament(g) ? 4 - block : block + 1;
    return OwnSeatOfHostSeat(join, HostSeatOfJoin(dealtTo));
}

// The state keeps the count as the clients less one (so -1 for a host alone), as the saved and
// sent state always has.
void EnterNetworkGame(GameState& g, int join, int people) {
    g.NetworkMode = 1;
    g.NetSeat = static_cast<Byte>(join);
    SetNetworkPeople(g, people);
}

void EnterTournament(GameState& g, int join) {
    EnterNetworkGame(g, join, 4);
    g.PlayerSlot = SlotTournament;
}

void EnterTournamentAsReferee(GameState& g) {
    EnterTournament(g, 1);
    g.ClosedTrump = 1;
    g.PlayAllSingleBank = 0;
    g.GuardCasual = 0;
    g.AllComputer = 1;
}

void LeaveNetworkGame(GameState& g) { g.NetworkMode = 0; }

void SetNetworkPeople(GameState& g, int people) { g.NetClients = people - 2; }

int People(const GameState& g) { return g.NetClients + 2; }

}  // namespace vardle
