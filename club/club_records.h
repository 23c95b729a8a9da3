#pragma once
// The club's records as the program holds them: the account, its personal information, its game
// record, a line of the club's rating table and a row of a World Top Ten table.
#include <QString>

#include <array>
#include <cstdint>

namespace vardle::club {

// Personal information, each field with its editing limit.
struct TInfo14 {
    QString Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook, Twitter, Instagramm,
        YouTube;
    friend bool operator==(const TInfo14&, const TInfo14&) = default;
};
// Pointers to the fields in the order the information page shows them (the server's order too),
// with their limits.
struct InfoField {
    QString TInfo14::*field;
    int limit;
    const char* name;
};
const std::array<InfoField, 14>& InfoFields();

struct TQelUser {
    QString Nick;
    QString Pw;  // in clear, in memory only
    QString City = QStringLiteral("#");
    QString Country1 = QStringLiteral("#");
    QString Country2 = QStringLiteral("#");
    QString Sex = QStringLiteral("#");  // "M" or "W"
    QString EMail = QStringLiteral("#");
    QString DateR = QStringLiteral("00.00.0000");
    QString R01 = QStringLiteral("#"), R02 = QStringLiteral("#"), R03 = QStringLiteral("#");
    std::int32_t R04 = 0, R05 = 0, R06 = 0;
    QString PwC;  // the password enciphered: what the user file keeps
    TInfo14 Info;
};

struct TQelGame {
    std::int32_t Kon = 0;       // deals played
    std::int32_t Score = 0;     // score of the running cycle
    std::int32_t Sessions = 0;  // completed cycles
    double Rating = 0.0;
    QChar PlayNow = u'N';
    std::int32_t R1 = 0;
    QString R2 = QStringLiteral("#");
    std::int32_t Place = -1;    // place in the rating
    std::int32_t Best = 0;      // best score
    std::int32_t KonL = 0;      // deal inside the running cycle
    friend bool operator==(const TQelGame&, const TQelGame&) = default;
};

struct TQelTop10 {
    QString Nick, City, Country;
    QString Sex = QStringLiteral("M");
    double Rating = 0.0;
};
inline constexpr int TopTenLines = 10;
using TopTen = std::array<TQelTop10, TopTenLines>;

struct TQelRecord {
    std::int32_t RID = 0;
    std::int32_t GID = 0;
    std::int32_t Score = 0;
    QString Nick = QStringLiteral("#");  // "#": an empty row
    QString Country = QStringLiteral("#");
    QString City = QStringLiteral("#");
    QString R07 = QStringLiteral("#");  // sex
    QString R08 = QStringLiteral("#");  // program version of the poster
    QString R09 = QStringLiteral("#");
    QString R10 = QStringLiteral("#*");
    std::int32_t Place = 0;
    bool Empty() const { return Nick == QLatin1String("#"); }
};
using RecordRows = std::array<TQelRecord, TopTenLines>;

// World Top Ten tables of this game.
inline constexpr int GameNumber = 4;
inline constexpr int WindowsTable = GameNumber;
inline constexpr int AndroidTable = GameNumber + 100;
inline constexpr int AccountTable = GameNumber + 300;
inline constexpr char ProgramVersion[] = "5.7f";

// Account states.
enum : int { LoggedOut = 1, LoggedIn = 2, PlayingRated = 3 };

// A rating with three decimals and "," as separator: 7 shows as "7,000".
QString RatingText(double rating);

}  // namespace vardle::club
