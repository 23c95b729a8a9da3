#include "sound/clip_player.h"


#include <algorithm>
#include <chrono>

#include "platform/nested_wait.h"

namespace vardle {
namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ClipPlayer::ClipPlayer(std::unique_ptr<AudioSink> sink, QObject* parent) : QObject(parent), sink_(std::move(sink)) {
    thread_ = std::thread([this] { Run(); });
}

ClipPlayer::~ClipPlayer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        ++requested_;  // cuts the clip still sounding
        pending_.reset();
    }
    wake_.notify_all();
    thread_.join();
    sink_->Close();
}

bool ClipPlayer::OutputRecentlyFailed() const {
    return failedAtMs_ >= 0 && NowMs() - failedAtMs_ < RetryAfterMs;
}

void ClipPlayer::Play(std::shared_ptr<const PcmClip> clip, bool wait) {
    if (!clip || clip->samples.empty()) return;
    quint64 number = 0;
    {
        std::lock_guard lock(mutex_);
        if (OutputRecentlyFailed()) return;
        // The output failed before and is tried again: the game does not wait for that try, as a
        // server that does not answer takes a while to count as none.
        if (failedAtMs_ >= 0) wait = false;
        number = ++requested_;
        pending_ = clip;
    }
    wake_.notify_all();
    if (!wait) return;
    // The window goes on painting while the caller waits. The deadline only guards against an
    // output that stops taking samples.
    NestedWait end;
    connect(this, &ClipPlayer::ClipEnded, &end, [&end, number](quint64 ended) {
        if (ended >= number) end.Finish();
    });
    {
        std::lock_guard lock(mutex_);
        if (ended_ >= number) return;
    }
    end.Run(static_cast<int>(clip->Milliseconds()) + 2000);
}

void ClipPlayer::Stop() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
        pending_.reset();
    }
    wake_.notify_all();
}

bool ClipPlayer::Busy() const {
    std::lock_guard lock(mutex_);
    return playing_ || pending_;
}

void ClipPlayer::Run() {
    sink_->Prepare();
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_) return;
        const std::shared_ptr<const PcmClip> clip = std::move(pending_);
        pending_.reset();
        const quint64 number = requested_;
        playing_ = true;
        lock.unlock();
        PlayOnThread(*clip, number);
        lock.lock();
        playing_ = false;
        ended_ = std::max(ended_, number);
        // Clips asked for and cut before they started end here too.
        if (!pending_) ended_ = requested_;
        const quint64 ended = ended_;
        lock.unlock();
        emit ClipEnded(ended);
        lock.lock();
    }
}

void ClipPlayer::PlayOnThread(const PcmClip& clip, quint64 number) {
    const auto cut = [this, number] {
        std::lock_guard lock(mutex_);
        return requested_ != number;
    };
    const bool opened = sink_->Open(clip.rate, clip.channels);
    {
        std::lock_guard lock(mutex_);
        failedAtMs_ = opened ? -1 : NowMs();
    }
    if (!opened) return;
    // Twenty-millisecond pieces: a newer clip is noticed within one of them.
    const std::size_t piece = static_cast<std::size_t>(clip.rate / 50 * clip.channels);
    for (std::size_t at = 0; at < clip.samples.size(); at += piece) {
        if (cut()) {
            sink_->Cut();
            return;
        }
        const std::size_t count = std::min(piece, clip.samples.size() - at);
        if (!sink_->Write(clip.samples.data() + at, count)) {
            std::lock_guard lock(mutex_);
            failedAtMs_ = NowMs();
            return;
        }
    }
    sink_->EndOfClip();
    WaitForTheTail(number);
}

void ClipPlayer::WaitForTheTail(quint64 number) {
    // In short steps, so that a newer clip still cuts the tail; the deadline only guards against an
    // output that stops playing.
    const std::int64_t deadline = NowMs() + sink_->PendingMs() + 2000;
    std::unique_lock lock(mutex_);
    while (requested_ == number) {
        lock.unlock();
        const int left = sink_->PendingMs();
        lock.lock();
        if (left <= 0) return;
        if (NowMs() > deadline) {
            lock.unlock();
            sink_->Close();
            return;
        }
        wake_.wait_for(lock, std::chrono::milliseconds(std::min(left, 20)), [this, number] { return requested_ != number; });
    }
    lock.unlock();
    sink_->Cut();
}

}  // namespace vardle
