// History files: any bytes are checked without a fault; the records of a valid file read as
// entries and write back as a valid file.
#include "records/history.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;  // refused before parsing
    vardle::HistoryFileCheck check;
    vardle::CheckHistoryBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), check);
    if (!check.valid) return 0;
    vardle::HistoryEntries(check);
    vardle::HistoryFileCheck again;
    vardle::CheckHistoryBytes(vardle::HistoryFileBytes(check.recordLines), again);
    if (!again.valid || again.recordLines != check.recordLines) std::abort();
    return 0;
}
