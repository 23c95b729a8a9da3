#include "sound/audio_sink.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <thread>
#include <vector>

namespace vardle {

SoundServer ProbeSoundServer(int timeoutMs) {
    using namespace std::chrono;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return SoundServer::Absent;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Vardle");
    SoundServer found = SoundServer::Absent;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
        while (true) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) {
                found = SoundServer::Answers;
                break;
            }
            if (!PA_CONTEXT_IS_GOOD(state)) break;
            const auto left = duration_cast<microseconds>(deadline - steady_clock::now()).count();
            if (left <= 0) {
                found = SoundServer::Silent;
                break;
            }
            // The poll never outlasts the deadline.
            if (pa_mainloop_prepare(loop, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
        }
        pa_context_disconnect(context);
    }
    if (context) pa_context_unref(context);
    pa_mainloop_free(loop);
    return found;
}

void FadeOut(std::int16_t* samples, std::size_t count, int channels) {
    const std::size_t frames = count / std::size_t(std::max(1, channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        // A raised-cosine fall: no corner at either end to click.
        const double gain = 0.5 * (1.0 + std::cos(M_PI * (double(frame) + 0.5) / double(frames)));
        for (int c = 0; c < channels; ++c) {
            std::int16_t& s = samples[frame * std::size_t(channels) + std::size_t(c)];
            s = static_cast<std::int16_t>(std::lround(s * gain));
        }
    }
}

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the stream may go on holding once written: time enough for the server's own look-ahead.
constexpr int RememberedMs = 2500;
// How far ahead of what sounds a cut may begin: the cut's way to the server takes a moment.
constexpr int CutMarginMs = 20;
// The server waits for this much before it starts a clip (EndOfClip starts a shorter one).
constexpr int StartAfterMs = 20;
// How long the server may keep the buffer full before the output counts as stalled.
constexpr int StalledWriteMs = 2000;

// A playback stream on PulseAudio's asynchronous interface, driven by a loop thread of its own, so
// that every wait has a deadline (the simple interface waits for ever on a server that stops
// answering). Writes go to absolute places in the server's queue: a cut rewrites what is queued
// beyond what sounds, starting with a short fade of the very samples that would have followed.
class PulseStreamSink : public AudioSink {
public:
    explicit PulseStreamSink(const char* streamName) : streamName_(streamName) {}
    ~PulseStreamSink() override { Disconnect(); }

    void Prepare() override { StartConnecting(); }

    bool Open(int rate, int channels) override {
        if (stream_ && rate == rate_ && channels == channels_ && StreamGood()) return true;
        // A change of shape closes the stream: let a faded cut sound first.
        for (int waited = 0; stream_ && waited < 300 && PendingMs() > 0; waited += 10) std::this_thread::sleep_for(milliseconds(10));
        Close();
        if (!ConnectAndWait()) return false;
        Lock lock(loop_);
        const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate), static_cast<uint8_t>(channels)};
        stream_ = pa_stream_new(context_, streamName_, &format, nullptr);
        if (!stream_) return false;
        rate_ = rate;
        channels_ = channels;
        nextFrame_ = 0;
        recent_.clear();
        recentFirst_ = 0;
        pa_stream_set_state_callback(stream_, &PulseStreamSink::StreamChanged, this);
        pa_stream_set_write_callback(stream_, &PulseStreamSink::Writable, this);
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = Bytes(ClipBufferMs);
        buffer.prebuf = Bytes(StartAfterMs);
        buffer.minreq = Bytes(StartAfterMs);
        buffer.fragsize = static_cast<uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0 ||
            !WaitUntil([this] { return pa_stream_get_state(stream_) != PA_STREAM_CREATING; }, SoundServerAnswerMs) ||
            pa_stream_get_state(stream_) != PA_STREAM_READY) {
            DropStream();
            return false;
        }
        return true;
    }

    bool Write(const std::int16_t* samples, std::size_t count) override {
        Lock lock(loop_);
        const std::size_t frameBytes = FrameBytes();
        const char* data = reinterpret_cast<const char*>(samples);
        std::size_t left = count * sizeof(std::int16_t);
        while (left > 0) {
            if (!StreamGood()) return Failed();
            const std::size_t room = pa_stream_writable_size(stream_);
            if (room == static_cast<std::size_t>(-1)) return Failed();
            if (room < frameBytes) {
                if (!WaitUntil([this, frameBytes] { return !StreamGood() || pa_stream_writable_size(stream_) >= frameBytes; },
                               StalledWriteMs))
                    return Failed();
                continue;
            }
            const std::size_t bytes = std::min(room, left) / frameBytes * frameBytes;
            if (pa_stream_write(stream_, data, bytes, nullptr, static_cast<int64_t>(nextFrame_ * std::int64_t(frameBytes)),
                                PA_SEEK_ABSOLUTE) < 0)
                return Failed();
            Remember(reinterpret_cast<const std::int16_t*>(data), bytes / sizeof(std::int16_t));
            data += bytes;
            left -= bytes;
        }
        return true;
    }

    void EndOfClip() override {
        Lock lock(loop_);
        if (!stream_ || !StreamGood()) return;
        if (pa_operation* started = pa_stream_trigger(stream_, nullptr, nullptr)) pa_operation_unref(started);
    }

    int PendingMs() override {
        Lock lock(loop_);
        if (!stream_ || !StreamGood() || nextFrame_ == 0) return 0;
        const std::int64_t sounding = SoundingFrame();
        if (sounding < 0) return FramesToMs(nextFrame_);  // no timing yet: nothing counted as heard
        return FramesToMs(std::max<std::int64_t>(0, nextFrame_ - sounding));
    }

    void Cut() override {
        Lock lock(loop_);
        if (!stream_ || !StreamGood()) return;
        if (pa_operation* asked = pa_stream_update_timing_info(stream_, &PulseStreamSink::Done, this)) {
            WaitUntil([asked] { return pa_operation_get_state(asked) != PA_OPERATION_RUNNING; }, 200);
            pa_operation_unref(asked);
        }
        const std::int64_t sounding = SoundingFrame();
        if (sounding < 0) {
            // Without a position to fade from, dropping the queue is the next best thing.
            if (pa_operation* flushed = pa_stream_flush(stream_, nullptr, nullptr)) pa_operation_unref(flushed);
            return;
        }
        const std::int64_t from = std::max(sounding + MsToFrames(CutMarginMs), recentFirst_);
        if (from >= nextFrame_) return;  // what was written has sounded (or all but its last moment)
        // The samples that would have sounded next, faded; silence over the rest of what was queued.
        const std::int64_t fadeFrames = std::min(MsToFrames(CutFadeMs), nextFrame_ - from);
        const std::size_t offset = std::size_t(from - recentFirst_) * std::size_t(channels_);
        std::vector<std::int16_t> rewrite(std::size_t(nextFrame_ - from) * std::size_t(channels_), 0);
        std::copy_n(recent_.begin() + std::ptrdiff_t(offset), std::size_t(fadeFrames) * std::size_t(channels_), rewrite.begin());
        FadeOut(rewrite.data(), std::size_t(fadeFrames) * std::size_t(channels_), channels_);
        const std::size_t frameBytes = FrameBytes();
        if (pa_stream_write(stream_, rewrite.data(), rewrite.size() * sizeof(std::int16_t), nullptr,
                            static_cast<int64_t>(from * std::int64_t(frameBytes)), PA_SEEK_ABSOLUTE) < 0) {
            Failed();
            return;
        }
        // The next clip follows the fade at once, over the silence.
        recent_.resize(offset + std::size_t(fadeFrames) * std::size_t(channels_));
        std::copy_n(rewrite.begin(), std::size_t(fadeFrames) * std::size_t(channels_), recent_.begin() + std::ptrdiff_t(offset));
        nextFrame_ = from + fadeFrames;
    }

    void Close() override {
        if (!loop_) return;
        Lock lock(loop_);
        DropStream();
    }

private:
    // Holds the loop thread's lock; the loop's callbacks run under it.
    class Lock {
    public:
        explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) {
            if (loop_) pa_threaded_mainloop_lock(loop_);
        }
        ~Lock() {
            if (loop_) pa_threaded_mainloop_unlock(loop_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    static void Wake(void* self) { pa_threaded_mainloop_signal(static_cast<PulseStreamSink*>(self)->loop_, 0); }
    static void ContextChanged(pa_context*, void* self) { Wake(self); }
    static void StreamChanged(pa_stream*, void* self) { Wake(self); }
    static void Writable(pa_stream*, std::size_t, void* self) { Wake(self); }
    static void Done(pa_stream*, int, void* self) { Wake(self); }
    static void TimeUp(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) { Wake(self); }

    // With the lock held: waits for `ready`, at most `timeoutMs`.
    template <typename Ready>
    bool WaitUntil(Ready ready, int timeoutMs) {
        const auto deadline = Clock::now() + milliseconds(timeoutMs);
        while (!ready()) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pa_time_event* alarm = pa_context_rttime_new(context_, pa_rtclock_now() + pa_usec_t(left), &PulseStreamSink::TimeUp, this);
            pa_threaded_mainloop_wait(loop_);
            if (alarm) pa_threaded_mainloop_get_api(loop_)->time_free(alarm);
        }
        return true;
    }

    // Begins the connection without waiting for it; a dead one is begun afresh.
    void StartConnecting() {
        if (loop_) {
            Lock lock(loop_);
            if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return;
        }
        Disconnect();
        loop_ = pa_threaded_mainloop_new();
        if (!loop_) return;
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Vardle");
        if (!context_) return Disconnect();
        pa_context_set_state_callback(context_, &PulseStreamSink::ContextChanged, this);
        connectingSince_ = Clock::now();
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 || pa_threaded_mainloop_start(loop_) < 0)
            return Disconnect();
    }

    // A server that has not answered SoundServerAnswerMs after it was first asked counts as none,
    // and is asked afresh next time.
    bool ConnectAndWait() {
        StartConnecting();
        if (!loop_) return false;
        bool ready = false;
        {
            Lock lock(loop_);
            const auto waited = std::chrono::duration_cast<milliseconds>(Clock::now() - connectingSince_).count();
            const int left = std::max<int>(0, SoundServerAnswerMs - int(waited));
            WaitUntil([this] { return pa_context_get_state(context_) != PA_CONTEXT_CONNECTING &&
                                      pa_context_get_state(context_) != PA_CONTEXT_AUTHORIZING &&
                                      pa_context_get_state(context_) != PA_CONTEXT_SETTING_NAME &&
                                      pa_context_get_state(context_) != PA_CONTEXT_UNCONNECTED; },
                      left);
            ready = pa_context_get_state(context_) == PA_CONTEXT_READY;
        }
        if (!ready) Disconnect();
        return ready;
    }

    void Disconnect() {
        if (!loop_) return;
        {
            Lock lock(loop_);
            DropStream();
            if (context_) {
                pa_context_set_state_callback(context_, nullptr, nullptr);
                pa_context_disconnect(context_);
            }
        }
        pa_threaded_mainloop_stop(loop_);
        if (context_) pa_context_unref(context_);
        pa_threaded_mainloop_free(loop_);
        context_ = nullptr;
        loop_ = nullptr;
    }

    // With the lock held.
    void DropStream() {
        if (!stream_) return;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        recent_.clear();
    }

    // The server went away or stopped taking samples: the next clip tries afresh.
    bool Failed() {
        DropStream();
        return false;
    }

    bool StreamGood() const {
        return stream_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) && PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
    }

    // The frame the listener hears now, in the queue's own numbering; -1 before any timing came.
    // Worked out from the last timing report rather than the library's stream clock, which stops
    // when the queue runs dry although the server still plays what it read.
    std::int64_t SoundingFrame() const {
        const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
        if (!timing) return -1;
        const std::int64_t read = timing->read_index / std::int64_t(FrameBytes());
        const std::int64_t sinceReport = UsToFrames(std::int64_t(pa_timeval_age(&timing->timestamp)));
        const std::int64_t sounding = read - UsToFrames(std::int64_t(timing->sink_usec)) + sinceReport;
        // A queue that ran dry is read no further until more comes.
        return std::max<std::int64_t>(0, timing->playing ? sounding : std::min(sounding, read));
    }

    void Remember(const std::int16_t* samples, std::size_t count) {
        if (recent_.empty()) recentFirst_ = nextFrame_;
        recent_.insert(recent_.end(), samples, samples + count);
        nextFrame_ += std::int64_t(count) / channels_;
        const std::size_t keep = std::size_t(MsToFrames(RememberedMs)) * std::size_t(channels_);
        if (recent_.size() > keep) {
            const std::size_t drop = (recent_.size() - keep) / std::size_t(channels_) * std::size_t(channels_);
            recent_.erase(recent_.begin(), recent_.begin() + std::ptrdiff_t(drop));
            recentFirst_ += std::int64_t(drop) / channels_;
        }
    }

    std::size_t FrameBytes() const { return std::size_t(channels_) * sizeof(std::int16_t); }
    std::int64_t MsToFrames(int ms) const { return std::int64_t(rate_) * ms / 1000; }
    std::int64_t UsToFrames(std::int64_t us) const { return std::int64_t(rate_) * us / 1000000; }
    int FramesToMs(std::int64_t frames) const { return int(frames * 1000 / std::max(1, rate_)); }
    uint32_t Bytes(int ms) const { return static_cast<uint32_t>(MsToFrames(ms) * std::int64_t(FrameBytes())); }

    const char* streamName_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    Clock::time_point connectingSince_;
    int rate_ = 0, channels_ = 1;
    std::int64_t nextFrame_ = 0;      // where the next write goes, in frames from the stream's start
    std::deque<std::int16_t> recent_;  // the samples written lately, the first of them at recentFirst_
    std::int64_t recentFirst_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName) {
    return std::make_unique<PulseStreamSink>(streamName);
}

}  // namespace vardle
