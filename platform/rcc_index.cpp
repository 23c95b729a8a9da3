#include "platform/rcc_index.h"

#include <QtEndian>

#include <cstring>
#include <deque>

namespace vardle {
namespace {

constexpr quint16 FlagCompressed = 0x01, FlagDirectory = 0x02, FlagCompressedZstd = 0x04;

// Reads big-endian numbers only after checking they lie inside the file.
class Bytes {
public:
    Bytes(const uchar* data, qint64 size) : data_(data), size_(size) {}
    bool Has(qint64 at, qint64 length) const { return at >= 0 && length >= 0 && at <= size_ && length <= size_ - at; }
    quint32 U32(qint64 at) const { return qFromBigEndian<quint32>(data_ + at); }
    quint16 U16(qint64 at) const { return qFromBigEndian<quint16>(data_ + at); }
    const uchar* At(qint64 at) const { return data_ + at; }

private:
    const uchar* data_;
    qint64 size_;
};

RccIndex Broken(const QString& problem) {
    RccIndex index;
    index.problem = problem;
    return index;
}

}  // namespace

RccIndex ReadRccIndex(const uchar* data, qint64 size) {
    const Bytes file(data, size);
    if (!file.Has(0, 20) || std::memcmp(data, "qres", 4) != 0) return Broken(QStringLiteral("no resource file header"));
    const quint32 version = file.U32(4);
    if (version < 1 || version > 3) return Broken(QStringLiteral("unknown format version %1").arg(version));
    if (version >= 3 && !file.Has(0, 24)) return Broken(QStringLiteral("the header is cut short"));
    const qint64 tree = file.U32(8), payload = file.U32(12), names = file.U32(16);
    if (!file.Has(tree, 0) || !file.Has(payload, 0) || !file.Has(names, 0))
        return Broken(QStringLiteral("an offset in the header lies past the end"));

    const qint64 nodeSize = version >= 2 ? 22 : 14;
    const qint64 nodeCount = (size - tree) / nodeSize;
    if (nodeCount < 1) return Broken(QStringLiteral("there is no tree"));
    auto nodeAt = [&](qint64 node) { return tree + node * nodeSize; };

    auto readName = [&](qint64 node, QString& name) {
        const qint64 at = names + file.U32(nodeAt(node));
        if (!file.Has(at, 6)) return false;
        const qint64 length = file.U16(at);
        if (!file.Has(at + 6, 2 * length)) return false;
        name.resize(length);
        for (qint64 i = 0; i < length; ++i) name[i] = QChar(file.U16(at + 6 + 2 * i));
        return true;
    };

    RccIndex index;
    std::vector<bool> reached(static_cast<size_t>(nodeCount), false);
    std::deque<qint64> folders{0};
    reached[0] = true;
    if (!(file.U16(nodeAt(0) + 4) & FlagDirectory)) return Broken(QStringLiteral("the root is not a folder"));
    while (!folders.empty()) {
        const qint64 folder = folders.front();
        folders.pop_front();
        const qint64 count = file.U32(nodeAt(folder) + 6), first = file.U32(nodeAt(folder) + 10);
        // rcc lays the tree out level by level, so children always follow their folder.
        if (count > 0 && (first <= folder || first >= nodeCount || count > nodeCount - first))
            return Broken(QStringLiteral("node %1 points to children outside the tree").arg(folder));
        for (qint64 child = first; child < first + count; ++child) {
            if (reached[static_cast<size_t>(child)]) return Broken(QStringLiteral("node %1 is reached twice").arg(child));
            reached[static_cast<size_t>(child)] = true;
            const qint64 at = nodeAt(child);
            RccEntry entry;
            if (!readName(child, entry.name)) return Broken(QStringLiteral("the name of node %1 lies past the end").arg(child));
            const quint16 flags = file.U16(at + 4);
            if (flags & FlagDirectory) {
                folders.push_back(child);
                continue;
            }
            const qint64 block = payload + file.U32(at + 10);
            if (!file.Has(block, 4)) return Broken(QStringLiteral("the data of %1 lies past the end").arg(entry.name));
            entry.dataOffset = block + 4;
            entry.dataLength = file.U32(block);
            if (!file.Has(entry.dataOffset, entry.dataLength))
                return Broken(QStringLiteral("the data of %1 runs past the end").arg(entry.name));
            entry.zstd = flags & FlagCompressedZstd;
            entry.zlib = !entry.zstd && (flags & FlagCompressed);
            if (entry.zlib) {
                if (entry.dataLength < 4) return Broken(QStringLiteral("the compressed data of %1 is cut short").arg(entry.name));
                entry.unpackedSize = file.U32(entry.dataOffset);
                if (entry.unpackedSize > MostRccResourceBytes)
                    return Broken(QStringLiteral("%1 would unpack to %2 bytes").arg(entry.name).arg(entry.unpackedSize));
            }
            if (folder == 0) index.files.push_back(entry);
        }
    }
    index.valid = true;
    return index;
}

bool RccEntryBytes(const uchar* data, qint64 size, const RccEntry& entry, QByteArray& bytes) {
    bytes.clear();
    if (!Bytes(data, size).Has(entry.dataOffset, entry.dataLength) || entry.zstd) return false;
    const uchar* stored = data + entry.dataOffset;
    if (!entry.zlib) {
        bytes = QByteArray(reinterpret_cast<const char*>(stored), static_cast<qsizetype>(entry.dataLength));
        return true;
    }
    if (entry.unpackedSize == 0) return true;
    bytes = qUncompress(stored, static_cast<qsizetype>(entry.dataLength));
    return bytes.size() == entry.unpackedSize;
}

}  // namespace vardle
