#pragma once
// The ten tournament tables as the lobby sees them: who holds which seat, from which address, since
// when, and whether the holder's game connection is up. The tournament script changes the seats, the
// tournament server connects them and plays; both live in one process and share this hall.
#include <QHostAddress>
#include <QString>
#include <array>
#include <optional>

namespace vardle::club {

struct SeatHolder {
    QString nick;                 // as the account spells it
    qint64 score = 0, kon = 0, rating = 0;
    QString country, city, sex;
    QString address;              // the address the seat was taken from; the game connects from it
    qint64 takenMs = 0;
    bool connected = false;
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

    const TournamentSetup& setup() const { return setup_; }
    void setBasePort(quint16 port) { setup_.basePort = port; }
    bool running() const { return running_; }
    void setRunning(bool running) { running_ = running; }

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

    const std::optional<SeatHolder>& holder(int table, int seat) const { return tables_[table - 1].seats[seat - 1]; }
    // The game connection of a seat: only from the address the seat was taken from.
    bool connect(int table, int seat, const QString& address);
    // The connection went before the game began: the seat waits again as if just taken.
    void disconnect(int table, int seat, qint64 nowMs);
    bool allConnected(int table) const;
    // After a game: every seat of the table is free again.
    void freeTable(int table);

    void setPlaying(int table, bool playing) { tables_[table - 1].playing = playing; }
    bool playing(int table) const { return tables_[table - 1].playing; }
    void setDealsPlayed(int table, int deals) { tables_[table - 1].deals = deals; }
    int dealsPlayed(int table) const { return tables_[table - 1].deals; }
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

    TournamentSetup setup_;
    bool running_ = false;
    std::array<TableSeats, Tables> tables_;
};

}  // namespace vardle::club
