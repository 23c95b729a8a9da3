#pragma once
// The club's storage: accounts, their game records, personal information and photos, the world
// tables (the chat will be one of them), and the failed-login counts per address. One schema, made
// and migrated at start, and the same parameterised queries on SQLite and PostgreSQL. Every method
// answers nullopt (or false) when the database failed, so the caller can refuse cleanly.
#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "protocol/club_protocol.h"

namespace vardle::server {

struct Account {
    qint64 id = 0;
    QString nick;
    QByteArray passwordHash;
    QString city, country1, country2, sex, email, dateR, r01, r02, r03;
    qint64 r04 = 0, r05 = 0, r06 = 0;
};

struct GameRecord {
    qint64 kon = 0, best = 0, sessions = 0, konL = 0, score = 0, r1 = 0;
    double rating = 0;
    QString r2 = QStringLiteral("#");
};

struct RatingLine {
    QString nick, city, country1, country2, sex;
    double rating = 0;
};

struct WorldRow {
    qint64 place = 0;
    int gid = 0;
    qint64 score = 0;
    QString nick, country, city, r07, r08, r09, r10;
};

// The news page as the operator set it: its number and the page's own HTML.
struct News {
    qint64 number = 0;
    QString page;
};

constexpr int StatTotalCount = 12;

// The world statistics of one game: starts, unique starts, likes, the nick of the last like, and the
// totals of the game reports.
struct GameStats {
    qint64 starts = 0, uniqueStarts = 0, likes = 0;
    QString lastLike = QStringLiteral("#");
    std::array<qint64, StatTotalCount> totals{};
};

// A member's tournament figures: the sum of its game scores, its rating and its finished games.
struct TourStats {
    bool played = false;  // false: the member never finished a tournament game
    qint64 score = 0, rating = 1000, games = 0;
};

// One seat's part in a finished tournament game, as it is added to the member's figures.
struct TourResult {
    QString nick;
    qint64 scoreChange = 0, newRating = 1000;
};

// The tournament's measures: the score, the rating, the games.
enum class TourMeasure { Score, Rating, Games };

struct TourLine {
    QString nick, city, country, sex;
    qint64 value = 0;
    qint64 place = 0;
};

struct LoginFailures {
    qint64 failures = 0;
    qint64 lastFailureMs = 0;
    qint64 blockedUntilMs = 0;
};

// The personal texts, protocol::InfoFields in order.
using protocol::InfoFieldCount;

// A statement that has run; it is finished when this goes, so no read stays open between requests
// (an open read would pin an old snapshot of a database that other servers change).
class Ran {
public:
    explicit Ran(QSqlQuery* query) : query_(query) {}
    Ran(Ran&& other) noexcept : query_(std::exchange(other.query_, nullptr)) {}
    Ran(const Ran&) = delete;
    Ran& operator=(const Ran&) = delete;
    Ran& operator=(Ran&&) = delete;
    ~Ran() {
        if (query_) query_->finish();
    }
    bool ok() const { return query_ != nullptr; }
    bool operator!() const { return query_ == nullptr; }
    QSqlQuery* operator->() const { return query_; }

private:
    QSqlQuery* query_;
};

class ClubStore {
public:
    // location: a file name for SQLite, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB.
    static std::unique_ptr<ClubStore> Open(const QString& location, QString* error);
    ~ClubStore();

    enum class Added { Done, Taken, Failed };
    Added addAccount(const Account& account);
    std::optional<Account> account(const QString& nick);  // an empty Account (id 0) when none
    std::optional<qint64> memberCount();

    std::optional<GameRecord> gameRecord(qint64 accountId, const QString& game);
    bool saveGameRecord(qint64 accountId, const QString& game, const GameRecord& record);
    std::optional<QList<RatingLine>> ratingTopTen(const QString& game);
    std::optional<qint64> ratingPlace(const QString& game, double rating);

    std::optional<QStringList> info(qint64 accountId);  // empty texts when none saved
    bool saveInfo(qint64 accountId, const QStringList& fields);
    bool savePhoto(qint64 accountId, const QByteArray& jpeg);
    std::optional<QByteArray> photo(const QString& nick);  // empty when none

    std::optional<QList<WorldRow>> worldTable(int gid);
    std::optional<QList<WorldRow>> ownWorldRows(int gid, const QString& nick, const QString& city);
    std::optional<qint64> worldCount(int gid);
    std::optional<qint64> postWorldRow(const WorldRow& row);  // the new row's place
    // A chat message (row.gid the chat's table) numbered by the store: one more than the chat's
    // largest number, in one step that no other server can interleave; row.score is ignored.
    // Answers the number given.
    std::optional<qint64> postChatMessage(const WorldRow& row);

    std::optional<News> news();  // number 0 and no page until the operator sets one
    bool setNews(const News& news);

    std::optional<GameStats> gameStats(int gid);  // zeros and "#" before the first report
    // Adds every counter of `delta`; its last like replaces the stored one when it carries likes.
    bool addToGameStats(int gid, const GameStats& delta);
    enum class Liked { Counted, Already, Failed };
    Liked addLike(int gid, const QString& nick);  // one like per nick and game

    std::optional<TourStats> tourStats(const QString& nick);
    // Adds one game to every seat's figures in one transaction.
    bool saveTourResults(const QList<TourResult>& results);
    // The ten best by the measure among members who finished a game; equal values share a place.
    std::optional<QList<TourLine>> tourTopTen(TourMeasure measure);
    std::optional<qint64> tourPlace(TourMeasure measure, qint64 value);

    std::optional<LoginFailures> loginFailures(const QString& address);
    bool saveLoginFailures(const QString& address, const LoginFailures& failures);
    // One more failure for the key, counted in one statement so that requests on other threads or
    // other servers never lose one; a count older than the window starts again. The new count.
    std::optional<qint64> countLoginFailure(const QString& key, qint64 nowMs, qint64 windowMs);
    // The key waits until then (a block already longer stays).
    bool blockLogin(const QString& key, qint64 untilMs);
    bool clearLoginFailures(const QString& address);
    // Forgets the rows whose last failure and block both ended before the time.
    bool purgeLoginFailures(qint64 olderThanMs);

    // Runs `fill` on this store's connection in one write transaction (tools that load many rows).
    bool load(const std::function<bool(QSqlDatabase&)>& fill);

    static QString NickKey(const QString& nick) { return nick.toLower(); }

private:
    explicit ClubStore(QSqlDatabase db);
    bool migrate(QString* error);
    bool migrateSchema(QString* error);
    std::optional<QList<WorldRow>> worldRows(const QString& filter, const QVariantList& values);
    bool placeWorldRows(QList<WorldRow>& rows);
    bool insertWorldRow(const WorldRow& row, qint64 score);  // and counts it

    // A statement whose connection was lost is run once more on a new connection (outside a
    // transaction; a transaction is retried whole by transact()).
    Ran run(const QString& sql, const QVariantList& values);
    QSqlQuery* runOnce(const QString& sql, const QVariantList& values);
    std::optional<qint64> singleNumber(const QString& sql, const QVariantList& values);
    // Runs `work` (false: it failed) in a write transaction; when the connection was lost on the
    // way, once more on a new one. A commit that failed is not tried again: it may have landed.
    bool transact(const std::function<bool()>& work);
    bool begin();
    bool connectionLost();
    bool reopen();

    QSqlDatabase db_;
    bool postgres_ = false;
    bool inTransaction_ = false;
    std::map<QString, QSqlQuery> prepared_;
};

}  // namespace vardle::server
