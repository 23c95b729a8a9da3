// The club's tests run on the offscreen platform, with the program folder in a scratch folder so
// that no real settings or user file are read or written.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/paths.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/program"));
    vardle::SetExecutableFolderOverride(folder.path() + QStringLiteral("/program"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
