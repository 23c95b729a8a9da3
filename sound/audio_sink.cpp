#include "sound/audio_sink.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace vardle {
namespace {

class SoundServerSink : public AudioSink {
public:
    explicit SoundServerSink(const char* streamName) : streamName_(streamName) {}
    ~SoundServerSink() override { Close(); }

    bool Open(int rate, int channels) override {
        if (stream_ && rate == rate_ && channels == channels_) return true;
        Close();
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
    const char* streamName_;
    pa_simple* stream_ = nullptr;
    int rate_ = 0, channels_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName) {
    return std::make_unique<SoundServerSink>(streamName);
}

}  // namespace vardle
