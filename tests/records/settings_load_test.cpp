// Reading Vardle.ini: what each line gives, and where a damaged file stops being read.
#include <gtest/gtest.h>

#include <QDir>

#include <functional>

#include "tests/records/settings_fixture.h"

namespace vardle {
namespace {

using Outcome = LoadReport::Outcome;
using testing::CustomSettings;
using testing::SettingsFileTest;

// The lines of a complete file holding CustomSettings(), to be damaged one at a time.
QStringList CustomLines() { return SettingsFileLines(CustomSettings()); }

TEST_F(SettingsFileTest, MissingFileGivesDefaults) {
    LoadReport report;
    Settings s = CustomSettings();
    report = LoadOptions(s, Path());
    EXPECT_EQ(report.outcome, Outcome::Unreadable);
    EXPECT_TRUE(s == Settings{});
    EXPECT_EQ(s.PlayerName, "Mr.X");
    EXPECT_EQ(s.ClubNick, "Incognito");
}

TEST_F(SettingsFileTest, FolderInsteadOfAFileGivesDefaults) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Vardle.ini"));
    LoadReport report;
    EXPECT_TRUE(Load(&report) == Settings{});
    EXPECT_EQ(report.outcome, Outcome::Unreadable);
}

TEST_F(SettingsFileTest, FileOf34LinesIsIgnoredAsAWhole) {
    WriteLines(CustomLines().mid(0, 34));
    LoadReport report;
    EXPECT_TRUE(Load(&report) == Settings{});
    EXPECT_EQ(report.outcome, Outcome::TooFewLines);
    EXPECT_EQ(report.linesRead, 34);
}

TEST_F(SettingsFileTest, EmptyFileIsIgnored) {
    WriteBytes("");
    LoadReport report;
    EXPECT_TRUE(Load(&report) == Settings{});
    EXPECT_EQ(report.outcome, Outcome::TooFewLines);
}

TEST_F(SettingsFileTest, LinesAfterThe35thAreIgnored) {
    WriteLines(CustomLines() + QStringList{"1", "garbage", ""});
    LoadReport report;
    EXPECT_TRUE(Load(&report) == CustomSettings());
    EXPECT_EQ(report.outcome, Outcome::Complete);
}

TEST_F(SettingsFileTest, LineEndsOtherThanCrLfAndAMissingLastLineEndAreRead) {
    const QByteArray crlf = SettingsFileBytes(CustomSettings());
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    const QByteArray variants[] = {lf, crlf.left(crlf.size() - 2), lf.left(lf.size() - 1)};
    for (const QByteArray& bytes : variants) {
        WriteBytes(bytes);
        LoadReport report;
        EXPECT_TRUE(Load(&report) == CustomSettings());
        EXPECT_EQ(report.outcome, Outcome::Complete);
    }
}

// ------------------------------------------------------------------ the General line

struct GeneralCase {
    const char* line;
    std::function<void(Settings&)> expect;  // turns the defaults into what the line gives
};

TEST_F(SettingsFileTest, GeneralLinePositionsAreReadAsTabled) {
    const GeneralCase cases[] = {
        {"", [](Settings&) {}},
        {"7", [](Settings& s) { s.Language = 7; }},
        {"b", [](Settings&) {}},  // languages past the tenth column keep English
        {"x", [](Settings&) {}},
        {"00", [](Settings& s) { s.SoundOn = s.MusicOn = 0; }},
        {"02", [](Settings& s) { s.MusicOn = 0; }},
        {"03", [](Settings& s) { s.SoundOn = 0; }},
        {"09", [](Settings&) {}},
        {"0100", [](Settings& s) { s.GifAnimationOn = s.AnimateCards = 0; }},
        {"01xx", [](Settings&) {}},
        {"011121", [](Settings& s) { s.ClubTableMode = 2; s.NetworkMode = 1; }},
        {"0111x0", [](Settings&) {}},
        {"0111100", [](Settings& s) { s.RedCursor = 0; }},
        {"01111016", [](Settings& s) { s.FlightSpeed = 6; }},
        {"01111017", [](Settings&) {}},
        {"011110145", [](Settings& s) { s.WindowSizeMode = 5; }},
        {"011110146", [](Settings&) {}},
        {"011110141##", [](Settings& s) { s.InstallReported = s.LikeSent = 0; }},
        {"011110141rl", [](Settings& s) { s.InstallReported = s.LikeSent = 0; }},
        {"011110141RL1", [](Settings& s) { s.RadioListFromServer = 0; }},
        {"011110141RL#", [](Settings& s) { s.RadioListFromServer = 0; }},
        {"011110141RL07", [](Settings& s) { s.CaptionTint = 7; }},
        {"011110141RL09", [](Settings&) {}},
        {"011110141RL0#", [](Settings&) {}},
        {"011110141RL0111", [](Settings& s) { s.NewButtons = s.AuxDesignPurple = 1; }},
        {"011110141RL01003", [](Settings& s) { s.AuxDesignGray = 3; }},
        {"011110141RL01004", [](Settings&) {}},
        {"011110141RL0100211", [](Settings& s) { s.MainMenuDesign = s.TableDesign = 1; }},
        {"011110141RL01002##", [](Settings&) {}},
        {"011110141RL010020000", [](Settings& s) { s.SaluteButtons = s.SaluteCards = 0; }},
        {"011110141RL0100200#0", [](Settings& s) { s.SaluteCards = 0; }},
        // Five characters: the later positions keep their defaults.
        {"33002", [](Settings& s) { s.Language = 3; s.SoundOn = 0; s.GifAnimationOn = 0; s.AnimateCards = 0; s.ClubTableMode = 2; }},
    };
    for (const GeneralCase& c : cases) {
        QStringList lines = SettingsFileLines(Settings{});
        lines[1] = c.line;
        WriteLines(lines);
        Settings expected;
        c.expect(expected);
        LoadReport report;
        EXPECT_TRUE(Load(&report) == expected) << "General line \"" << c.line << "\"";
        EXPECT_EQ(report.outcome, Outcome::Complete) << c.line;
    }
}

TEST_F(SettingsFileTest, IndividualLineSetsOnlyWhatHoldsOne) {
    struct Case { const char* line; int closed, playAll, guard, show; };
    const Case cases[] = {
        {"1111##", 1, 1, 1, 1}, {"0000##", 0, 0, 0, 0}, {"1", 1, 0, 0, 0},
        {"", 0, 0, 0, 0}, {"#1#1", 0, 1, 0, 1}, {"0001", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[7] = c.line;
        WriteLines(lines);
        const Settings s = Load();
        EXPECT_EQ(s.ClosedTrump, c.closed) << c.line;
        EXPECT_EQ(s.PlayAllSingleBank, c.playAll) << c.line;
        EXPECT_EQ(s.GuardCasual, c.guard) << c.line;
        EXPECT_EQ(s.ShowCardsAtEnd, c.show) << c.line;
        EXPECT_EQ(s.FontLargeName, CustomSettings().FontLargeName) << "the parse goes on";
    }
}

// ------------------------------------------------------------------ where the parse ends

// A damaged line ends the parse: every setting on an earlier line keeps its file value, the
// damaged line's setting and all later ones keep their defaults.
TEST_F(SettingsFileTest, DamagedLineEndsTheParseThere) {
    struct Case { int line; const char* text; };
    const Case cases[] = {
        {4, ""}, {4, "abc"}, {4, "1x"},
        {6, ""}, {6, "03"}, {6, "x31"}, {6, "3x1"},
        {10, "A"}, {11, ""}, {12, "M"}, {13, ""},
        {14, ""}, {14, "1x0"}, {15, "big"}, {16, ""}, {17, "9 9"},
        {18, ""}, {20, ""}, {21, ""},
        {22, ""}, {22, "x05"}, {22, "-"},
        {23, ""}, {24, ""}, {26, ""}, {27, ""},
        {28, "1-01"}, {28, "1-0001"}, {28, ""},
        {29, ""}, {30, ""}, {34, ""}, {34, "one"}, {35, ""}, {35, "1e3"},
    };
    const QStringList custom = CustomLines();
    const QStringList defaults = SettingsFileLines(Settings{});
    for (const Case& c : cases) {
        QStringList lines = custom;
        lines[c.line - 1] = c.text;
        WriteLines(lines);
        LoadReport report;
        const QStringList loaded = SettingsFileLines(Load(&report));
        EXPECT_EQ(report.outcome, Outcome::EndedEarly) << c.line << " \"" << c.text << "\"";
        EXPECT_EQ(report.endedAtLine, c.line) << c.text << ": " << report.reason.toStdString();
        for (int i = 1; i <= SettingsFileLineCount; ++i) {
            const QString& expected = i < c.line ? custom[i - 1] : defaults[i - 1];
            EXPECT_EQ(loaded[i - 1], expected) << "damaged line " << c.line << " \"" << c.text << "\", line " << i;
        }
    }
}

TEST_F(SettingsFileTest, LinesWithoutACheckNeverEndTheParse) {
    const int unchecked[] = {1, 3, 5, 7, 8, 9, 19, 25, 31, 32, 33};
    for (int line : unchecked) {
        QStringList lines = CustomLines();
        lines[line - 1] = "";
        WriteLines(lines);
        LoadReport report;
        Load(&report);
        EXPECT_EQ(report.outcome, Outcome::Complete) << "empty line " << line << ": " << report.reason.toStdString();
    }
}

TEST_F(SettingsFileTest, DamagedLine28EndsTheParseAndLaterClubValuesKeepDefaults) {
    QStringList lines = CustomLines();
    lines[27] = "1-01";
    WriteLines(lines);
    const Settings s = Load();
    const Settings defaults;
    EXPECT_EQ(s.ClubNick, CustomSettings().ClubNick);
    EXPECT_EQ(s.ClubCountryCode, "1-001");
    EXPECT_EQ(s.ClubCity, defaults.ClubCity);
    EXPECT_EQ(s.ClubSex, defaults.ClubSex);
    EXPECT_EQ(s.StatsServiceAddress, defaults.StatsServiceAddress);
    EXPECT_EQ(s.GifRecordOn, 0);
    EXPECT_EQ(s.GifCaptureSource, 1);
    EXPECT_EQ(s.GifFrameDelay, 1000);
}

TEST_F(SettingsFileTest, CountryCodeIsCheckedAgainstItsContinent) {
    struct Case { const char* code; const char* result; };
    const Case cases[] = {
        {"2-052", "1-001"}, {"2-051", "2-051"}, {"7-001", "1-001"}, {"0-001", "1-001"},
        {"6-054", "6-054"}, {"6-055", "1-001"}, {"1-048", "1-048"}, {"1-049", "1-001"},
        {"4-000", "4-000"}, {"4-015", "1-001"}, {"1x001", "1-001"}, {"1-0a1", "1-001"}, {"1- 01", "1-001"},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[27] = c.code;
        WriteLines(lines);
        LoadReport report;
        const Settings s = Load(&report);
        EXPECT_EQ(s.ClubCountryCode, c.result) << c.code;
        EXPECT_EQ(report.outcome, Outcome::Complete) << c.code;
        EXPECT_EQ(s.ClubCity, CustomSettings().ClubCity) << "the parse goes on after " << c.code;
    }
}

TEST_F(SettingsFileTest, ClubTextsAreCutAndSexIsMOrW) {
    struct Case { const char* nick; const char* city; const char* sex; const char* nickRead; const char* cityRead; const char* sexRead; };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", "0123456789ABCDEFG", "F", "ABCDEFGHIJKL", "0123456789ABCDE", "M"},
        {"Al", "Oslo", "W", "Al", "Oslo", "W"},
        {"Al", "Oslo", "Woman", "Al", "Oslo", "W"},
        {"Al", "Oslo", "w", "Al", "Oslo", "M"},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[26] = c.nick;
        lines[28] = c.city;
        lines[29] = c.sex;
        WriteLines(lines);
        const Settings s = Load();
        EXPECT_EQ(s.ClubNick, c.nickRead);
        EXPECT_EQ(s.ClubCity, c.cityRead);
        EXPECT_EQ(s.ClubSex, c.sexRead) << c.sex;
    }
}

TEST_F(SettingsFileTest, GifRecordingIsOnOnlyForTheSingleByteE8) {
    struct Case { QByteArray line; int on; };
    const Case cases[] = {
        {"\xE8", 1}, {"\xEB", 0}, {"", 0}, {"\xE8\xE8", 0}, {"1", 0}, {" \xE8", 0},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[32] = DecodeAnsi(c.line);
        WriteLines(lines);
        EXPECT_EQ(Load().GifRecordOn, c.on) << c.line.toHex().toStdString();
    }
}

TEST_F(SettingsFileTest, DeckLineAndBackgroundLineAreSplit) {
    struct Case { const char* deck; const char* background; int back, mode, picture, tint; };
    const Case cases[] = {
        {"031", "105", 3, 1, 10, 5},
        {"120", "020", 12, 0, 2, 0},
        {"05x", "07", 5, 0, 7, 0},     // a missing tint keeps its default
        {"0711", "000", 7, 1, 0, 0},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[5] = c.deck;
        lines[21] = c.background;
        WriteLines(lines);
        LoadReport report;
        const Settings s = Load(&report);
        EXPECT_EQ(report.outcome, Outcome::Complete) << c.deck << " " << c.background;
        EXPECT_EQ(s.CardBackStyle, c.back) << c.deck;
        EXPECT_EQ(s.BackChangeMode, c.mode) << c.deck;
        EXPECT_EQ(s.TableBackground, c.picture) << c.background;
        EXPECT_EQ(s.TableBackgroundTint, c.tint) << c.background;
    }
}

// A number outside a setting's range keeps that setting's default and is reported; the lines
// after it are still read.
TEST_F(SettingsFileTest, NumbersOutsideTheirRangeKeepTheDefault) {
    struct Case { int line; const char* text; std::function<int(const Settings&)> value; int expected; };
    const Case cases[] = {
        {4, "48", [](const Settings& s) { return s.CardFaceStyle; }, 0},
        {4, "300", [](const Settings& s) { return s.CardFaceStyle; }, 0},
        {6, "131", [](const Settings& s) { return s.CardBackStyle; }, 0},
        {14, "49", [](const Settings& s) { return s.FontLargeScale; }, 100},
        {17, "151", [](const Settings& s) { return s.FontSpecial2Scale; }, 100},
        {22, "119", [](const Settings& s) { return s.TableBackground; }, 2},
        {22, "107", [](const Settings& s) { return s.TableBackgroundTint; }, 0},
        {34, "3", [](const Settings& s) { return s.GifCaptureSource; }, 1},
        {35, "9", [](const Settings& s) { return s.GifFrameDelay; }, 1000},
        {35, "5001", [](const Settings& s) { return s.GifFrameDelay; }, 1000},
        {35, "-5", [](const Settings& s) { return s.GifFrameDelay; }, 1000},
    };
    for (const Case& c : cases) {
        QStringList lines = CustomLines();
        lines[c.line - 1] = c.text;
        WriteLines(lines);
        LoadReport report;
        const Settings s = Load(&report);
        EXPECT_EQ(c.value(s), c.expected) << c.line << " \"" << c.text << "\"";
        EXPECT_EQ(report.outcome, Outcome::Complete) << c.text;
        EXPECT_FALSE(report.notes.isEmpty()) << c.text;
        EXPECT_EQ(s.GifRecordOn, 1) << "the parse goes on after " << c.text;
    }
}

TEST_F(SettingsFileTest, DamagedServiceAddressIsKeptAndReported) {
    QStringList lines = CustomLines();
    lines[25] = "http://plain.example";
    WriteLines(lines);
    LoadReport report;
    const Settings s = Load(&report);
    EXPECT_EQ(report.outcome, Outcome::Complete);
    EXPECT_EQ(s.TopTenServiceAddress, "http://plain.example");
    EXPECT_EQ(TopTenServiceUrl(s), "");
    EXPECT_EQ(report.notes.size(), 1);
}

TEST_F(SettingsFileTest, NameOutsideTheCodePageSurvivesInTheFile) {
    Settings s = CustomSettings();
    s.PlayerName = QString::fromUtf8("山田 太郎");
    ASSERT_TRUE(SaveOptions(s, Path()));
    EXPECT_TRUE(ReadBytes().contains("\r\n&#23665;&#30000; &#22826;&#37070;\r\n"));
    EXPECT_EQ(Load().PlayerName, s.PlayerName);
}

}  // namespace
}  // namespace vardle
