// The club chat and news against the fake club: the chat's character rule, the two local files,
// the pending flags as the numbers change, the chat window's list and sending, and the polls'
// rhythm. With nothing listening, or a server that never answers, everything says "No Connect"
// or "nothing new". Pictures go to VARDLE_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>

#include <limits>

#include "club/chat_dialog.h"
#include "club/chat_news.h"
#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/service_directory.h"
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

// A chat table kept by the fake club: reads answer the newest ten first, posts add a row.
struct ChatTableServer {
    // One table row; Rows writes these fields in this order, space-separated, so a text with a
    // space would split into extra columns and test texts use "_" instead.
    struct Message {
        int score;
        QByteArray nick, country, city, sex, version, stamp, text;
    };
    // Add and each accepted post append here, so the last entry is always the newest message.
    QList<Message> messages;  // oldest first
    // Counts only bodies accepted as posts; the window tests read it to tell whether a send
    // reached the table at all.
    int posts = 0;

    // Only score, nick and text vary; country, city, sex, version and stamp are fixed, so two rows
    // differ by those three fields alone.
    void Add(int score, const QByteArray& nick, const QByteArray& text) {
        messages.append({score, nick, "1-001", "Riga", "W", "5.7f", "12:00_01.02.26_Vardle", text});
    }
    // Walks from the newest entry backwards and stops after MostRows rows or at the oldest,
    // whichever comes first. Each row is "$ rank 100 score ..." closed by '*'. With scores 4, 5, 6
    // stored, the first row is "$ 1 100 6 ..." and the third "$ 3 100 4 ...".
    QByteArray Rows() const {
        QByteArray rows;
        // i counts down through the stored messages while n counts the rows written; n + 1 becomes
        // the rank printed at the row's start.
        for (qsizetype i = messages.size() - 1, n = 0; i >= 0 && n < MostRows; --i, ++n) {
            const Message& m = messages[i];
            rows += "$ " + QByteArray::number(n + 1) + " 100 " + QByteArray::number(m.score) + ' ' + m.nick + ' ' +
                    m.country + ' ' + m.city + ' ' + m.sex + ' ' + m.version + ' ' + m.stamp + ' ' + m.text + '*';
        }
        return rows;
    }
    // Splits a body on '&' and returns what follows the first "name=". Because the '=' is part of
    // the match, "R1" cannot match "R10=...". A missing name gives an empty array, which toInt
    // turns into 0.
    static QByteArray Value(const QByteArray& body, const QByteArray& name) {
        for (const QByteArray& pair : body.split('&'))
            if (pair.startsWith(name + '=')) return pair.mid(name.size() + 1);
        return {};
    }
    // "/news" gets a page carrying the mark with number 7. On "/records", the exact body "gid=100"
    // is a read, and a body ending in '*' is a post. Every other request gets "no".
    QByteArray Answer(const SeenRequest& r) {
        if (r.path == "/news") return "<html><body>QelNews00007 news</body></html>";
        if (r.path != "/records") return "no";
        if (r.body == "gid=100") return Rows();
        // Only a trailing '*' makes a post; the window tests count posts the same way when they
        // scan the server's requests.
        if (!r.body.endsWith('*')) return "no";
        ++posts;
        // R10 is the body's last field, so its value still carries the body's closing '*'.
        QByteArray text = Value(r.body, "R10");
        text.chop(1);  // the closing "*"
        // The score sent is stored as the message's number unchanged, so a post sent with the
        // largest int keeps that number, which the largest-number window test checks.
        messages.append({Value(r.body, "score").toInt(), Value(r.body, "nick"), Value(r.body, "country"),
                         Value(r.body, "city"), Value(r.body, "R7"), Value(r.body, "R8"), Value(r.body, "R9"), text});
        // "$1" is the accepted answer; tests that replace it with "no" make the program treat the
        // send as failed.
        return "$1";
    }
};

// Binds a listener to a free port the system picks, keeps its number and closes it again, so
// requests to the URL find nothing listening unless another program takes the port in between.
QUrl Nowhere() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/directory").arg(probe.serverPort()));
    probe.close();
    return url;
}

// Reads as Latin-1, which is enough for the ASCII digit files compared here. A failed open gives
// "<missing>", so a missing file fails the comparison visibly instead of matching an empty text.
QString FileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
}

// WriteOnly truncates an existing file, so each case starts from exactly these bytes. A failed
// ASSERT here leaves only this helper, not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// ---- The character rule, the news number, the notice ---------------------------------------

TEST(ChatText, TravelsWithTheAccountCharactersOnly) {
    // Each case gives what is typed, what ToChatText sends, and what FromChatText shows when given
    // the sent text. The round trip is lossy: a typed "_" and any character outside the rule both
    // come back as spaces.
    const struct {
        const char* typed;
        const char* sent;
        const char* shown;
    } cases[] = {
        {"hello there", "hello_there", "hello there"},
        {"snake_case", "snake_case", "snake case"},            // a typed "_" comes back as a space
        {"Привет, мир!", "Привет,_мир!", "Привет, мир!"},      // Cyrillic letters travel as they are
        {"a&b=c*d$e#f", "a_b_c_d_e_f", "a b c d e f"},         // the body's own signs never travel
        {"ok@mail.ru (-1)", "ok@mail.ru_(-1)", "ok@mail.ru (-1)"},
        {"naïve 東京", "na_ve___", "na ve   "},
        {"", "", ""},
    };
    // shown is computed from sent, not from typed. So in "naïve 東京" → "na_ve___", the ï, the space
    // and each of the two last characters become "_", and all four show as spaces.
    for (const auto& c : cases) {
        const QString sent = ToChatText(QString::fromUtf8(c.typed));
        EXPECT_EQ(sent, QString::fromUtf8(c.sent)) << c.typed;
        EXPECT_EQ(FromChatText(sent), QString::fromUtf8(c.shown)) << c.typed;
    }
}

// A fixed date is stamped. The assertions pin only the suffix, the lack of spaces, at least two
// underscores, and that ToChatText leaves the stamp unchanged, so it already obeys the character
// rule; the exact layout stays open.
TEST(ChatText, TheStampEndsWithTheGameAndHasNoSpaces) {
    const QString stamp = ChatStamp(QDateTime(QDate(2026, 2, 1), QTime(13, 5)));
    EXPECT_TRUE(stamp.endsWith(QStringLiteral("_Vardle"))) << stamp.toStdString();
    EXPECT_FALSE(stamp.contains(QLatin1Char(' ')));
    EXPECT_EQ(ToChatText(stamp), stamp);
    EXPECT_GE(stamp.count(QLatin1Char('_')), 2);
}

// NewsNumberOf takes at most five characters after "QelNews": "12345678" gives 12345 and "7" gives
// 7. " 3 " gives 3, so spaces around the digits are tolerated. Letters or a minus sign give 0, as
// does a page without the mark.
TEST(NewsNumber, IsReadFromTheFiveCharactersAfterTheMark) {
    const struct {
        const char* page;
        int number;
    } cases[] = {
        {"<p>QelNews00042</p>", 42},
        {"QelNews12345678", 12345},
        {"QelNews7", 7},
        {"QelNews 3 ", 3},
        {"QelNewsabcde", 0},
        {"QelNews-0004", 0},
        {"no mark at all 99999", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NewsNumberOf(c.page), c.number) << c.page;
}

// The notice shows only after "NewsVardle5.3=Y" followed by three '#'-separated fields. With ':'
// in place of '=' the show flag is false, yet text1 and the address are still read. With a field
// missing, everything stays empty.
TEST(StartupNotice, IsShownOnlyForYWithAllFields) {
    const struct {
        const char* directory;
        bool show;
        const char* text1;
        const char* address;
    } cases[] = {
        {"AccPath=x#NewsVardle5.3=Y#Hello#New cards#http://club.test/n#Other=1#", true, "Hello", "http://club.test/n"},
        {"NewsVardle5.3:N#Hello#New cards#http://club.test/n#", false, "Hello", "http://club.test/n"},
        {"NewsVardle5.3=Y#Hello#", false, "", ""},
        {"nothing here", false, "", ""},
    };
    for (const auto& c : cases) {
        const StartupNotice notice = StartupNoticeOf(QString::fromUtf8(c.directory));
        EXPECT_EQ(notice.show, c.show) << c.directory;
        EXPECT_EQ(notice.text1, QString::fromUtf8(c.text1)) << c.directory;
        EXPECT_EQ(notice.address, QString::fromUtf8(c.address)) << c.directory;
    }
}

// DefaultAddresses puts "/news" on the directory URL's host and port. ApplyDirectory's NewsPath
// replaces that path on the same host, the Y notice sets show, and "CTGamesPause" sets chatPaused.
TEST(ServiceDirectory, GivesTheNewsPageAndTheNotice) {
    ClubAddresses a = DefaultAddresses(QUrl(QStringLiteral("http://127.0.0.1:8066/directory")));
    EXPECT_EQ(a.news.toString(), QStringLiteral("http://127.0.0.1:8066/news"));
    ApplyDirectory(a, QStringLiteral("NewsPath=club/news.html#NewsVardle5.3=Y#A#B#http://x.test/#CTGamesPause#"));
    EXPECT_EQ(a.news.toString(), QStringLiteral("http://127.0.0.1:8066/club/news.html"));
    EXPECT_TRUE(a.notice.show);
    EXPECT_TRUE(a.chatPaused);
}

// ---- The local files ----------------------------------------------------------------------------

TEST(ChatFiles, AMissingChatFileIsCreatedWithItsDefaults) {
    // The file is absent here, so the defaults both come back and get written out.
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(ChatFileName));
    const ChatOptions options = ReadChatFile(path);
    EXPECT_EQ(options.lastSeen, 1);
    EXPECT_FALSE(options.lastAtBottom);
    EXPECT_FALSE(options.openOnNew);
    // The file is three lines: the last seen number, then the bottom flag and the open-on-new flag
    // as 0 or 1.
    EXPECT_EQ(FileText(path), QStringLiteral("1\n0\n0\n"));
}

TEST(ChatFiles, DamagedFilesCountAsNumberZeroAndKeepDefaults) {
    QTemporaryDir dir;
    // Lines are read one by one. CRLF endings are accepted. A bad first line gives 0 while a valid
    // third line still sets open-on-new. A negative number, an overlong run of digits, binary
    // bytes and an empty file all give 0 with both flags off.
    const struct {
        QByteArray bytes;
        int lastSeen;
        bool bottom;
        bool open;
    } cases[] = {
        {"17\n1\n1\n", 17, true, true},
        {"17\r\n1\r\n0\r\n", 17, true, false},
        {"garbage\nx\n1\n", 0, false, true},
        {"-5\n", 0, false, false},
        {"", 0, false, false},
        {QByteArray(5000, '9'), 0, false, false},
        {QByteArray("\xff\xfe\x00\x01", 4), 0, false, false},
    };
    // The same path is rewritten for every case, and WriteFile truncates it, so no case sees the
    // previous case's bytes.
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("chat.ini"));
        WriteFile(path, c.bytes);
        const ChatOptions options = ReadChatFile(path);
        EXPECT_EQ(options.lastSeen, c.lastSeen) << c.bytes.left(20).toStdString();
        EXPECT_EQ(options.lastAtBottom, c.bottom) << c.bytes.left(20).toStdString();
        EXPECT_EQ(options.openOnNew, c.open) << c.bytes.left(20).toStdString();
    }
    // The news file holds a single number; missing or non-numeric content reads as 0, and
    // WriteNewsFile reports whether the write succeeded.
    const QString news = dir.filePath(QLatin1String(NewsFileName));
    EXPECT_EQ(ReadNewsFile(news), 0);  // missing
    WriteFile(news, "not a number");
    EXPECT_EQ(ReadNewsFile(news), 0);
    ASSERT_TRUE(WriteNewsFile(news, 31));
    EXPECT_EQ(ReadNewsFile(news), 31);
}

// ---- The pending flags ------------------------------------------------------------------------

class ChatNewsTest : public ::testing::Test {
protected:
    // The settings are global, so they are reset here and again in TearDown; otherwise a passport
    // set by one test would reach the next. Every request is routed to the chat table.
    void SetUp() override {
        CurrentSettings() = Settings();
        session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
        server.answerFor = [this](const SeenRequest& r) { return chat.Answer(r); };
    }
    void TearDown() override { CurrentSettings() = Settings(); }
    // Binds the session's addresses and the shared http client into one request object for the
    // chat reads and posts.
    ClubRequests Requests() { return RequestsFor(session, http); }
    TestServices services;
    FakeClubServer server;
    ChatTableServer chat;
    ClubHttp http;
    ClubSession session;
    QTemporaryDir folder;
    // Members are built in declaration order, so folder exists before news takes its path.
    ClubNews news{folder.path()};
};

// The first read sees 7 against a stored 0 and reports news. After MarkNewsSeen stores 7, the same
// page is no longer news. A lower number, a page without the mark (serverNews 0) and a closed
// connection all report nothing, while 8 is news again.
TEST_F(ChatNewsTest, NewsIsPendingUntilItsNumberIsSeen) {
    EXPECT_TRUE(news.ReadNewsNumber(http, session.addresses.news));
    EXPECT_EQ(news.serverNews, 7);
    // The news page is fetched with GET, unlike the chat table's posted reads.
    EXPECT_EQ(server.Last().method, "GET");
    news.MarkNewsSeen();
    EXPECT_EQ(ReadNewsFile(news.NewsFile()), 7);
    EXPECT_FALSE(news.ReadNewsNumber(http, session.addresses.news));
    // An older number on the server is no news either; a page without the mark neither.
    server.answerFor = [](const SeenRequest&) { return QByteArray("QelNews00003"); };
    EXPECT_FALSE(news.ReadNewsNumber(http, session.addresses.news));
    server.answerFor = [](const SeenRequest&) { return QByteArray("<html>hello</html>"); };
    EXPECT_FALSE(news.ReadNewsNumber(http, session.addresses.news));
    EXPECT_EQ(news.serverNews, 0);
    server.answerFor = [](const SeenRequest&) { return QByteArray("QelNews00008"); };
    EXPECT_TRUE(news.ReadNewsNumber(http, session.addresses.news));
    // With the fake server set to Close the read fails, and a failure is reported as nothing new.
    server.behaviour = FakeClubServer::Behaviour::Close;
    EXPECT_FALSE(news.ReadNewsNumber(http, session.addresses.news));
}

// With no file the last seen number is 1, so a newest of 5 is pending. After SaveChatState stores
// 5, the same table is no longer pending, and a message numbered 6 makes it pending again.
TEST_F(ChatNewsTest, ChatIsPendingWhileTheNewestIsNewerThanTheLastSeen) {
    chat.Add(5, "Ann", "hi");
    ClubRequests requests = Requests();
    // A missing file: the last seen number is 1.
    EXPECT_TRUE(news.ReadChatNumber(requests));
    EXPECT_EQ(news.newest, 5);
    EXPECT_EQ(server.Last().body, "gid=100");
    // SaveChatState writes the newest number as the last seen one and keeps both flags, as the
    // file text shows.
    news.SaveChatState();
    EXPECT_EQ(FileText(news.ChatFile()), QStringLiteral("5\n0\n0\n"));
    EXPECT_FALSE(news.ReadChatNumber(requests));
    chat.Add(6, "Bob", "hello");
    EXPECT_TRUE(news.ReadChatNumber(requests));
    // A failed read counts as newest 0 and, saved, does not forget what was seen.
    server.behaviour = FakeClubServer::Behaviour::Close;
    EXPECT_FALSE(news.ReadChatNumber(requests));
    EXPECT_EQ(news.newest, 0);
    news.SaveChatState();
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 5);
}

constexpr int LargestNumber = std::numeric_limits<int>::max();

// NextChatNumber adds one but stops at the largest int instead of wrapping, and anything below 0
// gives 1: -7 → 1, max − 1 → max, max → max.
TEST(ChatNumbers, TheNextNumberNeverWrapsAndTheNewestIgnoresEmptyRows) {
    const struct {
        int newest;
        int next;
    } cases[] = {{0, 1}, {1, 2}, {41, 42}, {LargestNumber - 1, LargestNumber}, {LargestNumber, LargestNumber}, {-7, 1}};
    for (const auto& c : cases) EXPECT_EQ(NextChatNumber(c.newest), c.next) << c.newest;

    // Only rows given a nick count as messages. The largest score among them is the newest,
    // whatever their order, and negative scores leave the result at 0.
    RecordRows rows;
    EXPECT_EQ(NewestChatNumber(rows), 0);
    rows[0].Score = 99;  // a row with the nick "#" is no message, whatever its number
    EXPECT_EQ(NewestChatNumber(rows), 0);
    rows[1].Nick = QStringLiteral("Ann");
    rows[1].Score = 12;
    rows[2].Nick = QStringLiteral("Bob");
    rows[2].Score = 30;  // out of order: the largest is the newest
    EXPECT_EQ(NewestChatNumber(rows), 30);
    // With both real rows negative, the newest stays 0 rather than going below it.
    rows[1].Score = rows[2].Score = -5;
    EXPECT_EQ(NewestChatNumber(rows), 0);
}

// What the last seen number becomes on a read, and whether the menu's mark lights: a chat renumbered
// below the number last seen counts as seen once and is new again from its next message on.
TEST_F(ChatNewsTest, ARenumberedChatBringsTheLastSeenNumberDown) {
    // Worked through: file 800 with table 40, 41 gives newest 41, which is below 800, so the last
    // seen number comes down to 41 and nothing is pending. File 9 with table 9, max gives pending,
    // and 9 stays stored. An empty table gives newest 0 and leaves 800 untouched.
    const struct {
        const char* what;
        QByteArray file;
        QList<int> numbers;  // oldest first
        bool pending;
        int newest;
        int lastSeen;  // in the file after the read
    } cases[] = {
        {"a newer message", "5\n0\n0\n", {4, 5, 6}, true, 6, 5},
        {"nothing newer", "6\n1\n0\n", {5, 6}, false, 6, 6},
        {"renumbered after a poisoned number", "2147483647\n0\n1\n", {1, 2, 3}, false, 3, 3},
        {"renumbered lower than before", "800\n0\n0\n", {40, 41}, false, 41, 41},
        {"the largest number itself", "2147483647\n0\n0\n", {7, LargestNumber}, false, LargestNumber, LargestNumber},
        {"the largest number new", "9\n0\n0\n", {9, LargestNumber}, true, LargestNumber, 9},
        {"an empty table keeps the number", "800\n0\n0\n", {}, false, 0, 800},
    };
    // One request object serves every case. The expectations hold only if each read takes the last
    // seen number from the file just written, not from the previous case.
    ClubRequests requests = Requests();
    for (const auto& c : cases) {
        chat.messages.clear();
        for (int number : c.numbers) chat.Add(number, "Ann", "hi");
        WriteFile(news.ChatFile(), c.file);
        EXPECT_EQ(news.ReadChatNumber(requests), c.pending) << c.what;
        EXPECT_EQ(news.newest, c.newest) << c.what;
        const ChatOptions saved = ReadChatFile(news.ChatFile());
        EXPECT_EQ(saved.lastSeen, c.lastSeen) << c.what;
        // Each read rewrites the file, and the open-on-new flag must survive that rewrite; only
        // the poisoned-number case has it set.
        EXPECT_EQ(saved.openOnNew, c.file.endsWith("1\n")) << c.what << ": the options stay";
    }
}

// A stored largest int with table 1..3 is brought down to 3, so message 4 is newer and lights. A
// failed read after that leaves 3 stored.
TEST_F(ChatNewsTest, AfterARenumberingTheNextMessageLightsAgain) {
    WriteFile(news.ChatFile(), "2147483647\n0\n0\n");
    for (int n = 1; n <= 3; ++n) chat.Add(n, "Ann", "old");
    ClubRequests requests = Requests();
    EXPECT_FALSE(news.ReadChatNumber(requests));
    chat.Add(4, "Bob", "new");
    EXPECT_TRUE(news.ReadChatNumber(requests));
    // A failed read meanwhile does not bring the number down.
    server.behaviour = FakeClubServer::Behaviour::Close;
    EXPECT_FALSE(news.ReadChatNumber(requests));
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 3);
}

// Hold means the server accepts the connection but never answers. Both reads must fail, and the
// bound allows two short read timeouts plus four seconds of slack.
TEST_F(ChatNewsTest, AServerThatNeverAnswersGivesUpAfterTheShortReadTime) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(news.ReadNewsNumber(http, session.addresses.news));
    ClubRequests requests = Requests();
    EXPECT_FALSE(news.ReadChatNumber(requests));
    EXPECT_LT(clock.elapsed(), 2 * ShortReadTimeoutMs + 4000);
}

// Over the first 90 ticks, on the menu, news is due every third tick: 30 times. Off the menu it
// stays silent, or the count would be 60. Chat is due every 90th tick counted on and off the menu:
// 2 times in 180.
TEST(ChatNewsWatchTest, PollsNewsEveryThirdTickOnTheMenuAndChatEveryNinetieth) {
    QTemporaryDir folder;
    ClubNews news(folder.path());
    ChatNewsWatch watch(news);
    int newsDue = 0, chatDue = 0;
    QObject::connect(&watch, &ChatNewsWatch::newsDue, [&newsDue] { ++newsDue; });
    QObject::connect(&watch, &ChatNewsWatch::chatDue, [&chatDue] { ++chatDue; });
    for (int tick = 1; tick <= 180; ++tick) watch.Tick(tick <= 90);  // the menu is left after 90 ticks
    EXPECT_EQ(newsDue, 30);
    EXPECT_EQ(chatDue, 2);
    // Nothing is asked again while a flag is raised.
    news.newsPending = news.chatPending = true;
    for (int tick = 1; tick <= 180; ++tick) watch.Tick(true);
    EXPECT_EQ(newsDue, 30);
    EXPECT_EQ(chatDue, 2);
}

// ---- The chat window ----------------------------------------------------------------------------

TEST(ChatBandsTest, ReadingOrderOrNewestLastAndTheNewMark) {
    // Four rows numbered 9, 8, 7, 6 with the last seen number 7: only 9 and 8 are strictly newer
    // and marked new. Underscores in text and stamp are shown as spaces.
    RecordRows rows;
    for (int i = 0; i < 4; ++i) {
        rows[i].Score = 9 - i;
        rows[i].Nick = QStringLiteral("P%1").arg(i);
        rows[i].R09 = QStringLiteral("10:00_01.02.26_Vardle");
        rows[i].R10 = QStringLiteral("text_%1").arg(i);
    }
    const QList<ChatBand> top = ChatBandsOf(rows, 7, false);
    ASSERT_EQ(top.size(), 4);  // rows with the nick "#" take no band
    EXPECT_EQ(top[0].number, 9);
    EXPECT_EQ(top[0].text, QStringLiteral("text 0"));
    EXPECT_EQ(top[0].stamp, QStringLiteral("10:00 01.02.26 Vardle"));
    EXPECT_TRUE(top[0].isNew);
    EXPECT_TRUE(top[1].isNew);
    EXPECT_FALSE(top[2].isNew);
    // With the bottom flag the order reverses: oldest first, newest last.
    const QList<ChatBand> bottom = ChatBandsOf(rows, 7, true);
    EXPECT_EQ(bottom.first().number, 6);
    EXPECT_EQ(bottom.last().number, 9);
    // Empty rows give no bands.
    EXPECT_TRUE(ChatBandsOf(RecordRows(), 0, false).isEmpty());
}

class ChatWindowTest : public ChatNewsTest {
protected:
    // Writes the nick and city into the global settings; the window reads them when built, so this
    // must come before the window.
    void Passport(const QString& nick, const QString& city) {
        CurrentSettings().ClubNick = nick;
        CurrentSettings().ClubCity = city;
    }
};

// With 12 messages the window shows the newest ten, 12 down to 3, newest first, and records 12 as
// the newest number.
TEST_F(ChatWindowTest, ShowsTheNewestTenAndSendsWithTheCharacterRule) {
    for (int n = 1; n <= 12; ++n) chat.Add(n, "Ann", "message_" + QByteArray::number(n));
    Passport(QStringLiteral("Аня"), QStringLiteral("Рига"));
    TFormChat window(nullptr, session, http, news);
    ASSERT_FALSE(window.Bands()->NoConnect());
    ASSERT_EQ(window.Bands()->Bands().size(), 10);
    EXPECT_EQ(window.Bands()->Bands().first().number, 12);
    EXPECT_EQ(window.Bands()->Bands().last().number, 3);
    EXPECT_EQ(news.newest, 12);
    ASSERT_TRUE(window.MessageField()->isEnabled());
    EXPECT_EQ(window.MessageField()->maxLength(), ChatMessageLimit);

    // An empty field sends no request at all, not even the read of the newest number.
    const qsizetype before = server.Requests().size();
    window.SendClick();  // an empty field sends nothing
    EXPECT_EQ(server.Requests().size(), before);

    // The send reads the table first, then posts. The score 13 is NextChatNumber(12). Nick, city
    // and text are encoded with Cp1251, and in the text, space and "&" both became "_": "you & me"
    // → "you___me".
    window.MessageField()->setText(QStringLiteral("Привет, all_of you & me"));
    window.SendClick();
    ASSERT_EQ(chat.posts, 1);
    // The request at before is the read, so before + 1 is the post.
    const QByteArray post = server.Requests()[before + 1].body;
    const QByteArray stamp = Cp1251(ChatStamp(QDateTime::currentDateTime()));
    EXPECT_EQ(post, "gid=100&nick=" + Cp1251(QStringLiteral("Аня")) + "&city=" + Cp1251(QStringLiteral("Рига")) +
                        "&country=1-001&score=13&R7=M&R8=5.7f&R9=" + stamp + "&R10=" +
                        Cp1251(QStringLiteral("Привет,_all_of_you___me")) + "*")
        << post.toStdString();
    EXPECT_EQ(server.Requests()[before].body, "gid=100");  // the newest number is read first
    // A successful send clears and locks the field, hides refresh, stores 13 as seen in memory and
    // in the file, and shows the own message first and not new.
    EXPECT_TRUE(window.MessageField()->text().isEmpty());
    EXPECT_FALSE(window.MessageField()->isEnabled());
    EXPECT_TRUE(window.RefreshButton()->isHidden());
    EXPECT_EQ(news.newest, 13);
    EXPECT_EQ(news.options.lastSeen, 13);
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 13);
    EXPECT_EQ(window.Bands()->Bands().first().text, QStringLiteral("Привет, all of you   me"));
    EXPECT_FALSE(window.Bands()->Bands().first().isNew);
    // The 15-second tick gives the field and the refresh button back.
    window.RefreshTick();
    EXPECT_TRUE(window.MessageField()->isEnabled());
    EXPECT_FALSE(window.RefreshButton()->isHidden());
}

TEST_F(ChatWindowTest, AFailedSendShowsItsMessageAndKeepsTheText) {
    chat.Add(4, "Ann", "hi");
    Passport(QStringLiteral("Bob"), QStringLiteral("Oslo"));
    TFormChat window(nullptr, session, http, news);
    // Reads are still served; only posts get "no", so the send fails after a good read.
    server.answerFor = [this](const SeenRequest& r) { return r.body.endsWith('*') ? QByteArray("no") : chat.Answer(r); };
    window.MessageField()->setText(QStringLiteral("lost"));
    window.SendClick();
    // The failure shows exactly one message, UiText(157), and the typed text stays for another
    // try.
    ASSERT_EQ(services.MessageTexts(), QStringList{UiText(157)});
    EXPECT_EQ(window.MessageField()->text(), QStringLiteral("lost"));
    // With the table unreadable nothing is posted at all.
    server.behaviour = FakeClubServer::Behaviour::Close;
    const qsizetype before = server.Requests().size();
    window.SendClick();
    EXPECT_EQ(services.MessageTexts().size(), 2);
    for (qsizetype i = before; i < server.Requests().size(); ++i)
        EXPECT_FALSE(server.Requests()[i].body.endsWith('*')) << "posted without a newest number";
}

TEST_F(ChatWindowTest, EnterInTheFieldSendsOnce) {
    chat.Add(4, "Ann", "hi");
    Passport(QStringLiteral("Bob"), QStringLiteral("Oslo"));
    server.answerFor = [this](const SeenRequest& r) { return r.body.endsWith('*') ? QByteArray("no") : chat.Answer(r); };
    TFormChat window(nullptr, session, http, news);
    window.show();
    window.MessageField()->setFocus();
    window.MessageField()->setText(QStringLiteral("once"));
    // sendEvent delivers the key to the field at once, so the requests can be counted right after
    // it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.MessageField(), &press);
    int posts = 0;
    for (const SeenRequest& r : server.Requests()) posts += r.body.endsWith('*');
    // One Return gives one post and one failure message. The window stays visible, so the key did
    // not close the dialog.
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(services.MessageTexts().size(), 1);
    EXPECT_TRUE(window.isVisible());
}

// The field opens only for a passport that may post: a one-letter nick, a "$" in the city and an
// empty city each keep it locked, while a Cyrillic nick and city are accepted.
TEST_F(ChatWindowTest, TheFieldNeedsAPassportThatMayPost) {
    const struct {
        const char* nick;
        const char* city;
        bool enabled;
    } cases[] = {
        {"Bob", "Oslo", true},
        {"Аня", "Рига", true},
        {"B", "Oslo", false},
        {"Bob", "O$lo", false},
        {"Bob", "", false},
    };
    for (const auto& c : cases) {
        Passport(QString::fromUtf8(c.nick), QString::fromUtf8(c.city));
        // A fresh window per case, built after the passport it is judged by.
        TFormChat window(nullptr, session, http, news);
        EXPECT_EQ(window.MessageField()->isEnabled(), c.enabled) << c.nick << " " << c.city;
    }
}

// The file says 8 was seen and the table's newest is 9. Checking the bottom box writes 9 and the
// flag to the file at once, locks the box, and puts 9 last. Yet options.lastSeen stays 8 until the
// window is closed with reject.
TEST_F(ChatWindowTest, OptionsAreStoredAndClosingMarksTheNewestSeen) {
    chat.Add(8, "Ann", "one");
    chat.Add(9, "Ann", "two");
    WriteFile(news.ChatFile(), "8\n0\n0\n");
    TFormChat window(nullptr, session, http, news);
    EXPECT_FALSE(window.BottomBox()->isChecked());
    window.BottomBox()->setChecked(true);
    EXPECT_EQ(FileText(news.ChatFile()), QStringLiteral("9\n1\n0\n"));
    EXPECT_FALSE(window.BottomBox()->isEnabled());
    EXPECT_EQ(window.Bands()->Bands().last().number, 9);
    window.OpenOnNewBox()->setChecked(true);
    EXPECT_EQ(FileText(news.ChatFile()), QStringLiteral("9\n1\n1\n"));
    EXPECT_EQ(news.options.lastSeen, 8);
    window.reject();
    EXPECT_EQ(news.options.lastSeen, 9);
}

// A chat whose newest number is the largest 32-bit number: the program sends that number again
// (the server numbers the message), and its own message is seen whatever number it got.
TEST_F(ChatWindowTest, SendingAfterTheLargestNumberNeitherWrapsNorFails) {
    // With the largest int as the newest, the post is sent with that number again and stored as it
    // came. No error is shown, the number is recorded as seen, and no band is new.
    chat.Add(5, "Ann", "hi");
    chat.Add(LargestNumber, "Eve", "poison");
    Passport(QStringLiteral("Bob"), QStringLiteral("Oslo"));
    TFormChat window(nullptr, session, http, news);
    window.MessageField()->setText(QStringLiteral("still here"));
    window.SendClick();
    ASSERT_EQ(chat.posts, 1) << "not sent";
    EXPECT_EQ(chat.messages.last().score, LargestNumber) << "posted as sent, not wrapped";
    EXPECT_TRUE(services.MessageTexts().isEmpty());
    EXPECT_EQ(news.options.lastSeen, LargestNumber);
    for (const ChatBand& band : window.Bands()->Bands()) EXPECT_FALSE(band.isNew) << band.number;
}

// The server renumbered its chat while the window was open: nothing old lights, and the message
// sent then is marked seen by the number the server gave it.
TEST_F(ChatWindowTest, ARenumberedChatInTheWindowLightsOnlyWhatCameAfter) {
    // A stored largest int against table 1..3: nothing lights and the file drops to 3. After
    // message 4 arrives, Redraw lights only the first band.
    WriteFile(news.ChatFile(), "2147483647\n0\n0\n");
    for (int n = 1; n <= 3; ++n) chat.Add(n, "Ann", "old");
    Passport(QStringLiteral("Bob"), QStringLiteral("Oslo"));
    TFormChat window(nullptr, session, http, news);
    for (const ChatBand& band : window.Bands()->Bands()) EXPECT_FALSE(band.isNew) << band.number;
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 3);
    chat.Add(4, "Eve", "new");
    window.Redraw();
    ASSERT_EQ(window.Bands()->Bands().size(), 4);
    EXPECT_TRUE(window.Bands()->Bands()[0].isNew);
    EXPECT_FALSE(window.Bands()->Bands()[1].isNew);
    // A server numbering by itself gives the sent message 5 whatever number the program sent.
    server.answerFor = [this](const SeenRequest& r) {
        if (!r.body.endsWith('*')) return chat.Answer(r);
        chat.Add(5, "Bob", "mine");
        return QByteArray("$1");
    };
    window.MessageField()->setText(QStringLiteral("mine"));
    window.SendClick();
    EXPECT_EQ(news.options.lastSeen, 5);
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 5);
    for (const ChatBand& band : window.Bands()->Bands()) EXPECT_FALSE(band.isNew) << band.number;
}

TEST_F(ChatWindowTest, NoServerShowsNoConnect) {
    // Nothing listens at the Nowhere address, so the window opens in its no-connection state.
    session.addresses = DefaultAddresses(Nowhere());
    TFormChat window(nullptr, session, http, news);
    EXPECT_TRUE(window.Bands()->NoConnect());
    // A server that accepts but never answers must also end in No Connect on Redraw, within the
    // short read time.
    server.behaviour = FakeClubServer::Behaviour::Hold;
    session.addresses = DefaultAddresses(server.Url(QStringLiteral("/directory")));
    window.Redraw();
    EXPECT_TRUE(window.Bands()->NoConnect());
}

TEST_F(ChatWindowTest, OpenChatRespectsThePauseAndClearsThePendingFlag) {
    chat.Add(3, "Ann", "hi");
    news.chatPending = true;
    int shown = 0;
    // Replacing runModal counts showings without running a modal loop, and checks that the dialog
    // passed in is the chat window.
    services.runModal = [&shown](QDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.objectName(), QStringLiteral("TFormChat"));
        return 0;
    };
    // While paused, OpenChat shows UiText(155), returns false and keeps the pending flag, and no
    // window is shown.
    session.addresses.chatPaused = true;
    EXPECT_FALSE(OpenChat(nullptr, session, http, news));
    EXPECT_EQ(services.MessageTexts(), QStringList{UiText(155)});
    EXPECT_TRUE(news.chatPending);
    EXPECT_EQ(shown, 0);
    session.addresses.chatPaused = false;
    // Unpaused, the window is shown once, the pending flag drops, and the newest number 3 is
    // stored as seen.
    EXPECT_TRUE(OpenChat(nullptr, session, http, news));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(news.chatPending);
    EXPECT_EQ(ReadChatFile(news.ChatFile()).lastSeen, 3);
}

TEST_F(ChatWindowTest, Picture) {
    chat.Add(1, "Ann", "Hello_everybody!");
    // The nick and text are handed to the table as raw bytes and come back inside Rows unchanged.
    chat.Add(2, "\xc1\xee\xf0\xe8\xf1", "\xcf\xf0\xe8\xe2\xe5\xf2,_\xea\xe0\xea_\xe4\xe5\xeb\xe0?");
    chat.Add(3, "Eve", "Who_plays_tonight?");
    // A stored 2 leaves only message 3 marked new in the picture.
    WriteFile(news.ChatFile(), "2\n0\n0\n");
    Passport(QStringLiteral("Bob"), QStringLiteral("Oslo"));
    TFormChat window(nullptr, session, http, news);
    window.resize(660, 640);
    window.show();
    // The picture is taken at a fixed size after show; a null image would mean the grab produced
    // nothing.
    const QImage shot = vardle::testing::Screenshot(window, QStringLiteral("chat-window.png"));
    EXPECT_FALSE(shot.isNull());
}

}  // namespace
}  // namespace vardle::club
