#include "club/online_figures.h"

#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/world_statistics.h"

namespace vardle::club {

std::optional<WorldStatistics> OnlineClubFigures::ReadStatistics() {
    TQelStat stat;
    if (!StatisticsRequests(http_, session_.addresses.statistics).ReadStats(stat)) return std::nullopt;
    return WorldStatistics{stat.StatX[0], stat.StatX[2], stat.StatX[3]};
}

std::optional<TopTenFirstRow> OnlineClubFigures::ReadTopTenFirstRow(WorldTable table) {
    RecordRows rows;
    if (!RequestsFor(session_, http_).ReadRecordTable(int(table), rows)) return std::nullopt;
    const TQelRecord& first = rows[0];
    return TopTenFirstRow{first.Nick, first.Score, first.Empty() ? QString() : first.Country};
}

std::optional<qint64> OnlineClubFigures::ReadMemberCount() {
    std::optional<qint64> count = RequestsFor(session_, http_).ReadMemberCount();
    if (count) session_.memberCount = count;
    return count;
}

}  // namespace vardle::club
