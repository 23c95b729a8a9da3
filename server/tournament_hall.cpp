#include "server/tournament_hall.h"

namespace vardle::club {

namespace {
bool SameNick(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

bool TournamentHall::holdsAnySeat(const QString& nick) const {
    for (const TableSeats& t : tables_) {
        for (const auto& s : t.seats) {
            if (s && SameNick(s->nick, nick)) return true;
        }
    }
    return false;
}

TournamentHall::Take TournamentHall::take(int table, int seat, SeatHolder holder, qint64 nowMs) {
    expire(nowMs);
    TableSeats& t = tables_[table - 1];
    if (t.seats[seat - 1]) return Take::Taken;
    if ((seat > 1 && !t.seats[seat - 2]) || t.playing || holdsAnySeat(holder.nick)) return Take::Refused;
    holder.takenMs = nowMs;
    holder.connected = false;
    t.seats[seat - 1] = std::move(holder);
    return Take::Done;
}

bool TournamentHall::leave(int table, int seat, const QString& nick, qint64 nowMs) {
    expire(nowMs);
    if (tables_[table - 1].playing) return false;  // the game is left through its connection
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s) return true;
    if (!SameNick(s->nick, nick)) return false;
    s.reset();
    return true;
}

bool TournamentHall::clear(int table, int seat, const QString& nick, qint64 nowMs) {
    expire(nowMs);
    if (tables_[table - 1].playing) return false;
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s) return true;
    if (!SameNick(s->nick, nick) && s->connected) return false;
    s.reset();
    return true;
}

void TournamentHall::expire(qint64 nowMs) {
    for (TableSeats& t : tables_) {
        if (t.playing) continue;
        for (auto& s : t.seats) {
            if (s && !s->connected && nowMs - s->takenMs > setup_.seatWaitMs) s.reset();
        }
    }
}

bool TournamentHall::connect(int table, int seat, const QString& address) {
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s || s->connected) return false;
    if (!QHostAddress(s->address).isEqual(QHostAddress(address), QHostAddress::TolerantConversion)) return false;
    s->connected = true;
    return true;
}

void TournamentHall::disconnect(int table, int seat, qint64 nowMs) {
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s) return;
    s->connected = false;
    s->takenMs = nowMs;
}

bool TournamentHall::allConnected(int table) const {
    for (const auto& s : tables_[table - 1].seats) {
        if (!s || !s->connected) return false;
    }
    return true;
}

void TournamentHall::freeTable(int table) {
    TableSeats& t = tables_[table - 1];
    for (auto& s : t.seats) s.reset();
    t.playing = false;
}

int TournamentHall::connectedSeats(int table) const {
    int connected = 0;
    for (const auto& s : tables_[table - 1].seats) connected += s && s->connected ? 1 : 0;
    return connected;
}

int TournamentHall::freeSeats(int table) const {
    int free = 0;
    for (const auto& s : tables_[table - 1].seats) free += s ? 0 : 1;
    return free;
}

}  // namespace vardle::club
