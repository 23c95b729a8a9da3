// Four members play a whole tournament game at one table of a real vardle-club, each player a
// vardle-sim process: every player prints the same deal lines, the scores end where the rules put
// them, and the tournament figures the lobby reads change with the game.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>

#include "tests/server/club_harness.h"

namespace vardle::server::testing {
namespace {

constexpr int GameDeals = 30;
const QString Password = "secret1";

// Headless players answer at once, far above the pace a person's program keeps; the tables take
// any free ports (the players read them from the tournament script).
std::unique_ptr<ClubServer> StartClubWithTournament() {
    return std::make_unique<ClubServer>(QStringList{"--tournament-port", "0", "--tournament-frame-rate", "100000"});
}

struct Player {
    QString nick;
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QStringList lines;
};

void StartPlayer(Player& p, quint16 clubPort, int table, int deals) {
    p.process->start(VARDLE_SIM_PROGRAM, {"--tournament", "127.0.0.1:" + QString::number(clubPort), "--account",
                                          p.nick + ":" + Password, "--table", QString::number(table), "--deals",
                                          QString::number(deals)});
}

// Waits for every player, bounded; the lines each one printed.
void Finish(std::vector<Player>& players, int seconds) {
    for (Player& p : players) {
        if (!p.process->waitForFinished(seconds * 1000)) p.process->kill();
        p.process->waitForFinished(5000);
        p.lines = QString::fromUtf8(p.process->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
}

QList<int> SeatScores(const QString& line) {
    const QJsonArray scores = QJsonDocument::fromJson(line.toUtf8()).object()["scores"].toArray();
    QList<int> out;
    for (const auto& s : scores) out << s.toInt();
    return out;
}

QStringList OwnStats(ClubServer& club, const QString& nick) {
    return Words(club.post("/tournament.php", PlainBody({{"readrating4", "0"}, {"nick", nick}})).body);
}

TEST(TournamentWholeGame, FourPlayersPlayThirtyDealsAndTheFiguresChange) {
    auto club = StartClubWithTournament();
    ASSERT_TRUE(club->started()) << club->failure().toStdString();
    std::vector<Player> players(4);
    for (int k = 0; k < 4; ++k) {
        players[k].nick = "Tour" + QString::number(k + 1);
        ASSERT_EQ(Register(*club, players[k].nick, Password).body, "ok");
        EXPECT_EQ(OwnStats(*club, players[k].nick).value(1), "-1") << "no tournament game yet";
    }
    for (Player& p : players) StartPlayer(p, club->port(), 3, GameDeals);
    Finish(players, 240);

    for (Player& p : players) {
        SCOPED_TRACE(p.nick.toStdString());
        EXPECT_EQ(p.process->exitCode(), 0) << p.process->readAllStandardError().toStdString();
        EXPECT_EQ(p.lines.size(), GameDeals);
        EXPECT_EQ(p.lines, players[0].lines) << "every table saw the same deals, in tournament numbering";
    }
    ASSERT_EQ(players[0].lines.size(), GameDeals);
    // The stakes only move between the seats: after the last deal the bank is divided and the four
    // scores sum to nothing.
    const QList<int> last = SeatScores(players[0].lines.back());
    ASSERT_EQ(last.size(), 4);
    EXPECT_EQ(last[0] + last[1] + last[2] + last[3], 0);
    const QJsonObject lastDeal = QJsonDocument::fromJson(players[0].lines.back().toUtf8()).object();
    EXPECT_EQ(lastDeal["bank"].toInt(), 0);

    // Each member played one game; its tournament score is its seat's game score.
    QMap<QString, int> scoreOf;
    for (Player& p : players) {
        const QStringList stats = OwnStats(*club, p.nick);  // "" Score Rating Kon
        ASSERT_EQ(stats.size(), 4) << p.nick.toStdString();
        EXPECT_EQ(stats[3], "1") << p.nick.toStdString();
        scoreOf[p.nick] = stats[1].toInt();
    }
    QList<int> seatScores = last, memberScores = scoreOf.values();
    std::sort(seatScores.begin(), seatScores.end());
    std::sort(memberScores.begin(), memberScores.end());
    EXPECT_EQ(memberScores, seatScores) << "the members' scores are the four seats' game scores";

    const auto top = Rows(club->post("/tournament.php", ListBody({{"top10s4", "0"}, {"nick", "z"}})).body);
    ASSERT_EQ(top.size(), 4);
    for (int k = 0; k < 4; ++k) {
        ASSERT_EQ(top[k].size(), 7);
        EXPECT_EQ(top[k][1], QString::number(k + 1)) << "places";
        EXPECT_EQ(top[k][6].toInt(), scoreOf.value(top[k][2])) << "the value is the member's score";
        EXPECT_EQ(top[k][4], "1-001") << "the country code, which the top ten shows as a flag";
        if (k > 0) {
            EXPECT_GE(top[k - 1][6].toInt(), top[k][6].toInt()) << "best first";
        }
    }
    const auto games = Rows(club->post("/tournament.php", ListBody({{"top10k4", "0"}, {"nick", "z"}})).body);
    ASSERT_EQ(games.size(), 4);
    for (const QStringList& row : games) EXPECT_EQ(row.value(6), "1");
}

TEST(TournamentWholeGame, PlayersRefuseWhatTheyCannotDo) {
    struct Case {
        QStringList arguments;
        const char* error;
    } cases[] = {
        {{"--tournament", "10.0.0.1:8066", "--account", "a:b", "--table", "1", "--deals", "1"},
         "--tournament needs 127.0.0.1:PORT"},
        {{"--tournament", "127.0.0.1:8066", "--account", "nopassword", "--table", "1", "--deals", "1"},
         "--tournament needs --account NICK:PASSWORD"},
        {{"--tournament", "127.0.0.1:8066", "--account", "a:b", "--table", "11", "--deals", "1"},
         "--tournament needs --table 1..10"},
        {{"--tournament", "127.0.0.1:8066", "--account", "a:b", "--table", "1", "--deals", "31"},
         "a tournament game is 1 to 30 deals"},
    };
    for (const Case& c : cases) {
        QProcess sim;
        sim.start(VARDLE_SIM_PROGRAM, c.arguments);
        ASSERT_TRUE(sim.waitForFinished(20000));
        EXPECT_EQ(sim.exitCode(), 2);
        EXPECT_TRUE(sim.readAllStandardError().contains(c.error)) << c.error;
    }
}

}  // namespace
}  // namespace vardle::server::testing
