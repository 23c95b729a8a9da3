#include "server/tournament_hall.h"

#include <sodium.h>

namespace vardle::server {

namespace {
bool SameNick(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool SameAddress(const QString& a, const QString& b) {
    return QHostAddress(a).isEqual(QHostAddress(b), QHostAddress::TolerantConversion);
}

// In constant time, so that the time of a refusal tells nothing about the proof.
bool SameProof(const std::string& kept, std::string_view sent) {
    return !kept.empty() && kept.size() == sent.size() && sodium_memcmp(kept.data(), sent.data(), kept.size()) == 0;
}
}  // namespace

TournamentSetup TournamentHall::setup() const {
    std::lock_guard lock(mutex_);
    return setup_;
}

void TournamentHall::setBasePort(quint16 port) {
    std::lock_guard lock(mutex_);
    setup_.basePort = port;
}

bool TournamentHall::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void TournamentHall::setRunning(bool running) {
    std::lock_guard lock(mutex_);
    running_ = running;
}

bool TournamentHall::holdsAnySeat(const QString& nick) const {
    for (const TableSeats& t : tables_) {
        for (const auto& s : t.seats) {
            if (s && SameNick(s->nick, nick)) return true;
        }
    }
    return false;
}

TournamentHall::Take TournamentHall::take(int table, int seat, SeatHolder holder, qint64 nowMs) {
    std::lock_guard lock(mutex_);
    expireLocked(nowMs);
    TableSeats& t = tables_[table - 1];
    if (t.seats[seat - 1]) return Take::Taken;
    if ((seat > 1 && !t.seats[seat - 2]) || t.playing || holdsAnySeat(holder.nick)) return Take::Refused;
    holder.takenMs = nowMs;
    holder.serial = ++takes_;
    holder.connected = false;
    holder.proven = false;
    t.seats[seat - 1] = std::move(holder);
    return Take::Done;
}

bool TournamentHall::leave(int table, int seat, const QString& nick, qint64 nowMs) {
    std::lock_guard lock(mutex_);
    expireLocked(nowMs);
    if (tables_[table - 1].playing) return false;  // the game is left through its connection
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s) return true;
    if (!SameNick(s->nick, nick)) return false;
    s.reset();
    return true;
}

bool TournamentHall::clear(int table, int seat, const QString& nick, qint64 nowMs) {
    std::lock_guard lock(mutex_);
    expireLocked(nowMs);
    if (tables_[table - 1].playing) return false;
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s) return true;
    if (!SameNick(s->nick, nick) && s->connected) return false;
    s.reset();
    return true;
}

void TournamentHall::expire(qint64 nowMs) {
    std::lock_guard lock(mutex_);
    expireLocked(nowMs);
}

void TournamentHall::expireLocked(qint64 nowMs) {
    for (TableSeats& t : tables_) {
        if (t.playing) continue;
        for (auto& s : t.seats) {
            if (s && !s->connected && nowMs - s->takenMs > setup_.seatWaitMs) s.reset();
        }
    }
}

std::optional<SeatHolder> TournamentHall::holder(int table, int seat) const {
    std::lock_guard lock(mutex_);
    return tables_[table - 1].seats[seat - 1];
}

quint64 TournamentHall::connect(int table, int seat, const QString& address, std::string_view proof) {
    std::lock_guard lock(mutex_);
    const TableSeats& t = tables_[table - 1];
    const std::optional<SeatHolder>& s = t.seats[seat - 1];
    if (t.playing || !s || !SameAddress(s->address, address)) return 0;
    if (!proof.empty()) {
        if (!SameProof(s->proof, proof)) return 0;
    } else {
        if (s->connected) return 0;
        // Without a proof the address is all there is: it must name one seat of the table.
        for (int other = 1; other <= Seats; ++other) {
            const auto& o = t.seats[other - 1];
            if (other != seat && o && SameAddress(o->address, address)) return 0;
        }
    }
    SeatHolder& h = *tables_[table - 1].seats[seat - 1];
    h.connected = true;
    h.proven = !proof.empty();
    return h.serial;
}

void TournamentHall::disconnect(int table, int seat, quint64 serial, qint64 nowMs) {
    std::lock_guard lock(mutex_);
    auto& s = tables_[table - 1].seats[seat - 1];
    if (!s || s->serial != serial) return;
    s->connected = false;
    s->proven = false;
    s->takenMs = nowMs;
}

int TournamentHall::claimableSeats(int table, const QString& address) const {
    std::lock_guard lock(mutex_);
    const TableSeats& t = tables_[table - 1];
    if (t.playing) return 0;
    int claimable = 0;
    for (const auto& s : t.seats) claimable += s && !s->proven && SameAddress(s->address, address) ? 1 : 0;
    return claimable;
}

std::optional<std::array<QString, TournamentHall::Seats>> TournamentHall::beginGame(int table) {
    std::lock_guard lock(mutex_);
    TableSeats& t = tables_[table - 1];
    if (t.playing) return std::nullopt;
    std::array<QString, Seats> nicks;
    for (int seat = 1; seat <= Seats; ++seat) {
        const auto& s = t.seats[seat - 1];
        if (!s || !s->connected) return std::nullopt;
        nicks[seat - 1] = s->nick;
    }
    t.playing = true;
    t.deals = 0;
    return nicks;
}

void TournamentHall::freeTable(int table) {
    std::lock_guard lock(mutex_);
    TableSeats& t = tables_[table - 1];
    for (auto& s : t.seats) s.reset();
    t.playing = false;
}

bool TournamentHall::playing(int table) const {
    std::lock_guard lock(mutex_);
    return tables_[table - 1].playing;
}

void TournamentHall::setDealsPlayed(int table, int deals) {
    std::lock_guard lock(mutex_);
    tables_[table - 1].deals = deals;
}

int TournamentHall::dealsPlayed(int table) const {
    std::lock_guard lock(mutex_);
    return tables_[table - 1].deals;
}

int TournamentHall::connectedSeats(int table) const {
    std::lock_guard lock(mutex_);
    int connected = 0;
    for (const auto& s : tables_[table - 1].seats) connected += s && s->connected ? 1 : 0;
    return connected;
}

int TournamentHall::freeSeats(int table) const {
    std::lock_guard lock(mutex_);
    int free = 0;
    for (const auto& s : tables_[table - 1].seats) free += s ? 0 : 1;
    return free;
}

}  // namespace vardle::server
