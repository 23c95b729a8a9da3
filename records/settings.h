#pragma once
// The player's settings and the settings file Vardle.ini.
//
// The settings are plain values, created with their defaults, read once at start-up and written
// when the program closes. Everything that acts on a setting reads it from here.
#include <QString>
#include <QStringList>

#include <cstdint>

#include "extras/language.h"

namespace vardle {

using Flag = std::uint8_t;   // 0 or 1
using Small = std::uint8_t;  // a small number with the range given beside it

constexpr std::uint8_t DefaultLanguage = LangEnglish;

QString DefaultPlayerName();  // row 74 ("Mr.X") in the default language
QString DefaultTopTenServiceAddress();  // enciphered form
QString DefaultStatsServiceAddress();   // enciphered form
QString DefaultClubServerAddress();     // enciphered form: a club server on this machine

struct Settings {
    Small Language = DefaultLanguage;  // 0..9, column of the language table
    Flag SoundOn = 1;
    Flag MusicOn = 1;
    Flag GifAnimationOn = 1;       // animated pictures in windows run
    Flag AnimateCards = 1;         // cards fly between places
    Small ClubTableMode = 1;       // 1 by score, 2 by rating
    Flag NetworkMode = 0;          // the club table of network games is used
    Flag RedCursor = 1;            // the program's own mouse cursors
    Small FlightSpeed = 4;         // 1..6
    Small WindowSizeMode = 1;      // 1..5
    Flag InstallReported = 1;      // installation reported to the statistics service
    Flag LikeSent = 1;             // the player's "like" was sent
    Flag RadioListFromServer = 1;  // station list from the server first, else from disk first
    Small CaptionTint = 1;         // 1..7
    Flag NewButtons = 0;
    Flag AuxDesignPurple = 0;
    Small AuxDesignGray = 2;       // 1..3
    Small MainMenuDesign = 0;      // 0 customizable, 1 purple
    Small TableDesign = 0;         // 0 customizable, 1 purple
    Flag SaluteButtons = 1;
    Flag SaluteCards = 1;
    Small CardFaceStyle = 0;       // 0..47
    Small CardBackStyle = 0;       // 0..12
    Flag BackChangeMode = 0;       // 0 the back changes from game to game, 1 always one back

    // Game options.
    Flag ClosedTrump = 0;          // "Not open a trump"
    Flag PlayAllSingleBank = 0;    // "\"Play all\" - with unary bank"
    Flag GuardCasual = 0;          // "Guard from casual game"
    Flag ShowCardsAtEnd = 1;       // "Show cards at end of game"

    QString FontLargeName = QStringLiteral("Comic Sans MS");
    QString FontSmallName = QStringLiteral("Comic Sans MS");
    QString FontSpecial1Name = QStringLiteral("FixedSys");
    QString FontSpecial2Name = QStringLiteral("Courier New");
    int FontLargeScale = 100;      // percent, 50..150
    int FontSmallScale = 100;
    int FontSpecial1Scale = 100;
    int FontSpecial2Scale = 100;

    QString ServerIP = QStringLiteral("127.0.0.1");  // LAN game server last used
    QString ServerPort = QStringLiteral("25666");
    int TableBackground = 2;       // 0..10, 0 none
    int TableBackgroundTint = 0;   // 0..6
    QString PlayerName = DefaultPlayerName();

    // Club values. A first run starts with these defaults, so the club windows always find a
    // nick, country, city and sex.
    QString TopTenServiceAddress = DefaultTopTenServiceAddress();  // enciphered form
    QString ClubNick = QStringLiteral("Incognito");                 // at most 12 characters
    QString ClubCountryCode = QStringLiteral("1-001");              // continent, "-", country index
    QString ClubCity = QStringLiteral("Moscow");                    // at most 15 characters
    QString ClubSex = QStringLiteral("M");                          // "M" or "W"
    QString StatsServiceAddress = DefaultStatsServiceAddress();    // enciphered form
    // The club server's service directory, which gives the addresses of its other services.
    QString ClubServerAddress = DefaultClubServerAddress();        // enciphered form

    Flag GifRecordOn = 0;          // each deal is recorded as a GIF animation
    Small GifCaptureSource = 1;    // 1 the main window, 2 the whole screen
    int GifFrameDelay = 1000;      // milliseconds, 10..5000

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The deciphered service addresses; empty when the stored form is damaged.
QString TopTenServiceUrl(const Settings& settings);
QString StatsServiceUrl(const Settings& settings);
QString ClubServerUrl(const Settings& settings);

// Highest country index a country code may carry for continent 1..6 (0 for any other).
int CountryIndexLimit(int continent);
bool IsValidCountryCode(const QString& code);

// What reading the settings file came to, for the caller and for tools that explain it.
struct LoadReport {
    enum class Outcome {
        Unreadable,   // no file, or it cannot be opened: defaults
        TooFewLines,  // fewer than 35 lines: the file is ignored, defaults
        EndedEarly,   // a damaged line ended the parse: later settings keep their defaults
        Complete,     // every line was taken
    };
    Outcome outcome = Outcome::Unreadable;
    bool fileKept = false;  // the file exists but cannot be read: it is not saved over
    int linesRead = 0;      // lines found, at most 35
    int endedAtLine = 0;    // the damaged line, for EndedEarly
    QString reason;         // why the parse ended, in words
    QStringList notes;      // values outside their range that kept their default
};

// Resets `settings` to the defaults and takes what the file at `path` supplies. A file larger than
// MostSettingsFileBytes is ignored like a damaged one.
LoadReport LoadOptions(Settings& settings, const QString& path);
// The same for the bytes of a file already read.
LoadReport ParseOptions(Settings& settings, const QByteArray& bytes);
// Replaces the file at `path` with `settings`; on false the old file is unchanged and the caller
// shows "Can`t save options!" (language row 96).
bool SaveOptions(const Settings& settings, const QString& path);

// The 35 lines of the file, without line ends, and the bytes written.
QStringList SettingsFileLines(const Settings& settings);
QByteArray SettingsFileBytes(const Settings& settings);
QString GeneralLine(const Settings& settings);
QString IndividualLine(const Settings& settings);

constexpr int SettingsFileLineCount = 35;
// After the 35 lines the file keeps the club server's address: "<# Club Server>" and its
// enciphered form. Older files without them give the default; older readers ignore them.
constexpr int SettingsFileClubServerLines = 2;
inline constexpr char ClubServerHeading[] = "<# Club Server>";
constexpr qint64 MostSettingsFileBytes = 1 << 20;  // far beyond any real settings file
constexpr int CantSaveOptionsRow = 96;

// The running program's settings (kept in ProgramState) and their file in the program folder. When
// LoadOptions() found the file there but could not read it, the program runs on defaults and
// SaveOptions() leaves the file alone (and reports success: nothing was lost).
Settings& CurrentSettings();
QString SettingsFilePath();
LoadReport LoadOptions();
bool SaveOptions();
bool SettingsFileKept();
// Text of a language row in the current language.
QString UiText(int row);

}  // namespace vardle
