// GoogleTest entry with the QApplication that widgets need; headless unless a platform is chosen.
#include <QApplication>
#include <gtest/gtest.h>
#ifdef VARDLE_HAVE_ASSETS
#include "assets/art_resources.h"
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#ifdef VARDLE_HAVE_ASSETS
    vardle::initArtResources();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
