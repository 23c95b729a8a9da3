// GoogleTest entry with the application whose event loop waiting clips keep turning.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "sound/quiet_audio.h"

int main(int argc, char** argv) {
    // The program's own choices: GStreamer, and no chatter about a missing sound server.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    vardle::QuietenAudioMessages();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
