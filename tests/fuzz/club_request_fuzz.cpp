// Request bodies reaching the club server: any bytes are split, percent-decoded and read as
// Windows-1251 without a fault, and what is taken keeps the limits the server promises.
#include "server/form.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QList<vardle::server::RawField>> fields = vardle::server::SplitFields(body);
    if (!fields) return 0;
    if (fields->isEmpty() || fields->size() > vardle::server::MostFields) std::abort();
    for (const vardle::server::RawField& field : *fields) {
        if (field.name.isEmpty() || field.name.size() > vardle::server::MostNameLength) std::abort();
        const std::optional<QByteArray> decoded = vardle::server::PercentDecoded(field.value);
        if (decoded && decoded->size() > field.value.size()) std::abort();  // decoding never grows a value
        for (const QByteArray& bytes : {field.value, decoded.value_or(QByteArray())}) {
            const std::optional<QString> text = vardle::server::FromWindows1251(bytes);
            if (text && vardle::server::ToWindows1251(*text) != bytes) std::abort();  // the code page round-trips
        }
    }
    return 0;
}
