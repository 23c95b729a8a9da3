// Request bodies reaching the club server: any bytes are split, percent-decoded and read as
// Windows-1251 without a fault, and what is taken keeps the limits the server promises.
#include "server/form.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QList<vardle::club::RawField>> fields = vardle::club::SplitFields(body);
    if (!fields) return 0;
    if (fields->isEmpty() || fields->size() > vardle::club::MostFields) std::abort();
    for (const vardle::club::RawField& field : *fields) {
        if (field.name.isEmpty() || field.name.size() > vardle::club::MostNameLength) std::abort();
        const std::optional<QByteArray> decoded = vardle::club::PercentDecoded(field.value);
        if (decoded && decoded->size() > field.value.size()) std::abort();  // decoding never grows a value
        for (const QByteArray& bytes : {field.value, decoded.value_or(QByteArray())}) {
            const std::optional<QString> text = vardle::club::FromWindows1251(bytes);
            if (text && vardle::club::ToWindows1251(*text) != bytes) std::abort();  // the code page round-trips
        }
    }
    return 0;
}
