// vardle-club: the club server. vardle-club --listen 127.0.0.1:8066 --db club.sqlite
// (or --db postgresql://USER@HOST/DB). It prints one line "listening on HOST:PORT" once it serves.
// vardle-club news --db DB --number N --file news.html sets the news page and its number.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QUtf8StringView>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <type_traits>
#include <unistd.h>

#include "server/club.h"
#include "server/http.h"
#include "server/request_runner.h"
#include "server/store.h"
#include "server/tournament_server.h"

using namespace vardle::server;

namespace {

int quitPipe[2] = {-1, -1};

constexpr char DefaultListen[] = "127.0.0.1:8066";
constexpr char DefaultDatabase[] = "club.sqlite";
// Tables 1..10 listen on 8071..8080, beside the club's own 8066.
constexpr int DefaultTournamentBase = 8070;
constexpr char DefaultWelcome[] = "Welcome to the Vardle tournament!";

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(quitPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so the database is closed properly.
void QuitOnSignals(QCoreApplication& app) {
    if (pipe(quitPipe) != 0) return;
    auto* notifier = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
}

int Fail(const QString& message) {
    std::fprintf(stderr, "vardle-club: %s\n", qPrintable(message));
    return 2;
}

// A folder beside the executable's own, when the build or the installation made one.
QString BesideExecutable(const QString& relative) {
    const QDir folder(QCoreApplication::applicationDirPath() + "/" + relative);
    return folder.exists() ? folder.absolutePath() : QString();
}

// Every connection is a file descriptor: take all the system allows, and keep some for the database,
// the tournament and the files being served. The number of connections that leaves.
int RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024 - 128;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    constexpr rlim_t Kept = 128;
    const rlim_t usable = limit.rlim_cur > 2 * Kept ? limit.rlim_cur - Kept : limit.rlim_cur / 2;
    return int(std::min<rlim_t>(usable, 1 << 20));
}

bool PositiveOption(const QCommandLineParser& parser, const QString& name, int* out) {
    bool numeric = false;
    *out = parser.value(name).toInt(&numeric);
    return numeric && *out >= 1;
}

QString FolderOption(const QCommandLineParser& parser, const QString& name, const QString& fallback) {
    if (!parser.isSet(name)) return BesideExecutable(fallback);
    const QDir folder(parser.value(name));
    return folder.exists() ? folder.absolutePath() : QString();
}

// An option whose help shows the default it takes, written from the value the server uses.
QCommandLineOption WithDefault(const QString& name, const QString& description, const QString& valueName,
                               const QString& value) {
    QString text = description;
    if (text.endsWith('.')) text.chop(1);
    return QCommandLineOption(name, text + QStringLiteral(" (default: ") + value + QStringLiteral(")."), valueName, value);
}

template <typename Number>
    requires std::is_arithmetic_v<Number>
QCommandLineOption WithDefault(const QString& name, const QString& description, const QString& valueName, Number value) {
    return WithDefault(name, description, valueName, QString::number(value));
}

int SetNews(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Sets the club's news page and its number.");
    parser.addHelpOption();
    parser.addOption(WithDefault("db", "SQLite file, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB.", "DB", DefaultDatabase));
    parser.addOption({"number", "The news number, 0 to 99999; programs that saw a smaller one show news.", "N"});
    parser.addOption({"file", "The page's HTML, UTF-8.", "FILE"});
    parser.process(arguments);
    bool numeric = false;
    const qint64 number = parser.value("number").toLongLong(&numeric);
    if (!numeric || number < 0 || number > MostNewsNumber) return Fail("news: --number wants 0 to 99999");
    QFile file(parser.value("file"));
    if (!parser.isSet("file") || !file.open(QIODevice::ReadOnly)) return Fail("news: cannot read --file");
    const QByteArray bytes = file.read(MostNewsPageBytes + 1);
    if (bytes.size() > MostNewsPageBytes) return Fail("news: the page is larger than 256 KiB");
    if (!QUtf8StringView(bytes).isValidUtf8()) return Fail("news: the page is not UTF-8");
    const QString page = QString::fromUtf8(bytes);
    QString error;
    std::unique_ptr<ClubStore> store = ClubStore::Open(parser.value("db"), &error);
    if (!store) return Fail(error);
    if (!store->setNews({number, page})) return Fail("news: the database refused the page");
    std::printf("news %lld set\n", number);
    return 0;
}

// The server's options; the defaults are the values the server's own settings start with.
void AddServeOptions(QCommandLineParser& parser) {
    const ClubOptions club;
    const HttpServerOptions http;
    const ClubRequestRunner::Setup running;
    const TournamentSetup tournament;
    parser.addOption(WithDefault("listen", "Address and port to serve on (port 0: any free one).", "HOST:PORT", DefaultListen));
    parser.addOption(WithDefault("db", "SQLite file, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB.", "DB", DefaultDatabase));
    parser.addOption(WithDefault("block-after", "Failed logins from one address before it is slowed.", "N",
                                 club.failuresBeforeBlock));
    parser.addOption({"pause-world-tables", "Tell the programs that the world tables are paused."});
    parser.addOption({"pause-chat", "Tell the programs that the chat is paused."});
    parser.addOption({"downloads", "Folder served under /downloads/progr/cards/ (default: ../app beside this program).", "DIR"});
    parser.addOption({"musik", "Playlist folder served under /musik/ (default: musik beside this program).", "DIR"});
    parser.addOption(WithDefault("tournament-port", "Tournament tables listen on BASE+1..BASE+10 (0: any free run).", "BASE",
                                 DefaultTournamentBase));
    parser.addOption(WithDefault("tournament-welcome", "The tournament lobby's welcome text.", "TEXT", DefaultWelcome));
    parser.addOption(WithDefault("tournament-clock-ms", "Every tournament action's clock with its grace, in ms.", "MS",
                                 tournament.clockMs));
    parser.addOption(WithDefault("tournament-frame-rate", "Frames a tournament seat may send per second, sustained.", "N",
                                 tournament.framesPerSecond));
    parser.addOption(WithDefault("tournament-seat-wait-ms", "A seat taken but not connected is freed after this, in ms.",
                                 "MS", tournament.seatWaitMs));
    parser.addOption({"public-url", "How clients reach this server (e.g. https://club.example.org), for the directory.", "URL"});
    parser.addOption({"trusted-proxy", "A reverse proxy whose X-Forwarded-For names the caller (may repeat).", "ADDRESS"});
    parser.addOption({"tls-cert", "Serve https with this PEM certificate chain.", "FILE"});
    parser.addOption({"tls-key", "The PEM private key of --tls-cert.", "FILE"});
    parser.addOption(WithDefault("workers", "Threads that run requests, each with its own database connection.", "N",
                                 running.workers));
    parser.addOption(WithDefault("hash-threads", "Threads that hash and verify passwords.", "N", running.hashers));
    parser.addOption({"most-connections", "Open connections at most (default: what the open-file limit allows).", "N"});
    parser.addOption(WithDefault("most-per-address", "Open connections from one address at most.", "N", http.mostPerAddress));
    parser.addOption(WithDefault("idle-timeout-ms", "A kept-alive connection with nothing under way is closed after this.",
                                 "MS", http.idleTimeoutMs));
    parser.addOption(WithDefault("header-timeout-ms", "A request must arrive whole within this of its first byte.", "MS",
                                 http.headerTimeoutMs));
    parser.addOption(WithDefault("registrations-per-hour", "New accounts one address may make in an hour.", "N",
                                 club.registrationsPerHour));
    parser.addOption(WithDefault("chat-per-minute", "Chat messages one nick or address may post a minute, sustained.", "N",
                                 club.chatPerMinute));
    parser.addOption(WithDefault("chat-burst", "Chat messages one nick or address may post at once.", "N", club.chatBurst));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vardle-club");
    if (argc > 1 && QByteArray(argv[1]) == "news") {
        QStringList arguments = app.arguments();
        arguments.removeAt(1);
        return SetNews(arguments);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription("The Vardle club server.");
    parser.addHelpOption();
    AddServeOptions(parser);
    parser.process(app);

    const std::optional<ListenAddress> listen = ParseListenAddress(parser.value("listen"));
    if (!listen) return Fail("--listen wants HOST:PORT with a literal address");
    bool numeric = false;
    ClubOptions options;
    options.failuresBeforeBlock = parser.value("block-after").toInt(&numeric);
    if (!numeric || options.failuresBeforeBlock < 1) return Fail("--block-after wants a number of at least 1");
    options.worldTablesPaused = parser.isSet("pause-world-tables");
    options.chatPaused = parser.isSet("pause-chat");
    if (!PositiveOption(parser, "registrations-per-hour", &options.registrationsPerHour)) {
        return Fail("--registrations-per-hour wants a number of at least 1");
    }
    int chatPerMinute = 0;
    if (!PositiveOption(parser, "chat-per-minute", &chatPerMinute)) return Fail("--chat-per-minute wants at least 1");
    options.chatPerMinute = chatPerMinute;
    if (!PositiveOption(parser, "chat-burst", &options.chatBurst)) return Fail("--chat-burst wants at least 1");
    options.publicUrl = parser.value("public-url");
    if (parser.isSet("public-url")) {
        const QUrl url(options.publicUrl, QUrl::StrictMode);
        if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty() ||
            !url.path().isEmpty()) {
            return Fail("--public-url wants http://HOST[:PORT] or https://HOST[:PORT]");
        }
    }
    HttpServerOptions http;
    for (const QString& proxy : parser.values("trusted-proxy")) {
        QHostAddress address;
        if (!address.setAddress(proxy)) return Fail("--trusted-proxy wants a literal address");
        http.trustedProxies.append(address);
    }
    if (parser.isSet("tls-cert") != parser.isSet("tls-key")) return Fail("--tls-cert and --tls-key go together");
    if (parser.isSet("tls-cert")) {
        QString tlsError;
        http.tls = TlsFromFiles(parser.value("tls-cert"), parser.value("tls-key"), &tlsError);
        if (!http.tls) return Fail(tlsError);
    }
    const int openFiles = RaiseOpenFileLimit();
    http.mostConnections = openFiles;
    if (parser.isSet("most-connections") && !PositiveOption(parser, "most-connections", &http.mostConnections)) {
        return Fail("--most-connections wants a number of at least 1");
    }
    http.mostConnections = std::min(http.mostConnections, openFiles);
    if (!PositiveOption(parser, "most-per-address", &http.mostPerAddress) ||
        !PositiveOption(parser, "idle-timeout-ms", &http.idleTimeoutMs) ||
        !PositiveOption(parser, "header-timeout-ms", &http.headerTimeoutMs)) {
        return Fail("--most-per-address, --idle-timeout-ms and --header-timeout-ms want at least 1");
    }
    ClubRequestRunner::Setup running;
    if (!PositiveOption(parser, "workers", &running.workers) || !PositiveOption(parser, "hash-threads", &running.hashers)) {
        return Fail("--workers and --hash-threads want at least 1");
    }
    options.downloadsDir = FolderOption(parser, "downloads", "../app");
    options.musicDir = FolderOption(parser, "musik", "musik");

    TournamentSetup tournament;
    tournament.address = listen->host;
    tournament.welcome = parser.value("tournament-welcome");
    const int base = parser.value("tournament-port").toInt(&numeric);
    if (!numeric || base < 0 || base > 65535 - TournamentHall::Tables) return Fail("--tournament-port wants 0 to 65525");
    tournament.basePort = quint16(base);
    tournament.clockMs = parser.value("tournament-clock-ms").toInt(&numeric);
    if (!numeric || tournament.clockMs < 100) return Fail("--tournament-clock-ms wants at least 100");
    tournament.seatWaitMs = parser.value("tournament-seat-wait-ms").toLongLong(&numeric);
    if (!numeric || tournament.seatWaitMs < 100) return Fail("--tournament-seat-wait-ms wants at least 100");
    tournament.framesPerSecond = parser.value("tournament-frame-rate").toDouble(&numeric);
    if (!numeric || tournament.framesPerSecond < 1) return Fail("--tournament-frame-rate wants at least 1");
    TournamentHall hall(tournament);
    options.tournament = &hall;

    // This thread's store makes or migrates the schema before anything is served; the tournament's
    // results are written through it.
    QString error;
    const QString location = parser.value("db");
    std::unique_ptr<ClubStore> store = ClubStore::Open(location, &error);
    if (!store) return Fail(error);
    ClubService service(&ClubRequestRunner::StoreOfThisThread, options);
    ClubRequestRunner runner(service, [&location] {
        QString workerError;
        std::unique_ptr<ClubStore> workerStore = ClubStore::Open(location, &workerError);
        if (!workerStore) std::fprintf(stderr, "vardle-club: %s\n", qPrintable(workerError));
        return workerStore;
    }, running);
    if (!runner.ready()) return Fail("a worker could not open the database");
    // Counts of failed sign-ins and registrations whose time is over are forgotten now and then.
    QTimer forgetting;
    QObject::connect(&forgetting, &QTimer::timeout, &runner, [&runner, &service] {
        runner.runOnWorker([&service] { service.forgetOldCounts(); });
    });
    forgetting.start(10 * 60 * 1000);
    ClubHttpServer server(runner, http);
    const quint16 port = server.listen(listen->host, listen->port);
    if (port == 0) return Fail("cannot listen on " + parser.value("listen"));
    TournamentServer tables(hall, *store);
    // Without its ports the club still serves; the lobby then reads the tournament as off ("X").
    if (tables.listen(&error)) {
        std::fprintf(stderr, "tournament tables on %s:%u..%u\n", qPrintable(listen->host.toString()),
                     unsigned(hall.setup().basePort + 1), unsigned(hall.setup().basePort + TournamentHall::Tables));
    } else {
        std::fprintf(stderr, "vardle-club: %s; the tournament is off\n", qPrintable(error));
    }
    QuitOnSignals(app);
    std::printf("listening on %s:%u\n", qPrintable(listen->host.toString()), unsigned(port));
    std::fflush(stdout);
    return app.exec();
}
