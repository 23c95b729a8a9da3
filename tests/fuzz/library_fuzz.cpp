// Resource libraries: any bytes are checked without a fault, and every entry of an index found
// valid lies inside the file and can be taken (or is refused) without reading past it.
#include "platform/rcc_index.h"

#include <cstdint>
#include <cstdlib>

// qUncompress warns about every damaged stream; the fuzzer makes millions of them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto size64 = static_cast<qint64>(size);
    const vardle::RccIndex index = vardle::ReadRccIndex(data, size64);
    if (!index.valid) return 0;
    for (const vardle::RccEntry& entry : index.files) {
        if (entry.dataOffset < 0 || entry.dataLength < 0 || entry.dataOffset + entry.dataLength > size64) std::abort();
        QByteArray bytes;
        if (vardle::RccEntryBytes(data, size64, entry, bytes) && !entry.zlib && bytes.size() != entry.dataLength)
            std::abort();
    }
    return 0;
}
