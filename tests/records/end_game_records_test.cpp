// Leaving the table with the program's own steps: the history file and the club file of a real
// program folder change, and the ranks screen opens and is closed like a person would close it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/paths.h"
#include "records/club.h"
#include "records/club_messages.h"
#include "records/end_game.h"
#include "records/end_game_screen.h"
#include "records/history.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "tests/records/gui_app.h"

namespace vardle {
namespace {

class EndGameRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureWidgetApplication();
        ASSERT_TRUE(folder_.isValid());
        SetExecutableFolderOverride(folder_.path());
        savedSettings_ = CurrentSettings();
        CurrentSettings() = Settings();
        SetClubWritesAllowed(true);
        SetClubStanding(0, 0);
        SetClubMessageSink([this](ClubMessage, const QString& text) { clubMessages_ << text; });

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
        SetClubMessageSink({});
        CurrentClubPlayer() = ClubPlayer();
        CurrentSettings() = savedSettings_;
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

    // Closes the ranks screen with its "Ok" once it is up, and notes what it showed.
    void CloseRanksScreenWhenShown() {
        QTimer::singleShot(50, [this] {
            auto* screen = qobject_cast<TFormEndGame*>(QApplication::activeModalWidget());
            if (!screen) return;
            shownOutcome_ = screen->Outcome();
            shownLines_ = screen->Lines();
            screen->Button1()->click();
        });
    }

    QTemporaryDir folder_;
    Settings savedSettings_;
    QStringList clubMessages_;
    std::optional<RanksOutcome> shownOutcome_;
    QList<RanksLine> shownLines_;
};

TEST_F(EndGameRecordsTest, CycleEndWritesHistoryAndClubAndShowsTheBestPlace) {
    EndGameSteps steps = DefaultEndGameSteps(nullptr);
    QStringList waves;
    steps.playWave = [&](const char* wave, bool) { waves << wave; };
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
    EXPECT_EQ(waves, QStringList({"WFiBest"}));
    EXPECT_TRUE(clubMessages_.isEmpty());
}

TEST_F(EndGameRecordsTest, ShortGameAppendsAndKeepsTheCycleScore) {
    EndGameSteps steps = DefaultEndGameSteps(nullptr);
    QStringList waves;
    steps.playWave = [&](const char* wave, bool) { waves << wave; };
    steps.showRanksScreen = [](const RanksInput&, const WaveHook&) { FAIL() << "no ranks screen before the cycle's end"; };
    LeaveTable(AnnLeaves(250, -20), steps);
    LeaveTable(AnnLeaves(260, 0), steps);
    EXPECT_EQ(CheckHistoryFile(HistoryFolder(), 1).recordLines.size(), 2);
    EXPECT_EQ(waves, QStringList({"WKoBads"}));
    const ClubRead club = ReadClubFile(LocalClubFilePath());
    EXPECT_EQ(MemberScoreOf(club.lines[1]), 100);
    EXPECT_EQ(TopTenScoreOf(club.lines[5]), 0);
}

}  // namespace
}  // namespace vardle
