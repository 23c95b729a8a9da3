// vardle-bench-lan [--deals D] [--seed S]: a host and a client, two processes, play one LAN game
// over 127.0.0.1, each its own person with the computer rules. Every card a machine plays is timed
// from the play (the moment a click would play it) to the moment the other process draws it, on the
// machine's monotonic clock that both processes share.
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lan/client.h"
#include "lan/host.h"
#include "tools/vardle-sim/lan_peer.h"

namespace {

using namespace vardle;

long long Now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The card's place in the game, the same on both machines.
long long CardKey(const GameState& g) { return g.Kon * 100LL + g.TrickNo * 10 + g.TrickStep; }

// Notes "S key time" for each card played here and "D key time" for each card drawn from the other
// machine; `replaying` tells them apart.
struct BenchView : NullView {
    lan::LanHost* host = nullptr;
    lan::LanClient* client = nullptr;
    const GameState* g = nullptr;
    bool replaying = true;
    std::ostringstream log;
    void Send(const NetMessage& m) override {
        if (m.step == NetStep::Play && m.seat != 0 && m.slot1 != 0) log << "S " << CardKey(*g) << ' ' << Now() << '\n';
        if (host) host->SendStep(m);
        if (client) client->SendStep(m);
    }
    void CardToTable(int, Card, int) override {
        if (replaying) log << "D " << CardKey(*g) << ' ' << Now() << '\n';
    }
};

struct Peer {
    BenchView view;
    Table table{view};
    explicit Peer(std::uint64_t seed, const char* name) {
        view.g = &table.g;
        table.g.AllComputer = 1;
        table.g.ClosedTrump = 1;
        table.g.ShowCardsAtEnd = 0;
        table.g.PersonName = name;
        SeedShuffle(table.g, seed);
    }
    // Own steps run outside the reads: what they draw is this machine's own play.
    template <typename Steps> void Own(Steps steps) {
        view.replaying = false;
        steps();
        view.replaying = true;
    }
};

int RunClient(quint16 port, int deals) {
    Peer peer(0, "Bob");
    lan::LanClient client(peer.table, "Bob");
    peer.view.client = &client;
    int done = 0;
    auto steps = [&] {
        peer.Own([&] {
            for (int n = 0; n < 16 && sim::OwnStepDue(peer.table); ++n) {
            }
        });
        if (peer.table.g.Phase == PhaseBetweenDeals && ++done >= deals) QCoreApplication::quit();
    };
    QObject::connect(&client, &lan::LanClient::stepPerformed, steps);
    QObject::connect(&client, &lan::LanClient::dealArrived, steps);
    QObject::connect(&client, &lan::LanClient::gameInterrupted, [] { QCoreApplication::exit(3); });
    QObject::connect(&client, &lan::LanClient::connectFailed, [] { QCoreApplication::exit(3); });
    client.Attach(lan::TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), port));
    QTimer::singleShot(120000, [] { QCoreApplication::exit(4); });
    const int code = QCoreApplication::exec();
    std::fputs(peer.view.log.str().c_str(), stdout);
    return code;
}

std::map<long long, long long> Times(const std::string& log, char kind) {
    std::map<long long, long long> out;
    std::istringstream in(log);
    char k = 0;
    long long key = 0, t = 0;
    while (in >> k >> key >> t)
        if (k == kind) out[key] = t;
    return out;
}

void Report(const char* what, const std::string& senderLog, const std::string& receiverLog) {
    const auto sent = Times(senderLog, 'S'), drawn = Times(receiverLog, 'D');
    std::vector<long long> us;
    for (const auto& [key, t] : sent)
        if (auto it = drawn.find(key); it != drawn.end()) us.push_back(it->second - t);
    if (us.empty()) return std::printf("%s: no cards\n", what), void();
    std::sort(us.begin(), us.end());
    std::printf("%s: %zu cards, median %lld us, worst %lld us\n", what, us.size(), us[us.size() / 2], us.back());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int deals = 30;
    std::uint64_t seed = 7;
    quint16 clientOf = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--deals") deals = std::clamp(std::atoi(argv[i + 1]), 1, sim::LanCycleDeals);
        if (arg == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
        if (arg == "--client-of") clientOf = static_cast<quint16>(std::atoi(argv[i + 1]));
    }
    if (clientOf) return RunClient(clientOf, deals);

    Peer peer(seed, "Host");
    lan::LanHost host(peer.table, "Host");
    peer.view.host = &host;
    QString error;
    if (!host.Listen(QHostAddress::LocalHost, 0, error)) {
        std::fprintf(stderr, "vardle-bench-lan: %s\n", qPrintable(error));
        return 2;
    }
    int dealt = 0;
    auto steps = [&] {
        peer.Own([&] {
            for (int n = 0; n < 1000; ++n) {
                if (peer.table.g.Phase == PhaseBetweenDeals) {
                    if (++dealt >= deals) return;
                    ActionPress(peer.table);
                    continue;
                }
                if (!sim::HostStepDue(peer.table)) break;
            }
        });
    };
    QObject::connect(&host, &lan::LanHost::playerJoined, [&] {
        host.CloseJoining();
        peer.Own([&] { NewDeal(peer.table, 0); });
        steps();
    });
    QObject::connect(&host, &lan::LanHost::stepPerformed, steps);
    QProcess client;
    client.start(QCoreApplication::applicationFilePath(),
                 {"--client-of", QString::number(host.Port()), "--deals", QString::number(deals)});
    QObject::connect(&client, &QProcess::finished, [] { QCoreApplication::quit(); });
    QTimer::singleShot(120000, [] { QCoreApplication::exit(4); });
    QCoreApplication::exec();
    client.waitForFinished(5000);
    if (client.exitCode() != 0) {
        std::fprintf(stderr, "vardle-bench-lan: the client stopped (%d)\n", client.exitCode());
        return 3;
    }
    const std::string clientLog = client.readAllStandardOutput().toStdString();
    std::printf("%d deals, two processes over 127.0.0.1\n", deals);
    Report("client's card drawn by the host", clientLog, peer.view.log.str());
    Report("host's card drawn by the client", peer.view.log.str(), clientLog);
    return 0;
}
