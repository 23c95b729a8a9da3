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
#include "table/main_menu.h"
#include "render/gif_encoder.h"

#include <QPainter>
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

// While the program has no menu GIFs of its own, the bench plays made ones of their size: 50
// frames of 160 x 200 with a picture that moves, so that each frame changes most of its pixels.
void GiveMenuGifs(TForm1& form) {
    MenuGifs& gifs = form.Menu().Gifs();
    if (gifs.First().FrameCount() > 0 && gifs.Second().FrameCount() > 0) return;
    GifEncoder encoder(MenuGifSize);
    QImage previous;
    for (int k = 0; k < 50; ++k) {
        QImage frame(MenuGifSize, QImage::Format_RGB32);
        QPainter p(&frame);
        QLinearGradient ground(0, 0, 160, 200);
        ground.setColorAt(0, QColor::fromHsv((k * 7) % 360, 200, 200));
        ground.setColorAt(1, QColor::fromHsv((k * 7 + 120) % 360, 200, 120));
        p.fillRect(frame.rect(), ground);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(20 + k * 2, 40 + (k * 5) % 120), 25, 35);
        p.end();
        encoder.AddFrame(frame, previous, 80);
        previous = frame;
    }
    const QByteArray gif = encoder.Finish();
    gifs.First().LoadData(gif);
    gifs.Second().LoadData(gif);
    gifs.Play();
    std::printf("menu GIFs: made ones (the program has none yet)\n");
}

// The menu's own work without showing it: one 20 ms tick (the six flames drawn on their
// candlesticks), and a whole build of the menu (as after a change of the window size).
void MeasureMenuWork(TForm1& form) {
    constexpr int Ticks = 1000, Builds = 20;
    double cpuStart = ProcessCpuMs();
    for (int tick = 0; tick < Ticks; ++tick) form.Timer1Timer();
    std::printf("menu tick alone: cpu-ms per tick %.3f\n", (ProcessCpuMs() - cpuStart) / Ticks);
    cpuStart = ProcessCpuMs();
    for (int build = 0; build < Builds; ++build) form.Menu().DrawMainMenu();
    std::printf("menu built: cpu-ms per build %.2f\n", (ProcessCpuMs() - cpuStart) / Builds);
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
    GiveMenuGifs(form);
    MeasureMenuWork(form);
    bench::BenchWindow::Settle();
    // The whole process while the menu shows: flames, the two GIFs taking turns, the clock.
    Measure("menu", options.runs);
    return 0;
}
