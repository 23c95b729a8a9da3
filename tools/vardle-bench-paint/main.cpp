// vardle-bench-paint: the median time of one full repaint of the table's elements, and on request
// pictures of the painted table.
//   vardle-bench-paint [--mode 1..5] [--runs N] [--shots DIR]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "assets/art_resources.h"
#include "table_scene.h"

using namespace vardle;

namespace {

void SaveShots(const QString& dir) {
    QDir().mkpath(dir);
    struct Shot {
        int mode;
        QSize fullScreen;
        const char* name;
    };
    const Shot shots[] = {{1, {}, "table-760x500.png"},   {3, {}, "table-990x650.png"},
                          {4, {}, "table-1290x850.png"},  {5, {}, "table-1520x1000.png"},
                          {2, {1366, 768}, "table-full-1366x768.png"}};
    for (const Shot& shot : shots) {
        bench::TableScene scene;
        bench::SetUpScene(scene, shot.mode, shot.fullScreen);
        bench::PaintAll(scene);
        const QString path = dir + QLatin1Char('/') + QLatin1String(shot.name);
        if (!bench::Compose(scene).save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        else std::printf("wrote %s\n", qPrintable(path));
        // The same table later: the stock used up and the person's second card marked.
        scene.g.DeckNext = 37;
        bench::PaintAll(scene);
        MarkCard(scene.hands[4], scene.art, 4, 2, scene.g.HandCount[4], scene.g);
        const QString later = dir + QStringLiteral("/later-") + QLatin1String(shot.name);
        if (bench::Compose(scene).save(later)) std::printf("wrote %s\n", qPrintable(later));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initArtResources();
    const QStringList args = app.arguments();
    int mode = 5, runs = 101;
    QString shots;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--mode")) mode = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--shots")) shots = args[i + 1];
        else {
            std::fprintf(stderr, "usage: vardle-bench-paint [--mode 1..5] [--runs N] [--shots DIR]\n");
            return 2;
        }
    }
    if (!shots.isEmpty()) SaveShots(shots);

    bench::TableScene scene;
    bench::SetUpScene(scene, mode == 2 ? 1 : mode);
    bench::PaintAll(scene);  // the first repaint fills the picture caches
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        bench::PaintAll(scene);
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("full repaint of the table elements at %dx%d: median %.3f ms over %d runs (min %.3f, max %.3f)\n",
                scene.art.ClientSize().width(), scene.art.ClientSize().height(), ms[ms.size() / 2], runs, ms.front(),
                ms.back());
    return 0;
}
