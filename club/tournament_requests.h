#pragma once
// The tournament script of the club server: the ten four-seat tables, the server's status, taking
// and leaving seats, a seat's holder, and the members' tournament figures and top ten.
//
//   TournamentRequests tour(http, session.addresses.tournament);
//   TourTables tables;
//   if (tour.ReadTables(tables)) ...
// Every call blocks as the transport does (see club_http.h); a transport failure is the
// operation's failure result.
#include <QString>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "club/club_answers.h"
#include "club/club_records.h"

class QObject;

namespace vardle::club {

class ClubHttp;

// One seat holder. A free seat holds the nick "X".
struct TQelClient {
    QString Nick = QStringLiteral("X");
    std::int32_t Score = 0;
    std::int32_t Kon = 0;  // games
    std::int32_t Rating = 0;
    QString Country = QStringLiteral("X");
    QString City = QStringLiteral("X");
    QString Sex = QStringLiteral("M");
    QString IP = QStringLiteral("X");  // the public address
    bool Free() const { return Nick.isEmpty() || Nick == QLatin1String("X"); }
    friend bool operator==(const TQelClient&, const TQelClient&) = default;
};

// The record sent when a seat is left or cleared: empty but for the sender's own nick, which the
// server checks the password against; its sex is "M" when a seat is cleared after the connection
// failed, else "X".
TQelClient EmptySeatRecord(const QString& ownNick, bool afterConnectionError = false);

// A table's head.
struct TQelTour {
    QString IP = QStringLiteral("0.0.0.0");
    std::int32_t Port = 0;
    QString Free = QStringLiteral("X");
    std::int32_t R1 = 0;
    QString R2 = QStringLiteral("X");
};

// A four-seat table; seats[0] is seat 1.
struct TQelTable_4 : TQelTour {
    std::array<TQelClient, 4> seats;
    const TQelClient& Seat(int seat) const { return seats[seat - 1]; }
};

inline constexpr int TourTableCount = 10;
inline constexpr int TourSeatCount = 4;
// tables[0] is table 1.
using TourTables = std::array<TQelTable_4, TourTableCount>;

struct TourServerInfo {
    QChar status = u'X';  // "Y" while the tournament server runs
    QString welcome;      // "_" already turned into spaces
    bool Running() const { return status == u'Y'; }
};

// What TakeSeat asks for: the `can` value.
enum class SeatRequest { Clear = 0, Take = 1, Leave = 2 };
// TakeSeat's answer: done ("ok"), the seat is someone else's ("is"), or refused or failed.
enum class SeatAnswer { Done = 0, Refused = 1, SeatTaken = 2 };

// The measures of the tournament's figures.
enum class TourMeasure : char { Score = 's', Rating = 'r', Games = 'k' };

struct TourStats {
    std::int32_t Score = -1;  // -1: never played
    std::int32_t Rating = 0;
    std::int32_t Kon = 0;
    // The score as the member's own: a member who never played has 0; one who played may be below 0.
    std::int32_t OwnScore() const { return Kon > 0 ? Score : std::max(Score, 0); }
};

class TournamentRequests {
public:
    TournamentRequests(ClubHttp& http, QUrl script) : http_(http), script_(std::move(script)) {}

    // True unless the transport failed; rows the answer lacks stay at their defaults.
    bool ReadTables(TourTables& tables);
    bool ReadServerInfo(TourServerInfo& info);
    // `formDigit` 4 (the four-seat tables), or 3 when a seat is cleared after the server went off.
    SeatAnswer TakeSeat(int table, int seat, SeatRequest request, const TQelClient& record, const QString& password,
                        char formDigit = '4');
    bool ReadSeat(int table, int seat, TQelClient& client);
    // The same read without waiting: `done` gets the seat's record, or nothing when the call failed,
    // unless `context` is gone by then.
    void ReadSeatThen(int table, int seat, QObject* context, std::function<void(std::optional<TQelClient>)> done);
    bool ReadOwnTourStats(const QString& nick, TourStats& stats);
    // True unless the transport failed; `rows` hold the answer's rows, the others empty ("#").
    bool ReadTourTopTen(TourMeasure measure, RecordRows& rows);
    // The place `value` takes by the measure; -1 when none or failed.
    int ReadTourPlace(TourMeasure measure, std::int32_t value);

    // The bodies, for checking them byte for byte.
    static Fields TakeSeatFields(int table, int seat, SeatRequest request, const TQelClient& record,
                                 const QString& password, char formDigit);
    static Fields PlaceFields(TourMeasure measure, std::int32_t value);
    // Reading answers, apart from the transport.
    static void ReadTablesAnswer(const QByteArray& answer, TourTables& tables);
    static TourServerInfo ReadServerInfoAnswer(const QByteArray& answer);
    static SeatAnswer ReadSeatAnswer(const QByteArray& answer);
    static void ReadSeatRecord(const QByteArray& answer, TQelClient& client);
    static Fields ReadSeatFields(int table, int seat);
    static void ReadTopTenAnswer(const QByteArray& answer, RecordRows& rows);

private:
    std::optional<QByteArray> Ask(BodyForm form, const Fields& fields, int timeoutMs);

    ClubHttp& http_;
    QUrl script_;
};

// The own public address as the club's address script sees it; empty when it failed.
QString ReadOwnAddress(ClubHttp& http, const QUrl& addressScript);

}  // namespace vardle::club
