// The general score and the texts of the main menu's club table.
#include "records/club.h"

#include <QFontMetrics>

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

QString ClubTableHeadingText() { return ClubTableHeading(CurrentSettings().ClubTableMode, CurrentSettings().Language); }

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
