#include "load.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace vardle::bench {

namespace {

const QByteArray PlayerPassword = "benchpw1";
const QByteArray FloodPassword = "floodpw1";
constexpr int GraceMs = 2000;
constexpr double SlowMs = 100;  // a player notices a wait beyond this

QByteArray PlayerNick(int i) { return "bench" + QByteArray::number(i).rightJustified(3, '0'); }
QByteArray NewcomerNick(int i) { return "first" + QByteArray::number(i).rightJustified(2, '0'); }

}  // namespace

QByteArray LatencyJson(Latencies latencies, int seconds) {
    std::vector<double>& ms = latencies.ms;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double share) { return ms.empty() ? 0.0 : ms[size_t(share * double(ms.size() - 1))]; };
    const auto slow = ms.end() - std::upper_bound(ms.begin(), ms.end(), SlowMs);
    char text[256];
    std::snprintf(text, sizeof text,
                  "\"requests\":%zu,\"requests_per_s\":%.1f,\"median_ms\":%.2f,\"p99_ms\":%.2f,\"max_ms\":%.2f,"
                  "\"over_100ms\":%ld,\"errors\":%d",
                  ms.size(), double(ms.size()) / seconds, at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back(), long(slow),
                  latencies.errors);
    return text;
}

QByteArray FloodJson(const FloodCounts& counts, int seconds) {
    char text[192];
    std::snprintf(text, sizeof text, "\"ok\":%d,\"no\":%d,\"503\":%d,\"other\":%d,\"answers_per_s\":%.1f",
                  counts.ok, counts.no, counts.busy, counts.other,
                  double(counts.ok + counts.no + counts.busy + counts.other) / seconds);
    return text;
}

bool PreparePlayers(const std::vector<Target>& targets, int players) {
    for (int i = 0; i < players; ++i) {
        const QHostAddress from = CallerAddress(CallerGroup::Players, i);
        const QByteArray answer = Exchange(targets[0], from, RegistrationBody(PlayerNick(i), PlayerPassword));
        if (answer != "ok" && answer != "is") {
            return std::fprintf(stderr, "cannot register %s: %s\n", PlayerNick(i).data(), answer.data()), false;
        }
        const QByteArray record = "nick=" + PlayerNick(i) + "&pw=" + PlayerPassword +
            "&crdvardlekon=30&crdvardlebest=0&crdvardlerating=" + QByteArray::number(i % 37 - 18) +
            "&crdvardleses=0&crdvardlekonl=30&crdvardlescore=0&crdvardleR1=0&crdvardleR2=#";
        Exchange(targets[0], from, record);
        for (const Target& target : targets) {
            if (!Exchange(target, from, LoginBody(PlayerNick(i), PlayerPassword)).startsWith('$')) {
                return std::fprintf(stderr, "cannot sign in %s\n", PlayerNick(i).data()), false;
            }
        }
    }
    return true;
}

void AddPlayers(Requesters& into, const std::vector<Target>& targets, int players, Latencies& latencies) {
    for (int i = 0; i < players; ++i) {
        const Target& target = targets[size_t(i) % targets.size()];
        const QByteArray login = PostBytes(target, "/account.php", LoginBody(PlayerNick(i), PlayerPassword));
        const QByteArray topTen = PostBytes(target, "/account.php", "crdvardlekon=0");
        auto signingIn = std::make_shared<bool>(false);
        into.push_back(std::make_unique<Requester>(
            target, CallerAddress(CallerGroup::Players, i),
            [=] {
                *signingIn = !*signingIn;
                return *signingIn ? login : topTen;
            },
            [&latencies](const Answered& a) {
                if (a.whole && a.status == 200 && a.payload.startsWith('$')) latencies.ms.push_back(a.ms);
                else ++latencies.errors;
            }));
    }
}

void AddFlooders(Requesters& into, const std::vector<Target>& targets, int flooders, FloodCounts& counts) {
    // Nicks of this run: "f", a run tag, the flooder, its count; at most 12 characters.
    const QByteArray run = QByteArray::number(QRandomGenerator::global()->bounded(36 * 36 * 36), 36).rightJustified(3, '0');
    for (int i = 0; i < flooders; ++i) {
        const Target& target = targets[size_t(i) % targets.size()];
        const QByteArray prefix = "f" + run + QByteArray::number(i, 36).rightJustified(2, '0');
        auto made = std::make_shared<int>(0);
        into.push_back(std::make_unique<Requester>(
            target, CallerAddress(CallerGroup::Flood, i),
            [=] {
                const QByteArray nick = prefix + QByteArray::number((*made)++, 36);
                return PostBytes(target, "/account.php", RegistrationBody(nick, FloodPassword));
            },
            [&counts](const Answered& a) {
                if (a.whole && a.status == 200 && a.payload == "ok") ++counts.ok;
                else if (a.whole && a.status == 200 && a.payload == "no") ++counts.no;
                else if (a.whole && a.status == 503) ++counts.busy;
                else ++counts.other;
            }));
    }
}

QByteArray FirstSignInsJson(const FirstSignIns& counts) {
    char text[128];
    std::snprintf(text, sizeof text, "\"signed_in\":%d,\"503\":%d,\"other\":%d,\"slowest_ms\":%.1f",
                  counts.signedIn, counts.busy, counts.other, counts.slowestMs);
    return text;
}

bool PrepareNewcomers(const Target& target, int newcomers) {
    for (int i = 0; i < newcomers; ++i) {
        const QByteArray answer = Exchange(target, CallerAddress(CallerGroup::Newcomers, i),
                                           RegistrationBody(NewcomerNick(i), PlayerPassword));
        if (answer != "ok" && answer != "is") {
            return std::fprintf(stderr, "cannot register %s: %s\n", NewcomerNick(i).data(), answer.data()), false;
        }
    }
    return true;
}

void AddNewcomers(Requesters& into, const std::vector<Target>& targets, int newcomers, int seconds,
                  FirstSignIns& counts) {
    for (int i = 0; i < newcomers; ++i) {
        const Target& target = targets[size_t(i) % targets.size()];
        const QByteArray login = PostBytes(target, "/account.php", LoginBody(NewcomerNick(i), PlayerPassword));
        const auto count = [&counts](const Answered& a) {
            if (a.whole && a.status == 200 && a.payload.startsWith('$')) {
                ++counts.signedIn;
                counts.slowestMs = std::max(counts.slowestMs, a.ms);
            } else if (a.whole && a.status == 503) {
                ++counts.busy;
            } else {
                ++counts.other;
            }
        };
        auto requester = std::make_unique<Requester>(target, CallerAddress(CallerGroup::Newcomers, i),
                                                     [login] { return login; }, count);
        Requester* once = requester.get();
        requester->setOnce();
        QTimer::singleShot((i + 1) * seconds * 1000 / (newcomers + 1), once, [once] { once->start(); });
        into.push_back(std::move(requester));
    }
}

void RunFor(Requesters& requesters, int seconds) {
    for (auto& r : requesters) {
        if (!r->once()) r->start();
    }
    QTimer::singleShot(seconds * 1000, qApp, [&requesters] {
        for (auto& r : requesters) r->stop();
        QTimer::singleShot(GraceMs, qApp, &QCoreApplication::quit);
    });
    QCoreApplication::exec();
}

}  // namespace vardle::bench
