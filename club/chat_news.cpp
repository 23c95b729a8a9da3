#include "club/chat_news.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include "club/account_fields.h"
#include "club/club_http.h"
#include "club/club_requests.h"
#include "platform/paths.h"

namespace vardle::club {

namespace {

bool TravelsAsItIs(QChar c) {
    return c != QLatin1Char(' ') && CheckAccountField(QString(c), AccountField::Character) != FieldCheck::Invalid;
}

// The lines of a small text file; empty when it cannot be read.
QStringList FileLines(const QString& path, int most) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList lines;
    while (!file.atEnd() && lines.size() < most) lines.append(QString::fromLatin1(file.readLine(64)).trimmed());
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    for (const QString& line : lines) file.write(line.toLatin1() + '\n');
    return file.commit();
}

int NumberOr(const QStringList& lines, int index, int fallback) {
    if (index >= lines.size()) return fallback;
    bool ok = false;
    const int value = lines[index].toInt(&ok);
    return ok && value >= 0 ? value : fallback;
}

bool FlagOr(const QStringList& lines, int index, bool fallback) {
    if (index >= lines.size()) return fallback;
    if (lines[index] == QLatin1String("1")) return true;
    if (lines[index] == QLatin1String("0")) return false;
    return fallback;
}

}  // namespace

QString ToChatText(const QString& typed) {
    QString sent;
    sent.reserve(typed.size());
    for (QChar c : typed) sent.append(TravelsAsItIs(c) ? c : QLatin1Char('_'));
    return sent;
}

QString FromChatText(const QString& sent) {
    QString shown = sent;
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString ChatStamp(const QDateTime& when) {
    const QLocale locale;
    const QString stamp = locale.toString(when.time(), QLocale::ShortFormat) + QLatin1Char('_') +
                          locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral("_Vardle");
    return ToChatText(stamp);
}

int NewsNumberOf(const QByteArray& page) {
    const QString text = QString::fromUtf8(page);
    const qsizetype at = text.indexOf(QLatin1String(NewsMark));
    if (at < 0) return 0;
    bool ok = false;
    const int number = text.mid(at + qsizetype(qstrlen(NewsMark)), 5).trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
}

int NewestChatNumber(const RecordRows& rows) {
    int newest = 0;
    for (const TQelRecord& row : rows)
        if (!row.Empty()) newest = std::max(newest, row.Score);
    return newest;
}

int NextChatNumber(int newest) {
    if (newest == std::numeric_limits<int>::max()) return newest;
    return std::max(newest, 0) + 1;
}

QString SharedClubFolder() { return SharedFolder(); }

int ReadNewsFile(const QString& path) { return NumberOr(FileLines(path, 1), 0, 0); }

bool WriteNewsFile(const QString& path, int number) { return WriteLines(path, {QString::number(number)}); }

ChatOptions ReadChatFile(const QString& path) {
    ChatOptions options;
    if (!QFile::exists(path)) {
        WriteChatFile(path, options);
        return options;
    }
    const QStringList lines = FileLines(path, 3);
    options.lastSeen = NumberOr(lines, 0, 0);  // an unreadable number counts as 0
    options.lastAtBottom = FlagOr(lines, 1, options.lastAtBottom);
    options.openOnNew = FlagOr(lines, 2, options.openOnNew);
    return options;
}

bool WriteChatFile(const QString& path, const ChatOptions& o) {
    return WriteLines(path, {QString::number(o.lastSeen), o.lastAtBottom ? QStringLiteral("1") : QStringLiteral("0"),
                             o.openOnNew ? QStringLiteral("1") : QStringLiteral("0")});
}

// ---- ClubNews -----------------------------------------------------------------------------------

bool ClubNews::ReadNewsNumber(ClubHttp& http, const QUrl& page) {
    return TakeNewsAnswer(http.Get(page, ShortReadTimeoutMs));
}

bool ClubNews::TakeNewsAnswer(const std::optional<QByteArray>& page) {
    serverNews = page ? NewsNumberOf(*page) : 0;
    return serverNews > ReadNewsFile(NewsFile());
}

void ClubNews::MarkNewsSeen() { WriteNewsFile(NewsFile(), serverNews); }

bool ClubNews::ReadChatNumber(ClubRequests& requests) {
    RecordRows rows;
    const bool read = requests.ReadRecordTable(ChatTable, rows);
    return TakeChatRead(read ? std::optional<RecordRows>(rows) : std::nullopt);
}

bool ClubNews::TakeChatRead(const std::optional<RecordRows>& rows) {
    LoadChatOptions();
    if (rows) TakeChatRows(*rows);
    else newest = 0;
    return options.lastSeen < newest;
}

void ClubNews::TakeChatRows(const RecordRows& rows) {
    newest = NewestChatNumber(rows);
    // An empty table says nothing about the numbering: the last seen number stays.
    if (newest == 0 || newest >= options.lastSeen) return;
    options.lastSeen = newest;
    SaveChatState();
}

void ClubNews::LoadChatOptions() { options = ReadChatFile(ChatFile()); }

void ClubNews::SaveChatState() {
    // A failed read (newest 0) must not make every old message new again.
    ChatOptions saved = options;
    saved.lastSeen = std::max(newest, options.lastSeen);
    WriteChatFile(ChatFile(), saved);
}

// ---- ChatNewsWatch ------------------------------------------------------------------------------

ChatNewsWatch::ChatNewsWatch(ClubNews& news, QObject* parent) : QObject(parent), news_(news) {
    connect(&timer_, &QTimer::timeout, this, &ChatNewsWatch::ticked);
}

void ChatNewsWatch::Tick(bool menuShown) {
    ++ticks_;
    if (ticks_ % NewsEvery == 0 && menuShown && !news_.newsPending) emit newsDue();
    if (ticks_ % ChatEvery == 0 && !news_.chatPending) emit chatDue();
}

}  // namespace vardle::club
