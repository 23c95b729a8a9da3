#include "club/online_figures.h"

#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/world_statistics.h"

namespace vardle::club {

template <typename Value, typename Ask>
std::optional<Value> OnlineClubFigures::Read(Figure<Value>& figure, Ask ask) {
    if (figure.Due()) {
        figure.asked = true;
        ++asking_;
        ask([this, &figure](std::optional<Value> value) {
            figure.value = std::move(value);
            figure.answeredAt.start();
            figure.asked = false;
            --asking_;
            if (answered_) answered_();
        });
    }
    return figure.value;
}

std::optional<WorldStatistics> OnlineClubFigures::ReadStatistics() {
    return Read(statistics_, [this](auto take) {
        StatisticsRequests(http_, session_.addresses.statistics)
            .ReadStatsThen(this, [take](std::optional<TQelStat> stat) {
                if (!stat) return take(std::nullopt);
                take(WorldStatistics{stat->StatX[0], stat->StatX[2], stat->StatX[3]});
            });
    });
}

std::optional<TopTenFirstRow> OnlineClubFigures::ReadTopTenFirstRow(WorldTable table) {
    return Read(leaders_[int(table)], [this, table](auto take) {
        RequestsFor(session_, http_).ReadRecordTableThen(int(table), this, [take](std::optional<RecordRows> rows) {
            if (!rows) return take(std::nullopt);
            const TQelRecord& first = (*rows)[0];
            take(TopTenFirstRow{first.Nick, first.Score, first.Empty() ? QString() : first.Country});
        });
    });
}

std::optional<qint64> OnlineClubFigures::ReadMemberCount() {
    return Read(members_, [this](auto take) {
        RequestsFor(session_, http_).ReadMemberCountThen(this, [this, take](std::optional<qint64> count) {
            if (count) session_.memberCount = count;
            take(count);
        });
    });
}

}  // namespace vardle::club
