// The chat (table 100 of the records script), the news page, the statistics script and the download
// and playlist folders of a live vardle-club, spoken to as the program speaks to them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "tests/server/club_harness.h"

using namespace vardle::server::testing;

namespace {


// The status shape: after the last "$" up to "#", success when the 2nd and 3rd characters are "ok".
bool StatusOk(const QByteArray& answer) {
    // The last "$" is used, so an earlier "$" in the answer cannot decide the result, and an
    // answer with no "$" at all is never a success.
    const qsizetype dollar = answer.lastIndexOf('$');
    if (dollar < 0) return false;
    QByteArray status = answer.mid(dollar + 1);
    // The status is cut at the first "#" after the "$", or kept whole when there is none: "x$
    // ok#rest" gives " ok", whose 2nd and 3rd characters are "ok".
    status.truncate(status.indexOf('#') < 0 ? status.size() : status.indexOf('#'));
    return status.mid(1, 2) == "ok";
}

// The news number: the five characters after the first "QelNews"; 0 when missing or not a number.
int NewsNumber(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    // Only the first "QelNews" counts, so the check at the end of the news test passes only if the
    // page carries the set number ahead of the "QelNews99999" written inside the uploaded text.
    const qsizetype at = text.indexOf(QLatin1String("QelNews"));
    if (at < 0) return 0;
    bool ok = false;
    // Skipping seven characters passes over "QelNews" itself: "QelNews00042" reads "00042" and
    // gives 42, while "QelNewsab" fails toInt and gives 0.
    const int number = text.mid(at + 7, 5).toInt(&ok);
    return ok ? number : 0;
}

// The program's character rule for the chat: everything outside the account set, spaces included,
// travels as "_".
QString ChatText(const QString& typed) {
    QString sent;
    for (QChar c : typed) {
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Besides the basic Cyrillic block, Ё and ё sit outside it and are added one by one, so
        // "ёлка" survives unchanged.
        const bool cyrillic = (c.unicode() >= 0x0410 && c.unicode() <= 0x044F) || c.unicode() == 0x0401 || c.unicode() == 0x0451;
        const bool kept = latin || cyrillic || c.isDigit() || QStringLiteral("!(),-.@_").contains(c);
        // Traced on "Hi Anna: 3 + 4?", each space, ":", "+" and "?" becomes "_", which gives the
        // "Hi_Anna__3___4_" the round-trip test expects; an "_" typed by the user also stays "_".
        sent += kept ? c : QChar('_');
    }
    return sent;
}

// The two things a chat line says about its sender; the country is the same fixed value for
// everyone.
struct Chatter {
    QString nick, city;
};

Fields ChatFields(const Chatter& who, qint64 number, const QString& stamp, const QString& text) {
    // The order matters: the refusal test replaces the chat number by position as fields[4], so
    // "score" must stay the fifth pair.
    return {{"gid", "100"}, {"nick", who.nick}, {"city", who.city}, {"country", "1-001"},
            {"score", QString::number(number)}, {"R7", "M"}, {"R8", "5.7f"}, {"R9", stamp}, {"R10", text}};
}

// A list request for table 100; the tests below show the rows come back newest first, at most ten
// of them.
QList<QStringList> ReadChat(ClubServer& server) { return Rows(server.post("/records.php", ListBody({{"gid", "100"}})).body); }

// Sends as the chat dialog does: read the newest number, post newest + 1.
qint64 SendChat(ClubServer& server, const Chatter& who, const QString& typed) {
    const QList<QStringList> rows = ReadChat(server);
    // An empty chat counts as newest 0, so the first message is posted as number 1.
    const qint64 newest = rows.isEmpty() ? 0 : rows[0].value(3).toLongLong();
    const Reply posted = server.post("/records.php",
        PlainBody(ChatFields(who, newest + 1, ChatText("12:05:33 13.12.2026 Vardle"), ChatText(typed))) + "*");
    // Any refusal returns -1, which no test expects as a message number, so a refused send fails
    // the ASSERT at once.
    if (posted.status != 200 || !posted.body.startsWith('$')) return -1;
    return ReadChat(server).value(0).value(3).toLongLong();  // the number the server gave
}

// Each test gets its own fresh ClubServer as a member, so chat and statistics always start empty.
class Services : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.failure().toStdString(); }
    ClubServer server;
};

}  // namespace

TEST_F(Services, ChatRoundTripBetweenTwoClientsKeepsCyrillicAndUnderscores) {
    const Chatter anna{"Anna", QString::fromUtf8("Тверь")};
    const Chatter boris{"Boris", "Omsk"};
    EXPECT_TRUE(ReadChat(server).isEmpty());
    // A comma and "!" are kept, spaces become "_", and the typed "a_b" is stored as it is.
    ASSERT_EQ(SendChat(server, anna, QString::fromUtf8("Привет всем, ёлка! a_b")), 1);
    ASSERT_EQ(SendChat(server, boris, "Hi Anna: 3 + 4?"), 2);

    const QList<QStringList> seenByAnna = ReadChat(server);
    ASSERT_EQ(seenByAnna.size(), 2);
    // Row layout as read back: index 3 the number, 4 the nick, 5 the country, 6 the city, then R7
    // to R10 in order.
    EXPECT_EQ(seenByAnna[0], QStringList({"", "1", "100", "2", "Boris", "1-001", "Omsk", "M", "5.7f",
                                          "12_05_33_13.12.2026_Vardle", "Hi_Anna__3___4_"}));
    EXPECT_EQ(seenByAnna[1].value(4), "Anna");
    EXPECT_EQ(seenByAnna[1].value(6), QString::fromUtf8("Тверь"));
    EXPECT_EQ(seenByAnna[1].value(10), QString::fromUtf8("Привет_всем,_ёлка!_a_b"));
}

TEST_F(Services, ChatShowsTheNewestTenMessagesNewestFirst) {
    const Chatter anna{"Anna", "Tver"};
    // Each send must come back with exactly its turn, 1 to 13, so the server's numbering has no
    // gaps.
    for (int i = 1; i <= 13; ++i) ASSERT_EQ(SendChat(server, anna, QStringLiteral("message %1").arg(i)), i);
    const QList<QStringList> rows = ReadChat(server);
    ASSERT_EQ(rows.size(), 10);
    for (int k = 0; k < 10; ++k) {
        // Row k holds number 13 - k: row 0 is 13 and row 9 is 4, so messages 1 to 3 have dropped
        // off the list.
        EXPECT_EQ(rows[k].value(3), QString::number(13 - k));
        EXPECT_EQ(rows[k].value(10), QStringLiteral("message_%1").arg(13 - k));
    }
    // The chat is a table of its own: a World Top Ten table beside it is untouched.
    EXPECT_TRUE(Rows(server.post("/records.php", ListBody({{"gid", "4"}})).body).isEmpty());
}

TEST_F(Services, ChatRefusesMessagesTheProgramCannotHaveSent) {
    const Chatter anna{"Anna", "Tver"};
    const QString stamp = "12_05_33_13.12.2026_Vardle";
    const struct Case {
        const char* what;
        qint64 number;
        QString stamp, text;
    } cases[] = {
        {"a colon in the text", 1, stamp, "a:b"},
        {"a question mark", 1, stamp, "why?"},
        {"a quote", 1, stamp, "it's"},
        {"a text over 80 characters", 1, stamp, QString(81, 'x')},
        {"a colon in the stamp", 1, "12:05", "hello"},
        {"an empty text", 1, stamp, ""},
    };
    for (const Case& c : cases) {
        // These posts skip ChatText on purpose, so characters the program would have replaced
        // reach the server; each must get 400 with the body "no".
        const Reply reply = server.post("/records.php", PlainBody(ChatFields(anna, c.number, c.stamp, c.text)) + "*");
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(reply.body, "no") << c.what;
    }
    // The number must be a number, though the server gives its own.
    for (const char* number : {"", "x1", "1.5", "123456789012345678901"}) {
        Fields fields = ChatFields(anna, 1, stamp, "hello");
        // The cases are an empty value, a letter prefix, a fraction and 21 digits, more than the
        // 19 that fit in a qint64.
        fields[4].second = QString::fromLatin1(number);
        const Reply reply = server.post("/records.php", PlainBody(fields) + "*");
        EXPECT_EQ(reply.status, 400) << number;
    }
    EXPECT_TRUE(ReadChat(server).isEmpty());
    // 80 characters is the largest text allowed; the earlier 81-character case marks the limit
    // from above, and the number is 1 because every earlier post was refused.
    const Reply longest = server.post("/records.php", PlainBody(ChatFields(anna, 1, stamp, QString(80, 'x'))) + "*");
    EXPECT_EQ(Number(longest.body), 1);
}

TEST_F(Services, NewsPageCarriesTheNumberTheOperatorSets) {
    Reply page = server.get("/news.html");
    ASSERT_EQ(page.status, 200);
    // With no news ever set the page is still served, and its number reads as 0.
    EXPECT_EQ(NewsNumber(page.body), 0);

    QTemporaryDir dir;
    QFile html(dir.filePath("news.html"));
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write(QString::fromUtf8("<h1>Новости клуба</h1><p>Old marker QelNews99999 in the text</p>").toUtf8());
    html.close();
    // SetNews works on the running server's database, so the next GET already shows the change
    // without a restart; 0 means it succeeded.
    ASSERT_EQ(SetNews(server.databaseLocation(), {"--number", "42", "--file", html.fileName()}), 0);
    page = server.get("/news.html");
    EXPECT_EQ(NewsNumber(page.body), 42);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(QString::fromUtf8("Новости клуба")));

    QFile latin1(dir.filePath("bad.html"));
    ASSERT_TRUE(latin1.open(QIODevice::WriteOnly));
    // A single byte 0xE9 with nothing after it is not valid UTF-8, so this file must be refused.
    latin1.write("caf\xE9");
    latin1.close();
    const struct Case {
        const char* what;
        QStringList arguments;
    } refused[] = {
        {"a number over five digits", {"--number", "100000", "--file", html.fileName()}},
        {"a negative number", {"--number", "-1", "--file", html.fileName()}},
        {"no number", {"--file", html.fileName()}},
        {"a missing file", {"--number", "43", "--file", dir.filePath("none.html")}},
        {"a page not in UTF-8", {"--number", "43", "--file", latin1.fileName()}},
    };
    // A non-zero result means refused; the check below confirms that no refusal touched the stored
    // page.
    for (const Case& c : refused) EXPECT_NE(SetNews(server.databaseLocation(), c.arguments), 0) << c.what;
    EXPECT_EQ(NewsNumber(server.get("/news.html").body), 42);  // a refused change keeps the page
}

TEST_F(Services, DirectoryNamesTheStatisticsScriptAndTheNewsPage) {
    const QString directory = QString::fromUtf8(server.get("/directory").body);
    const QString port = QString::number(server.port());
    // Both paths name the loopback address with the server's own port and end in "#".
    EXPECT_TRUE(directory.contains("StatPath=http://127.0.0.1:" + port + "/stats.php#")) << directory.toStdString();
    EXPECT_TRUE(directory.contains("NewsPath=http://127.0.0.1:" + port + "/news.html#")) << directory.toStdString();
}

namespace {

Fields GameReport(const QList<int>& values, const QString& gid = "4") {
    Fields fields{{"gid", gid}};
    // QList::value gives 0 past the end, so a six-value report sends zeros for R7 to R12, and
    // GameReport({1}, "7") sends R1=1 with the other eleven at 0.
    for (int i = 0; i < 12; ++i) fields.push_back({"R" + QByteArray::number(i + 1), QString::number(values.value(i))});
    return fields;
}

// Only the first row is read; in it index 1 is starts, 2 unique starts and 3 likes, and index 4 is
// "#" until a like is counted.
QStringList Stats(ClubServer& server) { return Rows(server.post("/stats.php", ListBody({{"gid", "4"}})).body).value(0); }

}  // namespace

TEST_F(Services, StatisticsCountStartsUniqueStartsAndLikesOnce) {
    EXPECT_EQ(Stats(server), QStringList({"", "0", "0", "0", "#", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                          "0", "0", "0", "#"}));
    // Four starts with unique flags 1, 0, 0, 1 should leave 4 starts and 2 unique starts.
    for (const char* unique : {"1", "0", "0", "1"}) {
        EXPECT_TRUE(StatusOk(server.post("/stats.php", PlainBody({{"gid", "4"}, {"stat1", "1"}, {"stat2", unique}})).body));
    }
    const auto like = [&](const QString& nick) {
        return server.post("/stats.php", PlainBody({{"gid", "4"}, {"stat3", "1"}, {"stat4", nick}}));
    };
    EXPECT_TRUE(StatusOk(like("Anna").body));
    EXPECT_TRUE(StatusOk(like("Boris").body));
    // "ANNA" matches "Anna" regardless of case, so likes stay at 2 and index 4 still names Boris.
    EXPECT_TRUE(StatusOk(like("ANNA").body));  // the same nick again: answered, not counted
    const QStringList stats = Stats(server);
    EXPECT_EQ(stats.value(1), "4");
    EXPECT_EQ(stats.value(2), "2");
    EXPECT_EQ(stats.value(3), "2");
    EXPECT_EQ(stats.value(4), "Boris");
}

TEST_F(Services, GameReportsAddUpToTheTotals) {
    const QList<QList<int>> reports = {
        {12, 1, 450, 0, 0, 0}, {7, 0, 0, 120, 0, 0}, {0, 0, 0, 0, 30, 0}, {0, 0, 0, 0, 0, 1}};
    for (const auto& report : reports) {
        EXPECT_TRUE(StatusOk(server.post("/stats.php", PlainBody(GameReport(report))).body));
    }
    // Column sums: R1 is 12 + 7 = 19, R2 1, R3 450, R4 120, R5 30 and R6 1; R7 to R12 were never
    // sent as non-zero.
    EXPECT_EQ(Stats(server).mid(5, 12), QStringList({"19", "1", "450", "120", "30", "1", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(Stats(server).value(1), "0");  // a game report is no start
}

TEST_F(Services, StatisticsRefuseWhatNoProgramSends) {
    const struct Case {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"another game", PlainBody({{"gid", "5"}, {"stat1", "1"}, {"stat2", "0"}})},
        {"two starts at once", PlainBody({{"gid", "4"}, {"stat1", "2"}, {"stat2", "0"}})},
        {"a unique start of 2", PlainBody({{"gid", "4"}, {"stat1", "1"}, {"stat2", "2"}})},
        {"a like of 5", PlainBody({{"gid", "4"}, {"stat3", "5"}, {"stat4", "Anna"}})},
        {"a like without a nick", PlainBody({{"gid", "4"}, {"stat3", "1"}, {"stat4", ""}})},
        {"a like with a spaced nick", PlainBody({{"gid", "4"}, {"stat3", "1"}, {"stat4", "A nna"}})},
        {"a like with a quoted nick", PlainBody({{"gid", "4"}, {"stat3", "1"}, {"stat4", "x'\");--"}})},
        {"a host bonus other than 30", PlainBody(GameReport({0, 0, 0, 0, 29, 0}))},
        {"two cycles in one game", PlainBody(GameReport({0, 2, 0, 0, 0, 0}))},
        {"a negative deal count", PlainBody(GameReport({-5, 0, 0, 0, 0, 0}))},
        {"a huge score", PlainBody(GameReport({0, 0, 2000000000, 0, 0, 0}))},
        {"an unused total set", PlainBody(GameReport({0, 0, 0, 0, 0, 0, 9}))},
        {"a report of another game", PlainBody(GameReport({1}, "7"))},
        {"a missing total", PlainBody({{"gid", "4"}, {"R1", "1"}})},
    };
    for (const Case& c : cases) {
        const Reply reply = server.post("/stats.php", c.body);
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_FALSE(StatusOk(reply.body)) << c.what;
    }
    // The statistics script answers a GET with 405 rather than treating it as a read.
    EXPECT_EQ(server.get("/stats.php").status, 405);
    // After every refusal the counts are still zero and no liked nick is recorded.
    EXPECT_EQ(Stats(server).mid(1, 4), QStringList({"0", "0", "0", "#"}));
}

// A database of the first schema (no news, no statistics) is brought up to date by the next server.
TEST(ServicesSchema, AnOlderDatabaseGainsNewsAndStatistics) {
    auto first = std::make_unique<ClubServer>();
    ASSERT_TRUE(first->started()) << first->failure().toStdString();
    ASSERT_EQ(Register(*first, "Anna", "secret1").status, 200);
    {
        // A named connection keeps this direct access apart from Qt's default connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(UsingPostgres() ? "QPSQL" : "QSQLITE", "services-schema");
        db.setDatabaseName(UsingPostgres() ? qEnvironmentVariable("PGDATABASE") : first->sqliteFile());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char* sql : {"DROP TABLE news", "DROP TABLE game_stats", "DROP TABLE stat_likes",
                                "UPDATE schema_version SET version = 1"}) {
            ASSERT_TRUE(query.exec(sql)) << sql;
        }
        // The query and the database handle go out of scope before removeDatabase, as Qt needs of
        // a connection that is being removed.
        db.close();
    }
    QSqlDatabase::removeDatabase("services-schema");
    // The second server is built from the first, so it is made before the first one is released.
    auto later = ClubServer::OnSameDatabase(*first);
    first.reset();
    ASSERT_TRUE(later->started()) << later->failure().toStdString();
    EXPECT_TRUE(StatusOk(later->post("/stats.php", PlainBody({{"gid", "4"}, {"stat1", "1"}, {"stat2", "1"}})).body));
    EXPECT_EQ(Stats(*later).value(1), "1");
    EXPECT_EQ(later->get("/news.html").status, 200);
    EXPECT_EQ(Login(*later, "Anna", "secret1").status, 200);  // the accounts stay
}

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write counts as a failure, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A download folder and a playlist folder beside a secret the server must never hand out.
class Folders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(root.path()).mkpath("cards/sub") && QDir(root.path()).mkpath("musik"));
        // 4096 bytes in a repeating pattern, so a reply that equals the library can be recognised
        // at a glance.
        for (int i = 0; i < 4096; ++i) library.append(char(i * 7));
        ASSERT_TRUE(WriteFile(root.filePath("cards/QelCards06A.rcc"), library));
        ASSERT_TRUE(WriteFile(root.filePath("cards/.hidden.rcc"), "hidden"));
        ASSERT_TRUE(WriteFile(root.filePath("cards/notes.txt"), "not a library"));
        ASSERT_TRUE(WriteFile(root.filePath("cards/sub/Inner.rcc"), "inner"));
        ASSERT_TRUE(WriteFile(root.filePath("secret.rcc"), "secret"));
        // A link inside the download folder that points at the secret outside it; serving it would
        // leak "secret".
        ASSERT_TRUE(QFile::link(root.filePath("secret.rcc"), root.filePath("cards/Link.rcc")));
        ASSERT_TRUE(WriteFile(root.filePath("musik/_playlist.html"), "Vardle_Club~Song_One.mp3\n"));
        ASSERT_TRUE(WriteFile(root.filePath("musik/Vardle_Club~Song_One.mp3"), "ID3 song"));
        server = std::make_unique<ClubServer>(
            QStringList{"--downloads", root.filePath("cards"), "--musik", root.filePath("musik")});
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
    }

    QTemporaryDir root;
    QByteArray library;
    std::unique_ptr<ClubServer> server;
};

}  // namespace

TEST_F(Folders, LibrariesStationListAndPlaylistAreServed) {
    const Reply rcc = server->get("/downloads/progr/cards/QelCards06A.rcc");
    EXPECT_EQ(rcc.status, 200);
    EXPECT_EQ(rcc.body, library);
    // The station list comes from the server itself when the folder has none.
    const Reply stations = server->get("/downloads/progr/cards/QelRadio.rad");
    EXPECT_EQ(stations.status, 200);
    // QelRadio.rad does not exist in the folder, yet it is served with content.
    EXPECT_FALSE(stations.body.isEmpty());
    EXPECT_EQ(server->get("/musik/_playlist.html").body, "Vardle_Club~Song_One.mp3\n");
    EXPECT_EQ(server->get("/musik/Vardle_Club~Song_One.mp3").body, "ID3 song");
}

TEST_F(Folders, NothingOutsideTheFoldersIsServed) {
    const char* targets[] = {
        "/downloads/progr/cards/../secret.rcc", "/downloads/progr/cards/..%2fsecret.rcc",
        "/downloads/progr/cards/%2e%2e/secret.rcc", "/downloads/progr/cards/..%5csecret.rcc",
        "/downloads/progr/cards/Link.rcc", "/downloads/progr/cards/.hidden.rcc",
        "/downloads/progr/cards/notes.txt", "/downloads/progr/cards/sub/Inner.rcc",
        "/downloads/progr/cards/sub%2fInner.rcc", "/downloads/progr/cards/Missing.rcc",
        "/downloads/progr/cards/", "/downloads/progr/cards/%00QelCards06A.rcc",
        "/musik/../cards/QelCards06A.rcc", "/musik/..%2fsecret.rcc", "/musik/QelCards06A.rcc",
        "/downloads/progr/cards//etc/passwd", "/musik/%2e%2e%2f%2e%2e%2fetc%2fpasswd",
    };
    for (const char* target : targets) {
        const Reply reply = server->rawGet(target);
        // Every target must get a client error, not a server error, and the body may hold no
        // secret, no inner file and no library.
        EXPECT_GE(reply.status, 400) << target;
        EXPECT_LT(reply.status, 500) << target;
        EXPECT_FALSE(reply.body.contains("secret") || reply.body.contains("inner") || reply.body == library) << target;
    }
    // A POST to an existing file is answered 404, just as a missing file is.
    EXPECT_EQ(server->post("/downloads/progr/cards/QelCards06A.rcc", "x").status, 404);
    // After all these requests the server must still answer.
    EXPECT_TRUE(server->stillServes());
}

TEST(FoldersMissing, WithoutFoldersOnlyTheStationListIsServed) {
    QTemporaryDir empty;
    // Both folder options point at a path that does not exist.
    ClubServer server({"--downloads", empty.filePath("none"), "--musik", empty.filePath("none")});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    EXPECT_EQ(server.get("/downloads/progr/cards/QelRadio.rad").status, 200);
    EXPECT_EQ(server.get("/downloads/progr/cards/QelCards06A.rcc").status, 404);
    EXPECT_EQ(server.get("/musik/_playlist.html").status, 404);
}

#ifdef VARDLE_CLUB_MUSIK_BUILT
// The songs the build composed, rendered and encoded, served from the folder beside vardle-club.
TEST(BuiltPlaylist, HoldsAtLeastFiveSongsOfOurOwn) {
    ClubServer server;
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    const Reply list = server.get("/musik/_playlist.html");
    ASSERT_EQ(list.status, 200);
    const QStringList lines = QString::fromUtf8(list.body).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 5);
    QSet<QByteArray> songs;
    for (const QString& line : lines) {
        ASSERT_TRUE(line.contains('~') && line.endsWith(".mp3")) << line.toStdString();
        const Reply song = server.get("/musik/" + line.toUtf8());
        EXPECT_EQ(song.status, 200) << line.toStdString();
        const bool id3 = song.body.startsWith("ID3");
        // An MP3 starts with an ID3 tag or with a frame sync, that is 0xFF followed by a byte
        // whose top three bits are set.
        const bool frame = song.body.size() > 2 && uchar(song.body[0]) == 0xFF && (uchar(song.body[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || frame) << line.toStdString();
        EXPECT_GT(song.body.size(), 100 * 1024) << line.toStdString();  // a song, not a blip
        // Whole file contents go into the set, so two playlist lines that serve identical bytes
        // make the set smaller than the list.
        songs.insert(song.body);
    }
    EXPECT_EQ(songs.size(), lines.size());  // no song twice
}
#endif
