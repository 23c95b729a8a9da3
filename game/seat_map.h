#pragma once
// How the machines of a network game number the seats. Players join in order: join number 1 is the
// host, 2..4 its clients. Every machine sits its own person at seat 4 and numbers the others from
// there; the host's numbering is the table's common one. The tournament's four players are numbered
// by join order too.
#include "game/state.h"

namespace vardle {

// The host's seat of the player who joined as `join`: 1 -> 4, 2 -> 2, 3 -> 1, 4 -> 3. 0 for no join.
int HostSeatOfJoin(int join);
// The join number of whoever sits at the host's seat `hostSeat`; 0 for no seat.
int JoinOfHostSeat(int hostSeat);
// The seat that machine `join` sees the host's seat `hostSeat` as, and back; 0 when out of range.
int OwnSeatOfHostSeat(int join, int hostSeat);
int HostSeatOfOwnSeat(int join, int ownSeat);

// Whether the host's seat `hostSeat` is played by the computer when `people` persons (the host and
// its clients) sit at the table: the seats no client took (clients join at 2, then 1).
bool IsComputerHostSeat(int hostSeat, int people);

// The seat the deal's block `block` (0..3: deck positions 1..4, 5..8, 9..12, 13..16) goes to, as
// this machine numbers its seats: the blocks go to the players in join order (locally the person
// first, then seats 2, 1, 3); the tournament's server deals them the other way round.
int SeatOfDealBlock(const GameState& g, int block);

// Enters a network game as player `join` with `people` persons at the table so far.
void EnterNetworkGame(GameState& g, int join, int people);
// Enters a tournament game as player `join` of its four.
void EnterTournament(GameState& g, int join);
// The tournament's server keeps a table of its own as player 1 with the tournament's options; it has
// no person, so every seat's intents are worked out as a computer's are.
void EnterTournamentAsReferee(GameState& g);
// The table is no longer part of a network game: its connection was closed.
void LeaveNetworkGame(GameState& g);
// A player joined or left: `people` persons sit at the table now.
void SetNetworkPeople(GameState& g, int people);
// The persons at a network table: the host and its clients.
int People(const GameState& g);

}  // namespace vardle
