// The main menu's pictures as the menu uses them: the animations decode with their frame counts,
// the flames keep the keyed ground, the candle tops sit under the flame points, the red lettering
// gives the colour variants something to recolour, and the overlays stay inside their area.
#include "assets/art_resources.h"
#include "test_print.h"

#include <QFile>
#include <QImage>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

QImage load(const QString &name) { return QImage(vardle::artResourcePath(name)).convertToFormat(QImage::Format_ARGB32); }

// ---- GIF decoding through giflib, from the compiled-in bytes ----

struct Reader {
    QByteArray bytes;
    int position = 0;
};

int readBytes(GifFileType *gif, GifByteType *into, int length) {
    auto *reader = static_cast<Reader *>(gif->UserData);
    const int n = std::min(length, int(reader->bytes.size()) - reader->position);
    std::memcpy(into, reader->bytes.constData() + reader->position, std::size_t(std::max(n, 0)));
    reader->position += std::max(n, 0);
    return std::max(n, 0);
}

struct GifCloser {
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct DecodedGif {
    Reader reader;  // lives as long as the handle reads from it
    GifHandle gif;
};

std::unique_ptr<DecodedGif> decodeGif(const QString &name) {
    auto decoded = std::make_unique<DecodedGif>();
    QFile file(QStringLiteral(":/art/") + name + QStringLiteral(".gif"));
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    decoded->reader.bytes = file.readAll();
    int error = 0;
    decoded->gif.reset(DGifOpen(&decoded->reader, &readBytes, &error));
    if (!decoded->gif || DGifSlurp(decoded->gif.get()) != GIF_OK) return nullptr;
    return decoded;
}

// The frames as a viewer shows them: each frame's rectangle laid over what stands, see-through
// pixels left as they are, and a frame that asks for it cleared before the next one.
std::vector<QImage> shownFrames(GifFileType *gif) {
    std::vector<QImage> shown;
    QImage canvas(gif->SWidth, gif->SHeight, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    for (int index = 0; index < gif->ImageCount; ++index) {
        const SavedImage &frame = gif->SavedImages[index];
        const GifImageDesc &desc = frame.ImageDesc;
        const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, index, &control);
        for (int y = 0; y < desc.Height; ++y)
            for (int x = 0; x < desc.Width; ++x) {
                const int i = frame.RasterBits[y * desc.Width + x];
                if (i == control.TransparentColor) continue;
                const GifColorType c = map->Colors[i];
                canvas.setPixel(desc.Left + x, desc.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        shown.push_back(canvas.copy());
        if (control.DisposalMode == DISPOSE_BACKGROUND) canvas.fill(Qt::transparent);
    }
    return shown;
}

double meanDifference(const QImage &a, const QImage &b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

struct AnimationCase {
    const char *name;
    QSize size;
    int frames;
    bool seeThrough;
};

const AnimationCase Animations[] = {
    {"GifMenu1", QSize(160, 200), 50, false},
    {"GifMenu2", QSize(160, 200), 50, false},
    {"GSirenaB", QSize(30, 33), 8, true},
    {"GSirenaR", QSize(30, 33), 8, true},
};

TEST(MenuAnimations, DecodeWithTheirSizeAndFrameCount) {
    for (const AnimationCase &c : Animations) {
        const auto decoded = decodeGif(c.name);
        ASSERT_TRUE(decoded) << c.name << " does not decode";
        GifFileType *gif = decoded->gif.get();
        EXPECT_EQ(QSize(gif->SWidth, gif->SHeight), c.size) << c.name;
        ASSERT_EQ(gif->ImageCount, c.frames) << c.name;
        for (int i = 0; i < gif->ImageCount; ++i) {
            GraphicsControlBlock control{};
            ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK) << c.name << " frame " << i;
            EXPECT_GE(control.DelayTime, 6) << c.name << " frame " << i;   // hundredths of a second
            EXPECT_LE(control.DelayTime, 12) << c.name << " frame " << i;
            EXPECT_EQ(control.TransparentColor != NO_TRANSPARENT_COLOR, c.seeThrough) << c.name;
            const GifImageDesc &desc = gif->SavedImages[i].ImageDesc;
            EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(QRect(desc.Left, desc.Top, desc.Width, desc.Height)))
                << c.name << " frame " << i << " reaches outside the picture";
        }
    }
}

// Every frame shows something new: a frame equal to the one before would be a pause in the loop.
TEST(MenuAnimations, EveryFrameMoves) {
    for (const AnimationCase &c : Animations) {
        const auto decoded = decodeGif(c.name);
        ASSERT_TRUE(decoded) << c.name;
        const std::vector<QImage> frames = shownFrames(decoded->gif.get());
        for (std::size_t i = 0; i < frames.size(); ++i)
            EXPECT_NE(frames[i], frames[(i + 1) % frames.size()]) << c.name << " frame " << i << " and the next";
        if (c.seeThrough) continue;
        for (const QImage &frame : frames)
            EXPECT_EQ(qAlpha(frame.pixel(c.size.width() / 2, c.size.height() / 2)), 255) << c.name << ": a hole";
    }
}

TEST(MenuAnimations, SirensStandOnASeeThroughGround) {
    for (const char *name : {"GSirenaB", "GSirenaR"}) {
        const auto decoded = decodeGif(name);
        ASSERT_TRUE(decoded) << name;
        const std::vector<QImage> frames = shownFrames(decoded->gif.get());
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const QImage &frame = frames[i];
            for (QPoint corner : {QPoint(0, 0), QPoint(29, 0)}) EXPECT_EQ(qAlpha(frame.pixel(corner)), 0) << name << " frame " << i;
            EXPECT_EQ(qAlpha(frame.pixel(15, 20)), 255) << name << ": the dome";
        }
    }
    // Blue for news, red for chat: the dome's middle over the frames.
    auto domeColour = [](const char *name) {
        const auto decoded = decodeGif(name);
        long r = 0, b = 0;
        for (const QImage &frame : decoded ? shownFrames(decoded->gif.get()) : std::vector<QImage>()) {
            const QRgb c = frame.pixel(15, 20);
            r += qRed(c);
            b += qBlue(c);
        }
        return std::pair{r, b};
    };
    EXPECT_GT(domeColour("GSirenaB").second, domeColour("GSirenaB").first);
    EXPECT_GT(domeColour("GSirenaR").first, domeColour("GSirenaR").second);
}

// The still shown under an animation is its first frame (within the GIF's palette).
TEST(MenuAnimations, StillsAreTheFirstFrames) {
    for (int scene = 1; scene <= 2; ++scene) {
        const auto decoded = decodeGif("GifMenu" + QString::number(scene));
        ASSERT_TRUE(decoded) << scene;
        const QImage still = load("PngMenu" + QString::number(scene));
        const std::vector<QImage> frames = shownFrames(decoded->gif.get());
        ASSERT_EQ(frames.size(), 50u);
        EXPECT_LT(meanDifference(frames[0], still), 3.0) << scene;
        EXPECT_GT(meanDifference(frames[25], still), 1.0) << scene << ": frame 25 is no still";
    }
}

// ---- Candlesticks and flames ----

const QRgb FlameGround = qRgb(0, 128, 0);

TEST(MenuFlames, KeepTheOpaqueGroundAtTheirEdgesAndAFlameInside) {
    for (int frame = 0; frame < 6; ++frame) {
        const QImage flame = load("Flame" + QString::number(frame));
        for (QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 29), QPoint(19, 29)})
            EXPECT_EQ(flame.pixel(corner), FlameGround) << "Flame" << frame;
        int lit = 0, fringe = 0;
        for (int y = 0; y < flame.height(); ++y)
            for (int x = 0; x < flame.width(); ++x) {
                const QRgb c = flame.pixel(x, y);
                EXPECT_EQ(qAlpha(c), 255) << "Flame" << frame << " at " << x << "," << y;
                if (c == FlameGround) continue;
                if (qRed(c) > 200 && qGreen(c) > 100) ++lit;
                // A half-green pixel would show a green seam once the ground is keyed out.
                if (qGreen(c) > qRed(c) && qGreen(c) > qBlue(c)) ++fringe;
            }
        EXPECT_GT(lit, 40) << "Flame" << frame;
        EXPECT_EQ(fringe, 0) << "Flame" << frame;
    }
    EXPECT_NE(load("Flame0"), load("Flame3"));
}

// The menu puts each 20 x 30 flame with its top left at a point; the candle's top stands under the
// flame's lower middle and nothing of the candlestick hides the flame.
TEST(MenuFlames, CandleTopsStandUnderTheFlamePoints) {
    const QPoint points[] = {QPoint(16, 15), QPoint(41, 1), QPoint(66, 15)};
    for (const char *name : {"SvLeft", "SvRight"}) {
        const QImage stick = load(name);
        EXPECT_EQ(qAlpha(stick.pixel(0, 0)), 0) << name;
        for (QPoint point : points) {
            const QPoint base = point + QPoint(10, 30);
            EXPECT_EQ(qAlpha(stick.pixel(base + QPoint(0, 3))), 255) << name << ": candle under " << point.x();
            EXPECT_EQ(qAlpha(stick.pixel(base + QPoint(0, -12))), 0) << name << ": flame room at " << point.x();
            EXPECT_EQ(qAlpha(stick.pixel(base + QPoint(-9, 3))), 0) << name << ": candle narrower than the flame";
        }
    }
}

// ---- Lettering ----

const QStringList Codes{"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"};

struct Ink {
    int opaque = 0;       // alpha above 200
    int redDominant = 0;  // of those: red well above green and blue
};

Ink inkOf(const QImage &img) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) <= 200) continue;
            ++ink.opaque;
            if (qRed(c) > qGreen(c) + 40 && qRed(c) > qBlue(c) + 40) ++ink.redDominant;
        }
    return ink;
}

// The colour variants change only red-dominant pixels (or swap channels): red lettering on a
// see-through ground is what makes the seven looks differ.
TEST(MenuLettering, CaptionsAndBannersAreRedOnSeeThroughGround) {
    for (const QString &prefix : {QStringLiteral("Cap"), QStringLiteral("Elite"), QStringLiteral("Net__")})
        for (const QString &code : Codes) {
            const QImage img = load(prefix + code);
            const Ink ink = inkOf(img);
            EXPECT_GT(ink.opaque, img.width() * img.height() / 20) << prefix << code << " is nearly blank";
            EXPECT_GT(ink.redDominant, ink.opaque * 9 / 10) << prefix << code;
            for (QPoint corner : {QPoint(0, 0), QPoint(img.width() - 1, img.height() - 1)})
                EXPECT_EQ(qAlpha(img.pixel(corner)), 0) << prefix << code;
        }
}

// The line "card game" under the name is there in every language, in its own script.
TEST(MenuLettering, CaptionsCarryTheLineUnderTheName) {
    for (const QString &code : Codes) {
        const Ink line = inkOf(load("Cap" + code).copy(0, 108, 800, 32));
        EXPECT_GT(line.opaque, 400) << "Cap" << code;
    }
}

// Each language has its own texts: a caption that fell back to another language's (or lost its
// script) would equal it. The Latin names share "Vardle", so they differ in the line under it.
TEST(MenuLettering, EveryLanguageHasItsOwnLettering) {
    for (const QString &prefix : {QStringLiteral("Cap"), QStringLiteral("Net__")})
        for (int a = 0; a < Codes.size(); ++a)
            for (int b = a + 1; b < Codes.size(); ++b)
                EXPECT_NE(load(prefix + Codes[a]), load(prefix + Codes[b])) << prefix << Codes[a] << " vs " << Codes[b];
    // The name line of the Russian and Chinese captions differs from the Latin one.
    const QRect nameLine(0, 0, 800, 96);
    EXPECT_NE(load("CapRus").copy(nameLine), load("CapEng").copy(nameLine));
    EXPECT_NE(load("CapChi").copy(nameLine), load("CapEng").copy(nameLine));
    EXPECT_EQ(load("CapDeu").copy(nameLine), load("CapEng").copy(nameLine));
}

TEST(MenuLettering, TitleIsGold) {
    const QImage title = load("GTitle");
    int gold = 0;
    for (int y = 0; y < title.height(); ++y)
        for (int x = 0; x < title.width(); ++x) {
            const QRgb c = title.pixel(x, y);
            if (qAlpha(c) > 200 && qRed(c) > 180 && qGreen(c) > 120 && qBlue(c) < qGreen(c) - 50) ++gold;
        }
    EXPECT_GT(gold, 5000);
    EXPECT_EQ(qAlpha(title.pixel(0, 0)), 0);
}

// ---- Icons, lamps and overlays ----

// Mean colour of the opaque pixels in a square around a point.
QRgb meanColour(const QImage &img, QPoint centre, int radius) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = centre.y() - radius; y <= centre.y() + radius; ++y)
        for (int x = centre.x() - radius; x <= centre.x() + radius; ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) < 200) continue;
            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
        }
    return n == 0 ? qRgba(0, 0, 0, 0) : qRgb(int(r / n), int(g / n), int(b / n));
}

enum class Hue { Red, Yellow, Green, Blue };

bool hasHue(QRgb c, Hue hue) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    switch (hue) {
    case Hue::Red: return r > g + 60 && r > b + 60;
    case Hue::Yellow: return r > b + 60 && g > b + 60;
    case Hue::Green: return g > r + 40 && g > b + 40;
    case Hue::Blue: return b > r + 40 && b > g;
    }
    return false;
}

TEST(MenuIcons, CarryTheirColours) {
    struct Case { const char *name; QPoint at; int radius; Hue hue; };
    const Case cases[] = {
        {"LampR24", {12, 12}, 3, Hue::Red},      {"LampY24", {12, 12}, 3, Hue::Yellow},
        {"LampG24", {12, 12}, 3, Hue::Green},    {"AdvGiftR", {13, 36}, 3, Hue::Red},
        {"AdvGiftG", {13, 36}, 3, Hue::Green},   {"HelpIcon48", {8, 24}, 2, Hue::Blue},
        {"Tour48", {24, 12}, 3, Hue::Yellow},    {"Earth48", {24, 40}, 2, Hue::Blue},
    };
    for (const Case &c : cases) {
        const QRgb colour = meanColour(load(c.name), c.at, c.radius);
        EXPECT_TRUE(hasHue(colour, c.hue)) << c.name << " shows " << qRed(colour) << "," << qGreen(colour) << "," << qBlue(colour);
    }
}

TEST(MenuIcons, StandOnASeeThroughGround) {
    for (const char *name : {"AdvGiftR", "AdvGiftG", "Android", "GooglePlay", "Earth48", "Stats", "HelpIcon48", "Tour48",
                             "Account48", "LampR24", "GPolkaNw", "GRadioA", "GNews072", "GChat072"}) {
        const QImage img = load(name);
        const Ink ink = inkOf(img);
        EXPECT_GT(ink.opaque, img.width() * img.height() / 5) << name << " is nearly blank";
        EXPECT_EQ(qAlpha(img.pixel(0, 0)) == 0 || qAlpha(img.pixel(img.width() - 1, 0)) == 0, true) << name;
    }
}

// The menu lays the account lamp over the icon's top right quarter: the bust keeps mostly clear of it.
TEST(MenuIcons, AccountBustLeavesTheLampQuarter) {
    const QImage quarter = load("Account48").copy(24, 0, 24, 24);
    EXPECT_LT(inkOf(quarter).opaque, 24 * 24 / 8);
    EXPECT_GT(inkOf(load("Account48").copy(0, 24, 48, 24)).opaque, 24 * 48 / 2);
}

// The radio's status pictures cover only the dial and the lamp and say their state by the lamp.
TEST(MenuIcons, RadioOverlaysCoverOnlyTheDialAndLamp) {
    const QRect area(84, 10, 54, 48);
    struct Case { const char *name; bool (*lampSays)(QRgb); };
    const Case cases[] = {
        {"GRadioB", [](QRgb c) { return qGray(c) < 80; }},  // unavailable: a dark lamp
        {"GRadioR", [](QRgb c) { return hasHue(c, Hue::Red); }},
        {"GRadioG", [](QRgb c) { return hasHue(c, Hue::Green); }},
    };
    for (const Case &c : cases) {
        const QImage img = load(c.name);
        int outside = 0, inside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool covered = qAlpha(img.pixel(x, y)) > 0;
                (area.contains(x, y) ? inside : outside) += covered ? 1 : 0;
            }
        EXPECT_EQ(outside, 0) << c.name;
        EXPECT_GT(inside, 300) << c.name;
        EXPECT_TRUE(c.lampSays(meanColour(img, QPoint(111, 46), 2))) << c.name;
    }
}

} // namespace
