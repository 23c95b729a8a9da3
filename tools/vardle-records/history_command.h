#pragma once
#include <QString>

namespace vardle {

// Prints the history file at `path` as JSON with whether its guard sums hold; 0 sound, 2 damaged,
// 1 missing or unreadable.
int ShowHistory(const QString& path);

}  // namespace vardle
