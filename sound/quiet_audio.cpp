#include "sound/quiet_audio.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace vardle {
namespace {

QtMessageHandler previousHandler = nullptr;

bool AboutMissingAudio(const QMessageLogContext& context, const QString& message) {
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    return category.startsWith("qt.multimedia") || message.startsWith(QLatin1String("PulseAudioService:"));
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) && AboutMissingAudio(context, message)) return;
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

void QuietenAudioMessages() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // OpenAL Soft reads its log level when GStreamer first loads it.
    if (qEnvironmentVariableIsEmpty("ALSOFT_LOGLEVEL")) qputenv("ALSOFT_LOGLEVEL", "0");
    previousHandler = qInstallMessageHandler(Filter);
}

}  // namespace vardle
