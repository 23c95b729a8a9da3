// The world statistics against the fake club: the bodies byte for byte, the answer read (and a
// damaged one), the start report's InstallReported, the game report's figures, the statistics
// window with its like, and "No Connect" when nothing answers.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <QLabel>
#include <QTcpServer>

#include "club/club_http.h"
#include "club/club_session.h"
#include "club/online_figures.h"
#include "club/world_statistics.h"
#include "records/settings.h"
#include "records/windows/end_game.h"
#include "render/cards_button.h"
#include "tests/club/fake_club_server.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;
using vardle::testing::TestServices;

// A well-formed answer, read in order: 120, 45 and 7 into Stat1 to Stat3, Ann into Stat4, then
// StatX from 300 on. The 5 lands in StatY, and the # before the closing * lands in StatZ. The
// fixture returns this row for the read request, so the window and panel tests below all see these
// numbers.
constexpr char StatsRow[] = "$ 120 45 7 Ann 300 12 9000 1500 60 4 0 0 0 0 0 0 5 #*";

// The read goes through ListBody and the reports go through PlainBody. Every body starts with
// gid=4. The like's nick is expected as the bytes Cp1251 makes of it.
TEST(StatisticsBodies, AreSentByteForByte) {
    EXPECT_EQ(ListBody(StatisticsRequests::ReadStatsFields()), "gid=4");
    EXPECT_EQ(PlainBody(StatisticsRequests::ReportStartFields(true)), "gid=4&stat1=1&stat2=1");
    EXPECT_EQ(PlainBody(StatisticsRequests::ReportStartFields(false)), "gid=4&stat1=1&stat2=0");
    EXPECT_EQ(PlainBody(StatisticsRequests::ReportLikeFields(QStringLiteral("Аня"))),
              "gid=4&stat3=1&stat4=" + Cp1251(QStringLiteral("Аня")));
    // The report is zero-based but named from R1: report[0]=3 is sent as R1=3 and report[3]=150 as
    // R4=150. All twelve fields are sent, zeros included.
    GameReport report{};
    report[0] = 3;
    report[3] = 150;
    EXPECT_EQ(PlainBody(StatisticsRequests::ReportGameFields(report)),
              "gid=4&R1=3&R2=0&R3=0&R4=150&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0");
}

TEST(StatisticsAnswer, FillsTheFieldsAndSurvivesDamage) {
    TQelStat stat;
    StatisticsRequests::ReadStatsAnswer(StatsRow, stat);
    EXPECT_EQ(stat.Stat1, 120);
    EXPECT_EQ(stat.Stat2, 45);
    EXPECT_EQ(stat.Stat3, 7);
    EXPECT_EQ(stat.Stat4, QStringLiteral("Ann"));
    EXPECT_EQ(stat.StatX[0], 300);
    EXPECT_EQ(stat.StatX[5], 4);
    EXPECT_EQ(stat.StatY, 5);
    EXPECT_EQ(stat.StatZ, QStringLiteral("#"));
    // The first pass starts from the filled 300 above, so StatX[0] reading 0 shows that a damaged
    // answer clears the earlier figures rather than keeping them. The overflowing count must still
    // leave Stat1 non-negative.
    const QByteArray damaged[] = {"", "no", "$", "$ x y z", "$ 1 2", "$ 99999999999999 2 3 A", "\xff\xfe$$$***"};
    for (const QByteArray& answer : damaged) {
        StatisticsRequests::ReadStatsAnswer(answer, stat);
        EXPECT_GE(stat.Stat1, 0) << answer.toStdString();
        EXPECT_EQ(stat.StatX[0], 0) << answer.toStdString();
    }
    // A short row still fills what it reaches (Stat2=2), while Stat4, past the row's end, holds
    // "#".
    StatisticsRequests::ReadStatsAnswer("$ 1 2", stat);
    EXPECT_EQ(stat.Stat2, 2);
    EXPECT_EQ(stat.Stat4, QStringLiteral("#"));
}

// Traced cases: deals 12 goes to R1; a negative score is reported by size in R4 (-340 gives 340)
// and a positive one in R3. kon 600 sets R2=1 where 610 leaves it 0. In network and tournament
// games only the host, and in a tournament only the hosted first seat, reports anything (R5 or
// R6); every other seat sends an all-zero report.
TEST(GameReportTest, CountsOnlyWhatTheGameWas) {
    GameEndInput pc;
    pc.deals = 12;
    pc.kon = 600;
    pc.score = -340;
    GameEndInput won = pc;
    won.kon = 610;
    won.score = 500;
    GameEndInput lan = pc;
    lan.lanGame = true;
    GameEndInput tour = pc;
    tour.tournament = true;
    const struct {
        const char* name;
        GameEndInput input;
        bool hosted, seatOne;
        GameReport report;
    } cases[] = {
        {"lost cycle end", pc, false, false, {12, 1, 0, 340}},
        {"won mid cycle", won, false, false, {12, 0, 500, 0}},
        {"network host", lan, true, false, {0, 0, 0, 0, 30}},
        {"network guest", lan, false, false, {}},
        {"tournament seat 1", tour, true, true, {0, 0, 0, 0, 0, 1}},
        {"tournament other seat", tour, false, false, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameReportOf(c.input, c.hosted, c.seatOne), c.report) << c.name;
}

class StatisticsTest : public ::testing::Test {
protected:
    // Clearing InstallReported and LikeSent makes each test start as an unreported install that
    // has not liked yet.
    void SetUp() override {
        CurrentSettings() = Settings();
        CurrentSettings().InstallReported = 0;
        CurrentSettings().LikeSent = 0;
        session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
        // Only /statistics is served. The read body gets StatsRow and every report gets
        // statusAnswer, which a test sets to "$ no#" to make the club refuse.
        server.answerFor = [this](const SeenRequest& r) {
            if (r.path != "/statistics") return QByteArray("no");
            if (r.body == "gid=4") return QByteArray(StatsRow);
            return QByteArray(statusAnswer);
        };
    }
    // Restores defaults so a nick or flag written by one test does not leak into the next.
    void TearDown() override { CurrentSettings() = Settings(); }
    // The probe only borrows a free local port; it closes when this returns, so requests to that
    // port find nothing listening.
    void Unplug() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        session.addresses = DefaultAddresses(QUrl(QStringLiteral("http://127.0.0.1:%1/directory").arg(probe.serverPort())));
    }
    QByteArray statusAnswer = "$ ok#";
    TestServices services;
    FakeClubServer server;
    ClubHttp http;
    ClubSession session;
};

// A refused first start leaves InstallReported false, so the next start again says stat2=1; only
// an accepted one is saved, and later starts say stat2=0.
TEST_F(StatisticsTest, AFailedFirstStartIsReportedAsFirstAgain) {
    statusAnswer = "$ no#";
    ReportProgramStart(http, session.addresses.statistics, QString());
    EXPECT_FALSE(CurrentSettings().InstallReported);
    ReportProgramStart(http, session.addresses.statistics, QString());
    ASSERT_EQ(server.Requests().size(), 2);
    EXPECT_EQ(server.Requests()[0].body, "gid=4&stat1=1&stat2=1");
    EXPECT_EQ(server.Requests()[1].body, "gid=4&stat1=1&stat2=1");
    statusAnswer = "$ ok#";
    ReportProgramStart(http, session.addresses.statistics, QString());
    EXPECT_TRUE(CurrentSettings().InstallReported);
    Settings written;
    LoadOptions(written, SettingsFilePath());
    EXPECT_TRUE(written.InstallReported) << "the settings file keeps the counted start";
    ReportProgramStart(http, session.addresses.statistics, QString());
    EXPECT_EQ(server.Last().body, "gid=4&stat1=1&stat2=0");
    // The "idd" distribution reports nothing.
    ReportProgramStart(http, session.addresses.statistics, QStringLiteral("idd"));
    // Still four: two refused, one accepted and one later start; the "idd" start added none.
    EXPECT_EQ(server.Requests().size(), 4);
}

// The ten labels show Stat1 to Stat4 and the first six StatX values. The like button is enabled
// because SetUp cleared LikeSent.
TEST_F(StatisticsTest, TheWindowShowsTheTotals) {
    TFStat window(nullptr, session, http);
    ASSERT_TRUE(window.Read());
    QStringList shown;
    for (QLabel* value : window.Values()) shown << value->text();
    EXPECT_EQ(shown, (QStringList{"120", "45", "7", "Ann", "300", "12", "9000", "1500", "60", "4"}));
    EXPECT_TRUE(window.LikeButton()->isEnabled());
    window.resize(420, 420);
    window.show();
    EXPECT_FALSE(vardle::testing::Screenshot(window, QStringLiteral("statistics-window.png")).isNull());
}

// With nothing listening, the window's read fails, the first label says "No Connect" and the rest
// stay empty.
TEST_F(StatisticsTest, WithoutAServerTheFirstValueSaysNoConnect) {
    Unplug();
    TFStat window(nullptr, session, http);
    EXPECT_FALSE(window.Read());
    EXPECT_EQ(window.Values()[0]->text(), QStringLiteral("No Connect"));
    EXPECT_TRUE(window.Values()[1]->text().isEmpty());
    OnlineClubFigures figures(session, http);
    figures.ReadStatistics();
    ASSERT_TRUE(QTest::qWaitFor([&figures] { return !figures.Asking(); }, 10000));
    // Once the failed request has finished, the panel still holds no figures.
    EXPECT_EQ(figures.ReadStatistics(), std::nullopt) << "answered: nobody there";
}

// The panel's figures are asked without waiting: a club that does not answer holds nothing.
TEST_F(StatisticsTest, ASilentClubHoldsNothing) {
    // Hold keeps the connection open without answering. The zero-delay timer records
    // http.Waiting() at its first chance to run. If any read below blocked in a nested wait, it
    // would fire there and see true; fired only by processEvents, it sees false.
    server.behaviour = FakeClubServer::Behaviour::Hold;
    OnlineClubFigures figures(session, http);
    bool waited = false;
    QTimer::singleShot(0, &figures, [&] { waited = http.Waiting(); });
    EXPECT_EQ(figures.ReadStatistics(), std::nullopt);
    EXPECT_EQ(figures.ReadMemberCount(), std::nullopt);
    EXPECT_EQ(figures.ReadTopTenFirstRow(WindowsPlayersTable), std::nullopt);
    EXPECT_TRUE(figures.Asking());
    QCoreApplication::processEvents();
    EXPECT_FALSE(waited) << "a figure was waited for";
}

// The first read only starts the request. WhenAnswered fires once when the answer arrives, and the
// figures then come from StatX[0], StatX[2] and StatX[3].
TEST_F(StatisticsTest, ThePanelReadsTheTotalsOfGamesWithTheComputer) {
    OnlineClubFigures figures(session, http);
    int answers = 0;
    figures.WhenAnswered([&answers] { ++answers; });
    EXPECT_EQ(figures.ReadStatistics(), std::nullopt) << "asked, not yet answered";
    EXPECT_TRUE(figures.Asking());
    ASSERT_TRUE(QTest::qWaitFor([&answers] { return answers == 1; }, 10000));
    EXPECT_FALSE(figures.Asking());
    const std::optional<WorldStatistics> stats = figures.ReadStatistics();
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->gamesWithPc, 300);
    EXPECT_EQ(stats->peopleWon, 9000);
    EXPECT_EQ(stats->peopleLost, 1500);
    const qsizetype asked = server.Requests().size();
    figures.ReadStatistics();
    // A read right after an answer serves the held figures without a new request.
    EXPECT_FALSE(figures.Asking()) << "a fresh answer is not asked for again";
    EXPECT_EQ(server.Requests().size(), asked);
}

TEST_F(StatisticsTest, ALikeAsksForANickWhileIncognitoAndIsSentOnce) {
    TFStat window(nullptr, session, http);
    QStringList answers{QString(), QStringLiteral("B"), QStringLiteral("Liker")};
    int asked = 0;
    // askNick is called until it gives an acceptable nick: an empty one and a one-letter one are
    // refused, so the third answer, Liker, is used.
    window.askNick = [&]() -> std::optional<QString> { return answers.value(asked++); };
    window.LikeClick();
    EXPECT_EQ(asked, 3);  // the empty and the one-letter nick are asked again
    EXPECT_EQ(server.Last().body, "gid=4&stat3=1&stat4=Liker");
    EXPECT_EQ(CurrentSettings().ClubNick, QStringLiteral("Liker"));
    EXPECT_TRUE(CurrentSettings().LikeSent);
    EXPECT_FALSE(window.LikeButton()->isEnabled());
    // An accepted like raises the shown Stat3 from 7 to 8 and puts the nick in the fourth label.
    // The next window starts disabled because LikeSent is kept in settings.
    EXPECT_EQ(window.Values()[2]->text(), QStringLiteral("8"));
    EXPECT_EQ(window.Values()[3]->text(), QStringLiteral("Liker"));
    TFStat again(nullptr, session, http);
    EXPECT_FALSE(again.LikeButton()->isEnabled());
}

TEST_F(StatisticsTest, ACancelledOrFailedLikeKeepsTheButton) {
    TFStat window(nullptr, session, http);
    // Returning nullopt is a cancel: no request is sent.
    window.askNick = []() -> std::optional<QString> { return std::nullopt; };
    const qsizetype before = server.Requests().size();
    window.LikeClick();
    EXPECT_EQ(server.Requests().size(), before);
    // With ClubNick set, the like is sent under Bob even though askNick would cancel. Because the
    // club answers "$ no#", the button stays enabled, LikeSent stays false and the count stays 7.
    CurrentSettings().ClubNick = QStringLiteral("Bob");
    statusAnswer = "$ no#";
    window.LikeClick();
    EXPECT_EQ(server.Last().body, "gid=4&stat3=1&stat4=Bob");
    EXPECT_TRUE(window.LikeButton()->isEnabled());
    EXPECT_FALSE(CurrentSettings().LikeSent);
    EXPECT_EQ(window.Values()[2]->text(), QStringLiteral("7"));
}

}  // namespace
}  // namespace vardle::club
