// ClubStore on a temporary SQLite file: the chat's own numbering and the clean-up of old sign-in
// failures.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <thread>

#include "server/store.h"

using vardle::server::ClubStore;
using vardle::server::LoginFailures;
using vardle::server::WorldRow;

namespace {

constexpr int Chat = 100;

WorldRow Message(const QString& text, qint64 score = 0) {
    WorldRow row;
    row.gid = Chat;
    row.score = score;
    row.nick = "Anna";
    row.country = "1-001";
    row.city = "Tver";
    row.r07 = "W";
    row.r08 = "5.7f";
    row.r09 = "12.05.2026_10.00";
    row.r10 = text;
    return row;
}

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        store = Open();
        ASSERT_TRUE(store) << error.toStdString();
    }
    std::unique_ptr<ClubStore> Open() { return ClubStore::Open(dir.filePath("club.sqlite"), &error); }

    // The chat as the table reads it, newest first: (number, text).
    QList<std::pair<qint64, QString>> ChatRows() {
        QList<std::pair<qint64, QString>> rows;
        const std::optional<QList<WorldRow>> table = store->worldTable(Chat);
        for (const WorldRow& row : table.value()) rows.append({row.score, row.r10});
        return rows;
    }

    QTemporaryDir dir;
    QString error;
    std::unique_ptr<ClubStore> store;
};

using Rows = QList<std::pair<qint64, QString>>;

TEST_F(Store, ChatMessagesAreNumberedByTheStore) {
    EXPECT_EQ(store->postChatMessage(Message("first", 777)), 1);  // the score sent is not the number
    EXPECT_EQ(store->postChatMessage(Message("second")), 2);
    // Another table's rows and their scores do not count.
    WorldRow other = Message("x", 5000);
    other.gid = 4;
    ASSERT_TRUE(store->postWorldRow(other));
    // A message stored the old way, numbered by its sender, is followed by the next number.
    ASSERT_TRUE(store->postWorldRow(Message("sent", 40)));
    EXPECT_EQ(store->postChatMessage(Message("third")), 41);
    EXPECT_EQ(ChatRows(), (Rows{{41, "third"}, {40, "sent"}, {2, "second"}, {1, "first"}}));
}

// A post near the 32-bit limit poisons the numbering; the chat is numbered 1..N again in the order
// of posting before a number would pass the limit, and the newest stays the largest.
TEST_F(Store, AChatAtTheLimitIsNumberedAgainInTheOrderOfPosting) {
    struct Case {
        qint64 poison;
        bool renumbered;
    };
    for (const Case& c : {Case{2147483645, false}, Case{2147483646, true}, Case{2147483647, true}}) {
        SCOPED_TRACE(c.poison);
        store.reset();
        ASSERT_TRUE(QFile::remove(dir.filePath("club.sqlite")));
        store = Open();
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->postWorldRow(Message("old", 7)));
        ASSERT_TRUE(store->postWorldRow(Message("poison", c.poison)));
        ASSERT_TRUE(store->postWorldRow(Message("after", 9)));
        if (!c.renumbered) {
            EXPECT_EQ(store->postChatMessage(Message("new")), c.poison + 1);
            continue;
        }
        EXPECT_EQ(store->postChatMessage(Message("new")), 4);
        EXPECT_EQ(ChatRows(), (Rows{{4, "new"}, {3, "after"}, {2, "poison"}, {1, "old"}}));
        EXPECT_EQ(store->postChatMessage(Message("next")), 5);
    }
}

// Servers (here threads, each with its own connection) posting at once never share a number.
TEST_F(Store, ChatNumbersStayUniqueAcrossConnections) {
    constexpr int PerThread = 40;
    QList<qint64> numbers[2];
    std::thread posters[2];
    for (int t = 0; t < 2; ++t) {
        posters[t] = std::thread([&, t] {
            QString threadError;
            auto own = ClubStore::Open(dir.filePath("club.sqlite"), &threadError);
            for (int i = 0; own && i < PerThread; ++i) numbers[t].append(own->postChatMessage(Message("m")).value_or(-1));
        });
    }
    for (std::thread& poster : posters) poster.join();
    QList<qint64> all = numbers[0] + numbers[1];
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), 2 * PerThread);
    for (int i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], i + 1);
}

// A nick's own rows, best first, each with its place in the whole table: ties among its own rows,
// ties with others' rows, others between them, and more than ten rows of its own.
TEST_F(Store, OwnRowsArePlacedInTheWholeTable) {
    const QList<std::pair<const char*, qint64>> posts = {
        {"Own", 500}, {"Other", 900}, {"Own", 500}, {"Other", 500}, {"Other", 700}, {"Own", 700}, {"Own", -20},
        {"Other", 10000}, {"Own", 300}, {"Other", 300}, {"Other", 301}, {"Own", 200}, {"Own", 100}, {"Own", 90},
        {"Own", 80}, {"Own", 70}, {"Own", 60}, {"Other", 65}};
    QList<qint64> all;
    for (const auto& [nick, score] : posts) {
        WorldRow row = Message("#", score);
        row.gid = 4;
        row.nick = nick;
        ASSERT_TRUE(store->postWorldRow(row));
        all.append(score);
    }
    const std::optional<QList<WorldRow>> own = store->ownWorldRows(4, "Own", "Tver");
    ASSERT_TRUE(own);
    QList<std::pair<qint64, qint64>> scoresAndPlaces, expected;
    for (const WorldRow& row : *own) scoresAndPlaces.append({row.score, row.place});
    for (qint64 score : {700, 500, 500, 300, 200, 100, 90, 80, 70, 60}) {
        expected.append({score, 1 + std::count_if(all.begin(), all.end(), [&](qint64 s) { return s > score; })});
    }
    EXPECT_EQ(scoresAndPlaces, expected);
    EXPECT_TRUE(store->ownWorldRows(4, "Own", "Omsk").value().isEmpty());
}

// A database of schema 3 gains the indexes and row counts of schema 4 when it is opened, and loses
// the index they replace.
TEST_F(Store, AnOlderDatabaseGainsTheIndexes) {
    for (int gid : {4, 4, 104}) {
        WorldRow row = Message("#", 10);
        row.gid = gid;
        ASSERT_TRUE(store->postWorldRow(row));
    }
    store.reset();
    const QStringList added = {"game_records_ranked", "world_records_own", "tour_stats_score", "tour_stats_rating",
                               "tour_stats_games"};
    const auto indexes = [&](const QStringList& statements) {
        QStringList names;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "store-test-indexes");
            db.setDatabaseName(dir.filePath("club.sqlite"));
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& sql : statements) EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
            EXPECT_TRUE(query.exec("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite%'"));
            while (query.next()) names.append(query.value(0).toString());
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("store-test-indexes");
        names.sort();
        return names;
    };
    QStringList downgrade = {"UPDATE schema_version SET version = 3", "DROP TABLE world_counts",
                             "CREATE INDEX game_records_rating ON game_records (game, rating)"};
    for (const QString& name : added) downgrade.append("DROP INDEX " + name);
    const QStringList old = indexes(downgrade);
    EXPECT_TRUE(old.contains("game_records_rating"));
    store = Open();
    ASSERT_TRUE(store) << error.toStdString();
    store.reset();
    const QStringList now = indexes({});
    for (const QString& name : added) EXPECT_TRUE(now.contains(name)) << name.toStdString();
    EXPECT_FALSE(now.contains("game_records_rating"));
    // The tables' row counts are counted once, then kept.
    store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->worldCount(4), 2);
    EXPECT_EQ(store->worldCount(104), 1);
    EXPECT_EQ(store->postChatMessage(Message("hello")), 1);
    EXPECT_EQ(store->worldCount(Chat), 1);
}

TEST_F(Store, PurgeForgetsOnlyFailuresWhoseBlockEndedToo) {
    constexpr qint64 Now = 1'000'000;
    struct Case {
        const char* address;
        LoginFailures failures;
        bool kept;
    };
    const Case cases[] = {
        {"10.0.0.1", {3, Now - 10, 0}, false},             // failed long ago, never blocked
        {"10.0.0.2", {6, Now - 10, Now - 5}, false},       // blocked, and the block ended
        {"10.0.0.3", {9, Now - 10, Now + 5}, true},        // still blocked
        {"nick:anna", {2, Now + 1, 0}, true},              // failed after the time
        {"register:10.0.0.4", {1, Now, Now}, true},        // ended exactly at the time: not before it
    };
    for (const Case& c : cases) ASSERT_TRUE(store->saveLoginFailures(c.address, c.failures));
    ASSERT_TRUE(store->purgeLoginFailures(Now));
    for (const Case& c : cases) {
        EXPECT_EQ(store->loginFailures(c.address).value().failures, c.kept ? c.failures.failures : 0) << c.address;
    }
}

}  // namespace
