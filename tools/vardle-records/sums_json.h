#pragma once
// The three guard sums of a record file as a JSON array [all, even, third].
#include <QJsonArray>

#include "records/guarded_lines.h"

namespace vardle {

inline QJsonArray SumsJson(const ByteSums& sums) {
    return QJsonArray{static_cast<qint64>(sums.all), static_cast<qint64>(sums.even), static_cast<qint64>(sums.third)};
}

}  // namespace vardle
