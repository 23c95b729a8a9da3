// The server on PostgreSQL while the database restarts: once the database is back, the requests
// answer right away and nothing stored is lost. Only under server_tests_postgres, whose throwaway
// cluster (pg_virtualenv) this test restarts with pg_ctlcluster.
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/server/club_harness.h"

using namespace vardle::server::testing;

namespace {

// pg_virtualenv keeps its clusters apart from the machine's; ours is the one on PGPORT.
QStringList OurCluster() {
    QProcess list;
    list.start("pg_lsclusters", {"-h"});
    if (!list.waitForFinished(30000)) {
        list.kill();
        list.waitForFinished(5000);
        return {};
    }
    for (const QByteArray& line : list.readAllStandardOutput().split('\n')) {
        const QStringList words = QString::fromLocal8Bit(line).split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 3 && words[2] == qEnvironmentVariable("PGPORT")) return {words[0], words[1]};
    }
    return {};
}

bool Cluster(const QString& action) {
    const QStringList cluster = OurCluster();
    if (cluster.isEmpty()) return false;
    QProcess control;
    control.start("pg_ctlcluster", cluster + QStringList{action});
    if (!control.waitForFinished(60000)) {
        control.kill();
        control.waitForFinished(5000);
        return false;
    }
    return control.exitStatus() == QProcess::NormalExit && control.exitCode() == 0;
}

bool StatusOk(const QByteArray& answer) { return answer.mid(answer.lastIndexOf('$') + 2, 2) == "ok"; }

Reply Like(ClubServer& server, const QString& nick) {
    return server.post("/stats.php", PlainBody({{"gid", "4"}, {"stat3", "1"}, {"stat4", nick}}));
}

class DatabaseRestart : public ::testing::Test {
protected:
    void SetUp() override {
        if (!UsingPostgres()) GTEST_SKIP() << "restarts a PostgreSQL cluster: runs under server_tests_postgres";
        server = std::make_unique<ClubServer>();
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
        ASSERT_EQ(Register(*server, "Alice", "secret1").body, "ok");
    }
    void TearDown() override {
        server.reset();
        if (UsingPostgres()) Cluster("start");  // a failed case leaves the cluster up for the next ones
    }
    std::unique_ptr<ClubServer> server;
};

// The first statement after a restart finds its connection gone: it is run again on a new one.
TEST_F(DatabaseRestart, TheNextRequestsAnswerRight) {
    ASSERT_TRUE(Cluster("restart"));
    const Reply login = Login(*server, "Alice", "secret1");
    EXPECT_EQ(login.status, 200);
    EXPECT_EQ(Words(login.body).value(1), "Moscow");
    EXPECT_EQ(Register(*server, "Bob", "secret2").body, "ok");
    EXPECT_EQ(Number(server->post("/account.php", "label1=0").body), 2);

    // A transaction (the like is noted and counted together) is tried again whole.
    ASSERT_TRUE(Cluster("restart"));
    const Reply like = Like(*server, "Bob");
    EXPECT_EQ(like.status, 200);
    EXPECT_TRUE(StatusOk(like.body)) << like.body.toStdString();
    EXPECT_EQ(Like(*server, "bob").status, 200);  // counted once, as before
    const QList<QStringList> stats = Rows(server->post("/stats.php", ListBody({{"gid", "4"}})).body);
    EXPECT_EQ(stats.value(0).mid(3, 2), QStringList({"1", "Bob"}));
}

TEST_F(DatabaseRestart, RequestsWhileTheDatabaseIsDownAreRefusedAndThenServed) {
    ASSERT_TRUE(Cluster("stop"));
    // Refused while down (a sign-in that cannot be checked is a plain "no"), and nothing hangs.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Login(*server, "Alice", "secret1").body, "no");
        EXPECT_EQ(server->post("/account.php", "label1=0").status, 503);
    }
    EXPECT_EQ(Register(*server, "Carol", "secret3").status, 503);
    ASSERT_TRUE(Cluster("start"));
    EXPECT_EQ(Words(Login(*server, "Alice", "secret1").body).value(1), "Moscow");
    EXPECT_EQ(Register(*server, "Carol", "secret3").body, "ok");
    EXPECT_EQ(Number(server->post("/account.php", "label1=0").body), 2);
}

}  // namespace
