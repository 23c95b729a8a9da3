#pragma once
// The main menu's statistics panel figures, read from the club server with the program's club
// requests: the world statistics, the first row of a World Top Ten table and the club's member
// count.
#include "render/club_figures.h"

namespace vardle::club {

struct ClubSession;
class ClubHttp;

class OnlineClubFigures final : public ClubFigures {
public:
    OnlineClubFigures(ClubSession& session, ClubHttp& http) : session_(session), http_(http) {}
    std::optional<WorldStatistics> ReadStatistics() override;
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable table) override;
    std::optional<qint64> ReadMemberCount() override;

private:
    ClubSession& session_;
    ClubHttp& http_;
};

}  // namespace vardle::club
