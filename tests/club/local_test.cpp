// The club's pieces that need no server: the service directory, the field checks, the country
// table, the user file and the rating arithmetic of games played for the rating.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "club/account_fields.h"
#include "club/club_records.h"
#include "club/rated_game.h"
#include "club/service_directory.h"
#include "club/user_file.h"
#include "records/text_cipher.h"

namespace vardle::club {
namespace {

const QUrl Directory(QStringLiteral("http://127.0.0.1:8066/directory"));

TEST(ServiceDirectory, KeysBySubstringAndValuesUpToHash) {
    EXPECT_EQ(DirectoryValue(QStringLiteral("xxAccPath=http://h/a#StatPath=s#"), QStringLiteral("AccPath")), QStringLiteral("http://h/a"));
    EXPECT_EQ(DirectoryValue(QStringLiteral("AccPath:tail"), QStringLiteral("AccPath")), QStringLiteral("tail"));
    EXPECT_EQ(DirectoryValue(QStringLiteral("AccPath"), QStringLiteral("AccPath")), QString());
    EXPECT_FALSE(DirectoryValue(QStringLiteral("Acc Path=x#"), QStringLiteral("AccPath")).has_value());
}

TEST(ServiceDirectory, AppliesWhatItGivesAndKeepsTheRest) {
    ClubAddresses a = DefaultAddresses(Directory);
    const QUrl statsBefore = a.statistics;
    const QString text = QStringLiteral("AccPath=http://127.0.0.1:9/acc#\nWTGamesPatt=") +
                         EncipherText(QStringLiteral("http://127.0.0.1:9/rec")) +
                         QStringLiteral("#\nPhotoPath=pics/#\nDownLoad_Link_Vardle=ftp://bad#\nCTGamesPause#");
    ApplyDirectory(a, text);
    EXPECT_EQ(a.account, QUrl(QStringLiteral("http://127.0.0.1:9/acc")));
    EXPECT_EQ(a.records, QUrl(QStringLiteral("http://127.0.0.1:9/rec")));  // enciphered value
    EXPECT_EQ(a.photos, QUrl(QStringLiteral("http://127.0.0.1:8066/pics/")));  // relative to the directory
    EXPECT_EQ(a.statistics, statsBefore);                                     // missing key
    EXPECT_TRUE(a.downloadLink.isEmpty());                                     // not a web address
    EXPECT_FALSE(a.worldTablesPaused);
    EXPECT_TRUE(a.chatPaused);
}

TEST(ServiceDirectory, OldKeepsAndPausePauses) {
    ClubAddresses a = DefaultAddresses(Directory);
    const QUrl records = a.records;
    ApplyDirectory(a, QStringLiteral("WTGamesPatt=old#"));
    EXPECT_EQ(a.records, records);
    EXPECT_FALSE(a.worldTablesPaused);
    ApplyDirectory(a, QStringLiteral("WTGamesPause#"));
    EXPECT_TRUE(a.worldTablesPaused);
    ClubAddresses b = DefaultAddresses(Directory);
    ApplyDirectory(b, QStringLiteral("WTGamesPatt=pause#"));
    EXPECT_TRUE(b.worldTablesPaused);
    EXPECT_EQ(b.records, records);
}

TEST(AccountFields, Checks) {
    struct Case {
        const char* text;
        AccountField kind;
        FieldCheck result;
    };
    const Case cases[] = {
        {"", AccountField::Nick, FieldCheck::Invalid},
        {"A", AccountField::Nick, FieldCheck::Invalid},
        {"Ab", AccountField::Nick, FieldCheck::Valid},
        {"Abcdefghijkl", AccountField::Nick, FieldCheck::Valid},
        {"Abcdefghijklm", AccountField::Nick, FieldCheck::Invalid},
        {"Ann Lee", AccountField::Nick, FieldCheck::Invalid},
        {"(Ann)_!,.-@", AccountField::Nick, FieldCheck::Valid},
        {"Ann#", AccountField::Nick, FieldCheck::Invalid},
        {"Аня", AccountField::Nick, FieldCheck::Invalid},
        {"Москва", AccountField::City, FieldCheck::Cyrillic},
        {"Ёлки", AccountField::City, FieldCheck::Cyrillic},
        {"Moscow-3", AccountField::City, FieldCheck::Valid},
        {"Saint Petersburg", AccountField::City, FieldCheck::Invalid},
        {"abc", AccountField::Password, FieldCheck::Invalid},
        {"abcd", AccountField::Password, FieldCheck::Valid},
        {"abcdefghijklm", AccountField::Password, FieldCheck::Invalid},
        {"пароль", AccountField::Password, FieldCheck::Invalid},
        {"a@b", AccountField::EMail, FieldCheck::Valid},
        {"@ab", AccountField::EMail, FieldCheck::Invalid},
        {"ab@", AccountField::EMail, FieldCheck::Invalid},
        {"abc", AccountField::EMail, FieldCheck::Invalid},
        {"a@b.ru", AccountField::EMail, FieldCheck::Valid},
        {"я@b.ru", AccountField::EMail, FieldCheck::Invalid},
        {"я", AccountField::Character, FieldCheck::Cyrillic},
        {"x", AccountField::Character, FieldCheck::Valid},
        {" ", AccountField::Character, FieldCheck::Invalid},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckAccountField(QString::fromUtf8(c.text), c.kind), c.result) << c.text << " kind " << int(c.kind);
    EXPECT_EQ(CheckPassportField(QStringLiteral("Аня"), AccountField::Nick), FieldCheck::Cyrillic);
    EXPECT_EQ(CheckPassportField(QStringLiteral("Аня Ли"), AccountField::Nick), FieldCheck::Invalid);
}

TEST(AccountFields, TypingFilter) {
    EXPECT_TRUE(TypedCharacterPasses(u'я', AccountField::Nick));  // the check of the whole nick refuses it later
    EXPECT_TRUE(TypedCharacterPasses(u'я', AccountField::City));
    EXPECT_FALSE(TypedCharacterPasses(u'я', AccountField::Password));
    EXPECT_FALSE(TypedCharacterPasses(u'я', AccountField::EMail));
    EXPECT_FALSE(TypedCharacterPasses(u' ', AccountField::City));
    EXPECT_TRUE(TypedCharacterPasses(u'\b', AccountField::Password));
}

TEST(Countries, TableAndCodes) {
    const int sizes[] = {49, 52, 36, 15, 24, 55};
    for (int region = 1; region <= RegionCount; ++region) {
        const std::vector<Country>& countries = RegionCountries(region);
        ASSERT_EQ(static_cast<int>(countries.size()), sizes[region - 1]) << region;
        EXPECT_STREQ(countries[0].display, "Unknown");
        for (const Country& c : countries) EXPECT_FALSE(QString::fromLatin1(c.shortName).contains(u' ')) << c.display;
    }
    EXPECT_TRUE(RegionCountries(7).empty());
    EXPECT_EQ(CountryShortName(QStringLiteral("1-001")), QStringLiteral("Russia"));
    EXPECT_EQ(CountryShortName(QStringLiteral("1-048")), QStringLiteral("United_Kingdom"));
    EXPECT_EQ(CountryShortName(QStringLiteral("6-012")), QStringLiteral("Congo_Republic"));
    EXPECT_EQ(CountryShortName(QStringLiteral("1-049")), QString());
    EXPECT_EQ(CountryShortName(QStringLiteral("7-001")), QString());
    EXPECT_EQ(CountryShortName(QStringLiteral("1-0x1")), QString());
    EXPECT_EQ(CountryCode(3, 7), QStringLiteral("3-007"));
    EXPECT_EQ(RegionRow(1), 168);
    EXPECT_EQ(RegionRow(6), 173);
}

class UserFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QString::fromLatin1(UserFileName));
    void WriteRaw(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(UserFileTest, RoundTripKeepsTheEncipheredPassword) {
    const UserFileLines written{QStringLiteral("Pavel"), EncipherPassword(QStringLiteral("pa$s w#rd"))};
    ASSERT_TRUE(WriteUserFile(path, written));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Qel User File\r\nPavel\r\n"));
    EXPECT_FALSE(bytes.contains("pa$s"));
    UserFileLines read;
    ASSERT_TRUE(ReadUserFile(path, read));
    EXPECT_EQ(read.nick, written.nick);
    EXPECT_EQ(read.pwc, written.pwc);
    // What the start-up login sends.
    EXPECT_EQ(PasswordFromPwC(read.pwc), QStringLiteral("pa-s-w-rd"));
    EXPECT_TRUE(DeleteUserFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(DeleteUserFile(path));
    EXPECT_FALSE(ReadUserFile(path, read));
}

TEST_F(UserFileTest, DamagedFilesReadAsNoneAndStay) {
    const QByteArray damaged[] = {
        "", "Qel User File", "Qel User File\r\nPavel", "Other File\r\nPavel\r\nQXX\r\n", "Qel User File\r\n\r\nQXX\r\n",
        "Qel User File\r\nPavel\r\n\r\n", QByteArray("Qel User File\r\n") + QByteArray(5000, 'x'),
    };
    for (const QByteArray& bytes : damaged) {
        WriteRaw(bytes);
        UserFileLines read;
        EXPECT_FALSE(ReadUserFile(path, read)) << bytes.left(40).toStdString();
        EXPECT_TRUE(QFile::exists(path));
    }
    // A damaged PwC reads, but gives no password to send.
    WriteRaw("Qel User File\nPavel\nnot a cipher\n");
    UserFileLines read;
    ASSERT_TRUE(ReadUserFile(path, read));
    EXPECT_TRUE(PasswordFromPwC(read.pwc).isEmpty());
}

TEST_F(UserFileTest, UnwritableFolderFails) {
    EXPECT_FALSE(WriteUserFile(folder.filePath(QStringLiteral("missing/QelUser.qel")), {QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(RatingText, ThreeDecimalsWithAComma) {
    EXPECT_EQ(RatingText(7), QStringLiteral("7,000"));
    EXPECT_EQ(RatingText(12.5), QStringLiteral("12,500"));
    EXPECT_EQ(RatingText(-999.9), QStringLiteral("-999,900"));
    EXPECT_EQ(RatingText(0.0004), QStringLiteral("0,000"));
}

TEST(RatingArithmetic, StakeHeldBackAtTheStart) {
    TQelGame first;  // Kon 0
    const TQelGame saved = WithStakeHeldBack(first);
    EXPECT_EQ(saved.Kon, 30);
    EXPECT_NEAR(saved.Rating, -999.9, 1e-9);
    EXPECT_EQ(saved.KonL, 0);
    EXPECT_EQ(saved.Score, 0);

    TQelGame read;
    read.Kon = 300;
    read.Rating = 100.0 + 1.0;  // S = 300 * 100
    read.KonL = 60;
    read.Score = 5000;
    const TQelGame held = WithStakeHeldBack(read);
    EXPECT_EQ(held.Kon, 330);
    EXPECT_NEAR(held.Rating, (30000.0 - 30000.0) / 330 + 330.0 / 300, 1e-9);
}

TEST(RatingArithmetic, FinishReturnsTheStakeAndAddsTheResult) {
    TQelGame read;
    read.Kon = 30;
    read.Rating = -999.9;  // the stake held back, S = -30000
    read.Best = 100;
    const TQelGame mid = WithGameFinished(read, 4500, 4500, 0);
    EXPECT_NEAR(mid.Rating, 4500.0 / 30 + 0.1, 1e-9);
    EXPECT_EQ(mid.KonL, 30);
    EXPECT_EQ(mid.Score, 4500);
    EXPECT_EQ(mid.Sessions, 0);

    const TQelGame last = WithGameFinished(read, 100, 9000, 270);  // the cycle's tenth game
    EXPECT_EQ(last.KonL, 0);
    EXPECT_EQ(last.Score, 0);
    EXPECT_EQ(last.Sessions, 1);
    EXPECT_EQ(last.Best, 9000);
    EXPECT_EQ(WithGameFinished(read, 0, 50, 270).Best, 100);  // a lower total keeps the best
}

}  // namespace
}  // namespace vardle::club
