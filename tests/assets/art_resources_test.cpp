// The compiled-in pictures: every name the table asks for exists at its size, and the pictures
// hold the properties the painters rely on (black corner pixels, transparent corners, colours).
#include "assets/art_resources.h"
#include "test_print.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Expected {
    QString name;
    QSize size;
};

const QStringList SuitKeys{"Ch", "Bu", "Kr", "Pi"};
const QStringList ValueParts{"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
const QStringList BackNames{"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th", "Ob05Fr", "Ob06Su", "Ob07Su"};
const QSize SmallCard(69, 94), LargeCard(146, 198);

const QStringList MenuLanguageCodes{"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"};

std::vector<Expected> expectedPictures() {
    std::vector<Expected> list;
    for (const QString &suit : SuitKeys)
        for (const QString &value : ValueParts) {
            list.push_back({suit + value, SmallCard});
            list.push_back({suit + value + "B", LargeCard});
            list.push_back({suit + value + "B@2x", LargeCard * 2});
        }
    for (const QString &mark : QStringList{"Cher", "Bubi", "Kres", "Piki"}) {
        list.push_back({mark, QSize(20, 20)});
        list.push_back({QString(mark) + "B", QSize(40, 40)});
    }
    for (const QString &back : BackNames) {
        list.push_back({back, SmallCard});
        list.push_back({back + "R", SmallCard.transposed()});
        list.push_back({back + "B", LargeCard});
        list.push_back({back + "RB", LargeCard.transposed()});
        list.push_back({back + "B@2x", LargeCard * 2});
        list.push_back({back + "RB@2x", LargeCard.transposed() * 2});
    }
    for (const QString &special : QStringList{"GCard0", "GKnockY", "GKnockN", "GCardBlack", "GCardRed", "GCardNavy", "GCardGreen",
                                   "GCardYellow", "GCardViolet", "GCardAqua", "GCardOrang"}) {
        list.push_back({QString(special) + "Sm", SmallCard});
        list.push_back({QString(special) + "Bg", LargeCard});
    }
    for (const QString &box : QStringList{"SPBlue", "SPGreen", "SPRed", "SPYellow", "SPFiolet"}) {
        list.push_back({box, QSize(160, 20)});
        list.push_back({QString(box) + "B", QSize(320, 40)});
    }
    const std::vector<Expected> table{
        {"FonG", QSize(760, 500)},         {"FonGB", QSize(1520, 1000)},     {"TabloSm", QSize(155, 95)},
        {"TabloBg", QSize(310, 190)},      {"GKolodaSmall", QSize(58, 25)},  {"GKolodaSmallB", QSize(116, 50)},
        {"GKolodaLarge", QSize(60, 60)},   {"GKolodaLargeB", QSize(120, 120)}, {"RamkaABSm", QSize(110, 160)},
        {"RamkaABBg", QSize(220, 320)},    {"Hand_UpSm", QSize(20, 30)},     {"Hand_RightSm", QSize(30, 20)},
        {"Hand_Up", QSize(40, 60)},        {"Hand_Right", QSize(60, 40)},    {"ZvezdaRSm", QSize(24, 24)},
        {"ZvezdaYSm", QSize(24, 24)},      {"ZvezdaR", QSize(50, 50)},       {"ZvezdaY", QSize(50, 50)},
        {"MP_Play", QSize(60, 60)},        {"MP_Pause", QSize(60, 60)},      {"MP_Next", QSize(60, 60)},
        {"MP_Volume", QSize(60, 60)},      {"GTimerY", QSize(88, 60)},       {"GTimerR", QSize(88, 60)},
    };
    list.insert(list.end(), table.begin(), table.end());
    for (const QString &style : QStringList{"R", "Q"})
        for (auto [rows, cap] : {std::pair{29, 8}, std::pair{44, 13}, std::pair{59, 17}})
            for (const QString &part : QStringList{"_L", "_R", "_2"})
                list.push_back({style + QString::number(rows) + part, QSize(cap, rows)});
    // The flags of the language list and the card-face list, at twice the list's 14 x 12.
    for (const char *code : {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor"})
        list.push_back({QStringLiteral("FlagO") + code, QSize(28, 24)});
    // The menu's clock and statistics panel.
    for (const char *prefix : {"GBClock", "GRClock", "GAClock", "GGClock", "GYClock", "GVClock", "GNClock"})
        for (const QString &glyph : QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "M"})
            list.push_back({prefix + glyph, QSize(19, 40)});
    const std::vector<Expected> clock{{"GBClockP", QSize(5, 18)}, {"GClockBG", QSize(115, 64)},
                                      {"Windows", QSize(16, 16)}};
    list.insert(list.end(), clock.begin(), clock.end());
    // The main menu's stills (its animations are listed in menuAnimations()).
    list.push_back({"GTitle", QSize(600, 180)});
    for (const QString &code : MenuLanguageCodes) {
        list.push_back({"Cap" + code, QSize(800, 140)});
        list.push_back({"Elite" + code, QSize(700, 80)});
        list.push_back({"Net__" + code, QSize(700, 80)});
    }
    const std::vector<Expected> menu{
        {"SvLeft", QSize(100, 200)},   {"SvRight", QSize(100, 200)},   {"PngMenu1", QSize(160, 200)},
        {"PngMenu2", QSize(160, 200)}, {"AdvGiftR", QSize(48, 48)},    {"AdvGiftG", QSize(48, 48)},
        {"Android", QSize(48, 48)},    {"GooglePlay", QSize(48, 48)},  {"Earth48", QSize(48, 48)},
        {"Stats", QSize(48, 48)},      {"HelpIcon48", QSize(48, 48)},  {"Tour48", QSize(48, 48)},
        {"Account48", QSize(48, 48)},  {"LampR24", QSize(24, 24)},     {"LampY24", QSize(24, 24)},
        {"LampG24", QSize(24, 24)},    {"GPolkaNw", QSize(220, 54)},   {"GRadioA", QSize(146, 70)},
        {"GRadioB", QSize(146, 70)},   {"GRadioR", QSize(146, 70)},    {"GRadioG", QSize(146, 70)},
        {"GNews072", QSize(72, 54)},   {"GChat072", QSize(72, 54)},
    };
    list.insert(list.end(), menu.begin(), menu.end());
    for (int frame = 0; frame < 6; ++frame) list.push_back({"Flame" + QString::number(frame), QSize(20, 30)});
    // The intro's logo and the four pictures that run round its ring.
    list.push_back({"Logo", QSize(36, 36)});
    for (int sprite = 1; sprite <= 4; ++sprite) list.push_back({"IntroSprite" + QString::number(sprite), QSize(60, 70)});
    return list;
}

QImage load(const QString &name) { return QImage(vardle::artResourcePath(name)); }

bool isRed(QRgb c) { return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60; }

int countPixels(const QImage &img, bool (*test)(QRgb)) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += test(img.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST(ArtResources, EveryPictureExistsAtItsSize) {
    for (const Expected &e : expectedPictures()) {
        const QImage img = load(e.name);
        ASSERT_FALSE(img.isNull()) << e.name << " is missing";
        EXPECT_EQ(img.size(), e.size) << e.name;
    }
}

TEST(ArtResources, NoPictureBeyondTheList) {
    QSet<QString> expected;
    for (const Expected &e : expectedPictures()) expected.insert(QFileInfo(vardle::artResourcePath(e.name)).fileName());
    for (const char *animation : {"GifMenu1", "GifMenu2", "GSirenaB", "GSirenaR"})
        expected.insert(QString::fromLatin1(animation) + ".gif");
    const QStringList present = QDir(QStringLiteral(":/art")).entryList(QDir::Files);
    EXPECT_EQ(present.size(), expected.size());
    for (const QString &file : present) EXPECT_TRUE(expected.contains(file)) << file;
}

// The table's outline around a small card has cut corners; the card's own corner pixels close them.
TEST(ArtResources, SmallCardsCloseTheOutlineCorners) {
    for (const QString &name : QStringList{"Ch06", "Pi5A", "Kr3Q", "Ob04Th", "GCard0Sm", "GCardRedSm"}) {
        const QImage img = load(name);
        for (QPoint corner : {QPoint(0, 0), QPoint(68, 0), QPoint(0, 93), QPoint(68, 93)})
            EXPECT_EQ(img.pixel(corner), qRgb(0, 0, 0)) << name << " at " << corner.x() << "," << corner.y();
        EXPECT_EQ(qAlpha(img.pixel(34, 47)), 255) << name;
    }
}

// A twice-as-large twin is the same picture drawn with more pixels: halved, it is its large card
// within a small difference everywhere (edges differ by antialiasing only).
TEST(ArtResources, TwiceLargeCardsAreTheirLargeCardsSharper) {
    for (const QString &name : QStringList{"Ch06B", "Pi5AB", "Kr3QB", "Bu2JB", "Ob04ThB", "Ob01MoRB"}) {
        const QImage large = load(name).convertToFormat(QImage::Format_ARGB32);
        const QImage twice = load(name + "@2x").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(twice.size(), large.size() * 2) << name;
        const QImage halved = twice.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double difference = 0;
        for (int y = 0; y < large.height(); ++y)
            for (int x = 0; x < large.width(); ++x) {
                const QRgb a = large.pixel(x, y), b = halved.pixel(x, y);
                difference += std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        EXPECT_LT(difference / (large.width() * large.height()), 12.0) << name;
    }
}

TEST(ArtResources, LargeCardsHaveRoundedTransparentCorners) {
    for (const QString &name : QStringList{"Ch06B", "Pi5AB", "Kr3QB", "Ob04ThB", "GKnockYBg"}) {
        const QImage img = load(name);
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(img.pixel(145, 197)), 0) << name;
        EXPECT_EQ(qAlpha(img.pixel(73, 99)), 255) << name;
        EXPECT_LT(qGray(img.pixel(73, 0)), 80) << name << ": outline at the top edge";
    }
}

TEST(ArtResources, RedSuitsAreRedAndBlackSuitsAreNot) {
    for (const QString &value : QStringList{"06", "10", "5A"}) {
        EXPECT_GT(countPixels(load("Ch" + QString(value)), isRed), 40) << value;
        EXPECT_GT(countPixels(load("Bu" + QString(value) + "B"), isRed), 100) << value;
        EXPECT_EQ(countPixels(load("Kr" + QString(value)), isRed), 0) << value;
        EXPECT_EQ(countPixels(load("Pi" + QString(value) + "B"), isRed), 0) << value;
    }
}

// More pips make more ink: a wrong pip layout (a missing or doubled pip) breaks the order.
TEST(ArtResources, PipCardsGainInkWithTheirRank) {
    auto ink = [](const QImage &img) {
        return countPixels(img, [](QRgb c) { return qAlpha(c) == 255 && qGray(c) < 128; });
    };
    for (const QString &suffix : QStringList{"", "B"}) {
        int previous = 0;
        for (const QString &value : QStringList{"06", "07", "08", "09", "10"}) {
            const int now = ink(load("Pi" + value + suffix));
            EXPECT_GT(now, previous) << value << suffix;
            previous = now;
        }
    }
}

TEST(ArtResources, TurnedBacksAreTheUprightBacksTurned) {
    for (const QString &back : BackNames)
        for (const QString &suffix : QStringList{"", "B"}) {
            const QImage upright = load(back + suffix).convertToFormat(QImage::Format_ARGB32);
            const QImage turned = load(back + "R" + suffix).convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(upright.transformed(QTransform().rotate(90)), turned) << back;
        }
}

TEST(ArtResources, WeekdayBacksDiffer) {
    for (int a = 0; a < BackNames.size(); ++a)
        for (int b = a + 1; b < BackNames.size(); ++b) EXPECT_NE(load(BackNames[a]), load(BackNames[b]));
}

TEST(ArtResources, ClassicButtonMiddleCarriesTheRowColours) {
    const QRgb rows29[] = {qRgb(128, 0, 0),   qRgb(17, 0, 0),    qRgb(135, 91, 91), qRgb(232, 173, 173),
                           qRgb(223, 163, 163), qRgb(215, 153, 153), qRgb(207, 145, 145), qRgb(200, 136, 136),
                           qRgb(194, 127, 127), qRgb(188, 117, 117), qRgb(184, 108, 108), qRgb(180, 99, 99),
                           qRgb(178, 89, 89), qRgb(176, 80, 80),   qRgb(152, 36, 36), qRgb(136, 0, 0),
                           qRgb(144, 0, 0),   qRgb(153, 0, 0),    qRgb(161, 0, 0),   qRgb(170, 0, 0),
                           qRgb(178, 0, 0),   qRgb(187, 0, 0),    qRgb(195, 0, 0),   qRgb(204, 0, 0),
                           qRgb(212, 0, 0),   qRgb(221, 0, 0),    qRgb(229, 0, 0),   qRgb(238, 0, 0),
                           qRgb(128, 0, 0)};
    const QImage middle = load("R29_2");
    for (int r = 0; r < 29; ++r)
        for (int x = 0; x < middle.width(); ++x) ASSERT_EQ(middle.pixel(x, r), rows29[r]) << "row " << r + 1;
}

// Rows named explicitly for the taller bands; the rest fade between them.
TEST(ArtResources, TallerButtonMiddlesKeepTheirNamedRows) {
    struct Row { const char *name; int row; QRgb colour; };
    const Row rows[] = {
        {"R44_2", 1, qRgb(128, 0, 0)},   {"R44_2", 2, qRgb(11, 0, 0)},     {"R44_2", 3, qRgb(132, 93, 93)},
        {"R44_2", 4, qRgb(239, 180, 180)}, {"R44_2", 22, qRgb(175, 74, 74)}, {"R44_2", 23, qRgb(153, 34, 34)},
        {"R44_2", 24, qRgb(136, 0, 0)},  {"R44_2", 43, qRgb(244, 0, 0)},   {"R44_2", 44, qRgb(128, 0, 0)},
        {"R59_2", 1, qRgb(128, 0, 0)},   {"R59_2", 2, qRgb(9, 0, 0)},      {"R59_2", 3, qRgb(131, 94, 94)},
        {"R59_2", 4, qRgb(243, 183, 183)}, {"R59_2", 29, qRgb(172, 71, 71)}, {"R59_2", 30, qRgb(150, 33, 33)},
        {"R59_2", 31, qRgb(132, 0, 0)},  {"R59_2", 58, qRgb(246, 0, 0)},   {"R59_2", 59, qRgb(128, 0, 0)},
    };
    for (const Row &r : rows) EXPECT_EQ(load(r.name).pixel(0, r.row - 1), r.colour) << r.name << " row " << r.row;
    for (const char *name : {"R44_2", "R59_2"}) {
        const QImage img = load(name);
        const int redStart = img.height() == 44 ? 24 : 31;
        for (int r = redStart; r < img.height() - 1; ++r) {
            const int step = qRed(img.pixel(0, r)) - qRed(img.pixel(0, r - 1));
            EXPECT_TRUE(img.height() == 44 ? (step == 5 || step == 6) : (step == 4 || step == 5)) << name << " row " << r + 1;
        }
    }
}

// Caps meet the middle without a seam: the cap's inner column has the middle's colours.
TEST(ArtResources, CapsMeetTheMiddle) {
    for (const QString &style : QStringList{"R", "Q"})
        for (const QString &rows : QStringList{"29", "44", "59"}) {
            const QImage left = load(style + rows + "_L"), right = load(style + rows + "_R");
            const QImage middle = load(style + rows + "_2");
            for (int y = 1; y < middle.height() - 1; ++y) {
                EXPECT_EQ(left.pixel(left.width() - 1, y), middle.pixel(0, y)) << style << rows << " row " << y;
                EXPECT_EQ(right.pixel(0, y), middle.pixel(0, y)) << style << rows << " row " << y;
            }
            EXPECT_EQ(qAlpha(left.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(right.pixel(right.width() - 1, 0)), 0);
        }
}

} // namespace

namespace {

// Schemes recolour the new-style pictures only near pure red; the whole body must be that close.
TEST(ArtResources, NewStyleBodyStaysNearPureRed) {
    for (const QString &name : QStringList{"Q29_L", "Q29_R", "Q29_2", "Q44_L", "Q44_2", "Q59_R", "Q59_2"}) {
        const QImage img = load(name).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                if (qAlpha(c) < 255) continue;
                const double distance = std::hypot(qRed(c) - 255.0, qGreen(c), qBlue(c));
                ASSERT_LT(distance, 180.0) << name << " at " << x << "," << y;
            }
    }
}

} // namespace
