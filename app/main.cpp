// Vardle: the program entry.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include "platform/paths.h"
#include "platform/program_identity.h"
#include "platform/window_services.h"
#include "club/library_download.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/quiet_audio.h"
#include "sound/sound_board.h"
#include "self_check.h"
#include "table/form1.h"

namespace {

// The desktop icon drawn beside the program (a build) or installed under <prefix>/share/icons; the
// desktop's icon theme comes first.
QIcon ProgramIcon() {
    const QString id = QString::fromLatin1(vardle::ProgramDesktopId);
    QIcon icon = QIcon::fromTheme(id);
    if (!icon.isNull()) return icon;
    for (const QString& folder : vardle::ProgramDataFolders())
        for (const QString& icons : {folder + QStringLiteral("/icons"), folder + QStringLiteral("/../icons")})
            for (int size : {16, 24, 32, 48, 64, 128, 256}) {
                const QString file = QStringLiteral("%1/hicolor/%2x%2/apps/%3.png").arg(icons).arg(size).arg(id);
                if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
            }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto code = vardle::RunCommandLine(argc, argv)) return *code;
    // Qt Multimedia's FFmpeg back end crashes on a machine without audio; GStreamer does not.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    vardle::QuietenAudioMessages();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vardle"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(vardle::ProgramDesktopId));
    QApplication::setWindowIcon(ProgramIcon());
    // The sound effects on the desktop's sound server: made here so that their thread and stream end
    // before the application does.
    vardle::SoundBoard sounds(vardle::MakeSoundServerSink("Vardle sounds"));
    vardle::club::ClubDesktopServices desktop(sounds);  // libraries come from the window's club server
    vardle::InstallServices(&desktop);
    vardle::TForm1 form;
    desktop.UseClub(&form.Club());
    form.UseSounds(&sounds);
    form.UseMusic(std::make_unique<vardle::MusicPlayer>(vardle::MakeFluidSynthSong()));
    form.UsePlaylist(new vardle::PlaylistPlayer);
    form.UseClubServerForRadio();
    form.move(0, 0);
    form.show();
    const int code = app.exec();
    vardle::InstallServices(nullptr);
    return code;
}
