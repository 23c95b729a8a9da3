#pragma once
// What the main menu's statistics panel asks of the club's services: the world statistics, the
// first row of a World Top Ten table and the count of club members. Each answer is empty when no
// club server answered. A club that answers later gives what it last read at once and asks again
// in the background; the panel is drawn again when the answer is in.
#include <QString>

#include <functional>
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
    // True while an answer is awaited: an empty read then means "not yet", not "no connection".
    virtual bool Asking() const { return false; }
    // `answered` is called whenever an answer came in, so that what shows it is drawn again.
    virtual void WhenAnswered(std::function<void()> answered) { (void)answered; }
};

// The program has no club connection yet: every request goes unanswered.
class NoClubConnection final : public ClubFigures {
public:
    std::optional<WorldStatistics> ReadStatistics() override { return std::nullopt; }
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable) override { return std::nullopt; }
    std::optional<qint64> ReadMemberCount() override { return std::nullopt; }
};

}  // namespace vardle
