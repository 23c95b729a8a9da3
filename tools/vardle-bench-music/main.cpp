// vardle-bench-music [SECONDS]: the share of one core the process spends in each state of the
// background song, measured over SECONDS (default 10) with getrusage. It plays through the desktop's
// sound server (PULSE_SERVER names another); without one the song is silent and costs nothing.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sound/audio_sink.h"
#include "sound/music.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The share of a core spent while `seconds` pass.
double ShareOfACore(int seconds) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    QThread::sleep(seconds);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (CpuSeconds() - cpu) / wall;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const char* server = vardle::ProbeSoundServer() == vardle::SoundServer::Answers ? "answers" : "none";
    std::printf("sound server: %s; sound font: %s\n", server, qPrintable(vardle::GeneralMidiSoundFont()));
    QTemporaryDir folder;
    vardle::MusicPlayer music(vardle::MakeFluidSynthSong());
    music.Prepare(folder.filePath(QStringLiteral("temp4_25.mid")));
    std::printf("%-28s %6.2f %% of a core\n", "song never started", ShareOfACore(seconds));
    music.SetMusic(true);
    QThread::sleep(2);  // the sound font is read
    std::printf("%-28s %6.2f %% of a core\n", "song playing", ShareOfACore(seconds));
    music.SetMusic(false);
    QThread::msleep(500);
    std::printf("%-28s %6.2f %% of a core\n", "song stopped (at the table)", ShareOfACore(seconds));
    music.SetMusic(true);
    QThread::sleep(1);
    music.SetMusic(false);
    std::printf("%-28s %6.2f %% of a core\n", "stopped again", ShareOfACore(seconds));
    return 0;
}
