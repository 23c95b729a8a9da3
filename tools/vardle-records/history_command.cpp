// vardle-records history FILE: a history file (History/Vardle_I0001.hst ...) as JSON.
//
// The entries are printed even from a damaged file, as far as its lines can be read, so a player
// can see what the program will no longer show; "sound" says whether the program accepts the file.
#include "tools/vardle-records/history_command.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "records/history.h"

#include "tools/vardle-records/sums_json.h"

namespace vardle {
namespace {

QJsonObject EntryJson(const QByteArray& line, int lineNumber) {
    const HistoryEntry e = ParseHistoryLine(line);
    QJsonObject entry;
    entry["line"] = lineNumber;
    entry["time"] = e.time.trimmed();
    entry["date"] = e.date.trimmed();
    entry["player"] = e.player;
    entry["deals"] = e.deals.trimmed().toInt();
    entry["result"] = e.result.trimmed().toInt();
    entry["rating"] = e.rating.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    entry["kind"] = HistoryKindWord(e.kind);
    entry["checkFieldHolds"] = line.mid(HistoryCheckedLength, 15) == HistoryCheckField(line);
    return entry;
}

// The lines before the trailer, however damaged the file is.
QJsonArray EntriesJson(const QByteArray& bytes) {
    QJsonArray entries;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (line.startsWith("$h}")) break;
        if (line.size() >= 90) entries.append(EntryJson(line, i + 1));
    }
    return entries;
}

}  // namespace

int ShowHistory(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), QFileInfo::exists(path) ? "cannot be read" : "no such file");
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const HistoryFileCheck check = CheckHistoryFilePath(path);

    QJsonObject json;
    json["file"] = path;
    json["sound"] = check.valid;
    if (!check.valid) json["problem"] = check.problem;
    json["entries"] = EntriesJson(bytes);
    QJsonObject totals;
    totals["stored"] = check.storedTotals ? QJsonValue(SumsJson(*check.storedTotals)) : QJsonValue();
    totals["computed"] = SumsJson(check.computedTotals);
    json["totals"] = totals;
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);

    if (check.valid) {
        std::fprintf(stderr, "%s: sound, %lld records\n", qPrintable(path), static_cast<long long>(check.recordLines.size()));
        return 0;
    }
    std::fprintf(stderr, "%s: damaged: %s; the program would replace it with the next record\n", qPrintable(path),
                 qPrintable(check.problem));
    return 2;
}

}  // namespace vardle
