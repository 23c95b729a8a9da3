// vardle-club-bigdb --db FILE|postgresql://... [--members 50000] [--world-rows 500000] [--seed S]
// Fills a new club database (the schema as vardle-club makes it) with a large club for timing the
// server's reads: members m00001.. with the password "benchpw1" (one argon2 hash for all), game
// records and tournament figures for most of them with a spread of values, personal texts for a
// third, photos for m00001..m00020; world rows over tables 4, 104, 304 and the chat 100 (numbered
// 1..N), most by members from their own city, and thousands by the heavy nick Heavy1 of Bigtown
// (Heavy2..Heavy5 own fewer). The same seed makes the same club. A database that holds members
// already is refused and left as it is.
#include <QBuffer>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "server/passwords.h"
#include "server/store.h"

using namespace vardle::server;

namespace {

constexpr int RowsPerTransaction = 5000;
constexpr int RowsPerStatement = 100;
constexpr int PhotoMembers = 20;
const QByteArray Password = "benchpw1";
const QString Game = QStringLiteral("crdvardle");
constexpr int ChatTable = 100;

QString MemberNick(int i) { return QStringLiteral("m%1").arg(i, 5, 10, QLatin1Char('0')); }
QString MemberCity(int i) { return QStringLiteral("Town%1").arg(i % 300, 3, 10, QLatin1Char('0')); }

// Rows of one table inserted RowsPerStatement at a time by one prepared statement.
class Inserter {
public:
    Inserter(QSqlDatabase& db, const QString& table, const QStringList& columns) : db_(db) {
        const QString one = "(" + QStringList(columns.size(), "?").join(", ") + ")";
        sql_ = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES " +
               QStringList(RowsPerStatement, one).join(", ");
        single_ = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES " + one;
    }
    bool add(const QVariantList& row) {
        pending_.append(row);
        return pending_.size() < RowsPerStatement || flush();
    }
    bool flush() {
        if (pending_.isEmpty()) return true;
        const bool full = pending_.size() == RowsPerStatement;
        if (full && !statement_) {
            statement_.emplace(db_);
            if (!statement_->prepare(sql_)) return Failed(*statement_);
        }
        bool done = true;
        if (full) {
            int at = 0;
            for (const QVariantList& row : pending_) {
                for (const QVariant& value : row) statement_->bindValue(at++, value);
            }
            done = statement_->exec() || Failed(*statement_);
        } else {
            QSqlQuery query(db_);
            done = query.prepare(single_);
            for (int i = 0; done && i < pending_.size(); ++i) {
                for (int c = 0; c < pending_[i].size(); ++c) query.bindValue(c, pending_[i][c]);
                done = query.exec() || Failed(query);
            }
        }
        pending_.clear();
        return done;
    }

private:
    static bool Failed(const QSqlQuery& query) {
        std::fprintf(stderr, "vardle-club-bigdb: %s\n", qPrintable(query.lastError().text()));
        return false;
    }
    QSqlDatabase& db_;
    QString sql_, single_;
    std::optional<QSqlQuery> statement_;
    QList<QVariantList> pending_;
};

QByteArray PhotoOf(int i) {
    QImage image(200, 250, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb((x * i) % 256, (y * 3) % 256, (x + y + i * 40) % 256));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

class Maker {
public:
    Maker(ClubStore& store, quint64 seed) : store_(store), random_(seed) {}

    bool members(int count, const QByteArray& hash) {
        for (int first = 1; first <= count; first += RowsPerTransaction) {
            const int last = std::min(count, first + RowsPerTransaction - 1);
            if (!store_.load([&](QSqlDatabase& db) { return membersBatch(db, first, last, hash); })) return false;
        }
        return true;
    }

    // Tables 4, 104 and 304 share the rows 45:25:15, the chat the rest, in batches.
    bool worldRows(int count, int members) {
        const int chatRows = count * 15 / 100;
        for (int done = 0; done < count;) {
            const int batch = std::min(RowsPerTransaction, count - done);
            if (!store_.load([&](QSqlDatabase& db) { return worldBatch(db, done, batch, count - chatRows, members); })) {
                return false;
            }
            done += batch;
        }
        return true;
    }

private:
    qint64 Normal(double mean, double spread) { return std::llround(std::normal_distribution<double>(mean, spread)(random_)); }
    int Uniform(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

    bool membersBatch(QSqlDatabase& db, int first, int last, const QByteArray& hash) {
        Inserter accounts(db, "accounts", {"id", "nick_key", "nick", "password_hash", "city", "country1", "country2",
                                           "sex", "email", "date_r", "r01", "r02", "r03", "r04", "r05", "r06",
                                           "created_ms"});
        Inserter records(db, "game_records", {"account_id", "game", "kon", "best", "rating", "sessions", "kon_l",
                                              "score", "r1", "r2"});
        Inserter tour(db, "tour_stats", {"account_id", "score", "rating", "games"});
        Inserter infos(db, "infos", {"account_id", "name1", "name2", "about", "telephone", "email_o", "website",
                                     "skype", "ok", "vk", "telegram", "facebook", "twitter", "instagramm", "youtube"});
        Inserter photos(db, "photos", {"account_id", "jpeg", "saved_ms"});
        bool done = true;
        // The accounts go first: PostgreSQL checks every row's account at once.
        for (int i = first; done && i <= last; ++i) {
            const QString nick = MemberNick(i);
            done = accounts.add({i, ClubStore::NickKey(nick), nick, QString::fromLatin1(hash), MemberCity(i), "Russia",
                                 QStringLiteral("1-%1").arg(i % 100, 3, 10, QLatin1Char('0')), i % 2 ? "M" : "W",
                                 nick + "@mail.ru", "13.12.2000", "#", "#", "#", 0, 0, 0, 1700000000000LL + i});
        }
        done = done && accounts.flush();
        for (int i = first; done && i <= last; ++i) {
            const QString nick = MemberNick(i);
            if (i % 10 != 0) {
                // One in 25 registered but never finished a deal: not ranked.
                const qint64 kon = i % 25 == 1 ? 0 : Uniform(1, 3000);
                done = records.add({i, Game, kon, Uniform(0, 9000), double(Normal(20000, 40000)) / 100.0,
                                    Uniform(1, 400), Uniform(0, 30), Normal(0, 2000), 0, "#"});
            }
            if (done && i % 5 != 0) {
                done = tour.add({i, Normal(500, 2000), Normal(1000, 150), Uniform(1, 400)});
            }
            if (done && i % 3 == 0) {
                done = infos.add({i, "Name" + QString::number(i), "Second", "About_me", "+7-900", nick + "@mail.ru",
                                  "example.org", "#", "#", "#", "#", "#", "#", "#", "#"});
            }
            if (done && i <= PhotoMembers) done = photos.add({i, PhotoOf(i), 1700000000000LL});
        }
        done = done && records.flush() && tour.flush() && infos.flush() && photos.flush();
        // The members were given their ids: PostgreSQL's own numbering goes on after them.
        QSqlQuery sequence(db);
        return done && (db.driverName() != QLatin1String("QPSQL") ||
                        sequence.exec("SELECT setval(pg_get_serial_sequence('accounts', 'id'), (SELECT MAX(id) FROM accounts))"));
    }

    // Rows [from, from + count) of the whole run; the first `gameRows` go to the game tables.
    bool worldBatch(QSqlDatabase& db, int from, int count, int gameRows, int members) {
        Inserter rows(db, "world_records", {"gid", "score", "nick", "country", "city", "r07", "r08", "r09", "r10",
                                            "posted_ms"});
        bool done = true;
        QMap<int, qint64> added;  // rows by table
        for (int n = from; done && n < from + count; ++n) {
            const bool chat = n >= gameRows;
            const int gid = chat ? ChatTable : (n % 85 < 45 ? 4 : n % 85 < 70 ? 104 : 304);
            const int owner = Uniform(0, 999);
            QString nick, city;
            qint64 score;
            if (!chat && owner < 20) {  // Heavy1 posts 2 % of every game table, mostly mid-table scores
                nick = "Heavy1";
                city = "Bigtown";
                score = Normal(3000, 2500);
            } else if (!chat && owner < 40) {
                nick = QStringLiteral("Heavy%1").arg(2 + owner % 4);
                city = "Bigtown";
                score = Normal(5000, 3000);
            } else {
                const int member = Uniform(1, members);
                nick = MemberNick(member);
                city = MemberCity(member);
                score = chat ? n - gameRows + 1 : Normal(5000, 3000);
            }
            added[gid] += 1;
            done = rows.add({gid, score, nick, "1-001", city, owner % 2 ? "M" : "W", "5.7f",
                             chat ? "01.02.2026_12.00" : "#", chat ? "message_" + QString::number(n) : "#",
                             1700000000000LL + n});
        }
        done = done && rows.flush();
        // The tables' row counts the server keeps beside them.
        QSqlQuery counts(db);
        done = done && counts.prepare("INSERT INTO world_counts (gid, row_count) VALUES (?, ?) ON CONFLICT (gid) "
                                      "DO UPDATE SET row_count = world_counts.row_count + excluded.row_count");
        for (auto it = added.cbegin(); done && it != added.cend(); ++it) {
            counts.bindValue(0, it.key());
            counts.bindValue(1, it.value());
            done = counts.exec();
        }
        return done;
    }

    ClubStore& store_;
    std::mt19937_64 random_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Fills a new club database with a large club for timing the server.");
    parser.addHelpOption();
    parser.addOption({"db", "SQLite file, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB.", "DB"});
    parser.addOption({"members", "Members to make.", "N", "50000"});
    parser.addOption({"world-rows", "World rows to make over tables 4, 104, 304 and the chat.", "N", "500000"});
    parser.addOption({"seed", "Seed of the values.", "S", "1"});
    parser.process(app);
    const int members = parser.value("members").toInt();
    const int worldRows = parser.value("world-rows").toInt();
    if (!parser.isSet("db") || members < 1 || members > 99999 || worldRows < 0 || worldRows > 50'000'000) {
        std::fprintf(stderr, "vardle-club-bigdb: wants --db, --members 1..99999, --world-rows 0..50000000\n");
        return 2;
    }
    QString error;
    std::unique_ptr<ClubStore> store = ClubStore::Open(parser.value("db"), &error);
    if (!store) return std::fprintf(stderr, "vardle-club-bigdb: %s\n", qPrintable(error)), 1;
    const std::optional<qint64> existing = store->memberCount();
    if (existing != 0) return std::fprintf(stderr, "vardle-club-bigdb: the database is not new; left as it is\n"), 1;
    PasswordVault vault;
    const std::optional<QByteArray> hash = vault.ready() ? vault.hash(Password) : std::nullopt;
    if (!hash) return std::fprintf(stderr, "vardle-club-bigdb: cannot hash the password\n"), 1;

    QElapsedTimer clock;
    clock.start();
    Maker maker(*store, parser.value("seed").toULongLong());
    if (!maker.members(members, *hash)) return std::fprintf(stderr, "vardle-club-bigdb: the members failed\n"), 1;
    std::printf("%d members in %.1f s\n", members, double(clock.elapsed()) / 1000);
    if (!maker.worldRows(worldRows, members)) return std::fprintf(stderr, "vardle-club-bigdb: the world rows failed\n"), 1;
    GameStats stats;
    stats.starts = 123456;
    stats.uniqueStarts = 54321;
    const bool extras = store->addToGameStats(4, stats) &&
                        store->setNews({42, QStringLiteral("<p>The club has %1 members.</p>").arg(members)});
    if (!extras) return std::fprintf(stderr, "vardle-club-bigdb: the statistics or news failed\n"), 1;
    std::printf("%d world rows; all in %.1f s\n", worldRows, double(clock.elapsed()) / 1000);
    return 0;
}
