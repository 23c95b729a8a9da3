// vardle-bench-menu: the CPU the intro and the main menu take while they animate on their own,
// measured over a few seconds of the window's event loop each: CPU per 20 ms tick and the share
// of one core (the whole process, painting included).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "render/intro_animation.h"
#include "table/form1.h"
#include "tools/bench-table/bench_table.h"

using namespace vardle;

namespace {

const char* const Usage =
    "usage: vardle-bench-menu [--mode 1..5] [--screen WxH] [--runs SECONDS]\n"
    "  e.g. vardle-bench-menu --mode 5 --runs 10";

constexpr double TickMs = 20;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Measure(const char* name, int seconds) {
    const double cpuStart = ProcessCpuMs();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QApplication::exec();
    const double cpuMs = ProcessCpuMs() - cpuStart;
    const double wallMs = wall.nsecsElapsed() / 1e6;
    std::printf("%s: cpu-ms per tick %.3f, share of a core %.2f %% (%.1f s)\n", name, cpuMs / (wallMs / TickMs),
                100.0 * cpuMs / wallMs, wallMs / 1e3);
}

// The intro's own drawing, without the window: title, palette and sprites on the card.
void MeasureIntroTicks() {
    IntroAnimation intro(IntroTitle(0), 0, {}, QImage(), QStringLiteral("V 5.7f"));
    constexpr int Ticks = 1000;
    const double cpuStart = ProcessCpuMs();
    for (int tick = 0; tick < Ticks; ++tick) intro.Tick();
    std::printf("intro card alone: cpu-ms per tick %.3f\n", (ProcessCpuMs() - cpuStart) / Ticks);
}

}  // namespace

int main(int argc, char** argv) {
    bench::SinceStartMs();
    bench::WindowBenchOptions options;
    options.runs = 5;  // seconds of each measurement
    if (!bench::ParseWindowBenchOptions(argc, argv, options, Usage)) return 2;
    bench::PrepareScreen(options);
    QApplication app(argc, argv);
    bench::BenchWindow window(options.mode, bench::BenchStop::Intro);
    TForm1& form = window.form();
    std::printf("window %dx%d, platform %s\n", form.width(), form.height(), qPrintable(QGuiApplication::platformName()));
    MeasureIntroTicks();
    Measure("intro", options.runs);
    form.LeaveIntro();
    bench::BenchWindow::Settle();
    Measure("menu", options.runs);
    return 0;
}
