// The main window at a tournament table over an in-memory link: the first deal opens the table with
// each seat's hand by the seat map, the frames that end a game early show their messages, the own
// clock running out sends "TOut", the chat line goes both ways, and seat 1 leaving the finished
// game sends the four scores. The club's tournament script is a fake on the loopback.
#include <gtest/gtest.h>

#include <QDialog>
#include <QEnterEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <set>

#include "club/club_session.h"
#include "club/tournament_lobby.h"
#include "lan/link.h"
#include "lan/tournament_client.h"
#include "lan/tournament_wire.h"
#include "records/history.h"
#include "records/settings.h"
#include "records/windows/lan_windows.h"
#include "render/cards_button.h"
#include "render/picture_balloon.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "table/main_menu.h"
#include "table/table_texts.h"
#include "tests/club/club_answers_fixture.h"
#include "tests/club/fake_club_server.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;

std::array<Card, 37> OrderedDeck() {
    std::array<Card, 37> deck{};
    deck[0] = EmptyCard;
    for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber(i);
    return deck;
}

// The four cards a tournament seat is dealt: seat 4 the first four, seat 1 positions 13 to 16.
std::multiset<std::pair<char, char>> Block(const std::array<Card, 37>& deck, int tourSeat) {
    std::multiset<std::pair<char, char>> cards;
    for (int i = 1; i <= 4; ++i) {
        const Card c = deck[(4 - tourSeat) * 4 + i];
        cards.insert({char(c.face), char(c.suit)});
    }
    return cards;
}

std::multiset<std::pair<char, char>> HandOf(const GameState& g, int seat) {
    std::multiset<std::pair<char, char>> cards;
    for (int k = 1; k <= g.HandCount[seat]; ++k) cards.insert({char(g.Hand[seat][k].face), char(g.Hand[seat][k].suit)});
    return cards;
}

// The connect's proof for Bob, from the password bytes the lobby's TakeSeat sent ("&" goes as "-").
lan::Bytes ProofOfBob(int table, int seat) { return lan::tour::SeatProof("Bob", "pa-ss1", table, seat); }

class TournamentTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentSettings() = Settings();
        services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };
        // The holder of tournament seat s is "P<s>".
        server.answerFor = [](const SeenRequest& r) -> QByteArray {
            if (r.body.startsWith("readclient"))
                return "$ P" + r.body.mid(10, 1) + " 100 3 10 1-026 Riga M 10.0.0.1";
            if (r.body.startsWith("readrating4")) return "$ 160 44 20";
            return "no";
        };
    }
    // A window at the menu whose club knows Bob.
    void NewWindow() {
        form = std::make_unique<TForm1>();
        form->Club().session.user.Nick = QStringLiteral("Bob");
        form->Club().session.user.Pw = QStringLiteral("pa&ss1");
    }
    void TearDown() override {
        form.reset();
        CurrentSettings() = Settings();
    }
    // A window in the menu, its tournament links in memory, seated at table 1 as `seat`.
    void Seat(int seat, int language = 0, int windowSize = 3) {
        NewWindow();
        form->show();
        form->FirstPaint();
        CurrentSettings().Language = language;
        form->ApplyLanguage();
        form->LeaveIntro();
        form->ApplyWindowSize(windowSize);
        form->Club().session.addresses = club::DefaultAddresses(server.Url(QStringLiteral("/directory")));
        form->UseTournamentLinks([this](const QString&, quint16) {
            auto made = std::make_unique<lan::MemoryLink>();
            link = made.get();
            return made;
        });
        form->ConnectTournament(QStringLiteral("127.0.0.1"), 7001, 1, seat);
        ASSERT_NE(link, nullptr);
        link->SignalConnected();
    }
    void Deal() { link->Deliver(lan::tour::DealFrame(deck)); }
    // The other seats carry their holders' names ("P<tournament seat>"), which the club's answers
    // bring after the deal.
    bool SeatsNamed() {
        for (int tourSeat = 1; tourSeat <= 4; ++tourSeat) {
            const int own = client().OwnSeat(tourSeat);
            if (own != 4 && g().SeatName[own] != "P" + std::to_string(tourSeat)) return false;
        }
        return true;
    }
    void DealNamed() {
        Deal();
        ASSERT_TRUE(QTest::qWaitFor([this] { return SeatsNamed(); }, 5000)) << "the seats' holders were not read";
    }
    const GameState& g() { return form->table().g; }
    lan::TournamentClient& client() { return *form->TournamentClient(); }
    bool ExitOffered() {
        return form->Button8()->isEnabled() && form->Button8()->text() == CaptionText(TextExitToMenu) &&
               !form->Button7()->isEnabled();
    }

    testing::TestServices services;
    FakeClubServer server;
    std::unique_ptr<TForm1> form;
    lan::MemoryLink* link = nullptr;
    const std::array<Card, 37> deck = OrderedDeck();
};

TEST_F(TournamentTableTest, TheFirstDealOpensTheTableWithEachSeatsHandByTheSeatMap) {
    for (int seat = 1; seat <= 4; ++seat) {
        SCOPED_TRACE(seat);
        link = nullptr;
        Seat(seat);
        EXPECT_EQ(link->written, lan::tour::ConnectFrame(seat, ProofOfBob(1, seat)));
        EXPECT_FALSE(form->TableShown());
        DealNamed();
        ASSERT_TRUE(form->TableShown());
        EXPECT_FALSE(form->MenuShown());
        EXPECT_EQ(g().PlayerSlot, SlotTournament);
        EXPECT_EQ(g().ClosedTrump, 1);
        for (int tourSeat = 1; tourSeat <= 4; ++tourSeat) {
            const int own = client().OwnSeat(tourSeat);
            EXPECT_EQ(HandOf(g(), own), Block(deck, tourSeat)) << "tournament seat " << tourSeat;
            if (own != 4) {
                EXPECT_EQ(g().SeatName[own], "P" + std::to_string(tourSeat));
            }
        }
        EXPECT_EQ(g().SeatName[4], "Bob");
        EXPECT_TRUE(form->MoveClockRunning());
        EXPECT_EQ(form->MoveClockSeconds(), 26);
        EXPECT_EQ(form->MoveClockSeat(), client().SeatToAct());
        EXPECT_TRUE(form->ImageTimer(form->MoveClockSeat())->isVisible());
    }
}

// The seats' holders are asked without waiting: a club that does not answer holds neither the deal
// nor the person's move clock, and no call refuses the person's input meanwhile.
TEST_F(TournamentTableTest, ASilentClubHoldsNeitherTheDealNorTheClock) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    Seat(3);
    bool waitedOnTheClub = false;
    QTimer::singleShot(0, form.get(), [&] { waitedOnTheClub = form->Club().http.Waiting(); });
    Deal();
    ASSERT_TRUE(form->TableShown());
    EXPECT_TRUE(form->MoveClockRunning());
    EXPECT_EQ(form->MoveClockSeat(), 4) << "seat 3's machine speaks first in the first deal";
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.Requests().size() == 3; }, 5000)) << "the three seats were asked";
    EXPECT_FALSE(waitedOnTheClub) << "the deal was taken inside a waited club call";
    EXPECT_EQ(g().SeatName[client().OwnSeat(1)], "") << "no answer, no name";
}

TEST_F(TournamentTableTest, FramesThatEndTheGameEarlyNameThePlayerAndOfferTheExit) {
    const struct {
        const char* what;
        std::function<void(lan::MemoryLink&)> happen;
        QString message;
        const char* wave;
    } cases[] = {
        // With tournament seat 2 a left player at seat 4 sits at the own seat 1.
        {"left", [](lan::MemoryLink& l) { l.Deliver(lan::tour::LeftFrame(4)); },
         UiText(1038) + QStringLiteral(" P4 ") + UiText(1039) + u'\n' + UiText(1040), "WWrongs"},
        {"timed out", [](lan::MemoryLink& l) { l.Deliver(lan::tour::Frame("TOut", 3)); },
         UiText(1042) + QStringLiteral(" P3 ") + UiText(1043) + u'\n' + UiText(1040), "WKoGutX"},
        {"lost", [](lan::MemoryLink& l) { l.Drop(); }, UiText(1037), "WWrongs"},
        {"out of step", [](lan::MemoryLink& l) { l.Deliver(lan::tour::Frame("hz", 3)); }, UiText(1037), "WWrongs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Seat(2);
        DealNamed();
        ASSERT_TRUE(form->TableShown());
        services.messages.clear();
        services.waves.clear();
        c.happen(*link);
        ASSERT_EQ(services.MessageTexts(), QStringList{c.message});
        EXPECT_TRUE(services.waves.contains(QString::fromLatin1(c.wave)));
        EXPECT_TRUE(ExitOffered());
        EXPECT_FALSE(form->MoveClockRunning());
        EXPECT_FALSE(form->ImageTimer(1)->isVisible() || form->ImageTimer(4)->isVisible());
        EXPECT_EQ(g().BankEmptied, 1);
        EXPECT_FALSE(form->Chat()->isEnabled());
    }
}

TEST_F(TournamentTableTest, TheOwnClockRunningOutSendsTOutAndLoses) {
    Seat(3);
    form->SetMoveSeconds(9);
    Deal();
    ASSERT_EQ(form->MoveClockSeat(), 4);  // seat 3's machine speaks first in the first deal
    ASSERT_EQ(form->MoveClockSeconds(), 9);
    services.waves.clear();
    link->written.clear();
    for (int tick = 0; tick < 8; ++tick) form->TimerTimer();
    EXPECT_EQ(form->MoveClockSeconds(), 1);
    EXPECT_EQ(services.waves, (QStringList{QStringLiteral("STimerA"), QStringLiteral("STimerB"), QStringLiteral("STimerB"),
                                           QStringLiteral("STimerB"), QStringLiteral("STimerB"), QStringLiteral("STimerB"),
                                           QStringLiteral("STimerB"), QStringLiteral("STimerB")}));
    EXPECT_TRUE(link->written.empty());
    form->TimerTimer();
    EXPECT_EQ(link->written, lan::tour::TimeOutFrame(3));
    EXPECT_EQ(services.waves.last(), QStringLiteral("WWrongs"));
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(1045) + u'\n' + UiText(1041)});
    EXPECT_FALSE(link->IsOpen());
    EXPECT_TRUE(ExitOffered());
    form->TimerTimer();  // the clock is stopped: nothing more goes out
    EXPECT_EQ(link->written, lan::tour::TimeOutFrame(3));
}

TEST_F(TournamentTableTest, AnotherSeatsClockRunningOutSendsNothing) {
    Seat(1);
    form->SetMoveSeconds(2);
    Deal();
    ASSERT_NE(form->MoveClockSeat(), 4);
    link->written.clear();
    for (int tick = 0; tick < 5; ++tick) form->TimerTimer();
    EXPECT_EQ(form->MoveClockSeconds(), 0);
    EXPECT_TRUE(link->written.empty());
    EXPECT_TRUE(services.MessageTexts().isEmpty());
}

TEST_F(TournamentTableTest, ChatLinesGoBothWaysCutToFifteenBytes) {
    Seat(2);
    Deal();
    link->Deliver(lan::tour::ChatFrame("hello", 4));
    ASSERT_NE(form->Chat(), nullptr);
    EXPECT_EQ(form->Chat()->Lines().last(), QStringLiteral("hello"));
    link->written.clear();
    emit form->Chat()->textEntered(QStringLiteral("a rather long line"));
    EXPECT_EQ(link->written, lan::tour::ChatFrame("a rather long l", 2));
    EXPECT_EQ(form->Chat()->Lines().last(), QStringLiteral("a rather long l"));
}

void Hover(QWidget* element, bool enter) {
    if (enter) {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), element->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(element, &event);
    } else {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(element, &event);
    }
}

// Beside a seat's say bubble the pointer finds the holder's picture: its own "History/NICK.bmp"
// when there is one, else the club's photo, read once a game; a holder without either shows none.
TEST_F(TournamentTableTest, ASeatsPictureShowsBesideItsSayBubble) {
    int photoReads = 0;
    const auto readSeat = server.answerFor;
    server.answerFor = [&](const SeenRequest& r) -> QByteArray {
        if (r.path.endsWith("/P2.jpg")) {
            ++photoReads;
            return vardle::testing::JpegOf(QSize(200, 250), Qt::blue);
        }
        return readSeat(r);
    };
    Seat(4);
    DealNamed();
    DealNamed();  // a second deal reads the names again, not the photos
    const int p2 = client().OwnSeat(2), p3 = client().OwnSeat(3);
    const auto pictureShown = [&] {
        Hover(form->ImageSay(p2), true);
        const bool shown = form->SeatPictureBalloon() && form->SeatPictureBalloon()->isVisible();
        Hover(form->ImageSay(p2), false);
        return shown;
    };
    ASSERT_TRUE(QTest::qWaitFor(pictureShown, 5000)) << "the photo came";
    EXPECT_EQ(photoReads, 1);

    Hover(form->ImageSay(p2), true);
    ASSERT_NE(form->SeatPictureBalloon(), nullptr);
    PictureBalloon& balloon = *form->SeatPictureBalloon();
    EXPECT_TRUE(balloon.isVisible());
    const QColor shown = balloon.Picture().pixelColor(10, 10);  // the club's blue photo, as JPEG keeps it
    EXPECT_GT(shown.blue(), 200);
    EXPECT_LT(shown.red(), 60);
    EXPECT_LE(balloon.Picture().height(), PictureBalloon::MostSide);
    EXPECT_FALSE(balloon.geometry().intersects(form->ImageSay(p2)->geometry())) << "beside the bubble";
    Hover(form->ImageSay(p2), false);
    EXPECT_FALSE(balloon.isVisible());

    Hover(form->ImageSay(p3), true);
    EXPECT_FALSE(balloon.isVisible()) << "P3 has no photo at the club";
    Hover(form->ImageSay(p3), false);

    QDir().mkpath(HistoryFolder());
    QImage own(QSize(40, 30), QImage::Format_RGB32);
    own.fill(Qt::green);
    ASSERT_TRUE(own.save(QDir(HistoryFolder()).filePath(QStringLiteral("P3.bmp")), "BMP"));
    Hover(form->ImageSay(p3), true);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.Picture().size(), QSize(40, 30));
    EXPECT_EQ(balloon.Picture().pixelColor(5, 5), QColor(Qt::green));
    Hover(form->ImageSay(p3), false);
    QFile::remove(QDir(HistoryFolder()).filePath(QStringLiteral("P3.bmp")));
}

TEST_F(TournamentTableTest, TheServersEndOffersTheExitAndSeatOneLeavesWithTheScores) {
    Seat(1);
    Deal();
    link->Deliver(lan::tour::EndedFrame());
    EXPECT_TRUE(ExitOffered());
    EXPECT_FALSE(form->MoveClockRunning());
    link->written.clear();
    lan::MemoryLink* seatLink = link;
    std::array<std::int32_t, 4> scores{};
    for (int s = 1; s <= 4; ++s) scores[s - 1] = g().Score[client().OwnSeat(s)];
    QDir(HistoryFolder()).removeRecursively();
    form->Button8Click();
    EXPECT_EQ(seatLink->written, lan::tour::ScoresFrame(scores, 1));
    // The history line: a tournament game of 30 deals, the tournament's new rating and its gain
    // over the score before (a member who had none).
    const QList<HistoryEntry> entries = HistoryEntries(CheckHistoryFile(HistoryFolder(), 1));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].kind, u'T');
    EXPECT_EQ(entries[0].deals.trimmed(), QStringLiteral("30"));
    EXPECT_EQ(entries[0].result.trimmed(), QStringLiteral("160"));
    EXPECT_TRUE(entries[0].rating.trimmed().startsWith(QStringLiteral("44"))) << entries[0].rating.toStdString();
    EXPECT_TRUE(form->MenuShown());
    EXPECT_EQ(form->TournamentClient(), nullptr);
    EXPECT_EQ(g().NetworkMode, 0);
}

// The menu's tournament icon opens the lobby; a seat taken there connects, and the first deal
// closes the lobby and opens the table.
TEST_F(TournamentTableTest, TheLobbyClosesOnTheFirstDealOfTheSeatItTook) {
    NewWindow();
    form->show();
    form->FirstPaint();
    form->LeaveIntro();
    form->Club().session.addresses = club::DefaultAddresses(server.Url(QStringLiteral("/directory")));
    form->Club().session.accountState = club::LoggedIn;
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        if (r.body.startsWith("readtable410")) {
            QByteArray rows;
            for (int t = 10; t >= 1; --t)
                rows += "$ " + QByteArray::number(t) + " 127.0.0.1 " + QByteArray::number(7000 + t) +
                        " F 0 X P1 1 1 1 X X M X X 0 0 0 X X M X X 0 0 0 X X M X X 0 0 0 X X M X*";
            return rows;
        }
        if (r.body.startsWith("serverinforead")) return "$ Y Hello";
        if (r.body.startsWith("client4on2")) return "ok";
        return "no";
    };
    form->UseTournamentLinks([this](const QString& host, quint16 port) {
        EXPECT_EQ(host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(port, 7003);
        auto made = std::make_unique<lan::MemoryLink>();
        link = made.get();
        return made;
    });
    int lobbyResult = -1;
    services.runModal = [&](QDialog& dialog) {
        auto* lobby = qobject_cast<club::TFTour4*>(&dialog);
        if (!lobby) return int(QDialog::Rejected);
        EXPECT_EQ(form->TournamentLobby(), lobby);
        lobby->SeatClick(3, 2);
        if (!link) return int(QDialog::Rejected);
        link->SignalConnected();
        Deal();
        lobbyResult = lobby->result();
        return lobbyResult;
    };
    emit form->Menu().iconClicked(QStringLiteral("ImTR"));
    EXPECT_EQ(lobbyResult, int(QDialog::Accepted));
    EXPECT_EQ(form->TournamentLobby(), nullptr);
    ASSERT_TRUE(form->TableShown());
    EXPECT_EQ(g().NetSeat, 2);
    EXPECT_EQ(HandOf(g(), 4), Block(deck, 2));
    form->Club().session.accountState = club::LoggedOut;
}

// Without links of its own the window connects over TCP: the stand-in server on the loopback
// reads the "connect" frame, and its going away before any deal just ends the connection.
TEST_F(TournamentTableTest, ASeatConnectsOverTcpAndALostServerBeforeTheDealShowsNothing) {
    NewWindow();
    form->show();
    form->FirstPaint();
    form->LeaveIntro();
    QTcpServer tournamentServer;
    ASSERT_TRUE(tournamentServer.listen(QHostAddress::LocalHost, 0));
    form->ConnectTournament(QStringLiteral("127.0.0.1"), tournamentServer.serverPort(), 1, 2);
    QTcpSocket* player = nullptr;
    QByteArray received;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2000 && clock.elapsed() < 10000 && received.size() < 50; ++i) {
        QTest::qWait(5);
        if (!player && tournamentServer.hasPendingConnections()) player = tournamentServer.nextPendingConnection();
        if (player) received += player->readAll();
    }
    EXPECT_EQ(received.toStdString(), lan::tour::ConnectFrame(2, ProofOfBob(1, 2)));
    ASSERT_NE(player, nullptr);
    player->close();
    for (int i = 0; i < 2000 && clock.elapsed() < 20000 && form->TournamentClient(); ++i) QTest::qWait(5);
    EXPECT_EQ(form->TournamentClient(), nullptr);
    EXPECT_TRUE(form->MenuShown());
    EXPECT_TRUE(services.MessageTexts().isEmpty());
}

// Pictures for a person to look at: the table with the clock running, in English and Russian.
TEST_F(TournamentTableTest, Pictures) {
    // English at the smallest window, Russian at the middle one, Chinese at the largest.
    const struct {
        int language, windowSize;
        const char* name;
    } shots[] = {{0, 1, "en"}, {1, 3, "ru"}, {5, 5, "zh"}};
    for (const auto& shot : shots) {
        link = nullptr;
        Seat(3, shot.language, shot.windowSize);
        DealNamed();
        for (int tick = 0; tick < 20; ++tick) form->TimerTimer();
        vardle::testing::Screenshot(*form, QStringLiteral("tournament-table-%1.png").arg(QLatin1String(shot.name)));
    }
}

}  // namespace
}  // namespace vardle
