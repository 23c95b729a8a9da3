#pragma once
// A received message performed on the table, or refused. Every machine keeps the whole table and
// performs the same step operations; a message is performed only when it is the step the table
// waits for, from the machine entitled to decide it, with arguments that fit the table. Anything
// else is refused and leaves the table as it was: the machines are then out of step and the
// connection ends.
#include "game/table.h"
#include "wire.h"

namespace vardle::lan {

enum class Verdict { Performed, Refused };

// Who is reading: the host reads what one client sent (`from` is its join number); a client reads
// what the host relays from every machine. A referee (the tournament's server, whose table is
// numbered as the host's) reads what seat `from` sent: seat 1 decides the shared and automatic
// steps, every seat its own person's answers and cards.
struct Reader {
    bool host = false;
    int from = 0;
    bool referee = false;
};

Verdict PerformGameMessage(Table& t, const GameMessage& m, Reader reader);
// The host's deal: the client's first (`firstDeal`, the table opens) or the next one in Phase 91.
// In a tournament every seat takes its deals from the server, seat 1 too, and keeps its own guard.
Verdict PerformDeal(Table& t, const DealMessage& d, bool firstDeal);

// Steps the host performs whoever sits at the seat: a computer seat's, a discard of a seat that
// discards nothing, an exchange of a seat that gives nothing back, the turn of a seat out of the deal.
bool HostDecides(const GameState& g, int seat);

// The seat whose move clock runs, as this machine numbers its seats: the seat asked, its person's
// own choices within a declaration too; the host's seat (join 1) for a step the host performs and
// for the steps between. Every machine of a table and the tournament's referee name the same player.
int SeatToAct(const GameState& g);

}  // namespace vardle::lan
