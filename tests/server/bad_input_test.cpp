// Hostile and broken requests against the running server: each gets a clean refusal ("no" with a
// 4xx status, never a 5xx, never a success) and the server goes on serving; texts full of SQL
// metacharacters are either refused by the field rules or stored and read back exactly.
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "tests/server/club_harness.h"

using namespace vardle::server::testing;

namespace {

const Fields Registration = {{"nick", "Alice"}, {"pw", "secret1"}, {"city", "Moscow"}, {"country1", "Russia"},
    {"country2", "1-001"}, {"sex", "W"}, {"email", "a@b.ru"}, {"dater", "13.12.2026"}, {"R01", "xxx"},
    {"R02", "xxx"}, {"R03", "xxx"}, {"R04", "0"}, {"R05", "0"}, {"R06", "0"}};

const Fields SaveRecord = {{"nick", "Alice"}, {"pw", "secret1"}, {"crdvardlekon", "30"}, {"crdvardlebest", "0"},
    {"crdvardlerating", "1.5"}, {"crdvardleses", "0"}, {"crdvardlekonl", "30"}, {"crdvardlescore", "10"},
    {"crdvardleR1", "0"}, {"crdvardleR2", "#"}};

const Fields Post = {{"gid", "4"}, {"nick", "Alice"}, {"city", "Tver"}, {"country", "1-001"}, {"score", "100"},
    {"R7", "W"}, {"R8", "5.7f"}, {"R9", "#"}, {"R10", "#"}};

Fields With(Fields fields, const QByteArray& name, const QString& value) {
    for (auto& field : fields) {
        if (field.first == name) field.second = value;
    }
    return fields;
}

QByteArray ManyFields(int count) {
    QByteArray body = "a0=0";
    for (int i = 1; i < count; ++i) body += "&a" + QByteArray::number(i) + "=0";
    return body;
}

const QString Injection = QStringLiteral("x'\");--");  // no space, so it can be a word of an answer

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started()) << server.failure().toStdString();
        ASSERT_EQ(server.post("/account.php", PlainBody(Registration)).body, "ok");
    }

    void ExpectRefused(const Reply& reply, const std::string& what) {
        EXPECT_GE(reply.status, 400) << what;
        EXPECT_LT(reply.status, 500) << what;
        EXPECT_EQ(reply.body, "no") << what;
        EXPECT_TRUE(server.stillServes()) << "after " << what;
    }

    ClubServer server;
};

}  // namespace

TEST_F(BadInput, MalformedBodiesSelectorsAndPaths) {
    struct Case { const char* what; QByteArray method; QByteArray path; QByteArray body; };
    const QByteArray registration = PlainBody(Registration);
    const Case cases[] = {
        {"empty body", "POST", "/account.php", ""},
        {"a field without =", "POST", "/account.php", "label1"},
        {"a field without a name", "POST", "/account.php", "=0"},
        {"a repeated field", "POST", "/account.php", "label1=0&label1=0"},
        {"a trailing &", "POST", "/account.php", "label1=0&"},
        {"a truncated registration", "POST", "/account.php", registration.left(registration.indexOf("&sex"))},
        {"a registration cut inside a value", "POST", "/account.php", registration.left(registration.size() - 2) + "&R06"},
        {"a truncated percent escape", "POST", "/account.php", "nick=Al%4&pw=secret1&label0=0"},
        {"a percent escape without hex", "POST", "/account.php", "nick=Al%ZZce&pw=secret1&label0=0"},
        {"a percent sign at the end", "POST", "/account.php", "nick=Alice&pw=secret1%&label0=0"},
        {"an encoded control character", "POST", "/account.php", "nick=Ali%0Ace&pw=secret1&label0=0"},
        {"a byte outside Windows-1251", "POST", "/records.php", "gid=4&nick=A\x98&city=Tver"},
        {"a NUL byte", "POST", "/records.php", QByteArray("gid=4&nick=A\0b&city=Tver", 24)},
        {"binary garbage", "POST", "/account.php", QByteArray("\x01\xFF\x00\x7F=&&==", 10)},
        {"an unknown selector", "POST", "/account.php", "label9=0"},
        {"an unknown delete", "POST", "/account.php", "nick=Alice&labelinfodelete=0"},
        {"a selector not 0", "POST", "/account.php", "label1=1"},
        {"a tournament request on the records script", "POST", "/records.php", "readtable410=&gid=4"},
        {"a records request on the account script", "POST", "/account.php", "rgid=4"},
        {"a nick far too long", "POST", "/account.php", "nick=" + QByteArray(300, 'a') + "&pw=secret1&label0=0"},
        {"a body far too long", "POST", "/account.php", "nick=" + QByteArray(5000, 'a') + "&pw=secret1&label0=0"},
        {"too many fields", "POST", "/account.php", ManyFields(40)},
        {"a score that is no number", "POST", "/records.php", PlainBody(With(Post, "score", "12abc")) + "*"},
        {"a score beyond 32 bits", "POST", "/records.php", PlainBody(With(Post, "score", "99999999999")) + "*"},
        {"a negative table", "POST", "/records.php", "gid=-4"},
        {"an empty table number", "POST", "/records.php", "rgid="},
        {"a row nick #", "POST", "/records.php", PlainBody(With(Post, "nick", "#")) + "*"},
        {"a space in a row text", "POST", "/records.php", PlainBody(With(Post, "R10", "a b")) + "*"},
        {"a $ in a row text", "POST", "/records.php", PlainBody(With(Post, "city", "a$b")) + "*"},
        {"a rating that is no number", "POST", "/account.php", "crdvardlerating=1e5"},
        {"a GET of a script", "GET", "/account.php", ""},
        {"an unknown script", "POST", "/stat.php", "gid=4"},
        {"an unknown page", "GET", "/etc/passwd", ""},
        {"a photo of a bad name", "GET", "/photos/..%2F..%2Fclub.sqlite", ""},
        {"a photo without .jpg", "GET", "/photos/Alice", ""},
    };
    for (const Case& c : cases) {
        const Reply reply = c.method == "GET" ? server.get(c.path) : server.post(c.path, c.body);
        ExpectRefused(reply, c.what);
    }
    EXPECT_EQ(server.post("/records.php", ListBody({{"rgid", "4"}})).body, "$0");  // nothing was posted
}

TEST_F(BadInput, AHugeBodyIsCutOffBeforeItIsHeld) {
    const Reply reply = server.post("/account.php", "label1=" + QByteArray(8 * 1024 * 1024, '0'));
    EXPECT_NE(reply.status, 200);
    EXPECT_NE(reply.body, "$1");
    EXPECT_TRUE(server.stillServes());
}

TEST_F(BadInput, SqlMetacharactersInAccountFieldsAreRefused) {
    for (const auto& [name, value] : Registration) {
        ExpectRefused(server.post("/account.php", PlainBody(With(With(Registration, "nick", "Bob"), name, Injection))),
                      "registration with it in " + name.toStdString());
    }
    for (const auto& [name, value] : SaveRecord) {
        const Reply reply = server.post("/account.php", PlainBody(With(SaveRecord, name, Injection)));
        EXPECT_NE(reply.body, "ok") << name.toStdString();
        EXPECT_TRUE(reply.body == "no" && reply.status < 500) << name.toStdString();
    }
    const Fields logins[] = {{{"nick", Injection}, {"pw", "secret1"}, {"label0", "0"}},
                             {{"nick", "Alice"}, {"pw", "' OR '1'='1"}, {"label0", "0"}},
                             {{"nick", "Alice' --"}, {"pw", "x"}, {"label0", "0"}}};
    for (const Fields& login : logins) EXPECT_EQ(server.post("/account.php", ListBody(login)).body, "no");
    EXPECT_EQ(server.post("/account.php", ListBody({{"nick", Injection}, {"labelinforead", "0"}})).body, "no");
    EXPECT_EQ(server.post("/account.php", "label1=0").body, "$1");
    EXPECT_EQ(server.post("/account.php", ListBody({{"nick", "Alice"}, {"pw", "secret1"}, {"label0", "0"}})).status, 200);
}

TEST_F(BadInput, SqlMetacharactersInInfoAndRowTextsAreStoredExactly) {
    const char* names[] = {"namei", "name2", "about", "telephone", "emailo", "website", "skype", "ok", "vk",
                           "telegram", "facebook", "twitter", "instagramm", "youtube"};
    Fields info{{"nick", "Alice"}, {"pw", "secret1"}, {"labelinfosave", "0"}};
    QStringList texts;
    for (int i = 0; i < 14; ++i) {
        texts << QStringLiteral("%1');DELETE FROM infos;--").arg(i).left(20);
        info.push_back({names[i], texts.last()});
    }
    ASSERT_EQ(server.post("/account.php", PlainBody(info)).body, "ok");
    const QByteArray answer = server.post("/account.php", ListBody({{"nick", "Alice"}, {"labelinforead", "0"}})).body;
    EXPECT_EQ(QString::fromLatin1(answer), "$~" + texts.join('~') + "$");

    const QByteArray textNames[] = {"nick", "city", "country", "R8", "R9", "R10"};
    for (const QByteArray& name : textNames) {
        const Reply posted = server.post("/records.php", PlainBody(With(Post, name, Injection)) + "*");
        EXPECT_EQ(posted.body, "$1") << name.toStdString();
    }
    EXPECT_EQ(server.post("/records.php", PlainBody(With(Post, "R7", "'\"")) + "*").body, "$1");
    const QByteArray rows = server.post("/records.php", ListBody({{"gid", "4"}})).body;
    EXPECT_EQ(rows.count('*'), 7);
    EXPECT_EQ(rows.count(Injection.toLatin1()), 6);
    EXPECT_EQ(server.post("/records.php", ListBody({{"rgid", "4"}})).body, "$7");
}
