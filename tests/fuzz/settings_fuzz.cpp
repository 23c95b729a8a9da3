// Vardle.ini: any bytes are read without a fault, and what was read is written so that it reads
// back whole and unchanged.
#include "records/settings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > static_cast<size_t>(vardle::MostSettingsFileBytes)) return 0;  // refused before parsing
    vardle::Settings settings;
    vardle::ParseOptions(settings, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    vardle::Settings again;
    const vardle::LoadReport report = vardle::ParseOptions(again, vardle::SettingsFileBytes(settings));
    if (report.outcome != vardle::LoadReport::Outcome::Complete) std::abort();
    if (vardle::SettingsFileBytes(again) != vardle::SettingsFileBytes(settings)) std::abort();
    return 0;
}
