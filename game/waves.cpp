/*
 * Maps each Wave to its resource name through one table indexed by the enum's value, and maps a
 * name back by a linear search of the same table, so the table's entries must stay in Wave order.
 */
#include "waves.h"

namespace vardle {
namespace {

// In the order of Wave.
constexpr const char* WaveNames[WaveCount] = {
    "WTasoKo", "WOpenFo", "WDiPass", "WWrongs", "WToVard", "WToVese", "WDiPlay", "WToGrus",
    "WToIn_5", "WToObyz", "WToMenK", "WHodsDo", "WToPrik", "WToAlls", "WTo16Bk", "WKoBadX",
    "WKoGutX", "WKoGood", "WKoBads", "WFiBest", "WFiGood", "WFiBads", "STimerA", "STimerB",
};

}  // namespace

const char* WaveName(Wave wave) {
    const int i = static_cast<int>(wave);
    // A value outside 0..WaveCount-1 gets an empty name instead of reading past the table.
    return i >= 0 && i < WaveCount ? WaveNames[i] : "";
}

std::optional<Wave> WaveFromName(std::string_view name) {
    // Only an exact match counts, including letter case.
    for (int i = 0; i < WaveCount; ++i)
        if (name == WaveNames[i]) return static_cast<Wave>(i);
    return std::nullopt;
}

}  // namespace vardle
