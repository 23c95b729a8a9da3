// The libraries that vardle-libraries builds beside the program, read through the card art as the
// program reads them: every face style the free decks fill, every back style at every suffix,
// every table picture in every tint and both sizes, and the purple design.
#include "platform/paths.h"
#include "render/card_art.h"
#include "platform/library_pictures.h"
#include "render/card_art_pixels.h"

#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

#include <set>

using namespace vardle;

namespace {

// The styles the free decks draw (docs/card-decks.md); every other style falls back.
const std::set<int> FilledFaceStyles = {1, 2, 3, 4, 8, 14, 16, 21, 24, 29, 31, 32, 35, 46, 47};

class BuiltLibraries : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = QStringLiteral(VARDLE_LIBRARY_FOLDER);
        for (const char* name : {"QelCards06A", "QelCards06B", "QelCards06C", "QelBackG03", "QelCGraph1"})
            if (!QFileInfo::exists(folder + "/" + name + ".rcc"))
                GTEST_SKIP() << name << ".rcc has not been built (target vardle-libraries)";
        SetExecutableFolderOverride(folder);
        art_.libraryPictures = ReadLibraryPicture;
        art_.notice = [this](const QString& text) { notices_ << text; };
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }

    void Apply(ArtSelection s, int mode) {
        s.WindowSizeMode = mode;
        notices_.clear();
        art_.ApplyWindowSize(s);
    }
    // True when the card's middle shows something other than a blank or transparent cell.
    bool CardShowsAFace(Card card) const {
        QImage cell(art_.CardWidth(), art_.CardHeight(), QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        art_.DrawCard(p, 0, 0, card);
        p.end();
        std::set<QRgb> colours;
        for (int y = 0; y < cell.height(); y += 3)
            for (int x = 0; x < cell.width(); x += 3) colours.insert(cell.pixel(x, y));
        return cell.pixelColor(cell.width() / 2, cell.height() - 8).alpha() == 255 && colours.size() > 8;
    }

    CardArt art_;
    QStringList notices_;
};

TEST_F(BuiltLibraries, FilledFaceStylesLoadAndTheOthersFallBackWithANotice) {
    for (int style = 1; style <= 47; ++style)
        for (int mode : {1, 4, 5}) {
            SCOPED_TRACE(::testing::Message() << "face style " << style << " mode " << mode);
            ArtSelection s;
            s.CardFaceStyle = style;
            Apply(s, mode);
            if (FilledFaceStyles.count(style)) {
                EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
                EXPECT_EQ(art_.Selection().CardFaceStyle, style);
                EXPECT_EQ(art_.WideFaces(), IsWideFaceStyle(style));
                for (int n : {1, 20, 36}) EXPECT_TRUE(CardShowsAFace(CardFromNumber(n))) << n;
                EXPECT_FALSE(art_.SmallSuitMark(1).isNull());
                EXPECT_FALSE(art_.LargeSuitMark(4).isNull());
            } else {
                ASSERT_EQ(notices_.size(), 1);
                // The library is there; the notice names the picture it lacks.
                EXPECT_TRUE(notices_[0].startsWith("Can`t find the file " + FaceLibrary(style) + "/"))
                    << notices_[0].toStdString();
                EXPECT_EQ(art_.Selection().CardFaceStyle, 0);
                EXPECT_TRUE(CardShowsAFace(CardFromNumber(36)));
            }
        }
}

TEST_F(BuiltLibraries, EveryBackStyleLoadsAtEverySuffix) {
    for (int back = 0; back <= 12; ++back)
        for (const auto& [face, mode] : {std::pair{0, 1}, std::pair{0, 5}, std::pair{35, 3}, std::pair{47, 5}}) {
            SCOPED_TRACE(::testing::Message() << "back style " << back << " face style " << face << " mode " << mode);
            ArtSelection s;
            s.CardBackStyle = back;
            s.CardFaceStyle = face;
            Apply(s, mode);
            EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
            EXPECT_EQ(art_.Selection().CardBackStyle, back);
            EXPECT_EQ(art_.BackCount(), BackCountOfStyle(back));
        }
}

TEST_F(BuiltLibraries, EveryTablePictureAndTintLoadsAtBothSizes) {
    for (int picture = 1; picture <= 10; ++picture)
        for (int tint = 0; tint <= 6; ++tint)
            for (int mode : {1, 3}) {
                SCOPED_TRACE(::testing::Message() << "picture " << picture << " tint " << tint << " mode " << mode);
                ArtSelection s;
                s.TableBackground = picture;
                s.TableBackgroundTint = tint;
                Apply(s, mode);
                EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
                EXPECT_EQ(art_.TableBackground().size(), art_.ClientSize());
            }
    ArtSelection purple;
    purple.MainMenuDesign = purple.TableDesign = purple.AuxDesignPurple = 1;
    Apply(purple, 1);
    EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
    EXPECT_EQ(art_.TableBackground().size(), QSize(760, 500));
}

}  // namespace
