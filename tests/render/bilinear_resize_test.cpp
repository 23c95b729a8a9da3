#include "render/bilinear_resize.h"

#include <gtest/gtest.h>

namespace vardle {
namespace {

TEST(ResizePngBilinear, RejectsPaletteAndGreyPictures) {
    for (QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_Mono}) {
        QImage source(4, 4, format);
        source.fill(0);
        const BilinearResult result = ResizePngBilinear(source, 8, 8);
        EXPECT_FALSE(result.ok()) << format;
        EXPECT_EQ(result.error, "Only COLOR_RGBALPHA and COLOR_RGB formats are supported");
        EXPECT_TRUE(result.image.isNull());
    }
}

TEST(ResizePngBilinear, TinyTargetLeavesThePictureUnchanged) {
    QImage source(5, 3, QImage::Format_ARGB32);
    source.fill(qRgb(10, 20, 30));
    for (QSize target : {QSize(1, 10), QSize(10, 1), QSize(0, 0)}) {
        const BilinearResult result = ResizePngBilinear(source, target.width(), target.height());
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.image.size(), QSize(5, 3));
    }
}

TEST(ResizePngBilinear, KeepsCornersAndInterpolatesBetweenThem) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(200, 0, 0));
    source.setPixel(0, 1, qRgb(0, 100, 0));
    source.setPixel(1, 1, qRgb(200, 100, 40));
    const BilinearResult result = ResizePngBilinear(source, 5, 3);
    ASSERT_TRUE(result.ok());
    const QImage& out = result.image;
    ASSERT_EQ(out.size(), QSize(5, 3));
    EXPECT_EQ(out.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(4, 0), qRgb(200, 0, 0));
    EXPECT_EQ(out.pixel(0, 2), qRgb(0, 100, 0));
    EXPECT_EQ(out.pixel(4, 2), qRgb(200, 100, 40));
    EXPECT_EQ(out.pixel(1, 0), qRgb(50, 0, 0));
    EXPECT_EQ(out.pixel(2, 1), qRgb(100, 50, 10));
}

TEST(ResizePngBilinear, ShrinksAndKeepsTransparency) {
    QImage source(9, 9, QImage::Format_ARGB32);
    source.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 9; ++y) source.setPixel(8, y, qRgba(255, 0, 0, 255));
    const BilinearResult result = ResizePngBilinear(source, 3, 3);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(qAlpha(result.image.pixel(0, 1)), 0);
    EXPECT_EQ(result.image.pixel(2, 1), qRgba(255, 0, 0, 255));
}

}  // namespace
}  // namespace vardle
