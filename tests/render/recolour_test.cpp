#include "render/recolour.h"

#include <gtest/gtest.h>

namespace vardle {
namespace {

struct SchemeCase {
    TColorSB scheme;
    QRgb in;
    QRgb out;
};

class RecolourScheme : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(RecolourScheme, MapsChannels) {
    const SchemeCase c = GetParam();
    EXPECT_EQ(RecolourColour(c.in, c.scheme, 0), c.out)
        << "scheme " << c.scheme << " gave " << std::hex << RecolourColour(c.in, c.scheme, 0);
}

// The highlight RGB(232,173,173) of the classic middle and a body red through all eight schemes.
INSTANTIATE_TEST_SUITE_P(
    Highlight, RecolourScheme,
    ::testing::Values(SchemeCase{DRed, qRgb(232, 173, 173), qRgb(232, 173, 173)},
                      SchemeCase{DGreen, qRgb(232, 173, 173), qRgb(173, 232, 173)},
                      SchemeCase{DBlue, qRgb(232, 173, 173), qRgb(173, 232, 232)},
                      SchemeCase{DNavy, qRgb(232, 173, 173), qRgb(173, 173, 232)},
                      SchemeCase{DYellow, qRgb(232, 173, 173), qRgb(232, 232, 173)},
                      SchemeCase{DViolet, qRgb(232, 173, 173), qRgb(232, 173, 232)},
                      // B' = round(121.1) = 121, G' = 121 + round(111 * 0.4 = 44.4) = 165
                      SchemeCase{DOrang, qRgb(232, 173, 173), qRgb(232, 165, 121)},
                      // round(0.7 * 232 = 162.4) = 162
                      SchemeCase{DCards, qRgb(232, 173, 173), qRgb(162, 0, 232)}));

INSTANTIATE_TEST_SUITE_P(
    BodyRed, RecolourScheme,
    ::testing::Values(SchemeCase{DGreen, qRgb(153, 34, 34), qRgb(34, 153, 34)},
                      SchemeCase{DBlue, qRgb(153, 34, 34), qRgb(34, 153, 153)},
                      SchemeCase{DNavy, qRgb(153, 34, 34), qRgb(34, 34, 153)},
                      SchemeCase{DYellow, qRgb(153, 34, 34), qRgb(153, 153, 34)},
                      SchemeCase{DViolet, qRgb(153, 34, 34), qRgb(153, 34, 153)},
                      // B' = round(23.8) = 24, G' = 24 + round(129 * 0.4 = 51.6) = 76
                      SchemeCase{DOrang, qRgb(153, 34, 34), qRgb(153, 76, 24)},
                      // 0.7 * 135 = 94.5 rounds to the even 94
                      SchemeCase{DCards, qRgb(135, 91, 91), qRgb(94, 0, 135)},
                      // orange leaves colours that are not red-dominated alone
                      SchemeCase{DOrang, qRgb(100, 100, 50), qRgb(100, 100, 50)},
                      SchemeCase{DOrang, qRgb(100, 50, 100), qRgb(100, 50, 100)},
                      SchemeCase{DOrang, qRgb(10, 200, 30), qRgb(10, 200, 30)}));

struct LightCase {
    QRgb in;
    TColorSB scheme;
    int light;
    QRgb out;
};

class RecolourLight : public ::testing::TestWithParam<LightCase> {};

TEST_P(RecolourLight, LightensTowardsWhite) {
    const LightCase c = GetParam();
    EXPECT_EQ(RecolourColour(c.in, c.scheme, c.light), c.out) << std::hex << RecolourColour(c.in, c.scheme, c.light);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecolourLight,
    ::testing::Values(LightCase{qRgb(128, 0, 0), DRed, 50, qRgb(192, 128, 128)},  // 191.5 -> 192, 127.5 -> 128
                      LightCase{qRgb(128, 0, 0), DRed, 100, qRgb(255, 255, 255)},
                      LightCase{qRgb(128, 0, 0), DRed, 0, qRgb(128, 0, 0)},
                      // 1 + 254 * 0.1 = 26.4 -> 26; 0 + 25.5 -> 26 (even); 3 + 25.2 -> 28
                      LightCase{qRgb(1, 0, 3), DRed, 10, qRgb(26, 26, 28)},
                      // the scheme first, then the lightening: (0,128,0) lightened by 50
                      LightCase{qRgb(128, 0, 0), DGreen, 50, qRgb(128, 192, 128)}));

TEST(RecolourColour, KeepsAlpha) {
    EXPECT_EQ(qAlpha(RecolourColour(qRgba(200, 10, 10, 77), DBlue, 30)), 77);
}

QImage PictureOf(std::initializer_list<QRgb> pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (QRgb p : pixels) image.setPixel(x++, 0, p);
    return image;
}

TEST(RecolourPng, ClassicStyleChangesEveryPixel) {
    QImage image = PictureOf({qRgb(200, 0, 0), qRgb(40, 40, 40), qRgba(255, 255, 255, 0)});
    RecolourPng(image, DCards, false, 0);
    EXPECT_EQ(image.pixel(0, 0), qRgb(140, 0, 200));
    EXPECT_EQ(image.pixel(1, 0), qRgb(28, 0, 40));
    EXPECT_EQ(image.pixel(2, 0), qRgba(178, 0, 255, 0));
}

TEST(RecolourPng, NewStyleCardsTouchesOnlyTheRedBody) {
    // distance from pure red: (200,0,0) 55, (255,120,120) ~170, (255,130,130) ~184, grey far away
    QImage image = PictureOf({qRgb(200, 0, 0), qRgb(255, 120, 120), qRgb(255, 130, 130), qRgb(40, 40, 40)});
    RecolourPng(image, DCards, true, 0);
    EXPECT_EQ(image.pixel(0, 0), qRgb(120, 0, 200));
    EXPECT_EQ(image.pixel(1, 0), qRgb(153, 84, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgb(255, 130, 130));
    EXPECT_EQ(image.pixel(3, 0), qRgb(40, 40, 40));
}

TEST(RecolourPng, NewStyleSwapsEverywhereButLightensOnlyTheBody) {
    QImage image = PictureOf({qRgb(200, 0, 0), qRgb(40, 40, 40)});
    RecolourPng(image, DGreen, true, 50);
    EXPECT_EQ(image.pixel(0, 0), qRgb(128, 228, 128));  // (0,200,0) lightened: 127.5 -> 128, 227.5 -> 228
    EXPECT_EQ(image.pixel(1, 0), qRgb(40, 40, 40));     // swapped (no visible change), not lightened
}

TEST(RecolourPng, ClassicStyleLightensEverything) {
    QImage image = PictureOf({qRgb(40, 40, 40)});
    RecolourPng(image, DRed, false, 50);
    EXPECT_EQ(image.pixel(0, 0), qRgb(148, 148, 148));  // 147.5 -> 148
}

}  // namespace
}  // namespace vardle
