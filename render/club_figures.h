#pragma once
// What the main menu's statistics panel asks of the club's services: the world statistics, the
// first row of a World Top Ten table and the count of club members. Each answer is empty when no
// club server answered.
#include <QString>

#include <optional>

namespace vardle {

struct WorldStatistics {
    qint64 gamesWithPc = 0;  // games played against the computer, all players together
    qint64 peopleWon = 0;    // of those, games a person won
    qint64 peopleLost = 0;   // and games a person lost
};

// The first row of a World Top Ten table; a table without rows has the nick "#".
struct TopTenFirstRow {
    QString nick;
    qint64 score = 0;
    QString country;  // the flag code of the player's country
};

// World Top Ten tables the panel shows the leader of.
enum WorldTable : int { WindowsPlayersTable = 4, AndroidPlayersTable = 104, AccountPlayersTable = 304 };

class ClubFigures {
public:
    virtual ~ClubFigures() = default;
    virtual std::optional<WorldStatistics> ReadStatistics() = 0;
    virtual std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable table) = 0;
    virtual std::optional<qint64> ReadMemberCount() = 0;
};

// The program has no club connection yet: every request goes unanswered.
class NoClubConnection final : public ClubFigures {
public:
    std::optional<WorldStatistics> ReadStatistics() override { return std::nullopt; }
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable) override { return std::nullopt; }
    std::optional<qint64> ReadMemberCount() override { return std::nullopt; }
};

}  // namespace vardle
