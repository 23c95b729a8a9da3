#include "sound/audio_sink.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <chrono>
#include <future>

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

namespace {

class SoundServerSink : public AudioSink {
public:
    // The server is asked at once, beside the window, so that the first clip need not wait for it.
    explicit SoundServerSink(const char* streamName)
        : streamName_(streamName), firstProbe_(std::async(std::launch::async, [] { return ProbeSoundServer(); })) {}
    ~SoundServerSink() override { Close(); }

    bool Open(int rate, int channels) override {
        if (stream_ && rate == rate_ && channels == channels_) return true;
        Close();
        // pa_simple_new waits without a limit for a server that never answers.
        if (ServerNow() != SoundServer::Answers) return false;
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16LE, static_cast<uint32_t>(rate), static_cast<uint8_t>(channels)};
        // A short buffer: writes keep pace with the sound, so a new clip cuts the old one at once.
        const uint32_t bytes = static_cast<uint32_t>(rate * channels * 2);
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<uint32_t>(-1);
        buffer.tlength = bytes / 20;  // 50 ms
        buffer.prebuf = static_cast<uint32_t>(-1);
        buffer.minreq = static_cast<uint32_t>(-1);
        buffer.fragsize = static_cast<uint32_t>(-1);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "Vardle", PA_STREAM_PLAYBACK, nullptr, streamName_, &sampleFormat, nullptr, &buffer, &error);
        if (!stream_) return false;
        rate_ = rate;
        channels_ = channels;
        return true;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        int error = 0;
        if (stream_ && pa_simple_write(stream_, samples, count * sizeof(std::int16_t), &error) == 0) return true;
        Close();  // the server went away: the next clip tries afresh
        return false;
    }
    void Drain() override {
        int error = 0;
        if (stream_ && pa_simple_drain(stream_, &error) < 0) Close();
    }
    void Discard() override {
        int error = 0;
        if (stream_ && pa_simple_flush(stream_, &error) < 0) Close();
    }
    void Close() override {
        if (stream_) pa_simple_free(stream_);
        stream_ = nullptr;
    }

private:
    // The start-up answer the first time, a fresh one after that.
    SoundServer ServerNow() {
        if (firstProbe_.valid()) return firstProbe_.get();
        return ProbeSoundServer();
    }

    const char* streamName_;
    std::future<SoundServer> firstProbe_;
    pa_simple* stream_ = nullptr;
    int rate_ = 0, channels_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName) {
    return std::make_unique<SoundServerSink>(streamName);
}

}  // namespace vardle
