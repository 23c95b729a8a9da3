#include <QGuiApplication>
#include <gtest/gtest.h>

#include "assets/art_resources.h"

int main(int argc, char **argv) {
    // Test discovery runs this program without the test environment; it still needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vardle::initArtResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
