// vardle-bench-playlist-play URL IDLE_SECONDS: how long the web playlist's first Play takes to sound
// after the menu stood idle. It reads the playlist at URL (the club's /musik/_playlist.html), waits
// IDLE_SECONDS, presses Play and records the sound server's null output (parec, "nullsink.monitor")
// until the first loud sample. run.sh starts the sound server and a club server.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "sound/playlist.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vardle-bench-playlist-play URL IDLE_SECONDS\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QCoreApplication app(argc, argv);
    const int idleSeconds = std::atoi(argv[2]);
    vardle::PlaylistPlayer player;
    QProcess recorder;
    QElapsedTimer sincePlay;
    QTimer listen;
    int code = 1;
    QObject::connect(&listen, &QTimer::timeout, [&] {
        const QByteArray recorded = recorder.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
        for (qsizetype i = 0; i < recorded.size() / 2; ++i)
            if (std::abs(samples[i]) > 1000) {
                std::printf("first sound %lld ms after Play (the button shows %s)\n", sincePlay.elapsed(),
                            player.Playing() ? "Pause" : "Play");
                code = 0;
                return app.quit();
            }
        if (sincePlay.hasExpired(90000)) {
            std::printf("silent for 90 s after Play\n");
            app.quit();
        }
    });
    QObject::connect(&player, &vardle::PlaylistPlayer::Activated, [&] {
        std::printf("playlist of %zu songs; idle for %d s\n", player.Songs().size(), idleSeconds);
        QTimer::singleShot(idleSeconds * 1000, [&] {
            recorder.start(QStringLiteral("parec"), {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--format=s16le"),
                                                     QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"),
                                                     QStringLiteral("--raw"), QStringLiteral("--latency-msec=20")});
            // Recording has begun once its first (silent) samples come.
            for (int i = 0; i < 50 && recorder.bytesAvailable() == 0; ++i) recorder.waitForReadyRead(100);
            recorder.readAll();
            sincePlay.start();
            player.PlayPause();
            listen.start(10);
        });
    });
    QTimer::singleShot((idleSeconds + 120) * 1000, &app, &QCoreApplication::quit);  // never for ever
    player.Fetch(QUrl(QString::fromLocal8Bit(argv[1])));
    app.exec();
    recorder.kill();
    recorder.waitForFinished(2000);
    return code;
}
