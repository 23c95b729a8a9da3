// The tournament lobby and top ten against a small tournament script kept by the test: what the
// seat buttons show, taking and leaving seats, the same-address check, the failed connection,
// the server going off, and the top ten's medal and place.
#include <gtest/gtest.h>

#include <QLabel>
#include <QUrl>
#include <QUrlQuery>

#include "club/club_http.h"
#include "club/club_session.h"
#include "club/tournament_lobby.h"
#include "club/tournament_top_ten.h"
#include "club/world_top_ten.h"
#include "extras/language.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "tests/club/fake_club_server.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;
using vardle::testing::TestServices;

TQelClient Holder(const QString& nick, int score, const QString& ip = QStringLiteral("10.0.0.1")) {
    TQelClient c;
    c.Nick = nick;
    c.Score = score;
    c.Country = QStringLiteral("1-026");
    c.City = QStringLiteral("Riga");
    c.IP = ip;
    return c;
}

// A request's fields by name, and the name of its first field (the operation's selector).
struct RequestFields {
    // Each field's value after decoding; if a name is repeated, the last pair wins.
    QMap<QString, QString> values;
    // Stays empty until the first well-formed pair is read, and is never overwritten after that.
    QString first;
    bool contains(const QString& name) const { return values.contains(name); }
    QString value(const QString& name) const { return values.value(name); }
};

// Splits the body on '&', then each pair at its first '='. The '+' signs are turned into spaces
// before percent-decoding. For example, "client4on2=0&gid=4&can=1" gives first "client4on2" and
// can "1".
RequestFields FieldsOf(const QByteArray& body) {
    RequestFields fields;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // An index of -1 means there is no '=', and 0 means the name is empty; both pairs are
        // skipped and cannot become the selector.
        if (eq <= 0) continue;
        const QString name = QString::fromLatin1(pair.left(eq));
        if (fields.first.isEmpty()) fields.first = name;
        fields.values[name] = QUrl::fromPercentEncoding(pair.mid(eq + 1).replace('+', ' '));
    }
    return fields;
}

// The tournament script as the lobby needs it: ten tables held in memory.
struct FakeTournament {
    // The server's side of every seat. Tests change it directly, and the next request answered
    // sees the change.
    TourTables tables;
    // Answered as Y or X in the server-info reply; false makes the lobby treat the server as off.
    bool running = true;
    // Sent with underscores; the lobby shows it with spaces (see the opening test).
    QString welcome = QStringLiteral("Welcome_to_the_tables!");
    // Answered to any place operation, whatever measure it asks for.
    int place = 14;
    // Two rows in the top-ten form: place, nick, city, country, a letter, and the figure, each row
    // ended by '*'.
    QByteArray topTen = "$ 1 Ann Riga 1-026 W 900*$ 2 Cy Oslo 1-040 M 870*";
    QByteArray ownAddress = "10.0.0.7";  // what the club's address script says
    FakeTournament() {
        for (int t = 1; t <= TourTableCount; ++t) {
            tables[t - 1].IP = QStringLiteral("10.9.9.9");
            tables[t - 1].Port = 7000 + t;
        }
    }
    // The eight seat fields in the order a seat row carries them, joined by single spaces.
    static QByteArray Words(const TQelClient& c) {
        return (QStringList{c.Nick, QString::number(c.Score), QString::number(c.Kon), QString::number(c.Rating), c.Country,
                            c.City, c.Sex, c.IP}.join(u' ')).toUtf8();
    }
    // The address script is picked by path. Every other operation is picked by the fields it
    // names. Anything unmatched answers "no", which the lobby reads as a refusal.
    QByteArray Answer(const SeenRequest& r) {
        const RequestFields f = FieldsOf(r.body);
        if (r.path == "/get_ip.php") return ownAddress;
        if (f.contains(QStringLiteral("readtable410"))) {
            QByteArray rows;
            // Rows go out from table 10 down to table 1, the order the reader fills from.
            for (int t = TourTableCount; t >= 1; --t) {
                const TQelTable_4& table = tables[t - 1];
                rows += "$ " + QByteArray::number(t) + ' ' + table.IP.toLatin1() + ' ' + QByteArray::number(table.Port) + " F 0 X";
                // A free seat is a default TQelClient, and it goes out through Words like any
                // other seat.
                for (const TQelClient& c : table.seats) rows += ' ' + Words(c);
                rows += '*';
            }
            return rows;
        }
        if (f.contains(QStringLiteral("serverinforead"))) return "$ " + QByteArray(running ? "Y" : "X") + ' ' + welcome.toLatin1();
        if (f.contains(QStringLiteral("readrating4"))) return "$ 250 33 19";
        // Matches places4, placer4 and placek4 alike, by the selector's prefix.
        if (f.first.startsWith(QStringLiteral("place"))) return "$" + QByteArray::number(place);
        if (f.first.startsWith(QStringLiteral("top10"))) return topTen;
        // For seats 1 to 4, either reads one seat or handles the take/clear form with digit '3' or
        // '4' in the selector.
        for (int s = 1; s <= 4; ++s) {
            if (f.contains(QStringLiteral("readclient%1").arg(s)))
                return "$ " + Words(tables[f.value(QStringLiteral("num")).toInt() - 1].seats[s - 1]);
            for (const char digit : {'3', '4'}) {
                // The '3' form is the one the lobby uses when the server goes off (see
                // TheServerGoingOffDropsTheHeldSeatWithFormThree).
                if (!f.contains(QStringLiteral("client%1on%2").arg(digit).arg(s))) continue;
                TQelClient& seat = tables[f.value(QStringLiteral("num")).toInt() - 1].seats[s - 1];
                const int can = f.value(QStringLiteral("can")).toInt();
                // A take (can=1) on a held seat answers "is", which the lobby reads as the seat
                // being taken.
                if (can == 1 && !seat.Free()) return "is";
                // can=1 seats the sent nick and address with score 250. Any other can, 0 to clear
                // or 2 to leave, empties the seat.
                seat = can == 1 ? Holder(f.value(QStringLiteral("nick%1").arg(s)), 250, f.value(QStringLiteral("ip%1").arg(s)))
                                : TQelClient();
                return "ok";
            }
        }
        return "no";
    }
};

class TournamentLobbyTest : public ::testing::Test {
protected:
    // Resets the settings and points the session's addresses at the fake server. It then logs Bob
    // in with the fields that show up in the seat requests (sex M, pw pass1).
    void SetUp() override {
        CurrentSettings() = Settings();
        session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
        session.user.Nick = QStringLiteral("Bob");
        session.user.Pw = QStringLiteral("pass1");
        session.user.City = QStringLiteral("Oslo");
        session.user.Country1 = QStringLiteral("1-040");
        session.user.Sex = QStringLiteral("M");
        session.accountState = LoggedIn;
        // Every request the lobby sends is answered from `tour` at the moment it arrives.
        server.answerFor = [this](const SeenRequest& r) { return tour.Answer(r); };
    }
    // Resets the settings again, because Pictures changes the language and the purple design.
    void TearDown() override { CurrentSettings() = Settings(); }
    // The TakeSeat requests sent, as "client4on2 can=0 sex=M".
    QStringList SeatRequests() const {
        QStringList seen;
        for (const SeenRequest& r : server.Requests()) {
            const RequestFields f = FieldsOf(r.body);
            // Only the take/clear forms start with "client"; reads of seats start with
            // "readclient" and are skipped.
            if (!f.first.startsWith(QStringLiteral("client"))) continue;
            // The seat is the selector's last character, which holds because seats run 1 to 4.
            const QString s = f.first.right(1);
            seen << f.first + QStringLiteral(" can=") + f.value(QStringLiteral("can")) + QStringLiteral(" sex=") +
                        f.value(QStringLiteral("sex") + s) + QStringLiteral(" pw=") + f.value(QStringLiteral("pw") + s);
        }
        return seen;
    }
    // Collects the sounds and messages the lobby plays and shows.
    TestServices services;
    FakeClubServer server;
    FakeTournament tour;
    ClubHttp http;
    ClubSession session;
};

// The buttons are checked against table 5. A taken seat shows "nick : score". Only the held seat
// at this table shows the leave text and is enabled. The first free seat is takeable only while
// nothing is held anywhere, and any seat after a free seat shows free and is disabled.
TEST(SeatButtons, FollowTheSeatsBeforeThemAndTheHeldSeat) {
    TQelTable_4 table;
    table.seats[0] = Holder(QStringLiteral("Ann"), 300);
    table.seats[1] = Holder(QStringLiteral("Bob"), -20);
    const QString take = UiText(1046), free = UiText(1047), logOff = UiText(1053);
    TQelTable_4 full = table;
    full.seats[2] = Holder(QStringLiteral("Cy"), 5);
    full.seats[3] = Holder(QStringLiteral("Dan"), 7);
    const struct {
        const TQelTable_4& table;
        int seat;
        HeldSeat held;
        SeatButtonLook look;
    } cases[] = {
        {table, 1, {}, {QStringLiteral("Ann : 300"), false}},
        {table, 2, {}, {QStringLiteral("Bob : -20"), false}},
        {table, 2, {5, 2}, {logOff, true}},                      // the own seat
        {table, 2, {4, 2}, {QStringLiteral("Bob : -20"), false}},  // the same seat at another table
        {table, 3, {}, {take, true}},
        {table, 3, {4, 2}, {take, false}},  // one seat at a time
        {table, 4, {}, {free, false}},      // seat 3 is free yet
        {TQelTable_4(), 1, {}, {take, true}},
        {TQelTable_4(), 2, {}, {free, false}},
        {full, 4, {5, 4}, {QStringLiteral("Dan : 7"), false}},  // seat 4 never leaves from here
        {full, 3, {5, 3}, {logOff, true}},
    };
    // The held table and seat are printed so that a failing case can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(SeatButtonOf(c.table, 5, c.seat, c.held), c.look) << "seat " << c.seat << " held " << c.held.table << '/'
                                                                    << c.held.seat;
}

// The welcome line shrinks with its length: below 40 characters it is 28 points, from 40 to 54 it
// is 24, and from 55 it is 20. Leaving seat n clears the seats after it up to seat 3 only.
TEST(SeatButtons, WelcomeSizesAndTheSeatsLeavingClears) {
    EXPECT_EQ(WelcomePointSize(QString(39, u'a')), 28);
    EXPECT_EQ(WelcomePointSize(QString(40, u'a')), 24);
    EXPECT_EQ(WelcomePointSize(QString(54, u'a')), 24);
    EXPECT_EQ(WelcomePointSize(QString(55, u'a')), 20);
    EXPECT_EQ(SeatsClearedOnLeaving(1), (QList<int>{2, 3}));
    EXPECT_EQ(SeatsClearedOnLeaving(2), (QList<int>{3}));
    EXPECT_TRUE(SeatsClearedOnLeaving(3).isEmpty());
}

// Building the lobby reads everything. The own nick and country come from the session, the score
// 250 from readrating4, and the address from the address script.
TEST_F(TournamentLobbyTest, OpeningShowsResultsStatusWelcomeAndTables) {
    tour.tables[2].seats[0] = Holder(QStringLiteral("Ann"), 300);
    TFTour4 lobby(nullptr, session, http);
    EXPECT_EQ(lobby.Own().Nick, QStringLiteral("Bob"));
    EXPECT_EQ(lobby.Own().Score, 250);
    EXPECT_EQ(lobby.Own().IP, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(lobby.Own().Country, QStringLiteral("1-040"));
    EXPECT_TRUE(lobby.PlaceLine()->text().endsWith(QStringLiteral(": 14")));
    EXPECT_TRUE(lobby.ServerRunning());
    EXPECT_EQ(lobby.Welcome()->text(), QStringLiteral("Welcome to the tables!"));
    EXPECT_EQ(lobby.BasePort(), 7000);
    // Table 3's seat 2 is enabled because seat 1 there is taken, while table 1's seat 2 shows free
    // because its seat 1 is empty.
    EXPECT_EQ(lobby.SeatButton(3, 1)->text(), QStringLiteral("Ann : 300"));
    EXPECT_TRUE(lobby.SeatButton(3, 2)->isEnabled());
    EXPECT_EQ(lobby.SeatButton(1, 2)->text(), UiText(1047));
    EXPECT_EQ(lobby.StatusPicture()->accessibleName(), QStringLiteral("Server On"));
}

TEST_F(TournamentLobbyTest, TakingASeatConnectsAndLocksTheLobbyUntilLeft) {
    TFTour4 lobby(nullptr, session, http);
    QList<QVariantList> taken;
    int left = 0;
    QObject::connect(&lobby, &TFTour4::seatTaken, [&](const QString& host, quint16 port, int t, int s) {
        taken << QVariantList{host, port, t, s};
    });
    QObject::connect(&lobby, &TFTour4::seatLeft, [&] { ++left; });
    // A click on a free seat sends a can=1 take. Once the answer is "ok", the lobby holds the seat
    // and emits seatTaken.
    lobby.SeatClick(4, 1);
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken[0], (QVariantList{QStringLiteral("10.9.9.9"), quint16(7004), 4, 1}));
    EXPECT_EQ(tour.tables[3].seats[0].Nick, QStringLiteral("Bob"));
    EXPECT_EQ(lobby.SeatButton(4, 1)->text(), UiText(1053));
    EXPECT_FALSE(lobby.SeatButton(5, 1)->isEnabled());  // one seat at a time
    EXPECT_FALSE(lobby.CloseButton()->isEnabled());
    EXPECT_FALSE(lobby.RefreshButton()->isEnabled());
    EXPECT_FALSE(lobby.TopTenButton()->isEnabled());
    // reject() is refused while a seat is held, so the dialog stays shown.
    lobby.show();
    lobby.reject();
    EXPECT_TRUE(lobby.isVisible());  // no leaving with a seat held
    // Others sit down at seats 2 and 3; leaving seat 1 clears them, never seat 4.
    tour.tables[3].seats[1] = Holder(QStringLiteral("Cy"), 1);
    tour.tables[3].seats[2] = Holder(QStringLiteral("Dan"), 2);
    tour.tables[3].seats[3] = Holder(QStringLiteral("Eve"), 3);
    // A second click on the held seat leaves it. The lobby sends can=2 for the own seat, then
    // can=0 for seats 2 and 3 as SeatsClearedOnLeaving(1) gives them.
    lobby.SeatClick(4, 1);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(lobby.Held().Held());
    // The leave and clear requests send sex X, while the take sends the member's own sex M.
    EXPECT_EQ(SeatRequests(), (QStringList{QStringLiteral("client4on1 can=1 sex=M pw=pass1"),
                                           QStringLiteral("client4on1 can=2 sex=X pw=pass1"),
                                           QStringLiteral("client4on2 can=0 sex=X pw=pass1"),
                                           QStringLiteral("client4on3 can=0 sex=X pw=pass1")}));
    EXPECT_EQ(tour.tables[3].seats[3].Nick, QStringLiteral("Eve"));
    EXPECT_TRUE(lobby.CloseButton()->isEnabled());
}

// The fake answers "is" because the seat was filled after the lobby read it. The lobby plays
// WWrongs, holds nothing, and the button then shows Ann, so the tables were read again.
TEST_F(TournamentLobbyTest, ATakenSeatOrARefusalPlaysWrongAndHoldsNothing) {
    TFTour4 lobby(nullptr, session, http);
    tour.tables[0].seats[0] = Holder(QStringLiteral("Ann"), 1);  // taken since the last refresh
    lobby.SeatClick(1, 1);
    EXPECT_FALSE(lobby.Held().Held());
    EXPECT_TRUE(services.waves.contains(QStringLiteral("WWrongs")));
    EXPECT_EQ(lobby.SeatButton(1, 1)->text(), QStringLiteral("Ann : 1"));
}

TEST_F(TournamentLobbyTest, TheSameAddressAtALowerSeatStopsTakingUnlessTheServerIsLocal) {
    tour.tables[1].seats[0] = Holder(QStringLiteral("Ann"), 1, QStringLiteral("10.0.0.7"));
    {
        TFTour4 lobby(nullptr, session, http);
        lobby.SeatClick(2, 2);
        EXPECT_FALSE(lobby.Held().Held());
        EXPECT_EQ(services.MessageTexts(), QStringList{UiText(1050)});
        EXPECT_TRUE(SeatRequests().isEmpty());
    }
    for (TQelTable_4& t : tour.tables) t.IP = QStringLiteral("127.0.0.1");
    TFTour4 lobby(nullptr, session, http);
    lobby.SeatClick(2, 2);
    EXPECT_TRUE(lobby.Held().Is(2, 2));
}

// The club shows another address as "X": that is no same address, nor is an own address the club
// did not tell (which the lobby also keeps as "X").
TEST_F(TournamentLobbyTest, AnAddressShownAsXIsNeverTheSame) {
    const struct {
        const char* what;
        QByteArray ownAddress;
    } cases[] = {
        {"the own address known", "10.0.0.7"},
        {"the own address not told", "no address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh tournament, so the seat taken in the first case is free
        // again for the second.
        tour = FakeTournament();
        // An answer that is not an address leaves the own address as "X".
        tour.ownAddress = c.ownAddress;
        tour.tables[1].seats[0] = Holder(QStringLiteral("Ann"), 1, QStringLiteral("X"));
        // Only the messages from this case are checked.
        services.messages.clear();
        TFTour4 lobby(nullptr, session, http);
        lobby.SeatClick(2, 2);
        EXPECT_TRUE(services.MessageTexts().isEmpty());
        EXPECT_TRUE(lobby.Held().Is(2, 2));
    }
}

TEST_F(TournamentLobbyTest, AFailedConnectionClearsTheSeatAndThoseAbove) {
    TFTour4 lobby(nullptr, session, http);
    tour.tables[6].seats[0] = Holder(QStringLiteral("Ann"), 1);
    // The refresh makes the lobby see Ann at seat 1, which makes seat 2 takeable.
    lobby.Refresh();
    lobby.SeatClick(7, 2);
    ASSERT_TRUE(lobby.Held().Is(7, 2));
    int left = 0;
    QObject::connect(&lobby, &TFTour4::seatLeft, [&] { ++left; });
    // Watching acts only once a failure has been marked, so the seat is kept here.
    lobby.WatchConnection();  // nothing failed yet
    EXPECT_TRUE(lobby.Held().Held());
    // Marks the failure; the following WatchConnection shows message 1048, leaves the seat and
    // emits seatLeft.
    lobby.ConnectionFailed();
    lobby.WatchConnection();
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(1048)});
    EXPECT_FALSE(lobby.Held().Held());
    EXPECT_EQ(left, 1);
    // mid(1) skips the take. The 4 in client4on is the form digit, not the table, which goes in
    // num=7. Seats 2 to 4 are cleared with sex M, and Ann's seat 1 is left alone.
    EXPECT_EQ(SeatRequests().mid(1), (QStringList{QStringLiteral("client4on2 can=0 sex=M pw=pass1"),
                                                  QStringLiteral("client4on3 can=0 sex=M pw=pass1"),
                                                  QStringLiteral("client4on4 can=0 sex=M pw=pass1")}));
    EXPECT_TRUE(tour.tables[6].seats[1].Free());
    EXPECT_EQ(tour.tables[6].seats[0].Nick, QStringLiteral("Ann"));
}

TEST_F(TournamentLobbyTest, TheServerGoingOffDropsTheHeldSeatWithFormThree) {
    TFTour4 lobby(nullptr, session, http);
    lobby.SeatClick(10, 1);
    ASSERT_TRUE(lobby.Held().Held());
    tour.running = false;
    // Reading X makes the refresh drop the held seat with the '3' form and mark every table off.
    lobby.Refresh();
    EXPECT_FALSE(lobby.Held().Held());
    EXPECT_EQ(SeatRequests().last(), QStringLiteral("client3on1 can=0 sex=X pw=pass1"));
    for (int t = 1; t <= TourTableCount; ++t) {
        EXPECT_EQ(lobby.SeatButton(t, 1)->text(), QStringLiteral("Server Off"));
        EXPECT_FALSE(lobby.SeatButton(t, 1)->isEnabled());
    }
    EXPECT_EQ(lobby.StatusPicture()->accessibleName(), QStringLiteral("Server Off"));
}

TEST_F(TournamentLobbyTest, AnUnreachableClubShowsNoConnectAndServerOff) {
    // The fake closes each connection, so every read fails.
    server.behaviour = FakeClubServer::Behaviour::Close;
    TFTour4 lobby(nullptr, session, http);
    EXPECT_EQ(lobby.Welcome()->text(), QStringLiteral("No Connect"));
    EXPECT_TRUE(lobby.PlaceLine()->text().endsWith(QStringLiteral("No Connect")));
    EXPECT_EQ(lobby.SeatButton(1, 1)->text(), QStringLiteral("Server Off"));
    // A click while the server is off takes nothing.
    lobby.SeatClick(1, 1);
    EXPECT_FALSE(lobby.Held().Held());
}

TEST_F(TournamentLobbyTest, SeatOneShownFreeForgetsTheHeldSeat) {
    tour.tables[4].seats[0] = Holder(QStringLiteral("Ann"), 1);
    TFTour4 lobby(nullptr, session, http);
    lobby.SeatClick(5, 2);
    ASSERT_TRUE(lobby.Held().Is(5, 2));
    int left = 0;
    QObject::connect(&lobby, &TFTour4::seatLeft, [&] { ++left; });
    // Seat 1 now reads free, and the refresh drops the seat-2 hold and emits seatLeft once.
    tour.tables[4].seats[0] = TQelClient();
    lobby.Refresh();
    EXPECT_FALSE(lobby.Held().Held());
    EXPECT_EQ(left, 1);
}

TEST_F(TournamentLobbyTest, TopTenShowsAMedalForTheFirstTenAndThePlaceOtherwise) {
    // Holder sets no Kon, so the games place request below sends kon1=0.
    TQelClient own = Holder(QStringLiteral("Bob"), 250);
    // Place 3 is within the first ten, so the medal shows in place of the place line.
    tour.place = 3;
    TFormTourTop10 top(nullptr, session, http, own);
    top.show();
    ASSERT_EQ(top.Rows()->Lines().size(), 2);
    EXPECT_EQ(top.Rows()->Lines()[1].nick, QStringLiteral("Cy"));
    EXPECT_EQ(top.Rows()->Lines()[1].value, QStringLiteral("870"));
    EXPECT_TRUE(top.Medal()->isVisible());
    EXPECT_FALSE(top.PlaceLine()->isVisible());
    tour.place = 27;
    // Asks for the games place with the own Kon and keeps the chosen measure in the session.
    top.ShowMeasure(TourMeasure::Games);
    EXPECT_EQ(server.Last().body, "placek4=0&kon1=0");
    EXPECT_EQ(session.tourMeasure, TourMeasure::Games);
    EXPECT_FALSE(top.Medal()->isVisible());
    // Place 27 is beyond ten, so the medal is hidden and the line shows the place.
    EXPECT_EQ(top.PlaceLine()->text(), UiText(161) + QStringLiteral(": 27"));
    server.behaviour = FakeClubServer::Behaviour::Close;
    top.ShowMeasure(TourMeasure::Score);
    EXPECT_TRUE(top.Rows()->NoConnect());
}

// Table 5 of the world top ten reads the tournament's top ten with the session's measure; Rating
// sends top10r4.
TEST_F(TournamentLobbyTest, ThePurpleWorldTopTenShowsTheTournamentAsTableFive) {
    session.tourMeasure = TourMeasure::Rating;
    TFormServerRead view(nullptr, session, http, 5);
    ASSERT_EQ(view.Rows()->Lines().size(), 2);
    EXPECT_EQ(view.Rows()->Lines()[0].nick, QStringLiteral("Ann"));
    EXPECT_EQ(server.Last().body, "top10r4=0&nick=z");
    ASSERT_EQ(view.MeasureButtons().size(), 3);
    view.show();
    EXPECT_TRUE(view.MeasureButtons()[2]->isVisible());
    // The third measure button asks by games (top10k4) and stores Games in the session.
    view.MeasureButtons()[2]->click();
    EXPECT_EQ(session.tourMeasure, TourMeasure::Games);
    EXPECT_EQ(server.Last().body, "top10k4=0&nick=z");
    // On table 3 the first measure button is hidden.
    view.ShowTable(3);
    EXPECT_FALSE(view.MeasureButtons()[0]->isVisible());
}

// The file suffix for each language; any other value gets "en".
QString Lang(int language) {
    return language == LangRussian ? QStringLiteral("ru") : language == LangChinese ? QStringLiteral("zh") : QStringLiteral("en");
}

// Pictures for a person to look at: the lobby with seats taken and free, and the top ten.
TEST_F(TournamentLobbyTest, Pictures) {
    tour.tables[0].seats[0] = Holder(QStringLiteral("Ann"), 300);
    tour.tables[0].seats[1] = Holder(QStringLiteral("Cy"), -40);
    tour.tables[0].seats[2] = Holder(QStringLiteral("Dan"), 75);
    tour.tables[1].seats[0] = Holder(QStringLiteral("Eve"), 12);
    tour.place = 2;
    for (int language : {int(LangEnglish), int(LangRussian), int(LangChinese)}) {
        CurrentSettings().Language = language;
        // Table 3 is emptied in every round, so its seat 1 is there to be taken in each language.
        for (TQelClient& c : tour.tables[2].seats) c = TQelClient();
        TFTour4 lobby(nullptr, session, http);
        // Taken so that the picture shows a held seat with its leave button.
        lobby.SeatClick(3, 1);
        lobby.resize(lobby.sizeHint());
        vardle::testing::Screenshot(lobby, QStringLiteral("lobby-%1.png").arg(Lang(language)));
        // Left again before the lobby is destroyed; reject() is refused while a seat is held.
        lobby.SeatClick(3, 1);
        // The top ten is built with the lobby's own record, whose score came from the stats read.
        TFormTourTop10 top(nullptr, session, http, lobby.Own());
        top.resize(top.sizeHint());
        vardle::testing::Screenshot(top, QStringLiteral("tour-top-ten-%1.png").arg(Lang(language)));
    }
    CurrentSettings().Language = LangEnglish;
    // The purple design is on only for the world top-ten picture and is turned off after it.
    CurrentSettings().AuxDesignPurple = 1;
    {
        TFormServerRead purple(nullptr, session, http, 5);
        purple.resize(purple.sizeHint());
        vardle::testing::Screenshot(purple, QStringLiteral("world-top-ten-tournament-purple.png"));
    }
    CurrentSettings().AuxDesignPurple = 0;
    // The last picture shows every seat as Server Off.
    tour.running = false;
    TFTour4 off(nullptr, session, http);
    vardle::testing::Screenshot(off, QStringLiteral("lobby-server-off.png"));
}

}  // namespace
}  // namespace vardle::club
