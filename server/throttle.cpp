#include "server/throttle.h"

#include <algorithm>

namespace vardle::club {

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

}  // namespace vardle::club
