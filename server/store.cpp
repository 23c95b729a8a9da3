#include "server/store.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>

namespace vardle::server {

namespace {

constexpr int SchemaVersion = 4;
constexpr qint64 MigrationLockKey = 0x56415244;  // one migration at a time among servers on one database
constexpr qint64 ChatLockKey = qint64(0x56434854) << 32;  // plus the chat's table: one numbering at a time
// The largest chat number the program reads (a signed 32-bit number, less one to leave room).
constexpr qint64 MostChatNumber = 2147483646;

// Column types are the only words that differ between the two databases.
QString SchemaSql(bool postgres) {
    QString sql = QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS accounts (
  id %ID%, nick_key TEXT NOT NULL UNIQUE, nick TEXT NOT NULL, password_hash TEXT NOT NULL,
  city TEXT NOT NULL, country1 TEXT NOT NULL, country2 TEXT NOT NULL, sex TEXT NOT NULL,
  email TEXT NOT NULL, date_r TEXT NOT NULL, r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT NULL,
  r04 BIGINT NOT NULL, r05 BIGINT NOT NULL, r06 BIGINT NOT NULL, created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS game_records (
  account_id BIGINT NOT NULL REFERENCES accounts(id), game TEXT NOT NULL,
  kon BIGINT NOT NULL, best BIGINT NOT NULL, rating %REAL% NOT NULL, sessions BIGINT NOT NULL,
  kon_l BIGINT NOT NULL, score BIGINT NOT NULL, r1 BIGINT NOT NULL, r2 TEXT NOT NULL,
  PRIMARY KEY (account_id, game));
CREATE INDEX IF NOT EXISTS game_records_ranked ON game_records (game, rating, kon);
CREATE TABLE IF NOT EXISTS infos (
  account_id BIGINT PRIMARY KEY REFERENCES accounts(id),
  name1 TEXT NOT NULL, name2 TEXT NOT NULL, about TEXT NOT NULL, telephone TEXT NOT NULL,
  email_o TEXT NOT NULL, website TEXT NOT NULL, skype TEXT NOT NULL, ok TEXT NOT NULL, vk TEXT NOT NULL,
  telegram TEXT NOT NULL, facebook TEXT NOT NULL, twitter TEXT NOT NULL, instagramm TEXT NOT NULL,
  youtube TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS photos (
  account_id BIGINT PRIMARY KEY REFERENCES accounts(id), jpeg %BLOB% NOT NULL, saved_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS world_records (
  id %ID%, gid BIGINT NOT NULL, score BIGINT NOT NULL, nick TEXT NOT NULL, country TEXT NOT NULL,
  city TEXT NOT NULL, r07 TEXT NOT NULL, r08 TEXT NOT NULL, r09 TEXT NOT NULL, r10 TEXT NOT NULL,
  posted_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS world_records_table ON world_records (gid, score);
CREATE INDEX IF NOT EXISTS world_records_own ON world_records (gid, nick, city, score);
CREATE TABLE IF NOT EXISTS world_counts (gid BIGINT PRIMARY KEY, row_count BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS news (
  slot BIGINT PRIMARY KEY, number BIGINT NOT NULL, page TEXT NOT NULL, set_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS game_stats (
  gid BIGINT PRIMARY KEY, starts BIGINT NOT NULL, unique_starts BIGINT NOT NULL, likes BIGINT NOT NULL,
  last_like TEXT NOT NULL, x1 BIGINT NOT NULL, x2 BIGINT NOT NULL, x3 BIGINT NOT NULL, x4 BIGINT NOT NULL,
  x5 BIGINT NOT NULL, x6 BIGINT NOT NULL, x7 BIGINT NOT NULL, x8 BIGINT NOT NULL, x9 BIGINT NOT NULL,
  x10 BIGINT NOT NULL, x11 BIGINT NOT NULL, x12 BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS stat_likes (
  gid BIGINT NOT NULL, nick_key TEXT NOT NULL, liked_ms BIGINT NOT NULL, PRIMARY KEY (gid, nick_key));
CREATE TABLE IF NOT EXISTS tour_stats (
  account_id BIGINT PRIMARY KEY REFERENCES accounts(id), score BIGINT NOT NULL, rating BIGINT NOT NULL,
  games BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS tour_stats_score ON tour_stats (score, games);
CREATE INDEX IF NOT EXISTS tour_stats_rating ON tour_stats (rating, games);
CREATE INDEX IF NOT EXISTS tour_stats_games ON tour_stats (games);
CREATE TABLE IF NOT EXISTS login_failures (
  address TEXT PRIMARY KEY, failures BIGINT NOT NULL, last_failure_ms BIGINT NOT NULL,
  blocked_until_ms BIGINT NOT NULL);
)");
    // Indexes an older schema had and this one replaced; the row counts of the tables as they are.
    sql += QStringLiteral("DROP INDEX IF EXISTS game_records_rating;"
                          "DELETE FROM world_counts;"
                          "INSERT INTO world_counts (gid, row_count) SELECT gid, COUNT(*) FROM world_records GROUP BY gid;");
    sql.replace("%ID%", postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT");
    sql.replace("%REAL%", postgres ? "DOUBLE PRECISION" : "REAL");
    sql.replace("%BLOB%", postgres ? "BYTEA" : "BLOB");
    return sql;
}

const QStringList InfoColumns{"name1", "name2", "about", "telephone", "email_o", "website", "skype", "ok", "vk",
                              "telegram", "facebook", "twitter", "instagramm", "youtube"};

// "INSERT INTO table (a, b) VALUES (?, ?)": one placeholder per column, so none is counted by hand.
QString InsertSql(const QString& table, const QStringList& columns) {
    return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
           QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
}

// "a = excluded.a, b = excluded.b": an upsert that takes every column as sent.
QString TakeSent(const QStringList& columns) {
    QStringList updates;
    for (const QString& column : columns) updates.append(column + " = excluded." + column);
    return updates.join(", ");
}

QStringList StatTotalColumns() {
    QStringList columns;
    for (int i = 1; i <= StatTotalCount; ++i) columns.append(QStringLiteral("x%1").arg(i));
    return columns;
}

std::optional<QSqlQuery> Run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // PostgreSQL prepares no schema statements; they carry no values anyway.
    if (values.isEmpty()) return query.exec(sql) ? std::optional<QSqlQuery>(std::move(query)) : std::nullopt;
    if (!query.prepare(sql)) return std::nullopt;
    for (const QVariant& value : values) query.addBindValue(value);
    if (!query.exec()) return std::nullopt;
    return query;
}


qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

QSqlDatabase Connect(const QString& location) {
    static QAtomicInt serial;
    const QString name = QStringLiteral("vardle-club-%1").arg(serial.fetchAndAddRelaxed(1));
    const QUrl url(location);
    const bool postgres = url.scheme() == QLatin1String("postgresql") || url.scheme() == QLatin1String("postgres");
    QSqlDatabase db = QSqlDatabase::addDatabase(postgres ? "QPSQL" : "QSQLITE", name);
    if (postgres) {
        if (!url.host().isEmpty()) db.setHostName(url.host());
        if (url.port() > 0) db.setPort(url.port());
        if (!url.userName().isEmpty()) db.setUserName(url.userName());
        if (!url.password().isEmpty()) db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
    } else {
        db.setDatabaseName(location);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    }
    return db;
}

}  // namespace

// Each statement is prepared once and kept: on PostgreSQL a fresh prepare costs round trips of its own.
QSqlQuery* ClubStore::runOnce(const QString& sql, const QVariantList& values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // A statement whose placeholders and values disagree would bind wrong columns quietly.
        if (sql.count(QLatin1Char('?')) != values.size()) {
            qCritical("vardle-club: a statement has %lld placeholders for %lld values: %s",
                      static_cast<long long>(sql.count(QLatin1Char('?'))), static_cast<long long>(values.size()),
                      qPrintable(sql));
            return nullptr;
        }
        QSqlQuery query(db_);
        query.setForwardOnly(true);
        if (!query.prepare(sql)) return nullptr;
        found = prepared_.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = found->second;
    query.finish();
    for (int i = 0; i < values.size(); ++i) query.bindValue(i, values[i]);
    if (query.exec()) return &query;
    query.finish();
    return nullptr;
}

Ran ClubStore::run(const QString& sql, const QVariantList& values) {
    QSqlQuery* query = runOnce(sql, values);
    if (!query && !inTransaction_ && connectionLost() && reopen()) query = runOnce(sql, values);
    return Ran(query);
}

// Only a server's connection can be lost (a restart, a network break). A failure is taken for a lost
// connection when even a bare statement fails; a refused statement (a constraint) leaves it working.
bool ClubStore::connectionLost() {
    if (!postgres_) return false;
    if (!db_.isOpen()) return true;
    QSqlQuery probe(db_);
    return !probe.exec(QStringLiteral("SELECT 1"));
}

// The prepared statements belong to the old connection and go with it.
bool ClubStore::reopen() {
    prepared_.clear();
    db_.close();
    return db_.open();
}

// SQLite takes the write lock at once, so a transaction that reads before it writes never finds
// its snapshot outdated by another writer (that would fail at once instead of waiting).
bool ClubStore::begin() {
    if (postgres_) return db_.transaction();
    QSqlQuery query(db_);
    return query.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool ClubStore::transact(const std::function<bool()>& work) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (begin()) {
            inTransaction_ = true;
            const bool done = work();
            inTransaction_ = false;
            if (done) {
                if (db_.commit()) return true;
                db_.rollback();
                return false;
            }
            db_.rollback();
        }
        if (attempt > 0 || !connectionLost() || !reopen()) return false;
    }
    return false;
}

std::optional<qint64> ClubStore::singleNumber(const QString& sql, const QVariantList& values) {
    const Ran query = run(sql, values);
    if (!query || !query->next()) return std::nullopt;
    return query->value(0).toLongLong();
}

ClubStore::ClubStore(QSqlDatabase db) : db_(db), postgres_(db.driverName() == QLatin1String("QPSQL")) {}

ClubStore::~ClubStore() {
    const QString name = db_.connectionName();
    prepared_.clear();
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

std::unique_ptr<ClubStore> ClubStore::Open(const QString& location, QString* error) {
    QSqlDatabase db = Connect(location);
    if (!db.isValid() || !db.open()) {
        *error = QStringLiteral("cannot open the database %1: %2").arg(location, db.lastError().text());
        return nullptr;
    }
    std::unique_ptr<ClubStore> store(new ClubStore(db));
    if (!store->migrate(error)) return nullptr;
    return store;
}

// Servers starting together on one PostgreSQL database migrate one after another under a session
// lock. A server that cannot take it does not migrate; one that cannot give it back is not used, as
// the lock would stop every other server's start for as long as this connection lives.
bool ClubStore::migrate(QString* error) {
    if (!postgres_) {
        Run(db_, "PRAGMA journal_mode=WAL");
        return migrateSchema(error);
    }
    if (!Run(db_, "SELECT pg_advisory_lock(?)", {MigrationLockKey})) {
        *error = QStringLiteral("cannot take the migration lock: %1").arg(db_.lastError().text());
        return false;
    }
    const bool migrated = migrateSchema(error);
    std::optional<QSqlQuery> unlocked = Run(db_, "SELECT pg_advisory_unlock(?)", {MigrationLockKey});
    if (!unlocked || !unlocked->next() || !unlocked->value(0).toBool()) {
        *error = QStringLiteral("cannot release the migration lock: %1").arg(db_.lastError().text());
        return false;
    }
    return migrated;
}

bool ClubStore::migrateSchema(QString* error) {
    bool done = Run(db_, "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)").has_value();
    auto versionQuery = done ? Run(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_version") : std::nullopt;
    const std::optional<qint64> found =
        versionQuery && versionQuery->next() ? std::optional<qint64>(versionQuery->value(0).toLongLong()) : std::nullopt;
    versionQuery.reset();  // SQLite drops no index while a read is open
    done = found.has_value();
    if (done && *found < SchemaVersion) {
        done = db_.transaction();
        for (const QString& statement : SchemaSql(postgres_).split(';', Qt::SkipEmptyParts)) {
            if (statement.trimmed().isEmpty()) continue;
            done = done && Run(db_, statement).has_value();
        }
        done = done && Run(db_, "DELETE FROM schema_version").has_value() &&
               Run(db_, "INSERT INTO schema_version (version) VALUES (?)", {SchemaVersion}).has_value();
        done = done ? db_.commit() : (db_.rollback(), false);
    } else if (done && *found > SchemaVersion) {
        done = false;
    }
    if (!done) *error = QStringLiteral("cannot prepare the schema: %1").arg(db_.lastError().text());
    return done;
}

ClubStore::Added ClubStore::addAccount(const Account& a) {
    const auto existing = singleNumber("SELECT COUNT(*) FROM accounts WHERE nick_key = ?", {NickKey(a.nick)});
    if (!existing) return Added::Failed;
    if (*existing > 0) return Added::Taken;
    static const QString insert = InsertSql("accounts", {"nick_key", "nick", "password_hash", "city", "country1",
        "country2", "sex", "email", "date_r", "r01", "r02", "r03", "r04", "r05", "r06", "created_ms"});
    const bool inserted = run(insert,
        {NickKey(a.nick), a.nick, QString::fromLatin1(a.passwordHash), a.city, a.country1, a.country2, a.sex,
         a.email, a.dateR, a.r01, a.r02, a.r03, a.r04, a.r05, a.r06, NowMs()}).ok();
    if (inserted) return Added::Done;
    // Another server may have taken the nick between the look and the insert.
    const auto again = singleNumber("SELECT COUNT(*) FROM accounts WHERE nick_key = ?", {NickKey(a.nick)});
    return again && *again > 0 ? Added::Taken : Added::Failed;
}

std::optional<Account> ClubStore::account(const QString& nick) {
    auto q = run("SELECT id, nick, password_hash, city, country1, country2, sex, email, date_r, r01, r02, r03, r04, "
        "r05, r06 FROM accounts WHERE nick_key = ?", {NickKey(nick)});
    if (!q) return std::nullopt;
    Account a;
    if (!q->next()) return a;
    a.id = q->value(0).toLongLong();
    a.nick = q->value(1).toString();
    a.passwordHash = q->value(2).toString().toLatin1();
    a.city = q->value(3).toString();
    a.country1 = q->value(4).toString();
    a.country2 = q->value(5).toString();
    a.sex = q->value(6).toString();
    a.email = q->value(7).toString();
    a.dateR = q->value(8).toString();
    a.r01 = q->value(9).toString();
    a.r02 = q->value(10).toString();
    a.r03 = q->value(11).toString();
    a.r04 = q->value(12).toLongLong();
    a.r05 = q->value(13).toLongLong();
    a.r06 = q->value(14).toLongLong();
    return a;
}

std::optional<qint64> ClubStore::memberCount() { return singleNumber("SELECT COUNT(*) FROM accounts", {}); }

std::optional<GameRecord> ClubStore::gameRecord(qint64 accountId, const QString& game) {
    auto q = run("SELECT kon, best, rating, sessions, kon_l, score, r1, r2 FROM game_records "
        "WHERE account_id = ? AND game = ?", {accountId, game});
    if (!q) return std::nullopt;
    GameRecord r;
    if (!q->next()) return r;
    r.kon = q->value(0).toLongLong();
    r.best = q->value(1).toLongLong();
    r.rating = q->value(2).toDouble();
    r.sessions = q->value(3).toLongLong();
    r.konL = q->value(4).toLongLong();
    r.score = q->value(5).toLongLong();
    r.r1 = q->value(6).toLongLong();
    r.r2 = q->value(7).toString();
    return r;
}

bool ClubStore::saveGameRecord(qint64 accountId, const QString& game, const GameRecord& r) {
    static const QStringList figures{"kon", "best", "rating", "sessions", "kon_l", "score", "r1", "r2"};
    static const QString upsert = InsertSql("game_records", QStringList{"account_id", "game"} + figures) +
                                  " ON CONFLICT (account_id, game) DO UPDATE SET " + TakeSent(figures);
    return run(upsert,
        {accountId, game, r.kon, r.best, r.rating, r.sessions, r.konL, r.score, r.r1, r.r2}).ok();
}

// Ranked are the accounts that have played at least one deal of the game.
std::optional<QList<RatingLine>> ClubStore::ratingTopTen(const QString& game) {
    auto q = run("SELECT a.nick, a.city, a.country1, a.country2, a.sex, g.rating FROM game_records g "
        "JOIN accounts a ON a.id = g.account_id WHERE g.game = ? AND g.kon > 0 "
        "ORDER BY g.rating DESC, g.kon DESC, a.nick_key ASC LIMIT 10", {game});
    if (!q) return std::nullopt;
    QList<RatingLine> lines;
    while (q->next()) {
        lines.append({q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                      q->value(3).toString(), q->value(4).toString(), q->value(5).toDouble()});
    }
    return lines;
}

std::optional<qint64> ClubStore::ratingPlace(const QString& game, double rating) {
    const auto above = singleNumber("SELECT COUNT(*) FROM game_records WHERE game = ? AND kon > 0 AND rating > ?", {game, rating});
    return above ? std::optional<qint64>(*above + 1) : std::nullopt;
}

std::optional<QStringList> ClubStore::info(qint64 accountId) {
    auto q = run("SELECT " + InfoColumns.join(", ") + " FROM infos WHERE account_id = ?", {accountId});
    if (!q) return std::nullopt;
    QStringList fields;
    const bool saved = q->next();
    for (int i = 0; i < InfoFieldCount; ++i) fields.append(saved ? q->value(i).toString() : QString());
    return fields;
}

bool ClubStore::saveInfo(qint64 accountId, const QStringList& fields) {
    if (fields.size() != InfoFieldCount) return false;
    static const QString upsert = InsertSql("infos", QStringList{"account_id"} + InfoColumns) +
                                  " ON CONFLICT (account_id) DO UPDATE SET " + TakeSent(InfoColumns);
    QVariantList values{accountId};
    for (const QString& field : fields) values.append(field);
    return run(upsert, values).ok();
}

bool ClubStore::savePhoto(qint64 accountId, const QByteArray& jpeg) {
    return run("INSERT INTO photos (account_id, jpeg, saved_ms) VALUES (?, ?, ?) ON CONFLICT (account_id) DO UPDATE "
        "SET jpeg = excluded.jpeg, saved_ms = excluded.saved_ms", {accountId, jpeg, NowMs()}).ok();
}

std::optional<QByteArray> ClubStore::photo(const QString& nick) {
    auto q = run("SELECT p.jpeg FROM photos p JOIN accounts a ON a.id = p.account_id WHERE a.nick_key = ?", {NickKey(nick)});
    if (!q) return std::nullopt;
    return q->next() ? q->value(0).toByteArray() : QByteArray();
}

// Rows go best score first, the earlier post first among equal scores. The ten are taken first and
// only then placed (see placeWorldRows).
std::optional<QList<WorldRow>> ClubStore::worldRows(const QString& filter, const QVariantList& values) {
    QList<WorldRow> rows;
    {
        auto q = run("SELECT w.gid, w.score, w.nick, w.country, w.city, w.r07, w.r08, w.r09, w.r10 "
            "FROM world_records w WHERE " + filter + " ORDER BY w.score DESC, w.id ASC LIMIT 10", values);
        if (!q) return std::nullopt;
        while (q->next()) {
            WorldRow row;
            row.gid = q->value(0).toInt();
            row.score = q->value(1).toLongLong();
            row.nick = q->value(2).toString();
            row.country = q->value(3).toString();
            row.city = q->value(4).toString();
            row.r07 = q->value(5).toString();
            row.r08 = q->value(6).toString();
            row.r09 = q->value(7).toString();
            row.r10 = q->value(8).toString();
            rows.append(row);
        }
    }
    if (!placeWorldRows(rows)) return std::nullopt;
    return rows;
}

// A row's place is one more than the rows of its table with a higher score, so equal scores share
// a place. The rows come best first, so the rows above each one are those above the one before it
// and those between the two: the table is counted once, down to the lowest of them, whatever their
// number, instead of once for each row.
bool ClubStore::placeWorldRows(QList<WorldRow>& rows) {
    qint64 above = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        WorldRow& row = rows[i];
        if (i == 0 || row.score != rows[i - 1].score) {
            const auto between = i == 0
                ? singleNumber("SELECT COUNT(*) FROM world_records WHERE gid = ? AND score > ?", {row.gid, row.score})
                : singleNumber("SELECT COUNT(*) FROM world_records WHERE gid = ? AND score > ? AND score <= ?",
                               {row.gid, row.score, rows[i - 1].score});
            if (!between) return false;
            above += *between;
        }
        row.place = above + 1;
    }
    return true;
}

std::optional<QList<WorldRow>> ClubStore::worldTable(int gid) { return worldRows("w.gid = ?", {gid}); }

std::optional<QList<WorldRow>> ClubStore::ownWorldRows(int gid, const QString& nick, const QString& city) {
    return worldRows("w.gid = ? AND w.nick = ? AND w.city = ?", {gid, nick, city});
}

// Counting a large table's rows takes long on PostgreSQL, so each table's count is kept beside it,
// changed in the transaction that adds a row.
std::optional<qint64> ClubStore::worldCount(int gid) {
    return singleNumber("SELECT COALESCE((SELECT row_count FROM world_counts WHERE gid = ?), 0)", {gid});
}

bool ClubStore::insertWorldRow(const WorldRow& r, qint64 score) {
    static const QString insert = InsertSql("world_records", {"gid", "score", "nick", "country", "city", "r07", "r08",
                                                              "r09", "r10", "posted_ms"});
    return run(insert,
               {r.gid, score, r.nick, r.country, r.city, r.r07, r.r08, r.r09, r.r10, NowMs()}).ok() &&
           run("INSERT INTO world_counts (gid, row_count) VALUES (?, 1) ON CONFLICT (gid) DO UPDATE SET "
               "row_count = world_counts.row_count + 1", {r.gid}).ok();
}

std::optional<qint64> ClubStore::postWorldRow(const WorldRow& r) {
    if (!transact([&] { return insertWorldRow(r, r.score); })) return std::nullopt;
    const auto above = singleNumber("SELECT COUNT(*) FROM world_records WHERE gid = ? AND score > ?", {r.gid, r.score});
    return above ? std::optional<qint64>(*above + 1) : std::nullopt;
}

// The newest number is read and the message stored under one lock (PostgreSQL: an advisory lock
// for the transaction; SQLite: the write lock), so two servers never give one number twice. A chat
// whose numbers reached the 32-bit limit (a post numbered near it) is first numbered again 1..N in
// the order of posting, so the newest stays the largest and every number fits the program.
std::optional<qint64> ClubStore::postChatMessage(const WorldRow& r) {
    qint64 number = 0;
    const bool done = transact([&] {
        if (postgres_ && !run("SELECT pg_advisory_xact_lock(?)", {ChatLockKey + r.gid})) return false;
        const auto newest = singleNumber("SELECT COALESCE(MAX(score), 0) FROM world_records WHERE gid = ?", {r.gid});
        if (!newest) return false;
        number = std::max<qint64>(*newest, 0) + 1;
        if (number > MostChatNumber) {
            const auto count = singleNumber("SELECT COUNT(*) FROM world_records WHERE gid = ?", {r.gid});
            if (!count || !run("UPDATE world_records SET score = n.place FROM (SELECT id, ROW_NUMBER() OVER "
                    "(ORDER BY id) AS place FROM world_records WHERE gid = ?) n WHERE world_records.id = n.id",
                    {r.gid})) {
                return false;
            }
            number = *count + 1;
        }
        return insertWorldRow(r, number);
    });
    return done ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<News> ClubStore::news() {
    auto q = run("SELECT number, page FROM news WHERE slot = 1", {});
    if (!q) return std::nullopt;
    News n;
    if (q->next()) n = {q->value(0).toLongLong(), q->value(1).toString()};
    return n;
}

bool ClubStore::setNews(const News& n) {
    return run("INSERT INTO news (slot, number, page, set_ms) VALUES (1, ?, ?, ?) ON CONFLICT (slot) DO UPDATE SET "
        "number = excluded.number, page = excluded.page, set_ms = excluded.set_ms", {n.number, n.page, NowMs()}).ok();
}

std::optional<GameStats> ClubStore::gameStats(int gid) {
    auto q = run("SELECT starts, unique_starts, likes, last_like, " + StatTotalColumns().join(", ") + " FROM game_stats "
        "WHERE gid = ?", {gid});
    if (!q) return std::nullopt;
    GameStats s;
    if (!q->next()) return s;
    s.starts = q->value(0).toLongLong();
    s.uniqueStarts = q->value(1).toLongLong();
    s.likes = q->value(2).toLongLong();
    s.lastLike = q->value(3).toString();
    for (int i = 0; i < StatTotalCount; ++i) s.totals[i] = q->value(4 + i).toLongLong();
    return s;
}

// One statement adds to the counters, so servers sharing a database never lose a report.
bool ClubStore::addToGameStats(int gid, const GameStats& d) {
    QString sums = "starts = game_stats.starts + excluded.starts, "
                   "unique_starts = game_stats.unique_starts + excluded.unique_starts, "
                   "likes = game_stats.likes + excluded.likes, "
                   "last_like = CASE WHEN excluded.likes > 0 THEN excluded.last_like ELSE game_stats.last_like END";
    QVariantList values{gid, d.starts, d.uniqueStarts, d.likes, d.lastLike};
    for (int i = 1; i <= StatTotalCount; ++i) {
        sums += QStringLiteral(", x%1 = game_stats.x%1 + excluded.x%1").arg(i);
        values.append(d.totals[i - 1]);
    }
    static const QString insert =
        InsertSql("game_stats", QStringList{"gid", "starts", "unique_starts", "likes", "last_like"} + StatTotalColumns());
    return run(insert + " ON CONFLICT (gid) DO UPDATE SET " + sums, values).ok();
}

// The like is noted and counted in one transaction: a nick that liked before is not counted again.
ClubStore::Liked ClubStore::addLike(int gid, const QString& nick) {
    Liked result = Liked::Failed;
    const bool done = transact([&] {
        {
            const Ran noted = run("INSERT INTO stat_likes (gid, nick_key, liked_ms) VALUES (?, ?, ?) "
                "ON CONFLICT (gid, nick_key) DO NOTHING", {gid, NickKey(nick), NowMs()});
            if (!noted) return false;
            result = noted->numRowsAffected() == 1 ? Liked::Counted : Liked::Already;
        }
        if (result == Liked::Already) return true;
        GameStats like;
        like.likes = 1;
        like.lastLike = nick;
        return addToGameStats(gid, like);
    });
    return done ? result : Liked::Failed;
}

std::optional<TourStats> ClubStore::tourStats(const QString& nick) {
    auto q = run("SELECT t.score, t.rating, t.games FROM tour_stats t JOIN accounts a ON a.id = t.account_id "
        "WHERE a.nick_key = ?", {NickKey(nick)});
    if (!q) return std::nullopt;
    TourStats stats;
    if (q->next()) stats = {true, q->value(0).toLongLong(), q->value(1).toLongLong(), q->value(2).toLongLong()};
    return stats;
}

bool ClubStore::saveTourResults(const QList<TourResult>& results) {
    return transact([&] {
        for (const TourResult& r : results) {
            const auto id = singleNumber("SELECT id FROM accounts WHERE nick_key = ?", {NickKey(r.nick)});
            if (!id || !run("INSERT INTO tour_stats (account_id, score, rating, games) VALUES (?, ?, ?, 1) "
                    "ON CONFLICT (account_id) DO UPDATE SET score = tour_stats.score + excluded.score, "
                    "rating = excluded.rating, games = tour_stats.games + 1", {*id, r.scoreChange, r.newRating})) {
                return false;
            }
        }
        return true;
    });
}

namespace {
QString TourColumn(TourMeasure m) {
    return m == TourMeasure::Score ? QStringLiteral("score") : m == TourMeasure::Rating ? QStringLiteral("rating")
                                                                                        : QStringLiteral("games");
}
}  // namespace

// The ten come by the measure's index. Everyone with a higher value is ranked before a line, so its
// place is one more than the lines before it with a higher value.
std::optional<QList<TourLine>> ClubStore::tourTopTen(TourMeasure measure) {
    const QString column = TourColumn(measure);
    // The country code, not the typed name: the top ten shows the country as its flag. "+games"
    // keeps SQLite from taking the games index for the filter instead of the measure's for the order.
    auto q = run("SELECT a.nick, a.city, a.country2, a.sex, t." + column + " "
        "FROM tour_stats t JOIN accounts a ON a.id = t.account_id WHERE +t.games > 0 "
        "ORDER BY t." + column + " DESC, t.games DESC, a.nick_key ASC LIMIT 10", {});
    if (!q) return std::nullopt;
    QList<TourLine> lines;
    while (q->next()) {
        TourLine line{q->value(0).toString(), q->value(1).toString(), q->value(2).toString(),
                      q->value(3).toString(), q->value(4).toLongLong(), 1};
        if (!lines.isEmpty()) {
            const TourLine& before = lines.last();
            line.place = before.value == line.value ? before.place : lines.size() + 1;
        }
        lines.append(line);
    }
    return lines;
}

std::optional<qint64> ClubStore::tourPlace(TourMeasure measure, qint64 value) {
    const auto above = singleNumber("SELECT COUNT(*) FROM tour_stats WHERE games > 0 AND " + TourColumn(measure) +
        " > ?", {value});
    return above ? std::optional<qint64>(*above + 1) : std::nullopt;
}

std::optional<LoginFailures> ClubStore::loginFailures(const QString& address) {
    auto q = run("SELECT failures, last_failure_ms, blocked_until_ms FROM login_failures WHERE address = ?", {address});
    if (!q) return std::nullopt;
    LoginFailures f;
    if (q->next()) f = {q->value(0).toLongLong(), q->value(1).toLongLong(), q->value(2).toLongLong()};
    return f;
}

bool ClubStore::saveLoginFailures(const QString& address, const LoginFailures& f) {
    static const QStringList counts{"failures", "last_failure_ms", "blocked_until_ms"};
    static const QString upsert = InsertSql("login_failures", QStringList{"address"} + counts) +
                                  " ON CONFLICT (address) DO UPDATE SET " + TakeSent(counts);
    return run(upsert,
        {address, f.failures, f.lastFailureMs, f.blockedUntilMs}).ok();
}

std::optional<qint64> ClubStore::countLoginFailure(const QString& key, qint64 nowMs, qint64 windowMs) {
    return singleNumber("INSERT INTO login_failures (address, failures, last_failure_ms, blocked_until_ms) "
        "VALUES (?, 1, ?, 0) ON CONFLICT (address) DO UPDATE SET failures = CASE WHEN "
        "excluded.last_failure_ms - login_failures.last_failure_ms > ? THEN 1 ELSE login_failures.failures + 1 END, "
        "last_failure_ms = excluded.last_failure_ms RETURNING failures", {key, nowMs, windowMs});
}

bool ClubStore::blockLogin(const QString& key, qint64 untilMs) {
    return run("UPDATE login_failures SET blocked_until_ms = ? WHERE address = ? AND blocked_until_ms < ?",
        {untilMs, key, untilMs}).ok();
}

bool ClubStore::clearLoginFailures(const QString& address) {
    return run("DELETE FROM login_failures WHERE address = ?", {address}).ok();
}

bool ClubStore::load(const std::function<bool(QSqlDatabase&)>& fill) {
    return transact([&] { return fill(db_); });
}

bool ClubStore::purgeLoginFailures(qint64 olderThanMs) {
    return run("DELETE FROM login_failures WHERE last_failure_ms < ? AND blocked_until_ms < ?",
               {olderThanMs, olderThanMs}).ok();
}

}  // namespace vardle::server
