// The card art through the resource libraries: every face style's tag rule and size suffix, the
// backs and their counts, the table pictures, the stored inverted ellipse, the fall-backs when a
// library or one of its pictures is missing, and a library replaced between two loads.
#include "platform/library_pictures.h"
#include "render/card_art_pixels.h"

#include "platform/paths.h"
#include "render/card_art.h"
#include "tests/platform/library_builder.h"

#include <QDir>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vardle;
using vardle::testing::BuildLibrary;
using vardle::testing::Encoded;
using vardle::testing::Filled;
using vardle::testing::LibraryFiles;

namespace {

const char* Suits[4] = {"Ch", "Bu", "Kr", "Pi"};
const char* Values[9] = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
const char* Marks[4] = {"Cher", "Bubi", "Kres", "Piki"};
const char* Backs[10] = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr", "Ob06Su", "Ob07Su", "Ob08XX", "Ob09XX", "Ob10XX"};

// A colour of its own for every card (value 1..9, suit 1..4) and every back.
QColor CardColour(int value, int suit) { return QColor(20 * value, 50 * suit, 90); }
QColor BackColour(int index) { return QColor(200, 15 * index, 40); }

// The art of one window size mode with the real library reader, in a program folder of its own.
class LibraryArt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath("program"));
        SetExecutableFolderOverride(Program());
        art_.libraryPictures = ReadLibraryPicture;
        art_.notice = [this](const QString& text) { notices_ << text; };
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }

    QString Program() const { return root_.filePath("program"); }
    void Build(const QString& library, const LibraryFiles& files) {
        const QString error = BuildLibrary(Program() + "/" + library + ".rcc", files);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    void Apply(ArtSelection s, int mode) {
        s.WindowSizeMode = mode;
        notices_.clear();
        art_.ApplyWindowSize(s);
    }
    QColor DrawnCard(int value, int suit, QPoint at) const {
        QImage cell(art_.CardWidth(), art_.CardHeight(), QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        art_.DrawCard(p, 0, 0, MakeCard(value, suit));
        p.end();
        return cell.pixelColor(at);
    }
    QColor DrawnBack(bool turned) const {
        const QSize size = turned ? QSize(art_.CardHeight(), art_.CardWidth()) : QSize(art_.CardWidth(), art_.CardHeight());
        QImage cell(size, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        QPainter p(&cell);
        art_.DrawCardBack(p, 0, 0, turned);
        p.end();
        return cell.pixelColor(size.width() / 2, size.height() / 2);
    }

    QTemporaryDir root_;
    CardArt art_;
    QStringList notices_;
};

// Literal names of a face style: the tags of its number cards, court cards, aces and small marks.
struct FaceNames {
    int style;
    const char* library;
    const char* pip;
    const char* court;
    const char* ace;
    const char* mark;
    bool wide;
};

// All faces and marks of a style; each card in its own colour, or all in `only` when it is given.
LibraryFiles FaceFiles(const FaceNames& f, bool small, QColor only = QColor()) {
    LibraryFiles files;
    const QString suffix = small ? "" : "B";
    const QSize size = small ? QSize(69, 94) : f.wide ? QSize(146, 198) : QSize(126, 198);
    for (int suit = 1; suit <= 4; ++suit) {
        for (int value = 1; value <= 9; ++value) {
            const char* tag = value <= 5 ? f.pip : value == 9 ? f.ace : f.court;
            const QString name = QString(Suits[suit - 1]) + Values[value - 1] + tag + suffix + ".png";
            files[name] = Encoded(FaceForLibrary(Filled(size, only.isValid() ? only : CardColour(value, suit)), small, f.wide), "PNG");
        }
        files[QString(Marks[suit - 1]) + f.mark + ".png"] = Encoded(Filled({20, 20}, only.isValid() ? only : CardColour(1, suit)), "PNG");
        files[QString(Marks[suit - 1]) + f.pip + "B.png"] = Encoded(Filled({40, 40}, only.isValid() ? only : CardColour(2, suit)), "PNG");
    }
    return files;
}

// The narrow backs of the program's own style, which narrow faces need at the larger sizes.
void AddNarrowOwnBacks(LibraryFiles& files) {
    for (int i = 1; i <= 7; ++i) {
        files[QString(Backs[i - 1]) + "U.png"] = Encoded(Filled({126, 198}, BackColour(i)), "PNG");
        files[QString(Backs[i - 1]) + "RU.png"] = Encoded(Filled({198, 126}, BackColour(i)), "PNG");
    }
}

TEST_F(LibraryArt, EveryTagRuleAndSizeSuffixReachesItsPictures) {
    const FaceNames cases[] = {
        {1, "QelCards06A", "Med", "Med", "Med", "Med", true},  {6, "QelCards06A", "Mod", "Cor", "Cor", "Mod", true},
        {7, "QelCards06A", "Mod", "Cro", "Mod", "Mod", true},  {10, "QelCards06A", "Mod", "His", "Mod", "Mod", true},
        {11, "QelCards06A", "Nat", "Nat", "Nat", "Mod", true}, {13, "QelCards06A", "Mod", "Par", "Mod", "Mod", true},
        {19, "QelCards06A", "Sea", "Cl2", "Sea", "Sea", true}, {20, "QelCards06A", "Sea", "Hea", "Sea", "Sea", true},
        {25, "QelCards06A", "Rhi", "Boy", "Boy", "Rhi", true}, {27, "QelCards06A", "Big", "USR", "USR", "Big", true},
        {28, "QelCards06A", "Pla", "Pla", "Pla", "Pla", false}, {35, "QelCards06B", "Pas", "Pas", "Pas", "Pas", false},
        {40, "QelCards06C", "Fra", "Fra", "Fra", "Fra", true}, {45, "QelCards06C", "Chi", "Chi", "Chi", "Chi", true},
        {47, "QelCards06C", "Cze", "Cze", "Cze", "Cze", false},
    };
    for (const FaceNames& f : cases) {
        for (int mode : {1, 5}) {
            SCOPED_TRACE(::testing::Message() << "style " << f.style << " mode " << mode);
            for (const char* library : {"QelCards06A", "QelCards06B", "QelCards06C"})
                QFile::remove(Program() + "/" + library + ".rcc");
            LibraryFiles files = FaceFiles(f, mode == 1);
            if (!f.wide && mode == 5) {
                LibraryFiles backs;
                AddNarrowOwnBacks(f.library == QString("QelCards06B") ? files : backs);
                if (!backs.isEmpty()) Build("QelCards06B", backs);
            }
            Build(f.library, files);
            ArtSelection s;
            s.CardFaceStyle = f.style;
            Apply(s, mode);
            EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
            EXPECT_EQ(art_.Selection().CardFaceStyle, f.style);
            EXPECT_EQ(art_.WideFaces(), f.wide);
            EXPECT_EQ(art_.CardWidth(), mode == 1 ? 71 : f.wide ? 146 : 126);
            // Inside and outside the stored ellipse alike the card shows its own colour.
            const QPoint inside = mode == 1 ? QPoint(40, 35) : QPoint(60, 70);
            const QPoint outside = mode == 1 ? QPoint(40, 85) : QPoint(60, 180);
            for (int value : {1, 5, 6, 8, 9})
                for (int suit : {1, 4}) {
                    EXPECT_EQ(DrawnCard(value, suit, inside), CardColour(value, suit)) << value << "/" << suit;
                    EXPECT_EQ(DrawnCard(value, suit, outside), CardColour(value, suit)) << value << "/" << suit;
                }
            EXPECT_EQ(art_.SmallSuitMark(3).pixelColor(10, 10), CardColour(1, 3));
            EXPECT_EQ(art_.LargeSuitMark(2).pixelColor(20, 20), CardColour(2, 2));
        }
    }
}

TEST_F(LibraryArt, BackStylesTakeTheirNamesCountsAndSuffixes) {
    const struct {
        int backStyle;
        const char* tag;
        int count;
        int faceStyle;
        int mode;
        const char* suffix;
        QSize size;
    } cases[] = {
        {1, "Cl1", 7, 0, 1, "", {69, 94}},      {4, "Cro", 7, 0, 5, "B", {146, 198}},
        {8, "Ani", 10, 0, 3, "B", {146, 198}},  {9, "Flo", 10, 35, 5, "U", {126, 198}},
        {11, "Oth", 10, 0, 1, "", {69, 94}},    {12, "Rus", 7, 47, 4, "U", {126, 198}},
        {0, "", 7, 35, 5, "U", {126, 198}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "back style " << c.backStyle << " mode " << c.mode);
        LibraryFiles backs;
        for (int i = 1; i <= c.count; ++i) {
            backs[QString(Backs[i - 1]) + c.tag + c.suffix + ".png"] = Encoded(Filled(c.size, BackColour(i)), "PNG");
            backs[QString(Backs[i - 1]) + c.tag + "R" + c.suffix + ".png"] =
                Encoded(Filled(c.size.transposed(), BackColour(i)), "PNG");
        }
        if (c.faceStyle) {
            const char* tag = c.faceStyle == 35 ? "Pas" : "Cze";
            const LibraryFiles faces = FaceFiles({c.faceStyle, "", tag, tag, tag, tag, false}, c.mode == 1);
            if (c.faceStyle == 35) backs.insert(faces);
            else Build("QelCards06C", faces);
        }
        Build("QelCards06B", backs);
        ArtSelection s;
        s.CardBackStyle = c.backStyle;
        s.CardFaceStyle = c.faceStyle;
        Apply(s, c.mode);
        EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
        EXPECT_EQ(art_.Selection().CardBackStyle, c.backStyle);
        EXPECT_EQ(art_.BackCount(), c.count);
        art_.ChooseCardBack(QDate(2024, 5, 15));  // a Wednesday
        const int index = art_.CardBackIndex();
        if (c.count == 7) {
            EXPECT_EQ(index, 3);
        }
        EXPECT_EQ(DrawnBack(false), BackColour(index));
        EXPECT_EQ(DrawnBack(true), BackColour(index));
    }
}

TEST_F(LibraryArt, TablePicturesAreNamedByPictureTintAndSize) {
    const struct {
        int picture, tint, mode;
        const char* name;
    } cases[] = {
        {1, 0, 1, "Fon01Gr"},  {3, 1, 1, "Fon03Re"},  {4, 2, 3, "Fon04OrB"}, {5, 3, 5, "Fon05YeB"},
        {2, 4, 4, "Fon02B1B"}, {7, 5, 1, "Fon07B2"},  {10, 6, 5, "Fon10FiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor colour(10 * c.picture, 30 * c.tint, 100);
        Build("QelBackG03", {{QString(c.name) + ".jpg", Encoded(Filled({76, 50}, colour), "JPEG")}});
        ArtSelection s;
        s.TableBackground = c.picture;
        s.TableBackgroundTint = c.tint;
        Apply(s, c.mode);
        EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
        EXPECT_EQ(art_.Selection().TableBackground, c.picture);
        const QImage& picture = art_.TableBackground();
        // The larger windows stretch the picture to the window; the design size shows it as stored.
        EXPECT_EQ(picture.size(), c.mode == 1 ? QSize(76, 50) : art_.ClientSize());
        const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        EXPECT_NEAR(centre.red(), colour.red(), 6);
        EXPECT_NEAR(centre.green(), colour.green(), 6);
    }
}

TEST_F(LibraryArt, PurpleDesignPictureComesFromTheGraphicsLibrary) {
    Build("QelCGraph1", {{"BGLilu.jpg", Encoded(Filled({760, 500}, QColor(120, 0, 200)), "JPEG")}});
    ArtSelection s;
    s.MainMenuDesign = s.TableDesign = s.AuxDesignPurple = 1;
    for (int mode : {1, 4}) {
        Apply(s, mode);
        EXPECT_TRUE(notices_.isEmpty()) << notices_.join("; ").toStdString();
        EXPECT_EQ(art_.Selection().MainMenuDesign, 1);
        EXPECT_EQ(art_.TableBackground().size(), art_.ClientSize());
        EXPECT_NEAR(art_.TableBackground().pixelColor(300, 200).blue(), 200, 8);
    }
}

TEST_F(LibraryArt, MissingLibraryOrPictureFallsBackToTheProgramsOwnArt) {
    ArtSelection s;
    s.CardFaceStyle = 3;
    Apply(s, 5);
    EXPECT_EQ(notices_, QStringList({"Can`t find the file QelCards06A.rcc"}));
    EXPECT_EQ(art_.Selection().CardFaceStyle, 0);
    EXPECT_EQ(DrawnCard(6, 2, {70, 100}).alpha(), 255) << "the program's own face is drawn";

    // The library is there but lacks one picture: the notice names it, and the same fall-back.
    const FaceNames med{1, "QelCards06A", "Med", "Med", "Med", "Med", true};
    LibraryFiles files = FaceFiles(med, false);
    files.remove("Pi5AMedB.png");
    Build("QelCards06A", files);
    s.CardFaceStyle = 1;
    Apply(s, 5);
    EXPECT_EQ(notices_, QStringList({"Can`t find the file QelCards06A.rcc/Pi5AMedB"}));
    EXPECT_EQ(art_.Selection().CardFaceStyle, 0);
    EXPECT_NE(DrawnCard(9, 4, {70, 100}), CardColour(9, 4));
    EXPECT_EQ(DrawnCard(9, 4, {70, 100}).alpha(), 255);

    // A damaged picture counts as missing.
    files = FaceFiles(med, false);
    files["Ch06MedB.png"] = "this is no PNG";
    Build("QelCards06A", files);
    Apply(s, 5);
    EXPECT_EQ(notices_, QStringList({"Can`t find the file QelCards06A.rcc/Ch06MedB"}));

    // A back style whose library lacks a turned back.
    LibraryFiles backs;
    for (int i = 1; i <= 10; ++i) backs[QString(Backs[i - 1]) + "Flo.png"] = Encoded(Filled({69, 94}, BackColour(i)), "PNG");
    Build("QelCards06B", backs);
    ArtSelection b;
    b.CardBackStyle = 9;
    Apply(b, 1);
    EXPECT_EQ(notices_, QStringList({"Can`t find the file QelCards06B.rcc/Ob01MoFloR"}));
    EXPECT_EQ(art_.Selection().CardBackStyle, 0);
    EXPECT_EQ(art_.BackCount(), 7);
    EXPECT_EQ(DrawnBack(false).alpha(), 255);
}

TEST_F(LibraryArt, ALibraryReplacedBetweenTwoLoadsIsReadAnew) {
    const FaceNames mod{2, "QelCards06A", "Mod", "Mod", "Mod", "Mod", true};
    Build("QelCards06A", FaceFiles(mod, true));
    ArtSelection s;
    s.CardFaceStyle = 2;
    Apply(s, 1);
    ASSERT_TRUE(notices_.isEmpty());
    EXPECT_EQ(DrawnCard(7, 3, {40, 35}), CardColour(7, 3));

    Build("QelCards06A", FaceFiles(mod, true, QColor(1, 2, 3)));
    EXPECT_TRUE(art_.LoadCardFaces());
    EXPECT_EQ(DrawnCard(7, 3, {40, 35}), QColor(1, 2, 3));
}

TEST_F(LibraryArt, TheReaderTakesEachPictureInItsKind) {
    const QImage blue = Filled({30, 20}, QColor(0, 0, 250));
    Build("QelCGraph1", {{"GFormSpeed.jpg", Encoded(blue, "JPEG")},
                         {"GFormSpeedRus.png", Encoded(blue, "PNG")},
                         {"GIcon48Speed.jpg", Encoded(blue, "JPEG")}});
    const auto read = ReadLibraryPicture;
    for (const char* name : {"GFormSpeed", "GFormSpeedRus", "GIcon48Speed"}) {
        QImage image;
        EXPECT_TRUE(read("QelCGraph1.rcc", name, image)) << name;
        EXPECT_EQ(image.size(), QSize(30, 20)) << name;
    }
    QImage image;
    EXPECT_TRUE(read("QelCGraph1.rcc", "GFormOpt", image));
    EXPECT_TRUE(image.isNull()) << "an opened library without the picture gives no picture";
    EXPECT_FALSE(read("QelCalendar01.rcc", "GFormOpt", image));
    const struct {
        const char* name;
        bool jpeg;
    } kinds[] = {{"Fon05YeB", true},    {"FonG", true},         {"BGLilu", true},     {"GFormWait", true},
                 {"GFormWaitEng", false}, {"GFormOptCze", false}, {"GIcon48WT", false}, {"Ch5AUSRB", false},
                 {"Ob03WeR", false}};
    for (const auto& k : kinds) EXPECT_EQ(IsJpegPicture(k.name), k.jpeg) << k.name;
}

TEST(StoredFaceEllipse, InvertsInsideOnlyAndTurnsBack) {
    for (bool small : {true, false})
        for (bool wide : {true, false}) {
            const QSize size = small ? QSize(69, 94) : wide ? QSize(146, 198) : QSize(126, 198);
            QImage face = Filled(size, QColor(10, 200, 30));
            const QImage stored = FaceForLibrary(face, small, wide);
            const QRect box = StoredFaceEllipse(small, wide);
            EXPECT_EQ(stored.pixelColor(box.center()), QColor(245, 55, 225));
            EXPECT_EQ(stored.pixelColor(box.left(), box.top()), QColor(10, 200, 30)) << "corner of the box is outside";
            EXPECT_EQ(stored.pixelColor(size.width() / 2, size.height() - 3), QColor(10, 200, 30));
            EXPECT_EQ(FaceForLibrary(stored, small, wide), face.convertToFormat(QImage::Format_ARGB32));
        }
}

}  // namespace
