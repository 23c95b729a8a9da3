// vardle-libraries: builds the resource libraries that lie beside the program: further face
// styles, backs, table pictures, the purple design, the spoken card names and the calendar's
// pictures and the radio's pictures (format: docs/resource-libraries.md).
//   vardle-libraries --rcc <rcc> --out <folder> --stage <folder> [--decks <folder>] [library ...]
// Each library's pictures are written under <stage>/<library>/ with a list <library>.qrc, packed
// by Qt's resource compiler and moved into <out>/<library>.rcc in one step, so a running program
// never sees half a library.
#include "back_styles.h"
#include "calendar_pictures.h"
#include "face_styles.h"
#include "library_content.h"
#include "radio_pictures.h"
#include "table_pictures.h"
#include "voice_clips.h"

#include "assets/art_resources.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace vardle::libraries;

namespace {

struct Options {
    QString rcc, out, stage;
    Sources sources{QStringLiteral("/usr/share/carddecks")};
    QStringList libraries;
};

const QStringList AllLibraries = {QStringLiteral("QelCards06A"), QStringLiteral("QelCards06B"),
                                  QStringLiteral("QelCards06C"), QStringLiteral("QelBackG03"),
                                  QStringLiteral("QelCGraph1"),  QStringLiteral("QelCVoice3"),
                                  QStringLiteral("QelCalendar01"), QStringLiteral("QelRadio02")};

bool ParseOptions(const QStringList& args, Options& o) {
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--rcc") && hasValue) o.rcc = args[++i];
        else if (a == QLatin1String("--out") && hasValue) o.out = args[++i];
        else if (a == QLatin1String("--stage") && hasValue) o.stage = args[++i];
        else if (a == QLatin1String("--decks") && hasValue) o.sources.decksFolder = args[++i];
        else if (AllLibraries.contains(a)) o.libraries << a;
        else return false;
    }
    if (o.libraries.isEmpty()) o.libraries = AllLibraries;
    return !o.rcc.isEmpty() && !o.out.isEmpty() && !o.stage.isEmpty();
}

LibraryContent Gather(const QString& name, const Sources& sources, QString& error) {
    LibraryContent content{name, {}};
    if (name.startsWith(QLatin1String("QelCards06"))) {
        const QList<int> styles = AddFaceStyles(content, sources);
        std::printf("%s: face styles", qPrintable(name));
        for (int s : styles) std::printf(" %d", s);
        std::printf("\n");
    }
    if (name == QLatin1String("QelCards06B")) AddBackStyles(content, sources);
    if (name == QLatin1String("QelBackG03")) AddTablePictures(content);
    if (name == QLatin1String("QelCGraph1")) AddPurpleDesign(content);
    if (name == QLatin1String("QelCVoice3")) error = AddVoiceClips(content);
    if (name == QLatin1String("QelCalendar01")) AddCalendarPictures(content);
    if (name == QLatin1String("QelRadio02")) AddRadioPictures(content);
    return content;
}

QString WriteStage(const LibraryContent& content, const QString& stage) {
    QDir folder(stage + QLatin1Char('/') + content.name);
    if (folder.exists() && !folder.removeRecursively()) return QStringLiteral("cannot clear ") + folder.path();
    if (!folder.mkpath(QStringLiteral("."))) return QStringLiteral("cannot create ") + folder.path();
    QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/\">\n");
    for (auto it = content.files.cbegin(); it != content.files.cend(); ++it) {
        QFile file(folder.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QStringLiteral("cannot write ") + file.fileName();
        qrc += QStringLiteral("    <file alias=\"%1\">%2/%1</file>\n").arg(it.key(), content.name);
    }
    qrc += QStringLiteral("  </qresource>\n</RCC>\n");
    QSaveFile list(stage + QLatin1Char('/') + content.name + QStringLiteral(".qrc"));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0 || !list.commit())
        return QStringLiteral("cannot write ") + list.fileName();
    return {};
}

QString Pack(const QString& name, const Options& o) {
    const QString target = o.out + QLatin1Char('/') + name + QStringLiteral(".rcc");
    const QString partial = target + QStringLiteral(".part");
    QProcess rcc;
    rcc.setWorkingDirectory(o.stage);
    // No file times in the index: the same pictures always pack to the same bytes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_RCC_SOURCE_DATE_OVERRIDE"), QStringLiteral("1"));
    rcc.setProcessEnvironment(environment);
    // Pictures are PNG and JPEG already: packing them again gains nothing. Spoken clips are plain
    // samples and shrink with zlib (the one compression the program reads).
    const QStringList packing = name == QLatin1String("QelCVoice3")
                                    ? QStringList{QStringLiteral("--compress-algo"), QStringLiteral("zlib"),
                                                  QStringLiteral("--threshold"), QStringLiteral("10")}
                                    : QStringList{QStringLiteral("--no-compress")};
    rcc.start(o.rcc, QStringList{QStringLiteral("--binary")} + packing +
                         QStringList{QStringLiteral("--output"), partial, name + QStringLiteral(".qrc")});
    if (!rcc.waitForFinished(-1) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
        return QStringLiteral("rcc failed for ") + name + QStringLiteral(": ") + QString::fromLocal8Bit(rcc.readAllStandardError());
    QFile::remove(target);
    if (!QFile::rename(partial, target)) return QStringLiteral("cannot move ") + partial;
    return {};
}

QString Build(const QString& name, const Options& o) {
    QString error;
    const LibraryContent content = Gather(name, o.sources, error);
    if (error.isEmpty()) error = WriteStage(content, o.stage);
    if (error.isEmpty()) error = Pack(name, o);
    if (error.isEmpty()) std::printf("%s: %lld resources\n", qPrintable(name), static_cast<long long>(content.files.size()));
    return error;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs a GUI application but never a display: the build runs headless.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    vardle::initArtResources();
    Options o;
    if (!ParseOptions(app.arguments(), o)) {
        std::fprintf(stderr, "usage: vardle-libraries --rcc <rcc> --out <folder> --stage <folder> [--decks <folder>] "
                             "[library ...]\n");
        return 2;
    }
    if (!QDir().mkpath(o.out) || !QDir().mkpath(o.stage)) {
        std::fprintf(stderr, "vardle-libraries: cannot create the output folders\n");
        return 1;
    }
    // Two workers: the build machine has two cores, and each library is independent.
    std::vector<QString> errors(o.libraries.size());
    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < o.libraries.size(); i = next++) errors[i] = Build(o.libraries[i], o);
    };
    std::thread helper(worker);
    worker();
    helper.join();
    int failed = 0;
    for (const QString& e : errors)
        if (!e.isEmpty()) {
            std::fprintf(stderr, "vardle-libraries: %s\n", qPrintable(e));
            ++failed;
        }
    return failed ? 1 : 0;
}
