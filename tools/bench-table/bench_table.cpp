#include "tools/bench-table/bench_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/paths.h"
#include "records/settings.h"
#include "table/form1.h"

namespace vardle::bench {

double SinceStartMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

namespace {

bool ReadSize(const char* text, QSize& size) {
    int w = 0, h = 0;
    if (std::sscanf(text, "%dx%d", &w, &h) != 2 || w < 100 || h < 100 || w > 16384 || h > 16384) return false;
    size = QSize(w, h);
    return true;
}

}  // namespace

bool ParseWindowBenchOptions(int argc, char** argv, WindowBenchOptions& options, const char* usage,
                             std::initializer_list<const char*> extraNames) {
    const auto isExtra = [&](const char* arg) {
        return std::any_of(extraNames.begin(), extraNames.end(), [&](const char* n) { return std::strcmp(n, arg) == 0; });
    };
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        const char* arg = argv[i];
        bool ok = hasValue;
        if (ok && std::strcmp(arg, "--mode") == 0) {
            options.mode = std::atoi(argv[++i]);
            ok = options.mode >= 1 && options.mode <= 5;
        } else if (ok && std::strcmp(arg, "--screen") == 0) {
            ok = ReadSize(argv[++i], options.screen);
        } else if (ok && std::strcmp(arg, "--runs") == 0) {
            options.runs = std::atoi(argv[++i]);
            ok = options.runs >= 1;
        } else if (ok && isExtra(arg)) {
            options.extras[arg] = QString::fromLocal8Bit(argv[++i]);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "%s\n", usage);
            return false;
        }
    }
    return true;
}

void PrepareScreen(const WindowBenchOptions& options) {
    if (options.screen.isEmpty()) return;
    static QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/screen.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QStringLiteral(R"({"screens":[{"name":"bench","x":0,"y":0,"width":%1,"height":%2,)"
                              R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                   .arg(options.screen.width())
                   .arg(options.screen.height())
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

struct BenchWindow::Folder {
    QTemporaryDir dir;
};

void BenchWindow::Settle() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

BenchWindow::BenchWindow(int mode, BenchStop stop) : folder_(std::make_unique<Folder>()) {
    SetExecutableFolderOverride(folder_->dir.path());  // no real settings are read or written
    form_ = std::make_unique<TForm1>();
    form_->show();
    while (!form_->IntroShown()) QApplication::processEvents();
    // The first paint reads the settings and loads the art; it is done when the window size is applied.
    for (int i = 0; i < 1000 && form_->art().ClientSize().isEmpty(); ++i) QApplication::processEvents();
    form_->FirstPaint();
    form_->repaint();
    startupMs_ = SinceStartMs();

    CurrentSettings().SaluteButtons = 0;
    if (stop == BenchStop::Intro) {
        form_->ApplyWindowSize(mode);
        Settle();
        return;
    }
    form_->LeaveIntro();
    form_->ApplyWindowSize(mode);
    TableOpening opening;
    opening.personName = "Bench";
    opening.closedTrump = 1;  // no trump dialog
    form_->StartTable(opening);
    form_->SetTimer(false, 0);  // the table stays as dealt: nobody acts while it is measured
    Settle();
}

BenchWindow::~BenchWindow() {
    form_->hide();
    form_.reset();
}

}  // namespace vardle::bench
