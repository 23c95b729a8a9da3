#pragma once
// The index of a Qt binary resource file (`rcc --binary`), read and checked by ourselves.
//
// Qt's own registration of such a file checks only its header and then trusts every offset in
// it, so a cut or damaged library crashed the program. Here every tree node, name and data block
// is checked to lie inside the file before anything is taken from it.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vardle {

struct RccEntry {
    QString name;             // as stored ("Ch06Med.png")
    qint64 dataOffset = 0;    // where the stored bytes start in the file
    qint64 dataLength = 0;    // how many bytes are stored
    bool zlib = false;        // stored as qCompress output (size, then a zlib stream)
    bool zstd = false;        // stored compressed with Zstandard, which we do not read
    qint64 unpackedSize = 0;  // for zlib: the size it unpacks to
};

struct RccIndex {
    bool valid = false;
    QString problem;               // why the file is no usable resource file
    std::vector<RccEntry> files;   // the files at the root of the tree, in stored order
};

// The largest resource a library may hold once unpacked.
constexpr qint64 MostRccResourceBytes = 64 << 20;

// Checks the whole container: header, every node of the tree (each reached once), every name and
// every data block, the unpacked size of compressed entries.
RccIndex ReadRccIndex(const uchar* data, qint64 size);

// The bytes of one entry of a checked index (unpacked when compressed); false when it cannot be
// unpacked.
bool RccEntryBytes(const uchar* data, qint64 size, const RccEntry& entry, QByteArray& bytes);

}  // namespace vardle
