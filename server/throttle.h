#pragma once
// A pace per key (a nick, an address): a burst, then so many a minute. Kept in memory, safe to use
// from several threads, and bounded: when it holds too many keys, the ones back at a full burst go.
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QString>
#include <QStringList>

namespace vardle::server {

// An IPv4 caller seen through a dual-stack socket is shown as IPv4, so the HTTP side and the
// tournament's tables name one caller alike.
QString AddressText(const QHostAddress& address);

// What one caller controls of its address, for counting and capping: an IPv4 address whole, an IPv6
// address's /64 network (a home or a machine gets a whole /64, so single IPv6 addresses count nothing).
QString CallerKey(const QString& address);

class RateLimiter {
public:
    RateLimiter(double perMinute, int burst) : perMs_(perMinute / 60000.0), burst_(burst) {}

    // True, and one taken from each, when every key is within its pace at nowMs; a refusal takes
    // nothing, so a caller held back by one key does not use up another.
    bool take(const QStringList& keys, qint64 nowMs);

    static constexpr int MostKeys = 100000;

private:
    struct Bucket {
        double tokens = 0;
        qint64 atMs = 0;
    };
    double tokensAt(const Bucket& bucket, qint64 nowMs) const;

    QMutex mutex_;
    double perMs_;
    int burst_;
    QHash<QString, Bucket> buckets_;
};

}  // namespace vardle::server
