// vardle-club in its own process, driven with requests written as the program writes them and its
// answers read as the program reads them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include "tests/server/club_harness.h"

using namespace vardle::server::testing;

namespace {


QByteArray Jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray Basic(const QString& nick, const QString& password) {
    return "Basic " + (nick + ":" + password).toLatin1().toBase64();
}

Fields GameRecordFields(const QString& nick, const QString& pw, const QString& kon, const QString& rating) {
    return {{"nick", nick}, {"pw", pw}, {"crdvardlekon", kon}, {"crdvardlebest", "4500"},
            {"crdvardlerating", rating}, {"crdvardleses", "2"}, {"crdvardlekonl", "30"},
            {"crdvardlescore", "-120"}, {"crdvardleR1", "0"}, {"crdvardleR2", "#"}};
}

Fields PostFields(const QString& gid, const QString& nick, const QString& score, const QString& city = "Tver") {
    return {{"gid", gid}, {"nick", nick}, {"city", city}, {"country", "1-001"}, {"score", score},
            {"R7", "W"}, {"R8", "5.7f"}, {"R9", "#"}, {"R10", "#"}};
}

QByteArray PostBody(const Fields& fields) { return PlainBody(fields) + "*"; }

class Club : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.started()) << server.failure().toStdString(); }
    ClubServer server;
};

}  // namespace

TEST_F(Club, RegisterLoginAndNameTaken) {
    EXPECT_EQ(Register(server, "Alice", "secret1").body, "ok");
    EXPECT_EQ(Register(server, "alice", "other22").body, "is");  // nicks differ in case only: taken

    const Reply right = Login(server, "Alice", "secret1");
    EXPECT_EQ(right.status, 200);
    EXPECT_FALSE(right.body.contains("no"));
    EXPECT_EQ(Words(right.body), QStringList({"", "Moscow", "Russia", "1-001", "M", "Alice@mail.ru", "13.12.2026",
                                              "xxx", "xxx", "xxx", "0", "0", "0"}));
    EXPECT_EQ(Login(server, "Alice", "secret2").body, "no");
    EXPECT_EQ(Login(server, "Nobody", "secret1").body, "no");
    // Nicks are matched without regard to case.
    EXPECT_EQ(Login(server, "ALICE", "secret1").status, 200);
    EXPECT_EQ(Number(server.post("/account.php", "label1=0").body), 1);
}

TEST_F(Club, RegistrationKeepsCyrillicCity) {
    EXPECT_EQ(Register(server, "Boris", "secret1", QString::fromUtf8("Санкт-Петербург")).body, "ok");
    EXPECT_EQ(Words(Login(server, "Boris", "secret1").body).value(1), QString::fromUtf8("Санкт-Петербург"));
}

TEST_F(Club, GameRecordSaveReadAndRatingPlaces) {
    ASSERT_EQ(Register(server, "Alice", "secret1").body, "ok");
    const QByteArray readAlice = ListBody({{"nick", "Alice"}, {"pw", "secret1"}, {"crdvardlebest", "0"}});
    EXPECT_EQ(Words(server.post("/account.php", readAlice).body),
              QStringList({"", "0", "0", "0", "0", "0", "0", "0", "#"}));  // nothing saved yet

    EXPECT_EQ(server.post("/account.php", PlainBody(GameRecordFields("Alice", "secret1", "330", "12.5"))).body, "ok");
    EXPECT_EQ(Words(server.post("/account.php", readAlice).body),
              QStringList({"", "330", "4500", "12.5", "2", "30", "-120", "0", "#"}));
    EXPECT_EQ(server.post("/account.php", PlainBody(GameRecordFields("Alice", "wrong11", "1", "99"))).body, "no");

    ASSERT_EQ(Register(server, "Boris", "secret1").body, "ok");
    ASSERT_EQ(server.post("/account.php", PlainBody(GameRecordFields("Boris", "secret1", "30", "-999.9"))).body, "ok");
    const auto place = [&](const char* rating) {
        return Number(server.post("/account.php", PlainBody({{"crdvardlerating", rating}})).body);
    };
    EXPECT_EQ(place("100"), 1);
    EXPECT_EQ(place("12.5"), 1);   // equal ratings share the place
    EXPECT_EQ(place("12,4"), 2);   // a comma reads as the decimal point
    EXPECT_EQ(place("-1000"), 3);
}

TEST_F(Club, RatingTopTenHoldsTheTenBestInOrder) {
    for (int i = 0; i < 12; ++i) {
        const QString nick = QStringLiteral("Player%1").arg(i, 2, 10, QChar('0'));
        ASSERT_EQ(Register(server, nick, "secret1").body, "ok");
        const QString rating = QString::number(i * 10 - 30);
        ASSERT_EQ(server.post("/account.php", PlainBody(GameRecordFields(nick, "secret1", "60", rating))).body, "ok");
    }
    ASSERT_EQ(Register(server, "Idle", "secret1").body, "ok");  // never played: not ranked
    const QByteArray answer = server.post("/account.php", ListBody({{"crdvardlekon", "0"}})).body;
    const QList<QStringList> rows = Rows(answer);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], QStringList({"", "1", "Player11", "Moscow", "Russia", "1-001", "M", "80"}));
    EXPECT_EQ(rows[9][2], "Player02");
    EXPECT_EQ(rows[9][7], "-10");
    EXPECT_EQ(answer.count('$'), 10);
}

TEST_F(Club, WorldTablesPostReadCountAndOwnRows) {
    const int scores[] = {500, 1200, -300, 800, 800, 50, 4000, 75, 60, 900, 10, 2500};
    for (int i = 0; i < 12; ++i) {
        const QString nick = QStringLiteral("P%1").arg(i);
        EXPECT_GT(Number(server.post("/records.php", PostBody(PostFields("4", nick, QString::number(scores[i])))).body), 0);
    }
    EXPECT_EQ(Number(server.post("/records.php", PostBody(PostFields("4", "Late", "850"))).body), 5);
    EXPECT_EQ(Number(server.post("/records.php", PostBody(PostFields("304", QString::fromUtf8("Иван"), "7"))).body), 1);

    const QList<QStringList> rows = Rows(server.post("/records.php", ListBody({{"gid", "4"}})).body);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[0], QStringList({"", "1", "4", "4000", "P6", "1-001", "Tver", "W", "5.7f", "#", "#"}));
    QStringList placesAndNicks;
    for (const QStringList& row : rows) placesAndNicks << row[1] + ":" + row[4];
    EXPECT_EQ(placesAndNicks, QStringList({"1:P6", "2:P11", "3:P1", "4:P9", "5:Late", "6:P3", "6:P4", "8:P0",
                                           "9:P7", "10:P8"}));
    EXPECT_EQ(Number(server.post("/records.php", ListBody({{"rgid", "4"}})).body), 13);
    EXPECT_EQ(Number(server.post("/records.php", ListBody({{"rgid", "304"}})).body), 1);
    EXPECT_EQ(Number(server.post("/records.php", ListBody({{"rgid", "104"}})).body), 0);
    EXPECT_EQ(server.post("/records.php", ListBody({{"gid", "104"}})).body, "");

    const QList<QStringList> cyrillic = Rows(server.post("/records.php", ListBody({{"gid", "304"}})).body);
    ASSERT_EQ(cyrillic.size(), 1);
    EXPECT_EQ(cyrillic[0][4], QString::fromUtf8("Иван"));

    server.post("/records.php", PostBody(PostFields("4", "P0", "20", "Tver")));
    server.post("/records.php", PostBody(PostFields("4", "P0", "9000", "Omsk")));
    const QByteArray ownRows = PlainBody({{"gid", "4"}, {"nick", "P0"}, {"city", "Tver"}});
    const QList<QStringList> own = Rows(server.post("/records.php", ownRows).body);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[0][1] + " " + own[0][3], "9 500");  // its place in the whole table
    EXPECT_EQ(own[1][3], "20");
}

TEST_F(Club, InfoSaveAndReadWithCyrillic) {
    ASSERT_EQ(Register(server, "Alice", "secret1").body, "ok");
    const QStringList texts = {QString::fromUtf8("Алиса"), QString::fromUtf8("Ёлкина"),
                               QString::fromUtf8("Люблю карты; 'и' \"вист\""),
                               "+7 900", "a@b.ru", "http://x.ru/?a=1&b=2", "ali.ce", "", "vk.com/a", "@alice", "", "",
                               "", "yt"};
    const char* names[] = {"namei", "name2", "about", "telephone", "emailo", "website", "skype", "ok", "vk",
                           "telegram", "facebook", "twitter", "instagramm", "youtube"};
    Fields fields{{"nick", "Alice"}, {"pw", "secret1"}, {"labelinfosave", "0"}};
    for (int i = 0; i < 14; ++i) fields.push_back({names[i], texts[i]});
    // "&" and "=" cannot travel in a plain body, so this text goes without them.
    fields[8].second = "http://x.ru/";
    EXPECT_EQ(server.post("/account.php", PlainBody(fields)).body, "ok");

    const QByteArray answer = server.post("/account.php", ListBody({{"nick", "Alice"}, {"labelinforead", "0"}})).body;
    const QStringList read = Text(answer.mid(1, answer.indexOf('$', 1) - 1)).split('~');
    QStringList expected = QStringList{""} + texts;
    expected[6] = "http://x.ru/";
    EXPECT_EQ(read, expected);

    fields[1].second = "wrong11";
    EXPECT_EQ(server.post("/account.php", PlainBody(fields)).body, "no");
    EXPECT_EQ(server.post("/account.php", ListBody({{"nick", "Nobody"}, {"labelinforead", "0"}})).body, "no");
}

TEST_F(Club, PhotoUploadAndRead) {
    ASSERT_EQ(Register(server, "Alice", "secret1").body, "ok");
    EXPECT_EQ(server.get("/photos/Alice.jpg").status, 404);
    const QByteArray photo = Jpeg(200, 250);
    const Reply uploaded = server.post("/photo-upload", photo, {{"Authorization", Basic("Alice", "secret1")},
                                                                {"Content-Type", "image/jpeg"}});
    EXPECT_EQ(uploaded.body, "ok");
    const Reply read = server.get("/photos/Alice.jpg");
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.body, photo);

    struct Case { const char* what; QByteArray body; QByteArray authorization; int status; };
    const Case refused[] = {
        {"wrong password", photo, Basic("Alice", "secret2"), 401},
        {"no account", photo, Basic("Nobody", "secret1"), 401},
        {"no authorization", photo, "", 401},
        {"broken authorization", photo, "Basic !!!", 401},
        {"a PNG", Png(200, 250), Basic("Alice", "secret1"), 400},
        {"wrong size", Jpeg(201, 250), Basic("Alice", "secret1"), 400},
        {"truncated JPEG", photo.left(photo.size() / 3), Basic("Alice", "secret1"), 400},
        {"a JPEG cut before its end marker", photo.chopped(2), Basic("Alice", "secret1"), 400},
        {"a JPEG cut at two thirds", photo.left(photo.size() * 2 / 3), Basic("Alice", "secret1"), 400},
        {"text", "<?php echo 1; ?>", Basic("Alice", "secret1"), 400},
        {"too large", QByteArray("\xFF\xD8\xFF") + QByteArray(140 * 1024, 'x'), Basic("Alice", "secret1"), 413},
    };
    for (const Case& c : refused) {
        const Reply reply = server.post("/photo-upload", c.body, {{"Authorization", c.authorization}});
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.body, "no") << c.what;
    }
    EXPECT_EQ(server.get("/photos/Alice.jpg").body, photo);  // the good photo stays
}

TEST_F(Club, DirectoryAndAddress) {
    const QString directory = QString::fromUtf8(server.get("/directory").body);
    const auto value = [&](const QString& key) {
        const qsizetype at = directory.indexOf(key);
        if (at < 0) return QString();
        const qsizetype start = at + key.size() + 1;
        return directory.mid(start, directory.indexOf('#', start) - start);
    };
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.port());
    EXPECT_EQ(value("AccPath"), base + "/account.php");
    EXPECT_EQ(value("WTGamesPatt"), base + "/records.php");
    EXPECT_EQ(value("PhotoPath"), base + "/photos/");
    EXPECT_EQ(value("PhotoUpload"), base + "/photo-upload");
    EXPECT_EQ(value("IpPath"), base + "/get_ip.php");
    EXPECT_FALSE(directory.contains("WTGamesPause"));
    EXPECT_EQ(server.get("/get_ip.php").body, "127.0.0.1");
}

TEST(ClubPaused, DirectoryCarriesThePauseMarkers) {
    ClubServer server({"--pause-world-tables", "--pause-chat"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    const QByteArray directory = server.get("/directory").body;
    EXPECT_TRUE(directory.contains("WTGamesPause"));
    EXPECT_TRUE(directory.contains("CTGamesPause"));
}

TEST(ClubThrottle, RepeatedFailedLoginsFromOneAddressAreSlowed) {
    ClubServer server({"--block-after", "3"});
    ASSERT_TRUE(server.started()) << server.failure().toStdString();
    ASSERT_EQ(Register(server, "Alice", "secret1").body, "ok");
    EXPECT_EQ(Words(Login(server, "Alice", "secret1").body).value(1), "Moscow");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Login(server, "Alice", "guess" + QString::number(i)).body, "no");
    // Now even the right password is refused for a while, and so is every request that signs in.
    EXPECT_EQ(Login(server, "Alice", "secret1").body, "no");
    EXPECT_EQ(server.post("/account.php", ListBody({{"nick", "Alice"}, {"pw", "secret1"}, {"crdvardlebest", "0"}})).body, "no");
    EXPECT_TRUE(server.stillServes());  // what needs no password is served as ever
}

TEST_F(Club, StoresNoPasswordInClear) {
    const QStringList passwords = {"Pw4Alice!", "Boris.pass", "c_9(x)"};
    for (int i = 0; i < passwords.size(); ++i) {
        ASSERT_EQ(Register(server, QStringLiteral("User%1").arg(i), passwords[i]).body, "ok");
        ASSERT_EQ(Login(server, QStringLiteral("User%1").arg(i), passwords[i]).status, 200);
    }
    QByteArray everything;
    if (!server.sqliteFile().isEmpty()) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            QFile file(server.sqliteFile() + suffix);
            if (file.open(QIODevice::ReadOnly)) everything += file.readAll();
        }
        ASSERT_GT(everything.size(), 0);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(UsingPostgres() ? "QPSQL" : "QSQLITE", "club-test-read");
        db.setDatabaseName(UsingPostgres() ? qEnvironmentVariable("PGDATABASE") : server.sqliteFile());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("SELECT * FROM accounts"));
        int rows = 0;
        while (query.next()) {
            ++rows;
            for (int c = 0; c < query.record().count(); ++c) everything += query.value(c).toString().toUtf8() + "\n";
            EXPECT_TRUE(query.value("password_hash").toString().startsWith("$argon2id$"));
        }
        EXPECT_EQ(rows, 3);
        db.close();
    }
    QSqlDatabase::removeDatabase("club-test-read");
    for (const QString& password : passwords) EXPECT_FALSE(everything.contains(password.toLatin1())) << password.toStdString();
}

// A password that verified a moment ago is remembered, but only with the hash it verified against:
// once the stored hash changes (another server, or an operator, set a new password) the old
// password is refused at once and the new one taken.
TEST_F(Club, ARememberedPasswordDiesWithTheStoredHash) {
    ASSERT_EQ(Register(server, "Alice", "secret1").body, "ok");
    ASSERT_EQ(Register(server, "Boris", "newpass2").body, "ok");
    ASSERT_EQ(Words(Login(server, "Alice", "secret1").body).value(1), "Moscow");
    ASSERT_EQ(Words(Login(server, "Alice", "secret1").body).value(1), "Moscow") << "now from memory";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(UsingPostgres() ? "QPSQL" : "QSQLITE", "club-test-rehash");
        db.setDatabaseName(UsingPostgres() ? qEnvironmentVariable("PGDATABASE") : server.sqliteFile());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // Alice's password becomes "newpass2": Boris's hash of it serves as hers.
        ASSERT_TRUE(query.exec("UPDATE accounts SET password_hash = (SELECT password_hash FROM accounts "
                               "WHERE nick_key = 'boris') WHERE nick_key = 'alice'"));
        ASSERT_EQ(query.numRowsAffected(), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase("club-test-rehash");
    EXPECT_EQ(Login(server, "Alice", "secret1").body, "no");
    EXPECT_EQ(server.post("/account.php", ListBody({{"nick", "Alice"}, {"pw", "secret1"}, {"crdvardlebest", "0"}})).body, "no");
    EXPECT_EQ(Words(Login(server, "Alice", "newpass2").body).value(1), "Moscow");
}

TEST(ClubShared, ServersShareOneDatabaseAndKeepItOverARestart) {
    auto first = std::make_unique<ClubServer>();
    ASSERT_TRUE(first->started()) << first->failure().toStdString();
    auto second = ClubServer::OnSameDatabase(*first);
    ASSERT_TRUE(second->started()) << second->failure().toStdString();

    ASSERT_EQ(Register(*first, "Alice", "secret1").body, "ok");
    EXPECT_EQ(Register(*second, "ALICE", "secret1").body, "is");
    EXPECT_EQ(Words(Login(*second, "Alice", "secret1").body).value(1), "Moscow");
    EXPECT_EQ(Number(second->post("/records.php", PostBody(PostFields("4", "Bob", "70"))).body), 1);
    EXPECT_EQ(Rows(first->post("/records.php", ListBody({{"gid", "4"}})).body).value(0).value(4), "Bob");

    // A sign-in slowed by one server is slowed by the other as well.
    auto strict = ClubServer::OnSameDatabase(*first);
    second.reset();
    ASSERT_TRUE(strict->started());
    for (int i = 0; i < 5; ++i) Login(*first, "Alice", "guess" + QString::number(i));
    EXPECT_EQ(Login(*strict, "Alice", "secret1").body, "no");

    strict.reset();
    auto later = ClubServer::OnSameDatabase(*first);
    first.reset();
    ASSERT_TRUE(later->started()) << later->failure().toStdString();
    EXPECT_EQ(Number(later->post("/account.php", "label1=0").body), 1);
    EXPECT_EQ(Number(later->post("/records.php", ListBody({{"rgid", "4"}})).body), 1);
}

TEST(ClubSchema, ADatabaseOfANewerSchemaIsNotTouched) {
    auto first = std::make_unique<ClubServer>();
    ASSERT_TRUE(first->started()) << first->failure().toStdString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(UsingPostgres() ? "QPSQL" : "QSQLITE", "club-test-schema");
        db.setDatabaseName(UsingPostgres() ? qEnvironmentVariable("PGDATABASE") : first->sqliteFile());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("UPDATE schema_version SET version = 99"));
        db.close();
    }
    QSqlDatabase::removeDatabase("club-test-schema");
    auto refused = ClubServer::OnSameDatabase(*first);
    EXPECT_FALSE(refused->started());
    EXPECT_TRUE(refused->failure().contains("schema")) << refused->failure().toStdString();
}
