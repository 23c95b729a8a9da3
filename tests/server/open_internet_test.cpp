// The club server as it meets the open internet: password guessing, registration and chat floods,
// clients that never read what they asked for, sockets that idle or dawdle, a reverse proxy in front,
// and TLS. Other loopback addresses (127.0.0.x) stand for other callers.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <vector>

#include "tests/server/club_harness.h"

namespace vardle::server::testing {
namespace {

// Upper bound on each blocking wait. A test that waits for an answer or a close fails only after
// this long.
constexpr int WaitMs = 10000;

// A raw connection from a chosen loopback address, written byte for byte.
class RawClient {
public:
    // Binding to `from` with port 0 before connecting chooses the source address, which a server
    // with no trusted proxy takes as the caller, while the system picks the local port. A failed
    // connect is not reported here; connected() tells.
    RawClient(quint16 port, const QString& from = "127.0.0.1") {
        socket_.bind(QHostAddress(from), 0);
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.waitForConnected(WaitMs);
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.waitForBytesWritten(WaitMs);
    }
    // Everything until the server closes or `until` shows up, within the wait.
    QByteArray readUntilClosed(int waitMs = WaitMs, const QByteArray& until = {}) {
        QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired() && socket_.state() == QAbstractSocket::ConnectedState) {
            if (!until.isEmpty() && received_.contains(until)) break;
            socket_.waitForReadyRead(50);
            received_ += socket_.readAll();
        }
        received_ += socket_.readAll();
        return received_;
    }
    bool closedWithin(int waitMs) {
        readUntilClosed(waitMs);
        return socket_.state() != QAbstractSocket::ConnectedState;
    }
    QTcpSocket& socket() { return socket_; }

private:
    QTcpSocket socket_;
    QByteArray received_;
};

// extraHeaders must end in CRLF itself, as every caller's do. Content-Length is taken from the
// body's size.
QByteArray PostRequest(const QByteArray& path, const QByteArray& body, const QByteArray& extraHeaders = {}) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n" + extraHeaders + "\r\n" + body;
}

// Gives no line ending; callers append CRLF after it.
QByteArray ViaProxy(const QByteArray& caller) { return "X-Forwarded-For: " + caller; }

// The header names the caller only on servers started with the trusted-proxy option, as the tests
// here are.
Reply LoginFrom(ClubServer& server, const QByteArray& caller, const QString& nick, const QString& password) {
    return server.post("/account.php", ListBody({{"nick", nick}, {"pw", password}, {"label0", "0"}}),
                       {{"X-Forwarded-For", caller}});
}

// A sign-in counts as a success only as a 200 whose body starts with '$'. The refusals these tests
// expect answer "no".
bool SignedIn(const Reply& reply) { return reply.status == 200 && reply.body.startsWith('$'); }

// Reads the resident size from Linux's /proc status file, returning -1 where that file is missing.
// A line "VmRSS:   12345 kB" gives 12345.
qint64 ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// --- Password guessing ------------------------------------------------------------------------------

// The attack that worked: a few guesses at another member, then one sign-in to one's own account to
// clear the count, over and over.
TEST(OpenInternet, SigningInToOnesOwnAccountBuysNoMoreGuesses) {
    // Two rounds of four wrong guesses give the address eight failures, past the block of 5, even
    // though the address signs in to its own account between rounds.
    ClubServer server({"--block-after", "5", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(Register(server, "Victim", "secret1").body, "ok");
    ASSERT_EQ(Register(server, "Mallory", "mallory1").body, "ok");
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(LoginFrom(server, "10.0.0.66", "Victim", QStringLiteral("guess%1%2").arg(round).arg(i)).body, "no");
        }
        // The result is not checked: by the second round the address already has eight failures,
        // so this sign-in may be refused.
        LoginFrom(server, "10.0.0.66", "Mallory", "mallory1");
    }
    // The address is slowed: even its own right password is refused now.
    EXPECT_FALSE(SignedIn(LoginFrom(server, "10.0.0.66", "Mallory", "mallory1")));
    // Another caller can still sign in to its own account.
    EXPECT_TRUE(SignedIn(LoginFrom(server, "10.0.0.7", "Mallory", "mallory1")));
}

TEST(OpenInternet, GuessesFromManyAddressesSlowTheNickAndASuccessClearsOnlyIt) {
    ClubServer server({"--block-after", "3", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(Register(server, "Victim", "secret1").body, "ok");
    ASSERT_EQ(Register(server, "Other", "secret2").body, "ok");
    for (int i = 0; i < 3; ++i) {
        // Each guess comes from a different address.
        const QByteArray caller = "10.0.1." + QByteArray::number(i + 1);
        EXPECT_EQ(LoginFrom(server, caller, "Victim", "guess" + QString::number(i)).body, "no");
    }
    // Three addresses, one failure each: none is slowed, but the nick is.
    EXPECT_FALSE(SignedIn(LoginFrom(server, "10.0.1.9", "Victim", "secret1")));
    // One of the guessing addresses still reaches another nick, since that address has only one
    // failure, under the block of 3.
    EXPECT_TRUE(SignedIn(LoginFrom(server, "10.0.1.1", "Other", "secret2")));
}

// Two failures and then a success in each round. If the success left the nick's count alone, round
// two would reach four failures, past the block of 3, and its right password would be refused.
TEST(OpenInternet, ASuccessClearsTheNicksCountBelowTheBlock) {
    ClubServer server({"--block-after", "3", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(Register(server, "Anna", "secret1").body, "ok");
    for (int round = 0; round < 3; ++round) {
        // Two typing errors from a fresh address each time, then the right password.
        const QByteArray caller = "10.0.2." + QByteArray::number(round + 1);
        EXPECT_EQ(LoginFrom(server, caller, "Anna", "typo1").body, "no");
        EXPECT_EQ(LoginFrom(server, caller, "Anna", "typo2").body, "no");
        EXPECT_TRUE(SignedIn(LoginFrom(server, caller, "Anna", "secret1"))) << "round " << round;
    }
}

// Many wrong guesses at once, verified on several threads: every one is counted against the nick.
TEST(OpenInternet, GuessesAtOnceAreAllCounted) {
    // A block of 1000 keeps every guess verified and answered "no". Four hash threads let
    // verifications finish together, so the nick's count is updated from several at once.
    ClubServer server({"--block-after", "1000", "--hash-threads", "4", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    // The count is read straight from the database file, so the test is skipped when the harness
    // runs without one.
    if (server.sqliteFile().isEmpty()) GTEST_SKIP() << "reads the SQLite file";
    ASSERT_EQ(Register(server, "Victim", "secret1").body, "ok");
    constexpr int Guesses = 24;
    std::vector<std::unique_ptr<RawClient>> guessers;
    for (int i = 0; i < Guesses; ++i) {
        guessers.push_back(std::make_unique<RawClient>(server.port()));
        const QByteArray body = ListBody({{"nick", "Victim"}, {"pw", QStringLiteral("guess%1").arg(i)}, {"label0", "0"}});
        // Connection: close makes the server close after answering, so each readUntilClosed
        // returns without waiting out WaitMs.
        guessers.back()->send(PostRequest("/account.php", body, ViaProxy("10.0.5." + QByteArray::number(i + 1)) +
                                          "\r\nConnection: close\r\n"));
    }
    // Ending in the blank line and then "no" means the whole body is "no".
    for (auto& guesser : guessers) EXPECT_TRUE(guesser->readUntilClosed().endsWith("\r\n\r\nno"));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "guess-count");
    db.setDatabaseName(server.sqliteFile());
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    // The nick's counter is stored under the lower-cased nick with a "nick:" prefix, as this query
    // expects.
    ASSERT_TRUE(query.exec("SELECT failures FROM login_failures WHERE address = 'nick:victim'") && query.next());
    // Any failure lost between concurrent verifications would show here as fewer than 24.
    EXPECT_EQ(query.value(0).toLongLong(), Guesses);
    // The query and the handle are let go before removeDatabase, which Qt warns about while a
    // connection is still in use.
    query = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("guess-count");
}

// --- Registration -----------------------------------------------------------------------------------

// New accounts wait their turn for the password thread; a member signing in never waits behind them.
TEST(OpenInternet, ARegistrationFloodNeverKeepsAMemberOut) {
    // A single hash thread makes registrations wait behind one another.
    ClubServer server({"--hash-threads", "1", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(Register(server, "Member", "secret1").body, "ok");  // hashed, never verified: not remembered
    std::vector<std::unique_ptr<RawClient>> flood;
    for (int i = 0; i < 48; ++i) {
        const QString nick = QStringLiteral("Flood%1").arg(i);
        const QByteArray body = PlainBody({{"nick", nick}, {"pw", "secret1"}, {"city", "Omsk"}, {"country1", "Russia"},
            {"country2", "1-001"}, {"sex", "M"}, {"email", nick + "@mail.ru"}, {"dater", "13.12.2026"}, {"R01", "x"},
            {"R02", "x"}, {"R03", "x"}, {"R04", "0"}, {"R05", "0"}, {"R06", "0"}});
        flood.push_back(std::make_unique<RawClient>(server.port()));
        flood.back()->send(PostRequest("/account.php", body, ViaProxy("10.0.6." + QByteArray::number(i + 1)) +
                                       "\r\nConnection: close\r\n"));
    }
    // The member signs in while 48 registrations are outstanding.
    EXPECT_TRUE(SignedIn(LoginFrom(server, "10.0.6.200", "Member", "secret1")));
    int refusedBusy = 0;
    // A status of 503 marks a registration the server shed instead of queuing it.
    for (auto& client : flood) refusedBusy += client->readUntilClosed().startsWith("HTTP/1.1 503") ? 1 : 0;
    EXPECT_GT(refusedBusy, 0);  // the flood itself is shed, not queued without end
}

TEST(OpenInternet, RegistrationsArePacedPerAddressAndATakenNickIsToldAtOnce) {
    // At most three registrations an hour from one address.
    ClubServer server({"--registrations-per-hour", "3", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    const auto registerFrom = [&](const QByteArray& caller, const QString& nick) {
        return server.post("/account.php", PlainBody({{"nick", nick}, {"pw", "secret1"}, {"city", "Omsk"},
            {"country1", "Russia"}, {"country2", "1-001"}, {"sex", "M"}, {"email", nick + "@mail.ru"},
            {"dater", "13.12.2026"}, {"R01", "x"}, {"R02", "x"}, {"R03", "x"}, {"R04", "0"}, {"R05", "0"},
            {"R06", "0"}}), {{"X-Forwarded-For", caller}}).body;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(registerFrom("10.0.3.1", QStringLiteral("New%1").arg(i)), "ok");
    // The fourth from the same address is refused.
    EXPECT_EQ(registerFrom("10.0.3.1", "New3"), "no");
    EXPECT_EQ(registerFrom("10.0.3.1", "New0"), "is");  // taken: said before any pace or hash
    EXPECT_EQ(registerFrom("10.0.3.2", "New3"), "ok");  // another address has its own pace
    // The account made from the second address works for signing in.
    EXPECT_TRUE(SignedIn(LoginFrom(server, "10.0.3.3", "New3", "secret1")));
}

// --- Chat ---------------------------------------------------------------------------------------------

Fields ChatPost(const QString& nick, const QString& number, const QString& text) {
    // Every post goes to gid 100, which ChatNumbers reads back. "score" carries the number the
    // client proposes for the post.
    return {{"gid", "100"}, {"nick", nick}, {"city", "Omsk"}, {"country", "1-001"}, {"score", number},
            {"R7", "M"}, {"R8", "5.7f"}, {"R9", "12_05_33_13.12.2026_Vardle"}, {"R10", text}};
}

// Column 3 of each record row is the post's number. A missing column reads as 0. Rows come newest
// first, as the assertion below expects.
QList<qint64> ChatNumbers(ClubServer& server) {
    QList<qint64> numbers;
    for (const QStringList& row : Rows(server.post("/records.php", ListBody({{"gid", "100"}})).body)) {
        numbers.append(row.value(3).toLongLong());
    }
    return numbers;
}

TEST(OpenInternet, TheServerNumbersTheChatSoNoPostCanBreakTheNext) {
    ClubServer server;
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    // The largest 32-bit int, a negative number, zero and a 14-digit number are each accepted and
    // answered "$1", whatever number was sent.
    for (const char* sent : {"2147483647", "-5", "0", "99999999999999"}) {
        const Reply reply = server.post("/records.php", PlainBody(ChatPost("Anna", sent, "hello")) + "*");
        EXPECT_EQ(reply.body, "$1") << sent;
    }
    // What the program sends next (the newest + 1) is taken too, and numbered in turn.
    const qint64 newest = ChatNumbers(server).value(0);
    EXPECT_EQ(server.post("/records.php", PlainBody(ChatPost("Boris", QString::number(newest + 1), "hi")) + "*").body, "$1");
    // Five posts numbered 1 to 5 by the server, newest first, no matter what numbers the clients
    // sent.
    EXPECT_EQ(ChatNumbers(server), QList<qint64>({5, 4, 3, 2, 1}));
}

TEST(OpenInternet, ChatFloodsAreRefusedPerNickAndPerAddress) {
    // A burst of 3, refilled at 60 a minute, which is one a second.
    ClubServer server({"--chat-burst", "3", "--chat-per-minute", "60", "--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    const auto post = [&](const QByteArray& caller, const QString& nick) {
        return server.post("/records.php", PlainBody(ChatPost(nick, "1", "spam")) + "*", {{"X-Forwarded-For", caller}}).body;
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post("10.0.4.1", "Spammer"), "$1") << i;
    EXPECT_EQ(post("10.0.4.1", "Spammer"), "no");   // over the nick's and the address's burst
    EXPECT_EQ(post("10.0.4.2", "Spammer"), "no");   // the same nick from elsewhere
    EXPECT_EQ(post("10.0.4.1", "Other"), "no");     // another nick from the same address
    EXPECT_EQ(post("10.0.4.3", "Quiet"), "$1");     // everyone else chats on
    // Three posts from Spammer and one from Quiet were taken.
    EXPECT_EQ(ChatNumbers(server).size(), 4);
    // One a second comes back.
    QDeadlineTimer deadline(5000);
    QByteArray later = "no";
    while (later == "no" && !deadline.hasExpired()) {
        QThread::msleep(200);
        later = post("10.0.4.5", "Spammer");
    }
    EXPECT_EQ(later, "$1");
}

// --- Connections --------------------------------------------------------------------------------------

TEST(OpenInternet, PipelinedDownloadsNeverReadKeepTheServersMemoryBounded) {
    QTemporaryDir musik;
    QFile song(musik.filePath("song.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    const QByteArray megabyte(1024 * 1024, 'm');
    song.write(megabyte);
    song.close();
    ClubServer server({"--musik", musik.path()});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(server.get("/musik/song.mp3").body.size(), megabyte.size());
    // Measured after one full download, so the memory that the first serving takes is already in
    // the baseline.
    const qint64 before = ResidentKiB(server.processId());
    std::vector<std::unique_ptr<RawClient>> greedy;
    QByteArray hundred;
    // A hundred pipelined GETs go out in a single write.
    for (int i = 0; i < 100; ++i) hundred += "GET /musik/song.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    for (int c = 0; c < 10; ++c) {
        greedy.push_back(std::make_unique<RawClient>(server.port()));
        // A 4096-byte read buffer and no reads let the socket buffers fill, so the server's writes
        // back up.
        greedy.back()->socket().setReadBufferSize(4096);  // and never read
        greedy.back()->send(hundred);
    }
    // Give the server every chance to queue what it would.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(server.stillServes());
        QThread::msleep(50);
    }
    const qint64 after = ResidentKiB(server.processId());
    // Read whole, a thousand answers of a megabyte would be a gigabyte; streamed, a connection holds
    // a piece or two.
    EXPECT_LT(after - before, 40 * 1024) << "before " << before << " KiB, after " << after << " KiB";
    // A client that reads gets the whole song, byte for byte.
    RawClient reader(server.port());
    reader.send("GET /musik/song.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    const QByteArray answer = reader.readUntilClosed();
    EXPECT_TRUE(answer.endsWith(megabyte));
    // 1048576 is 1024 * 1024, the size of the song file.
    EXPECT_TRUE(answer.contains("Content-Length: 1048576\r\n"));
}

TEST(OpenInternet, HeadIsAnsweredAsGetWithoutTheBody) {
    QTemporaryDir musik;
    QFile song(musik.filePath("song.mp3"));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly));
    song.write(QByteArray(5000, 's'));
    song.close();
    ClubServer server({"--musik", musik.path()});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    RawClient client(server.port());
    // Kept alive: the next request on the connection must not be taken for a body.
    client.send("HEAD /musik/song.mp3 HTTP/1.1\r\nHost: a\r\n\r\nHEAD /musik/none.mp3 HTTP/1.1\r\nHost: a\r\n\r\n"
                "HEAD /news.html HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n");
    // Splitting on '\n' leaves '\r' at each line's end, hence trimmed() here and "\r" in the
    // Content-Length match.
    const QList<QByteArray> answers = client.readUntilClosed().split('\n');
    QList<QByteArray> statusLines;
    for (const QByteArray& line : answers) {
        if (line.startsWith("HTTP/1.1")) statusLines.append(line.trimmed());
    }
    // The song exists (200), none.mp3 does not (404), and the news page answers 200.
    EXPECT_EQ(statusLines, QList<QByteArray>({"HTTP/1.1 200 OK", "HTTP/1.1 404 Not Found", "HTTP/1.1 200 OK"}));
    EXPECT_TRUE(answers.contains("Content-Length: 5000\r"));
    // Called with 0, it returns what has already arrived without waiting. None of the song's 5000
    // 's' bytes may be among it.
    EXPECT_FALSE(client.readUntilClosed(0).contains("sssss"));
}

TEST(OpenInternet, DawdlingAndIdleConnectionsAreClosed) {
    // 300 ms to finish a request's head and body, and 600 ms allowed idle between requests.
    ClubServer server({"--header-timeout-ms", "300", "--idle-timeout-ms", "600"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    RawClient silent(server.port());
    RawClient dawdler(server.port());
    // Sends 3 of the 8 promised body bytes and then stops.
    dawdler.send("POST /account.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8\r\n\r\nlab");
    RawClient kept(server.port());
    kept.send("POST /account.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8\r\n\r\nlabel1=0");
    // The complete request is answered "$0" and kept open, since it is HTTP/1.1 without
    // Connection: close.
    EXPECT_TRUE(kept.readUntilClosed(WaitMs, "$0").contains("$0"));
    // The half request is answered 408 and closed; the kept-alive and the silent ones are closed idle.
    EXPECT_TRUE(dawdler.closedWithin(WaitMs));
    // Returns the bytes already gathered by closedWithin.
    EXPECT_TRUE(dawdler.readUntilClosed(0).startsWith("HTTP/1.1 408"));
    EXPECT_TRUE(silent.closedWithin(WaitMs));
    EXPECT_TRUE(kept.closedWithin(WaitMs));
    EXPECT_TRUE(server.stillServes());
}

TEST(OpenInternet, ConnectionCapsRefuseCleanlyAndTheServerStillAnswers) {
    // 40 connections in all, 10 per address, and a one-minute idle timeout so that idle sockets
    // stay open for the whole test.
    ClubServer server({"--most-connections", "40", "--most-per-address", "10", "--idle-timeout-ms", "60000"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    // One address past its share is told so at once.
    std::vector<std::unique_ptr<RawClient>> idle;
    // Ten idle connections from one address fill its share.
    for (int i = 0; i < 10; ++i) idle.push_back(std::make_unique<RawClient>(server.port(), "127.0.0.2"));
    RawClient eleventh(server.port(), "127.0.0.2");
    EXPECT_TRUE(eleventh.readUntilClosed().startsWith("HTTP/1.1 503"));
    // Many addresses up to the cap: the next caller is refused cleanly, not left hanging.
    for (int a = 3; a < 6; ++a) {
        for (int i = 0; i < 10; ++i) {
            idle.push_back(std::make_unique<RawClient>(server.port(), QStringLiteral("127.0.0.%1").arg(a)));
        }
    }
    // Gives the server time to accept all 40 before the next caller arrives.
    QThread::msleep(200);
    RawClient late(server.port(), "127.0.0.9");
    late.send(PostRequest("/account.php", "label1=0"));
    EXPECT_TRUE(late.readUntilClosed().startsWith("HTTP/1.1 503"));
    // Once idle sockets go, callers are served again.
    idle.resize(20);
    QDeadlineTimer deadline(WaitMs);
    bool served = false;
    while (!served && !deadline.hasExpired()) served = server.stillServes();
    EXPECT_TRUE(served);
}

// --- A reverse proxy in front ---------------------------------------------------------------------------

TEST(OpenInternet, OnlyATrustedProxyNamesTheCaller) {
    // No trusted proxy: a forwarded-for header must not change who the caller is.
    ClubServer direct;
    ASSERT_TRUE(direct.started()) << direct.failure().toStdString();
    // The forwarded header is ignored, not refused.
    EXPECT_EQ(direct.post("/account.php", "label1=0", {{"X-Forwarded-For", "10.9.9.9"}}).status, 200);
    // get_ip.php answers with the caller address the server settled on.
    EXPECT_EQ(direct.get("/get_ip.php").body, "127.0.0.1");
    RawClient forged(direct.port());
    forged.send("GET /get_ip.php HTTP/1.1\r\nHost: a\r\nX-Forwarded-For: 10.9.9.9\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(forged.readUntilClosed().endsWith("\r\n\r\n127.0.0.1"));

    ClubServer proxied({"--trusted-proxy", "127.0.0.1"});
    ASSERT_TRUE(proxied.started()) << proxied.failure().toStdString();
    const struct {
        QByteArray header, seen;
    } cases[] = {
        {"10.9.9.9", "10.9.9.9"},
        {"1.2.3.4, 10.9.9.9", "10.9.9.9"},  // the proxy appends what it saw last
        {"2001:db8::5", "2001:db8::5"},
    };
    for (const auto& c : cases) {
        RawClient client(proxied.port());
        client.send("GET /get_ip.php HTTP/1.1\r\nHost: a\r\n" + ViaProxy(c.header) + "\r\nConnection: close\r\n\r\n");
        EXPECT_TRUE(client.readUntilClosed().endsWith("\r\n\r\n" + c.seen)) << c.header.constData();
    }
    RawClient garbage(proxied.port());
    garbage.send("GET /get_ip.php HTTP/1.1\r\nHost: a\r\nX-Forwarded-For: not-an-address\r\n\r\n");
    // From a trusted proxy, a forwarded value that is not an address is refused 400.
    EXPECT_TRUE(garbage.readUntilClosed().startsWith("HTTP/1.1 400"));
}

TEST(OpenInternet, TheDirectoryNamesThePublicAddressNotTheHostHeader) {
    // The Host header must not be echoed. The directory is built from the address and port the
    // server listens on.
    ClubServer plain;
    ASSERT_TRUE(plain.started()) << plain.failure().toStdString();
    RawClient forged(plain.port());
    forged.send("GET /directory HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n");
    const QByteArray reached = forged.readUntilClosed();
    EXPECT_FALSE(reached.contains("evil.example"));
    EXPECT_TRUE(reached.contains("AccPath=http://127.0.0.1:" + QByteArray::number(plain.port()) + "/account.php#"));

    // A configured public URL replaces the listening address in every path.
    ClubServer configured({"--public-url", "https://club.example.org"});
    ASSERT_TRUE(configured.started()) << configured.failure().toStdString();
    const QByteArray directory = configured.get("/directory").body;
    for (const char* key : {"AccPath=https://club.example.org/account.php#", "PhotoPath=https://club.example.org/photos/#",
                            "TourPath=https://club.example.org/tournament.php#"}) {
        EXPECT_TRUE(directory.contains(key)) << key << " in " << directory.constData();
    }
}

// --- TLS ----------------------------------------------------------------------------------------------

// A self-signed certificate for 127.0.0.1, made now with the openssl command.
bool MakeCertificate(const QString& folder) {
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                              "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", folder + "/key.pem", "-out",
                              folder + "/cert.pem"});
    // False when openssl fails, or when it cannot start or does not finish within 30 s.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

TEST(OpenInternet, ServesTlsWithItsCertificateAndNamesHttpsInTheDirectory) {
    QTemporaryDir folder;
    ASSERT_TRUE(MakeCertificate(folder.path()));
    // A header timeout of 1.5 s lets the silent-socket check end quickly.
    ClubServer server({"--tls-cert", folder.filePath("cert.pem"), "--tls-key", folder.filePath("key.pem"),
                       "--header-timeout-ms", "1500"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    // Each call opens a new TLS connection that trusts the default CAs plus this certificate. A
    // failed handshake returns its error text, so the assertions print why.
    const auto ask = [&](const QByteArray& request) {
        QSslSocket socket;
        QSslConfiguration trust = QSslConfiguration::defaultConfiguration();
        trust.addCaCertificates(folder.filePath("cert.pem"));
        socket.setSslConfiguration(trust);
        socket.connectToHostEncrypted("127.0.0.1", server.port());
        if (!socket.waitForEncrypted(WaitMs)) return QByteArray("no handshake: ") + socket.errorString().toUtf8();
        socket.write(request);
        QByteArray all;
        QDeadlineTimer deadline(WaitMs);
        while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
            socket.waitForReadyRead(100);
            all += socket.readAll();
        }
        return all;
    };
    EXPECT_TRUE(ask(PostRequest("/account.php", "label1=0", "Connection: close\r\n")).endsWith("\r\n\r\n$0"));
    const QByteArray directory = ask("GET /directory HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // With TLS the directory names https together with the port the server listens on.
    EXPECT_TRUE(directory.contains("AccPath=https://127.0.0.1:" + QByteArray::number(server.port()) + "/account.php#"))
        << directory.constData();
    // Plain HTTP to a TLS port gets no answer of substance, and the server goes on.
    RawClient plain(server.port());
    plain.send(PostRequest("/account.php", "label1=0"));
    // Waits at most 2 s, since no real answer is expected.
    EXPECT_FALSE(plain.readUntilClosed(2000).contains("$0"));
    // The server still serves TLS after the plain-text attempt.
    EXPECT_TRUE(ask(PostRequest("/account.php", "label1=0", "Connection: close\r\n")).endsWith("$0"));
    // A connection that never says hello is closed on the header clock.
    RawClient silent(server.port());
    // Never sending a handshake, this socket is closed once the 1.5 s header timeout runs out.
    EXPECT_TRUE(silent.closedWithin(WaitMs));
}

TEST(OpenInternet, RefusesToStartWithUnusableTlsFiles) {
    QTemporaryDir folder;
    QFile junk(folder.filePath("junk.pem"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a certificate");
    junk.close();
    // The same junk file is used as both certificate and key, and the server must refuse to start.
    ClubServer server({"--tls-cert", folder.filePath("junk.pem"), "--tls-key", folder.filePath("junk.pem")});
    EXPECT_FALSE(server.started());
}

}  // namespace
}  // namespace vardle::server::testing
