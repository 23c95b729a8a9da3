#include "render/intro_animation.h"

#include "extras/language.h"
#include "tests/support/gui_app.h"

#include <QDir>
#include <gtest/gtest.h>

namespace vardle {
namespace {

IntroAnimation PlainIntro(const QString& title = QStringLiteral("VARDLE")) {
    return IntroAnimation(title, LangEnglish, {}, QImage(), QStringLiteral("V 5.7f"));
}

int PixelsOf(const QImage& image, QRect box, QColor colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) count += image.pixelColor(x, y) == colour;
    return count;
}

TEST(IntroTitle, LettersStandByTheTitlesLengthAndItsWideAndNarrowLetters) {
    struct Case {
        const char* title;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {"VARDLE", {303, 329, 355, 381, 407, 433}},
        {"V", {368}},
        {"ABCDEFGHJK", {251, 277, 303, 329, 355, 381, 407, 433, 459, 485}},
        {"ABCDEFGHJKLMN", {251, 277, 303, 329, 355, 381, 407, 433, 459, 485}},  // ten letters at most
        {"BAR", {342, 368, 394}},
        {"WAR", {337, 371, 397}},        // after "W" later letters +8, the start -5
        {"MAW", {332, 366, 392}},        // a wide last letter moves only the start
        {"QAR", {338, 370, 396}},        // after "Q" +6 and -4
        {"MIX-Q", {319, 356, 367, 396, 409}},
        {"AIR", {348, 377, 388}},        // "I": itself +3, later -12, the start +6
        {"A-B", {348, 377, 390}},        // "-": itself +3, later -10, the start +6
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(IntroLetterXs(QString::fromUtf8(c.title)), c.xs) << c.title;
    EXPECT_EQ(IntroLetterXs(QStringLiteral("ЖАР")), IntroLetterXs(QStringLiteral("WAR")));
    EXPECT_EQ(IntroLetterXs(QStringLiteral("ЮМ")), IntroLetterXs(QStringLiteral("WW")));
    EXPECT_EQ(IntroLetterXs(QStringLiteral("ÍA")), IntroLetterXs(QStringLiteral("IA")));
}

TEST(IntroTitle, ThePaletteTurnsAtTheEleventhTickAndEveryTenthAfter) {
    IntroAnimation intro = PlainIntro();
    const auto start = intro.Palette();
    std::array<QColor, IntroTitleMostLetters> letters;
    for (int k = 1; k <= IntroTitleMostLetters; ++k) letters[k - 1] = intro.LetterColour(k);
    EXPECT_EQ(letters[0], QColor(128, 0, 128));  // letter 1 takes slot 9
    EXPECT_EQ(letters[9], QColor(0, 255, 0));    // letter 10 takes slot 10
    for (int tick = 1; tick <= 10; ++tick) intro.Tick();
    EXPECT_EQ(intro.Palette(), start);
    intro.Tick();
    EXPECT_EQ(intro.LetterColour(1), letters[9]);
    for (int k = 2; k <= IntroTitleMostLetters; ++k) EXPECT_EQ(intro.LetterColour(k), letters[k - 2]) << k;
    const auto afterFirstTurn = intro.Palette();
    for (int tick = 12; tick <= 20; ++tick) intro.Tick();
    EXPECT_EQ(intro.Palette(), afterFirstTurn);
    intro.Tick();
    EXPECT_EQ(intro.LetterColour(1), letters[8]);
}

TEST(IntroTitle, TheTurnedColoursShowFromTheTickAfterTheTurn) {
    IntroAnimation intro = PlainIntro();
    const QRect firstLetter(303, 175, 26, 44);
    const QColor turnedIn(0, 255, 0);  // letter 10's colour, unused by a six-letter title
    for (int tick = 1; tick <= 11; ++tick) intro.Tick();
    EXPECT_EQ(PixelsOf(intro.Card(), firstLetter, turnedIn), 0);
    EXPECT_GT(PixelsOf(intro.Card(), firstLetter, QColor(128, 0, 128)), 20);
    intro.Tick();
    EXPECT_GT(PixelsOf(intro.Card(), firstLetter, turnedIn), 20);
}

TEST(IntroSprites, RunClockwiseAndTurnAtTheCorners) {
    const std::pair<QPoint, QPoint> steps[] = {
        {{155, 68}, {156, 68}},  {{300, 68}, {301, 68}},  {{549, 68}, {550, 68}},   {{550, 68}, {550, 69}},
        {{550, 361}, {550, 362}}, {{550, 362}, {549, 362}}, {{156, 362}, {155, 362}}, {{155, 362}, {155, 361}},
        {{155, 69}, {155, 68}},  {{400, 200}, {400, 200}},
    };
    for (const auto& [from, to] : steps) EXPECT_EQ(NextRingPosition(from), to) << from.x() << "," << from.y();

    IntroAnimation intro = PlainIntro();
    EXPECT_EQ(intro.SpritePositions(),
              (std::array<QPoint, 4>{QPoint(155, 68), QPoint(550, 68), QPoint(155, 362), QPoint(550, 362)}));
    intro.Tick();
    EXPECT_EQ(intro.SpritePositions(),
              (std::array<QPoint, 4>{QPoint(156, 68), QPoint(550, 69), QPoint(155, 361), QPoint(549, 362)}));
    for (int tick = 2; tick <= 294; ++tick) intro.Tick();
    EXPECT_EQ(intro.SpritePositions()[1], QPoint(550, 362));  // down the right edge ...
    intro.Tick();
    EXPECT_EQ(intro.SpritePositions()[1], QPoint(549, 362));  // ... and along the bottom
    for (int tick = 296; tick <= 2 * (395 + 294); ++tick) intro.Tick();
    EXPECT_EQ(intro.SpritePositions()[0], QPoint(155, 68));  // once round
}

TEST(IntroCard, PanelsLinesAndTheRingsSilver) {
    IntroAnimation intro = PlainIntro();
    const QImage& card = intro.Card();
    ASSERT_EQ(card.size(), IntroCardSize);
    const QColor silver(192, 192, 192);
    EXPECT_EQ(card.pixelColor(100, 100), QColor(Qt::black));
    EXPECT_EQ(card.pixelColor(130, 50), QColor(Qt::white));   // raised edge
    EXPECT_EQ(card.pixelColor(630, 450), QColor(Qt::black));
    EXPECT_EQ(card.pixelColor(135, 55), QColor(Qt::black));   // sunken edge 5 inside
    EXPECT_EQ(card.pixelColor(625, 445), QColor(Qt::white));
    EXPECT_EQ(card.pixelColor(140, 300), silver);
    EXPECT_EQ(card.pixelColor(230, 150), QColor(Qt::white));  // the inner panel
    EXPECT_GT(PixelsOf(card, QRect(230, 240, 300, 24), QColor(255, 0, 0)), 20);   // credit line
    EXPECT_GT(PixelsOf(card, QRect(230, 265, 300, 24), QColor(0, 0, 255)), 20);   // date line
    EXPECT_GT(PixelsOf(card, QRect(230, 315, 300, 24), QColor(0, 100, 100)), 10); // version
    // A sprite's silver covers the pixel it leaves.
    intro.Tick();
    EXPECT_EQ(intro.Card().pixelColor(155, 100), silver);
    EXPECT_EQ(IntroReleaseDate(LangEnglish), "October 18, 2022");
    for (int language = 0; language < LanguageCount; ++language) {
        EXPECT_FALSE(IntroCredit(language).isEmpty());
        EXPECT_FALSE(IntroReleaseDate(language).isEmpty());
    }
}

TEST(IntroCard, HalfWayThroughItsAnimation) {
    const QString folder = testing::ScreenshotFolder();
    std::array<QImage, IntroSpriteCount> sprites;
    for (int k = 0; k < IntroSpriteCount; ++k) sprites[k] = QImage(QStringLiteral(":/art/IntroSprite%1.png").arg(k + 1));
    if (sprites[0].isNull()) GTEST_SKIP() << "the program's pictures are not linked";
    IntroAnimation intro(IntroTitle(LangEnglish), LangEnglish, sprites, QImage(":/art/Logo.png"), "V 5.7f");
    for (int tick = 0; tick < 2 * (395 + 294) / 2; ++tick) intro.Tick();
    // The sprites' silver ground leaves the ring clean: no sprite leaves a trail outside itself.
    EXPECT_EQ(intro.Card().pixelColor(300, 100), QColor(192, 192, 192));
    if (folder.isEmpty()) return;
    intro.Card().save(QDir(folder).filePath("intro-half-way.png"));
    for (int language : {LangRussian, LangChinese, LangKorean}) {
        IntroAnimation other(IntroTitle(language), language, sprites, QImage(":/art/Logo.png"), "V 5.7f");
        for (int tick = 0; tick < 30; ++tick) other.Tick();
        other.Card().save(QDir(folder).filePath(QStringLiteral("intro-language-%1.png").arg(language)));
    }
}

}  // namespace
}  // namespace vardle
