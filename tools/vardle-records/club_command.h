#pragma once
#include <QString>

namespace vardle {

// Prints the club file at `path` as JSON; 0 sound, 2 damaged, 1 missing or unreadable.
int ShowClub(const QString& path);

}  // namespace vardle
