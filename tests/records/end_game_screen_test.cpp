// The ranks screen: its lines for each outcome, the title by kind of game, the sound, the
// animation's stop and still frames, and the screen itself in two languages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "extras/language.h"
#include "records/windows/end_game_screen.h"
#include "records/windows/history_heading.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/table_painter.h"
#include "records/windows/presentation.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

class RanksScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureWidgetApplication();
        saved_ = CurrentSettings();
        CurrentSettings().Language = LangEnglish;
        CurrentSettings().AuxDesignPurple = 0;
        CurrentSettings().AuxDesignGray = 2;
    }
    void TearDown() override { CurrentSettings() = saved_; }
    Settings saved_;
};

const QColor Purple(128, 0, 128), Maroon(128, 0, 0), Navy(0, 0, 128), Green(0, 128, 0);

TEST_F(RanksScreenTest, LinesOfEachOutcome) {
    struct Case {
        RanksInput ranks;
        QStringList texts;
        QList<int> heights;
        QColor colour;
    };
    const Case cases[] = {
        {{1, 150, AccountLoggedOut, false},
         {"CONGRATULATIONS!!!", "Your result - the best!", "Result: 150", "You become a Master of the Order!"},
         {32, 28, 28, 22}, Purple},
        {{4, 120, AccountLoggedIn, false},
         {"CONGRATULATIONS!!!", "Good result!", "Result: 120", "You have hitted in top ten players!"},
         {32, 28, 28, 22}, Maroon},
        {{0, -30, AccountLoggedOut, false},
         {"Our regrets...", "Your result keeps to wish best", "Result: -30", "You have not hitted in ten best players..."},
         {32, 20, 28, 20}, Navy},
        {{12, 88, AccountRated, false},
         {"Our regrets...", "Your result keeps to wish best", "Result: 88 ; Place: 12",
          "You have not hitted in ten best players..."},
         {32, 20, 28, 20}, Navy},
    };
    for (const Case& c : cases) {
        const QList<RanksLine> lines = RanksLines(c.ranks, false);
        ASSERT_EQ(lines.size(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(lines[i].text, c.texts[i]) << c.ranks.place;
            EXPECT_EQ(lines[i].pixelHeight, c.heights[i]) << c.ranks.place << " line " << i;
            EXPECT_EQ(lines[i].y, 100 + 75 * i);
            EXPECT_EQ(lines[i].colour, i == 2 ? Green : c.colour) << c.ranks.place << " line " << i;
        }
    }
    const QList<RanksLine> purple = RanksLines({0, 5, AccountLoggedOut, false}, true);
    EXPECT_EQ(purple[0].y, 50);
    EXPECT_EQ(purple[1].pixelHeight, 18);
    EXPECT_EQ(purple[0].colour, QColor(255, 255, 0));
    EXPECT_EQ(purple[2].colour, QColor(255, 0, 0));
    EXPECT_EQ(RanksLines({2, 5, AccountLoggedOut, false}, true)[2].colour, QColor(0, 200, 0));
}

TEST_F(RanksScreenTest, TitleAndEmblemByKindOfGame) {
    struct Case {
        RanksInput ranks;
        int titleRow;  // 0: none
        const char* emblem;
    };
    for (const Case& c : {Case{{1, 1, AccountRated, false}, 61, "GClubB"}, Case{{1, 1, AccountLoggedOut, false}, 65, "GClubF"},
                          Case{{1, 1, AccountLoggedOut, true}, 66, "GClubG"}, Case{{1, 1, AccountLoggedIn, true}, 66, "GClubG"},
                          Case{{1, 1, AccountLoggedIn, false}, 0, ""}}) {
        EXPECT_EQ(RanksTitle(c.ranks), c.titleRow ? LangText(c.titleRow, LangEnglish) : QString()) << c.titleRow;
        EXPECT_EQ(RanksEmblem(c.ranks), QLatin1String(c.emblem));
    }
}

TEST_F(RanksScreenTest, AnimationsStopAtTheirFrames) {
    struct Case {
        RanksInput ranks;
        const char* name;
        bool loops;
        int stopFrame;
        int stillFrame;
        const char* wave;
    };
    const Case cases[] = {
        {{1, 0, AccountLoggedOut, false}, "GEndBest", false, 25, 25, "WFiBest"},
        {{7, 0, AccountLoggedOut, false}, "GEndGood", false, 24, 24, "WFiGood"},
        {{0, 0, AccountLoggedOut, false}, "GEndBads", true, -1, 3, "WFiBads"},
        {{15, 0, AccountRated, false}, "GEndBads", true, -1, 24, "WFiBads"},
    };
    for (const Case& c : cases) {
        const RanksAnimation a = RanksAnimationOf(c.ranks);
        EXPECT_STREQ(a.name, c.name);
        EXPECT_EQ(a.loops, c.loops);
        EXPECT_EQ(a.stopFrame, c.stopFrame);
        EXPECT_EQ(a.stillFrame, c.stillFrame);
        EXPECT_STREQ(WaveName(RanksWave(OutcomeOf(c.ranks))), c.wave);

        RanksAnimationView still(a, false, nullptr);
        EXPECT_EQ(still.CurrentFrame(), c.stillFrame);
        EXPECT_FALSE(still.Running());

        RanksAnimationView running(a, true, nullptr);
        EXPECT_TRUE(running.Running());
        for (int step = 0; step < 3 * running.FrameCount(); ++step) running.Advance();
        if (c.loops) {
            EXPECT_TRUE(running.Running());
        } else {
            EXPECT_FALSE(running.Running());
            EXPECT_EQ(running.CurrentFrame(), c.stopFrame);
        }
    }
}

TEST_F(RanksScreenTest, ScreenPlaysItsSoundOnceAndOkStopsTheAnimation) {
    testing::TestServices services;
    TFormEndGame screen(nullptr, {1, 150, AccountLoggedOut, false});
    EXPECT_EQ(screen.windowTitle(), "The completion of game");
    EXPECT_TRUE(screen.MedalShown());
    ASSERT_NE(screen.RxGIFAn2(), nullptr);
    screen.show();
    EXPECT_TRUE(screen.RxGIFAn1()->Running());
    screen.hide();
    screen.show();
    EXPECT_EQ(services.waves, QStringList({"WFiBest"}));
    screen.Button1()->click();
    EXPECT_FALSE(screen.RxGIFAn1()->Running());
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(RanksScreenTest, WithoutAnimationTheStillFrameStands) {
    CurrentSettings().GifAnimationOn = 0;
    TFormEndGame screen(nullptr, {1, 150, AccountLoggedOut, false});
    EXPECT_FALSE(screen.RxGIFAn1()->Running());
    EXPECT_EQ(screen.RxGIFAn1()->CurrentFrame(), 25);
}

TEST_F(RanksScreenTest, PoorLocalResultHasNoMedalAndLoggedInNoEmblem) {
    TFormEndGame screen(nullptr, {0, -30, AccountLoggedIn, false});
    EXPECT_FALSE(screen.MedalShown());
    EXPECT_EQ(screen.RxGIFAn2(), nullptr);
    EXPECT_EQ(screen.Outcome(), RanksOutcome::Poor);
}

TEST_F(RanksScreenTest, PurpleDesignWithoutItsLibraryFallsBackToPlain) {
    CurrentSettings().AuxDesignPurple = 1;
    CurrentSettings().AuxDesignGray = 3;
    TFormEndGame screen(nullptr, {2, 10, AccountLoggedOut, false});
    EXPECT_EQ(CurrentSettings().AuxDesignPurple, 0);
    EXPECT_EQ(CurrentSettings().AuxDesignGray, 2);
    EXPECT_EQ(screen.RxGIFAn1()->geometry(), QRect(455, 240, 100, 200));
}

TEST_F(RanksScreenTest, TextsFitInEveryLanguage) {
    for (int language = 0; language < LanguageCount; ++language) {
        CurrentSettings().Language = static_cast<std::uint8_t>(language);
        for (int place : {1, 3, 0, 14}) {
            TFormEndGame screen(nullptr, {place, 1234, place == 14 ? AccountRated : AccountLoggedOut, false});
            EXPECT_EQ(screen.windowTitle(), LangText(49, language));
            for (const RanksLine& line : screen.Lines()) {
                EXPECT_FALSE(line.text.isEmpty()) << language << " place " << place;
                EXPECT_FALSE(line.text.startsWith(' '));
                const FontRoles roles = FontRolesFrom(CurrentSettings());
                const QFont base = RoleFont(roles, FontRole::Serif, FontSize(line.pixelHeight, FontRole::Serif, roles));
                EXPECT_LE(QFontMetrics(FittedFont(base, line.text, 350)).horizontalAdvance(line.text), 350)
                    << language << ": " << line.text.toStdString();
            }
            if (language == LangEnglish || language == LangGerman) {
                screen.show();
                for (int frame = 0; frame < 40; ++frame) screen.RxGIFAn1()->Advance();
                QApplication::processEvents();
                const QImage shot =
                    testing::Screenshot(screen, QStringLiteral("ranks_lang%1_place%2.png").arg(language).arg(place));
                EXPECT_FALSE(shot.isNull());
            }
        }
    }
}

TEST_F(RanksScreenTest, WaitPlateCentredWithItsText) {
    EXPECT_EQ(WaitPlateRect(QSize(760, 500)), QRect(205, 210, 350, 80));
    EXPECT_EQ(WaitPlateRect(QSize(1520, 1000)), QRect(585, 460, 350, 80));
    // 761 / 2 - 175 = 205.5 and 501 / 2 - 40 = 210.5: halves go to the even neighbour.
    EXPECT_EQ(WaitPlateRect(QSize(761, 501)).topLeft(), QPoint(206, 210));

    QImage picture(350, 80, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintWaitPlate(painter, picture.rect());
    painter.end();
    int red = 0;
    for (int y = 22; y < 80; ++y)
        for (int x = 0; x < 350; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
        }
    EXPECT_GT(red, 50);
    if (const QString folder = testing::ScreenshotFolder(); !folder.isEmpty())
        picture.save(QDir(folder).filePath("wait_plate.png"));
}

}  // namespace
}  // namespace vardle
