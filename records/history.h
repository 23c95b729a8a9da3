#pragma once
// The game history: one line per finished game, kept in numbered files History/Vardle_I0001.hst,
// Vardle_I0002.hst, ... beside the program.
//
// A file is single-byte (Windows-1251) text with CR LF line ends: record lines of 114 characters,
// then a trailer line of 114 characters starting "$h}", then a totals line of 30 characters. Every
// record and the trailer end in a check field of three sums over their first 99 characters; the
// totals line adds those sums up. A file whose totals do not match what its lines add up to was
// damaged or edited: it is never shown, and the next game's record replaces it.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "records/guarded_lines.h"

namespace vardle {

// Kind of game (`Ac`).
enum : std::uint8_t { AcLocal = 0, AcRated = 1, AcTournament = 2, AcLan = 3 };

// One game's result as the history keeps it.
struct HisStr {
    QString HName;           // the player, or in a LAN game the seat names from seat 4 down, joined by "/"
    std::int32_t HKon = 0;   // deals played in the game
    std::int32_t HRes = 0;   // the person's score of the game
    double HRei = 0.0;       // rating after the game
    std::uint8_t Ac = AcLocal;
};

constexpr int HistoryRecordLength = 114;
constexpr int HistoryCheckedLength = 99;  // characters covered by a line's check field
constexpr int HistoryTotalsLength = 30;
constexpr int HistoryRecordsPerFile = 840;
constexpr int HistoryLastFileNumber = 9999;
constexpr int HistoryNameWidth = 51;
// The program's game-kind number; the trailer's second character is 100 plus it ("h").
constexpr int GameKindNumber = 4;
// Shown when the history cannot be written; a fixed English text, not a language row.
inline constexpr const char* CannotSaveHistoryText = "Cann`t save history!";

// ---- Lines -------------------------------------------------------------------------------------

// Rating rounded to hundredths with a comma ("0,05", "12,30", "-0,50"), not yet aligned.
QByteArray HistoryRatingText(double rating);
// The ten-character kind field: "L#########", "A#########", "T#########", "N#########".
QByteArray HistoryKindField(std::uint8_t ac);
// The check field of a line's first 99 characters: three five-digit sums.
QByteArray HistoryCheckField(const QByteArray& line);

using HistorySums = ByteSums;
// Sums of the byte values of characters 1..99: all of them, the even positions, the positions
// divisible by 3.
HistorySums HistoryLineSums(const QByteArray& line);

// The time and date texts of a record; the system's formats unless a test sets its own.
struct HistoryClock {
    QDateTime now;          // the moment written
    QString timeSeparator;  // between hours and minutes
    QString dateFormat;     // QLocale date format of the short date
};
HistoryClock SystemHistoryClock();

// A record line, 114 characters, without the line end.
QByteArray HistoryRecordLine(const HisStr& record, const HistoryClock& clock);
QByteArray HistoryTrailerLine();
// Totals over the record lines and the trailer.
QByteArray HistoryTotalsLine(const QList<QByteArray>& recordLines, const QByteArray& trailer);

// ---- Files -------------------------------------------------------------------------------------

// "Vardle_I0001.hst" for number 1.
QString HistoryFileName(int number);
// The History folder in the program folder.
QString HistoryFolder();
QString HistoryFilePath(const QString& folder, int number);

// One record line as read back.
struct HistoryEntry {
    QString time;    // positions 1-5
    QString date;    // 6-15
    QString player;  // 16-66, trailing spaces dropped
    QString deals;   // 67-69
    QString result;  // 70-79
    QString rating;  // 80-89
    QChar kind;      // position 90: L, A, T or N
};
// "Local", "Account", "Tourney", "Net" (fixed English words), or the character itself.
QString HistoryKindWord(QChar kind);

// What a look at one file found.
struct HistoryFileCheck {
    bool exists = false;
    bool valid = false;
    bool unreadable = false;       // there, but it cannot be read: not damaged, never replaced
    QString problem;               // why it is not valid, in words
    QList<QByteArray> recordLines; // the lines before the trailer, without line ends
    QDateTime lastChange;
    // Sums stored in the totals line and those the lines add up to (for the tools).
    std::optional<HistorySums> storedTotals;
    HistorySums computedTotals;
};
HistoryFileCheck CheckHistoryFilePath(const QString& path);
// Checks the bytes of a file already read; fills `valid`, `problem`, the lines and the sums.
void CheckHistoryBytes(const QByteArray& bytes, HistoryFileCheck& check);
HistoryFileCheck CheckHistoryFile(const QString& folder, int number);
// The date of a file's last change in the system's short date format.
QString HistoryFileDateText(const QDateTime& lastChange);

HistoryEntry ParseHistoryLine(const QByteArray& line);
QList<HistoryEntry> HistoryEntries(const HistoryFileCheck& check);

// The complete bytes of a file holding `recordLines`.
QByteArray HistoryFileBytes(const QList<QByteArray>& recordLines);

// Where the next record goes: the first file that is missing or damaged (started anew), or the
// first valid file with room (appended to). Full files are passed over, and so are files that
// exist but cannot be read: they are the person's records, not damage.
struct HistoryTarget {
    int number = 0;  // 0 when every number up to 9999 holds a full file
    QList<QByteArray> keptLines;
    QStringList unreadable;  // files passed over because they cannot be read
};
HistoryTarget FindHistoryTarget(const QString& folder);

// Appends `count` records (1..4) to the current file of `folder`, creating the folder when
// needed. The file is written beside the old one and renamed over it, so a failed write leaves the
// old file as it was. Returns false when nothing could be written; the caller then shows
// CannotSaveHistoryText. `unreadable`, when given, receives the files passed over because they
// cannot be read, for the notice that tells the person.
bool WriteHistory(const QString& folder, int count, const HisStr* records, const HistoryClock& clock,
                  QStringList* unreadable = nullptr);
bool WriteHistory(int count, const HisStr* records, QStringList* unreadable = nullptr);  // the program's History folder, now

// True the first time in this run that `path` is asked about: the person is told of an unreadable
// file once, not after every game.
bool FirstTimeUnreadable(const QString& path);

// The numbers of the valid files from 1 on, up to the first missing or damaged one (an unreadable
// file is passed over).
QList<int> ValidHistoryFiles(const QString& folder);

}  // namespace vardle
