/*
 * Starts a pulseaudio daemon of its own, with a temporary folder as its runtime and home folder, a
 * null sink and a native socket inside that folder, then sets this process's PULSE_SERVER to that
 * socket so sound code under test connects there. OutputRecorder runs parec on the null sink's
 * monitor through the same address and turns its raw output into samples. Address() and Recorder()
 * are only filled by Start, so a recorder is made after Start succeeds. The server's destructor
 * unsets PULSE_SERVER and stops the daemon.
 */
#pragma once
// A PulseAudio of the test's own with a null output, and a recorder of what that output plays, so
// that samples are seen to arrive. Nothing of the machine's own sound server is touched.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vardle::testing {

class PrivateSoundServer {
public:
    bool Start(QString& why) {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        parec_ = QStandardPaths::findExecutable(QStringLiteral("parec"));
        // Each failure returns false and leaves the reason in why.
        if (pulseaudio.isEmpty() || parec_.isEmpty()) return (why = QStringLiteral("pulseaudio or parec is not installed")), false;
        if (!runtime_.isValid()) return (why = QStringLiteral("no temporary folder")), false;
        socket_ = runtime_.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The runtime and home folders point at the temporary folder, so the daemon keeps its
        // files there.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        env.insert(QStringLiteral("HOME"), runtime_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        // -n skips the default configuration, so only the two named modules load; an idle time of
        // -1 keeps the daemon running with no clients.
        server_.start(pulseaudio, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                                   QStringLiteral("--system=false"), QStringLiteral("--disallow-exit"),
                                   QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=nullsink"),
                                   QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket_});
        if (!server_.waitForStarted(5000)) return (why = QStringLiteral("pulseaudio did not start")), false;
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(socket_) && clock.elapsed() < 8000 && server_.state() == QProcess::Running) QThread::msleep(50);
        if (!QFile::exists(socket_))
            return (why = QStringLiteral("pulseaudio could not start here: ") + QString::fromLocal8Bit(server_.readAll()).left(300)), false;
        qputenv("PULSE_SERVER", ("unix:" + socket_).toLocal8Bit());
        return true;
    }
    QString Address() const { return QStringLiteral("unix:") + socket_; }
    // How many playback streams the server holds for programs of this name (-1: pactl failed).
    int PlaybackStreams(const QString& application) const {
        QProcess pactl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), Address());
        pactl.setProcessEnvironment(env);
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0) return -1;
        // Each sink input lists its application.name, so counting that property line counts the
        // application's streams.
        return int(QString::fromUtf8(pactl.readAllStandardOutput())
                       .count(QStringLiteral("application.name = \"") + application + QLatin1Char('"')));
    }
    QString Recorder() const { return parec_; }
    // The variable is unset first; the daemon gets 5 s to end after terminate before it is killed.
    ~PrivateSoundServer() {
        qunsetenv("PULSE_SERVER");
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(5000)) server_.kill();
            server_.waitForFinished(2000);
        }
    }

private:
    QTemporaryDir runtime_;
    QString socket_, parec_;
    QProcess server_;
};

// Records what the null output plays, as raw 16-bit mono at 22050 Hz.
class OutputRecorder {
public:
    explicit OutputRecorder(const PrivateSoundServer& server) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server.Address());
        recorder_.setProcessEnvironment(env);
        // The format matches the tests' clips: 16-bit little endian, mono, 22050 Hz; 20 ms latency
        // keeps samples coming out soon after they play.
        recorder_.start(server.Recorder(), {QStringLiteral("--device=nullsink.monitor"), QStringLiteral("--format=s16le"),
                                            QStringLiteral("--rate=22050"), QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                                            QStringLiteral("--latency-msec=20")});
        started_ = recorder_.waitForStarted(5000);
        // Recording has begun once the first samples (silence, at first) come out.
        QElapsedTimer clock;
        clock.start();
        while (started_ && recorder_.bytesAvailable() == 0 && clock.elapsed() < 5000) recorder_.waitForReadyRead(100);
        started_ = started_ && recorder_.bytesAvailable() > 0;
    }
    bool Started() const { return started_; }
    // Stops recording; how many samples came and how many of them were loud.
    std::pair<qsizetype, int> Stop() {
        const std::vector<std::int16_t> samples = StopAndTake();
        int loud = 0;
        for (const std::int16_t sample : samples)
            if (std::abs(sample) > 2000) ++loud;
        return {qsizetype(samples.size()), loud};
    }
    // Stops recording and hands over what was recorded.
    std::vector<std::int16_t> StopAndTake() {
        // Output still in the pipe is read after the process ends; two bytes make a sample, and an
        // odd last byte is dropped.
        recorder_.terminate();
        recorder_.waitForFinished(5000);
        const QByteArray recorded = recorder_.readAllStandardOutput();
        const auto* samples = reinterpret_cast<const std::int16_t*>(recorded.constData());
        return std::vector<std::int16_t>(samples, samples + recorded.size() / 2);
    }
    ~OutputRecorder() {
        if (recorder_.state() != QProcess::NotRunning) {
            // Reached only when the recording was never stopped.
            recorder_.kill();
            recorder_.waitForFinished(2000);
        }
    }

private:
    QProcess recorder_;
    bool started_ = false;
};

}  // namespace vardle::testing
