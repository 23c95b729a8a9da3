#include "server/throttle.h"

#include <QHostAddress>
#include <algorithm>

namespace vardle::server {

QString AddressText(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

QString CallerKey(const QString& address) {
    const QHostAddress parsed(address);
    if (parsed.protocol() != QAbstractSocket::IPv6Protocol) return address;
    bool v4 = false;
    parsed.toIPv4Address(&v4);
    if (v4) return address;
    Q_IPV6ADDR bytes = parsed.toIPv6Address();
    for (int i = 8; i < 16; ++i) bytes[i] = 0;
    return QHostAddress(bytes).toString() + QStringLiteral("/64");
}

double RateLimiter::tokensAt(const Bucket& bucket, qint64 nowMs) const {
    const qint64 elapsed = std::max<qint64>(0, nowMs - bucket.atMs);
    return std::min<double>(burst_, bucket.tokens + double(elapsed) * perMs_);
}

bool RateLimiter::take(const QStringList& keys, qint64 nowMs) {
    QMutexLocker lock(&mutex_);
    if (buckets_.size() + keys.size() > MostKeys) {
        buckets_.removeIf([&](const auto& entry) { return tokensAt(entry.value(), nowMs) >= burst_; });
        if (buckets_.size() + keys.size() > MostKeys) buckets_.clear();
    }
    for (const QString& key : keys) {
        const auto found = buckets_.constFind(key);
        if (found != buckets_.constEnd() && tokensAt(found.value(), nowMs) < 1) return false;
    }
    for (const QString& key : keys) {
        auto found = buckets_.find(key);
        if (found == buckets_.end()) found = buckets_.insert(key, Bucket{double(burst_), nowMs});
        found->tokens = tokensAt(found.value(), nowMs) - 1;
        found->atMs = nowMs;
    }
    return true;
}

}  // namespace vardle::server
