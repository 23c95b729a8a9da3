#pragma once
// The tournament server: one TCP listener per table on the base port + the table's number, in the
// club's own process. A connection names its seat with "connect"; once all four seats of a table
// are connected the server deals, checks every frame against its referee table, relays what the
// table took, runs every action's clock and, when the game is over, adds it to the players' figures.
#include <QElapsedTimer>
#include <QObject>
#include <array>
#include <memory>

#include "server/store.h"
#include "server/tournament_hall.h"

namespace vardle::server {

class TournamentTable;

class TournamentServer : public QObject {
    Q_OBJECT
public:
    TournamentServer(TournamentHall& hall, ClubStore& store, QObject* parent = nullptr);
    ~TournamentServer() override;

    // Listens for all ten tables; with base port 0 a free run of ten ports is picked and the hall
    // told. False (nothing listening) when a port is taken.
    bool listen(QString* error);

private:
    bool listenFrom(quint16 base);

    TournamentHall& hall_;
    ClubStore& store_;
    std::array<std::unique_ptr<TournamentTable>, TournamentHall::Tables> tables_;
};

}  // namespace vardle::server
