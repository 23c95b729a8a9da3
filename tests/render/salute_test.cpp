#include "render/salute.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/library_pictures.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

class Salute : public ::testing::Test {
protected:
    // The strip the graphics library holds for the test; a null picture stands for no library.
    void GiveStrip(const QImage& strip) {
        services_.libraryPicture = [strip](const QString& library, const QString& resource, QImage& image) {
            if (strip.isNull() || library != GraphicsLibrary || resource != "GTouch") return false;
            image = strip;
            return true;
        };
    }
    testing::TestServices services_;

    static bool OverlayVisible() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "SaluteOverlay" && w->isVisible()) return true;
        return false;
    }
};

TEST_F(Salute, WithoutTheGraphicsLibraryNothingHappens) {
    GiveStrip(QImage());
    EXPECT_EQ(PlaySalute(), 0);
    EXPECT_FALSE(OverlayVisible());
}

TEST_F(Salute, TheRealLibrariesAreNotBesideTheTests) {
    EXPECT_EQ(PlaySalute(), 0);
}

TEST_F(Salute, ADamagedStripIsRefused) {
    QImage strip(500, 100, QImage::Format_ARGB32);  // five frames instead of thirty
    strip.fill(Qt::red);
    GiveStrip(strip);
    EXPECT_EQ(PlaySalute(), 0);
    EXPECT_FALSE(OverlayVisible());
}

TEST_F(Salute, PlaysAllFramesWhileOtherWorkGoesOn) {
    QImage strip(SaluteFrameCount * SaluteFrameSize, SaluteFrameSize, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    GiveStrip(strip);
    int ticks = 0;
    int nestedFrames = -1;
    bool overlaySeen = false;
    QTimer other;
    QObject::connect(&other, &QTimer::timeout, [&] {
        ++ticks;
        overlaySeen = overlaySeen || OverlayVisible();
        if (nestedFrames < 0) nestedFrames = PlaySalute();
    });
    other.start(5);
    EXPECT_EQ(PlaySalute(), SaluteFrameCount);
    other.stop();
    EXPECT_GT(ticks, 0) << "the event loop kept running during the effect";
    EXPECT_TRUE(overlaySeen);
    EXPECT_EQ(nestedFrames, 0) << "a salute started during a salute is dropped";
    EXPECT_FALSE(OverlayVisible());
}

}  // namespace
}  // namespace vardle
