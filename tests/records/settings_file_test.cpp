// Writing Vardle.ini, and reading back what was written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

#include "extras/language.h"
#include "tests/platform/file_size_limit.h"
#include "records/text_cipher.h"
#include "tests/records/settings_fixture.h"

namespace vardle {
namespace {

using testing::CustomSettings;
using testing::SettingsFileTest;

TEST(SettingsDefaults, GiveTheKnownFileLines) {
    const Settings defaults;
    EXPECT_EQ(GeneralLine(defaults), "011110141RL010020011");
    EXPECT_EQ(IndividualLine(defaults), "0001##");
    const QStringList lines = SettingsFileLines(defaults);
    ASSERT_EQ(lines.size(), SettingsFileLineCount);
    const QStringList expected{
        "<# General>", "011110141RL010020011", "<# Cards>", "0", "<# Decks>", "000",
        "<# Individual>", "0001##", "<# Fonts>", "Comic Sans MS", "Comic Sans MS", "FixedSys",
        "Courier New", "100", "100", "100", "100", "<# IP & Port>", "127.0.0.1", "25666",
        "<# Background>", "020", "<# Name Of Player>", "Mr.X", "<# World Top Ten>",
        defaults.TopTenServiceAddress, "Incognito", "1-001", "Moscow", "M",
        defaults.StatsServiceAddress, "<# Save Games as GIF>", QString::fromUtf8("л"), "1", "1000"};
    EXPECT_EQ(lines, expected);
}

TEST(SettingsDefaults, ServiceAddressesAreStoredEnciphered) {
    const Settings defaults;
    EXPECT_FALSE(defaults.TopTenServiceAddress.contains("http"));
    EXPECT_EQ(TopTenServiceUrl(defaults), "https://club.vardle.example/top10.php");
    EXPECT_EQ(StatsServiceUrl(defaults), "https://club.vardle.example/stat.php");
}

TEST(SettingsWriter, GeneralLinePositions) {
    struct Case {
        const char* name;
        std::function<void(Settings&)> change;
        const char* line;
    };
    const Case cases[] = {
        {"language 9", [](Settings& s) { s.Language = 9; }, "911110141RL010020011"},
        {"sound and music off", [](Settings& s) { s.SoundOn = s.MusicOn = 0; }, "001110141RL010020011"},
        {"music off", [](Settings& s) { s.MusicOn = 0; }, "021110141RL010020011"},
        {"sound off", [](Settings& s) { s.SoundOn = 0; }, "031110141RL010020011"},
        {"club table by rating", [](Settings& s) { s.ClubTableMode = 2; }, "011120141RL010020011"},
        {"flight speed out of range", [](Settings& s) { s.FlightSpeed = 9; }, "011110141RL010020011"},
        {"flight speed 6", [](Settings& s) { s.FlightSpeed = 6; }, "011110161RL010020011"},
        {"window size out of range", [](Settings& s) { s.WindowSizeMode = 0; }, "01111014#RL010020011"},
        {"not reported, no like", [](Settings& s) { s.InstallReported = s.LikeSent = 0; }, "011110141##010020011"},
        {"radio list from disk", [](Settings& s) { s.RadioListFromServer = 0; }, "011110141RL110020011"},
        {"caption tint 7", [](Settings& s) { s.CaptionTint = 7; }, "011110141RL070020011"},
        {"grey design out of range", [](Settings& s) { s.AuxDesignGray = 0; }, "011110141RL010010011"},
        {"purple everywhere", [](Settings& s) { s.AuxDesignPurple = s.MainMenuDesign = s.TableDesign = 1; },
         "011110141RL010121111"},
        {"no salutes", [](Settings& s) { s.SaluteButtons = s.SaluteCards = 0; }, "011110141RL010020000"},
    };
    for (const Case& c : cases) {
        Settings s;
        c.change(s);
        EXPECT_EQ(GeneralLine(s), c.line) << c.name;
    }
}

TEST(SettingsWriter, DeckAndBackgroundLines) {
    struct Case { int back; int changeMode; int picture; int tint; const char* deckLine; const char* backgroundLine; };
    const Case cases[] = {
        {3, 1, 10, 5, "031", "105"},
        {12, 0, 2, 0, "120", "020"},
        {0, 0, 0, 0, "000", "000"},
        {7, 1, 10, 0, "071", "100"},
        {0, 1, 5, 3, "001", "053"},
    };
    for (const Case& c : cases) {
        Settings s;
        s.CardBackStyle = static_cast<Small>(c.back);
        s.BackChangeMode = static_cast<Flag>(c.changeMode);
        s.TableBackground = c.picture;
        s.TableBackgroundTint = c.tint;
        const QStringList lines = SettingsFileLines(s);
        EXPECT_EQ(lines[5], c.deckLine);
        EXPECT_EQ(lines[21], c.backgroundLine);
    }
}

TEST(SettingsWriter, GameOptionsFillTheIndividualLine) {
    Settings s;
    s.ClosedTrump = 1;
    s.ShowCardsAtEnd = 0;
    EXPECT_EQ(IndividualLine(s), "1000##");
    s.PlayAllSingleBank = s.GuardCasual = 1;
    EXPECT_EQ(IndividualLine(s), "1110##");
}

// A value its reader would refuse must not end the next read and cost the settings after it.
TEST(SettingsWriter, ValuesTheReaderWouldRefuseAreWrittenAsDefaults) {
    Settings s = CustomSettings();
    s.FontSmallName = "X";
    s.ServerPort = "";
    s.PlayerName = "";
    s.ClubCountryCode = "9-999";
    s.ClubSex = "F";
    s.ClubNick = "two\r\nlines";
    const QStringList lines = SettingsFileLines(s);
    EXPECT_EQ(lines[10], "Comic Sans MS");
    EXPECT_EQ(lines[19], "25666");
    EXPECT_EQ(lines[23], "Mr.X");
    EXPECT_EQ(lines[26], "two  lines");
    EXPECT_EQ(lines[27], "1-001");
    EXPECT_EQ(lines[29], "M");
}

TEST(SettingsWriter, FileIsWindows1251WithCrLf) {
    const QByteArray bytes = SettingsFileBytes(CustomSettings());
    EXPECT_TRUE(bytes.startsWith("<# General>\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n2\r\n250\r\n<# Club Server>\r\n" + DefaultClubServerAddress().toLatin1() + "\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), SettingsFileLineCount + SettingsFileClubServerLines);
    EXPECT_EQ(bytes.count('\n'), SettingsFileLineCount + SettingsFileClubServerLines);
    EXPECT_TRUE(bytes.contains("\r\n\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2\r\n"));  // Иван Петров
    EXPECT_TRUE(bytes.contains("<# Save Games as GIF>\r\n\xE8\r\n"));
}

TEST_F(SettingsFileTest, EverySettingSurvivesSaveAndLoad) {
    const Settings custom = CustomSettings();
    ASSERT_TRUE(SaveOptions(custom, Path()));
    LoadReport report;
    const Settings loaded = Load(&report);
    EXPECT_EQ(report.outcome, LoadReport::Outcome::Complete) << report.reason.toStdString();
    EXPECT_TRUE(report.notes.isEmpty()) << report.notes.join("; ").toStdString();
    EXPECT_EQ(SettingsFileLines(loaded), SettingsFileLines(custom));
    EXPECT_TRUE(loaded == custom);
    EXPECT_EQ(loaded.PlayerName, QString::fromUtf8("Иван Петров"));
    EXPECT_EQ(loaded.ClubCity, QString::fromUtf8("Санкт-Петербург"));
    EXPECT_EQ(TopTenServiceUrl(loaded), "https://records.example.org/wt.php");
}

TEST_F(SettingsFileTest, DefaultsAndSingleChangesSurviveSaveAndLoad) {
    struct Case { const char* name; std::function<void(Settings&)> change; };
    const Case cases[] = {
        {"defaults", [](Settings&) {}},
        {"sound only", [](Settings& s) { s.MusicOn = 0; }},
        {"both off", [](Settings& s) { s.SoundOn = s.MusicOn = 0; }},
        {"Korean", [](Settings& s) { s.Language = 9; }},
        {"name outside the code page", [](Settings& s) { s.PlayerName = QString::fromUtf8("张伟 & 김"); }},
        {"empty server address", [](Settings& s) { s.ServerIP = ""; }},
        {"background none", [](Settings& s) { s.TableBackground = 0; s.TableBackgroundTint = 6; }},
        {"slowest GIF", [](Settings& s) { s.GifFrameDelay = 5000; }},
    };
    for (const Case& c : cases) {
        Settings s;
        c.change(s);
        ASSERT_TRUE(SaveOptions(s, Path())) << c.name;
        EXPECT_TRUE(Load() == s) << c.name;
    }
}

TEST_F(SettingsFileTest, SaveReplacesTheOldFile) {
    WriteBytes(QByteArray(5000, 'x'));
    ASSERT_TRUE(SaveOptions(Settings{}, Path()));
    EXPECT_EQ(ReadBytes(), SettingsFileBytes(Settings{}));
}

TEST_F(SettingsFileTest, FailedSaveLeavesTheOldFileByteForByte) {
    ASSERT_TRUE(SaveOptions(CustomSettings(), Path()));
    const QByteArray old = ReadBytes();
    bool saved = true;
    {
        vardle::testing::FileSizeLimit limit(64);  // the new file cannot be written in full
        ASSERT_TRUE(limit.active());
        saved = SaveOptions(Settings{}, Path());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Vardle.ini"});
}

TEST_F(SettingsFileTest, SaveOverAFolderFails) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Vardle.ini"));
    EXPECT_FALSE(SaveOptions(Settings{}, Path()));
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    EXPECT_EQ(LangText(CantSaveOptionsRow, LangEnglish), "Can`t save options!");
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

using testing::CustomSettings;
using testing::SettingsFileTest;

// The club server's address follows the 35 lines, enciphered; a file without it, or with a
// damaged one, gives the local default.
TEST_F(SettingsFileTest, TheClubServerAddressFollowsTheLines) {
    EXPECT_EQ(ClubServerUrl(Settings{}), QStringLiteral("http://127.0.0.1:8066/directory"));
    Settings custom = CustomSettings();
    custom.ClubServerAddress = EncipherText(QStringLiteral("http://127.0.0.1:9000/dir"));
    WriteBytes(SettingsFileBytes(custom));
    EXPECT_EQ(ClubServerUrl(Load()), QStringLiteral("http://127.0.0.1:9000/dir"));

    WriteLines(SettingsFileLines(custom));  // an older file
    EXPECT_EQ(Load().ClubServerAddress, DefaultClubServerAddress());
    WriteLines(SettingsFileLines(custom) + QStringList{QString::fromLatin1(ClubServerHeading), QStringLiteral("not enciphered")});
    LoadReport report;
    EXPECT_EQ(Load(&report).ClubServerAddress, DefaultClubServerAddress());
    EXPECT_EQ(report.outcome, LoadReport::Outcome::Complete);
}

}  // namespace
}  // namespace vardle
