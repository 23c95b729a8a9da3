// The end of a game with the club's steps filled in, through the records' own LeaveTable: a rated
// game that ends its cycle saves the rating and posts to the account table; a cycle against the
// computer offers the World Top Ten posting. And the statistics panel's figures from the club.
#include <gtest/gtest.h>

#include <QTest>

#include <QTcpServer>

#include "club/club_game_end.h"
#include "club/club_http.h"
#include "club/club_session.h"
#include "club/online_figures.h"
#include "club/rated_game.h"
#include "club/world_top_ten.h"
#include "records/windows/end_game.h"
#include "tests/club/fake_club_server.h"
#include "tests/support/test_services.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;

class ClubGameEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
        session.user.Nick = QStringLiteral("Bob");
        session.user.Pw = QStringLiteral("pass1");
        session.user.City = QStringLiteral("Oslo");
        session.user.Country1 = QStringLiteral("Norway");
        session.user.Sex = QStringLiteral("M");
        steps.showRanksScreen = [this](const RanksInput& ranks) { ranksShown.append(ranks.place); };
        steps.showMainMenu = [this] { ++menus; };
    }
    testing::TestServices services;
    FakeClubServer server;
    ClubHttp http;
    ClubSession session;
    EndGameSteps steps;
    QList<int> ranksShown;
    int menus = 0;
    RatedGameServices noQuestions;  // a failed save is not repeated
};

TEST_F(ClubGameEndTest, ARatedGameThatEndsItsCycleSavesThenPostsToTheAccountTable) {
    session.accountState = PlayingRated;
    session.ratedGameRunning = true;
    session.game.KonL = 270;
    QList<QByteArray> bodies;
    server.answerFor = [&](const SeenRequest& r) -> QByteArray {
        bodies << r.body;
        if (r.path == "/records") return "$5";
        if (r.body.contains("crdvardlekon=")) return "ok";
        return "$ 300 9000 -90.0 1 270 8000 0 #";
    };
    GameEndInput input;
    input.score = 1500;
    input.totalScore = 9500;
    input.kon = 300;
    FillClubSteps(nullptr, session, http, input, steps, noQuestions);
    EXPECT_EQ(input.accountState, PlayingRated);
    const LeaveTableResult result = LeaveTable(input, steps);
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_TRUE(bodies[1].contains("crdvardleses=2&crdvardlekonl=0&crdvardlescore=0")) << bodies[1].toStdString();
    EXPECT_TRUE(bodies[1].contains("crdvardlebest=9500&"));
    EXPECT_EQ(bodies[2], "gid=304&nick=Bob&city=Oslo&country=Norway&score=9500&R7=M&R8=5.7f&R9=#&R10=#*");
    EXPECT_EQ(ranksShown, QList<int>{5});
    EXPECT_TRUE(input.ratedCycleComplete);
    EXPECT_EQ(result.accountState, LoggedIn);
    EXPECT_EQ(session.accountState, LoggedIn);
    EXPECT_FALSE(session.ratedGameRunning);
    EXPECT_EQ(menus, 1);
}

TEST_F(ClubGameEndTest, ARatedGameInTheMiddleOfItsCyclePostsNothing) {
    session.accountState = PlayingRated;
    session.game.KonL = 30;
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        return r.body.contains("crdvardlekon=") ? "ok" : "$ 90 0 10.0 0 30 800 0 #";
    };
    GameEndInput input;
    input.kon = 60;
    input.totalScore = 1200;
    FillClubSteps(nullptr, session, http, input, steps, noQuestions);
    LeaveTable(input, steps);
    EXPECT_EQ(server.Requests().size(), 2);  // read and save
    EXPECT_FALSE(input.ratedCycleComplete);
    EXPECT_TRUE(ranksShown.isEmpty());
    EXPECT_EQ(session.game.KonL, 60);
}

TEST_F(ClubGameEndTest, ACycleAgainstTheComputerOffersTheWorldTopTen) {
    session.accountState = LoggedIn;
    int postingDialogs = 0;
    services.runModal = [&](QDialog& dialog) {
        if (qobject_cast<TFormServerWrite*>(&dialog)) ++postingDialogs;
        return 0;
    };
    GameEndInput input;
    input.kon = 300;
    input.totalScore = 4000;
    FillClubSteps(nullptr, session, http, input, steps, noQuestions);
    LeaveTable(input, steps);
    EXPECT_EQ(postingDialogs, 1);
    EXPECT_TRUE(server.Requests().isEmpty());  // the player decides in the dialog

    input.lanGame = true;  // not after a network game
    LeaveTable(input, steps);
    EXPECT_EQ(postingDialogs, 1);
}

TEST_F(ClubGameEndTest, TheStatisticsPanelReadsTheFirstRowAndTheMemberCount) {
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        if (r.body == "label1=0") return "$321";
        if (r.body == "gid=104") return "$ 0 0 0 # # # # # # #*";
        return "$ 1 9 64000 Ann 1-026 Riga W 5.7f # #*$ 2 9 100 Bob 1-001 Oslo M 5.7f # #*";
    };
    const auto answered = [](OnlineClubFigures& figures) {
        return QTest::qWaitFor([&figures] { return !figures.Asking(); }, 10000);
    };
    const auto asked = [this](const QByteArray& path, const QByteArray& body) {
        for (const SeenRequest& r : server.Requests())
            if (r.path == path && r.body == body) return true;
        return false;
    };
    OnlineClubFigures figures(session, http);
    figures.ReadMemberCount();
    figures.ReadTopTenFirstRow(WindowsPlayersTable);
    figures.ReadTopTenFirstRow(AndroidPlayersTable);
    figures.ReadStatistics();
    ASSERT_TRUE(answered(figures));
    EXPECT_EQ(figures.ReadMemberCount(), 321);
    const std::optional<TopTenFirstRow> first = figures.ReadTopTenFirstRow(WindowsPlayersTable);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->nick, QStringLiteral("Ann"));
    EXPECT_EQ(first->score, 64000);
    EXPECT_EQ(first->country, QStringLiteral("1-026"));
    EXPECT_TRUE(asked("/records", "gid=4"));
    const std::optional<TopTenFirstRow> empty = figures.ReadTopTenFirstRow(AndroidPlayersTable);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->nick, QStringLiteral("#"));
    EXPECT_TRUE(asked("/statistics", "gid=4"));

    server.behaviour = FakeClubServer::Behaviour::Close;
    OnlineClubFigures unanswered(session, http);
    unanswered.ReadStatistics();
    unanswered.ReadMemberCount();
    unanswered.ReadTopTenFirstRow(AccountPlayersTable);
    ASSERT_TRUE(answered(unanswered));
    EXPECT_EQ(unanswered.ReadStatistics(), std::nullopt);
    EXPECT_EQ(unanswered.ReadMemberCount(), std::nullopt);
    EXPECT_EQ(unanswered.ReadTopTenFirstRow(AccountPlayersTable), std::nullopt);
}

}  // namespace
}  // namespace vardle::club
