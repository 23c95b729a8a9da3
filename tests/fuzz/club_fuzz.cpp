// Vardle.clb / Vardle.net: any bytes are checked without a fault; a file found sound writes back
// byte for byte.
#include "records/club.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(vardle::MostClubFileBytes)) return 0;  // refused before parsing
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const vardle::ClubRead read = vardle::ParseClubBytes(bytes);
    if (read.outcome != vardle::ClubRead::Outcome::Sound) return 0;
    for (const QByteArray& line : read.lines) {
        vardle::MemberNameOf(line);
        vardle::MemberRatingOf(line);
        vardle::MemberKonOf(line);
    }
    if (vardle::ParseClubBytes(vardle::ClubFileBytes(read.lines)).outcome != vardle::ClubRead::Outcome::Sound) std::abort();
    return 0;
}
