// The general score and the texts of the main menu's club table.
#include "records/club.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

#include <cmath>

#include "extras/language.h"
#include "records/settings.h"

namespace vardle {
namespace {

// Two decimals with a comma, right-aligned in 6 ("  1,50").
QString ShortRating(double rating) {
    QString text = QString::number(rating, 'f', 2);
    if (text == QStringLiteral("-0.00")) text = QStringLiteral("0.00");
    text.replace(u'.', u',');
    return text.rightJustified(6, u' ');
}

QString Whole(double value) { return QString::number(static_cast<long long>(std::llround(value))); }

QString CycleDealsText(int kon) {
    const int inCycle = kon % ClubCycleLength;
    return QString::number(kon > 0 && inCycle == 0 ? ClubCycleLength : inCycle);
}

QString MemberDealsInCycle(const QByteArray& line) {
    const QByteArray field = MemberKonField(line);
    if (field.contains('#')) return QStringLiteral("###");
    return QString::number(MemberKonOf(line) % ClubCycleLength).rightJustified(3, u' ');
}

QString StoredScore(const QByteArray& line) { return QString::fromLatin1(line.mid(38, 6)); }

QString RatingColumn(const QByteArray& line) {
    const std::optional<double> rating = MemberRatingOf(line);
    return rating ? ShortRating(*rating) : QStringLiteral("######");
}

QString Tail(const QByteArray& line, int mode) {
    if (mode == 2)
        return QStringLiteral("  ") + QString::fromLatin1(MemberKonField(line)) + QStringLiteral("  ") + RatingColumn(line);
    return QStringLiteral("    ") + MemberDealsInCycle(line) + QStringLiteral("    ") + StoredScore(line);
}

}  // namespace

TCount FillGeneralScore(const GeneralScoreInput& in) {
    TCount count;
    count.Count_KonAll = QString::number(in.Kon);
    count.Count_KonCur = CycleDealsText(in.Kon);
    count.Count_ScoBeg = QString::number(in.BaseScore);
    count.Count_ScoCur = QString::number(in.GameScore);
    count.Count_ScoAll = QString::number(in.BaseScore + in.GameScore);
    count.Count_ReiBeg = ShortRating(in.RatingBeg);
    count.Count_ReiCur = ShortRating(ComputeRating(in.Kon, in.GameScore, in.RatingBeg, in.KonBeg));
    switch (in.kind) {
    case ClubGameKind::Local:
    case ClubGameKind::Lan: break;
    case ClubGameKind::Rated:
        count.Count_KonCur = QString::number(in.DealsThisGame);
        count.Count_ReiBeg = Whole(in.AccountRating);
        count.Count_ReiCur = QStringLiteral("?");
        break;
    case ClubGameKind::Tournament:
        count.Count_KonCur = QStringLiteral("-");
        count.Count_ScoBeg = QString::number(in.TournamentScoreBefore);
        count.Count_ScoAll = QString::number(in.TournamentScoreBefore + in.GameScore);
        count.Count_ReiBeg = Whole(in.TournamentRating);
        count.Count_ReiCur = QStringLiteral("?");
        break;
    }
    return count;
}

GeneralScoreInput LocalGeneralScoreInput(int kon, int gameScore) {
    const ClubPlayer& player = CurrentClubPlayer();
    GeneralScoreInput in;
    in.kind = CurrentSettings().NetworkMode ? ClubGameKind::Lan : ClubGameKind::Local;
    in.Kon = kon;
    in.GameScore = gameScore;
    in.BaseScore = player.BaseScore;
    in.RatingBeg = player.RatingBeg;
    in.KonBeg = player.KonBeg.trimmed().toInt();
    return in;
}

void SwitchClubTableMode() {
    Settings& settings = CurrentSettings();
    settings.ClubTableMode = settings.ClubTableMode == 2 ? 1 : 2;
}

namespace {

// Columns a character takes in a fixed-width font: the wide East Asian scripts take two.
int DisplayColumns(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3) ||
                          (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// The titles of the heading row, which spaces them by eye; empty when the row is not three titles.
QStringList HeadingTitles(int mode) {
    static const QRegularExpression gaps(QStringLiteral("\\s{2,}"));
    const QStringList titles =
        ClubTableHeading(mode, CurrentSettings().Language).trimmed().split(gaps, Qt::SkipEmptyParts);
    return titles.size() == 3 ? titles : QStringList();
}

// The titles set over the columns of ClubTableButtonText: the name title from the left, each figure
// title ending where its figures end (a title wider than its room ends later). `width` measures a
// text; a space is one column.
QString HeadingOverColumns(const QStringList& titles, int mode, const std::function<double(const QString&)>& width) {
    const double column = width(QStringLiteral(" "));
    const int countEnd = mode == 2 ? ClubNameWidth + 2 + 7 : ClubNameWidth + 4 + 3;
    const int lastEnd = countEnd + (mode == 2 ? 2 : 4) + 6;
    const auto spaces = [&](double room, int least) {
        return QString(std::max(least, static_cast<int>(std::lround(room / column))), u' ');
    };
    QString text = titles[0];
    text += spaces(ClubNameWidth * column - width(text), 0);
    text += spaces(countEnd * column - width(text) - width(titles[1]), 1) + titles[1];
    text += spaces(lastEnd * column - width(text) - width(titles[2]), 1) + titles[2];
    return text;
}

}  // namespace

QString ClubTableHeadingText() {
    const int mode = CurrentSettings().ClubTableMode == 2 ? 2 : 1;
    const QStringList titles = HeadingTitles(mode);
    if (titles.isEmpty()) return ClubTableHeading(mode, CurrentSettings().Language);
    return HeadingOverColumns(titles, mode, [](const QString& text) { return double(DisplayColumns(text)); });
}

// Scripts the fixed-width font lacks come from other fonts of other widths: the spaces are
// counted in pixels.
QString ClubTableHeadingText(const QFontMetrics& metrics) {
    const int mode = CurrentSettings().ClubTableMode == 2 ? 2 : 1;
    const QStringList titles = HeadingTitles(mode);
    if (titles.isEmpty()) return ClubTableHeading(mode, CurrentSettings().Language);
    return HeadingOverColumns(titles, mode,
                              [&metrics](const QString& text) { return QFontMetricsF(metrics).horizontalAdvance(text); });
}

QString ClubTableButtonText(const QByteArray& line, int mode) { return MemberNameOf(line) + Tail(line, mode); }

QString ClubTableButtonText(const QByteArray& line, int mode, const QFontMetrics& metrics, int maxWidth) {
    QString name = MemberNameOf(line);
    const QString tail = Tail(line, mode);
    bool lostLetters = false;
    // The name gives up characters from its end, down to its first three.
    while (metrics.horizontalAdvance(name + tail) > maxWidth && name.size() > 3) {
        const QChar removed = name.back();
        name.chop(1);
        if (removed != u' ' && removed != u'#') lostLetters = true;
    }
    if (lostLetters) name = name.left(name.size() - 3) + QStringLiteral("...");
    return name + tail;
}

}  // namespace vardle
