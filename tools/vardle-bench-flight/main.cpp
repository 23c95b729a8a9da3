// vardle-bench-flight: card flights across the main window's dealt table at each of the six speeds.
//   single:  one card from the left hand to the right hand (the longest flight of one card);
//   trick:   a trick of four cards collected towards the top seat (without the rest afterwards).
// For each it prints the steps, the frames shown, the flight's duration, frames per second, the CPU
// time per frame (composing the frame and putting it on the window), the share of one core the whole
// flight took, and the start: from the call to the cards first shown.
//   --mode, --screen: the window size (see vardle-bench-window);
//   --shot FILE: also saves the window half-way through a single-card flight at speed 4;
//   --gif FILE: records the window as a deal is recorded (ten pictures a second) while the cards
//               fly, and writes the recording to FILE at the end.
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/cpu_time.h"
#include "platform/window_services.h"
#include "render/gif_recorder.h"
#include "render/sprites.h"
#include "table/form1.h"
#include "tools/bench-table/bench_table.h"

using namespace vardle;

namespace {

const char* const Usage =
    "usage: vardle-bench-flight [--mode 1..5] [--screen WxH] [--shot FILE] [--gif FILE]\n"
    "  e.g. full screen on 3840 x 2160: vardle-bench-flight --mode 2 --screen 3840x2160";

// A trick on the table: every seat in the deal, the last trick's four cards.
GameState WithTrick(GameState g) {
    for (int seat = 1; seat <= 4; ++seat) {
        g.Bid[seat] = BidHelp;
        g.LastTrick[seat] = CardFromNumber(seat);
    }
    return g;
}

void PrintRow(const char* kind, int speed, const FlightStats& s, std::int64_t cpuUs) {
    const double seconds = s.elapsedUs / 1e6;
    const double fps = seconds > 0 ? s.frames / seconds : 0;
    const double cpuPerFrame = s.frames > 0 ? double(s.cpuUs) / s.frames : 0;
    const double wallUs = s.startUs + s.elapsedUs;
    const double core = wallUs > 0 ? 100.0 * cpuUs / wallUs : 0;
    std::printf("%-6s speed %d  steps %4d  frames %4d  duration %7.1f ms  fps %6.1f  cpu/frame %7.1f us"
                "  core %5.1f %%  start %5.1f ms\n",
                kind, speed, s.steps, s.frames, s.elapsedUs / 1000.0, fps, cpuPerFrame, core, s.startUs / 1000.0);
}

// Saves the frame half-way through the flight under way, when a file is asked for.
class ShotServices : public QuietServices {
public:
    QString file;
    bool taken = false;
    void FlightFrame(QWidget* table, int frame, int frames) override {
        if (file.isEmpty() || taken || frame < frames / 2) return;
        taken = table->grab().save(file);
        std::printf("saved %s (frame %d of %d)\n", qPrintable(file), frame, frames);
    }
};

void SaveRecording(GifRecorder& recorder, const QString& file) {
    const QFileInfo target(file);
    const int frames = recorder.FrameCount();
    QElapsedTimer clock;
    clock.start();
    const GifSaved saved = recorder.Finish(target.absolutePath(), QDateTime::currentDateTime());
    const qint64 finishMs = clock.elapsed();
    if (saved.written) QFile::rename(saved.path, target.absoluteFilePath());
    std::printf("gif    frames %d  finish %lld ms  %s %s\n", frames, static_cast<long long>(finishMs),
                saved.written ? "written" : "NOT written:",
                saved.written ? qPrintable(target.absoluteFilePath()) : qPrintable(saved.reason));
}

template <typename Flight>
void Measure(const char* kind, int speed, Flight fly) {
    SharedPacingCounter() = 0;
    const std::int64_t cpuStart = ThreadCpuMicroseconds();
    const FlightStats stats = fly();
    PrintRow(kind, speed, stats, ThreadCpuMicroseconds() - cpuStart);
}

}  // namespace

int main(int argc, char** argv) {
    bench::SinceStartMs();
    bench::WindowBenchOptions options;
    if (!bench::ParseWindowBenchOptions(argc, argv, options, Usage, {"--shot", "--gif"})) return 2;
    bench::PrepareScreen(options);
    QApplication app(argc, argv);
    ShotServices services;
    InstallServices(&services);
    {
        bench::BenchWindow window(options.mode);
        TForm1& form = window.form();
        const CardArt& art = form.art();
        const TableLayout& layout = form.layout();
        const GameState g = WithTrick(form.table().g);
        std::printf("table %dx%d, card %dx%d, platform %s\n", form.width(), form.height(), art.CardWidth(),
                    art.CardHeight(), qPrintable(QGuiApplication::platformName()));
        const QPoint from = HandCentre(art, layout, 1), to = HandCentre(art, layout, 3);
        GifRecorder recorder(&form);
        if (options.extras.count("--gif")) recorder.Start(GifSource::ClientArea, 100);
        for (int speed = 1; speed <= 6; ++speed) {
            services.file = speed == 4 ? options.extras["--shot"] : QString();
            services.taken = false;
            Measure("single", speed, [&] { return FlyCard(&form, art, from, to, MakeCard(9, 4), speed); });
        }
        services.file.clear();
        for (int speed = 1; speed <= 6; ++speed) {
            Measure("trick", speed, [&] {
                const MultiFlight trick = TrickCollection(art, layout, g, form.size(), 2, 1);
                return FlyCards(&form, art, trick, speed);
            });
        }
        if (recorder.Recording()) SaveRecording(recorder, options.extras["--gif"]);
    }
    InstallServices(nullptr);
    return 0;
}
