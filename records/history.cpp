/*
 * Writes and checks the numbered history files. Each record is a fixed-width Windows-1251 line
 * that ends in a check field of its own byte sums. A file is its record lines, then a trailer
 * line, then a totals line holding the sums over the records and the trailer. WriteHistory has
 * FindHistoryTarget pick the first file that is damaged or has room, appends the new lines to the
 * kept ones and replaces the file whole. CheckHistoryBytes does the reverse and rejects short
 * lines, a missing trailer, or totals that do not match.
 */
#include "records/history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/paths.h"
#include "records/ansi_text.h"
#include "records/program_state.h"

namespace vardle {
namespace {

const QByteArray LineEnd = "\r\n";
// The first line that starts with this is the trailer; the record lines come before it and the
// totals line right after it.
const QByteArray TrailerStart = QByteArray("$") + char(100 + GameKindNumber) + "}";

QByteArray RightAligned(const QByteArray& text, int width) {
    // A text too long is cut from the left; for example "12345" at width 3 gives "345".
    return text.size() >= width ? text.right(width) : QByteArray(width - text.size(), ' ') + text;
}

QByteArray ZeroPadded(std::int64_t value, int width) {
    return QByteArray::number(static_cast<qlonglong>(value)).rightJustified(width, '0');
}

// A number that does not fit its field is held at the field's limit, so the line keeps its length.
QByteArray FittedNumber(std::int64_t value, int width) {
    // For width 3, largest becomes 1000, so values clamp to -99..999; each of these fits three
    // characters, minus sign included.
    std::int64_t largest = 1;
    for (int i = 0; i < width; ++i) largest *= 10;
    const std::int64_t smallest = -(largest / 10 - 1);
    return RightAligned(QByteArray::number(static_cast<qlonglong>(std::clamp(value, smallest, largest - 1))), width);
}

// The name in Windows-1251, cut to the longest whole-character prefix that fits `width` bytes
// (a character outside the code page takes several bytes), then filled with spaces.
QByteArray NameField(const QString& text, int width) {
    QString name = text;
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QByteArray bytes = EncodeAnsi(name);
    if (bytes.size() > width) {
        const QList<uint> codePoints = name.toUcs4();
        // The search starts from at most width code points, since each takes at least one byte,
        // and drops one at a time until the encoding fits.
        qsizetype keep = std::min<qsizetype>(codePoints.size(), width);
        while (keep > 0) {
            bytes = EncodeAnsi(QString::fromUcs4(reinterpret_cast<const char32_t*>(codePoints.constData()), keep));
            if (bytes.size() <= width) break;
            --keep;
        }
        // When not even one character fits, the field is all spaces.
        if (keep == 0) bytes.clear();
    }
    return bytes.leftJustified(width, ' ');
}

// The text is cut to width bytes from its start, then padded on the left when shorter.
QByteArray TextField(const QString& text, int width) { return RightAligned(EncodeAnsi(text).left(width), width); }

// Hours and minutes as two digits each.
QString TimeText(const QTime& time, const QString& separator) {
    return QStringLiteral("%1%2%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(separator)
        .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// The characters between the hour and the minute letters of the system's short time format.
QString SystemTimeSeparator() {
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    // The minute letter is searched for only from the hour letter on, so an 'm' before it is
    // ignored.
    const qsizetype minute = format.indexOf(QLatin1Char('m'), std::max<qsizetype>(hour, 0));
    if (hour < 0 || minute < 0) return QStringLiteral(":");
    qsizetype start = hour;
    while (start < minute && (format[start] == u'h' || format[start] == u'H')) ++start;
    const QString separator = format.mid(start, minute - start).remove(QLatin1Char('\''));
    return separator.isEmpty() ? QStringLiteral(":") : separator;
}

// A full file is under 100 KB; a far larger one is no history file and is not read whole.
constexpr qint64 MostHistoryFileBytes = 1 << 20;

bool ReadFile(const QString& path, QByteArray* bytes, HistoryFileCheck& check) {
    BoundedRead read = ReadFileBounded(path, MostHistoryFileBytes);
    // An unreadable file is told apart from a missing or oversized one, so FindHistoryTarget can
    // pass over it instead of overwriting it.
    check.unreadable = read.outcome == BoundedRead::Outcome::Unreadable;
    if (read.outcome != BoundedRead::Outcome::Read) {
        check.problem = read.problem;
        return false;
    }
    *bytes = std::move(read.bytes);
    return true;
}

std::optional<HistorySums> ParseTotals(const QByteArray& line) {
    HistorySums sums;
    std::int64_t* fields[] = {&sums.all, &sums.even, &sums.third};
    for (int i = 0; i < 3; ++i) {
        const QByteArray digits = line.mid(i * 10, 10);
        // Each field must be exactly ten ASCII digits; a sign or a space rejects the line, so the
        // conversion after it cannot fail.
        bool ok = digits.size() == 10 && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!ok) return std::nullopt;
        *fields[i] = digits.toLongLong(&ok);
    }
    return sums;
}

// Checks the lines of a file; fills `check` and returns whether they form a valid history.
bool CheckLines(const QList<QByteArray>& lines, HistoryFileCheck& check) {
    qsizetype trailerAt = -1;
    // The scan stops at the first trailer; anything after the totals line is never looked at.
    for (qsizetype i = 0; i < lines.size() && trailerAt < 0; ++i) {
        if (lines[i].startsWith(TrailerStart)) trailerAt = i;
        else if (lines[i].size() < HistoryRecordLength) {
            check.problem = QStringLiteral("line %1 is %2 characters long, not %3").arg(i + 1).arg(lines[i].size()).arg(HistoryRecordLength);
            return false;
        }
    }
    if (trailerAt < 0) {
        check.problem = QStringLiteral("there is no trailer line");
        return false;
    }
    check.recordLines = lines.mid(0, trailerAt);
    const QByteArray& trailer = lines[trailerAt];
    // Totals are summed before the length checks, so a rejected file still reports what its lines
    // add up to.
    for (const QByteArray& line : check.recordLines) check.computedTotals += HistoryLineSums(line);
    check.computedTotals += HistoryLineSums(trailer);
    if (trailer.size() < HistoryCheckedLength) {
        check.problem = QStringLiteral("the trailer line is too short");
        return false;
    }
    // The totals line must follow the trailer directly.
    if (trailerAt + 1 >= lines.size() || lines[trailerAt + 1].size() < HistoryTotalsLength) {
        check.problem = QStringLiteral("the totals line is missing or too short");
        return false;
    }
    check.storedTotals = ParseTotals(lines[trailerAt + 1]);
    if (!check.storedTotals) {
        check.problem = QStringLiteral("the totals line is not three ten-digit numbers");
        return false;
    }
    if (!(*check.storedTotals == check.computedTotals)) {
        check.problem = QStringLiteral("the totals do not match the lines");
        return false;
    }
    return true;
}

}  // namespace

// ---- Lines -------------------------------------------------------------------------------------

QByteArray HistoryRatingText(double rating) {
    // Rounding to hundredths comes first; for example 1.5 gives 150 and then "1,50", and -0.07
    // gives -7, padded to "007", then "-0,07". A non-finite rating prints as 0,00.
    const double hundredths = std::nearbyint(rating * 100.0);
    if (!std::isfinite(hundredths)) return "0,00";
    const long long n = static_cast<long long>(hundredths);
    if (n == 0) return "0,00";
    const QByteArray digits = QByteArray::number(n < 0 ? -n : n).rightJustified(3, '0');
    return (n < 0 ? "-" : "") + digits.left(digits.size() - 2) + ',' + digits.right(2);
}

QByteArray HistoryKindField(std::uint8_t ac) {
    static const char kinds[] = {'L', 'A', 'T', 'N'};
    // Values 0 to 3 pick a letter and any other value writes 'L'; nine '#' then fill the 10-byte
    // field.
    const char kind = ac < sizeof kinds ? kinds[ac] : 'L';
    return kind + QByteArray(9, '#');
}

HistorySums HistoryLineSums(const QByteArray& line) {
    HistorySums sums;
    std::int64_t position = 0;
    // Each line is counted from position 1 on its own, so its sums do not depend on where it sits
    // in the file.
    AddByteSums(sums, QByteArrayView(line).first(std::min<qsizetype>(line.size(), HistoryCheckedLength)), position);
    return sums;
}

QByteArray HistoryCheckField(const QByteArray& line) {
    const HistorySums sums = HistoryLineSums(line);
    return ZeroPadded(sums.all, 5) + ZeroPadded(sums.even, 5) + ZeroPadded(sums.third, 5);
}

HistoryClock SystemHistoryClock() {
    return {QDateTime::currentDateTime(), SystemTimeSeparator(), QLocale::system().dateFormat(QLocale::ShortFormat)};
}

QByteArray HistoryRecordLine(const HisStr& record, const HistoryClock& clock) {
    QByteArray line;
    line += TextField(TimeText(clock.now.time(), clock.timeSeparator), 5);
    line += TextField(QLocale::system().toString(clock.now.date(), clock.dateFormat), 10);
    line += NameField(record.HName, HistoryNameWidth);
    line += FittedNumber(record.HKon, 3);
    line += FittedNumber(record.HRes, 10);
    line += RightAligned(HistoryRatingText(record.HRei), 10);
    line += HistoryKindField(record.Ac);
    // The fields are laid out at the positions ParseHistoryLine reads (name from 16, deals at 67,
    // kind at 90), and the check field is appended after the checked part.
    return line + HistoryCheckField(line);
}

QByteArray HistoryTrailerLine() {
    // The trailer is padded with '#' to the checked length, so all of it counts in its check and
    // in the totals.
    const QByteArray line = TrailerStart.leftJustified(HistoryCheckedLength, '#');
    return line + HistoryCheckField(line);
}

QByteArray HistoryTotalsLine(const QList<QByteArray>& recordLines, const QByteArray& trailer) {
    // The check fields hold exactly the sums of their line's first 99 characters.
    HistorySums totals = HistoryLineSums(trailer);
    for (const QByteArray& line : recordLines) totals += HistoryLineSums(line);
    return ZeroPadded(totals.all, 10) + ZeroPadded(totals.even, 10) + ZeroPadded(totals.third, 10);
}

QByteArray HistoryFileBytes(const QList<QByteArray>& recordLines) {
    QByteArray bytes;
    for (const QByteArray& line : recordLines) bytes += line + LineEnd;
    const QByteArray trailer = HistoryTrailerLine();
    // Every line ends with CR LF, the totals line included; SplitFileLines strips the CR again.
    return bytes + trailer + LineEnd + HistoryTotalsLine(recordLines, trailer) + LineEnd;
}

// ---- Files -------------------------------------------------------------------------------------

QString HistoryFileName(int number) {
    // The local club file's name without its extension: "Vardle" of "Vardle.clb".
    const QString clubFile = QStringLiteral("Vardle.clb");
    // Number 7, for example, gives "Vardle_I0007.hst".
    return clubFile.left(clubFile.size() - 4) + QStringLiteral("_I%1.hst").arg(number, 4, 10, QLatin1Char('0'));
}

QString HistoryFolder() { return ProgramFile(QStringLiteral("History")); }

QString HistoryFilePath(const QString& folder, int number) { return QDir(folder).filePath(HistoryFileName(number)); }

HistoryFileCheck CheckHistoryFilePath(const QString& path) {
    HistoryFileCheck check;
    check.exists = QFileInfo::exists(path);
    QByteArray bytes;
    // A missing or unreadable file returns with valid false and no record lines; lastChange is set
    // only after a successful read.
    if (!ReadFile(path, &bytes, check)) return check;
    check.lastChange = QFileInfo(path).lastModified();
    CheckHistoryBytes(bytes, check);
    return check;
}

void CheckHistoryBytes(const QByteArray& bytes, HistoryFileCheck& check) {
    check.valid = CheckLines(SplitFileLines(bytes), check);
    // A rejected file exposes no record lines, so HistoryEntries lists nothing from it.
    if (!check.valid) check.recordLines.clear();
}

HistoryFileCheck CheckHistoryFile(const QString& folder, int number) {
    return CheckHistoryFilePath(HistoryFilePath(folder, number));
}

QString HistoryFileDateText(const QDateTime& lastChange) {
    return QLocale::system().toString(lastChange.date(), QLocale::ShortFormat);
}

HistoryEntry ParseHistoryLine(const QByteArray& line) {
    // Positions are 1-based as in the line layout; for example field(67, 3) reads bytes 66 to 68
    // of the array.
    auto field = [&](int from, int width) { return DecodeAnsi(line.mid(from - 1, width)); };
    HistoryEntry entry;
    entry.time = field(1, 5);
    entry.date = field(6, 10);
    entry.player = field(16, HistoryNameWidth);
    while (entry.player.endsWith(QLatin1Char(' '))) entry.player.chop(1);
    entry.deals = field(67, 3);
    entry.result = field(70, 10);
    entry.rating = field(80, 10);
    // Position 90 holds the first byte of the kind field, its letter.
    entry.kind = line.size() >= 90 ? QChar::fromLatin1(line[89]) : QChar();
    return entry;
}

QList<HistoryEntry> HistoryEntries(const HistoryFileCheck& check) {
    QList<HistoryEntry> entries;
    for (const QByteArray& line : check.recordLines) entries.append(ParseHistoryLine(line));
    return entries;
}

QString HistoryKindWord(QChar kind) {
    switch (kind.unicode()) {
    case 'L': return QStringLiteral("Local");
    case 'N': return QStringLiteral("Net");
    case 'A': return QStringLiteral("Account");
    case 'T': return QStringLiteral("Tourney");
    default: return QString(kind);
    }
}

HistoryTarget FindHistoryTarget(const QString& folder) {
    QStringList passedOver;
    // Files are tried from 1 upward. The first damaged or missing file is taken with no kept
    // lines, so it is rewritten from scratch, and the first valid file with room keeps its lines.
    for (int number = 1; number <= HistoryLastFileNumber; ++number) {
        HistoryFileCheck check = CheckHistoryFile(folder, number);
        if (check.unreadable) {
            // Not damaged, only out of reach: it keeps its records, the next file takes the new one.
            passedOver << HistoryFilePath(folder, number);
            continue;
        }
        if (!check.valid) return {number, {}, passedOver};
        if (check.recordLines.size() < HistoryRecordsPerFile) return {number, check.recordLines, passedOver};
    }
    // Number 0 means every file is full or out of reach, and WriteHistory then writes nothing.
    return {0, {}, passedOver};
}

bool WriteHistory(const QString& folder, int count, const HisStr* records, const HistoryClock& clock,
                  QStringList* unreadable) {
    // One call writes one to four records.
    if (count < 1 || count > 4 || !records) return false;
    if (!QDir().mkpath(folder)) return false;
    HistoryTarget target = FindHistoryTarget(folder);
    if (unreadable) *unreadable = target.unreadable;
    if (target.number == 0) return false;
    // New records go after the kept ones, all stamped with the same clock.
    for (int i = 0; i < count; ++i) target.keptLines.append(HistoryRecordLine(records[i], clock));
    // The whole file is rebuilt with a fresh trailer and totals, then replaced in a single step.
    return ReplaceFileAtomically(HistoryFilePath(folder, target.number), HistoryFileBytes(target.keptLines));
}

bool WriteHistory(int count, const HisStr* records, QStringList* unreadable) {
    return WriteHistory(HistoryFolder(), count, records, SystemHistoryClock(), unreadable);
}

bool FirstTimeUnreadable(const QString& path) {
    QStringList& told = Program().unreadableTold;
    // The paths already told are kept in the program state, so each path is reported at most once
    // per run.
    if (told.contains(path)) return false;
    told << path;
    return true;
}

QList<int> ValidHistoryFiles(const QString& folder) {
    QList<int> numbers;
    for (int number = 1; number <= HistoryLastFileNumber; ++number) {
        const HistoryFileCheck check = CheckHistoryFile(folder, number);
        if (check.unreadable) continue;  // the later files still follow it
        // The list ends at the first damaged or missing file, because WriteHistory fills the files
        // in number order.
        if (!check.valid) break;
        numbers.append(number);
    }
    return numbers;
}

}  // namespace vardle
