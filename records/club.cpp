// The club's operations: the current player's values, the rating, a game's start and end, members
// leaving, name changes.
#include "records/club.h"

#include <algorithm>
#include <cmath>

#include "extras/language.h"
#include "platform/paths.h"
#include "platform/window_services.h"
#include "records/program_state.h"
#include "records/settings.h"

namespace vardle {
namespace {

bool IsMemberSlot(int slot) { return slot >= SlotMemberFirst && slot <= SlotMemberLast; }

// Lines 1-5 hold the members: index slot - 1.
QByteArray& MemberAt(ClubLines& lines, int slot) { return lines[slot - 1]; }

// Reads a sound file for a change; nullopt when it is not (the start-up check has already
// stopped the program for a damaged file, so this only meets files changed behind our back).
std::optional<ClubLines> LinesForChange(const QString& path) {
    const ClubRead read = ReadClubFile(path);
    if (read.outcome != ClubRead::Outcome::Sound) return std::nullopt;
    return read.lines;
}

ClubWrite Save(const QString& path, ClubLines& lines) {
    RecomputeCheck(lines);
    if (!ClubWritesAllowed()) return ClubWrite::Blocked;
    if (WriteClubFile(path, lines)) return ClubWrite::Written;
    Services().ShowMessage(MessageKind::Attention, DisplayText(UiText(ClubRowDiskWriting)), nullptr);
    return ClubWrite::DiskError;
}

// A line that cannot be read for a change is reported like a failed write: nothing is changed. A
// club kept out of reach at start-up was reported then; it is simply not written.
ClubWrite CannotChange() {
    if (!ClubWritesAllowed()) return ClubWrite::Blocked;
    Services().ShowMessage(MessageKind::Attention, DisplayText(UiText(ClubRowDiskWriting)), nullptr);
    return ClubWrite::DiskError;
}

// The rating a line is ordered by; a line with no rating sorts below every rated one.
double OrderingRating(const QByteArray& line) { return MemberRatingOf(line).value_or(-1e9); }

bool IsCycleEnd(int kon) { return kon > 0 && kon % ClubCycleLength == 0; }

QByteArray WithZeroScore(const QByteArray& line) {
    QByteArray zeroed = line;
    zeroed.replace(38, 6, "     0");
    return zeroed;
}

// Steps a and b of storing a result, in memory; returns the Top Ten place at a cycle end (-1 when
// the cycle is not complete).
int StoreInLines(ClubLines& lines, const QByteArray& line) {
    QByteArray stored = line;
    int place = -1;
    if (IsCycleEnd(MemberKonOf(line))) {
        const int score = MemberScoreOf(line);
        place = InsertIntoTopTen(lines, MemberNameOf(line), score);
        SetClubStanding(place, score);
        stored = WithZeroScore(line);
    }
    InsertMemberByRating(lines, stored);
    return place;
}

}  // namespace

// ---- Files -------------------------------------------------------------------------------------

QString LocalClubFilePath() { return ProgramFile(QStringLiteral("Vardle.clb")); }
QString NetClubFilePath() { return ProgramFile(QStringLiteral("Vardle.net")); }
QString ClubFileInUse() { return CurrentSettings().NetworkMode ? NetClubFilePath() : LocalClubFilePath(); }

// ---- Current player ----------------------------------------------------------------------------

int ClubPlace() { return Program().standing.place; }
int ClubScore() { return Program().standing.score; }
void SetClubStanding(int place, int score) { Program().standing = ClubStanding{place, score}; }

bool ClubWritesAllowed() { return Program().clubWritesAllowed; }
void SetClubWritesAllowed(bool allowed) { Program().clubWritesAllowed = allowed; }

// ---- Rating ------------------------------------------------------------------------------------

double ComputeRating(int kon, int gameScore, double ratingBeg, int konBeg) {
    if (kon <= 0) return std::clamp(ratingBeg, -ClubRatingLimit, ClubRatingLimit);
    const double raw = (static_cast<double>(konBeg) * ratingBeg + gameScore / 20.0) / kon;
    double rounded = std::round(raw * 1e6) / 1e6;
    if (rounded == 0.0) rounded = 0.0;  // no negative zero
    return std::clamp(rounded, -ClubRatingLimit, ClubRatingLimit);
}

double ComputeRating(int kon, int gameScore, double ratingBeg) {
    bool ok = false;
    const int konBeg = CurrentClubPlayer().KonBeg.trimmed().toInt(&ok);
    return ComputeRating(kon, gameScore, ratingBeg, ok ? konBeg : 0);
}

// ---- Members -----------------------------------------------------------------------------------

QByteArray ReadMemberLine(const QString& path, int slot) {
    if (!IsMemberSlot(slot)) return EmptyMemberLine();
    const ClubRead read = ReadClubFile(path);
    if (read.outcome != ClubRead::Outcome::Sound) return EmptyMemberLine();
    return read.lines[slot - 1];
}

bool IsMemberSlotEmpty(const QString& path, int slot) { return IsEmptyMemberLine(ReadMemberLine(path, slot)); }

QString MemberPassword(const QString& path, int slot) {
    return DecodePasswordCode(MemberCodeOf(ReadMemberLine(path, slot)));
}

QString MemberPassword(int slot) { return MemberPassword(ClubFileInUse(), slot); }

MemberGameStart StartMemberGame(int slot) {
    return StartMemberGame(ClubFileInUse(), slot, CurrentSettings().NetworkMode != 0);
}

MemberGameStart StartMemberGame(const QString& path, int slot, bool lanGame) {
    ClubPlayer& player = CurrentClubPlayer();
    player.PlayerSlot = slot;
    MemberGameStart start;
    if (IsMemberSlot(slot)) {
        const QByteArray line = ReadMemberLine(path, slot);
        player.MemberName = MemberNameOf(line);
        player.MemberCode = MemberCodeOf(line);
        player.KonBeg = QString::fromLatin1(MemberKonField(line));
        player.BaseScore = MemberScoreOf(line);
        player.RatingBeg = MemberRatingOf(line).value_or(0.0);
        start.Kon = MemberKonOf(line);
    } else {
        player.KonBeg = QStringLiteral("0");
        player.BaseScore = 0;
        player.RatingBeg = 0.0;
    }
    start.CycleDeals = lanGame ? 0 : start.Kon % ClubCycleLength;
    return start;
}

void RemoveMemberLine(ClubLines& lines, int slot) {
    if (!IsMemberSlot(slot)) return;
    for (int s = slot; s < SlotMemberLast; ++s) MemberAt(lines, s) = MemberAt(lines, s + 1);
    MemberAt(lines, SlotMemberLast) = EmptyMemberLine();
}

int InsertIntoTopTen(ClubLines& lines, const QString& name, int score) {
    for (int place = 1; place <= ClubTopTenCount; ++place) {
        if (TopTenScoreOf(lines[ClubMemberCount + place - 1]) > score) continue;
        for (int p = ClubTopTenCount; p > place; --p) lines[ClubMemberCount + p - 1] = lines[ClubMemberCount + p - 2];
        lines[ClubMemberCount + place - 1] = TopTenLine(name, score);
        return place;
    }
    return 0;
}

int InsertMemberByRating(ClubLines& lines, const QByteArray& line) {
    const double rating = OrderingRating(line);
    for (int slot = SlotMemberFirst; slot <= SlotMemberLast; ++slot) {
        const QByteArray& here = MemberAt(lines, slot);
        if (!IsEmptyMemberLine(here) && OrderingRating(here) > rating) continue;
        for (int s = SlotMemberLast; s > slot; --s) MemberAt(lines, s) = MemberAt(lines, s - 1);
        MemberAt(lines, slot) = line;
        return slot;
    }
    return 0;
}

ClubWrite RemoveMember(const QString& path, int slot) {
    if (!IsMemberSlot(slot)) return ClubWrite::Unchanged;
    std::optional<ClubLines> lines = LinesForChange(path);
    if (!lines) return CannotChange();
    RemoveMemberLine(*lines, slot);
    return Save(path, *lines);
}

QByteArray ResultLine(int kon, int gameScore, int totalScore) {
    const ClubPlayer& player = CurrentClubPlayer();
    return MemberLine(player.MemberName, ComputeRating(kon, gameScore, player.RatingBeg), kon, totalScore,
                      player.MemberCode);
}

ClubWrite StoreGameResult(const QByteArray& line, const QString& path) {
    std::optional<ClubLines> lines = LinesForChange(path);
    if (!lines) return CannotChange();
    StoreInLines(*lines, line);
    return Save(path, *lines);
}

ClubWrite SaveGameEnd(const QString& path, int kon, int gameScore, int totalScore) {
    const QByteArray line = ResultLine(kon, gameScore, totalScore);
    std::optional<ClubLines> lines = LinesForChange(path);
    if (!lines) return CannotChange();
    // Leaving and storing again is one change of the file: either both reach it or neither.
    RemoveMemberLine(*lines, CurrentClubPlayer().PlayerSlot);
    StoreInLines(*lines, line);
    return Save(path, *lines);
}

int ChangeMemberName(const QString& path, int slot, const QString& name, const QByteArray& code, ClubWrite* outcome) {
    auto report = [outcome](ClubWrite result) {
        if (outcome) *outcome = result;
    };
    std::optional<ClubLines> lines = LinesForChange(path);
    if (!IsMemberSlot(slot) || !lines) {
        report(lines ? ClubWrite::Unchanged : CannotChange());
        return 0;
    }
    QByteArray line = MemberAt(*lines, slot);
    RemoveMemberLine(*lines, slot);
    line.replace(0, ClubNameWidth, ClubNameField(name));
    line.replace(44, ClubPasswordCodeLength, code.left(ClubPasswordCodeLength).leftJustified(ClubPasswordCodeLength, '#'));
    const int newSlot = InsertMemberByRating(*lines, line);
    const ClubWrite result = Save(path, *lines);
    report(result);
    return result == ClubWrite::DiskError ? 0 : newSlot;
}

}  // namespace vardle
