#include "sound/multimedia_gate.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaPlayer>
#include <QPointer>
#include <QThreadPool>

#include <atomic>

#include "sound/audio_sink.h"

namespace vardle {
namespace {

// Once the server answered, Qt Multimedia is set up for good and later players are quick.
std::atomic<bool> provenSafe{false};

}  // namespace

void WhenPlayersAreSafe(QObject* receiver, std::function<void(bool safe)> then) {
    if (provenSafe) {
        then(true);
        return;
    }
    QPointer<QObject> guard(receiver);
    // The application waits for the global pool's tasks before it goes, so the answer always has
    // somewhere to go.
    QThreadPool::globalInstance()->start([guard, then = std::move(then)] {
        const SoundServer server = ProbeSoundServer();
        const bool safe = server != SoundServer::Silent;
        const bool proven = server == SoundServer::Answers;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then, safe, proven] {
                if (proven) provenSafe = true;
                if (!guard) return;
                then(safe);
            },
            Qt::QueuedConnection);
    });
}

void DropPlayer(QMediaPlayer*& player, QAudioOutput*& output, QObject* owner) {
    if (player) {
        player->disconnect(owner);
        player->deleteLater();
    }
    if (output) output->deleteLater();
    player = nullptr;
    output = nullptr;
}

}  // namespace vardle
