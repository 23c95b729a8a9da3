// The club's changes on disk: members leaving, results stored, the Top Ten, name changes, the
// start-up check and failed writes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include "extras/language.h"
#include "tests/platform/file_size_limit.h"
#include "tests/records/club_fixture.h"

namespace vardle {
namespace {

using testing::ClubFileTest;

// Empty member slots show as "-", others as the trimmed name, so a whole club compares as one
// vector.
std::vector<QString> MemberNames(const ClubLines& lines) {
    std::vector<QString> names;
    for (int i = 0; i < ClubMemberCount; ++i)
        names.push_back(IsEmptyMemberLine(lines[i]) ? QString("-") : MemberNameOf(lines[i]).trimmed());
    return names;
}

// Top Ten lines follow the ClubMemberCount member lines.
std::vector<int> TopTenScores(const ClubLines& lines) {
    std::vector<int> scores;
    for (int i = 0; i < ClubTopTenCount; ++i) scores.push_back(TopTenScoreOf(lines[ClubMemberCount + i]));
    return scores;
}

// Five members ranked by falling rating 5 to 1, each with 100 kon, scores 0 to 40 in steps of 10
// and password p, with a recomputed check so the lines read as sound.
ClubLines FullClub() {
    ClubLines lines = InitialClubLines();
    const double ratings[] = {5.0, 4.0, 3.0, 2.0, 1.0};
    const char* names[] = {"M1", "M2", "M3", "M4", "M5"};
    for (int i = 0; i < 5; ++i) lines[i] = MemberLine(names[i], ratings[i], 100, 10 * i, PasswordCode("p"));
    RecomputeCheck(lines);
    return lines;
}

// ---- Top Ten -----------------------------------------------------------------------------------

struct TopTenCase {
    const char* what;
    int score;
    // The 1-based place the score should take, or 0 when it stays out.
    int place;
    std::vector<int> after;
};

class TopTenInsertTest : public ::testing::TestWithParam<TopTenCase> {};

// Ten scores in falling order fill the table; the return value is the 1-based place, and whatever
// was last falls off the end.
TEST_P(TopTenInsertTest, FindsThePlaceAndMovesTheRestDown) {
    const TopTenCase& c = GetParam();
    ClubLines lines = InitialClubLines();
    const int before[] = {500, 400, 300, 120, 100, 90, 80, 70, 60, 50};
    for (int i = 0; i < 10; ++i) lines[ClubMemberCount + i] = TopTenLine(QStringLiteral("P%1").arg(i + 1), before[i]);
    EXPECT_EQ(InsertIntoTopTen(lines, "New", c.score), c.place);
    EXPECT_EQ(TopTenScores(lines), c.after);
    if (c.place > 0) {
        EXPECT_EQ(TopTenNameOf(lines[ClubMemberCount + c.place - 1]).trimmed(), "New");
    }
}

// A score equal to one already listed goes above it: 500 takes place 1 and 50 takes place 10,
// pushing the old 50 out, while 49 gets 0 and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopTenInsertTest,
    ::testing::Values(TopTenCase{"place1", 900, 1, {900, 500, 400, 300, 120, 100, 90, 80, 70, 60}},
                      TopTenCase{"equalScoreGoesAbove", 500, 1, {500, 500, 400, 300, 120, 100, 90, 80, 70, 60}},
                      TopTenCase{"place4", 150, 4, {500, 400, 300, 150, 120, 100, 90, 80, 70, 60}},
                      TopTenCase{"place10", 55, 10, {500, 400, 300, 120, 100, 90, 80, 70, 60, 55}},
                      TopTenCase{"equalToLast", 50, 10, {500, 400, 300, 120, 100, 90, 80, 70, 60, 50}},
                      TopTenCase{"none", 49, 0, {500, 400, 300, 120, 100, 90, 80, 70, 60, 50}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- Members by rating -------------------------------------------------------------------------

struct MemberInsertCase {
    const char* what;
    double rating;
    int line;
    std::vector<QString> after;
};

class MemberInsertTest : public ::testing::TestWithParam<MemberInsertCase> {};

TEST_P(MemberInsertTest, PlacesByRatingOrDropsOut) {
    const MemberInsertCase& c = GetParam();
    ClubLines lines = FullClub();
    EXPECT_EQ(InsertMemberByRating(lines, MemberLine("New", c.rating, 5, 0, PasswordCode("n"))), c.line);
    EXPECT_EQ(MemberNames(lines), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemberInsertTest,
    ::testing::Values(MemberInsertCase{"best", 9.0, 1, {"New", "M1", "M2", "M3", "M4"}},
                      MemberInsertCase{"equalGoesAbove", 3.0, 3, {"M1", "M2", "New", "M3", "M4"}},
                      MemberInsertCase{"beatsTheWeakest", 1.5, 5, {"M1", "M2", "M3", "M4", "New"}},
                      MemberInsertCase{"equalToTheWeakest", 1.0, 5, {"M1", "M2", "M3", "M4", "New"}},
                      MemberInsertCase{"belowAll", 0.5, 0, {"M1", "M2", "M3", "M4", "M5"}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClubMembers, AnEmptyLineTakesAnyRating) {
    ClubLines lines = FullClub();
    RemoveMemberLine(lines, 5);
    EXPECT_EQ(InsertMemberByRating(lines, MemberLine("Low", -99.99, 1, 0, PasswordCode("n"))), 5);
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M1", "M2", "M3", "M4", "Low"}));
}

// Line numbers are 1-based; the members below move up one and the last line becomes an empty
// member line.
TEST(ClubMembers, LeavingAsMemberTwoMovesTheRestUp) {
    ClubLines lines = FullClub();
    RemoveMemberLine(lines, 2);
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M1", "M3", "M4", "M5", "-"}));
    EXPECT_EQ(lines[4], EmptyMemberLine());
}

// ---- On disk -----------------------------------------------------------------------------------

TEST_F(ClubFileTest, RemoveMemberRewritesTheFileWithAValidCheck) {
    // ReadClub fails the test unless the rewritten file's check matches its new lines.
    WriteClub(FullClub(), Path());
    EXPECT_EQ(RemoveMember(Path(), 2), ClubWrite::Written);
    EXPECT_EQ(MemberNames(ReadClub(Path())), (std::vector<QString>{"M1", "M3", "M4", "M5", "-"}));
}

TEST_F(ClubFileTest, RemoveMemberLeavesTheFileAloneForOtherPlayers) {
    WriteClub(FullClub(), Path());
    const QByteArray before = ReadBytes(Path());
    // These slots name no member line, so nothing is written and the bytes stay the same.
    for (int slot : {SlotNew, SlotOnline, SlotTourney}) EXPECT_EQ(RemoveMember(Path(), slot), ClubWrite::Unchanged);
    EXPECT_EQ(ReadBytes(Path()), before);
}

TEST_F(ClubFileTest, NewPlayerWhoBeatsTheWeakestMemberJoins) {
    WriteClub(FullClub(), Path());
    CurrentClubPlayer() = ClubPlayer{SlotNew, "Newcomer", PasswordCode("x"), "0", 0.0, 0};
    // 20 deals, 30 points: rating 30 / 20 / 20 = 0.075, below M5's 1.0 ...
    EXPECT_EQ(SaveGameEnd(Path(), 20, 30, 30), ClubWrite::Written);
    // The call still reports Written even though the newcomer stays out.
    EXPECT_EQ(MemberNames(ReadClub(Path())), (std::vector<QString>{"M1", "M2", "M3", "M4", "M5"}));
    // ... while 20 deals with 1000 points give 2.5, between M3 and M4.
    EXPECT_EQ(SaveGameEnd(Path(), 20, 1000, 1000), ClubWrite::Written);
    const ClubLines lines = ReadClub(Path());
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M1", "M2", "M3", "Newcomer", "M4"}));
    // The stored line holds the kon and score totals passed in and the player's password code.
    EXPECT_EQ(lines[3], MemberLine("Newcomer", 2.5, 20, 1000, PasswordCode("x")));
}

TEST_F(ClubFileTest, MemberGameEndReplacesTheOldLine) {
    WriteClub(FullClub(), Path());
    // Line numbers are 1-based; CycleDeals equals Kon here because 100 kon lie within the first
    // cycle of 300.
    const MemberGameStart start = StartMemberGame(Path(), 4, false);  // M4: rating 2, 100 deals, score 30
    EXPECT_EQ(start.Kon, 100);
    EXPECT_EQ(start.CycleDeals, 100);
    const ClubPlayer& player = CurrentClubPlayer();
    // The name keeps its 20-character padding and KonBeg the 7-character field text, both as read
    // from the line.
    EXPECT_EQ(player.MemberName, "M4                  ");
    EXPECT_EQ(player.KonBeg, "    100");
    EXPECT_EQ(player.BaseScore, 30);
    EXPECT_DOUBLE_EQ(player.RatingBeg, 2.0);
    // 100 more deals with 4000 points: (100 x 2 + 4000 / 20) / 200 = 2.0, the same place.
    EXPECT_EQ(SaveGameEnd(Path(), 200, 4000, 4030), ClubWrite::Written);
    const ClubLines lines = ReadClub(Path());
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M1", "M2", "M3", "M4", "M5"}));
    // The stored score is the last argument, 4030, which is BaseScore 30 plus the 4000 of this
    // game.
    EXPECT_EQ(lines[3], MemberLine("M4", 2.0, 200, 4030, PasswordCode("p")));
}

TEST_F(ClubFileTest, CycleEndEntersTheTopTenAndZeroesTheScore) {
    ClubLines club = FullClub();
    const int before[] = {500, 400, 300, 120, 100, 90, 80, 70, 60, 50};
    for (int i = 0; i < 10; ++i) club[ClubMemberCount + i] = TopTenLine(QStringLiteral("P%1").arg(i + 1), before[i]);
    RecomputeCheck(club);
    WriteClub(club, Path());
    StartMemberGame(Path(), 1, false);  // M1: 100 deals
    // M1 had 100 kon, so 300 in all closes the cycle: its 150 points enter the Top Ten at place 4,
    // between 300 and 120, and ClubPlace and ClubScore report it.
    EXPECT_EQ(SaveGameEnd(Path(), 300, 150, 150), ClubWrite::Written);
    EXPECT_EQ(ClubPlace(), 4);
    EXPECT_EQ(ClubScore(), 150);
    const ClubLines lines = ReadClub(Path());
    EXPECT_EQ(TopTenScores(lines), (std::vector<int>{500, 400, 300, 150, 120, 100, 90, 80, 70, 60}));
    EXPECT_EQ(TopTenNameOf(lines[ClubMemberCount + 3]).trimmed(), "M1");
    // Rating (100 x 5 + 150 / 20) / 300 = 1.691667: M1 now ranks fourth.
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M2", "M3", "M4", "M1", "M5"}));
    EXPECT_EQ(MemberScoreOf(lines[3]), 0) << "the next cycle starts from 0";
    EXPECT_EQ(MemberKonOf(lines[3]), 300);
    EXPECT_DOUBLE_EQ(MemberRatingOf(lines[3]).value(), 1.691667);
}

TEST_F(ClubFileTest, CycleEndOutsideTheTopTenGivesPlaceZero) {
    ClubLines club = FullClub();
    for (int i = 0; i < 10; ++i) club[ClubMemberCount + i] = TopTenLine("P", 1000);
    RecomputeCheck(club);
    WriteClub(club, Path());
    // A place and score set beforehand are replaced at the cycle end, with place 0 when the score
    // stays outside the table.
    SetClubStanding(3, 77);
    StartMemberGame(Path(), 2, false);
    // 600 kon ends a cycle, and -20 is below every 1000 in the table.
    EXPECT_EQ(SaveGameEnd(Path(), 600, -20, -20), ClubWrite::Written);
    EXPECT_EQ(ClubPlace(), 0);
    EXPECT_EQ(ClubScore(), -20);
}

TEST_F(ClubFileTest, StartMemberGameCountsTheCycleExceptInALanGame) {
    ClubLines club = FullClub();
    club[0] = MemberLine("Long", 1, 745, 5, PasswordCode("p"));
    RecomputeCheck(club);
    WriteClub(club, Path());
    // 745 kon are two full 300-kon cycles plus 145; with the LAN flag set no cycle kon are counted
    // at all.
    EXPECT_EQ(StartMemberGame(Path(), 1, false).CycleDeals, 145);
    EXPECT_EQ(StartMemberGame(Path(), 1, true).CycleDeals, 0);
    // SlotNew clears Kon, BaseScore and RatingBeg but leaves the name that was typed.
    CurrentClubPlayer().MemberName = "Typed name";
    const MemberGameStart fresh = StartMemberGame(Path(), SlotNew, false);
    EXPECT_EQ(fresh.Kon, 0);
    EXPECT_EQ(CurrentClubPlayer().BaseScore, 0);
    EXPECT_EQ(CurrentClubPlayer().RatingBeg, 0.0);
    EXPECT_EQ(CurrentClubPlayer().MemberName, "Typed name") << "a new player's name comes from the dialog";
}

TEST_F(ClubFileTest, MemberPasswordDecodesTheLine) {
    ClubLines club = FullClub();
    club[2] = MemberLine("Pw", 1, 1, 1, PasswordCode("se"));
    RecomputeCheck(club);
    WriteClub(club, Path());
    // The code decodes padded with spaces to five characters.
    EXPECT_EQ(MemberPassword(Path(), 3), "se   ");
    EXPECT_FALSE(IsMemberSlotEmpty(Path(), 5));
    EXPECT_EQ(RemoveMember(Path(), 1), ClubWrite::Written);
    EXPECT_TRUE(IsMemberSlotEmpty(Path(), 5));
}

TEST_F(ClubFileTest, ChangeOfNameReordersByRatingAndTellsTheNewLine) {
    ClubLines club = FullClub();
    // M2 and M3 now both rate 3.0, so the renamed M3 line is placed above M2.
    club[1] = MemberLine("M2", 3.0, 100, 10, PasswordCode("p"));  // ties with M3
    RecomputeCheck(club);
    WriteClub(club, Path());
    ClubWrite outcome = ClubWrite::Unchanged;
    // The new 1-based line comes back as the return value, the write outcome through the pointer.
    EXPECT_EQ(ChangeMemberName(Path(), 3, "Renamed", PasswordCode("new"), &outcome), 2);
    EXPECT_EQ(outcome, ClubWrite::Written);
    const ClubLines lines = ReadClub(Path());
    EXPECT_EQ(MemberNames(lines), (std::vector<QString>{"M1", "Renamed", "M2", "M4", "M5"}));
    EXPECT_EQ(MemberCodeOf(lines[1]), PasswordCode("new"));
    EXPECT_EQ(MemberScoreOf(lines[1]), 20) << "only the name and the password change";
}

// ---- Writes that fail --------------------------------------------------------------------------

TEST_F(ClubFileTest, FailedWriteKeepsTheOldFileByteForByte) {
    WriteClub(FullClub(), Path());
    const QByteArray before = ReadBytes(Path());
    {
        // The limit ends with this block, before the file is read back.
        testing::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(RemoveMember(Path(), 1), ClubWrite::DiskError);
    }
    EXPECT_EQ(ReadBytes(Path()), before);
    // A disk error shows one Attention message, and no second file is left in the folder.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Attention);
    EXPECT_EQ(messages_[0].text, "Error of disk writing!");
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"Vardle.clb"}) << "no half-written file";
}

TEST_F(ClubFileTest, GameEndThatCannotWriteKeepsTheOldFile) {
    WriteClub(FullClub(), Path());
    const QByteArray before = ReadBytes(Path());
    StartMemberGame(Path(), 1, false);
    {
        // SaveGameEnd gets 300 kon in all, so M1's cycle ends and the 900 points are placed
        // although the write fails.
        testing::FileSizeLimit limit(10);
        EXPECT_EQ(SaveGameEnd(Path(), 300, 900, 900), ClubWrite::DiskError);
    }
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(ClubPlace(), 1) << "the place is known even when the file could not take it";
}

TEST_F(ClubFileTest, BlockedWritesChangeNothing) {
    WriteClub(FullClub(), Path());
    const QByteArray before = ReadBytes(Path());
    // With writes blocked the calls return Blocked and, unlike a disk error, show no message.
    SetClubWritesAllowed(false);
    EXPECT_EQ(RemoveMember(Path(), 1), ClubWrite::Blocked);
    EXPECT_EQ(StoreGameResult(MemberLine("X", 50, 1, 1, PasswordCode("x")), Path()), ClubWrite::Blocked);
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ClubFileTest, ChangesToAFileDamagedSinceStartUpAreRefused) {
    // The bytes are not a sound club file, so RemoveMember refuses to rewrite them and reports a
    // disk error.
    WriteBytes(Path(), "not a club file");
    EXPECT_EQ(RemoveMember(Path(), 1), ClubWrite::DiskError);
    EXPECT_EQ(ReadBytes(Path()), "not a club file");
}

// ---- Start-up check ----------------------------------------------------------------------------

TEST_F(ClubFileTest, MissingFilesAreCreatedEmptyAndSound) {
    // A missing file is created with the initial lines' bytes; a second check then finds it sound.
    EXPECT_EQ(CheckClubFile(Path()), ClubCheck::Created);
    EXPECT_EQ(ReadBytes(Path()), ClubFileBytes(InitialClubLines()));
    EXPECT_EQ(CheckClubFile(Path()), ClubCheck::Sound);

    // The whole check also creates the net club file without showing any message.
    EXPECT_TRUE(CheckClubFiles(nullptr));
    EXPECT_TRUE(QFileInfo::exists(NetClubFilePath()));
    EXPECT_TRUE(messages_.empty());
    // DEB is the same code that sits in the initial check line's prefix.
    EXPECT_EQ(DistributionCode(), "DEB");
}

TEST_F(ClubFileTest, MissingFileThatCannotBeCreatedEndsTheProgram) {
    // The parent folder does not exist, so the file cannot be created and the check reports
    // Missing.
    const QString path = QDir(folder_.path()).filePath("no-such-folder/Vardle.clb");
    EXPECT_EQ(CheckClubFile(path), ClubCheck::Missing);
}

TEST_F(ClubFileTest, DamagedLocalFileEndsTheStartWithItsMessage) {
    ClubLines lines = FullClub();
    lines[0][5] = 'Z';  // not followed by a new check line
    WriteClub(lines, LocalClubFilePath());
    EXPECT_EQ(CheckClubFile(LocalClubFilePath()), ClubCheck::Damaged);
    // One damaged file makes the whole check fail with a single Error naming its absolute path.
    EXPECT_FALSE(CheckClubFiles(nullptr));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Error);
    EXPECT_EQ(messages_[0].text, "The incorrect file \"" + QFileInfo(LocalClubFilePath()).absoluteFilePath() + "\"!");
    EXPECT_FALSE(QFileInfo::exists(NetClubFilePath())) << "the check stops at the first bad file";
}

TEST_F(ClubFileTest, DamagedNetFileIsReportedInTheLanguageOfTheLocalFile) {
    ClubLines local = InitialClubLines();
    local[16].replace(0, 1, "1");  // the Russian mark
    RecomputeCheck(local);
    WriteClub(local, LocalClubFilePath());
    // The net file's bytes are changed without a new check, so it reads as damaged.
    WriteBytes(NetClubFilePath(), ClubFileBytes(InitialClubLines()).replace("h}", "x}"));
    EXPECT_FALSE(CheckClubFiles(nullptr));
    // The language comes from the local file's check line, and the message text is taken in that
    // language.
    EXPECT_EQ(CurrentSettings().Language, 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.startsWith(LangText(ClubRowIncorrectFile, 1))) << messages_[0].text.toStdString();
    EXPECT_TRUE(messages_[0].text.endsWith("Vardle.net\"!"));
}

TEST_F(ClubFileTest, ReadOnlyFileWarnsAndStopsEveryClubWrite) {
    WriteClub(FullClub(), LocalClubFilePath());
    // A read-only file passes the check but turns off later club writes, here on the net file too.
    ASSERT_EQ(::chmod(QFile::encodeName(LocalClubFilePath()).constData(), 0444), 0);
    EXPECT_TRUE(CheckClubFiles(nullptr)) << "the run goes on";
    EXPECT_FALSE(ClubWritesAllowed());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, MessageKind::Error);
    EXPECT_TRUE(messages_[0].text.startsWith("The file \"" + QFileInfo(LocalClubFilePath()).absoluteFilePath() + "\" has incorrect attributes!"))
        << messages_[0].text.toStdString();
    const QByteArray netBefore = ReadBytes(NetClubFilePath());
    // The write to the net file is refused as Blocked and its bytes are kept.
    EXPECT_EQ(RemoveMember(NetClubFilePath(), 1), ClubWrite::Blocked);
    EXPECT_EQ(ReadBytes(NetClubFilePath()), netBefore);
}

// ---- General score and the menu's club table ---------------------------------------------------

TEST(GeneralScore, LocalGameFiguresAndRatings) {
    // KonCur is the kon within the current 300-kon cycle (320 gives 20), ScoAll is BaseScore plus
    // GameScore (-30 + 400 = 370), and ratings show two decimals with a comma in six characters.
    GeneralScoreInput in;
    in.Kon = 320;
    in.GameScore = 400;
    in.BaseScore = -30;
    in.RatingBeg = 1.5;
    in.KonBeg = 300;
    const TCount count = FillGeneralScore(in);
    EXPECT_EQ(count.Count_KonAll, "320");
    EXPECT_EQ(count.Count_KonCur, "20");
    EXPECT_EQ(count.Count_ScoBeg, "-30");
    EXPECT_EQ(count.Count_ScoCur, "400");
    EXPECT_EQ(count.Count_ScoAll, "370");
    EXPECT_EQ(count.Count_ReiBeg, "  1,50");
    EXPECT_EQ(count.Count_ReiCur, "  1,47");  // (450 + 20) / 320 = 1.46875
    in.Kon = 600;
    EXPECT_EQ(FillGeneralScore(in).Count_KonCur, "300") << "a full cycle shows 300, not 0";
}

TEST(GeneralScore, OnlineGamesShowWhatTheyKnow) {
    GeneralScoreInput in;
    // Rated games take KonCur from DealsThisGame, round AccountRating to a whole number (1234.6
    // gives 1235) and show ? for the current rating.
    in.kind = ClubGameKind::Rated;
    in.Kon = 40;
    in.DealsThisGame = 12;
    in.AccountRating = 1234.6;
    TCount count = FillGeneralScore(in);
    EXPECT_EQ(count.Count_KonCur, "12");
    EXPECT_EQ(count.Count_ReiBeg, "1235");
    EXPECT_EQ(count.Count_ReiCur, "?");
    // Tournament games show - for KonCur, add GameScore to TournamentScoreBefore (100 + 25 = 125)
    // and round TournamentRating to 7.
    in.kind = ClubGameKind::Tournament;
    in.GameScore = 25;
    in.TournamentScoreBefore = 100;
    in.TournamentRating = 7.4;
    count = FillGeneralScore(in);
    EXPECT_EQ(count.Count_KonAll, "40");
    EXPECT_EQ(count.Count_KonCur, "-");
    EXPECT_EQ(count.Count_ScoBeg, "100");
    EXPECT_EQ(count.Count_ScoAll, "125");
    EXPECT_EQ(count.Count_ReiBeg, "7");
}

TEST(ClubTable, ButtonTextsByMode) {
    const QByteArray line = MemberLine("Anna", 1.5, 612, -40, PasswordCode("a"));
    const QString name = QString("Anna").leftJustified(20);
    // Mode 1 shows the name, the kon within the cycle (612 gives 12, three wide) and the score six
    // wide; mode 2 shows the total kon seven wide and the rating with two decimals.
    EXPECT_EQ(ClubTableButtonText(line, 1), name + "    " + " 12" + "    " + "   -40");
    EXPECT_EQ(ClubTableButtonText(line, 2), name + "  " + "    612" + "  " + "  1,50");
    // An empty line shows hashes in the same widths.
    EXPECT_EQ(ClubTableButtonText(EmptyMemberLine(), 1), QString(20, '#') + "    ###    " + QString(6, '#'));
    EXPECT_EQ(ClubTableButtonText(EmptyMemberLine(), 2), QString(20, '#') + "  #######  ######");
}

// Each heading title ends where the figures under it end, in every language and both modes (a
// wide East Asian character takes two columns of the fixed-width font).
TEST(ClubTable, HeadingTitlesEndOverTheirColumns) {
    const Settings saved = CurrentSettings();
    const QByteArray line = MemberLine("Anna", 1.5, 612, -40, PasswordCode("a"));
    // Counts screen columns: code units from U+1100 up take two, except the en dash U+2013.
    const auto columns = [](const QString& text) {
        int n = 0;
        for (QChar c : text) n += (c.unicode() >= 0x1100 && c.unicode() != 0x2013) ? 2 : 1;
        return n;
    };
    for (int mode : {1, 2}) {
        const QString figures = ClubTableButtonText(line, mode);
        // The count figures end at column 27 in mode 1 (20 + 4 + 3) and at 29 in mode 2 (20 + 2 +
        // 7); the asserts check that.
        const int countEnd = mode == 1 ? 27 : 29;
        ASSERT_NE(figures[countEnd - 1], u' ');
        ASSERT_EQ(figures[countEnd], u' ');
        for (int language = 0; language < LanguageCount; ++language) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << ", language " << language);
            CurrentSettings().ClubTableMode = static_cast<Small>(mode);
            CurrentSettings().Language = static_cast<Small>(language);
            const QString heading = ClubTableHeadingText();
            // The language text for the mode holds three titles separated by runs of two or more
            // spaces.
            const QStringList titles =
                LangText(6 + mode, language).trimmed().split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
            ASSERT_EQ(titles.size(), 3);
            ASSERT_TRUE(heading.startsWith(titles[0])) << heading.toStdString();
            // A title wider than the room before its column can only end later.
            const int at = heading.indexOf(titles[1], titles[0].size());
            ASSERT_GT(at, 0);
            const int countTitleEnd = columns(heading.left(at + titles[1].size()));
            // The second title ends over the count column, or later when the first title, at least
            // 20 columns wide plus one space, already runs past it.
            EXPECT_EQ(countTitleEnd, std::max(countEnd, std::max(20, columns(titles[0])) + 1 + columns(titles[1])));
            EXPECT_TRUE(heading.endsWith(titles[2]));
            // The heading is as wide as the figures, unless the third title after one space needs
            // more room.
            EXPECT_EQ(columns(heading), std::max(columns(figures), countTitleEnd + 1 + columns(titles[2])))
                << heading.toStdString();
        }
    }
    // Settings changed in the loop are put back from the copy taken at the start.
    CurrentSettings() = saved;
}

}  // namespace
}  // namespace vardle
