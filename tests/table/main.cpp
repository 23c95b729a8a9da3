// The window's tests run on the offscreen platform, with the program folder inside a scratch folder
// (the shared files, one folder up, land in the scratch folder too) so that no real settings are read
// or written.
#include <QApplication>
#include <QDir>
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
    const QString program = folder.filePath(QStringLiteral("program"));
    QDir().mkpath(program);
    vardle::SetExecutableFolderOverride(program);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
