#pragma once
// Plays one clip at a time on a thread of its own: a new clip ends the one still sounding. A caller
// that waits for the end keeps the window painting and its timers running meanwhile (only the
// person's input waits). Without a sound output every call returns at once.
#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "sound/audio_sink.h"
#include "sound/wav.h"

namespace vardle {

class ClipPlayer : public QObject {
    Q_OBJECT
public:
    explicit ClipPlayer(std::unique_ptr<AudioSink> sink, QObject* parent = nullptr);
    ~ClipPlayer() override;

    // Plays `clip`, ending the clip still sounding; with `wait`, returns once it has sounded.
    void Play(std::shared_ptr<const PcmClip> clip, bool wait);
    // Ends the clip still sounding.
    void Stop();
    // A clip is being played.
    bool Busy() const;
    // After a failed attempt to reach the sound output, clips are not tried for this long; the
    // next try is not waited for.
    static constexpr int RetryAfterMs = 5000;

signals:
    // A clip came to its end, was cut, or could not be played.
    void ClipEnded(quint64 number);

private:
    void Run();
    void PlayOnThread(const PcmClip& clip, quint64 number);
    void WaitForTheTail(quint64 number);
    bool OutputRecentlyFailed() const;

    std::unique_ptr<AudioSink> sink_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<const PcmClip> pending_;
    quint64 requested_ = 0;  // the number of the newest clip asked for
    quint64 ended_ = 0;      // the number of the newest clip that ended
    bool playing_ = false;
    std::int64_t failedAtMs_ = -1;  // when the output last failed to open; -1 once it opened
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace vardle
