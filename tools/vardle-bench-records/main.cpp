// vardle-bench-records: how long the record readers take over inputs built to be slow.
//   settings-escapes  a Vardle.ini whose player name is a line of about 1 MB of "&#"
//   decode-escapes    DecodeAnsi over 1 MB of "&#", and over 2 MB (time should double, no more)
//   settings-plain    an ordinary Vardle.ini, parsed 1000 times (time per parse)
//   history-full      a full history file of 840 records, checked
// Each is run a few times; the best time is printed in milliseconds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "records/ansi_text.h"
#include "records/history.h"
#include "records/settings.h"

using namespace vardle;

namespace {

double BestMs(const std::function<void()>& work, int rounds = 5) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QByteArray Escapes(qsizetype bytes) {
    QByteArray run;
    run.reserve(bytes);
    while (run.size() + 2 <= bytes) run += "&#";
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;

    // The name line fills the file up to just under the reader's ceiling.
    QList<QByteArray> lines;
    for (const QString& line : SettingsFileLines(Settings{})) lines << EncodeAnsi(line);
    qsizetype others = 0;
    for (const QByteArray& line : lines) others += line.size() + 2;
    lines[23] = Escapes(MostSettingsFileBytes - others - 2);
    const QString ini = dir.filePath("Vardle.ini");
    {
        QFile file(ini);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        for (const QByteArray& line : lines) file.write(line + "\r\n");
    }
    LoadReport report;
    const double settingsMs = BestMs([&] {
        Settings s;
        report = LoadOptions(s, ini);
    });
    std::printf("settings-escapes  %8.1f ms  (%lld-byte file, %s)\n", settingsMs,
                static_cast<long long>(QFile(ini).size()),
                report.outcome == LoadReport::Outcome::Complete ? "read whole" : qPrintable(report.reason));

    const QByteArray plain = SettingsFileBytes(Settings{});
    std::printf("settings-plain    %8.3f ms  (per parse)\n", BestMs([&] {
                    for (int i = 0; i < 1000; ++i) {
                        Settings s;
                        ParseOptions(s, plain);
                    }
                }) / 1000);

    const QByteArray one = Escapes(1 << 20), two = Escapes(2 << 20);
    std::printf("decode-escapes    %8.1f ms  (1 MB)\n", BestMs([&] { DecodeAnsi(one); }));
    std::printf("decode-escapes    %8.1f ms  (2 MB)\n", BestMs([&] { DecodeAnsi(two); }));

    const HistoryClock clock{QDateTime(QDate(2024, 3, 7), QTime(9, 5)), QStringLiteral(":"), QStringLiteral("dd.MM.yyyy")};
    QList<QByteArray> records;
    for (int i = 0; i < HistoryRecordsPerFile; ++i) records << HistoryRecordLine(HisStr{QStringLiteral("Player"), i % 30, i, 1.5, 0}, clock);
    const QString hst = dir.filePath("Vardle_I0001.hst");
    {
        QFile file(hst);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(HistoryFileBytes(records));
    }
    std::printf("history-full      %8.1f ms  (840 records)\n", BestMs([&] { CheckHistoryFilePath(hst); }));
    return 0;
}
