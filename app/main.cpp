// Vardle: the program entry.
#include <QApplication>

#include "platform/window_services.h"
#include "render/desktop_services.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/quiet_audio.h"
#include "table/form1.h"
#include "platform/program_identity.h"
#include "self_check.h"

int main(int argc, char** argv) {
    if (const auto code = vardle::RunCommandLine(argc, argv)) return *code;
    // Qt Multimedia's FFmpeg back end crashes on a machine without audio; GStreamer does not.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    vardle::QuietenAudioMessages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardle"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vardle::ProgramDesktopId));
    vardle::DesktopServices desktop;
    vardle::InstallServices(&desktop);
    vardle::TForm1 form;
    form.UseMusic(std::make_unique<vardle::MusicPlayer>(vardle::MakeFluidSynthSong()));
    form.UsePlaylist(new vardle::PlaylistPlayer);
    form.move(0, 0);
    form.show();
    const int code = app.exec();
    vardle::InstallServices(nullptr);
    return code;
}
