#pragma once
// A player's side of a tournament table: the connection to the tournament server, the deals and
// steps it relays performed on the own table, the own steps sent as frames. The table is a LAN
// table numbered from the player's tournament seat (seat 1 numbers it as the LAN host does and
// performs the shared and automatic steps); the clock and the windows belong to the caller.
#include <QObject>
#include <array>
#include <memory>

#include "game/table.h"
#include "link.h"
#include "perform.h"
#include "tournament_wire.h"

namespace vardle::lan {

class TournamentClient : public QObject {
    Q_OBJECT
public:
    // Connection states as the lobby knows them.
    enum class State { Idle = 0, Connecting = 1, Connected = 2, Finished = 10 };

    explicit TournamentClient(Table& table, QObject* parent = nullptr);
    ~TournamentClient() override;

    // Takes tournament seat `seat` (1..4) over `link`: the table becomes a tournament table seen from
    // that seat, and "connect" with the seat's proof (tour::SeatProof) goes out once the link is connected.
    void Attach(std::unique_ptr<Link> link, int seat, Bytes proof);
    // The table's Send: the own step (or seat 1's request for the next deal) as a frame.
    void SendStep(const NetMessage& step);
    void SendChat(const Bytes& text);
    // Seat 1 leaving the finished game: the four seats' scores in tournament order. Finishes.
    void SendScores();
    // The own clock ran out. Finishes and closes.
    void SendTimeOut();
    // The seat was left through the lobby. Closes.
    void SendLeave();
    // Switches the connection off; no signal follows.
    void Close();
    // While held, received bytes wait unread; releasing reads what arrived meanwhile.
    void Hold(bool held);

    State ConnectionState() const { return state_; }
    int Seat() const { return seat_; }
    bool Dealt() const { return dealt_; }
    // The own table's seat of tournament seat `tourSeat`, and back.
    int OwnSeat(int tourSeat) const { return tour::OwnSeatOfTourSeat(seat_, tourSeat); }
    int TourSeat(int ownSeat) const { return tour::TourSeatOfOwnSeat(seat_, ownSeat); }
    // The own table's seat whose clock runs now (the Phase's seat, else the seat of tournament seat 1).
    int SeatToAct() const;

signals:
    void connected();
    // A deal arrived and is about to be dealt: the window makes ready for the table it opens.
    void dealComing(bool first);
    // A deal arrived and was dealt; `first` when it opened the table.
    void dealArrived(bool first);
    void stepPerformed();
    // `ownSeat` is the sender's seat on the own table.
    void chatReceived(int ownSeat, QByteArray text);
    // The server ended the game ("e").
    void gameEnded();
    // Another player left ("a") or ran out of time ("T"); `ownSeat` names it.
    void playerLeft(int ownSeat);
    void playerTimedOut(int ownSeat);
    // The connection went away (or could not be made) while the game was not finished.
    void connectionLost();
    // The server closed the connection after the game finished (seat 1's scores were sent, the
    // server's end arrived, or the own time ran out).
    void closedAfterEnd();
    // The server sent what the table cannot take: the tables are out of step. The connection is closed.
    void outOfStep(QString why);

private:
    void Read();
    void ReadFrames();
    void ReportPeerGone();
    void Handle(const Bytes& frame);
    void HandleDeal(const Bytes& frame);
    void HandleStep(const Bytes& frame);
    void Finish();
    void Write(const Bytes& frame);

    Table& table_;
    std::unique_ptr<Link> link_;
    tour::FrameReader reader_{true};
    State state_ = State::Idle;
    int seat_ = 0;
    Bytes proof_;
    bool dealt_ = false;
    bool performing_ = false;
    bool held_ = false;
    bool reading_ = false;
    bool peerGone_ = false;  // the server closed; reported once what it sent before is read
};

}  // namespace vardle::lan
