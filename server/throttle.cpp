#include "server/throttle.h"

#include <algorithm>

namespace vardle::club {

double RateLimiter::tokensAt(const Bucket& bucket, qint64 nowMs) const {
    const qint64 elapsed = std::max<qint64>(0, nowMs - bucket.atMs);
    return std::min<double>(burst_, bucket.tokens + double(elapsed) * perMs_);
}

bool RateLimiter::take(const QString& key, qint64 nowMs) {
    QMutexLocker lock(&mutex_);
    if (buckets_.size() >= MostKeys) {
        buckets_.removeIf([&](const auto& entry) { return tokensAt(entry.value(), nowMs) >= burst_; });
        if (buckets_.size() >= MostKeys) buckets_.clear();
    }
    auto found = buckets_.find(key);
    if (found == buckets_.end()) found = buckets_.insert(key, Bucket{double(burst_), nowMs});
    Bucket& bucket = found.value();
    bucket.tokens = tokensAt(bucket, nowMs);
    bucket.atMs = nowMs;
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

}  // namespace vardle::club
