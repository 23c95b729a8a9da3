// vardle-club: the club server. vardle-club --listen 127.0.0.1:8066 --db club.sqlite
// (or --db postgresql://USER@HOST/DB). It prints one line "listening on HOST:PORT" once it serves.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "server/http.h"
#include "server/store.h"

using namespace vardle::club;

namespace {

int quitPipe[2] = {-1, -1};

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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vardle-club");
    QCommandLineParser parser;
    parser.setApplicationDescription("The Vardle club server.");
    parser.addHelpOption();
    parser.addOption({"listen", "Address and port to serve on (port 0: any free one).", "HOST:PORT", "127.0.0.1:8066"});
    parser.addOption({"db", "SQLite file, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DB.", "DB", "club.sqlite"});
    parser.addOption({"block-after", "Failed logins from one address before it is slowed.", "N", "5"});
    parser.addOption({"pause-world-tables", "Tell the programs that the world tables are paused."});
    parser.addOption({"pause-chat", "Tell the programs that the chat is paused."});
    parser.process(app);

    const std::optional<ListenAddress> listen = ParseListenAddress(parser.value("listen"));
    if (!listen) return Fail("--listen wants HOST:PORT with a literal address");
    bool numeric = false;
    ClubOptions options;
    options.failuresBeforeBlock = parser.value("block-after").toInt(&numeric);
    if (!numeric || options.failuresBeforeBlock < 1) return Fail("--block-after wants a number of at least 1");
    options.worldTablesPaused = parser.isSet("pause-world-tables");
    options.chatPaused = parser.isSet("pause-chat");

    QString error;
    std::unique_ptr<ClubStore> store = ClubStore::Open(parser.value("db"), &error);
    if (!store) return Fail(error);
    ClubService service(*store, options);
    ClubHttpServer server(service);
    const quint16 port = server.listenBounded(listen->host, listen->port);
    if (port == 0) return Fail("cannot listen on " + parser.value("listen"));
    QuitOnSignals(app);
    std::printf("listening on %s:%u\n", qPrintable(listen->host.toString()), unsigned(port));
    std::fflush(stdout);
    return app.exec();
}
