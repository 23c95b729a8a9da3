// The club file's lines and guard: fields of member and Top Ten lines, the three sums, reading
// and checking a whole file, writing it.
#include "records/club.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "records/ansi_text.h"

namespace vardle {
namespace {

// Added to each password byte; 255 + 317 still fits three digits.
constexpr int PasswordOffset = 317;

constexpr char MarkerKind = static_cast<char>(100 + 4);  // "h": 100 plus this game's kind number
constexpr char MarkerSecond = '}';
constexpr int CheckPrefixLength = 10;

// Fields of a member line, 0-based.
constexpr int RatingStart = 20, RatingWidth = 10;
// With 0-based offsets the deals field is 30-36 and the score field is 38-43. That leaves index 37
// as the single space between them, and the code fills 44-58, ending the 59-character line.
constexpr int KonStart = 30, KonWidth = 7;
constexpr int ScoreStart = 38, ScoreWidth = 6;
constexpr int CodeStart = 44;
constexpr int TopTenScoreStart = 20;

const char* const InitialMarkerLine = "h}Vardle club table ########";
const char* const InitialCheckPrefix = "0VARDLDEB0";

// Because truncate is true, a text longer than `width` keeps only its first `width` bytes, so the
// field never widens.
QByteArray RightAligned(const QByteArray& text, int width) { return text.rightJustified(width, ' ', true); }

// Numbers are kept to what their field can hold, so a line never grows.
int HeldTo(int value, int width) {
    // For width 6: high is 999999 and low is -99999, so a minus sign plus five digits still fits
    // six characters. A width of 9 or more stops at 999999999 so the value stays within int.
    const int high = width >= 9 ? 999999999 : static_cast<int>(std::pow(10, width)) - 1;
    const int low = -(static_cast<int>(std::pow(10, width - 1)) - 1);
    return std::clamp(value, low, high);
}

// For example, NumberField(42, 7) gives "     42", and 12345678 in width 7 is held to 9999999.
QByteArray NumberField(int value, int width) { return RightAligned(QByteArray::number(HeldTo(value, width)), width); }

// A decimal number with optional spaces around it; nullopt when there is anything else.
std::optional<int> FieldNumber(const QByteArray& field) {
    // "  12 " gives 12. A blank field or "######" gives nullopt, and callers turn that into 0 with
    // value_or.
    const QByteArray trimmed = field.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool IsMemberLineIndex(int index) { return index < ClubMemberCount; }
bool IsTopTenLineIndex(int index) { return index >= ClubMemberCount && index < ClubMemberCount + ClubTopTenCount; }

// Indices 0-4 are member lines, 5-14 Top Ten lines, and 15-16 the marker and check lines.
int ExpectedLength(int index) {
    if (IsMemberLineIndex(index)) return ClubMemberLineLength;
    if (IsTopTenLineIndex(index)) return ClubTopTenLineLength;
    return ClubGuardLineLength;
}

QByteArray SumsText(const ClubSums& sums) {
    // Each sum is zero-padded to six digits, and the three together fill the 18 characters after
    // the 10-character prefix.
    auto six = [](int value) { return QByteArray::number(value).rightJustified(6, '0'); };
    return six(sums.all) + six(sums.even) + six(sums.third);
}

// Only the first problem is named, with 1-based line numbers.
QString ShapeProblem(const QList<QByteArray>& lines) {
    if (lines.size() != ClubFileLineCount)
        return QStringLiteral("the file has %1 lines instead of %2").arg(lines.size()).arg(ClubFileLineCount);
    for (int i = 0; i < ClubFileLineCount; ++i)
        if (lines[i].size() != ExpectedLength(i))
            return QStringLiteral("line %1 has %2 characters instead of %3").arg(i + 1).arg(lines[i].size()).arg(ExpectedLength(i));
    return QString();
}

QString GuardProblem(const ClubLines& lines) {
    const QByteArray& marker = lines[15];
    if (marker[0] != MarkerKind || marker[1] != MarkerSecond) return QStringLiteral("line 16 does not start with \"h}\"");
    const QByteArray stored = lines[16].mid(CheckPrefixLength);
    const QByteArray expected = SumsText(GuardSums(lines));
    if (stored != expected)
        return QStringLiteral("the sums of lines 1-16 are %1, line 17 says %2")
            .arg(QString::fromLatin1(expected), QString::fromLatin1(stored));
    return QString();
}

}  // namespace

// ---- Files -------------------------------------------------------------------------------------

ClubLines InitialClubLines() {
    ClubLines lines;
    for (int i = 0; i < ClubMemberCount; ++i) lines[i] = EmptyMemberLine();
    for (int i = 0; i < ClubTopTenCount; ++i) lines[ClubMemberCount + i] = TopTenLine(QString(), 0);
    lines[15] = InitialMarkerLine;
    // The 18 zeros only hold the place until RecomputeCheck writes the real sums of the lines
    // above.
    lines[16] = QByteArray(InitialCheckPrefix) + QByteArray(18, '0');
    RecomputeCheck(lines);
    return lines;
}

QByteArray ClubFileBytes(const ClubLines& lines) {
    QByteArray bytes;
    // Every line, the last one included, ends with CR LF.
    for (const QByteArray& line : lines) bytes += line + "\r\n";
    return bytes;
}

ClubSums GuardSums(const ClubLines& lines) {
    ClubSums sums;
    // The position runs on across all 16 lines without counting line ends, so the even and
    // divisible-by-3 sums depend on a byte's place in the 583-byte joined text (5x59 + 10x26 +
    // 28).
    std::int64_t position = 0;
    for (int i = 0; i < ClubFileLineCount - 1; ++i) AddByteSums(sums, lines[i], position);
    return sums;
}

void RecomputeCheck(ClubLines& lines) {
    QByteArray prefix = lines[16].left(CheckPrefixLength);
    // A check line shorter than 10 is filled with "#", so the sums still begin at character 11.
    if (prefix.size() < CheckPrefixLength) prefix = prefix.leftJustified(CheckPrefixLength, '#');
    lines[16] = prefix + SumsText(GuardSums(lines));
}

ClubRead ParseClubBytes(const QByteArray& bytes) {
    ClubRead read;
    const QList<QByteArray> lines = SplitFileLines(bytes);
    read.problem = ShapeProblem(lines);
    if (!read.problem.isEmpty()) {
        read.outcome = ClubRead::Outcome::Damaged;
        return read;
    }
    // The shape check has already proved there are exactly 17 lines, so the copy fills the array
    // exactly.
    std::copy(lines.begin(), lines.end(), read.lines.begin());
    read.problem = GuardProblem(read.lines);
    read.outcome = read.problem.isEmpty() ? ClubRead::Outcome::Sound : ClubRead::Outcome::Damaged;
    return read;
}

ClubRead ReadClubFile(const QString& path) {
    const QFileInfo info(path);
    // A vanished file is reported as Missing before any read, so it is never taken for Unreadable.
    if (!info.exists()) return ClubRead{ClubRead::Outcome::Missing, {}, QStringLiteral("no such file")};
    // A sound file is 1 KB; anything far larger is not one and is not read whole.
    const BoundedRead read = ReadFileBounded(path, MostClubFileBytes);
    // An oversized file counts as Damaged, which ends the program. Other read failures are
    // Unreadable, and CheckClubFile keeps such a file untouched.
    if (read.outcome == BoundedRead::Outcome::TooLarge) return ClubRead{ClubRead::Outcome::Damaged, {}, read.problem};
    if (read.outcome != BoundedRead::Outcome::Read) return ClubRead{ClubRead::Outcome::Unreadable, {}, read.problem};
    return ParseClubBytes(read.bytes);
}

bool WriteClubFile(const QString& path, const ClubLines& lines) {
    return ReplaceFileAtomically(path, ClubFileBytes(lines));
}

// ---- Lines -------------------------------------------------------------------------------------

QByteArray ClubNameField(const QString& name, int width) {
    QString text = name;
    QByteArray bytes = EncodeAnsi(text);
    // Characters are dropped from the end until the encoding fits. A surrogate pair is dropped
    // whole, so no half character remains. A name whose 23 characters each encode to one byte
    // keeps its first 20.
    while (bytes.size() > width && !text.isEmpty()) {
        text.chop(1);
        if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
        bytes = EncodeAnsi(text);
    }
    return bytes.leftJustified(width, ' ');
}

QByteArray RatingField(double rating) {
    // 1.5 becomes "1.500000", then "1,500000", then "  1,500000". A tiny negative value that
    // prints as "-0.000000" loses its sign.
    QByteArray text = QByteArray::number(rating, 'f', 6);
    if (text.startsWith("-") && QByteArray::number(-rating, 'f', 6) == QByteArray::number(0.0, 'f', 6))
        text.remove(0, 1);  // no "-0,000000"
    text.replace('.', ',');
    return RightAligned(text, RatingWidth);
}

QByteArray PasswordCode(const QString& password) {
    // "ab" pads to "ab   ". The bytes 97, 98, 32, 32, 32 plus 317 give "414415349349349", always
    // 15 digits.
    const QByteArray bytes = EncodeAnsi(password.left(ClubPasswordLength)).left(ClubPasswordLength).leftJustified(ClubPasswordLength, ' ');
    QByteArray code;
    for (char c : bytes)
        code += QByteArray::number(static_cast<unsigned char>(c) + PasswordOffset).rightJustified(3, '0');
    return code;
}

QString DecodePasswordCode(const QByteArray& code) {
    QByteArray bytes;
    // At most five 3-digit groups are read. A group that is not a number decodes as a space, and
    // each value is held to 0..255.
    for (int i = 0; i + 3 <= code.size() && i < ClubPasswordCodeLength; i += 3) {
        const int value = FieldNumber(code.mid(i, 3)).value_or(' ' + PasswordOffset) - PasswordOffset;
        bytes += static_cast<char>(std::clamp(value, 0, 255));
    }
    return DecodeAnsi(bytes);
}

QByteArray MemberLine(const QString& name, double rating, int kon, int score, const QByteArray& passwordCode) {
    // The widths 20 + 10 + 7 + 1 + 6 + 15 make 59. A short code is filled with "#", and a long one
    // is cut to 15.
    return ClubNameField(name) + RatingField(rating) + NumberField(kon, KonWidth) + ' ' + NumberField(score, ScoreWidth) +
           passwordCode.left(ClubPasswordCodeLength).leftJustified(ClubPasswordCodeLength, '#');
}

QByteArray EmptyMemberLine() { return QByteArray(37, '#') + ' ' + QByteArray(21, '#'); }

// Index 36 is the last character of the deals field. A line shorter than 37 also counts as empty.
bool IsEmptyMemberLine(const QByteArray& line) { return line.size() < 37 || line[36] == '#'; }

QString MemberNameOf(const QByteArray& line) { return DecodeAnsi(line.left(ClubNameWidth)); }

std::optional<double> MemberRatingOf(const QByteArray& line) {
    // Index 29 is the last character of the rating field, and it is "#" in an empty member line.
    if (line.size() < RatingStart + RatingWidth || line[RatingStart + RatingWidth - 1] == '#') return std::nullopt;
    QByteArray field = line.mid(RatingStart, RatingWidth);
    // The first character that is not a digit, space or "-" is the decimal separator, whatever it is.
    for (char& c : field)
        if (!(c >= '0' && c <= '9') && c != ' ' && c != '-') {
            // Only the first foreign character becomes a point, so "  1,500000" and "  1.500000"
            // both read as 1.5.
            c = '.';
            break;
        }
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QByteArray MemberKonField(const QByteArray& line) { return line.mid(KonStart, KonWidth); }
int MemberKonOf(const QByteArray& line) { return FieldNumber(MemberKonField(line)).value_or(0); }
int MemberScoreOf(const QByteArray& line) { return FieldNumber(line.mid(ScoreStart, ScoreWidth)).value_or(0); }
QByteArray MemberCodeOf(const QByteArray& line) { return line.mid(CodeStart, ClubPasswordCodeLength); }

QByteArray TopTenLine(const QString& name, int score) { return ClubNameField(name) + NumberField(score, ScoreWidth); }
QString TopTenNameOf(const QByteArray& line) { return DecodeAnsi(line.left(ClubNameWidth)); }
// The score sits right after the 20-character name, so it fills characters 21-26 of the line.
int TopTenScoreOf(const QByteArray& line) { return FieldNumber(line.mid(TopTenScoreStart, ScoreWidth)).value_or(0); }

}  // namespace vardle
