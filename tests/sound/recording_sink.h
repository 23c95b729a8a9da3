#pragma once
// A sound output for tests: it keeps what it is given and can hold the player mid-clip.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "sound/audio_sink.h"

namespace vardle::testing {

struct SinkLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::int16_t> samples;
    int opens = 0, ends = 0, cuts = 0, closes = 0;
    bool reachable = true;
    bool holding = false;    // writes wait while set
    int writesInHold = 0;    // writes that reached the hold
};

class RecordingSink : public AudioSink {
public:
    explicit RecordingSink(SinkLog& log) : log_(log) {}
    bool Open(int, int) override {
        std::lock_guard lock(log_.mutex);
        ++log_.opens;
        return log_.reachable;
    }
    bool Write(const std::int16_t* samples, std::size_t count) override {
        std::unique_lock lock(log_.mutex);
        if (log_.holding) {
            ++log_.writesInHold;
            log_.changed.notify_all();
            log_.changed.wait(lock, [this] { return !log_.holding; });
        }
        log_.samples.insert(log_.samples.end(), samples, samples + count);
        log_.changed.notify_all();
        return true;
    }
    void EndOfClip() override {
        std::lock_guard lock(log_.mutex);
        ++log_.ends;
        log_.changed.notify_all();
    }
    int PendingMs() override { return 0; }  // what was written has sounded
    void Cut() override {
        std::lock_guard lock(log_.mutex);
        ++log_.cuts;
        log_.changed.notify_all();
    }
    void Close() override {
        std::lock_guard lock(log_.mutex);
        ++log_.closes;
    }

private:
    SinkLog& log_;
};

}  // namespace vardle::testing
