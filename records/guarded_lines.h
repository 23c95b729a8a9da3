#pragma once
// What the guarded record files (club and history) share: their lines, and the three sums of byte
// values that guard them: all characters, those at even positions and those at positions divisible
// by three (positions 1-based).
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

namespace vardle {

struct ByteSums {
    std::int64_t all = 0, even = 0, third = 0;
    friend bool operator==(const ByteSums&, const ByteSums&) = default;
    ByteSums& operator+=(const ByteSums& other);
};

// Adds `bytes` to `sums`, its first byte at position `position` + 1; `position` moves past them.
void AddByteSums(ByteSums& sums, QByteArrayView bytes, std::int64_t& position);

// Lines split at LF with a CR before it dropped; a last line without its end still counts.
QList<QByteArray> SplitFileLines(const QByteArray& bytes);

}  // namespace vardle
