// The requests against a small fake HTTP server on the loopback: what arrives there, how answers
// and failures come back, time-outs, and a blocking call that keeps painting but takes no input.
#include <gtest/gtest.h>

#include <QDialog>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/rated_game.h"
#include "club/user_file.h"
#include "tests/club/club_answers_fixture.h"
#include "tests/club/fake_club_server.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;

class ClubRequestsTest : public ::testing::Test {
protected:
    FakeClubServer server;
    ClubHttp http;
    ClubAddresses addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
    ClubRequests requests{http, addresses};
    TQelUser user = [] {
        TQelUser u;
        u.Nick = QStringLiteral("Bob");
        u.Pw = QStringLiteral("pass1");
        return u;
    }();
};

// A port nothing listens on.
QUrl Unanswered(const QString& path) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

TEST_F(ClubRequestsTest, RequestsCarryTheAgentTheFormTypeAndTheirBody) {
    server.SetAnswer("/account", "$ Riga Latvia 1-026 M b@c.d 01.02.2020 xxx xxx xxx 0 0 0");
    ASSERT_TRUE(requests.Login(user));
    const SeenRequest r = server.Last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/account");
    EXPECT_EQ(r.headers.value("user-agent"), "ZuloVentMarks");
    EXPECT_EQ(r.headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.body, "nick=Bob&pw=pass1&label0=0");
    EXPECT_EQ(user.Country1, QStringLiteral("Latvia"));
}

TEST_F(ClubRequestsTest, EachOperationGoesToItsScript) {
    server.answerFor = [](const SeenRequest&) { return QByteArray("$12 ok"); };
    struct Case {
        std::function<void()> run;
        QByteArray path;
        QByteArray body;
    };
    TQelGame game;
    RecordRows rows;
    TInfo14 info;
    TopTen top;
    const Case cases[] = {
        {[&] { requests.ReadMemberCount(); }, "/account", "label1=0"},
        {[&] { requests.ReadTopTen(top); }, "/account", "crdvardlekon=0"},
        {[&] { requests.ReadGameRecord(user, game); }, "/account", "nick=Bob&pw=pass1&crdvardlebest=0"},
        {[&] { game.Rating = 0.000001; requests.ReadRatingPlace(game); }, "/account", "crdvardlerating=0"},
        {[&] { requests.ReadInfo(QStringLiteral("Bob"), info); }, "/account", "nick=Bob&labelinforead=0"},
        {[&] { requests.ReadRecordTable(304, rows); }, "/records", "gid=304"},
        {[&] { requests.ReadRecordCount(104); }, "/records", "rgid=104"},
        {[&] { requests.ReadOwnRecords(4, QStringLiteral("Bob"), QStringLiteral("Oslo"), rows); }, "/records",
         "gid=4&nick=Bob&city=Oslo"},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(server.Last().path, c.path) << c.body.toStdString();
        EXPECT_EQ(server.Last().body, c.body);
    }
}

TEST_F(ClubRequestsTest, AnswersAreRead) {
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        if (r.body.startsWith("label1")) return "members $1234";
        if (r.body.startsWith("crdvardlerating")) return "$7";
        if (r.body.startsWith("gid=4&nick")) return "$77";
        if (r.body.startsWith("rgid")) return "none";
        if (r.body.contains("labelinfosave")) return "saved ok";
        if (r.body.startsWith("nick=Bob&pw=pass1&crdvardlekon")) return "no";
        return "is";
    };
    EXPECT_EQ(requests.ReadMemberCount(), 1234);
    TQelGame game;
    EXPECT_TRUE(requests.ReadRatingPlace(game));
    EXPECT_EQ(game.Place, 7);
    EXPECT_EQ(requests.PostRecord(4, QStringLiteral("Bob"), QStringLiteral("Oslo"), QStringLiteral("1-035"), 100, QStringLiteral("M")), 77);
    EXPECT_EQ(requests.ReadRecordCount(4), std::nullopt);
    EXPECT_TRUE(requests.SaveInfo(user, TInfo14()));
    EXPECT_TRUE(server.Last().body.startsWith("nick=Bob&pw=pass1&labelinfosave=0&namei=")) << server.Last().body.toStdString();
    EXPECT_FALSE(requests.SaveGameRecord(user, game));
    EXPECT_EQ(requests.RegisterAccount(user), RegisterResult::NickTaken);
    server.answerFor = [](const SeenRequest&) { return QByteArray("ok, but is taken"); };
    EXPECT_EQ(requests.RegisterAccount(user), RegisterResult::NickTaken);  // "is" wins over "ok"
    server.answerFor = [](const SeenRequest&) { return QByteArray("ok"); };
    EXPECT_EQ(requests.RegisterAccount(user), RegisterResult::Created);
}

TEST_F(ClubRequestsTest, AWorldTableOfMoreThanTenRowsShowsTen) {
    QByteArray answer;
    for (int place = 1; place <= 14; ++place)
        answer += "$ " + QByteArray::number(place) + " 9 " + QByteArray::number(60000 - place) + " P" +
                  QByteArray::number(place) + " 1-001 Riga M 5.7f # #*";
    server.SetAnswer("/records", answer);
    RecordRows rows;
    ASSERT_TRUE(requests.ReadRecordTable(4, rows));
    EXPECT_EQ(rows[9].Nick, QStringLiteral("P10"));
    EXPECT_EQ(rows[9].Score, 59990);
}

TEST_F(ClubRequestsTest, TransportFailuresGiveEachOperationsFailureResult) {
    for (FakeClubServer::Behaviour behaviour : {FakeClubServer::Behaviour::Close, FakeClubServer::Behaviour::NotFound}) {
        server.behaviour = behaviour;
        TopTen top;
        top[0].Nick = QStringLiteral("stale");
        EXPECT_FALSE(requests.ReadTopTen(top));
        EXPECT_TRUE(top[0].Nick.isEmpty());
        EXPECT_FALSE(requests.Login(user));
        EXPECT_EQ(requests.RegisterAccount(user), RegisterResult::Failed);
        EXPECT_EQ(requests.ReadMemberCount(), std::nullopt);
        RecordRows rows;
        EXPECT_FALSE(requests.ReadRecordTable(4, rows));
        EXPECT_TRUE(rows[0].Empty());
        EXPECT_EQ(requests.PostRecord(4, user.Nick, QStringLiteral("x"), QStringLiteral("1-001"), 1, QStringLiteral("M")), std::nullopt);
        EXPECT_EQ(requests.LoadPhoto(user.Nick), std::nullopt);
    }
    ClubAddresses nowhere = addresses;
    nowhere.account = Unanswered(QStringLiteral("/account"));
    ClubRequests lost(http, nowhere);
    EXPECT_FALSE(lost.Login(user));
    EXPECT_EQ(lost.ReadMemberCount(), std::nullopt);
}

// The answer comes from the address asked or not at all: a redirect is a failure whatever its body
// holds, and its Location is never visited.
TEST_F(ClubRequestsTest, ARedirectIsAFailureAndItsBodyNoAnswer) {
    server.answerFor = [](const SeenRequest& r) -> QByteArray {
        if (r.path.startsWith("/photos/")) return vardle::testing::JpegOf(QSize(200, 250), Qt::darkGreen);
        if (r.body == "label1=0") return "$1234";
        return "$ Riga Latvia 1-026 M b@c.d 01.02.2020 xxx xxx xxx 0 0 0";
    };
    ASSERT_TRUE(requests.Login(user)) << "the bodies are answers the requests would take";
    server.behaviour = FakeClubServer::Behaviour::Redirect;
    server.redirectTo = server.Url(QStringLiteral("/elsewhere"));
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        server.redirectStatus = status;
        const qsizetype before = server.Requests().size();
        EXPECT_FALSE(requests.Login(user));
        EXPECT_EQ(user.City.toStdString(), "#");
        EXPECT_EQ(requests.ReadMemberCount(), std::nullopt);
        EXPECT_EQ(requests.LoadPhoto(QStringLiteral("Bob")), std::nullopt);
        ASSERT_EQ(server.Requests().size(), before + 3);
        for (qsizetype k = before; k < server.Requests().size(); ++k)
            EXPECT_NE(server.Requests()[k].path, "/elsewhere");
    }
}

TEST_F(ClubRequestsTest, PhotosAreJpegsOrNothing) {
    QImage picture(200, 250, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
    }
    server.SetAnswer("/photos/Bob.jpg", jpeg);
    server.SetAnswer("/photos/Eve.jpg", "<html>not a picture</html>");
    const std::optional<QImage> photo = requests.LoadPhoto(QStringLiteral("Bob"));
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->size(), QSize(200, 250));
    EXPECT_EQ(server.Last().method, "GET");
    EXPECT_EQ(requests.LoadPhoto(QStringLiteral("Eve")), std::nullopt);
}

TEST_F(ClubRequestsTest, AnUnansweredRequestEndsAtItsTimeOut) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http.Post(addresses.records, "gid=4", 300), std::nullopt);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 5000);
    // A world table read gives up after its own short time-out.
    clock.restart();
    RecordRows rows;
    EXPECT_FALSE(requests.ReadRecordTable(4, rows));
    EXPECT_GE(clock.elapsed(), ShortReadTimeoutMs * 9 / 10);  // not the 300 ms above, nor the long default
    EXPECT_LT(clock.elapsed(), ShortReadTimeoutMs + 5000);
}

class CountingButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    int paints = 0;
    int keys = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPushButton::paintEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        QPushButton::keyPressEvent(event);
    }
};

TEST_F(ClubRequestsTest, AWaitingCallKeepsPaintingButTakesNoInput) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    CountingButton button(QStringLiteral("Press"));
    button.resize(120, 40);
    button.show();
    QApplication::processEvents();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    const int paintsBefore = button.paints;
    QTimer poke;
    poke.setInterval(40);
    QObject::connect(&poke, &QTimer::timeout, [&] {
        button.update();
        const QPointF centre(60, 20);
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, centre, button.mapToGlobal(centre),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, centre, button.mapToGlobal(centre),
                                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(&button, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    });
    poke.start();
    EXPECT_EQ(http.Post(addresses.account, "label1=0", 500), std::nullopt);
    poke.stop();
    QApplication::processEvents();
    EXPECT_GT(button.paints, paintsBefore + 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.keys, 0);
    // Input reaches the button again once the call is over.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&button, &key);
    EXPECT_EQ(button.keys, 1);
}

// A dialog the program itself is done with while a call waits (the tournament's lobby when the
// first deal arrives during its refresh) closes; only the person's close is held back.
TEST_F(ClubRequestsTest, ADialogTheProgramClosesWhileACallWaitsCloses) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    QDialog dialog;
    int result = -1;
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(50, &dialog, [&] { EndDialog(dialog, QDialog::Accepted); });
        EXPECT_EQ(http.Post(addresses.account, "label1=0", 400), std::nullopt);
        // The call is over; a dialog that stayed open is closed here so that the test ends.
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
    result = dialog.exec();
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(ClubRequestsTest, ARequestAskedWhileAnotherWaitsFailsAtOnce) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    std::optional<std::optional<QByteArray>> nested;
    QTimer::singleShot(50, [&] { nested = http.Post(addresses.account, "label1=0", 2000); });
    EXPECT_EQ(http.Post(addresses.account, "label1=0", 400), std::nullopt);
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, std::nullopt);
    EXPECT_EQ(server.Requests().size(), 1);
}

// Calls without waiting answer later, never inside the call, with what the waited call would give.
TEST_F(ClubRequestsTest, CallsWithoutWaitingAnswerLaterAsTheWaitedOnesWould) {
    struct Case {
        const char* what;
        FakeClubServer::Behaviour behaviour;
        QUrl address;
        bool answered;
    };
    const Case cases[] = {
        {"an answer", FakeClubServer::Behaviour::Answer, addresses.records, true},
        {"not found", FakeClubServer::Behaviour::NotFound, addresses.records, false},
        {"a redirect", FakeClubServer::Behaviour::Redirect, addresses.records, false},
        {"no answer within the time-out", FakeClubServer::Behaviour::Hold, addresses.records, false},
        {"the connection closed", FakeClubServer::Behaviour::Close, addresses.records, false},
        {"no web address", FakeClubServer::Behaviour::Answer, QUrl(QStringLiteral("file:///etc/passwd")), false},
    };
    server.SetAnswer("/records", "$ 1 Ann");
    server.redirectTo = server.Url(QStringLiteral("/elsewhere"));
    for (const Case& c : cases) {
        for (bool post : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (post ? " (POST)" : " (GET)"));
            server.behaviour = c.behaviour;
            QObject context;
            std::optional<std::optional<QByteArray>> answer;
            const auto done = [&answer](std::optional<QByteArray> a) { answer = std::move(a); };
            if (post)
                http.PostThen(c.address, "gid=4", 300, &context, done);
            else
                http.GetThen(c.address, 300, &context, done);
            EXPECT_FALSE(answer.has_value()) << "answered inside the call";
            EXPECT_FALSE(http.Waiting());
            ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
            EXPECT_EQ(answer->has_value(), c.answered);
            if (c.answered) {
                EXPECT_EQ(**answer, "$ 1 Ann");
            }
        }
    }
    // An answer larger than the caller takes is no answer.
    server.behaviour = FakeClubServer::Behaviour::Answer;
    server.SetAnswer("/photos/Big.jpg", QByteArray(64 * 1024, 'x'));
    QObject context;
    std::optional<std::optional<QByteArray>> big;
    http.GetThen(server.Url(QStringLiteral("/photos/Big.jpg")), 5000, &context,
                 [&big](std::optional<QByteArray> a) { big = std::move(a); }, 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return big.has_value(); }, 5000));
    EXPECT_EQ(*big, std::nullopt);
}

TEST_F(ClubRequestsTest, ACallWithoutWaitingLetsAWaitedOneRunAndDiesWithItsContext) {
    server.SetAnswer("/records", "$ 1 Ann");
    int answers = 0;
    {
        QObject gone;
        http.PostThen(addresses.records, "gid=4", 2000, &gone, [&answers](std::optional<QByteArray>) { ++answers; });
    }
    std::optional<QByteArray> kept;
    QObject context;
    http.PostThen(addresses.records, "gid=4", 2000, &context, [&kept](std::optional<QByteArray> a) { kept = std::move(a); });
    EXPECT_EQ(http.Post(addresses.records, "gid=4", 2000), QByteArray("$ 1 Ann")) << "a waited call runs beside it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return kept.has_value(); }, 5000));
    EXPECT_EQ(*kept, "$ 1 Ann");
    QTest::qWait(50);
    EXPECT_EQ(answers, 0) << "the answer of a call whose context is gone goes nowhere";
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST_F(ClubRequestsTest, TheDirectoryIsReadOnceAndAFailedReadKeepsAll) {
    const QString records = server.Url(QStringLiteral("/wt")).toString();
    server.SetAnswer("/directory", ("AccPath=acc2#WTGamesPatt=" + records + "#WTGamesPause#").toUtf8());
    ClubAddresses a = DefaultAddresses(server.Url(QStringLiteral("/directory")));
    ASSERT_TRUE(ReadServiceDirectory(http, a));
    EXPECT_EQ(a.account, server.Url(QStringLiteral("/acc2")));
    EXPECT_EQ(a.records.toString(), records);
    EXPECT_TRUE(a.worldTablesPaused);

    ClubAddresses b = DefaultAddresses(Unanswered(QStringLiteral("/directory")));
    const QUrl account = b.account;
    EXPECT_FALSE(ReadServiceDirectory(http, b));
    EXPECT_EQ(b.account, account);
    EXPECT_FALSE(b.worldTablesPaused);
    EXPECT_FALSE(b.chatPaused);
}

TEST_F(ClubRequestsTest, StartUpLogsInFromTheUserFileOnly) {
    QTemporaryDir folder;
    const QString userFile = folder.filePath(QStringLiteral("QelUser.qel"));
    ClubSession session;
    session.addresses = addresses;
    server.SetAnswer("/account", "$ Riga Latvia 1-026 M b@c.d 01.02.2020 xxx xxx xxx 0 0 0");
    StartupLogin(session, requests, userFile);
    EXPECT_EQ(session.accountState, LoggedOut);
    EXPECT_TRUE(server.Requests().isEmpty());  // no user file: the account script is not asked

    ASSERT_TRUE(WriteUserFile(userFile, {QStringLiteral("Bob"), EncipherPassword(QStringLiteral("p$ss #1"))}));
    StartupLogin(session, requests, userFile);
    EXPECT_EQ(session.accountState, LoggedIn);
    EXPECT_TRUE(session.userFileSaved);
    EXPECT_EQ(server.Last().body, "nick=Bob&pw=p-ss--1&label0=0");
    EXPECT_EQ(PasswordFromPwC(session.user.PwC), QStringLiteral("p-ss--1"));

    server.SetAnswer("/account", "no");
    StartupLogin(session, requests, userFile);
    EXPECT_EQ(session.accountState, LoggedOut);
    EXPECT_TRUE(session.userFileSaved);
}

struct RecordedRatedServices {
    QStringList log;
    bool repeat = false;
    int asked = 0;
    RatedGameServices Services() {
        RatedGameServices s;
        s.wrongSound = [this] { log << QStringLiteral("wrong"); };
        s.pause = [this](int ms) { log << QStringLiteral("pause %1").arg(ms); };
        s.askRepeat = [this] {
            ++asked;
            log << QStringLiteral("repeat?");
            return repeat && asked < 3;
        };
        s.couldNotConnect = [this] { log << QStringLiteral("no connect"); };
        return s;
    }
};

TEST_F(ClubRequestsTest, ARatedGameHoldsBackTheStakeAndRetriesItsSave) {
    ClubSession session;
    session.user = user;
    session.accountState = PlayingRated;
    QList<QByteArray> saves;
    bool saveWorks = true;
    server.answerFor = [&](const SeenRequest& r) -> QByteArray {
        if (r.body.contains("crdvardlebest=0") && !r.body.contains("crdvardlekon")) return "$ 0 0 0 0 0 0 0 #";
        saves << r.body;
        return saveWorks ? "ok" : "fail";
    };
    RecordedRatedServices recorded;
    ASSERT_TRUE(BeginRatedGame(session, requests, recorded.Services()));
    ASSERT_EQ(saves.size(), 1);
    EXPECT_TRUE(saves[0].contains("crdvardlekon=30&crdvardlebest=0&crdvardlerating=-999.9&"));
    EXPECT_EQ(session.game.Kon, 0);  // the local record keeps the values as read
    EXPECT_TRUE(recorded.log.isEmpty());

    saveWorks = false;
    saves.clear();
    EXPECT_FALSE(BeginRatedGame(session, requests, recorded.Services()));
    EXPECT_EQ(saves.size(), 3);
    EXPECT_EQ(recorded.log, (QStringList{"wrong", "pause 2000", "wrong", "pause 3000", "wrong", "no connect"}));
    EXPECT_EQ(session.accountState, LoggedOut);
}

TEST_F(ClubRequestsTest, AFailedRatingSaveIsAskedAgainUntilDeclined) {
    ClubSession session;
    session.user = user;
    session.accountState = PlayingRated;
    session.game.KonL = 30;
    int reads = 0;
    server.answerFor = [&](const SeenRequest& r) -> QByteArray {
        if (!r.body.contains("crdvardlekon")) {
            ++reads;
            return "$ 60 0 -480.0 0 0 0 0 #";  // S = 60 * (-480 - 0.2) = -28812
        }
        return "refused";
    };
    RecordedRatedServices recorded;
    recorded.repeat = true;
    EXPECT_FALSE(FinishRatedGame(session, requests, 500, 1000, recorded.Services()));
    EXPECT_EQ(reads, 3);  // the first try and two repeats
    EXPECT_EQ(recorded.asked, 3);
    EXPECT_EQ(session.game.KonL, 30);  // back to the values before

    server.answerFor = [&](const SeenRequest& r) -> QByteArray {
        return r.body.contains("crdvardlekon") ? QByteArray("ok") : QByteArray("$ 60 0 -480.0 0 30 1000 0 #");
    };
    ASSERT_TRUE(FinishRatedGame(session, requests, 500, 1500, recorded.Services()));
    EXPECT_EQ(session.game.KonL, 60);
    EXPECT_EQ(session.game.Score, 1500);
    EXPECT_NEAR(session.game.Rating, (60 * (-480.0 - 0.2) + 30000 + 500) / 60 + 0.2, 1e-9);
    EXPECT_TRUE(server.Last().body.contains("crdvardlekonl=60&crdvardlescore=1500"));
}

}  // namespace
}  // namespace vardle::club
