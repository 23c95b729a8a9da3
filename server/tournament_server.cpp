#include "server/tournament_server.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <sodium.h>

#include "server/throttle.h"
#include "server/tournament_referee.h"

namespace vardle::server {

namespace tour = lan::tour;

namespace {

// Connections that have not named their seat yet. Only an address holding a seat of the table that
// still waits is let in, with no more waiting connections than it has such seats, and a program
// sends its "connect" at once: idle sockets cannot keep the holders out.
constexpr int MostWaitingConnections = 2 * TournamentHall::Seats;
constexpr int ConnectWithinMs = 3000;  // a connection that names no seat by then is closed

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::uint32_t SodiumUniform(std::uint32_t bound) { return randombytes_uniform(bound); }

}  // namespace

// One table: its listener, the connections of its seats, the referee while a game runs, the clock.
class TournamentTable : public QObject {
public:
    TournamentTable(int number, TournamentHall& hall, ClubStore& store, QObject* parent)
        : QObject(parent), number_(number), hall_(hall), store_(store) {
        clock_.setSingleShot(true);
        connect(&clock_, &QTimer::timeout, this, [this] { Apply(referee_ ? referee_->ClockRanOut() : Sends{}); });
        connect(&server_, &QTcpServer::newConnection, this, &TournamentTable::Accept);
        steady_.start();
    }

    bool Listen(const QHostAddress& address, quint16 port) { return server_.listen(address, port); }
    void Close() { server_.close(); }

private:
    using Sends = std::vector<TourSend>;

    struct Connection {
        QTcpSocket* socket = nullptr;
        QString address;  // the peer's
        tour::FrameReader reader{false};
        int seat = 0;  // 0 until its "connect"
        quint64 serial = 0;  // the take of the seat it connected
    };
    using ConnectionPtr = std::shared_ptr<Connection>;

    void Accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            const QString address = AddressText(socket->peerAddress());
            const int claimable = hall_.claimableSeats(number_, address);
            if (claimable == 0) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // The oldest waiting connection gives way: of the same address first, then of any.
            while (Waiting(&address) >= claimable) Drop(OldestWaiting(&address));
            while (Waiting(nullptr) >= MostWaitingConnections) Drop(OldestWaiting(nullptr));
            // Frames are small and every one is waited on: no coalescing delay.
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto connection = std::make_shared<Connection>();
            connection->socket = socket;
            connection->address = address;
            connections_.push_back(connection);
            socket->setParent(this);
            std::weak_ptr<Connection> weak = connection;
            connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
                if (auto c = weak.lock()) Read(*c);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this, weak] {
                if (auto c = weak.lock()) Gone(c);
            });
            QTimer::singleShot(ConnectWithinMs, socket, [this, weak] {
                if (auto c = weak.lock(); c && c->seat == 0) Drop(c);
            });
        }
    }

    void Read(Connection& c) {
        // Bounded: at most a reader's room per round, and the rounds stop when nothing arrives.
        for (int round = 0; round < 64 && c.socket && c.socket->bytesAvailable() > 0; ++round) {
            const QByteArray bytes = c.socket->read(qint64(c.reader.Room()));
            c.reader.Append(std::string_view(bytes.constData(), std::size_t(bytes.size())));
            while (c.socket) {
                const auto frame = c.reader.Next();
                if (!frame) break;
                Handle(c, *frame);
            }
        }
    }

    void Handle(Connection& c, const lan::Bytes& frame) {
        if (c.seat == 0) return Identify(c, frame);
        if (!referee_) return;  // the game has not begun: nothing to say yet
        const bool step = tour::KindOf(frame) == tour::FrameKind::Step || tour::KindOf(frame) == tour::FrameKind::NextDeal;
        const int dealsBefore = referee_->DealsPlayed();
        const Sends sends = referee_->Receive(c.seat, frame, steady_.elapsed());
        if (step && !sends.empty()) RestartClock();
        if (referee_ && referee_->DealsPlayed() != dealsBefore) hall_.setDealsPlayed(number_, referee_->DealsPlayed());
        Apply(sends);
    }

    // The first frame names the seat (the hall checks the address and the proof).
    void Identify(Connection& c, const lan::Bytes& frame) {
        const std::optional<tour::ConnectRequest> request = tour::DecodeConnect(frame);
        const quint64 serial = request && !referee_ ? hall_.connect(number_, request->seat, c.address, request->proof) : 0;
        if (serial == 0) return Drop(Find(c));
        // Another connection naming the seat no longer speaks for it: its holder left the seat
        // through the lobby, or it came without the proof this one brought, or earlier.
        const auto others = connections_;
        for (const auto& other : others) {
            if (other.get() != &c && other->seat == request->seat) {
                other->seat = 0;
                Drop(other);
            }
        }
        c.seat = request->seat;
        c.serial = serial;
        if (const auto players = hall_.beginGame(number_)) Begin(*players);
    }

    void Begin(const std::array<QString, TournamentHall::Seats>& players) {
        // Nobody else connects to a table that plays.
        while (const ConnectionPtr waiting = OldestWaiting(nullptr)) Drop(waiting);
        players_ = players;
        recorded_ = false;
        const TournamentSetup setup = hall_.setup();
        clockMs_ = setup.clockMs;
        referee_ = std::make_unique<TournamentReferee>(&SodiumUniform, setup.framesPerSecond);
        Apply(referee_->Start());
        hall_.setDealsPlayed(number_, referee_->DealsPlayed());
        RestartClock();
    }

    void RestartClock() { clock_.start(clockMs_); }

    void Apply(const Sends& sends) {
        for (const TourSend& send : sends) {
            const QByteArray bytes(send.frame.data(), qsizetype(send.frame.size()));
            const auto targets = connections_;  // a write may report a closed socket, which leaves the list
            for (const auto& c : targets) {
                if (c->seat != 0 && c->seat != send.except && c->socket) c->socket->write(bytes);
            }
        }
        // The figures are written as soon as the last deal is settled: seat 1's program reads them
        // back right after it leaves, and its "o" may reach the table after that read.
        if (referee_ && !recorded_ && referee_->AllDealsSettled()) {
            Record(*referee_);
            recorded_ = true;
        }
        if (referee_ && referee_->Over()) Finish();
    }

    void Finish() {
        clock_.stop();
        std::unique_ptr<TournamentReferee> referee = std::move(referee_);
        if (!recorded_) Record(*referee);
        recorded_ = true;
        hall_.setDealsPlayed(number_, referee->DealsPlayed());
        hall_.freeTable(number_);
        const auto seated = connections_;
        for (const auto& c : seated) {
            if (c->seat != 0 && c->socket) c->socket->disconnectFromHost();
        }
    }

    // The referee's own scores count; seat 1's are only compared. A game that cannot be added to the
    // figures is logged with its players and scores, so that the operator can add it by hand.
    void Record(const TournamentReferee& referee) {
        const auto scores = referee.Scores();
        if (const auto reported = referee.ReportedScores(); reported && *reported != scores) {
            qWarning("tournament table %d: seat 1 reported scores %d %d %d %d, the table has %d %d %d %d", number_,
                     (*reported)[0], (*reported)[1], (*reported)[2], (*reported)[3], scores[0], scores[1], scores[2],
                     scores[3]);
        }
        if (referee.DealsPlayed() == 0) return;
        const int loser = referee.End() == TourEnd::Finished ? 0 : referee.Culprit();
        std::array<std::int64_t, 4> ratings{};
        for (int s = 1; s <= 4; ++s) {
            const std::optional<TourStats> stats = store_.tourStats(players_[s - 1]);
            if (!stats) return ResultLost("the players' ratings could not be read", scores, loser);
            ratings[s - 1] = stats->rating;
        }
        const auto changes = ScoreChanges(scores, loser);
        const auto after = RatingsAfter(ratings, scores, loser);
        QList<TourResult> results;
        for (int i = 0; i < 4; ++i) results.append({players_[i], changes[i], after[i]});
        if (!store_.saveTourResults(results)) ResultLost("the figures could not be saved", scores, loser);
    }

    void ResultLost(const char* why, const std::array<std::int32_t, 4>& scores, int loser) const {
        qWarning("tournament table %d: the game was not added to the figures (%s): %s %d, %s %d, %s %d, %s %d; "
                 "losing seat %d (0: played to the end)",
                 number_, why, qPrintable(players_[0]), scores[0], qPrintable(players_[1]), scores[1],
                 qPrintable(players_[2]), scores[2], qPrintable(players_[3]), scores[3], loser);
    }

    int Waiting(const QString* address) const {
        int waiting = 0;
        for (const auto& c : connections_) waiting += c->seat == 0 && (!address || c->address == *address) ? 1 : 0;
        return waiting;
    }

    // Connections are kept in the order they came.
    ConnectionPtr OldestWaiting(const QString* address) const {
        for (const auto& c : connections_) {
            if (c->seat == 0 && (!address || c->address == *address)) return c;
        }
        return nullptr;
    }

    std::shared_ptr<Connection> Find(const Connection& c) {
        for (const auto& each : connections_) {
            if (each.get() == &c) return each;
        }
        return nullptr;
    }

    void Drop(const std::shared_ptr<Connection>& c) {
        if (!c || !c->socket) return;
        QTcpSocket* socket = std::exchange(c->socket, nullptr);
        Forget(c);
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }

    void Gone(const std::shared_ptr<Connection>& c) {
        if (!c->socket) return;
        QTcpSocket* socket = std::exchange(c->socket, nullptr);
        socket->disconnect(this);
        socket->deleteLater();
        const int seat = c->seat;
        Forget(c);
        if (seat == 0) return;
        if (referee_) return Apply(referee_->SeatGone(seat));
        hall_.disconnect(number_, seat, c->serial, NowMs());
    }

    void Forget(const std::shared_ptr<Connection>& c) {
        std::erase(connections_, c);
    }

    int number_;
    TournamentHall& hall_;
    ClubStore& store_;
    QTcpServer server_;
    QTimer clock_;
    QElapsedTimer steady_;
    std::vector<std::shared_ptr<Connection>> connections_;
    bool recorded_ = false;  // this game's figures are written
    int clockMs_ = 0;
    std::unique_ptr<TournamentReferee> referee_;
    std::array<QString, TournamentHall::Seats> players_;  // the holders when the game began
};

TournamentServer::TournamentServer(TournamentHall& hall, ClubStore& store, QObject* parent)
    : QObject(parent), hall_(hall), store_(store) {
    auto* sweep = new QTimer(this);
    connect(sweep, &QTimer::timeout, this, [this] { hall_.expire(NowMs()); });
    sweep->start(1000);
}

TournamentServer::~TournamentServer() = default;

bool TournamentServer::listenFrom(quint16 base) {
    for (int n = 1; n <= TournamentHall::Tables; ++n) {
        tables_[n - 1] = std::make_unique<TournamentTable>(n, hall_, store_, this);
        if (!tables_[n - 1]->Listen(hall_.setup().address, quint16(base + n))) {
            for (auto& table : tables_) table.reset();
            return false;
        }
    }
    hall_.setBasePort(base);
    hall_.setRunning(true);
    return true;
}

bool TournamentServer::listen(QString* error) {
    const quint16 base = hall_.setup().basePort;
    if (base != 0) {
        if (base > 65535 - TournamentHall::Tables || !listenFrom(base)) {
            *error = QStringLiteral("cannot listen for the tournament tables on ports %1..%2").arg(base + 1).arg(base + 10);
            return false;
        }
        return true;
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (listenFrom(quint16(20000 + QRandomGenerator::global()->bounded(40000)))) return true;
    }
    *error = QStringLiteral("found no free run of ten ports for the tournament tables");
    return false;
}

}  // namespace vardle::server
