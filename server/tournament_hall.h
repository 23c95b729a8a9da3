#pragma once
// The ten tournament tables as the lobby sees them: who holds which seat, from which address, since
// when, and whether the holder's game connection is up. The tournament script changes the seats, the
// tournament server connects them and plays; both live in one process and share this hall, the
// script perhaps on other threads: every public method holds the hall's lock, and nothing hands out
// a reference into it.
#include <QHostAddress>
#include <QString>
#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace vardle::server {

struct SeatHolder {
    QString nick;                 // as the account spells it
    qint64 score = 0, kon = 0, rating = 0;
    QString country, city, sex;
    QString address;              // the address the seat was taken from; the game connects from it
    std::string proof;            // lan::tour::SeatProof of the take; the password is never kept
    qint64 takenMs = 0;
    quint64 serial = 0;           // this take's number: a connection of an earlier take speaks for nothing
    bool connected = false;
    bool proven = false;          // the connection sent the proof
};

struct TournamentSetup {
    QHostAddress address;          // where the tables listen (the club's --listen address)
    quint16 basePort = 0;          // table n listens on basePort + n
    QString welcome;
    qint64 seatWaitMs = 60 * 1000;  // a seat not connected within this is freed
    int clockMs = 26 * 1000 + 4 * 1000;  // every action's clock and its grace
    double framesPerSecond = 20;         // a seat sending faster, sustained, loses its seat
};

class TournamentHall {
public:
    static constexpr int Tables = 10;
    static constexpr int Seats = 4;

    explicit TournamentHall(TournamentSetup setup) : setup_(std::move(setup)) {}

    TournamentSetup setup() const;
    void setBasePort(quint16 port);
    bool running() const;
    void setRunning(bool running);

    enum class Take { Done, Taken, Refused };
    // Seats are taken in order (seat s needs seat s - 1 held); a member holds one seat at a time.
    Take take(int table, int seat, SeatHolder holder, qint64 nowMs);
    // The member leaves its own seat (an empty seat is already left). While the table plays, seats
    // change only through the game connections.
    bool leave(int table, int seat, const QString& nick, qint64 nowMs);
    // Clears the seat: the member's own, or another's whose holder is not connected.
    bool clear(int table, int seat, const QString& nick, qint64 nowMs);
    // Frees every seat taken but not connected for longer than the setup allows.
    void expire(qint64 nowMs);

    std::optional<SeatHolder> holder(int table, int seat) const;
    // The game connection of a seat, only from the address the seat was taken from and only before
    // the game: with the seat's proof (it wins over an earlier connection of the seat), or without
    // one (an older program) while the seat is not connected and no other seat of the table was
    // taken from that address. The take's serial, or 0 when refused.
    quint64 connect(int table, int seat, const QString& address, std::string_view proof);
    // The connection of take `serial` went before the game began: the seat waits again as if just taken.
    void disconnect(int table, int seat, quint64 serial, qint64 nowMs);
    // The seats of the table taken from `address` that a connection may still claim (not yet proven),
    // 0 while the table plays.
    int claimableSeats(int table, const QString& address) const;
    // When all four seats are connected the table plays: the holders' nicks, seat 1 first.
    std::optional<std::array<QString, Seats>> beginGame(int table);
    // After a game: every seat of the table is free again.
    void freeTable(int table);

    bool playing(int table) const;
    void setDealsPlayed(int table, int deals);
    int dealsPlayed(int table) const;
    int freeSeats(int table) const;
    int connectedSeats(int table) const;

    static bool ValidTable(int table) { return table >= 1 && table <= Tables; }
    static bool ValidSeat(int seat) { return seat >= 1 && seat <= Seats; }

private:
    struct TableSeats {
        std::array<std::optional<SeatHolder>, Seats> seats;
        bool playing = false;
        int deals = 0;
    };
    bool holdsAnySeat(const QString& nick) const;
    void expireLocked(qint64 nowMs);

    mutable std::mutex mutex_;
    TournamentSetup setup_;
    bool running_ = false;
    quint64 takes_ = 0;
    std::array<TableSeats, Tables> tables_;
};

}  // namespace vardle::server
