// The filter over the message handler: the known lines of a machine without a sound server are left
// out, Qt Multimedia's real errors and everything else reach the handler below it.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include "sound/quiet_audio.h"

namespace {

QStringList reached;

void Capture(QtMsgType, const QMessageLogContext&, const QString& message) { reached.append(message); }

Q_LOGGING_CATEGORY(playerCategory, "qt.multimedia.player")

TEST(QuietAudio, OnlyTheMissingSoundServerIsLeftOut) {
    reached.clear();
    const QtMessageHandler before = qInstallMessageHandler(Capture);
    vardle::QuietenAudioMessages();
    vardle::QuietenAudioMessages();  // again: still one filter, over Capture

    qWarning("PulseAudioService: pa_context_connect() failed");
    qWarning("No audio device detected");
    qCWarning(playerCategory, "Warning: \"Failed to connect: Connection refused\"");
    qCWarning(playerCategory, "Unable to set the pipeline to the paused state.");
    qWarning("the playlist's page is not UTF-8");
    qCritical("PulseAudioService: a critical line is never left out");

    // Back to the filter over the default output, as the suite's main set it up.
    qInstallMessageHandler(nullptr);
    vardle::QuietenAudioMessages();
    ASSERT_NE(before, nullptr);

    EXPECT_EQ(reached, (QStringList{"Warning: \"Failed to connect: Connection refused\"",
                                    "Unable to set the pipeline to the paused state.",
                                    "the playlist's page is not UTF-8",
                                    "PulseAudioService: a critical line is never left out"}));
}

}  // namespace
