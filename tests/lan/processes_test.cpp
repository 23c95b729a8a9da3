// The headless peers as separate processes on 127.0.0.1: a host and one to three clients play a
// 30-deal LAN game and every machine prints the same lines; the host's lines are the all-computer
// table's closed-trump lines under the LAN cycle rule.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QThread>
#include <cmath>
#include <fstream>

#include "game/table.h"

namespace {

// Every test launches this one simulator program, its path fixed at build time through
// VARDLE_SIM_PROGRAM.
const QString Sim = QStringLiteral(VARDLE_SIM_PROGRAM);
// One LAN cycle. The host, every client and the all-computer reference run are all given this
// count, and ExpectLanCycleOf requires exactly this many printed lines.
constexpr int Deals = 30;

// Listening on port 0 makes the system pick an unused port, which is read back before the probe
// closes on return. A result of 0 means the listen failed, and PlayLanGame then reports the run as
// not finished.
quint16 FreePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

// True once something listens on the port (bounded by count and time).
bool WaitForListener(quint16 port) {
    // At most 200 attempts, each waiting up to 100 ms for the connect and then sleeping 20 ms, so
    // the wait is capped at roughly 200 × 120 ms = 24 s.
    for (int i = 0; i < 200; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(100)) {
            // The probe connection is dropped at once instead of being closed gracefully.
            s.abort();
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

// Outputs are kept in launch order: the host first, then clients Pl2, Pl3 and so on. Standard
// error from every peer is appended into one buffer. Any failed start, missing listener, timeout
// or nonzero exit code clears finished.
struct Played {
    std::vector<QByteArray> outputs;  // the host's first
    QByteArray errors;
    bool finished = true;
};

// Starts the host, waits until it listens, starts people − 1 clients against it, then waits on
// each peer in turn and collects what it printed.
Played PlayLanGame(int people, const QStringList& dealing) {
    Played run;
    const quint16 port = FreePort();
    // The comma operator clears finished and returns the run with no outputs.
    if (port == 0) return run.finished = false, run;
    std::vector<std::unique_ptr<QProcess>> peers;
    // The process is stored before it is started, so even a peer that fails to start is killed and
    // has its output read in the collection loop below.
    auto start = [&peers](const QStringList& arguments) {
        peers.push_back(std::make_unique<QProcess>());
        peers.back()->start(Sim, arguments);
        return peers.back()->waitForStarted(10000);
    };
    const QString p = QString::number(port);
    // The host must be listening before any client starts; a client that finds no host exits with
    // code 3 (see AClientWithoutAHostSaysSo).
    if (!start(QStringList{"--lan-host", p, "--players", QString::number(people), "--deals", QString::number(Deals)} + dealing) ||
        !WaitForListener(port))
        run.finished = false;
    // Clients are named Pl2 up to PlN, and no further client is launched once a start has failed.
    for (int k = 2; k <= people && run.finished; ++k)
        run.finished = start({"--lan-join", "127.0.0.1:" + p, "--name", "Pl" + QString::number(k), "--deals",
                              QString::number(Deals)});
    // One 60-second deadline is shared by all peers rather than given to each. The remaining time
    // is clamped to at least 1 ms, so once the deadline has passed each wait stays short and
    // bounded.
    const QDeadlineTimer deadline(60000);
    for (auto& peer : peers) {
        if (!peer->waitForFinished(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))) ||
            peer->exitCode() != 0)
            run.finished = false;
        // This ends a peer that is still running after its wait and does no harm to one that has
        // already exited. Its output is read only afterwards.
        peer->kill();
        peer->waitForFinished(2000);
        run.outputs.push_back(peer->readAllStandardOutput());
        run.errors += peer->readAllStandardError();
    }
    return run;
}

// Splitting "a\nb\n" gives "a", "b" and an empty piece. Dropping the trailing empty piece makes
// the count equal to the number of printed lines, and empty output gives an empty list.
QList<QByteArray> Lines(const QByteArray& out) {
    QList<QByteArray> lines = out.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// The reference run uses the same dealing arguments with --closed-trump. After 30 s it is killed
// and whatever it printed so far is returned.
QByteArray AllComputer(const QStringList& dealing) {
    QProcess sim;
    sim.start(Sim, QStringList{"--closed-trump", "--deals", QString::number(Deals)} + dealing);
    if (!sim.waitForFinished(30000)) sim.kill();
    return sim.readAllStandardOutput();
}

// The LAN cycle is 30 deals: the 30th deal's settlement divides a bank that is left (the
// all-computer table's cycle is 300 deals and keeps it). Every other deal is the same line.
void ExpectLanCycleOf(const QByteArray& lan, const QByteArray& allComputer) {
    // Both outputs must hold exactly Deals lines; an ASSERT failure ends this function before any
    // indexing.
    const auto lanLines = Lines(lan), localLines = Lines(allComputer);
    ASSERT_EQ(lanLines.size(), Deals);
    ASSERT_EQ(localLines.size(), Deals);
    // Deals 1 to 29 must match byte for byte. The failure message numbers deals from 1.
    for (int i = 0; i < Deals - 1; ++i) EXPECT_EQ(lanLines[i], localLines[i]) << "deal " << i + 1;
    // Only the last line is compared as JSON, against the reference's last line adjusted for the
    // LAN settlement.
    const QJsonObject last = QJsonDocument::fromJson(lanLines.back()).object();
    QJsonObject local = QJsonDocument::fromJson(localLines.back()).object();
    // With an empty bank there is nothing to divide, and the two last lines must be equal as they
    // stand.
    const int bank = local["bank"].toInt();
    if (bank != 0) {
        // The bank is divided equally, the quarter rounded to the even neighbour.
        const int share = static_cast<int>(std::nearbyint(bank / 4.0));
        QJsonArray scores;
        for (const auto& s : local["scores"].toArray()) scores.append(s.toInt() + share);
        local["scores"] = scores;
        local["bank"] = 0;
        // The expected object mirrors the LAN line after the division: bank 0 and emptied 1.
        local["emptied"] = 1;
    }
    EXPECT_EQ(last, local);
}

TEST(LanProcesses, FourMachinesPrintTheSameDealsAsTheAllComputerTable) {
    // The deck file holds one line per deal with 36 cards separated by spaces. The LAN host and
    // the reference run read the same file, so both deal identical decks.
    QTemporaryFile decks;
    ASSERT_TRUE(decks.open());
    {
        vardle::GameState g;
        // A fixed seed followed by one Shuffle per deal. Deck positions run from 1 to 36, and
        // index 0 is not written.
        vardle::SeedShuffle(g, 2026);
        // The enclosing block closes the stream, so the file is complete before any simulator
        // reads it.
        std::ofstream out(decks.fileName().toStdString());
        for (int d = 0; d < Deals; ++d) {
            vardle::Shuffle(g);
            for (int i = 1; i <= 36; ++i) out << vardle::CardToUtf8(g.Deck[i]) << (i < 36 ? " " : "\n");
        }
    }
    const QStringList dealing{"--decks", decks.fileName()};
    const Played run = PlayLanGame(4, dealing);
    ASSERT_TRUE(run.finished) << run.errors.toStdString();
    ASSERT_EQ(Lines(run.outputs[0]).size(), Deals);
    // Each client's entire standard output must equal the host's byte for byte.
    for (std::size_t k = 1; k < run.outputs.size(); ++k) EXPECT_EQ(run.outputs[k], run.outputs[0]) << "player " << k + 1;
    ExpectLanCycleOf(run.outputs[0], AllComputer(dealing));
}

TEST(LanProcesses, TwoAndThreePeoplePrintTheSameDealsOnEveryMachine) {
    for (int people : {2, 3}) {
        SCOPED_TRACE(people);
        // Seeds 102 and 103 replace the deck file, and the reference run gets the same arguments.
        const QStringList dealing{"--seed", QString::number(100 + people)};
        const Played run = PlayLanGame(people, dealing);
        ASSERT_TRUE(run.finished) << run.errors.toStdString();
        // The count is checked before the outputs are indexed.
        ASSERT_EQ(run.outputs.size(), std::size_t(people));
        ASSERT_EQ(Lines(run.outputs[0]).size(), Deals);
        for (std::size_t k = 1; k < run.outputs.size(); ++k) EXPECT_EQ(run.outputs[k], run.outputs[0]);
        ExpectLanCycleOf(run.outputs[0], AllComputer(dealing));
    }
}

TEST(LanProcesses, AClientWithoutAHostSaysSo) {
    // Nothing listens on this port, so the client can find no game.
    const quint16 port = FreePort();
    QProcess client;
    client.start(Sim, {"--lan-join", "127.0.0.1:" + QString::number(port), "--name", "Bob", "--deals", "1"});
    ASSERT_TRUE(client.waitForFinished(20000));
    // Code 3 reports a missing host, as distinct from code 2 for refused arguments in the next
    // test.
    EXPECT_EQ(client.exitCode(), 3);
    EXPECT_TRUE(client.readAllStandardError().contains("there are no accessible games"));
}

TEST(LanProcesses, OnlyTheLoopbackAndOneCycle) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // Each case breaks one argument rule and must exit with code 2 and the quoted text on standard
    // error. The cases are a non-loopback join address, 31 deals, five players, and a join with no
    // --name.
    const Case cases[] = {
        {{"--lan-join", "10.0.0.1:25666", "--name", "Bob", "--deals", "1"}, "--lan-join needs 127.0.0.1:PORT"},
        {{"--lan-host", "25666", "--players", "2", "--deals", "31", "--seed", "1"}, "one cycle of 1 to 30 deals"},
        {{"--lan-host", "25666", "--players", "5", "--deals", "3", "--seed", "1"}, "--players needs 2, 3 or 4"},
        {{"--lan-join", "127.0.0.1:25666", "--deals", "1"}, "--lan-join needs --name"},
    };
    for (const Case& c : cases) {
        QProcess p;
        p.start(Sim, c.arguments);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardError().contains(c.message)) << c.message;
    }
}

}  // namespace
