// The main menu's geometry at the window sizes, the flame frames, the recolouring of the title
// pictures, the account icon's states, and the GIF player with the two pictures' hand-over.
#include "render/main_menu_layout.h"
#include "render/gif_encoder.h"
#include "render/gif_player.h"
#include "render/menu_gifs.h"
#include "render/menu_pictures.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <set>

using namespace vardle;

namespace {

CardArt ArtAt(int mode, QSize fullScreen = QSize()) {
    CardArt art;
    ArtSelection selection;
    selection.WindowSizeMode = mode;
    art.ApplyWindowSize(selection, fullScreen, CardPictures::WhenNeeded);
    return art;
}

TEST(MainMenuPlaces, CentreKeepsAFixedElementCentredOnTheStretchedLayout) {
    struct Case {
        int mode;
        QSize full;
        double at, size;
        int x, y;
    };
    const Case cases[] = {
        {1, {}, 7, 160, 7, 7},           // the design size: as designed
        {3, {}, 7, 160, 33, 33},         // 9.1 -> 9, 0.3 x 80 = 24
        {5, {}, 592, 160, 1264, 1264},   // 1184 + 80
        {3, {}, 30, 200, 69, 69},        // 39 + 30
        {2, {1920, 1080}, 60, 100, 228, 188},  // each axis by its own scale: 152 + 76, 130 + 58
    };
    for (const Case& c : cases) {
        const CardArt art = ArtAt(c.mode, c.full);
        EXPECT_EQ(CentreX(art, c.at, c.size), c.x) << "mode " << c.mode << " x " << c.at;
        EXPECT_EQ(CentreY(art, c.at, c.size), c.y) << "mode " << c.mode << " y " << c.at;
    }
}

TEST(MainMenuPlaces, TheElementTableAt990x650) {
    const CardArt art = ArtAt(3);
    const MainMenuPlaces m = PlaceMainMenu(art, false);
    EXPECT_EQ(m.buttonHeight, 39);
    EXPECT_EQ(m.title, QRect(299, 111, 390, 117));
    EXPECT_EQ(m.caption, QRect(234, 16, 520, 91));
    EXPECT_EQ(m.elite, QRect(266, 238, 455, 52));  // 266.5 to the even 266
    EXPECT_EQ(m.members[1], QRect(234, 344, 520, 39));  // 344.5 rounds to the even 344
    EXPECT_EQ(m.members[5], QRect(234, 500, 520, 39));
    EXPECT_EQ(m.heading, QRect(234, 292, 520, 39));
    EXPECT_EQ(m.medals[3], QRect(299, 195, 390, 39));
    EXPECT_EQ(m.newPlayer, QRect(364, 552, 260, 39));
    EXPECT_EQ(m.topTen, QRect(52, 292, 130, 39));
    EXPECT_EQ(m.history, QRect(52, 332, 130, 39));
    EXPECT_EQ(m.options, QRect(806, 292, 130, 39));
    EXPECT_EQ(m.mode, QRect(806, 332, 130, 39));
    EXPECT_EQ(m.exit, QRect(429, 604, 130, 39));
    EXPECT_EQ(m.gif1, QRect(33, 407, 160, 200));
    EXPECT_EQ(m.gif2, QRect(794, 407, 160, 200));
    EXPECT_EQ(m.candleLeft, QRect(93, 69, 100, 200));
    EXPECT_EQ(m.candleRight, QRect(795, 69, 100, 200));
    EXPECT_EQ(m.calendarLeft, QRect(204, 139, 60, 100));
    EXPECT_EQ(m.rightIcons[0], QRect(937, 5, 48, 48));
    EXPECT_EQ(m.leftIcons[4], QRect(5, 217, 48, 48));
    // No clock, statistics panel or shelves in this window: the sirens stand beside "New Player".
    EXPECT_FALSE(m.clocks.has_value());
    EXPECT_FALSE(m.radioShelf.has_value());
    EXPECT_FALSE(m.newsShelf.has_value());
    EXPECT_EQ(m.newsSiren, QRect(669, 578, 30, 33));
    EXPECT_EQ(m.chatSiren, QRect(709, 578, 30, 33));
}

TEST(MainMenuPlaces, TheElementTableAt1520x1000) {
    const CardArt art = ArtAt(5);
    const MainMenuPlaces m = PlaceMainMenu(art, false);
    EXPECT_EQ(m.buttonHeight, 60);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(m.members[k], QRect(360, 530 + 60 * (k - 1), 800, 60)) << k;
    EXPECT_EQ(m.newPlayer, QRect(560, 850, 400, 60));
    EXPECT_EQ(m.exit, QRect(660, 930, 200, 60));
    EXPECT_EQ(m.gif1, QRect(94, 680, 160, 200));
    EXPECT_EQ(m.gif2, QRect(1264, 680, 160, 200));
    EXPECT_EQ(m.candleLeft, QRect(170, 160, 100, 200));
    EXPECT_EQ(m.candleRight, QRect(1250, 160, 100, 200));
    EXPECT_EQ(m.calendarLeft, QRect(330, 240, 60, 100));
    EXPECT_EQ(m.calendarRight, QRect(1130, 240, 60, 100));
    ASSERT_TRUE(m.clocks.has_value());
    EXPECT_EQ(m.clocks->clock, QRect(163, 369, 115, 64));
    EXPECT_EQ(m.clocks->panel, QRect(1243, 369, 115, 64));
    ASSERT_TRUE(m.radioShelf && m.newsShelf);
    EXPECT_EQ(*m.radioShelf, QRect(297, 852, 220, 125));  // 852.5 to the even 852
    EXPECT_EQ(*m.newsShelf, QRect(1002, 852, 220, 125));
    EXPECT_EQ(m.newsSiren, QRect(1052, 907, 30, 33));
    EXPECT_EQ(m.chatSiren, QRect(1142, 907, 30, 33));
    EXPECT_EQ(m.rightIcons[3], QRect(1467, 164, 48, 48));
}

TEST(MainMenuPlaces, TheCalendarMovesTheCandlesticksAndTheClocksOutwards) {
    const CardArt art = ArtAt(5);
    const MainMenuPlaces without = PlaceMainMenu(art, false), with = PlaceMainMenu(art, true);
    EXPECT_EQ(with.candleLeft.left(), without.candleLeft.left() - 40);  // 20 design pixels at scale 2
    EXPECT_EQ(with.candleRight.left(), without.candleRight.left() + 40);
    EXPECT_EQ(with.candleLeft.top(), without.candleLeft.top());
    ASSERT_TRUE(with.clocks.has_value());
    EXPECT_EQ(with.clocks->clock.left(), with.candleLeft.left() - 7);
    EXPECT_EQ(with.clocks->panel.left(), with.candleRight.left() - 7);
    // Nothing else moves.
    EXPECT_EQ(with.calendarLeft, without.calendarLeft);
    EXPECT_EQ(with.gif1, without.gif1);
}

TEST(MainMenuPlaces, ShelvesAndClocksNeedALargeWindow) {
    struct Case {
        int mode;
        QSize full;
        bool shelves, clocks;
    };
    const Case cases[] = {{1, {}, false, false},         {3, {}, false, false},         {4, {}, true, true},
                          {5, {}, true, true},           {2, {1920, 1080}, true, true}, {2, {1280, 1024}, true, false},
                          {2, {1024, 768}, false, false}};
    for (const Case& c : cases) {
        const MainMenuPlaces m = PlaceMainMenu(ArtAt(c.mode, c.full), false);
        EXPECT_EQ(m.radioShelf.has_value(), c.shelves) << c.mode << " " << c.full.width();
        EXPECT_EQ(m.newsShelf.has_value(), c.shelves) << c.mode << " " << c.full.width();
        EXPECT_EQ(m.clocks.has_value(), c.clocks) << c.mode << " " << c.full.width();
    }
}

TEST(MenuFlames, EachFlameRunsThroughAllSixFramesAndTheTableIsKept) {
    EXPECT_EQ(FlameFrame(0, 0), 0);
    EXPECT_EQ(FlameFrame(0, 5), 3);
    EXPECT_EQ(FlameFrame(1, 4), 5);
    EXPECT_EQ(FlameFrame(3, 3), 5);
    EXPECT_EQ(FlameFrame(5, 2), 1);
    EXPECT_EQ(FlameFrame(5, 4), 3);
    for (int slot = 0; slot < 6; ++slot) {
        std::set<int> frames;
        for (int phase = 0; phase < FlameFrameCount; ++phase) frames.insert(FlameFrame(phase, slot));
        EXPECT_EQ(frames.size(), 6u) << "slot " << slot;
    }
    EXPECT_EQ(FlameFrame(6, 0), 0) << "outside the table: the first frame";
    EXPECT_EQ(FlameFrame(0, -1), 0);
}

TEST(MenuFlames, TheGroundGreenIsKeyedOut) {
    QImage frame(FlameSize, QImage::Format_RGB32);
    frame.fill(QColor(0, 128, 0));
    frame.setPixel(10, 20, qRgb(255, 200, 0));
    frame.setPixel(11, 20, qRgb(0, 129, 0));  // near the key, but not it
    const QImage keyed = KeyedFlame(frame);
    EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
    EXPECT_EQ(keyed.pixel(10, 20), qRgb(255, 200, 0));
    EXPECT_EQ(keyed.pixel(11, 20), qRgb(0, 129, 0));
    for (int frameIndex = 0; frameIndex < FlameFrameCount; ++frameIndex) {
        const QImage flame = FlamePicture(frameIndex);
        EXPECT_EQ(flame.size(), FlameSize);
        EXPECT_EQ(qAlpha(flame.pixel(0, 0)), 0) << "the corner is ground: " << frameIndex;
    }
}

TEST(TintPng, EveryVariantOnKnownPixels) {
    struct Case {
        int variant;
        QRgb from, to;
    };
    const Case cases[] = {
        {1, qRgb(200, 50, 30), qRgb(200, 50, 30)},
        {2, qRgb(200, 50, 30), qRgb(200, 93, 21)},   // B = 30 x 0.7 = 21; G = 21 + 179 x 0.4 = 21 + 72
        {2, qRgb(100, 15, 40), qRgb(100, 46, 10)},   // min(B, G) is G: B = 10.5 -> 10; G = 10 + 36
        {2, qRgb(50, 200, 30), qRgb(50, 200, 30)},   // red is not the largest: unchanged
        {2, qRgb(90, 90, 10), qRgb(90, 90, 10)},     // red only equals green: unchanged
        {3, qRgb(200, 50, 30), qRgb(200, 200, 30)},
        {4, qRgb(200, 50, 30), qRgb(50, 200, 30)},
        {5, qRgb(200, 50, 30), qRgb(30, 200, 200)},
        {6, qRgb(200, 50, 30), qRgb(30, 50, 200)},
        {7, qRgb(200, 50, 30), qRgb(200, 50, 200)},
        {0, qRgb(200, 50, 30), qRgb(200, 50, 30)},   // no such variant: unchanged
        {8, qRgb(200, 50, 30), qRgb(200, 50, 30)},
    };
    for (const Case& c : cases) {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, c.from);
        image.setPixel(1, 0, qRgba(qRed(c.from), qGreen(c.from), qBlue(c.from), 0x40));
        TintPng(image, c.variant);
        EXPECT_EQ(image.pixel(0, 0), c.to) << "variant " << c.variant;
        // A half-transparent pixel changes its colour the same way and keeps its alpha.
        EXPECT_EQ(image.pixel(1, 0), qRgba(qRed(c.to), qGreen(c.to), qBlue(c.to), 0x40)) << "variant " << c.variant;
    }
}

TEST(TintPng, PremultipliedPicturesAreRecolouredAsStored) {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 50, 30, 255));
    TintPng(image, 6);
    EXPECT_EQ(image.pixel(0, 0), qRgb(30, 50, 200));
}

TEST(CaptionTint, StepsFromSevenBackToOne) {
    EXPECT_EQ(NextCaptionTint(1), 2);
    EXPECT_EQ(NextCaptionTint(6), 7);
    EXPECT_EQ(NextCaptionTint(7), 1);
    EXPECT_EQ(NextCaptionTint(0), 1);
    EXPECT_EQ(NextCaptionTint(9), 1);
}

TEST(MenuPictures, LanguageCodesAndTheirEnglishFallBack) {
    EXPECT_EQ(MenuPictureLanguageCode(0), "Eng");
    EXPECT_EQ(MenuPictureLanguageCode(1), "Rus");
    EXPECT_EQ(MenuPictureLanguageCode(7), "Cze");
    EXPECT_EQ(MenuPictureLanguageCode(8), "Eng");  // Japanese
    EXPECT_EQ(MenuPictureLanguageCode(9), "Eng");  // Korean
    EXPECT_EQ(MenuPictureLanguageCode(-1), "Eng");
}

TEST(MenuPictures, TheCaptionIsRecolouredByItsTint) {
    const QImage plain = CaptionPicture(0, 1), turned = CaptionPicture(0, 6);
    ASSERT_EQ(plain.size(), turned.size());
    int redder = 0, bluer = 0;
    for (int y = 0; y < plain.height(); y += 2)
        for (int x = 0; x < plain.width(); x += 2) {
            const QRgb a = plain.pixel(x, y), b = turned.pixel(x, y);
            if (qAlpha(a) < 128) continue;
            if (qRed(a) > qBlue(a)) ++redder;
            if (qBlue(b) > qRed(b)) ++bluer;
        }
    EXPECT_GT(redder, 0) << "the caption is red";
    EXPECT_EQ(bluer, redder) << "variant 6 swaps red and blue";
}

TEST(AccountIcon, AStateOutsideOneToThreeCountsAsOne) {
    struct Case {
        int state, shown, row;
        const char* lamp;
    };
    const Case cases[] = {{1, 1, 193, "LampR24"}, {2, 2, 194, "LampY24"}, {3, 3, 190, "LampG24"},
                          {0, 1, 193, "LampR24"}, {4, 1, 193, "LampR24"}, {-7, 1, 193, "LampR24"}};
    for (const Case& c : cases) {
        EXPECT_EQ(AccountStateShown(c.state), c.shown) << c.state;
        EXPECT_EQ(AccountHintRow(c.state), c.row) << c.state;
        EXPECT_EQ(AccountLampName(c.state), c.lamp) << c.state;
    }
    EXPECT_EQ(AccountIconPicture(4), AccountIconPicture(1));
    EXPECT_NE(AccountIconPicture(2), AccountIconPicture(1)) << "the lamp changes with the state";
    EXPECT_EQ(AccountIconPicture(1).size(), MenuIconSize);
}

TEST(RadioShelf, TheOverlayFollowsTheRadio) {
    EXPECT_EQ(RadioOverlayName(RadioState::Unavailable), "GRadioB");
    EXPECT_EQ(RadioOverlayName(RadioState::Off), "GRadioR");
    EXPECT_EQ(RadioOverlayName(RadioState::On), "GRadioG");
    EXPECT_EQ(RadioShelfPicture(RadioState::On).size(), MenuShelfSize);
    EXPECT_NE(RadioShelfPicture(RadioState::On), RadioShelfPicture(RadioState::Off));
}

// --- The GIF player ------------------------------------------------------------------------------

QImage Frame(int k, QSize size) {
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(0, 0, 80));
    QPainter p(&frame);
    p.fillRect(QRect(k % size.width(), 0, 1, size.height()), QColor(255, 255, 0));  // a bar moving right
    return frame;
}

QByteArray Animation(int frames, QSize size = QSize(8, 4), int delayMs = 80) {
    GifEncoder encoder(size);
    QImage previous;
    for (int k = 0; k < frames; ++k) {
        const QImage frame = Frame(k, size);
        encoder.AddFrame(frame, previous, delayMs);
        previous = frame;
    }
    return encoder.Finish();
}

TEST(GifPlayer, DecodesEveryFrameWholeEvenWhenOnlyChangesAreStored) {
    GifPlayer player;
    ASSERT_TRUE(player.LoadData(Animation(12)));
    ASSERT_EQ(player.FrameCount(), 12);
    EXPECT_EQ(player.Size(), QSize(8, 4));
    EXPECT_EQ(player.DelayOf(3), 80);
    for (int k = 0; k < 12; ++k) {
        player.ShowFrame(k);
        const QImage shown = player.CurrentImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, Frame(k, QSize(8, 4))) << "frame " << k;
    }
}

TEST(GifPlayer, StepsAndReportsFrameChanges) {
    GifPlayer player;
    ASSERT_TRUE(player.LoadData(Animation(3)));
    std::vector<int> reported;
    QObject::connect(&player, &GifPlayer::frameChanged, [&](int frame) { reported.push_back(frame); });
    player.Advance();
    player.Advance();
    player.Advance();  // after the last, the first again
    player.ShowFrame(0);  // already shown: nothing to report
    player.ShowFrame(7);  // no such frame
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 0}));
    player.Start();
    EXPECT_TRUE(player.Running());
    player.Stop();
    EXPECT_FALSE(player.Running());
}

TEST(GifPlayer, DamagedOrMissingFilesLeaveItEmpty) {
    const QByteArray good = Animation(4);
    const QByteArray cases[] = {QByteArray(), QByteArray("GIF89a"), good.left(good.size() / 2),
                                QByteArray("not a picture at all"), QByteArray(good).replace(0, 3, "PNG")};
    for (const QByteArray& data : cases) {
        GifPlayer player;
        EXPECT_FALSE(player.LoadData(data)) << data.size();
        EXPECT_EQ(player.FrameCount(), 0);
        EXPECT_TRUE(player.CurrentImage().isNull());
        player.Advance();  // nothing to show, nothing breaks
        player.Start();
        EXPECT_FALSE(player.Running());
    }
    GifPlayer player;
    EXPECT_FALSE(player.Load(QStringLiteral(":/art/NoSuchPicture.gif")));
}

// --- The two menu pictures -----------------------------------------------------------------------

class MenuGifsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gifs.First().LoadData(Animation(50)));
        ASSERT_TRUE(gifs.Second().LoadData(Animation(50)));
    }
    void Step(GifPlayer& player, int times) {
        for (int k = 0; k < times; ++k) player.Advance();
    }
    MenuGifs gifs;
};

TEST_F(MenuGifsTest, TheyTakeTurnsAtTheFiftiethFrame) {
    gifs.Play();
    EXPECT_TRUE(gifs.First().Running());
    // The second steps once with the first: it stops and goes back to its first frame.
    gifs.Second().Advance();
    EXPECT_FALSE(gifs.Second().Running());
    EXPECT_EQ(gifs.Second().Frame(), 0);
    Step(gifs.First(), 48);
    EXPECT_TRUE(gifs.First().Running());
    EXPECT_FALSE(gifs.Second().Running());
    gifs.First().Advance();  // frame 49
    EXPECT_EQ(gifs.First().Frame(), MenuGifs::HandOverFrame);
    EXPECT_FALSE(gifs.First().Running());
    EXPECT_TRUE(gifs.Second().Running());
    Step(gifs.Second(), 49);
    EXPECT_FALSE(gifs.Second().Running());
    EXPECT_TRUE(gifs.First().Running());
    gifs.First().Advance();
    EXPECT_EQ(gifs.First().Frame(), 0) << "the first plays on from its start";
}

TEST_F(MenuGifsTest, WithAnimationOffTheyStandOnTheStoredFrames) {
    EXPECT_EQ(gifs.StoredFrame(0), 0);
    EXPECT_EQ(gifs.StoredFrame(1), 0);
    gifs.Play();
    Step(gifs.First(), 49);
    Step(gifs.Second(), 7);  // the second plays now
    gifs.StoreFrames();      // animation is switched off
    EXPECT_EQ(gifs.StoredFrame(0), 49);
    EXPECT_EQ(gifs.StoredFrame(1), 7);
    gifs.Play();  // the menu shown again...
    gifs.ShowStill();  // ...with animation off
    EXPECT_FALSE(gifs.First().Running());
    EXPECT_FALSE(gifs.Second().Running());
    EXPECT_EQ(gifs.First().Frame(), 49);
    EXPECT_EQ(gifs.Second().Frame(), 7);
}

}  // namespace
