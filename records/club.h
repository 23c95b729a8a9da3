#pragma once
// The local club: Vardle.clb (games against the computer) and Vardle.net (LAN games).
//
// ---- For the main window -----------------------------------------------------------------------
// Start-up, after LoadOptions():
//     if (!CheckClubFiles(window)) { /* end the program without SaveOptions() */ }
//   It checks Vardle.clb then Vardle.net, creates a missing one from the built-in initial file,
//   shows "The incorrect file" / "Can`t find the file" / the attributes warning itself, and may set
//   Language to Russian. CheckClubFile(path) gives the bare result for one file.
// A member button 1..5 (PlayerSlot = slot):
//     if (IsMemberSlotEmpty(ClubFileInUse(), slot)) return;   // nothing happens
//     TFormPassword dialog(window); dialog.OpenForMember(slot);   // or OpenForNewPlayer() for slot 6
//     if (Services().RunModal(dialog) == QDialog::Accepted) {
//         const PlayerChoice& who = dialog.Choice();   // Slot, Name, CycleDeals, Score for the plates
//         ... NewDeal(0) ...
//     }
//   A confirmed dialog has already put PlayerSlot, MemberName and MemberCode into
//   CurrentClubPlayer(). When the first deal starts: StartMemberGame(slot) gives Kon and CycleDeals.
//   LAN: TFormPassword::SetLanContinuation(...) runs the IP/port checks, sockets and waiting dialog
//   before the dialog closes; without it the dialog simply closes with success.
// Leaving the table during a game (popup "Exit to menu", closing the window):
//     RemoveMember(ClubFileInUse(), CurrentClubPlayer().PlayerSlot)
// End of a game (local or LAN, not rated/tournament):
//     SaveGameEnd(ClubFileInUse(), Kon, Score[4], TotalScore)   // = ResultLine, RemoveMember,
//     StoreGameResult in one write; afterwards ClubPlace() / ClubScore() hold the Top Ten place
//     and score (set only at a cycle end). RemoveMember + StoreGameResult called one after the
//     other do the same in two writes.
// "General score": TCount count = FillGeneralScore(input); TFormCount(window, count, ...), run modally
// "Top Ten":       TFormTopTen dialog(window), run modally   (reads the club file in use;
//                  with AuxDesignPurple the World Top Ten opens instead)
// "Mode":          SwitchClubTableMode(); then redraw the club table with ClubTableButtonText().
// "To change a name": ChangeNameAction(window) (records/windows/player_dialog.h) -> true when the
//   name changed; then show
//   CurrentClubPlayer().MemberName on the person's seat.
// Every write goes through ReplaceFileAtomically; a failed write shows "Error of disk writing!"
// (row 97) and leaves the old file as it was.
// ------------------------------------------------------------------------------------------------
//
// A club file is single-byte (Windows-1251) text of exactly 17 lines ended by CR LF:
//   1-5   members, best rating first (59 characters each, see MemberLine)
//   6-15  the Top Ten, best score first: name (20, left) + score (6, right)
//   16    marker line (28): "h}" then text the program never changes
//   17    check line (28): a 10-character prefix the program never changes (its first character
//         "1" selects Russian, characters 7-9 the distribution code), then three 6-digit sums over
//         the 583 bytes of lines 1-16: all bytes, even positions, positions divisible by 3.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

#include "extras/language.h"
#include "game/state.h"
#include "records/guarded_lines.h"

class QFontMetrics;
class QWidget;

namespace vardle {

constexpr int ClubMemberCount = 5;
constexpr int ClubTopTenCount = 10;
constexpr int ClubFileLineCount = 17;
constexpr int ClubMemberLineLength = 59;
constexpr int ClubTopTenLineLength = 26;
constexpr int ClubGuardLineLength = 28;   // lines 16 and 17
constexpr int ClubGuardedLength = 583;    // lines 1-16 joined
constexpr int ClubCycleLength = LocalCycle;  // deals of a cycle
constexpr int ClubNameWidth = 20;
constexpr int ClubPasswordLength = 5;
constexpr int ClubPasswordCodeLength = 15;
constexpr double ClubRatingLimit = 99.99;

// Language rows the club shows.
constexpr int ClubRowIncorrectFile = 92;   // "The incorrect file"
constexpr int ClubRowCantFind = CantFindFileRow;
constexpr int ClubRowAttributes1 = 90;     // "The file \""
constexpr int ClubRowAttributes2 = 91;     // "\" has incorrect attributes! ..."
constexpr int ClubRowDiskWriting = 97;     // "Error of disk writing!"

// ---- Files -------------------------------------------------------------------------------------

QString LocalClubFilePath();  // Vardle.clb in the program folder
QString NetClubFilePath();    // Vardle.net in the program folder
// The club file of the kind of game chosen: Vardle.net when NetworkMode is on.
QString ClubFileInUse();

// The 17 lines as bytes, without line ends.
using ClubLines = std::array<QByteArray, ClubFileLineCount>;

// A fresh file: five empty members, ten Top Ten lines with a score of 0, a valid check line.
ClubLines InitialClubLines();
QByteArray ClubFileBytes(const ClubLines& lines);  // joined with CR LF after every line

using ClubSums = ByteSums;
// The three sums over lines 1-16 (1-based positions in the joined text).
ClubSums GuardSums(const ClubLines& lines);
// Replaces characters 11-28 of line 17 by the sums; characters 1-10 stay.
void RecomputeCheck(ClubLines& lines);

// What reading a club file came to.
struct ClubRead {
    enum class Outcome { Sound, Missing, Unreadable, Damaged };
    Outcome outcome = Outcome::Missing;
    ClubLines lines;
    QString problem;  // for Damaged and Unreadable: what is wrong, in words (for tools)
};
// Reads and checks a file: shape (17 lines of the right lengths), marker characters, sums. A file
// larger than MostClubFileBytes is damaged without being read.
constexpr qint64 MostClubFileBytes = 64 * 1024;
ClubRead ReadClubFile(const QString& path);
// The same check on bytes already read.
ClubRead ParseClubBytes(const QByteArray& bytes);

// Writes the lines through the atomic replacement; false when the old file stays.
bool WriteClubFile(const QString& path, const ClubLines& lines);

// ---- Lines -------------------------------------------------------------------------------------

// A name in at most 20 bytes of Windows-1251, space-filled to exactly `width`.
QByteArray ClubNameField(const QString& name, int width = ClubNameWidth);
// The rating field: six decimals with a comma, right-aligned in 10 ("  1,500000").
QByteArray RatingField(double rating);
// The password padded with spaces to 5, each byte plus a fixed offset as three digits.
QByteArray PasswordCode(const QString& password);
QString DecodePasswordCode(const QByteArray& code);

// A member line of 59 characters.
QByteArray MemberLine(const QString& name, double rating, int kon, int score, const QByteArray& passwordCode);
QByteArray EmptyMemberLine();  // 37 "#", a space, 21 "#"
bool IsEmptyMemberLine(const QByteArray& line);  // character 37 is "#"

// Fields of a member line.
QString MemberNameOf(const QByteArray& line);                // positions 1-20, trailing spaces kept
std::optional<double> MemberRatingOf(const QByteArray& line);  // none when character 30 is "#"
QByteArray MemberKonField(const QByteArray& line);           // positions 31-37
int MemberKonOf(const QByteArray& line);                     // its value, 0 when not a number
int MemberScoreOf(const QByteArray& line);                   // positions 39-44
QByteArray MemberCodeOf(const QByteArray& line);             // positions 45-59

QByteArray TopTenLine(const QString& name, int score);
QString TopTenNameOf(const QByteArray& line);
int TopTenScoreOf(const QByteArray& line);

// ---- Values of the current player --------------------------------------------------------------

enum : int { SlotMemberFirst = 1, SlotMemberLast = 5, SlotNew = 6, SlotOnline = 7, SlotTourney = 8 };

struct ClubPlayer {
    int PlayerSlot = SlotNew;
    QString MemberName;       // 20 characters, space-filled
    QByteArray MemberCode;    // the 15-character password code
    QString KonBeg = QStringLiteral("0");  // the deals field at the start of the game
    double RatingBeg = 0.0;
    int BaseScore = 0;
};
ClubPlayer& CurrentClubPlayer();

// Top Ten place (1..10, 0 if none) and score of the last cycle end; the online Parts set them too.
int ClubPlace();
int ClubScore();
void SetClubStanding(int place, int score);

// ---- Operations --------------------------------------------------------------------------------

// (konBeg x ratingBeg + gameScore / 20) / kon, rounded to six decimals, held within +-99.99.
// kon 0 (no deal played) gives ratingBeg, held the same way.
double ComputeRating(int kon, int gameScore, double ratingBeg, int konBeg);
// The same with konBeg taken from CurrentClubPlayer().KonBeg.
double ComputeRating(int kon, int gameScore, double ratingBeg);

// The outcome of the start-up check of one file.
enum class ClubCheck {
    Sound,        // ready to use
    Created,      // was missing; the initial file was written
    Protected,    // sound, but read-only or hidden: club files are not written in this run
    Unreadable,   // there but not readable: kept as it is, club files are not written in this run
    Missing,      // missing and could not be created: the program ends
    Damaged,      // the program ends
};
// Checks one file and reports nothing; a missing file is created from the initial lines.
// `russianMark` (optional) is set when line 17 starts with "1".
ClubCheck CheckClubFile(const QString& path, bool* russianMark = nullptr);
// Both files with their messages, as the start-up does it; false means: end the program, and do
// not save the settings. A Russian mark on Vardle.clb sets Language to 1.
bool CheckClubFiles(QWidget* parent);
// The distribution code (characters 7-9 of line 17) of the last sound Vardle.clb checked.
QString DistributionCode();

// Whether club files may be written in this run (cleared by the attribute check).
bool ClubWritesAllowed();
void SetClubWritesAllowed(bool allowed);  // for tests and the start-up check

// Member line `slot` (1..5) of `path`; an empty line when the file cannot be read.
QByteArray ReadMemberLine(const QString& path, int slot);
bool IsMemberSlotEmpty(const QString& path, int slot);
// The decoded password of member `slot` (5 characters, space-padded).
QString MemberPassword(const QString& path, int slot);
QString MemberPassword(int slot);  // in the club file in use

// What a game starts with.
struct MemberGameStart {
    int Kon = 0;
    int CycleDeals = 0;  // Kon modulo 300; 0 in a LAN game
};
// Sets CurrentClubPlayer() from member line `slot` of the club file in use (slot 1..5), or zeroes
// for any other slot (MemberName and MemberCode then stay as the player dialog set them).
MemberGameStart StartMemberGame(int slot);
MemberGameStart StartMemberGame(const QString& path, int slot, bool lanGame);

// The outcome of a write; on DiskError the message was shown and the old file stays.
enum class ClubWrite { Written, Unchanged, Blocked, DiskError };

// Deletes member `slot` (1..5), moving the lines below up; other slots leave the file alone.
ClubWrite RemoveMember(const QString& path, int slot);
// The member line of the game's end (rating by ComputeRating from CurrentClubPlayer()).
QByteArray ResultLine(int kon, int gameScore, int totalScore);
// Stores `line`: at a cycle end (deals a multiple of 300) enters the Top Ten and zeroes the score,
// then places it by rating among lines 1-5. Sets ClubPlace()/ClubScore() at a cycle end.
ClubWrite StoreGameResult(const QByteArray& line, const QString& path);
// The whole club part of a game's end: ResultLine, RemoveMember, StoreGameResult.
ClubWrite SaveGameEnd(const QString& path, int kon, int gameScore, int totalScore);

// The pure table operations the file operations are made of, on lines in memory.
void RemoveMemberLine(ClubLines& lines, int slot);
int InsertIntoTopTen(ClubLines& lines, const QString& name, int score);  // place 1..10 or 0
int InsertMemberByRating(ClubLines& lines, const QByteArray& line);      // line 1..5 or 0

// "To change a name" for member `slot` (1..5): re-stores the line by rating with the new name and
// password code. Returns the member's new line (0 when the line found no place or the write
// failed).
int ChangeMemberName(const QString& path, int slot, const QString& name, const QByteArray& code,
                     ClubWrite* outcome = nullptr);

// ---- General score -----------------------------------------------------------------------------

struct TCount {
    QString Count_KonAll, Count_KonCur, Count_ScoBeg, Count_ScoCur, Count_ScoAll, Count_ReiBeg, Count_ReiCur;
};

enum class ClubGameKind { Local, Lan, Rated, Tournament };

struct GeneralScoreInput {
    ClubGameKind kind = ClubGameKind::Local;
    int Kon = 0;               // total deals
    int GameScore = 0;         // Score[4]
    int BaseScore = 0;         // local and LAN games
    double RatingBeg = 0.0;    // local and LAN games
    int KonBeg = 0;            // local and LAN games
    int DealsThisGame = 0;     // rated games
    double AccountRating = 0;  // rated games
    int TournamentScoreBefore = 0;
    double TournamentRating = 0;
};
TCount FillGeneralScore(const GeneralScoreInput& input);
// Input for a local or LAN game from CurrentClubPlayer() and NetworkMode.
GeneralScoreInput LocalGeneralScoreInput(int kon, int gameScore);

// ---- Club table of the main menu ---------------------------------------------------------------

// Switches ClubTableMode between 1 (score) and 2 (rating).
void SwitchClubTableMode();
// The heading: row 6 + ClubTableMode, its titles set over the columns of the button texts.
QString ClubTableHeadingText();
// The same heading spaced for `metrics`, for a font whose scripts differ in width.
QString ClubTableHeadingText(const QFontMetrics& metrics);
// The button text of a member line in mode 1 or 2, shortened to `maxWidth` pixels of `metrics`.
QString ClubTableButtonText(const QByteArray& line, int mode, const QFontMetrics& metrics, int maxWidth = 361);
QString ClubTableButtonText(const QByteArray& line, int mode);  // not shortened

}  // namespace vardle
