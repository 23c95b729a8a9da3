#include "render/clock_panel.h"

#include "extras/language.h"
#include "tests/support/gui_app.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

namespace vardle {
namespace {

// Answers the panel's requests from fixed figures and notes which Top Ten tables were asked for.
class FixedClubFigures final : public ClubFigures {
public:
    std::optional<WorldStatistics> statistics;
    std::optional<TopTenFirstRow> leader;
    std::optional<qint64> members;
    std::vector<WorldTable> tablesAsked;

    std::optional<WorldStatistics> ReadStatistics() override { return statistics; }
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable table) override {
        tablesAsked.push_back(table);
        return leader;
    }
    std::optional<qint64> ReadMemberCount() override { return members; }
};

PlacedPicture At(const char* name, int x, int y = 15, QSize size = {}) { return {name, QPoint(x, y), size}; }

TEST(MenuClock, ShowsHoursAndMinutesLeavingOutALeadingZero) {
    EXPECT_EQ(ClockFace(QTime(13, 5, 0, 0)), (std::vector<PlacedPicture>{At("GBClock1", 14), At("GBClock3", 34),
                                                                          At("GBClock0", 61), At("GBClock5", 81)}));
    EXPECT_EQ(ClockFace(QTime(9, 5, 0, 0)),
              (std::vector<PlacedPicture>{At("GBClock9", 34), At("GBClock0", 61), At("GBClock5", 81)}));
    EXPECT_EQ(ClockFace(QTime(0, 0, 0, 0)),
              (std::vector<PlacedPicture>{At("GBClock0", 34), At("GBClock0", 61), At("GBClock0", 81)}));
    EXPECT_EQ(ClockFace(QTime(23, 59, 59, 0)).front(), At("GBClock2", 14));
}

TEST(MenuClock, TheSeparatorShowsInTheSecondHalfOfEachSecond) {
    const PlacedPicture separator = At("GBClockP", 55, 24);
    for (int msec : {0, 250, 500}) {
        auto face = ClockFace(QTime(13, 5, 7, msec));
        EXPECT_EQ(std::count(face.begin(), face.end(), separator), 0) << msec;
    }
    for (int msec : {501, 999}) {
        auto face = ClockFace(QTime(13, 5, 7, msec));
        EXPECT_EQ(std::count(face.begin(), face.end(), separator), 1) << msec;
    }
}

TEST(MenuClock, TheDrawnClockCarriesTheDigitPictures) {
    ClockPictures pictures;
    if (pictures.Picture("GBClock1").isNull()) GTEST_SKIP() << "the program's pictures are not linked";
    auto digitAt = [&](QTime time, int x) { return DrawClock(time, pictures).copy(QRect(x, 15, 19, 40)); };
    ASSERT_EQ(DrawClock(QTime(13, 5), pictures).size(), ClockPanelSize);
    // The first hour digit: the same "1" at 13:05 and 19:45, none at 09:05, a "2" at 23:05.
    EXPECT_EQ(digitAt(QTime(13, 5), 14), digitAt(QTime(19, 45), 14));
    EXPECT_NE(digitAt(QTime(13, 5), 14), digitAt(QTime(9, 5), 14));
    EXPECT_NE(digitAt(QTime(13, 5), 14), digitAt(QTime(23, 5), 14));
    EXPECT_EQ(digitAt(QTime(9, 5), 14), digitAt(QTime(0, 5), 14));
    // The other three digits stand where they belong.
    EXPECT_EQ(digitAt(QTime(9, 5), 34), digitAt(QTime(19, 5), 34));
    EXPECT_NE(digitAt(QTime(9, 5), 34), digitAt(QTime(8, 5), 34));
    EXPECT_EQ(digitAt(QTime(13, 5), 61), digitAt(QTime(9, 7), 61));
    EXPECT_NE(digitAt(QTime(13, 5), 81), digitAt(QTime(13, 6), 81));
    EXPECT_EQ(digitAt(QTime(13, 5), 81), digitAt(QTime(22, 45), 81));
    // The blink: the separator changes the picture between the halves of a second.
    EXPECT_NE(DrawClock(QTime(13, 5, 0, 700), pictures), DrawClock(QTime(13, 5, 0, 200), pictures));
    EXPECT_EQ(DrawClock(QTime(13, 5, 0, 200), pictures), DrawClock(QTime(13, 5, 59, 0), pictures));
}

TEST(StatPanelRotation, ChangesOnceAMinuteInSecondOne) {
    StatPanelRotation rotation;
    EXPECT_EQ(rotation.Tick(QTime(14, 7, 0, 980)), std::nullopt);
    EXPECT_EQ(rotation.Tick(QTime(14, 7, 1, 0)), 1);  // 7 mod 7 + 1
    EXPECT_EQ(rotation.Tick(QTime(14, 7, 1, 20)), std::nullopt);
    EXPECT_EQ(rotation.Tick(QTime(14, 7, 1, 990)), std::nullopt);
    EXPECT_EQ(rotation.Tick(QTime(14, 7, 2, 10)), std::nullopt);
    EXPECT_EQ(rotation.Tick(QTime(14, 8, 1, 5)), 2);
    EXPECT_EQ(rotation.Tick(QTime(14, 13, 0, 995)), std::nullopt);
    EXPECT_EQ(rotation.Tick(QTime(14, 13, 1, 5)), 7);
    EXPECT_EQ(StatKindAt(QTime(14, 6, 30)), 7);
}

TEST(StatPanelValue, CountsGetTheirSuffixLetters) {
    const std::pair<qint64, CountText> cases[] = {
        {0, {"0", ""}},          {999, {"999", ""}},       {1000, {"1", "K"}},
        {12345, {"12", "K"}},     {999999, {"999", "K"}},   {1000000, {"1", "M"}},
        {12345678, {"12", "M"}}, {999999999, {"999", "M"}}, {1000000000, {"1", "G"}},
        {2147483647, {"2", "G"}},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PanelCount(value), text) << value;
}

TEST(StatPanelValue, DigitsStandByTheLengthOfTheValue) {
    struct Case {
        const char* value;
        std::vector<int> xs;
        QSize size;
    };
    const Case cases[] = {
        {"7", {50}, {}},
        {"12", {38, 58}, {}},
        {"999", {29, 49, 69}, {}},
        {"1234", {27, 42, 57, 72}, {15, 40}},
        {"-1234", {28, 40, 52, 64, 76}, {12, 40}},
        {"123456", {15, 24, 33, 42, 51, 60}, {9, 40}},
        {"1234567", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        const auto placed = ValueDigits(c.value, "GAClock");
        ASSERT_EQ(placed.size(), c.xs.size()) << c.value;
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].at, QPoint(c.xs[i], 15)) << c.value << " " << i;
            EXPECT_EQ(placed[i].size, c.size) << c.value;
        }
    }
    const auto negative = ValueDigits("-5", "GGClock");
    ASSERT_EQ(negative.size(), 2u);
    EXPECT_EQ(negative[0].name, "GGClockM");
    EXPECT_EQ(negative[1].name, "GGClock5");
}

// A club whose answers are still on their way: the panel says nothing of a connection yet.
class AskingClub final : public ClubFigures {
public:
    std::optional<WorldStatistics> ReadStatistics() override { return std::nullopt; }
    std::optional<TopTenFirstRow> ReadTopTenFirstRow(WorldTable) override { return std::nullopt; }
    std::optional<qint64> ReadMemberCount() override { return std::nullopt; }
    bool Asking() const override { return true; }
};

TEST(StatPanelKinds, WhileTheClubIsAskedNoKindSaysNoConnect) {
    AskingClub club;
    for (int kind = 1; kind <= 7; ++kind) {
        const StatPanel panel = ReadStatPanel(kind, club, LangEnglish);
        EXPECT_FALSE(panel.hint.contains(QStringLiteral("NO CONNECT"))) << kind << ": " << panel.hint.toStdString();
    }
}

TEST(StatPanelKinds, WithoutAConnectionEveryKindShowsDoubleZeroAndSaysSo) {
    NoClubConnection club;
    const std::pair<int, const char*> hints[] = {
        {1, "Dynamic IQ for Windows (percent): NO CONNECT"},
        {2, "Games played with PC: NO CONNECT"},
        {3, "Best Windows Player: NO CONNECT"},
        {4, "Best Android Player: NO CONNECT"},
        {5, "The best player of games from under the account: NO CONNECT"},
        {6, "Club members:  NO CONNECT"},
        {7, "Club members:  NO CONNECT"},
    };
    for (const auto& [kind, hint] : hints) {
        const StatPanel panel = ReadStatPanel(kind, club, LangEnglish);
        EXPECT_EQ(panel.hint, hint) << kind;
        EXPECT_EQ(panel.value, "00") << kind;
        EXPECT_TRUE(panel.suffix.isEmpty()) << kind;
    }
}

TEST(StatPanelKinds, FiguresOfTheClubFillThePanel) {
    FixedClubFigures club;
    club.statistics = WorldStatistics{12345, 1, 3};
    club.leader = TopTenFirstRow{"Ann", -250, "Rus"};
    club.members = 4321;

    const StatPanel iq = ReadStatPanel(1, club, LangEnglish);
    EXPECT_EQ(iq.value, "75");
    EXPECT_EQ(iq.label, "IQ");
    EXPECT_EQ(iq.hint, "Dynamic IQ for Windows (percent)");
    const StatPanel games = ReadStatPanel(2, club, LangEnglish);
    EXPECT_EQ(games.value, "12");
    EXPECT_EQ(games.suffix, "K");
    EXPECT_EQ(games.digitPrefix, "GAClock");

    const StatPanel windows = ReadStatPanel(3, club, LangEnglish);
    EXPECT_EQ(windows.hint, "Best Windows Player: Ann");
    EXPECT_EQ(windows.value, "-250");
    EXPECT_EQ(windows.flag, "FlagORus");
    EXPECT_TRUE(ReadStatPanel(4, club, LangEnglish).flag.isEmpty());
    EXPECT_EQ(ReadStatPanel(5, club, LangEnglish).icon, "Account48");
    EXPECT_EQ(club.tablesAsked,
              (std::vector<WorldTable>{WindowsPlayersTable, AndroidPlayersTable, AccountPlayersTable}));

    const StatPanel members = ReadStatPanel(7, club, LangEnglish);
    EXPECT_EQ(members.value, "4321");
    EXPECT_EQ(members.hint, "Club members: 4321");
}

TEST(StatPanelKinds, KindSixIsKindSeven) {
    FixedClubFigures club;
    club.members = 77;
    const StatPanel six = ReadStatPanel(6, club, LangRussian);
    const StatPanel seven = ReadStatPanel(7, club, LangRussian);
    EXPECT_EQ(six.kind, seven.kind);
    EXPECT_EQ(six.value, seven.value);
    EXPECT_EQ(six.hint, seven.hint);
    EXPECT_EQ(six.digitPrefix, "GNClock");
    EXPECT_EQ(six.hint, LangText(209, LangRussian) + "77");
    ClockPictures pictures;
    EXPECT_EQ(DrawStatPanel(six, pictures), DrawStatPanel(seven, pictures));
}

TEST(StatPanelKinds, IqRoundsAndAnEmptyRecordIsZero) {
    FixedClubFigures club;
    const std::tuple<qint64, qint64, const char*> cases[] = {
        {0, 0, "0"}, {1, 2, "67"}, {2, 1, "33"}, {0, 5, "100"}, {199, 1, "0"}, {1, 199, "100"},
        {7, 1, "12"},  // 12.5: halves go to the even neighbour
        {5, 3, "38"},  // 37.5
    };
    for (const auto& [won, lost, value] : cases) {
        club.statistics = WorldStatistics{0, won, lost};
        EXPECT_EQ(ReadStatPanel(1, club, LangEnglish).value, value) << won << "/" << lost;
    }
}

TEST(StatPanelKinds, AnEmptyTopTenSaysNoInTheLanguage) {
    FixedClubFigures club;
    club.leader = TopTenFirstRow{"#", 0, ""};
    const StatPanel english = ReadStatPanel(4, club, LangEnglish);
    EXPECT_EQ(english.hint, "Best Android Player: No");
    EXPECT_EQ(english.value, "00");
    EXPECT_EQ(ReadStatPanel(3, club, LangGerman).hint, "Bester Windows-Player: Nein");
    for (int language = 0; language < LanguageCount; ++language)
        for (int text = 1; text <= StatPanelNoText; ++text)
            EXPECT_FALSE(StatPanelText(text, language).isEmpty()) << text << " " << language;
}

TEST(StatPanelKinds, TheDrawnPanelShowsItsValueAndSuffix) {
    ClockPictures pictures;
    if (pictures.Picture("GAClock1").isNull()) GTEST_SKIP() << "the program's pictures are not linked";
    FixedClubFigures club;
    club.statistics = WorldStatistics{12345, 0, 0};
    const QImage withSuffix = DrawStatPanel(ReadStatPanel(2, club, LangEnglish), pictures);
    club.statistics = WorldStatistics{12, 0, 0};
    const QImage plain = DrawStatPanel(ReadStatPanel(2, club, LangEnglish), pictures);
    ASSERT_EQ(withSuffix.size(), ClockPanelSize);
    // Same digits "12"; only the letter "K" at (90, 25) tells them apart.
    EXPECT_EQ(withSuffix.copy(0, 0, 90, 64), plain.copy(0, 0, 90, 64));
    EXPECT_NE(withSuffix.copy(90, 25, 25, 22), plain.copy(90, 25, 25, 22));
    // The digits stand at 38 and 58: "13" shares the first with "12", not the second.
    club.statistics = WorldStatistics{13, 0, 0};
    const QImage thirteen = DrawStatPanel(ReadStatPanel(2, club, LangEnglish), pictures);
    EXPECT_EQ(thirteen.copy(38, 15, 19, 40), plain.copy(38, 15, 19, 40));
    EXPECT_NE(thirteen.copy(58, 15, 19, 40), plain.copy(58, 15, 19, 40));

    const QString folder = testing::ScreenshotFolder();
    if (!folder.isEmpty()) {
        DrawClock(QTime(13, 5, 0, 700), pictures).save(QDir(folder).filePath("menu-clock-1305.png"));
        withSuffix.save(QDir(folder).filePath("menu-stat-12K.png"));
        NoClubConnection offline;
        DrawStatPanel(ReadStatPanel(3, offline, LangEnglish), pictures).save(QDir(folder).filePath("menu-stat-offline.png"));
        club.statistics = WorldStatistics{0, 1, 3};
        DrawStatPanel(ReadStatPanel(1, club, LangEnglish), pictures).save(QDir(folder).filePath("menu-stat-iq.png"));
    }
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

CardArt ArtAtSize(int mode, QSize fullScreen = QSize()) {
    CardArt art;
    ArtSelection selection;
    selection.WindowSizeMode = mode;
    art.ApplyWindowSize(selection, fullScreen);
    return art;
}

TEST(MenuClockPlaces, UnderTheCandlesticksInTheLargeWindowsOnly) {
    struct Case {
        int mode;
        QSize fullScreen;
        bool calendar;
        std::optional<QPoint> clock;
        std::optional<QPoint> panel;
    };
    const Case cases[] = {
        {5, {}, false, QPoint(163, 369), QPoint(1243, 369)},
        {5, {}, true, QPoint(123, 369), QPoint(1283, 369)},  // the candlesticks stand further out
        {4, {}, false, QPoint(130, 315), QPoint(1048, 315)},
        {3, {}, false, std::nullopt, std::nullopt},
        {1, {}, false, std::nullopt, std::nullopt},
        {2, {1366, 768}, false, std::nullopt, std::nullopt},
        {2, {1280, 1024}, false, std::nullopt, std::nullopt},  // not wider than 1290
        {2, {1920, 1080}, false, QPoint(221, 397), QPoint(1585, 397)},
    };
    for (const Case& c : cases) {
        const auto places = PlaceMenuClocks(ArtAtSize(c.mode, c.fullScreen), c.calendar);
        ASSERT_EQ(places.has_value(), c.clock.has_value()) << c.mode << " " << c.fullScreen.width();
        if (!places) continue;
        EXPECT_EQ(places->clock, QRect(*c.clock, ClockPanelSize)) << c.mode << " " << c.fullScreen.width();
        EXPECT_EQ(places->panel, QRect(*c.panel, ClockPanelSize)) << c.mode << " " << c.fullScreen.width();
    }
}

}  // namespace
}  // namespace vardle
