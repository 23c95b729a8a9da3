#pragma once
// The requests of the account and records scripts: what each sends and how its answer is read.
// Every call blocks as the transport does (see club_http.h) and reports a transport failure as
// the operation's failure result: false, nothing, or rows left at their defaults.
//
//   ClubRequests club(http, addresses);
//   if (club.Login(user)) ...
// Point `addresses` at any club server (a test's, a local vardle-club) to talk to it.
#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

#include "club/club_answers.h"
#include "club/club_records.h"
#include "club/service_directory.h"

class QObject;

namespace vardle::club {

class ClubHttp;

enum class RegisterResult { Created = 0, NickTaken = 1, Failed = 2 };

class ClubRequests {
public:
    ClubRequests(ClubHttp& http, ClubAddresses addresses) : http_(http), addresses_(std::move(addresses)) {}
    const ClubAddresses& Addresses() const { return addresses_; }

    // ---- Account script ----
    RegisterResult RegisterAccount(const TQelUser& user);
    // Resets `user` (keeping Nick and Pw) and fills it from the answer; false when refused or failed.
    bool Login(TQelUser& user);
    std::optional<qint64> ReadMemberCount();
    // The same read without waiting: `done` gets the count or nothing, unless `context` is gone.
    void ReadMemberCountThen(QObject* context, std::function<void(std::optional<qint64>)> done);
    // True unless the transport failed (or a line's rating did not parse); `lines` starts empty.
    bool ReadTopTen(TopTen& lines);
    bool ReadGameRecord(const TQelUser& user, TQelGame& game);
    // Sets game.Place (-1 when none); true when a number was found.
    bool ReadRatingPlace(TQelGame& game);
    bool SaveGameRecord(const TQelUser& user, const TQelGame& game);
    bool ReadInfo(const QString& nick, TInfo14& info);
    bool SaveInfo(const TQelUser& user, const TInfo14& info);
    // The photo of `nick` from the photo folder; nothing when missing or not a JPEG.
    std::optional<QImage> LoadPhoto(const QString& nick);
    // The same read without waiting: `done` gets the photo or nothing, unless `context` is gone.
    void LoadPhotoThen(const QString& nick, QObject* context, std::function<void(std::optional<QImage>)> done);
    // Sends a JPEG to the club's photo store under the account's nick.
    bool UploadPhoto(const TQelUser& user, const QByteArray& jpeg);

    // ---- Records script ----
    bool ReadRecordTable(int table, RecordRows& rows);
    // The same read without waiting: `done` gets the rows, or nothing when the read failed, unless
    // `context` is gone by then.
    void ReadRecordTableThen(int table, QObject* context, std::function<void(std::optional<RecordRows>)> done);
    std::optional<qint64> ReadRecordCount(int table);
    bool ReadOwnRecords(int table, const QString& nick, const QString& city, RecordRows& rows);
    // The new row's place; nothing when the answer held no number.
    std::optional<int> PostRecord(int table, const QString& nick, const QString& city, const QString& country,
                                  int score, const QString& sex, const QString& r9 = QStringLiteral("#"),
                                  const QString& r10 = QStringLiteral("#"));

    // The bodies each operation sends, for checking them byte for byte.
    static Fields RegisterFields(const TQelUser& user);
    static Fields LoginFields(const TQelUser& user);
    static Fields GameRecordFields(const TQelUser& user, const TQelGame& game);
    static Fields SaveInfoFields(const TQelUser& user, const TInfo14& info);
    static QByteArray PostRecordBody(int table, const QString& nick, const QString& city, const QString& country,
                                     int score, const QString& sex, const QString& r9 = QStringLiteral("#"),
                                     const QString& r10 = QStringLiteral("#"));

    // Reading answers, apart from the transport.
    static bool ReadLoginAnswer(const QByteArray& answer, TQelUser& user);
    static bool ReadTopTenAnswer(const QByteArray& answer, TopTen& lines);
    static bool ReadGameRecordAnswer(const QByteArray& answer, TQelGame& game);
    static bool ReadInfoAnswer(const QByteArray& answer, TInfo14& info);
    static bool ReadRecordRows(const QByteArray& answer, int table, RecordRows& rows);

private:
    std::optional<QByteArray> Ask(const QUrl& url, BodyForm form, const Fields& fields, int timeoutMs);

    ClubHttp& http_;
    ClubAddresses addresses_;
};

}  // namespace vardle::club
