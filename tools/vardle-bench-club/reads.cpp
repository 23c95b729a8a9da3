// vardle-bench-club-reads --club build/server/vardle-club --db DB [--repeat 200] [--show]
// Starts vardle-club on DB (a free port on 127.0.0.1) and times every read the program makes, one
// request per connection as the program makes them, each read many times in turn; prints each
// read's median, 99th percentile and worst time in ms, and the answers that were not right. Made
// for a database of vardle-club-bigdb: member m00003 of Town003 (a game record, tournament figures,
// personal texts and a photo) and the heavy nick Heavy1 of Bigtown. --show prints every read's
// first answer (to compare two builds' answers).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "net.h"

using vardle::bench::Answer;
using vardle::bench::Target;

namespace {

constexpr int StartTimeoutMs = 300000;  // a large database may first gain its indexes

struct Read {
    QByteArray name, method, path, body;
};

// The member and the nicks vardle-club-bigdb makes.
std::vector<Read> Reads() {
    const QByteArray member = "m00003", city = "Town003", heavy = "Heavy1", heavyCity = "Bigtown";
    std::vector<Read> reads = {
        {"ReadMemberCount", "POST", "/account.php", "label1=0"},
        {"ReadTopTen", "POST", "/account.php", "crdvardlekon=0"},
        {"ReadRatingPlace high", "POST", "/account.php", "crdvardlerating=1000"},
        {"ReadRatingPlace middle", "POST", "/account.php", "crdvardlerating=200"},
        {"ReadRatingPlace low", "POST", "/account.php", "crdvardlerating=-700"},
        {"ReadGameRecord", "POST", "/account.php", "nick=" + member + "&pw=benchpw1&crdvardlebest=0"},
        {"ReadInfo", "POST", "/account.php", "nick=" + member + "&labelinforead=0"},
        {"photo", "GET", "/photos/" + member + ".jpg", {}},
    };
    for (const QByteArray gid : {"4", "104", "304", "100"}) {
        reads.push_back({"ReadRecordTable " + gid, "POST", "/records.php", "gid=" + gid});
        reads.push_back({"ReadRecordCount " + gid, "POST", "/records.php", "rgid=" + gid});
    }
    for (const QByteArray gid : {"4", "104", "304"}) {
        reads.push_back({"ReadOwnRecords heavy " + gid, "POST", "/records.php",
                         "gid=" + gid + "&nick=" + heavy + "&city=" + heavyCity});
    }
    reads.push_back({"ReadOwnRecords ordinary 4", "POST", "/records.php", "gid=4&nick=" + member + "&city=" + city});
    reads.push_back({"ReadStats", "POST", "/stats.php", "gid=4"});
    for (const char* m : {"s", "r", "k"}) {
        reads.push_back({QByteArray("ReadTourTopTen ") + m, "POST", "/tournament.php",
                         QByteArray("top10") + m + "4=0&nick=" + member});
    }
    reads.push_back({"ReadTourPlace s", "POST", "/tournament.php", "places4=0&score1=500"});
    reads.push_back({"ReadTourPlace r", "POST", "/tournament.php", "placer4=0&rating1=1000"});
    reads.push_back({"ReadTourPlace k", "POST", "/tournament.php", "placek4=0&kon1=200"});
    reads.push_back({"ReadOwnTourStats", "POST", "/tournament.php", "readrating4=0&nick=" + member});
    reads.push_back({"ReadTables", "POST", "/tournament.php", "readtable410=&gid=4"});
    reads.push_back({"news", "GET", "/news.html", {}});
    reads.push_back({"directory", "GET", "/directory", {}});
    return reads;
}

Answer AskFor(const Target& target, const Read& read) {
    const QByteArray request = read.method == "POST" ? vardle::bench::PostBytes(target, read.path, read.body)
                                                     : vardle::bench::GetBytes(target, read.path);
    return vardle::bench::Ask(target, QHostAddress::LocalHost, request);
}

bool Right(const Read& read, const Answer& answer) {
    if (answer.status != 200) return false;
    if (read.path.startsWith("/photos/")) return answer.body.startsWith("\xFF\xD8\xFF");
    if (read.method == "GET") return !answer.body.isEmpty();
    return answer.body.startsWith('$');
}

quint16 StartClub(QProcess& club, const QString& program, const QString& db) {
    club.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    club.start(program, {"--listen", "127.0.0.1:0", "--tournament-port", "0", "--db", db});
    QByteArray out;
    QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired() && !out.contains('\n') && club.state() != QProcess::NotRunning) {
        club.waitForReadyRead(200);
        out += club.readAllStandardOutput();
    }
    const qsizetype colon = out.lastIndexOf(':');
    return out.startsWith("listening on ") && colon > 0 ? quint16(out.mid(colon + 1).trimmed().toUInt()) : 0;
}

double At(const std::vector<double>& sorted, double share) {
    return sorted.empty() ? 0.0 : sorted[size_t(share * double(sorted.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times every read of vardle-club on a (large) database.");
    parser.addHelpOption();
    parser.addOption({"club", "The vardle-club program.", "PATH"});
    parser.addOption({"db", "The database, as vardle-club takes it.", "DB"});
    parser.addOption({"repeat", "Times each read is made.", "N", "200"});
    parser.addOption({"show", "Print every read's first answer."});
    parser.process(app);
    const int repeat = std::clamp(parser.value("repeat").toInt(), 1, 100000);
    if (!parser.isSet("club") || !parser.isSet("db")) return std::fprintf(stderr, "give --club and --db\n"), 2;

    QProcess club;
    QElapsedTimer startClock;
    startClock.start();
    const Target target{QHostAddress::LocalHost, StartClub(club, parser.value("club"), parser.value("db"))};
    if (target.port == 0) return std::fprintf(stderr, "vardle-club did not start\n"), 1;
    std::printf("vardle-club served after %.1f s\n", double(startClock.elapsed()) / 1000);
    std::printf("%-28s %9s %9s %9s %7s\n", "read", "median", "p99", "max", "wrong");
    int wrongAll = 0;
    for (const Read& read : Reads()) {
        // The first sign-in pays the password hash; the program's later ones are remembered.
        const Answer first = AskFor(target, read);
        if (parser.isSet("show")) {
            std::printf("  %s -> %d %s\n", read.name.data(), first.status,
                        read.path.startsWith("/photos/") ? QByteArray::number(first.body.size()).data()
                                                         : first.body.left(600).data());
        }
        std::vector<double> ms;
        int wrong = 0;
        for (int i = 0; i < repeat; ++i) {
            QElapsedTimer clock;
            clock.start();
            const Answer answer = AskFor(target, read);
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!Right(read, answer)) ++wrong;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-28s %9.2f %9.2f %9.2f %7d\n", read.name.data(), At(ms, 0.5), At(ms, 0.99), ms.back(), wrong);
        std::fflush(stdout);
        wrongAll += wrong;
    }
    club.terminate();
    if (!club.waitForFinished(10000)) {
        club.kill();
        club.waitForFinished(5000);
    }
    return wrongAll == 0 ? 0 : 1;
}
