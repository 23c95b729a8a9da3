#pragma once
// The club's scripts: the service directory, the account script, the records script (the chat
// included), the photo folder and its upload, the address script, the statistics script, the news
// page, the download and playlist folders, and the tournament script. A request goes in, an answer
// comes out; nothing is kept between requests except the password memory and the tournament's seats
// (its tables live in this process), so any number of servers can share one database.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "server/form.h"
#include "server/passwords.h"
#include "server/store.h"
#include "server/throttle.h"
#include "server/tournament_hall.h"

namespace vardle::server {

// A password hash or verification a request needs. The scripts never run one themselves: the first
// pass of a request names the work and stops; the runner does it on its own threads and runs the
// request again with the answer.
struct PasswordWork {
    enum class Kind { Verify, Hash };
    Kind kind = Kind::Verify;
    QString nickKey;
    QByteArray password;
    QByteArray storedHash;  // Verify: the hash to check against
};
struct PasswordAnswer {
    PasswordWork work;
    bool verified = false;  // Verify
    QByteArray hash;        // Hash; empty when hashing failed
};

struct ClubRequest {
    QByteArray method;         // "GET", "POST"
    QString path;              // decoded, e.g. "/account.php"
    QByteArray host;           // the Host header (only shown back when nothing better is known)
    QByteArray authorization;  // the Authorization header (photo upload)
    QByteArray body;
    QString address;           // the caller's address as this server sees it (or its trusted proxy says)
    QString localAddress;      // where the request reached this server
    quint16 localPort = 0;
    bool secure = false;       // it came over TLS

    // Between the two passes of a request that needs a password's work; see PasswordWork.
    mutable std::optional<PasswordWork> passwordWorkNeeded;
    std::optional<PasswordAnswer> passwordAnswer;
};

// A file handed out whole, streamed by the HTTP side; opened (without following links) where it was
// checked, so what is sent is what was checked.
struct ServedFile {
    int descriptor = -1;
    qint64 size = 0;
    ServedFile(int fd, qint64 bytes) : descriptor(fd), size(bytes) {}
    ServedFile(const ServedFile&) = delete;
    ServedFile& operator=(const ServedFile&) = delete;
    ~ServedFile();
};

struct ClubReply {
    int status = 200;
    QByteArray contentType = "text/plain; charset=windows-1251";
    QByteArray body;
    std::shared_ptr<const ServedFile> file = nullptr;  // when set, the answer's body is this file
};

struct ClubOptions {
    int failuresBeforeBlock = 5;       // failed sign-ins from one address, or to one nick, before it is slowed
    qint64 failureWindowMs = 15 * 60 * 1000;
    qint64 longestBlockMs = 5 * 60 * 1000;
    int registrationsPerHour = 10;     // new accounts from one address
    double chatPerMinute = 20;         // messages one nick, or one address, may post, sustained
    int chatBurst = 5;
    QString publicUrl;  // how clients reach this server, e.g. "https://club.example.org"; empty: as reached
    bool worldTablesPaused = false;
    bool chatPaused = false;
    QString downloadsDir;  // the files under DownloadsPrefix; empty: only the station list
    QString musicDir;      // the playlist folder under MusicPrefix; empty: none
    TournamentHall* tournament = nullptr;  // the tournament's tables; none: no tournament script
};

constexpr qsizetype MostScriptBodyBytes = 4096;
constexpr qsizetype MostPhotoBytes = 128 * 1024;
constexpr int PhotoWidth = 200;
constexpr int PhotoHeight = 250;
// Where the program downloads the radio's station list from its club server.
constexpr char DownloadsPrefix[] = "/downloads/progr/cards/";
constexpr char StationListPath[] = "/downloads/progr/cards/QelRadio.rad";
constexpr char MusicPrefix[] = "/musik/";
constexpr char NewsPath[] = "/news.html";
constexpr char TournamentPath[] = "/tournament.php";
// The news number travels as five digits after this marker at the top of the news page.
constexpr char NewsMarker[] = "QelNews";
constexpr qint64 MostNewsNumber = 99999;
constexpr qsizetype MostNewsPageBytes = 256 * 1024;
constexpr qint64 MostDownloadBytes = 64 * 1024 * 1024;
// The world statistics are kept for this game only.
constexpr int GameNumber = 4;
// The club chat is the world table of this number; every message is a row.
constexpr int ChatTable = 100;
constexpr int MostChatTextLength = 80;
constexpr int MostChatStampLength = 40;

class ClubService {
public:
    // Every thread that handles requests has its own database connection; `storeOfThread` gives the
    // calling thread's (nullptr when it cannot be opened).
    using StoreOfThread = std::function<ClubStore*()>;
    ClubService(StoreOfThread storeOfThread, ClubOptions options);

    // Safe to call from several threads at once. A request that needs a password's work comes back
    // with `passwordWorkNeeded` set and an answer that means nothing; see PasswordWork.

    ClubReply handle(const ClubRequest& request);
    // Forgets the sign-in and registration counts whose time is over (on a worker: it writes).
    void forgetOldCounts();
    // The slow part of a request: an argon2id hash or verification, on a thread kept for them.
    PasswordAnswer doPasswordWork(const PasswordWork& work);

    // The decoded fields of one request, by name.
    using Values = QHash<QByteArray, QString>;

private:
    struct Operation {
        QList<QByteArray> names;  // every field the operation takes, in order
        BodyForm form;
        QByteArray selector;  // the field valued "0" that names the operation, if any
        ClubReply (ClubService::*run)(const Values&, const ClubRequest&);
    };

    ClubReply runScript(const QList<Operation>& operations, const ClubRequest& request, QByteArray body);
    ClubReply directory(const ClubRequest& request) const;
    QByteArray publicBase(const ClubRequest& request) const;
    ClubReply photo(const QString& path);
    static ClubReply stationList();
    ClubReply news();
    static ClubReply servedFile(const QString& folder, const QString& name, const QStringList& endings);
    ClubReply uploadPhoto(const ClubRequest& request);

    ClubReply registerAccount(const Values& v, const ClubRequest& request);
    ClubReply login(const Values& v, const ClubRequest& request);
    ClubReply memberCount(const Values& v, const ClubRequest& request);
    ClubReply ratingTopTen(const Values& v, const ClubRequest& request);
    ClubReply readGameRecord(const Values& v, const ClubRequest& request);
    ClubReply ratingPlace(const Values& v, const ClubRequest& request);
    ClubReply saveGameRecord(const Values& v, const ClubRequest& request);
    ClubReply readInfo(const Values& v, const ClubRequest& request);
    ClubReply saveInfo(const Values& v, const ClubRequest& request);

    ClubReply readRecordTable(const Values& v, const ClubRequest& request);
    ClubReply readRecordCount(const Values& v, const ClubRequest& request);
    ClubReply readOwnRecords(const Values& v, const ClubRequest& request);
    ClubReply postRecord(const Values& v, const ClubRequest& request);
    ClubReply postChatMessage(const Values& v, const ClubRequest& request);

    ClubReply readStats(const Values& v, const ClubRequest& request);
    ClubReply reportStart(const Values& v, const ClubRequest& request);
    ClubReply reportLike(const Values& v, const ClubRequest& request);
    ClubReply reportGame(const Values& v, const ClubRequest& request);

    ClubReply readTables(const Values& v, const ClubRequest& request);
    ClubReply readServerInfo(const Values& v, const ClubRequest& request);
    ClubReply takeSeat(const Values& v, const ClubRequest& request);
    ClubReply readSeat(const Values& v, const ClubRequest& request);
    ClubReply readOwnTourStats(const Values& v, const ClubRequest& request);
    ClubReply tourTopTen(const Values& v, const ClubRequest& request);
    ClubReply tourPlace(const Values& v, const ClubRequest& request);
    QString tournamentAddress(const ClubRequest& request) const;

    // The account when nick and password match and neither the address nor the nick is slowed;
    // otherwise nullopt, the answer to refuse with (503 when the database failed), and a failure
    // counted against both. Nullopt too while the password's verification is still to be done (the
    // request then names it).
    std::optional<Account> signIn(const QString& nick, const QByteArray& password, const ClubRequest& request,
                                  ClubReply* refusal);

    // The password's verdict: remembered, answered between the passes, or nullopt and asked for.
    // The new password's hash: answered between the passes, or nullopt and asked for.
    std::optional<QByteArray> newPasswordHash(const QByteArray& password, const ClubRequest& request);
    std::optional<bool> passwordMatches(const Account& account, const QByteArray& password, const ClubRequest& request);
    bool countFailure(const QString& key);  // false: the store failed (reported)
    bool chatAllowed(const QString& nick, const QString& address);

    ClubStore& store() const;

    StoreOfThread storeOfThread_;
    ClubOptions options_;
    PasswordVault vault_;
    RateLimiter chatPace_;
    QList<Operation> accountOperations_;
    QList<Operation> recordsOperations_;
    QList<Operation> statsOperations_;
    QList<Operation> tournamentOperations_;
};

}  // namespace vardle::server
