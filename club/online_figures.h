#pragma once
// The main menu's statistics panel figures, read from the club server with the program's club
// requests: the world statistics, the first row of a World Top Ten table and the club's member
// count. They are asked without waiting: a read gives what the club last answered and, when that
// is older than FreshMs, asks again; the panel is drawn again when the answer comes.
#include <QElapsedTimer>
#include <QObject>

#include <map>

#include "render/club_figures.h"

namespace vardle::club {

struct ClubSession;
class ClubHttp;

class OnlineClubFigures final : public QObject, public ClubFigures {
public:
    // An answer this young is shown without asking again (the panel changes once a minute).
    static constexpr int FreshMs = 30000;

    OnlineClubFigures(ClubSession& session, ClubHttp& http) : session_(session), http_(http) {}
    std::optional<WorldStatistics> ReadStatistics() override;
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable table) override;
    std::optional<qint64> ReadMemberCount() override;
    bool Asking() const override { return asking_ > 0; }
    void WhenAnswered(std::function<void()> answered) override { answered_ = std::move(answered); }

private:
    // One figure as last answered, and whether it is being asked for now.
    template <typename Value>
    struct Figure {
        std::optional<Value> value;
        QElapsedTimer answeredAt;
        bool asked = false;
        bool Due() const { return !asked && (!answeredAt.isValid() || answeredAt.hasExpired(FreshMs)); }
    };
    // Starts an ask for `figure` when one is due; `ask` gets the function that takes the answer.
    template <typename Value, typename Ask>
    std::optional<Value> Read(Figure<Value>& figure, Ask ask);

    ClubSession& session_;
    ClubHttp& http_;
    Figure<WorldStatistics> statistics_;
    std::map<int, Figure<TopTenFirstRow>> leaders_;
    Figure<qint64> members_;
    int asking_ = 0;
    std::function<void()> answered_;
};

}  // namespace vardle::club
