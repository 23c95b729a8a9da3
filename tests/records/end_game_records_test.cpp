// Leaving the table with the program's own steps: the history file and the club file of a real
// program folder change, and the ranks screen opens and is closed like a person would close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/paths.h"
#include "records/club.h"
#include "records/windows/end_game.h"
#include "records/windows/end_game_screen.h"
#include "records/history.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "records/program_state.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

class EndGameRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureWidgetApplication();
        ASSERT_TRUE(folder_.isValid());
        SetExecutableFolderOverride(folder_.path());
        ResetProgramState();

        ClubLines club = InitialClubLines();
        club[0] = MemberLine("Bob", 3.0, 900, 40, PasswordCode("bob"));
        club[1] = MemberLine("Ann", 1.5, 200, 100, PasswordCode("ann"));
        RecomputeCheck(club);
        ASSERT_TRUE(WriteClubFile(LocalClubFilePath(), club));

        ClubPlayer& player = CurrentClubPlayer();
        player = ClubPlayer();
        player.PlayerSlot = 2;
        player.MemberName = QStringLiteral("Ann").leftJustified(ClubNameWidth, QLatin1Char(' '));
        player.MemberCode = PasswordCode("ann");
        player.KonBeg = QStringLiteral("200");
        player.RatingBeg = 1.5;
        player.BaseScore = 100;
    }
    void TearDown() override {
        ResetProgramState();
        SetExecutableFolderOverride(QString());
    }

    GameEndInput AnnLeaves(int kon, int score) const {
        GameEndInput in;
        in.score = score;
        in.kon = kon;
        in.konAtOpen = 200;
        in.deals = kon - 200;
        in.totalScore = 100 + score;
        in.playerSlot = 2;
        in.playerName = "Ann";
        in.memberCode = PasswordCode("ann");
        in.ratingAtOpen = 1.5;
        return in;
    }

    // Closes the ranks screen with its "Ok" as a person would, and notes what it showed.
    void CloseRanksScreenWhenShown() {
        services_.runModal = [this](QDialog& dialog) {
            auto* screen = qobject_cast<TFormEndGame*>(&dialog);
            if (!screen) return int(QDialog::Rejected);
            screen->show();
            shownOutcome_ = screen->Outcome();
            shownLines_ = screen->Lines();
            screen->Button1()->click();
            return screen->result();
        };
    }

    QTemporaryDir folder_;
    testing::TestServices services_;
    std::optional<RanksOutcome> shownOutcome_;
    QList<RanksLine> shownLines_;
};

TEST_F(EndGameRecordsTest, CycleEndWritesHistoryAndClubAndShowsTheBestPlace) {
    EndGameSteps steps = DefaultEndGameSteps(nullptr);
    CloseRanksScreenWhenShown();
    const LeaveTableResult result = LeaveTable(AnnLeaves(300, 120), steps);

    EXPECT_TRUE(result.historyWritten);
    const HistoryFileCheck history = CheckHistoryFile(HistoryFolder(), 1);
    ASSERT_TRUE(history.valid) << history.problem.toStdString();
    ASSERT_EQ(history.recordLines.size(), 1);
    const HistoryEntry entry = ParseHistoryLine(history.recordLines[0]);
    EXPECT_EQ(entry.player, "Ann");
    EXPECT_EQ(entry.deals.trimmed(), "100");
    EXPECT_EQ(entry.result.trimmed(), "120");
    EXPECT_EQ(entry.rating.trimmed(), "1,02");  // (200 x 1.5 + 6) / 300
    EXPECT_EQ(entry.kind, QLatin1Char('L'));

    const ClubRead club = ReadClubFile(LocalClubFilePath());
    ASSERT_EQ(club.outcome, ClubRead::Outcome::Sound);
    EXPECT_EQ(TopTenNameOf(club.lines[5]).trimmed(), "Ann");
    EXPECT_EQ(TopTenScoreOf(club.lines[5]), 220);
    EXPECT_EQ(ClubPlace(), 1);
    EXPECT_EQ(MemberNameOf(club.lines[1]).trimmed(), "Ann");
    EXPECT_EQ(MemberScoreOf(club.lines[1]), 0);  // the next cycle starts from 0
    EXPECT_EQ(MemberKonOf(club.lines[1]), 300);

    ASSERT_TRUE(shownOutcome_.has_value());
    EXPECT_EQ(*shownOutcome_, RanksOutcome::Best);
    EXPECT_EQ(shownLines_[2].text, "Result: 220");
    EXPECT_EQ(shownLines_[3].text, "You become a Master of the Order!");
    EXPECT_EQ(services_.waves, QStringList({"WFiBest"}));
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(EndGameRecordsTest, ShortGameAppendsAndKeepsTheCycleScore) {
    EndGameSteps steps = DefaultEndGameSteps(nullptr);
    steps.showRanksScreen = [](const RanksInput&) { FAIL() << "no ranks screen before the cycle's end"; };
    LeaveTable(AnnLeaves(250, -20), steps);
    LeaveTable(AnnLeaves(260, 0), steps);
    EXPECT_EQ(CheckHistoryFile(HistoryFolder(), 1).recordLines.size(), 2);
    EXPECT_EQ(services_.waves, QStringList({"WKoBads"}));
    const ClubRead club = ReadClubFile(LocalClubFilePath());
    EXPECT_EQ(MemberScoreOf(club.lines[1]), 100);
    EXPECT_EQ(TopTenScoreOf(club.lines[5]), 0);
}

}  // namespace
}  // namespace vardle
