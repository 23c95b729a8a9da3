// The tournament script's operations against the fake club server: what each sends, how its answer
// fills the tables, seats and figures, and what a failure leaves.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "club/club_http.h"
#include "club/service_directory.h"
#include "club/tournament_requests.h"
#include "tests/club/fake_club_server.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;

// Every operation posts to /tournament.php, and the tests check that path along with each body.
class TournamentRequestsTest : public ::testing::Test {
protected:
    FakeClubServer server;
    ClubHttp http;
    TournamentRequests tour{http, server.Url(QStringLiteral("/tournament.php"))};
};

// One row of the table list: table n at port 7000 + n, seat 1 held by `nick` when given.
QByteArray TableRow(int n, const QByteArray& nick = "X") {
    QByteArray row = "$ " + QByteArray::number(n) + " 10.0.0.5 " + QByteArray::number(7000 + n) + " F 0 X";
    // Seat 1 holds eight fields, and its address ends in the table number, so table 10's holder is
    // at 10.0.0.10.
    row += ' ' + nick + " 120 7 15 1-026 Riga W 10.0.0." + QByteArray::number(n);
    // Seats 2 to 4 are written with X where names and text go, which reads as free.
    for (int seat = 2; seat <= 4; ++seat) row += " X 0 0 0 X X M X";
    return row + '*';
}

TEST_F(TournamentRequestsTest, EachOperationSendsItsFieldsInItsForm) {
    // Every answer is "$ 1", because only the bodies are checked here.
    server.answerFor = [](const SeenRequest&) { return QByteArray("$ 1"); };
    TQelClient bob;
    bob.Nick = QStringLiteral("Bob");
    bob.Score = 120;
    bob.Kon = 7;
    bob.Rating = 15;
    bob.Country = QStringLiteral("1-026");
    bob.City = QStringLiteral("New York");
    bob.Sex = QStringLiteral("M");
    bob.IP = QStringLiteral("10.1.2.3");
    TourTables tables;
    TourServerInfo info;
    TQelClient seat;
    TourStats stats;
    RecordRows rows;
    struct Case {
        std::function<void()> run;
        QByteArray body;
    };
    // Each body names the operation's selector first, then gid=4. Take, clear and leave send can
    // 1, 0 and 2, with the fields suffixed by the seat; the last argument '3' picks the client3on
    // form. An EmptySeatRecord given true sends sex M, otherwise X.
    const Case cases[] = {
        {[&] { tour.ReadTables(tables); }, "readtable410=&gid=4"},
        {[&] { tour.ReadServerInfo(info); }, "serverinforead=0&gid=4"},
        {[&] { tour.TakeSeat(3, 2, SeatRequest::Take, bob, QStringLiteral("pw 1")); },
         "client4on2=0&gid=4&num=3&can=1&nick2=Bob&score2=120&kon2=7&rating2=15&country2=1-026&city2=New York&sex2=M"
         "&ip2=10.1.2.3&pw2=pw 1"},
        {[&] { tour.TakeSeat(9, 4, SeatRequest::Clear, EmptySeatRecord(QStringLiteral("Bob"), true), QStringLiteral("p"), '3'); },
         "client3on4=0&gid=4&num=9&can=0&nick4=Bob&score4=0&kon4=0&rating4=0&country4=X&city4=X&sex4=M&ip4=X&pw4=p"},
        {[&] { tour.TakeSeat(1, 1, SeatRequest::Leave, EmptySeatRecord(QStringLiteral("Bob")), QStringLiteral("p")); },
         "client4on1=0&gid=4&num=1&can=2&nick1=Bob&score1=0&kon1=0&rating1=0&country1=X&city1=X&sex1=X&ip1=X&pw1=p"},
        {[&] { tour.ReadSeat(10, 3, seat); }, "readclient3=0&gid=4&num=10"},
        {[&] { tour.ReadOwnTourStats(QStringLiteral("Bob"), stats); }, "readrating4=0&nick=Bob"},
        {[&] { tour.ReadTourTopTen(TourMeasure::Rating, rows); }, "top10r4=0&nick=z"},
        {[&] { tour.ReadTourPlace(TourMeasure::Score, -5); }, "places4=0&score1=-5"},
        {[&] { tour.ReadTourPlace(TourMeasure::Rating, 12); }, "placer4=0&rating1=12"},
        {[&] { tour.ReadTourPlace(TourMeasure::Games, 3); }, "placek4=0&kon1=3"},
    };
    // Bodies are compared as the fake server records them, spaces included.
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(server.Last().path, "/tournament.php");
        EXPECT_EQ(server.Last().body, c.body);
    }
}

TEST_F(TournamentRequestsTest, TheFirstRowIsTableTenAndAShortListFillsDownwards) {
    // Three rows, for tables 10, 9 and 8: the first fills tables[9] and each later row fills the
    // table below it.
    server.SetAnswer("/tournament.php", TableRow(10, "Ann") + TableRow(9) + TableRow(8, "Cy"));
    TourTables tables;
    tables[0].IP = QStringLiteral("stale");
    ASSERT_TRUE(tour.ReadTables(tables));
    const TQelTable_4& ten = tables[9];
    EXPECT_EQ(ten.IP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ten.Port, 7010);
    EXPECT_EQ(ten.Seat(1).Nick, QStringLiteral("Ann"));
    EXPECT_EQ(ten.Seat(1).Score, 120);
    EXPECT_EQ(ten.Seat(1).Kon, 7);
    EXPECT_EQ(ten.Seat(1).Rating, 15);
    EXPECT_EQ(ten.Seat(1).Country, QStringLiteral("1-026"));
    EXPECT_EQ(ten.Seat(1).City, QStringLiteral("Riga"));
    EXPECT_EQ(ten.Seat(1).Sex, QStringLiteral("W"));
    EXPECT_EQ(ten.Seat(1).IP, QStringLiteral("10.0.0.10"));
    EXPECT_TRUE(ten.Seat(2).Free());
    // Table 9's seat 1 was sent as X, so it reads free.
    EXPECT_TRUE(tables[8].Seat(1).Free());
    EXPECT_EQ(tables[7].Seat(1).Nick, QStringLiteral("Cy"));
    EXPECT_EQ(tables[7].Port, 7008);
    // The unread tables keep their defaults, the stale one included.
    for (int t = 0; t < 7; ++t) {
        EXPECT_EQ(tables[t].IP, QStringLiteral("0.0.0.0"));
        EXPECT_EQ(tables[t].Port, 0);
        for (const TQelClient& c : tables[t].seats) EXPECT_EQ(c, TQelClient());
    }
}

// Y means running and anything else means not running. Underscores in the welcome become spaces.
TEST_F(TournamentRequestsTest, ServerInfoGivesStatusAndWelcomeWithSpaces) {
    const struct {
        QByteArray answer;
        bool running;
        QString welcome;
    } cases[] = {
        {"$ Y Welcome_to_the_tournament!", true, QStringLiteral("Welcome to the tournament!")},
        {"$ X Closed_for_the_night", false, QStringLiteral("Closed for the night")},
        {"nothing", false, QString()},
    };
    // Even "nothing" returns true, with the server not running and an empty welcome.
    for (const auto& c : cases) {
        server.SetAnswer("/tournament.php", c.answer);
        TourServerInfo info;
        EXPECT_TRUE(tour.ReadServerInfo(info));
        EXPECT_EQ(info.Running(), c.running) << c.answer.constData();
        EXPECT_EQ(info.welcome, c.welcome);
    }
}

// TakeSeat looks for "ok" and then for "is". Any answer with neither, the empty answer included,
// is a refusal.
TEST_F(TournamentRequestsTest, TakeSeatReadsOkIsAndEverythingElse) {
    const struct {
        QByteArray answer;
        SeatAnswer result;
    } cases[] = {
        {"ok", SeatAnswer::Done},
        {"is", SeatAnswer::SeatTaken},
        {"ok is", SeatAnswer::SeatTaken},  // "is" is read second and wins
        {"no", SeatAnswer::Refused},
        {"", SeatAnswer::Refused},
    };
    for (const auto& c : cases) {
        server.SetAnswer("/tournament.php", c.answer);
        EXPECT_EQ(tour.TakeSeat(1, 1, SeatRequest::Take, TQelClient(), QStringLiteral("p")), c.result) << c.answer.constData();
    }
}

TEST_F(TournamentRequestsTest, SeatsStatsTopTenAndPlacesAreRead) {
    // Answers are picked by the body's prefix. The fallback "$17", with no space, serves the place
    // request.
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        if (r.body.startsWith("readclient")) return "$ Ann 300 12 41 1-026 Riga W 10.0.0.9";
        if (r.body.startsWith("readrating")) return "$ 250 33 19";
        if (r.body.startsWith("top10")) return "$ 1 Ann Riga 1-026 W 900*$ 2 Bob Oslo 1-040 M 870*";
        return "$17";
    };
    TQelClient seat;
    ASSERT_TRUE(tour.ReadSeat(2, 1, seat));
    EXPECT_EQ(seat.Nick, QStringLiteral("Ann"));
    EXPECT_EQ(seat.Rating, 41);
    EXPECT_EQ(seat.IP, QStringLiteral("10.0.0.9"));
    TourStats stats;
    ASSERT_TRUE(tour.ReadOwnTourStats(QStringLiteral("Ann"), stats));
    EXPECT_EQ(stats.Score, 250);
    EXPECT_EQ(stats.Rating, 33);
    EXPECT_EQ(stats.Kon, 19);
    RecordRows rows;
    ASSERT_TRUE(tour.ReadTourTopTen(TourMeasure::Score, rows));
    EXPECT_EQ(rows[1].Place, 2);
    EXPECT_EQ(rows[1].Nick, QStringLiteral("Bob"));
    EXPECT_EQ(rows[1].City, QStringLiteral("Oslo"));
    EXPECT_EQ(rows[1].Country, QStringLiteral("1-040"));
    // R07 holds the letter field of a top-ten row, here the sex letter M.
    EXPECT_EQ(rows[1].R07, QStringLiteral("M"));
    EXPECT_EQ(rows[1].Score, 870);
    // Only two rows were sent, so the third stays empty.
    EXPECT_TRUE(rows[2].Empty());
    // The answer "$17" reads as place 17.
    EXPECT_EQ(tour.ReadTourPlace(TourMeasure::Games, 19), 17);
}

TEST_F(TournamentRequestsTest, ANeverPlayedMemberAndAnEmptySeat) {
    // A score of -1 with no games means never played, and OwnScore turns it into 0.
    server.SetAnswer("/tournament.php", "$ -1 0 0");
    TourStats stats;
    // Kon is set first so the check below shows that the read overwrites it with 0.
    stats.Kon = 5;
    ASSERT_TRUE(tour.ReadOwnTourStats(QStringLiteral("New"), stats));
    EXPECT_EQ(stats.Score, -1);
    EXPECT_EQ(stats.Kon, 0);
    EXPECT_EQ(stats.OwnScore(), 0) << "never played";
    // A member who lost more than it won has a score below zero, -1 too.
    for (const char* answer : {"$ -1 990 1", "$ -104 984 3"}) {
        server.SetAnswer("/tournament.php", answer);
        ASSERT_TRUE(tour.ReadOwnTourStats(QStringLiteral("Played"), stats));
        EXPECT_EQ(stats.OwnScore(), stats.Score) << answer;
        EXPECT_LT(stats.OwnScore(), 0);
    }
    // A seat row of X fields reads as free and replaces the stale nick.
    server.SetAnswer("/tournament.php", "$ X 0 0 0 X X M X");
    TQelClient seat;
    seat.Nick = QStringLiteral("stale");
    ASSERT_TRUE(tour.ReadSeat(1, 1, seat));
    EXPECT_TRUE(seat.Free());
}

TEST_F(TournamentRequestsTest, FailuresGiveEachOperationsFailureResult) {
    // Both a closed connection and a not-found answer give each operation its failure result.
    for (FakeClubServer::Behaviour behaviour : {FakeClubServer::Behaviour::Close, FakeClubServer::Behaviour::NotFound}) {
        server.behaviour = behaviour;
        TourTables tables;
        tables[9].IP = QStringLiteral("stale");
        EXPECT_FALSE(tour.ReadTables(tables));
        // ReadTables resets the tables even when the read fails, so the stale address becomes
        // 0.0.0.0.
        EXPECT_EQ(tables[9].IP, QStringLiteral("0.0.0.0"));
        TourServerInfo info;
        EXPECT_FALSE(tour.ReadServerInfo(info));
        EXPECT_FALSE(info.Running());
        EXPECT_EQ(tour.TakeSeat(1, 1, SeatRequest::Take, TQelClient(), QStringLiteral("p")), SeatAnswer::Refused);
        TQelClient seat;
        EXPECT_FALSE(tour.ReadSeat(1, 2, seat));
        EXPECT_TRUE(seat.Free());
        TourStats stats;
        EXPECT_FALSE(tour.ReadOwnTourStats(QStringLiteral("Bob"), stats));
        // Failed stats read as -1, the same as a member who never played.
        EXPECT_EQ(stats.Score, -1);
        RecordRows rows;
        rows[0].Nick = QStringLiteral("stale");
        EXPECT_FALSE(tour.ReadTourTopTen(TourMeasure::Score, rows));
        EXPECT_TRUE(rows[0].Empty());
        // A failed place read gives -1.
        EXPECT_EQ(tour.ReadTourPlace(TourMeasure::Score, 1), -1);
        EXPECT_TRUE(ReadOwnAddress(http, server.Url(QStringLiteral("/get_ip.php"))).isEmpty());
    }
}

TEST_F(TournamentRequestsTest, DirectoryNamesTheScriptAndTheAddressScript) {
    // Before the directory is applied, the tournament script is /tournament.php on the directory's
    // server.
    ClubAddresses a = DefaultAddresses(server.Url(QStringLiteral("/directory")));
    EXPECT_EQ(a.tournament, server.Url(QStringLiteral("/tournament.php")));
    // The directory text is split on '#'. TourPath and IpPath set the two script addresses, and
    // its first part names the club.
    ApplyDirectory(a, QStringLiteral("Vardle club#TourPath=http://127.0.0.1:9/t.php#IpPath=http://127.0.0.1:9/ip#"));
    EXPECT_EQ(a.tournament, QUrl(QStringLiteral("http://127.0.0.1:9/t.php")));
    EXPECT_EQ(a.ownAddress, QUrl(QStringLiteral("http://127.0.0.1:9/ip")));
    server.SetAnswer("/get_ip.php", "203.0.113.7\n");
    // The trailing newline is trimmed from the address script's answer.
    EXPECT_EQ(ReadOwnAddress(http, server.Url(QStringLiteral("/get_ip.php"))), QStringLiteral("203.0.113.7"));
}

}  // namespace
}  // namespace vardle::club
