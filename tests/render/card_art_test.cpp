// Card art: scales and rounding, window sizes, art size bands, resource names, back of the day,
// table colour, the library fall-backs and the small card outline.
#include "render/card_art.h"

#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>

#include <cmath>

using namespace vardle;

namespace {

CardArt ArtAt(int mode, QSize fullScreen = QSize(), ArtSelection selection = {}) {
    CardArt art;
    selection.WindowSizeMode = mode;
    art.ApplyWindowSize(selection, fullScreen);
    return art;
}

struct ScaledCase {
    int mode;
    QSize full;
    double v;
    int expected;
};

TEST(CardArtScale, ScaledRoundsHalvesToEven) {
    const ScaledCase cases[] = {
        {3, {}, 5, 6},     {3, {}, 15, 20},   {3, {}, 71, 92},  {3, {}, 96, 125}, {4, {}, 5, 8},
        {4, {}, 15, 26},   {4, {}, 25, 42},   {4, {}, 71, 121}, {5, {}, 0.25, 0}, {5, {}, 0.75, 2},
        {5, {}, 1.25, 2},  {1, {}, 2.5, 2},   {1, {}, 3.5, 4},  {2, {1366, 768}, 71, 109},
        {2, {1366, 768}, 96, 147},
    };
    for (const ScaledCase& c : cases) {
        const CardArt art = ArtAt(c.mode, c.full);
        EXPECT_EQ(art.Scaled(c.v), c.expected) << "mode " << c.mode << " v " << c.v;
    }
}

TEST(CardArtScale, MapKeepsUniformlyScaledObjectsCentred) {
    const CardArt full = ArtAt(2, {1366, 768});
    // 1366 / 760 x 570 is exactly 1024.5, which goes to 1024; (1.797 - 1.536) x 85 = 22.2.
    EXPECT_EQ(full.MapX(570, 170), 1024 + 22);
    EXPECT_EQ(full.MapX(0, 0), 0);
    // Vertically the stretched and the uniform scale agree: no centring term.
    EXPECT_EQ(full.MapY(402, 95), 617);
    const CardArt wide = ArtAt(2, {1000, 1000});  // ScaleX 1.316, ScaleY 2, Scale 1.316
    EXPECT_EQ(wide.MapX(10, 110), 13);
    EXPECT_EQ(wide.MapY(5, 160), 10 + static_cast<int>(std::nearbyint((2.0 - 1000 / 760.0) * 80)));
    const CardArt fixed = ArtAt(3);
    EXPECT_EQ(fixed.MapX(285, 190), fixed.Scaled(285));
    EXPECT_EQ(fixed.MapY(395, 96), fixed.Scaled(395));
}

struct WindowCase {
    int mode;
    QSize full;
    QSize client;
    double scaleX, scaleY, scale;
    CardArtSize size;
    int cardWidth, cardHeight;
};

TEST(CardArtScale, WindowSizesAndFullScreen) {
    const WindowCase cases[] = {
        {1, {}, {760, 500}, 1.0, 1.0, 1.0, CardArtSize::Small, 71, 96},
        {3, {}, {990, 650}, 1.3, 1.3, 1.3, CardArtSize::Medium, 92, 125},
        {4, {}, {1290, 850}, 1.7, 1.7, 1.7, CardArtSize::Medium, 121, 163},
        {5, {}, {1520, 1000}, 2.0, 2.0, 2.0, CardArtSize::Large, 146, 198},
        {2, {1366, 768}, {1366, 768}, 1366 / 760.0, 1.536, 1.536, CardArtSize::Medium, 109, 147},
    };
    for (const WindowCase& c : cases) {
        const CardArt art = ArtAt(c.mode, c.full);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(art.ClientSize(), c.client);
        EXPECT_DOUBLE_EQ(art.ScaleX(), c.scaleX);
        EXPECT_DOUBLE_EQ(art.ScaleY(), c.scaleY);
        EXPECT_DOUBLE_EQ(art.Scale(), c.scale);
        EXPECT_EQ(art.ArtSize(), c.size);
        EXPECT_TRUE(art.WideFaces());
        EXPECT_EQ(art.CardWidth(), c.cardWidth);
        EXPECT_EQ(art.CardHeight(), c.cardHeight);
        EXPECT_EQ(art.FaceShift(), 0);
        // The table picture is fitted to the client.
        EXPECT_EQ(art.TableBackground().size(), c.client);
    }
    EXPECT_NEAR(ArtAt(2, {1366, 768}).ScaleX(), 1.797, 0.0005);
}

TEST(CardArtScale, ArtSizeBands) {
    const struct {
        QSize client;
        CardArtSize size;
    } cases[] = {
        {{684, 450}, CardArtSize::Small},     // 0.9
        {{980, 645}, CardArtSize::Small},     // 1.289
        {{988, 650}, CardArtSize::Medium},    // 1.3
        {{1512, 995}, CardArtSize::Medium},   // 1.99
        {{1520, 1000}, CardArtSize::Large},   // 2.0
        {{1900, 1250}, CardArtSize::Large},   // 2.5
    };
    for (const auto& c : cases) {
        const CardArt art = ArtAt(2, c.client);
        EXPECT_EQ(art.ArtSize(), c.size) << c.client.width() << "x" << c.client.height();
        const int width = c.size == CardArtSize::Small ? 71 : c.size == CardArtSize::Large ? 146 : art.Scaled(71);
        EXPECT_EQ(art.CardWidth(), width);
    }
}

TEST(CardArtScale, FullScreenWithoutClientFallsBackToDesignSize) {
    const CardArt art = ArtAt(2, QSize());
    EXPECT_EQ(art.ClientSize(), QSize(760, 500));
    EXPECT_EQ(art.Selection().WindowSizeMode, 1);
}

TEST(CardArtNames, KeysTagsAndPictureNames) {
    EXPECT_EQ(CardResourceKey(MakeCard(9, 4)), "Pi5A");
    EXPECT_EQ(CardResourceKey(MakeCard(1, 1)), "Ch06");
    EXPECT_EQ(CardResourceKey(MakeCard(5, 2)), "Bu10");
    EXPECT_EQ(CardResourceKey(MakeCard(6, 3)), "Kr2J");
    EXPECT_EQ(CardResourceKey(EmptyCard), "");
    EXPECT_EQ(FaceStyleTag(27), "USR");
    EXPECT_EQ(FacePipTag(27), "Big");
    EXPECT_EQ(FaceAceTag(27), "USR");
    EXPECT_EQ(FacePipTag(25), "Rhi");
    EXPECT_EQ(FaceAceTag(25), "Boy");
    EXPECT_EQ(FacePipTag(6), "Mod");
    EXPECT_EQ(FaceAceTag(6), "Cor");
    EXPECT_EQ(FacePipTag(9), "Fra");
    EXPECT_EQ(FaceStyleTag(40), "Fra");
    EXPECT_EQ(FaceStyleTag(47), "Cze");
    EXPECT_EQ(SuitMarkTag(11), "Mod");
    EXPECT_EQ(SuitMarkTag(20), "Sea");
    EXPECT_EQ(FaceLibrary(0), "");
    EXPECT_EQ(FaceLibrary(31), "QelCards06A.rcc");
    EXPECT_EQ(FaceLibrary(32), "QelCards06B.rcc");
    EXPECT_EQ(FaceLibrary(40), "QelCards06C.rcc");
    for (int style : {0, 27, 40, 45}) EXPECT_TRUE(IsWideFaceStyle(style)) << style;
    for (int style : {28, 35, 39, 41, 47}) EXPECT_FALSE(IsWideFaceStyle(style)) << style;
    EXPECT_EQ(BackStyleTag(12), "Rus");
    EXPECT_EQ(BackCountOfStyle(8), 10);
    EXPECT_EQ(BackCountOfStyle(12), 7);
    EXPECT_EQ(BackPictureName(3), "Ob03We");
    EXPECT_EQ(BackPictureName(10), "Ob10XX");
    EXPECT_EQ(TablePictureName(2, 0), "FonG");
    EXPECT_EQ(TablePictureName(2, 1), "Fon02Re");
    EXPECT_EQ(TablePictureName(10, 5), "Fon10B2");
}

TEST(CardArtBacks, BackOfTheDay) {
    // 12 May 2024 was a Sunday.
    const int expected[7] = {7, 1, 2, 3, 4, 5, 6};
    CardArt art = ArtAt(1);
    for (int i = 0; i < 7; ++i) {
        art.ChooseCardBack(QDate(2024, 5, 12 + i));
        EXPECT_EQ(art.CardBackIndex(), expected[i]) << QDate(2024, 5, 12 + i).toString().toStdString();
    }
    ArtSelection always;
    always.BackChangeMode = 1;
    CardArt same = ArtAt(1, {}, always);
    same.ChooseCardBack(QDate(2024, 5, 13));
    EXPECT_EQ(same.CardBackIndex(), 7);
    EXPECT_EQ(WeekdayBack(QDate(2024, 5, 13), 0, 9), 0);  // random styles
    EXPECT_EQ(WeekdayBack(QDate(2024, 5, 13), 2, 3), 1);
}

// "To change decks" changes the back from one game to the next, also on the same day; "always one"
// keeps it.
TEST(CardArtBacks, EachNewGameOfTheDayTakesTheNextBack) {
    const QDate friday(2024, 5, 17);
    struct Case {
        int mode;
        std::array<int, 4> backs;  // of four games started on the same day
    };
    for (const Case& c : {Case{0, {5, 6, 7, 1}}, Case{1, {7, 7, 7, 7}}}) {
        SCOPED_TRACE(c.mode);
        ArtSelection s;
        s.BackChangeMode = c.mode;
        CardArt art = ArtAt(1, {}, s);
        for (int game = 0; game < 4; ++game) {
            art.ChooseCardBack(friday, game > 0);
            EXPECT_EQ(art.CardBackIndex(), c.backs[game]) << "game " << game + 1;
        }
    }
}

TEST(CardArtColour, TableColourRulesLastWins) {
    const struct {
        int background, tint, menuDesign;
        QColor colour;
    } cases[] = {
        {2, 0, 0, {0, 128, 0}},   {5, 1, 0, {128, 0, 0}},    {5, 2, 0, {128, 64, 0}},  {5, 3, 0, {128, 128, 0}},
        {5, 4, 0, {0, 128, 128}}, {5, 5, 0, {0, 0, 128}},    {5, 6, 0, {128, 0, 128}}, {0, 5, 0, {0, 128, 0}},
        {0, 5, 1, {120, 0, 200}}, {5, 2, 1, {120, 0, 200}},
    };
    for (const auto& c : cases) {
        ArtSelection s;
        s.TableBackground = c.background;
        s.TableBackgroundTint = c.tint;
        s.MainMenuDesign = c.menuDesign;
        CardArt art;
        // Every library answers, so the selection stays as chosen.
        art.libraryPictures = [](const QString&, const QString&, QImage& image) {
            image = QImage(32, 32, QImage::Format_RGB32);
            image.fill(Qt::gray);
            return true;
        };
        art.ApplyWindowSize(s);
        ASSERT_EQ(art.Selection(), s);
        EXPECT_EQ(art.TableColour(), c.colour) << c.background << "/" << c.tint << "/" << c.menuDesign;
    }
}

TEST(CardArtLibraries, MissingLibrariesFallBackWithOneNoticeEach) {
    ArtSelection s;
    s.CardFaceStyle = 35;
    s.TableBackground = 5;
    s.TableBackgroundTint = 3;
    QStringList notices;
    CardArt art;
    art.notice = [&](const QString& text) { notices << text; };
    art.ApplyWindowSize(s);
    EXPECT_EQ(notices, QStringList({"Can`t find the file QelBackG03.rcc", "Can`t find the file QelCards06B.rcc"}));
    EXPECT_EQ(art.Selection().CardFaceStyle, 0);
    EXPECT_EQ(art.Selection().TableBackground, 2);
    EXPECT_EQ(art.Selection().TableBackgroundTint, 0);
    EXPECT_TRUE(art.WideFaces());
    EXPECT_FALSE(art.TableBackground().isNull());
}

// Faces and backs left for later: the card cell is known at once, the pictures and the missing
// library's notice come with EnsureCardPictures, and the fallback may change the cell.
TEST(CardArtLibraries, CardPicturesLoadedWhenNeededMatchThoseLoadedAtOnce) {
    ArtSelection own;
    own.WindowSizeMode = 5;
    CardArt now, later;
    now.ApplyWindowSize(own);
    later.ApplyWindowSize(own, QSize(), CardPictures::WhenNeeded);
    EXPECT_EQ(QSize(later.CardWidth(), later.CardHeight()), QSize(now.CardWidth(), now.CardHeight()));
    auto drawn = [](const CardArt& art) {
        QImage card(art.CardWidth(), art.CardHeight(), QImage::Format_ARGB32_Premultiplied);
        card.fill(Qt::transparent);
        QPainter p(&card);
        art.DrawCard(p, 0, 0, MakeCard(9, 4));
        art.DrawCardBack(p, 0, 0);
        return card;
    };
    EXPECT_TRUE(later.EnsureCardPictures());
    EXPECT_EQ(drawn(later), drawn(now));
    EXPECT_TRUE(later.EnsureCardPictures());  // a second call loads nothing again

    ArtSelection narrowLibrary = own;
    narrowLibrary.CardFaceStyle = 35;  // narrow faces, from a library that is not there
    QStringList notices;
    CardArt missing;
    missing.notice = [&](const QString& text) { notices << text; };
    missing.ApplyWindowSize(narrowLibrary, QSize(), CardPictures::WhenNeeded);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(missing.CardWidth(), 126);
    EXPECT_FALSE(missing.EnsureCardPictures());
    EXPECT_EQ(notices, QStringList{"Can`t find the file QelCards06B.rcc"});
    EXPECT_EQ(missing.Selection().CardFaceStyle, 0);
    EXPECT_EQ(missing.CardWidth(), 146);
}

TEST(CardArtLibraries, OwnArtNeedsNoLibrary) {
    QStringList notices;
    CardArt art;
    art.notice = [&](const QString& text) { notices << text; };
    art.libraryPictures = [&](const QString& library, const QString&, QImage&) {
        notices << "asked " + library;
        return false;
    };
    art.ApplyWindowSize(ArtSelection{});
    EXPECT_TRUE(notices.isEmpty()) << notices.join("; ").toStdString();
    EXPECT_TRUE(art.LoadCardFaces());
}

TEST(CardArtLibraries, PurpleDesignWithoutItsLibraryFallsBackToTheTablePicture) {
    ArtSelection s;
    s.MainMenuDesign = s.TableDesign = s.AuxDesignPurple = 1;
    QStringList notices;
    CardArt art;
    art.notice = [&](const QString& text) { notices << text; };
    art.ApplyWindowSize(s);
    EXPECT_EQ(notices, QStringList({"Can`t find the file QelCGraph1.rcc"}));
    EXPECT_EQ(art.Selection().MainMenuDesign, 0);
    EXPECT_EQ(art.Selection().TableDesign, 0);
    EXPECT_EQ(art.Selection().AuxDesignPurple, 0);
    EXPECT_FALSE(art.TableBackground().isNull());
}

// A stand-in library: answers every name with a plain picture and records what was asked.
struct FakeLibrary {
    QStringList asked;
    bool operator()(const QString& library, const QString& resource, QImage& image) {
        asked << library + ":" + resource;
        const bool turned = resource.startsWith("Ob") && resource.contains("R");
        image = QImage(turned ? QSize(198, 126) : QSize(126, 198), QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30));
        return true;
    }
};

TEST(CardArtLibraries, NarrowLibraryFacesAtLargeSizeTakeNarrowBacks) {
    ArtSelection s;
    s.CardFaceStyle = 35;
    s.WindowSizeMode = 5;
    auto library = std::make_shared<FakeLibrary>();
    CardArt art;
    art.libraryPictures = [library](const QString& l, const QString& r, QImage& i) { return (*library)(l, r, i); };
    art.ApplyWindowSize(s);
    EXPECT_FALSE(art.WideFaces());
    EXPECT_EQ(art.CardWidth(), 126);
    EXPECT_EQ(art.CardHeight(), 198);
    EXPECT_EQ(art.FaceShift(), 5);
    EXPECT_TRUE(library->asked.contains("QelCards06B.rcc:Ch5APasB"));
    EXPECT_TRUE(library->asked.contains("QelCards06B.rcc:Ob01MoU"));
    EXPECT_TRUE(library->asked.contains("QelCards06B.rcc:Ob07SuRU"));
    // The stored ellipse is turned back: a pixel in it is the inverse of the stored colour.
    QImage cell(126, 198, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    QPainter p(&cell);
    art.DrawCard(p, 0, 0, MakeCard(9, 1));
    p.end();
    EXPECT_EQ(QColor(cell.pixel(99, 73)), QColor(245, 235, 225));
    EXPECT_EQ(QColor(cell.pixel(99, 180)), QColor(10, 20, 30));
}

TEST(CardArtDraw, SmallOutlineLeavesTheCornersOpen) {
    const CardArt art = ArtAt(1);
    QImage image(80, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 128, 0));
    QPainter p(&image);
    art.DrawSpecial(p, 3, 2, "--");
    p.end();
    const QColor black(0, 0, 0), table(0, 128, 0);
    EXPECT_EQ(QColor(image.pixel(3 + 2, 2)), black);
    EXPECT_EQ(QColor(image.pixel(3 + 68, 2)), black);
    EXPECT_EQ(QColor(image.pixel(3 + 1, 2)), table);
    EXPECT_EQ(QColor(image.pixel(3 + 69, 2)), table);
    EXPECT_EQ(QColor(image.pixel(3 + 70, 2 + 2)), black);
    EXPECT_EQ(QColor(image.pixel(3 + 70, 2 + 1)), table);
    EXPECT_EQ(QColor(image.pixel(3 + 70, 2 + 94)), table);
    EXPECT_EQ(QColor(image.pixel(3, 2 + 93)), black);
    EXPECT_EQ(QColor(image.pixel(3 + 35, 2 + 95)), black);
    // "--" is an empty frame; "##" draws nothing at all.
    EXPECT_EQ(QColor(image.pixel(3 + 35, 2 + 40)), table);
}

TEST(CardArtDraw, EmptyCodesDrawNothingAtLargerSizes) {
    const CardArt art = ArtAt(5);
    for (const char* code : {"##", "No", "--", "X#"}) {
        QImage image(160, 210, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0, 128, 0));
        const QImage before = image;
        QPainter p(&image);
        art.DrawSpecial(p, 0, 0, code);
        p.end();
        EXPECT_EQ(image, before) << code;
    }
}

TEST(CardArtDraw, ColouredCardFillsTheCell) {
    for (int mode : {1, 4}) {
        const CardArt art = ArtAt(mode);
        QImage image(art.CardWidth() + 4, art.CardHeight() + 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        art.DrawSpecial(p, 0, 0, "Xr");
        p.end();
        const QColor middle(image.pixel(art.CardWidth() / 2, art.CardHeight() / 2));
        EXPECT_GT(middle.red(), 150) << mode;
        EXPECT_LT(middle.green(), 100) << mode;
        EXPECT_EQ(QColor(image.pixel(art.CardWidth() + 2, art.CardHeight() / 2)), QColor(Qt::white)) << mode;
    }
}

}  // namespace
