// Uploaded photos: any bytes are checked without a fault, and a photo taken stops being taken once
// its last byte is cut.
#include "server/club.h"
#include "server/jpeg_check.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(vardle::server::MostPhotoBytes)) return 0;  // refused before the check
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    using vardle::server::IsWholeJpeg;
    if (!IsWholeJpeg(bytes, vardle::server::PhotoWidth, vardle::server::PhotoHeight)) return 0;
    if (IsWholeJpeg(bytes.chopped(1), vardle::server::PhotoWidth, vardle::server::PhotoHeight)) std::abort();
    return 0;
}
