#pragma once
// vardle-sim's tournament player: signs in to a club server on 127.0.0.1, takes the first free seat
// of a tournament table through the tournament script, connects to the tournament server and plays
// its person with the computer rules; seat 1 also performs the shared and automatic steps and asks
// for the next deal. It prints one JSON line per deal with the seats in tournament numbering, so that
// the four players' lines can be compared byte for byte.
#include <cstdint>
#include <ostream>
#include <string>

#include "sim.h"

namespace vardle::sim {

struct TournamentOptions {
    std::uint16_t clubPort = 0;  // the club server's HTTP port on 127.0.0.1
    std::string nick, password;
    int table = 1;               // 1..10
    int deals = 30;              // a game is 30 deals; fewer leaves the table after that many
    int timeoutSeconds = 300;    // the whole run, the wait for the other players included
};

// One step due on the machine at tournament seat `seat`: its own person's, decided with the computer
// rules, and on seat 1 also the shared and automatic steps. False when the table waits for another
// machine or the deal is over.
bool TournamentStepDue(Table& t, int seat);

// The record with the seats numbered as the tournament numbers them, seen from tournament seat `seat`.
DealRecord InTournamentSeats(const DealRecord& r, int seat);

// Plays; 0 when all deals were played (and, after a whole game, the server ended it), else an exit
// code with `error`.
int RunTournamentPlayer(const TournamentOptions& options, std::ostream& out, std::string& error);

}  // namespace vardle::sim
