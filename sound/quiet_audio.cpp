#include "sound/quiet_audio.h"

#include <QString>
#include <QtGlobal>

namespace vardle {
namespace {

QtMessageHandler previousHandler = nullptr;

// What Qt Multimedia (6.4, GStreamer) says on a machine without a sound server, whatever is played.
bool AboutMissingAudio(const QString& message) {
    return message.startsWith(QLatin1String("PulseAudioService:")) ||
           message == QLatin1String("No audio device detected");
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) && AboutMissingAudio(message)) return;
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void QuietenAudioMessages() {
    // OpenAL Soft reads its log level when GStreamer first loads it.
    if (qEnvironmentVariableIsEmpty("ALSOFT_LOGLEVEL")) qputenv("ALSOFT_LOGLEVEL", "0");
    const QtMessageHandler current = qInstallMessageHandler(Filter);
    if (current != Filter) previousHandler = current;
}

}  // namespace vardle
