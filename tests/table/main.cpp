// The window's tests run on the offscreen platform, with the program folder in a scratch folder so
// that no real settings are read or written.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "sound/quiet_audio.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    vardle::QuietenAudioMessages();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    vardle::SetExecutableFolderOverride(folder.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
