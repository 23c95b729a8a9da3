// vardle-bench-window: times the main window as a player meets it.
//   start-up: from entering main() to the first painted window (settings read, art loaded);
//   repaint:  one full repaint of the dealt table at 1520 x 1000 (every element painted again and
//             the window composed), as the median of many runs.
// Prints "startup-ms <n>" and "repaint-ms <median> (<runs> runs)".
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/paths.h"
#include "records/settings.h"
#include "table/form1.h"

namespace {
QElapsedTimer sinceStart;
}

int main(int argc, char** argv) {
    sinceStart.start();
    QApplication app(argc, argv);
    QTemporaryDir folder;  // no real settings are read or written
    vardle::SetExecutableFolderOverride(folder.path());
    vardle::TForm1 form;
    form.show();
    while (!form.IntroShown() || sinceStart.elapsed() == 0) QApplication::processEvents();
    // The first paint reads the settings and loads the art; it is done when the window size is applied.
    for (int i = 0; i < 1000 && form.art().ClientSize().isEmpty(); ++i) QApplication::processEvents();
    form.FirstPaint();
    form.repaint();
    const double startupMs = sinceStart.nsecsElapsed() / 1e6;

    vardle::CurrentSettings().SaluteButtons = 0;
    form.LeaveIntro();
    form.ApplyWindowSize(5);
    form.OpenTableForNewPlayer();
    std::vector<double> runs;
    for (int i = 0; i < 101; ++i) {
        QElapsedTimer t;
        t.start();
        form.ApplyLanguage();  // repaints the panel and the speech boxes
        for (int s = 1; s <= 4; ++s) form.DrawHand(s, s == 4);
        form.DrawDeck();
        form.DrawDealPanel();
        form.DrawSeatPlates();
        form.repaint();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("startup-ms %.1f\nrepaint-ms %.3f (%zu runs)\n", startupMs, runs[runs.size() / 2], runs.size());
    form.hide();
    return 0;
}
