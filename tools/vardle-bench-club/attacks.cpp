#include "attacks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "load.h"

namespace vardle::bench {

namespace {

enum class Fate { Open, Refused, Closed };

// What the server did with a connection that sent nothing: nothing yet, a 503, or a plain close.
Fate FateOf(int fd) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 0) != 1) return Fate::Open;
    char head[16];
    const ssize_t n = ::recv(fd, head, sizeof head, MSG_DONTWAIT);
    if (n >= 12 && QByteArray(head, 12) == "HTTP/1.1 503") return Fate::Refused;
    return Fate::Closed;
}

constexpr int RefusalWaitMs = 1500;  // the server closes a refused connection within a second

// The kernel's TCP buffers in all, in pages (the "mem" of /proc/net/sockstat's TCP line).
long KernelTcpPages() {
    QFile sockstat(QStringLiteral("/proc/net/sockstat"));
    if (!sockstat.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : sockstat.readAll().split('\n')) {
        if (!line.startsWith("TCP:")) continue;
        const QList<QByteArray> words = line.split(' ');
        const qsizetype at = words.indexOf("mem");
        return at >= 0 && at + 1 < words.size() ? words[at + 1].toLong() : -1;
    }
    return -1;
}

}  // namespace

IdleSockets::IdleSockets(const Target& target, int count, int perAddress)
    : count_(count), addresses_((count + perAddress - 1) / perAddress) {
    held_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const int fd = ConnectPlain(CallerAddress(CallerGroup::Idle, i / perAddress), target, ConnectTimeoutMs);
        if (fd < 0) ++failed_;
        else held_.push_back(fd);
    }
}

IdleSockets::~IdleSockets() {
    for (int fd : held_) ::close(fd);
}

void IdleSockets::sortOut() {
    QThread::msleep(RefusalWaitMs);
    std::vector<int> kept;
    for (int fd : held_) {
        switch (FateOf(fd)) {
            case Fate::Open: kept.push_back(fd); continue;
            case Fate::Refused: ++refused_; break;
            case Fate::Closed: ++closed_; break;
        }
        ::close(fd);
    }
    held_ = std::move(kept);
}

QByteArray IdleSockets::json() {
    const auto stillHeld = std::count_if(held_.begin(), held_.end(), [](int fd) { return FateOf(fd) == Fate::Open; });
    char text[256];
    std::snprintf(text, sizeof text,
                  "\"sockets\":%d,\"addresses\":%d,\"held\":%zu,\"refused_503\":%d,\"closed\":%d,"
                  "\"connect_failed\":%d,\"still_held_after\":%ld",
                  count_, addresses_, held_.size(), refused_, closed_, failed_, long(stillHeld));
    return text;
}

QByteArray PipelinedDownloads(const Target& target, long serverPid, const QByteArray& path, int connections,
                              int holdSeconds) {
    const long rssBefore = ProcessStatusKiB(serverPid, "VmRSS");
    const long kernelBefore = KernelTcpPages();
    QByteArray hundred;
    for (int i = 0; i < 100; ++i) hundred += GetBytes(target, path);
    std::vector<int> greedy;
    int failed = 0;
    for (int i = 0; i < connections; ++i) {
        const int fd = ConnectPlain(CallerAddress(CallerGroup::Pipeliners, i), target, ConnectTimeoutMs);
        if (fd >= 0 && WriteAll(fd, hundred, ConnectTimeoutMs)) {
            greedy.push_back(fd);
            continue;
        }
        ++failed;
        if (fd >= 0) ::close(fd);
    }
    // While they wait, the server's memory at its highest, and whether it still answers others.
    long rssPeak = rssBefore, kernelPeak = kernelBefore;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < holdSeconds * 1000) {
        rssPeak = std::max(rssPeak, ProcessStatusKiB(serverPid, "VmRSS"));
        kernelPeak = std::max(kernelPeak, KernelTcpPages());
        QThread::msleep(100);
    }
    const long rssHeld = ProcessStatusKiB(serverPid, "VmRSS");
    QElapsedTimer probe;
    probe.start();
    const bool answered = Exchange(target, CallerAddress(CallerGroup::Pipeliners, connections), "label1=0").startsWith('$');
    const double probeMs = double(probe.nsecsElapsed()) / 1e6;
    for (int fd : greedy) ::close(fd);
    QThread::msleep(1000);
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"pipelined\":{\"connections\":%zu,\"failed\":%d,\"requests_each\":100,\"hold_s\":%d,"
                  "\"server_rss_kib_before\":%ld,\"server_rss_kib_peak\":%ld,\"server_rss_kib_held\":%ld,"
                  "\"server_rss_kib_after\":%ld,\"server_hwm_kib\":%ld,\"kernel_tcp_pages_before\":%ld,"
                  "\"kernel_tcp_pages_peak\":%ld,\"probe_answered\":%s,\"probe_ms\":%.2f}}",
                  greedy.size(), failed, holdSeconds, rssBefore, rssPeak, rssHeld,
                  ProcessStatusKiB(serverPid, "VmRSS"), ProcessStatusKiB(serverPid, "VmHWM"), kernelBefore,
                  kernelPeak, answered ? "true" : "false", probeMs);
    return text;
}

namespace {

// Guessers of a run with N addresses use 127.13.N.x, and the victim is "victimN", so two runs with
// different N on one server do not share a count.
struct GuessingParty {
    int addresses;
    QByteArray victim() const { return "victim" + QByteArray::number(addresses); }
    QByteArray victimPassword() const { return "victimpw1"; }
    QHostAddress victimAddress() const { return CallerAddress(CallerGroup::Guessers, addresses * 250 + 249); }
    QHostAddress guesser(int i) const { return CallerAddress(CallerGroup::Guessers, addresses * 250 + i); }
    QByteArray guesserNick(int i) const { return "guess" + QByteArray::number(addresses) + "x" + QByteArray::number(i); }
    QByteArray guesserPassword() const { return "ownpw123"; }
};

struct GuessCounts {
    int guessesRefused = 0;  // "no": wrong, or not looked at
    int guessesOther = 0;    // anything else (503, a failed connection)
    int guessesRight = 0;    // would mean the victim's password was guessed
    int ownSignedIn = 0;
    int ownRefused = 0;
};

bool PrepareGuessing(const Target& target, const GuessingParty& party) {
    const QByteArray made = Exchange(target, party.victimAddress(), RegistrationBody(party.victim(), party.victimPassword()));
    if (made != "ok") return std::fprintf(stderr, "cannot register %s: %s\n", party.victim().data(), made.data()), false;
    for (int i = 0; i < party.addresses; ++i) {
        const QByteArray nick = party.guesserNick(i);
        if (Exchange(target, party.guesser(i), RegistrationBody(nick, party.guesserPassword())) != "ok" ||
            !Exchange(target, party.guesser(i), LoginBody(nick, party.guesserPassword())).startsWith('$')) {
            return std::fprintf(stderr, "cannot register and sign in %s\n", nick.data()), false;
        }
    }
    return true;
}

void AddGuessers(Requesters& into, const Target& target, const GuessingParty& party, GuessCounts& counts) {
    for (int i = 0; i < party.addresses; ++i) {
        const QByteArray own = PostBytes(target, "/account.php", LoginBody(party.guesserNick(i), party.guesserPassword()));
        auto step = std::make_shared<int>(-1);  // of the request under way: 0..3 guesses, 4 the own sign-in
        auto guessed = std::make_shared<int>(0);
        const QByteArray victim = party.victim();
        into.push_back(std::make_unique<Requester>(
            target, party.guesser(i),
            [=] {
                *step = (*step + 1) % 5;
                if (*step == 4) return own;
                return PostBytes(target, "/account.php", LoginBody(victim, "wrong" + QByteArray::number((*guessed)++)));
            },
            [step, &counts](const Answered& a) {
                const bool signedIn = a.whole && a.status == 200 && a.payload.startsWith('$');
                const bool refused = a.whole && a.status == 200 && a.payload == "no";
                if (*step == 4) {
                    ++(signedIn ? counts.ownSignedIn : counts.ownRefused);
                } else {
                    ++(signedIn ? counts.guessesRight : refused ? counts.guessesRefused : counts.guessesOther);
                }
            }));
    }
}

// The failures the server counted for a key of login_failures; -1 when unreadable.
long CountedFailures(QSqlDatabase& db, const QString& key) {
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT failures FROM login_failures WHERE address = ?"));
    query.addBindValue(key);
    if (!query.exec()) return -1;
    return query.next() ? long(query.value(0).toLongLong()) : 0;
}

// Every guess the server looked at and found wrong counts once against the nick and once against the
// address it came from; each address sends one request at a time, so its count is exact even if
// counts of the nick from many addresses at once were to be lost.
QByteArray LookedAtJson(const QString& sqliteFile, const GuessingParty& party, int seconds) {
    if (sqliteFile.isEmpty()) return {};
    long byNick = -1, byAddresses = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("failures"));
        db.setDatabaseName(sqliteFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            byNick = CountedFailures(db, QStringLiteral("nick:") + QString::fromLatin1(party.victim()));
            for (int i = 0; i < party.addresses && byAddresses >= 0; ++i) {
                const long counted = CountedFailures(db, party.guesser(i).toString());
                byAddresses = counted < 0 ? -1 : byAddresses + counted;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("failures"));
    char text[192];
    std::snprintf(text, sizeof text,
                  ",\"looked_at_by_nick\":%ld,\"looked_at_by_addresses\":%ld,\"looked_at_per_minute\":%.1f",
                  byNick, byAddresses, double(byAddresses) * 60.0 / seconds);
    return text;
}

}  // namespace

QByteArray Guessing(const Target& target, int addresses, int seconds, const QString& sqliteFile) {
    const GuessingParty party{addresses};
    if (!PrepareGuessing(target, party)) return {};
    GuessCounts counts;
    Requesters guessers;
    AddGuessers(guessers, target, party, counts);
    RunFor(guessers, seconds);
    char text[384];
    std::snprintf(text, sizeof text,
                  "{\"guessing\":{\"addresses\":%d,\"seconds\":%d,\"guesses_answered_no\":%d,"
                  "\"guesses_other\":%d,\"guesses_right\":%d,\"own_signed_in\":%d,\"own_refused\":%d",
                  addresses, seconds, counts.guessesRefused, counts.guessesOther, counts.guessesRight,
                  counts.ownSignedIn, counts.ownRefused);
    return text + LookedAtJson(sqliteFile, party, seconds) + "}}";
}

}  // namespace vardle::bench
