// What goes to the club server, byte for byte, and how each shape of answer is read, including
// answers that are cut short or malformed.
#include <gtest/gtest.h>

#include "club/club_answers.h"
#include "club/club_requests.h"

namespace vardle::club {
namespace {

const QString Moscow = QStringLiteral("Москва");
const QByteArray MoscowCp1251("\xcc\xee\xf1\xea\xe2\xe0");

TEST(ClubBodies, PlainBodyIsWindows1251BytesJoinedByAmpersand) {
    TQelUser user;
    user.Nick = QStringLiteral("Pavel");
    user.Pw = QStringLiteral("secret1");
    user.City = Moscow;
    user.Country1 = QStringLiteral("Russia");
    user.Country2 = QStringLiteral("1-001");
    user.Sex = QStringLiteral("M");
    user.EMail = QStringLiteral("p@x.ru");
    user.DateR = QStringLiteral("13.12.2026");
    user.R01 = user.R02 = user.R03 = QStringLiteral("xxx");
    user.R05 = 7;
    EXPECT_EQ(PlainBody(ClubRequests::RegisterFields(user)),
              "nick=Pavel&pw=secret1&city=" + MoscowCp1251 +
                  "&country1=Russia&country2=1-001&sex=M&email=p@x.ru&dater=13.12.2026"
                  "&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=7&R06=0");
}

TEST(ClubBodies, PlainBodyKeepsSpacesAndSignsButNoStrayField) {
    const Fields fields{{"a=", QStringLiteral("x y%z=1")}, {"b=", QStringLiteral("Tom & Jerry")}, {"c=", QStringLiteral("汉")}};
    // Not percent-encoded; an "&" would open a field of its own, and a character outside the
    // code page becomes "?".
    EXPECT_EQ(PlainBody(fields), QByteArray("a=x y%z=1&b=Tom - Jerry&c=?"));
}

TEST(ClubBodies, ListBodyPercentEncodesWindows1251) {
    TQelUser user;
    user.Nick = QStringLiteral("Ivan Pe");
    user.Pw = QStringLiteral("a&b=c%");
    EXPECT_EQ(ListBody(ClubRequests::LoginFields(user)), QByteArray("nick=Ivan%20Pe&pw=a%26b%3Dc%25&label0=0"));
    const Fields info{{"nick=", QStringLiteral("Вася")}, {"labelinforead=", QStringLiteral("0")}};
    EXPECT_EQ(ListBody(info), QByteArray("nick=%C2%E0%F1%FF&labelinforead=0"));
    EXPECT_EQ(ListBody({{GameField("kon="), QStringLiteral("0")}}), QByteArray("crdvardlekon=0"));
}

TEST(ClubBodies, GameRecordAndPostRecordBodies) {
    TQelUser user;
    user.Nick = QStringLiteral("Bob");
    user.Pw = QStringLiteral("pass");
    TQelGame game;
    game.Kon = 30;
    game.Best = 0;
    game.Rating = -999.9;
    game.R2 = QStringLiteral("#");
    EXPECT_EQ(PlainBody(ClubRequests::GameRecordFields(user, game)),
              QByteArray("nick=Bob&pw=pass&crdvardlekon=30&crdvardlebest=0&crdvardlerating=-999.9&crdvardleses=0"
                         "&crdvardlekonl=0&crdvardlescore=0&crdvardleR1=0&crdvardleR2=#"));
    EXPECT_EQ(ClubRequests::PostRecordBody(4, QStringLiteral("Bob"), Moscow, QStringLiteral("1-001"), 12345, QStringLiteral("W")),
              "gid=4&nick=Bob&city=" + MoscowCp1251 + "&country=1-001&score=12345&R7=W&R8=5.7f&R9=#&R10=#*");
}

TEST(ClubBodies, SaveInfoSendsTheServersOrder) {
    TInfo14 info;
    info.Name1 = QStringLiteral("Иван");
    info.WebSite = QStringLiteral("w");
    info.Skype = QStringLiteral("s");
    TQelUser bob;
    bob.Nick = QStringLiteral("Bob");
    bob.Pw = QStringLiteral("pw12");
    const QByteArray body = PlainBody(ClubRequests::SaveInfoFields(bob, info));
    EXPECT_TRUE(body.startsWith("nick=Bob&pw=pw12&labelinfosave=0&namei=\xc8\xe2\xe0\xed&name2=&about=&telephone=&emailo=&website=w&skype=s&ok="))
        << body.toStdString();
    EXPECT_TRUE(body.endsWith("&instagramm=&youtube="));
}

TEST(ClubReals, FormatAndParse) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{12.5, "12.5"}, Case{0.000009, "0"}, Case{-0.000009, "0"}, Case{0.00001, "0.00001"},
                          Case{-999.9, "-999.9"}, Case{7, "7"}})
        EXPECT_EQ(FormatReal(c.value), QByteArray(c.text)) << c.value;

    struct Read {
        const char* word;
        std::optional<double> value;
    };
    for (const Read& r : {Read{"12.5", 12.5}, Read{"12,5", 12.5}, Read{"-3", -3.0}, Read{" 1 2.25", 12.25},
                          Read{"7", 7.0}, Read{".5", 0.5}, Read{"", std::nullopt}, Read{"abc", std::nullopt},
                          Read{"1.2.3", std::nullopt}, Read{"1e5", 1.5}})  // whatever stands first is the point
        EXPECT_EQ(ParseReal(r.word), r.value) << r.word;
}

TEST(ClubAnswers, Markers) {
    EXPECT_TRUE(HasMarker("$ok#", "ok"));
    EXPECT_TRUE(HasMarker("xxnoxx", "no"));
    EXPECT_FALSE(HasMarker("", "ok"));
    EXPECT_FALSE(HasMarker("o k", "ok"));
}

TEST(ClubAnswers, Numbers) {
    struct Case {
        const char* answer;
        qint64 number;
    };
    for (const Case& c : {Case{"$17", 17}, Case{"count $3$42 tail", 42}, Case{"$", -1}, Case{"", -1},
                          Case{"12", -1}, Case{"$x12", -1}, Case{"$-5", -1}, Case{"$0", 0},
                          Case{"$99999999999999999999999", -1}})
        EXPECT_EQ(NumberAnswer(c.answer), c.number) << c.answer;
}

TEST(ClubAnswers, WordRecords) {
    EXPECT_EQ(WordRecord("head$ a b  c$tail"), (QList<QByteArray>{"", "a", "b", "", "c"}));
    EXPECT_EQ(WordRecord("$ cut off"), (QList<QByteArray>{"", "cut", "off"}));
    EXPECT_TRUE(WordRecord("no dollar").isEmpty());
}

TEST(ClubAnswers, RowListsStopAtTen) {
    QByteArray answer;
    for (int i = 1; i <= 13; ++i) answer += "$ " + QByteArray::number(i) + " x*";
    const QList<QList<QByteArray>> rows = RowList(answer);
    ASSERT_EQ(rows.size(), MostRows);
    EXPECT_EQ(rows[9], (QList<QByteArray>{"", "10", "x"}));
    // A row cut short ends at the end of the answer.
    EXPECT_EQ(RowList("$ 1 a*$ 2 b"), (QList<QList<QByteArray>>{{"", "1", "a"}, {"", "2", "b"}}));
    EXPECT_TRUE(RowList("garbage*").isEmpty());
}

TEST(ClubAnswers, Status) {
    EXPECT_TRUE(StatusOk("$ ok#"));
    EXPECT_TRUE(StatusOk("x$ ok done#$ okay"));
    EXPECT_FALSE(StatusOk("$ok#"));
    EXPECT_FALSE(StatusOk("$ o"));
    EXPECT_FALSE(StatusOk("ok"));
}

TEST(ClubAnswers, LoginAnswer) {
    TQelUser user;
    user.Nick = QStringLiteral("Bob");
    user.Pw = QStringLiteral("pass");
    user.City = QStringLiteral("Old");
    ASSERT_TRUE(ClubRequests::ReadLoginAnswer("$ " + MoscowCp1251 + " Russia 1-001 Woman b@c.d 01.02.2020 a b c 1 2 3", user));
    EXPECT_EQ(user.City, Moscow);
    EXPECT_EQ(user.Sex, QStringLiteral("W"));
    EXPECT_EQ(user.DateR, QStringLiteral("01.02.2020"));
    EXPECT_EQ(user.R06, 3);
    EXPECT_EQ(user.Nick, QStringLiteral("Bob"));

    // "no" before the record refuses; inside it, it is only letters of a city's name.
    EXPECT_FALSE(ClubRequests::ReadLoginAnswer("no", user));
    EXPECT_FALSE(ClubRequests::ReadLoginAnswer("no $ Riga Latvia", user));
    ASSERT_TRUE(ClubRequests::ReadLoginAnswer("$ Snowtown Russia 1-001 M a@b.c 01.02.2020 a b c 1 2 3", user));
    EXPECT_EQ(user.City, QStringLiteral("Snowtown"));
    // A cut answer keeps the reset values for the missing words.
    ASSERT_TRUE(ClubRequests::ReadLoginAnswer("$ Riga Latvia", user));
    EXPECT_EQ(user.City, QStringLiteral("Riga"));
    EXPECT_EQ(user.Country2, QStringLiteral("#"));
    EXPECT_EQ(user.DateR, QStringLiteral("00.00.0000"));
    // An integer that does not parse fails the login; an answer with no record is no login.
    EXPECT_FALSE(ClubRequests::ReadLoginAnswer("$ Riga Latvia 1-026 M a@b.c 01.02.2020 a b c x 2 3", user));
    EXPECT_FALSE(ClubRequests::ReadLoginAnswer("", user));
    EXPECT_FALSE(ClubRequests::ReadLoginAnswer("<html>error</html>", user));
}

// The answer as vardle-club writes it ("$", then a space before each word), every word different,
// so a field read from its neighbour's word shows.
TEST(ClubAnswers, LoginAnswerPutsEachWordInItsOwnField) {
    TQelUser user;
    user.Nick = QStringLiteral("Bob");
    user.Pw = QStringLiteral("pass");
    user.PwC = QStringLiteral("enciphered");
    ASSERT_TRUE(ClubRequests::ReadLoginAnswer(
        "$ " + MoscowCp1251 + " Latvia 1-026 W ann@club.test 02.03.1991 r-one r-two r-three 41 -52 63", user));
    struct Field {
        const char* name;
        QString read, expected;
    };
    const Field fields[] = {
        {"City", user.City, Moscow},
        {"Country1", user.Country1, QStringLiteral("Latvia")},
        {"Country2", user.Country2, QStringLiteral("1-026")},
        {"Sex", user.Sex, QStringLiteral("W")},
        {"EMail", user.EMail, QStringLiteral("ann@club.test")},
        {"DateR", user.DateR, QStringLiteral("02.03.1991")},
        {"R01", user.R01, QStringLiteral("r-one")},
        {"R02", user.R02, QStringLiteral("r-two")},
        {"R03", user.R03, QStringLiteral("r-three")},
        {"R04", QString::number(user.R04), QStringLiteral("41")},
        {"R05", QString::number(user.R05), QStringLiteral("-52")},
        {"R06", QString::number(user.R06), QStringLiteral("63")},
        // What the program sent is not the server's to change.
        {"Nick", user.Nick, QStringLiteral("Bob")},
        {"Pw", user.Pw, QStringLiteral("pass")},
        {"PwC", user.PwC, QStringLiteral("enciphered")},
    };
    for (const Field& field : fields) EXPECT_EQ(field.read.toStdString(), field.expected.toStdString()) << field.name;
}

TEST(ClubAnswers, TopTenAnswer) {
    TopTen lines;
    ASSERT_TRUE(ClubRequests::ReadTopTenAnswer("$ 1 Ann Riga Latvia Latvia2 W 12.5*$ 2 Bob Oslo Norway*$ 3 Cid Rome Italy Italy  3,25*",
                                               lines));
    EXPECT_EQ(lines[0].Country, QStringLiteral("Latvia2"));  // word 5 replaces word 4
    EXPECT_EQ(lines[0].Sex, QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(lines[0].Rating, 12.5);
    EXPECT_EQ(lines[1].Country, QStringLiteral("Norway"));  // four words: word 4 stays
    EXPECT_EQ(lines[1].Sex, QStringLiteral("M"));
    EXPECT_EQ(lines[2].Sex, QStringLiteral("M"));  // an empty sex word keeps "M"
    EXPECT_DOUBLE_EQ(lines[2].Rating, 3.25);
    EXPECT_TRUE(lines[3].Nick.isEmpty());
    EXPECT_FALSE(ClubRequests::ReadTopTenAnswer("$ 1 Ann Riga Latvia Latvia W twelve*", lines));
}

TEST(ClubAnswers, GameRecordAnswer) {
    TQelGame game;
    game.Kon = 99;
    ASSERT_TRUE(ClubRequests::ReadGameRecordAnswer("$ 600 41000 12.25 2 30 5000 0 x", game));
    EXPECT_EQ(game.Kon, 600);
    EXPECT_EQ(game.Best, 41000);
    EXPECT_DOUBLE_EQ(game.Rating, 12.25);
    EXPECT_EQ(game.Sessions, 2);
    EXPECT_EQ(game.KonL, 30);
    EXPECT_EQ(game.Score, 5000);
    EXPECT_EQ(game.R2, QStringLiteral("x"));
    EXPECT_FALSE(ClubRequests::ReadGameRecordAnswer("$ 600 many", game));
    EXPECT_EQ(game.Kon, 600);  // read before the bad word
    EXPECT_FALSE(ClubRequests::ReadGameRecordAnswer("", game));
    EXPECT_EQ(game.Kon, 0);
}

TEST(ClubAnswers, InfoAnswer) {
    TInfo14 info;
    ASSERT_TRUE(ClubRequests::ReadInfoAnswer("$~\xc8\xe2\xe0\xed~Petrov~about me~+7~e@x~site~sky~ok~vk~tg~fb~tw~in~yt$", info));
    EXPECT_EQ(info.Name1, QStringLiteral("Иван"));
    EXPECT_EQ(info.WebSite, QStringLiteral("site"));
    EXPECT_EQ(info.Skype, QStringLiteral("sky"));
    EXPECT_EQ(info.YouTube, QStringLiteral("yt"));
    TInfo14 untouched;
    untouched.Name1 = QStringLiteral("keep");
    EXPECT_FALSE(ClubRequests::ReadInfoAnswer("no such nick", untouched));
    EXPECT_FALSE(ClubRequests::ReadInfoAnswer("no", untouched));
    EXPECT_EQ(untouched.Name1, QStringLiteral("keep"));
    // An "About" text that holds the letters "no" is still a page.
    ASSERT_TRUE(ClubRequests::ReadInfoAnswer("$~Ann~Lee~I know nothing~~~~~~~~~~~$", info));
    EXPECT_EQ(info.About, QStringLiteral("I know nothing"));
}

TEST(ClubAnswers, RecordRows) {
    RecordRows rows;
    ASSERT_TRUE(ClubRequests::ReadRecordRows("$ 1 77 51000 Ann 1-026 Riga W 5.7f # #*$ 2 78 40000 Bob", 4, rows));
    EXPECT_EQ(rows[0].Place, 1);
    EXPECT_EQ(rows[0].Score, 51000);
    EXPECT_EQ(rows[0].Country, QStringLiteral("1-026"));
    EXPECT_EQ(rows[0].R08, QStringLiteral("5.7f"));
    EXPECT_EQ(rows[0].GID, 4);
    EXPECT_EQ(rows[1].Nick, QStringLiteral("Bob"));
    EXPECT_EQ(rows[1].City, QStringLiteral("#"));
    EXPECT_TRUE(rows[2].Empty());
    EXPECT_EQ(rows[2].R10, QStringLiteral("#*"));
    EXPECT_EQ(rows[2].Place, 0);
    EXPECT_FALSE(ClubRequests::ReadRecordRows("$ first 1 1 Ann*", 4, rows));
}

}  // namespace
}  // namespace vardle::club
