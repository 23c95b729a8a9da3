// vardle-bench-window: times the main window as a player meets it.
//   start-up: from entering main() to the first painted window (settings read, art loaded);
//   repaint:  one full repaint of the dealt table: every element painted again and the window shows
//             them (what a new deal or a change of language costs);
//   expose:   the whole window composed and put on the screen, nothing painted again (what the
//             window costs when it is uncovered).
// Each as the median of many runs, with the CPU time it took.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/cpu_time.h"
#include "table/form1.h"
#include "tools/bench-table/bench_table.h"

using namespace vardle;

namespace {

const char* const Usage =
    "usage: vardle-bench-window [--mode 1..5] [--screen WxH] [--runs N]\n"
    "  e.g. full screen on 3840 x 2160: vardle-bench-window --mode 2 --screen 3840x2160";

void RepaintEverything(TForm1& form) {
    form.ApplyLanguage();  // repaints the panel and the speech boxes
    for (int s = 1; s <= 4; ++s) form.DrawHand(s, s == 4);
    form.DrawDeck();
    form.DrawDealPanel();
    form.DrawSeatPlates();
    QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);  // the window shows what changed
}

void PrintMedians(const char* name, int runs, const std::function<void()>& work) {
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        const std::int64_t cpuStart = ThreadCpuMicroseconds();
        work();
        cpu.push_back((ThreadCpuMicroseconds() - cpuStart) / 1e3);
        wall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%s-ms %.3f cpu-ms %.3f (median of %d runs)\n", name, bench::Median(wall), bench::Median(cpu), runs);
}

}  // namespace

int main(int argc, char** argv) {
    bench::SinceStartMs();
    bench::WindowBenchOptions options;
    if (!bench::ParseWindowBenchOptions(argc, argv, options, Usage)) return 2;
    bench::PrepareScreen(options);
    QApplication app(argc, argv);
    bench::BenchWindow window(options.mode);
    TForm1& form = window.form();
    std::printf("window %dx%d (device pixel ratio %.2f), platform %s\nstartup-ms %.1f\n", form.width(),
                form.height(), form.devicePixelRatioF(), qPrintable(QGuiApplication::platformName()),
                window.StartupMs());
    PrintMedians("repaint", options.runs, [&] { RepaintEverything(form); });
    PrintMedians("expose", options.runs, [&] { form.repaint(); });
    return 0;
}
