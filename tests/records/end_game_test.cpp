// Leaving the table: the order of the steps, what each step is given, and the decisions behind
// them. The steps are recorders here; the window and the services fill them in the program.
#include <gtest/gtest.h>

#include <QStringList>

#include "game/table.h"
#include "records/club.h"
#include "records/windows/end_game.h"
#include "records/settings.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

// Sounds, messages and questions of the window services, written into the same log as the steps.
struct LoggingServices : testing::TestServices {
    // Points at the Recorder's own log, so sounds, messages and questions land in one sequence
    // with the steps and the tests can check their order.
    QStringList* log = nullptr;
    // Answers to the yes/no questions, taken from the front one per question.
    QList<bool>* repeatAnswers = nullptr;
    // Logs "wave <name>", with " wait" added when the caller asked to wait for the sound to
    // finish.
    void PlayWave(Wave wave, bool wait) override {
        *log << QStringLiteral("wave %1%2").arg(QString::fromLatin1(WaveName(wave)), wait ? " wait" : "");
    }
    void ShowMessage(MessageKind, const QString& text, QWidget*) override { *log << "message " + text; }
    bool AskYesNo(const QString&, QWidget*) override {
        *log << "ask";
        // An empty answer list counts as "no", so a test that gives no answers stops at the first
        // question.
        return !repeatAnswers->isEmpty() && repeatAnswers->takeFirst();
    }
};

// Every step writes one word into the log, with what it was given.
struct Recorder {
    // The services keep pointers to this object's own log and answers, so a copy of a Recorder
    // would still write into the original.
    Recorder() {
        services.log = &log;
        services.repeatAnswers = &repeatAnswers;
    }
    QStringList log;
    // What the history step returns; false stands for a history file that could not be written.
    bool historyWrites = true;
    // What the club step hands back: place 1 and score 420, which the cycle-end test expects to
    // see as "ranks 1 420".
    RanksInput storedRanks{1, 420, AccountLoggedOut, false};
    QList<std::optional<int>> worldPlaces;  // answers of the World Top Ten posting, in turn
    QList<bool> repeatAnswers;
    // Empty means the server gave no tournament figures.
    std::optional<TournamentResult> tournament;
    // The last record passed to the history step, kept so the tests can read its fields.
    HisStr written;
    LoggingServices services;

    // Every step captures this, so the Recorder must outlive the steps it returns.
    EndGameSteps Steps() {
        EndGameSteps s;
        s.clearTable = [this] { log << "clearTable"; };
        s.showWaitPlate = [this](bool on) { log << (on ? "waitOn" : "waitOff"); };
        s.closeLanConnection = [this] { log << "closeLan"; };
        s.restartMusic = [this] { log << "music"; };
        s.showMainMenu = [this] { log << "menu"; };
        s.writeHistory = [this](const HisStr& r) {
            written = r;
            log << "history";
            return historyWrites;
        };
        s.storeClubResult = [this](const GameEndInput&) {
            log << "club";
            return storedRanks;
        };
        // Whatever the place, this recorder always plays the RanksBest sound, so the "wave
        // WFiBest" right after each "ranks" entry comes from here and not from the leaving code.
        s.showRanksScreen = [this](const RanksInput& r) {
            log << QStringLiteral("ranks %1 %2").arg(r.place).arg(r.score);
            services.PlayWave(Wave::RanksBest, false);
        };
        s.finishRatedGame = [this](std::int32_t, std::int32_t) { log << "finishRated"; };
        s.postTournamentResult = [this](std::int32_t) {
            log << "postTournament";
            return tournament;
        };
        s.sendGameReport = [this](const HisStr&) { log << "report"; };
        s.postCycleResult = [this](std::int32_t total) { log << QStringLiteral("postCycle %1").arg(total); };
        s.postWorldTopTen = [this](std::int32_t) {
            log << "postWorld";
            // Each posting attempt uses up one answer; once the list is empty, every attempt gets
            // no place.
            return worldPlaces.isEmpty() ? std::optional<int>() : worldPlaces.takeFirst();
        };
        return s;
    }
};

// Opening at 200 gives deals = kon − 200, so LocalGame(300, …) is 100 deals and LocalGame(250, …)
// is 50. The total is 100 + score, so a score of 120 gives the 220 posted at cycle end.
GameEndInput LocalGame(std::int32_t kon, std::int32_t score) {
    GameEndInput in;
    in.score = score;
    in.kon = kon;
    in.konAtOpen = 200;
    in.deals = kon - in.konAtOpen;
    in.totalScore = 100 + score;
    in.playerSlot = 2;
    in.playerName = "Ann";
    in.ratingAtOpen = 1.5;
    return in;
}

class LeaveTableTest : public ::testing::Test {
protected:
    // Music is switched on so the music step runs; TearDown puts the global setting back so it
    // does not carry into other tests.
    void SetUp() override { savedMusic_ = CurrentSettings().MusicOn; CurrentSettings().MusicOn = 1; }
    void TearDown() override { CurrentSettings().MusicOn = savedMusic_; }
    std::uint8_t savedMusic_ = 1;
    Recorder rec;
};

// Kon 300 completes the cycle, so the ranks screen appears after the club line and the closed LAN
// connection, and the cycle posting carries the total 100 + 120 = 220.
TEST_F(LeaveTableTest, CycleEndShowsTheRanksScreenAfterTheClubLine) {
    const LeaveTableResult result = LeaveTable(LocalGame(300, 120), rec.Steps());
    EXPECT_EQ(rec.log, QStringList({"clearTable", "waitOn", "finishRated", "waitOff", "history", "report", "club",
                                    "closeLan", "ranks 1 420", "wave WFiBest", "postCycle 220", "music", "menu"}));
    EXPECT_TRUE(result.ranksShown);
    EXPECT_TRUE(result.clubStored);
    EXPECT_TRUE(result.historyWritten);
}

// Kon 250 is short of the 300 a cycle needs, so there is no ranks screen. A positive score plays
// WKoGood between the report and the club step, a negative score plays WKoBads, and a zero score
// plays no sound.
TEST_F(LeaveTableTest, ShortGamePlaysItsClipAndShowsNoRanks) {
    LeaveTable(LocalGame(250, 35), rec.Steps());
    EXPECT_EQ(rec.log, QStringList({"clearTable", "waitOn", "finishRated", "waitOff", "history", "report", "wave WKoGood",
                                    "club", "closeLan", "music", "menu"}));
    rec.log.clear();
    LeaveTable(LocalGame(250, -1), rec.Steps());
    EXPECT_TRUE(rec.log.contains("wave WKoBads"));
    rec.log.clear();
    LeaveTable(LocalGame(250, 0), rec.Steps());
    EXPECT_FALSE(rec.log.join(' ').contains("wave"));
    EXPECT_FALSE(rec.log.join(' ').contains("ranks"));
}

TEST_F(LeaveTableTest, HistoryRecordOfALocalGame) {
    const LeaveTableResult result = LeaveTable(LocalGame(250, 40), rec.Steps());
    EXPECT_EQ(rec.written.HName, "Ann");
    // Deals since opening: 250 − 200 = 50.
    EXPECT_EQ(rec.written.HKon, 50);
    EXPECT_EQ(rec.written.HRes, 40);
    EXPECT_EQ(rec.written.Ac, AcLocal);
    // (200 x 1.5 + 40 / 20) / 250
    EXPECT_NEAR(rec.written.HRei, 302.0 / 250.0, 1e-6);
    EXPECT_EQ(result.record.HName, rec.written.HName);
}

// A failed write shows its message right after the history step, and leaving carries on to the
// main menu.
TEST_F(LeaveTableTest, FailedHistoryWriteShowsTheMessageAndGoesOn) {
    rec.historyWrites = false;
    const LeaveTableResult result = LeaveTable(LocalGame(250, 5), rec.Steps());
    EXPECT_FALSE(result.historyWritten);
    const qsizetype message = rec.log.indexOf("message Cann`t save history!");
    ASSERT_GE(message, 0);
    EXPECT_EQ(rec.log[message - 1], "history");
    EXPECT_EQ(rec.log.last(), "menu");
}

// The LAN name joins the seats from 4 down to 1 with '/', leaving out the empty entry at index 0.
// The ranks come from the club step (3, 110). A LAN game posts neither a cycle result nor a World
// Top Ten entry.
TEST_F(LeaveTableTest, LanCycleEndNamesAllSeatsAndPostsNothing) {
    GameEndInput in = LocalGame(300, 10);
    in.lanGame = true;
    in.seatNames = {"", "Kim", "Lee", "Max", "Ann"};
    rec.storedRanks = {3, 110, AccountLoggedOut, true};
    LeaveTable(in, rec.Steps());
    EXPECT_EQ(rec.written.HName, "Ann/Max/Lee/Kim");
    EXPECT_EQ(rec.written.Ac, AcLan);
    EXPECT_TRUE(rec.log.contains("ranks 3 110"));
    EXPECT_FALSE(rec.log.join(' ').contains("postCycle"));
    EXPECT_FALSE(rec.log.contains("postWorld"));
}

// The first two postings get no place, and each is followed by a question answered yes, so the
// posting is tried a third time and gets place 12. The score 160 is 100 + 60. The rated path has
// no club step; the record takes the account rating, and the club place and score globals take the
// posted figures.
TEST_F(LeaveTableTest, RatedCycleGoesToTheWorldTopTenWithRepeats) {
    GameEndInput in = LocalGame(300, 60);
    in.accountState = AccountRated;
    in.ratedCycleComplete = true;
    in.accountRating = 7.25;
    rec.worldPlaces = {std::nullopt, std::nullopt, 12};
    rec.repeatAnswers = {true, true};
    const LeaveTableResult result = LeaveTable(in, rec.Steps());
    EXPECT_EQ(rec.log, QStringList({"clearTable", "waitOn", "finishRated", "waitOff", "history", "report", "closeLan",
                                    "postWorld", "ask", "postWorld", "ask", "postWorld", "ranks 12 160", "wave WFiBest",
                                    "music", "menu"}));
    EXPECT_EQ(rec.written.Ac, AcRated);
    EXPECT_DOUBLE_EQ(rec.written.HRei, 7.25);
    EXPECT_EQ(result.accountState, AccountLoggedIn);
    EXPECT_EQ(ClubPlace(), 12);
    EXPECT_EQ(ClubScore(), 160);
}

// The empty worldPlaces list makes the first posting fail, and the "no" answer stops the retries,
// so no ranks screen is shown but leaving still ends at the menu.
TEST_F(LeaveTableTest, RatedPostingRefusedEndsWithoutTheScreen) {
    GameEndInput in = LocalGame(300, 60);
    in.accountState = AccountRated;
    in.ratedCycleComplete = true;
    rec.repeatAnswers = {false};
    const LeaveTableResult result = LeaveTable(in, rec.Steps());
    EXPECT_EQ(rec.log.count("postWorld"), 1);
    EXPECT_FALSE(result.ranksShown);
    EXPECT_EQ(rec.log.last(), "menu");
}

// The tournament posting comes before the history write because the record takes the server's
// result (17) and rating (3.5) instead of the table's score of 44; deals are still 230 − 200 = 30.
// There is no club step for a tournament.
TEST_F(LeaveTableTest, TournamentTakesItsFiguresFromTheServer) {
    GameEndInput in = LocalGame(230, 44);
    in.tournament = true;
    in.playerSlot = 8;
    in.seatNames = {"", "A", "B", "C", "D"};
    rec.tournament = TournamentResult{3.5, 17};
    LeaveTable(in, rec.Steps());
    EXPECT_LT(rec.log.indexOf("postTournament"), rec.log.indexOf("history"));
    EXPECT_EQ(rec.written.HKon, 30);
    EXPECT_EQ(rec.written.HRes, 17);
    EXPECT_DOUBLE_EQ(rec.written.HRei, 3.5);
    EXPECT_EQ(rec.written.Ac, AcTournament);
    EXPECT_EQ(rec.written.HName, "D/C/B/A");
    EXPECT_FALSE(rec.log.contains("club"));
}

// Steps left empty are skipped rather than called. With MusicOn at 0, the music step is not run
// even though it is set. With no history step, nothing counts as written.
TEST_F(LeaveTableTest, EmptyStepsArePassedOverAndMusicFollowsTheSetting) {
    EndGameSteps none;
    none.showMainMenu = [this] { rec.log << "menu"; };
    none.restartMusic = [this] { rec.log << "music"; };
    CurrentSettings().MusicOn = 0;
    const LeaveTableResult result = LeaveTable(LocalGame(300, 5), none);
    EXPECT_EQ(rec.log, QStringList({"menu"}));
    EXPECT_FALSE(result.historyWritten);
    EXPECT_FALSE(result.ranksShown);
}

// A cycle is complete from 300 on. Place 1 is Best, places 2 to 10 are Good, and 0 or anything
// above 10 is Poor.
TEST(EndGameDecisions, CycleAndRanks) {
    EXPECT_FALSE(CycleComplete(0));
    EXPECT_FALSE(CycleComplete(299));
    EXPECT_TRUE(CycleComplete(300));
    EXPECT_TRUE(CycleComplete(900));
    struct Case {
        int place;
        RanksOutcome outcome;
    };
    for (const Case& c : {Case{1, RanksOutcome::Best}, Case{2, RanksOutcome::Good}, Case{10, RanksOutcome::Good},
                          Case{0, RanksOutcome::Poor}, Case{11, RanksOutcome::Poor}})
        EXPECT_EQ(OutcomeOf(RanksInput{c.place, 0, AccountLoggedOut, false}), c.outcome) << c.place;
}

// Deals come out as 275 − 250 = 25, and the negative score of −24 selects the GameBad sound.
TEST(EndGameDecisions, InputFromTheTableState) {
    GameState g;
    g.Score[4] = -24;
    g.Kon = 275;
    g.KonAtOpen = 250;
    g.TotalScore = 76;
    g.PlayerSlot = 3;
    g.PersonName = "Zoe";
    g.SeatName = {"", "One", "Two", "Three", "Zoe"};
    CurrentClubPlayer() = ClubPlayer{};
    const GameEndInput in = GameEndInputFrom(GameEndOf(g));
    EXPECT_EQ(in.score, -24);
    EXPECT_EQ(in.deals, 25);
    EXPECT_EQ(in.kon, 275);
    EXPECT_EQ(in.konAtOpen, 250);
    EXPECT_EQ(in.totalScore, 76);
    EXPECT_EQ(in.playerSlot, 3);
    EXPECT_EQ(in.playerName, "Zoe");
    EXPECT_EQ(in.seatNames[2], "Two");
    EXPECT_FALSE(in.lanGame);
    EXPECT_EQ(GameEndWave(in), Wave::GameBad);
}

}  // namespace
}  // namespace vardle
