#pragma once
// A tournament game's connection as the window sees it: the seat taken in the lobby connected to
// the tournament server, the figures the game started from, and the other seats' holders and their
// photos, read from the club without waiting. The window connects to the client's signals and
// shows what they mean; this holds the connection and nothing of the window.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "game/table.h"

namespace vardle {
namespace club {
struct ClubContext;
}
namespace lan {
class Link;
class TournamentClient;
}  // namespace lan

class TournamentSession : public QObject {
    Q_OBJECT
public:
    using LinkMaker = std::function<std::unique_ptr<lan::Link>(const QString& host, quint16 port)>;

    TournamentSession(Table& table, club::ClubContext& club, QObject* parent = nullptr);
    ~TournamentSession() override;

    // Tests give links of their own; without, a seat connects over TCP.
    void UseLinks(LinkMaker maker) { links_ = std::move(maker); }
    // Connects seat `seat` of table `table` to the tournament server at `host`:`port`, proving the
    // seat with the account's password as the lobby's TakeSeat sent it. `scoreBefore` is the
    // account's tournament score before this game. `wire` connects the window to the new client
    // before its link is attached, so that nothing the client says is missed.
    void Connect(const QString& host, quint16 port, int table, int seat, std::int32_t scoreBefore,
                 const std::function<void(lan::TournamentClient&)>& wire);
    // Ends the connection; the client goes at the next turn of the event loop, since this may run
    // inside one of its own signals.
    void Close();
    lan::TournamentClient* Client() const { return client_.get(); }
    std::int32_t ScoreBefore() const { return scoreBefore_; }

    // Seat 1 leaving the finished game tells the server the four scores.
    void LeaveTable();
    // Whether this machine held seat 1 when it left (its game report says so).
    bool LeftAsSeatOne() const { return leftAsSeatOne_; }

    // Asks the club for the other seats' holders; each name goes to the table as its answer comes
    // (seatNamed), and its photo is asked once a game.
    void NameSeats();
    QImage Photo(int ownSeat) const;

signals:
    void seatNamed(int ownSeat);

private:
    void LoadPhoto(int ownSeat, const QString& nick);

    Table& table_;
    club::ClubContext& club_;
    LinkMaker links_;
    std::unique_ptr<lan::TournamentClient> client_;
    int tableNumber_ = 0;
    std::int32_t scoreBefore_ = 0;
    bool leftAsSeatOne_ = false;
    // The other seats' photos by own seat, and every photo asked this game by nick.
    std::array<QImage, 5> seatPhotos_{};
    QHash<QString, QImage> photos_;
};

}  // namespace vardle
