/*
 * Holds the two helpers the guarded record files share: the running byte sums that guard them, and
 * the splitting of file bytes into lines.
 */
#include "records/guarded_lines.h"

namespace vardle {

ByteSums& ByteSums::operator+=(const ByteSums& other) {
    all += other.all;
    even += other.even;
    third += other.third;
    return *this;
}

void AddByteSums(ByteSums& sums, QByteArrayView bytes, std::int64_t& position) {
    for (char c : bytes) {
        // Position advances before the test, so counting is 1-based: positions 2 and 4 go into
        // even, 3 and 6 into third.
        ++position;
        // The byte is read unsigned, so every value added is 0 to 255.
        const int value = static_cast<unsigned char>(c);
        sums.all += value;
        if (position % 2 == 0) sums.even += value;
        if (position % 3 == 0) sums.third += value;
    }
}

QList<QByteArray> SplitFileLines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    return lines;
}

}  // namespace vardle
