// vardle-records club FILE: a club file (Vardle.clb, Vardle.net) as JSON, and whether its guard
// sums hold. Exit status: 0 sound, 2 damaged, 1 missing or unreadable.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

#include "tools/vardle-records/club_command.h"

#include "records/ansi_text.h"
#include "records/club.h"

#include "tools/vardle-records/sums_json.h"

namespace vardle {
namespace {

QJsonValue RatingJson(const QByteArray& line) {
    const std::optional<double> rating = MemberRatingOf(line);
    return rating ? QJsonValue(*rating) : QJsonValue();
}

QJsonArray MembersJson(const ClubLines& lines) {
    QJsonArray members;
    for (int slot = 1; slot <= ClubMemberCount; ++slot) {
        const QByteArray& line = lines[slot - 1];
        QJsonObject member{{"line", slot}, {"empty", IsEmptyMemberLine(line)}};
        if (!IsEmptyMemberLine(line)) {
            member.insert("name", MemberNameOf(line).trimmed());
            member.insert("rating", RatingJson(line));
            member.insert("kon", MemberKonOf(line));
            member.insert("score", MemberScoreOf(line));
        }
        members.append(member);
    }
    return members;
}

QJsonArray TopTenJson(const ClubLines& lines) {
    QJsonArray topTen;
    for (int place = 1; place <= ClubTopTenCount; ++place) {
        const QByteArray& line = lines[ClubMemberCount + place - 1];
        topTen.append(QJsonObject{{"place", place}, {"name", TopTenNameOf(line).trimmed()}, {"score", TopTenScoreOf(line)}});
    }
    return topTen;
}

QJsonArray StoredSumsJson(const QByteArray& checkLine) {
    QJsonArray stored;
    for (int i = 0; i < 3; ++i) stored.append(checkLine.mid(10 + 6 * i, 6).toInt());
    return stored;
}

// Every line as text, whatever its shape, so a damaged file can be looked at too.
QJsonArray EntriesJson(const QByteArray& bytes) {
    QJsonArray entries;
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        entries.append(DecodeAnsi(line));
    }
    return entries;
}

QJsonObject ClubJson(const QByteArray& bytes, const ClubRead& read) {
    QJsonObject json{{"sound", read.outcome == ClubRead::Outcome::Sound}};
    if (!read.problem.isEmpty()) json.insert("problem", read.problem);
    // A file of the right shape can be read field by field even when its sums are wrong.
    if (read.outcome == ClubRead::Outcome::Sound || !read.lines[16].isEmpty()) {
        json.insert("members", MembersJson(read.lines));
        json.insert("topTen", TopTenJson(read.lines));
        json.insert("marker", DecodeAnsi(read.lines[15]));
        json.insert("checkPrefix", QString::fromLatin1(read.lines[16].left(10)));
        json.insert("distributionCode", QString::fromLatin1(read.lines[16].mid(6, 3)));
        json.insert("storedSums", StoredSumsJson(read.lines[16]));
        json.insert("computedSums", SumsJson(GuardSums(read.lines)));
    }
    json.insert("entries", EntriesJson(bytes));
    return json;
}

}  // namespace

int ShowClub(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.read(64 * 1024);
    const ClubRead read = ParseClubBytes(bytes);
    const QByteArray json = QJsonDocument(ClubJson(bytes, read)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, static_cast<size_t>(json.size()), stdout);
    if (read.outcome == ClubRead::Outcome::Sound) {
        std::fprintf(stderr, "%s: sound; the guard sums hold\n", qPrintable(path));
        return 0;
    }
    std::fprintf(stderr, "%s: damaged: %s\n", qPrintable(path), qPrintable(read.problem));
    return 2;
}

}  // namespace vardle
