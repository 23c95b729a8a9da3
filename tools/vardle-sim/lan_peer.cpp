#include "lan_peer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "lan/client.h"
#include "lan/host.h"

namespace vardle::sim {
namespace {

// The table's view: it watches the deal and hands the steps decided here to the network.
struct PeerView : DealWatcher {
    lan::LanHost* host = nullptr;
    lan::LanClient* client = nullptr;
    void Send(const NetMessage& m) override {
        if (host) host->SendStep(m);
        if (client) client->SendStep(m);
    }
};

void PrepareTable(GameState& g, const LanOptions& o) {
    g.AllComputer = 1;
    g.ClosedTrump = 1;
    g.GuardCasual = 0;
    g.ShowCardsAtEnd = 0;
    g.PlayerSlot = SlotNewPlayer;
    g.PersonName = o.name;
    SeedShuffle(g, o.seed);
}

// One process's game: the host deals and performs the shared and computer steps; every machine
// performs its own person's steps with the computer rules.
class Peer : public QObject {
public:
    Peer(const LanOptions& o, std::ostream& out) : o_(o), out_(out), table_(view_) {
        PrepareTable(table_.g, o);
        clock_.start();
    }

    int Run(std::string& error) {
        if (o_.host ? !StartHost(error) : !StartClient(error)) return 2;
        QTimer watchdog;
        watchdog.setInterval(200);
        QObject::connect(&watchdog, &QTimer::timeout, this, [this] {
            if (clock_.elapsed() > o_.timeoutSeconds * 1000LL) Fail("timed out after " + std::to_string(deals_) + " deals");
            if (done_ && (!host_ || host_->People() == 1 || clock_.elapsed() > doneAt_ + 5000)) QCoreApplication::exit(0);
        });
        watchdog.start();
        QCoreApplication::exec();
        if (!error_.empty()) {
            error = error_;
            return 3;
        }
        return 0;
    }

private:
    bool StartHost(std::string& error) {
        host_ = std::make_unique<lan::LanHost>(table_, o_.name);
        view_.host = host_.get();
        QString why;
        if (!host_->Listen(QHostAddress::LocalHost, o_.port, why)) {
            error = "cannot listen on 127.0.0.1:" + std::to_string(o_.port) + ": " + why.toStdString();
            return false;
        }
        QObject::connect(host_.get(), &lan::LanHost::playerJoined, this, [this] {
            if (host_->People() == o_.players) Schedule();
        });
        QObject::connect(host_.get(), &lan::LanHost::stepPerformed, this, [this] { Schedule(); });
        QObject::connect(host_.get(), &lan::LanHost::gameInterrupted, this, [this](int join, QString why) {
            if (!done_) Fail("player " + std::to_string(join) + " interrupted the game: " + why.toStdString());
        });
        return true;
    }

    bool StartClient(std::string& error) {
        client_ = std::make_unique<lan::LanClient>(table_, o_.name);
        view_.client = client_.get();
        QObject::connect(client_.get(), &lan::LanClient::dealArrived, this, [this] { ClientStep(); });
        QObject::connect(client_.get(), &lan::LanClient::stepPerformed, this, [this] { ClientStep(); });
        QObject::connect(client_.get(), &lan::LanClient::connectFailed, this, [this] { Fail("there are no accessible games"); });
        QObject::connect(client_.get(), &lan::LanClient::gameInterrupted, this, [this](QString why) {
            if (!done_) Fail("the game was interrupted: " + why.toStdString());
        });
        client_->Attach(lan::TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), o_.port));
        (void)error;
        view_.Begin(record_);
        return true;
    }

    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        QCoreApplication::exit(3);
    }

    void Schedule() {
        if (scheduled_ || done_) return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            HostSteps();
        });
    }

    // The host does every step that is due here, then waits for a client's message.
    void HostSteps() {
        Table& t = table_;
        GameState& g = t.g;
        for (int n = 0; n < 1000 && !done_; ++n) {
            if (!started_) {
                host_->CloseJoining();
                started_ = true;
                BeginDeal();
                NewDeal(t, 0);
                continue;
            }
            if (!g.GameOn) return Fail("the table stopped");
            if (g.Phase == PhaseBetweenDeals) {
                if (!EndDeal()) return;
                BeginDeal();
                if (!ActionPress(t)) return Fail("the host could not deal");
                continue;
            }
            if (!HostStepDue(t)) return;
        }
    }

    void BeginDeal() {
        view_.Begin(record_);
        if (!o_.decks.empty()) PresetNextDeck(table_.g, o_.decks[static_cast<std::size_t>(deals_)]);
    }

    // The client performs its own person's steps with the computer rules as soon as they are due.
    void ClientStep() {
        Table& t = table_;
        GameState& g = t.g;
        for (int n = 0; n < 16 && !done_ && g.GameOn; ++n) {
            if (g.Phase == PhaseBetweenDeals) {
                if (EndDeal()) view_.Begin(record_);
                return;
            }
            if (!OwnStepDue(t)) return;
        }
    }

    // Prints the finished deal; false when the table broke or all deals are done.
    bool EndDeal() {
        const GameState& g = table_.g;
        if (std::string why = CheckConsistency(g); !why.empty()) {
            Fail("deal " + std::to_string(deals_ + 1) + ": " + why);
            return false;
        }
        view_.Finish(g);
        out_ << ToJson(InHostSeats(record_, o_.host ? 1 : g.NetSeat)) << '\n' << std::flush;
        if (++deals_ < o_.deals) return true;
        done_ = true;
        doneAt_ = clock_.elapsed();
        if (client_) QCoreApplication::exit(0);
        return false;
    }

    LanOptions o_;
    std::ostream& out_;
    PeerView view_;
    Table table_;
    std::unique_ptr<lan::LanHost> host_;
    std::unique_ptr<lan::LanClient> client_;
    DealRecord record_;
    QElapsedTimer clock_;
    qint64 doneAt_ = 0;
    int deals_ = 0;
    bool started_ = false;
    bool scheduled_ = false;
    bool done_ = false;
    std::string error_;
};

}  // namespace

bool HostStepDue(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn || g.Phase == PhaseBetweenDeals) return false;
    if (g.DealStarted == 1) return t.action.enabled && ActionPress(t);  // else a client's person speaks first
    return IsSharedActionPhase(g.Phase) ? ActionPress(t) : TimerTick(t);
}

bool OwnStepDue(Table& t) {
    GameState& g = t.g;
    if (!g.GameOn || SeatAsked(g.Phase) != 4 || lan::HostDecides(g, 4)) return false;
    if (IsAnswerPhase(g.Phase)) return TableStep(t, 0, 0, 0, 1, 0, 0);
    if (!IsTrickTurn(g.Phase)) return false;
    g.LastToPlay = static_cast<Byte>(LastToPlay(g, g.Leader));
    return g.TrickStep == 1 ? ComputerLead(t, 4) : ComputerFollow(t, 4);
}

DealRecord InHostSeats(const DealRecord& r, int join) {
    if (join <= 1) return r;
    std::array<int, 5> seatOf{};
    for (int own = 1; own <= 4; ++own) seatOf[own] = HostSeatOfOwnSeat(join, own);
    return Renumbered(r, seatOf);
}

int RunLanPeer(const LanOptions& options, std::ostream& out, std::string& error) {
    if (options.deals < 1 || options.deals > LanCycleDeals) {
        error = "a LAN game is one cycle of 1 to " + std::to_string(LanCycleDeals) + " deals";
        return 2;
    }
    if (options.host && (options.players < 2 || options.players > 4)) {
        error = "--players needs 2, 3 or 4 people";
        return 2;
    }
    Peer peer(options, out);
    return peer.Run(error);
}

}  // namespace vardle::sim
