// What the club answers when its store fails under it, and what its operator is told: a guess the
// store could not count, a block it could not write, a count it could not clear is never answered as
// an ordinary refusal or a success. The store is made to fail by SQLite triggers that refuse the
// writes in question. Also vardle-club's help: it shows the defaults the server really starts with.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "server/answers.h"
#include "server/club.h"
#include "server/http.h"
#include "server/request_runner.h"
#include "server/store.h"
#include "server/tournament_hall.h"

namespace vardle::server {
namespace {

const QByteArray Registration = "nick=Anna&pw=secret1&city=Moscow&country1=Russia&country2=1-001&sex=W&email=a@b.ru"
                                "&dater=01.01.2000&R01=#&R02=#&R03=#&R04=0&R05=0&R06=0";

ClubRequest AccountRequest(const QByteArray& body) {
    ClubRequest request;
    request.method = "POST";
    request.path = QStringLiteral("/account.php");
    request.body = body;
    request.address = QStringLiteral("127.0.0.1");
    return request;
}

ClubRequest Login(const char* password) {
    return AccountRequest(QByteArray("nick=Anna&pw=") + password + "&label0=0");
}

// Both passes of a request, the password's work done between them as the runner does it.
ClubReply Ask(ClubService& service, ClubRequest request) {
    ClubReply reply = service.handle(request);
    for (int pass = 0; pass < 3 && request.passwordWorkNeeded; ++pass) {
        const PasswordWork work = *std::exchange(request.passwordWorkNeeded, std::nullopt);
        request.passwordAnswer = service.doPasswordWork(work);
        reply = service.handle(request);
    }
    return reply;
}

struct TroubleCase {
    const char* what;
    int blockAfter;
    bool wrongGuessFirst;  // one wrong password, counted, before the store fails
    const char* trigger;   // what the store refuses from then on
    const char* password;  // of the sign-in that meets the failing store
};

class StoreTrouble : public ::testing::TestWithParam<TroubleCase> {};

TEST_P(StoreTrouble, TheSignInAnswersTheStoresTrouble) {
    const TroubleCase& c = GetParam();
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<ClubStore> store = ClubStore::Open(dir.filePath("club.sqlite"), &error);
    ASSERT_TRUE(store) << qPrintable(error);
    ClubOptions options;
    options.failuresBeforeBlock = c.blockAfter;
    ClubService service([&store] { return store.get(); }, options);
    ASSERT_EQ(Ask(service, AccountRequest(Registration)).body, Success);
    if (c.wrongGuessFirst) {
        ASSERT_EQ(Ask(service, Login("wrong99")).body, Refusal);
    }

    ASSERT_TRUE(store->load([&](QSqlDatabase& db) {
        return QSqlQuery(db).exec(QStringLiteral("CREATE TRIGGER refused ") + c.trigger +
                                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }));
    const ClubReply reply = Ask(service, Login(c.password));
    EXPECT_EQ(reply.status, 503) << c.what << ": " << reply.body.constData();
}

INSTANTIATE_TEST_SUITE_P(
    SignIns, StoreTrouble,
    ::testing::Values(
        TroubleCase{"a wrong password the store cannot count", 5, false, "BEFORE INSERT ON login_failures", "wrong99"},
        TroubleCase{"a wrong password the store counts but cannot block", 1, false,
                    "BEFORE UPDATE ON login_failures WHEN NEW.blocked_until_ms > 0", "wrong99"},
        TroubleCase{"a right password whose earlier failure cannot be cleared", 5, true,
                    "BEFORE DELETE ON login_failures", "secret1"}),
    [](const ::testing::TestParamInfo<TroubleCase>& info) { return std::to_string(info.index); });

// The help of the running program, its white space run together.
QString HelpText() {
    QProcess club;
    club.start(QStringLiteral(VARDLE_CLUB_PROGRAM), {QStringLiteral("--help")});
    if (!club.waitForFinished(10000)) {
        club.kill();
        club.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(club.readAllStandardOutput()).simplified();
}

TEST(ClubHelp, ShowsTheDefaultsTheServerStartsWith) {
    const QString help = HelpText();
    ASSERT_FALSE(help.isEmpty());
    const ClubOptions club;
    const HttpServerOptions http;
    const ClubRequestRunner::Setup running;
    const TournamentSetup tournament;
    const std::pair<const char*, QString> defaults[] = {
        {"block-after", QString::number(club.failuresBeforeBlock)},
        {"registrations-per-hour", QString::number(club.registrationsPerHour)},
        {"chat-per-minute", QString::number(club.chatPerMinute)},
        {"chat-burst", QString::number(club.chatBurst)},
        {"most-per-address", QString::number(http.mostPerAddress)},
        {"idle-timeout-ms", QString::number(http.idleTimeoutMs)},
        {"header-timeout-ms", QString::number(http.headerTimeoutMs)},
        {"workers", QString::number(running.workers)},
        {"hash-threads", QString::number(running.hashers)},
        {"tournament-clock-ms", QString::number(tournament.clockMs)},
        {"tournament-frame-rate", QString::number(tournament.framesPerSecond)},
        {"tournament-seat-wait-ms", QString::number(tournament.seatWaitMs)},
    };
    for (const auto& [name, value] : defaults) {
        const qsizetype option = help.indexOf(QStringLiteral("--%1 <").arg(QLatin1String(name)));
        ASSERT_GE(option, 0) << name;
        const qsizetype shown = help.indexOf(QLatin1String("(default: "), option);
        ASSERT_GE(shown, 0) << name;
        EXPECT_EQ(help.mid(shown, help.indexOf(')', shown) - shown + 1), "(default: " + value + ")") << name;
    }
}

}  // namespace
}  // namespace vardle::server
