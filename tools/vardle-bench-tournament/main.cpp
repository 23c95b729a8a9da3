// vardle-bench-tournament [--tables 10]: starts vardle-club on 127.0.0.1 over a fresh SQLite file,
// seats four headless players at each table and lets every table play its whole game at once. Prints
// the server's CPU time per deal (from /proc) and the relay delay: from a player writing a frame to
// another player reading it, median and worst.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <unistd.h>

#include "lan/link.h"
#include "lan/tournament_wire.h"
#include "tests/server/club_harness.h"
#include "tests/server/tournament_bots.h"

using namespace vardle;
using namespace vardle::server::testing;
namespace tour = vardle::lan::tour;

namespace {

QElapsedTimer Clock;

// What one table's players wrote, per sender, in order: the server relays them in that order.
struct TableLog {
    std::array<std::vector<qint64>, 4> sentNs;
};

// A TCP link that notes when each frame goes out and when each relayed frame comes in.
class TimedLink : public lan::Link {
public:
    TimedLink(std::unique_ptr<lan::TcpLink> inner, TableLog& log, int seat, std::vector<qint64>& delays)
        : inner_(std::move(inner)), log_(log), seat_(seat), delays_(delays) {
        connect(inner_.get(), &lan::Link::connected, this, &lan::Link::connected);
        connect(inner_.get(), &lan::Link::readable, this, &lan::Link::readable);
        connect(inner_.get(), &lan::Link::closed, this, &lan::Link::closed);
    }
    void Write(const lan::Bytes& bytes) override {
        for (std::size_t at = 0; at + tour::FrameLength <= bytes.size(); at += tour::FrameLength) {
            const std::string_view frame(bytes.data() + at, tour::FrameLength);
            if (tour::KindOf(frame) == tour::FrameKind::Step) log_.sentNs[seat_ - 1].push_back(Clock.nsecsElapsed());
        }
        inner_->Write(bytes);
    }
    lan::Bytes Read(std::size_t most) override {
        lan::Bytes bytes = inner_->Read(most);
        reader_.Append(bytes);
        while (const auto frame = reader_.Next()) {
            if (tour::KindOf(*frame) != tour::FrameKind::Step) continue;
            const int sender = tour::SenderOf(*frame);
            if (sender < 1) continue;
            const std::size_t n = received_[sender - 1]++;
            const auto& sent = log_.sentNs[sender - 1];
            if (n < sent.size()) delays_.push_back(Clock.nsecsElapsed() - sent[n]);
        }
        return bytes;
    }
    void Close() override { inner_->Close(); }
    bool IsOpen() const override { return inner_->IsOpen(); }

private:
    std::unique_ptr<lan::TcpLink> inner_;
    TableLog& log_;
    int seat_;
    std::vector<qint64>& delays_;
    tour::FrameReader reader_{true};
    std::array<std::size_t, 4> received_{};
};

// User and system CPU of a process, in seconds.
double CpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();  // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
}

QByteArray TakeSeatBody(int table, int seat, const QString& nick) {
    const QByteArray s = QByteArray::number(seat);
    return PlainBody({{"client4on" + s, "0"}, {"gid", "4"}, {"num", QString::number(table)}, {"can", "1"},
                      {"nick" + s, nick}, {"score" + s, "0"}, {"kon" + s, "0"}, {"rating" + s, "0"},
                      {"country" + s, "Russia"}, {"city" + s, "Moscow"}, {"sex" + s, "M"}, {"ip" + s, "127.0.0.1"},
                      {"pw" + s, "secret1"}});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Ten tournament tables at once against one vardle-club.");
    parser.addHelpOption();
    parser.addOption({"tables", "Tables playing at once (1..10).", "N", "10"});
    parser.process(app);
    const int tables = std::clamp(parser.value("tables").toInt(), 1, 10);

    // The players act at once; the frame pace is for people.
    ClubServer server({"--tournament-frame-rate", "100000"});
    if (!server.started()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.failure()));
        return 2;
    }
    const QList<QStringList> rows = Rows(server.post("/tournament.php", ListBody({{"readtable410", ""}, {"gid", "4"}})).body);
    if (rows.size() != 10) return 2;
    const quint16 base = quint16(rows[9].value(3).toUInt() - 1);

    Clock.start();
    std::vector<qint64> delays;
    std::deque<TableLog> logs(tables);
    std::vector<std::unique_ptr<TourBot>> bots;
    for (int n = 1; n <= tables; ++n) {
        for (int s = 1; s <= 4; ++s) {
            const QString nick = QStringLiteral("Bench%1x%2").arg(n).arg(s);
            if (Register(server, nick, "secret1").body != "ok" ||
                server.post("/tournament.php", TakeSeatBody(n, s, nick)).body != "ok") {
                std::fprintf(stderr, "cannot seat %s\n", qPrintable(nick));
                return 2;
            }
        }
    }
    const double cpuBefore = CpuSeconds(server.processId());
    QElapsedTimer wall;
    wall.start();
    for (int n = 1; n <= tables; ++n) {
        for (int s = 1; s <= 4; ++s) {
            auto bot = std::make_unique<TourBot>(s);
            const QString nick = QStringLiteral("Bench%1x%2").arg(n).arg(s);
            bot->Attach(std::make_unique<TimedLink>(lan::TcpLink::ConnectTo("127.0.0.1", quint16(base + n)),
                                                    logs[std::size_t(n - 1)], s, delays),
                        lan::tour::SeatProof(nick.toStdString(), "secret1", n, s));
            bots.push_back(std::move(bot));
        }
    }
    const auto done = [&] {
        return std::all_of(bots.begin(), bots.end(), [](const auto& b) {
            return b->ended || b->lost || !b->outOfStep.empty() || b->leftSeat || b->timedOutSeat ||
                   b->client.ConnectionState() == lan::TournamentClient::State::Finished;
        });
    };
    QDeadlineTimer deadline(600000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(300);  // the server records the results
    const double cpu = CpuSeconds(server.processId()) - cpuBefore;
    int deals = 0, broken = 0;
    for (const auto& b : bots) {
        if (b->seat == 1) deals += int(b->scoresByDeal.size());
        if (!b->outOfStep.empty() || b->lost || b->leftSeat || b->timedOutSeat) ++broken;
    }
    std::sort(delays.begin(), delays.end());
    const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
    std::printf("tables %d, deals %d in %.1f s, players out of step or lost %d\n", tables, deals,
                double(wall.elapsed()) / 1000.0, broken);
    std::printf("server CPU %.3f s, %.3f ms per deal\n", cpu, deals ? cpu * 1000.0 / deals : 0.0);
    if (!delays.empty()) {
        std::printf("relay delay over %zu frames: median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n", delays.size(),
                    ms(delays[delays.size() / 2]), ms(delays[delays.size() * 99 / 100]), ms(delays.back()));
    }
    return broken == 0 && deals == tables * tour::Deals ? 0 : 1;
}
