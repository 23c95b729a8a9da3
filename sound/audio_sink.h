#pragma once
// Where the clip player's samples go. The program's sink is the desktop's sound server
// (PulseAudio, or PipeWire speaking its protocol); tests put their own in its place.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vardle {

// Used from the clip player's own thread only.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Gets ready to play interleaved 16-bit frames of this shape; false when no output is reachable.
    virtual bool Open(int rate, int channels) = 0;
    // Plays samples, blocking about as long as they take to sound; false when the output failed.
    virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
    // Returns once everything written has sounded.
    virtual void Drain() = 0;
    // Drops what was written but has not sounded yet.
    virtual void Discard() = 0;
    virtual void Close() = 0;
};

// The desktop's sound server. It never starts a server of its own: without one, Open fails at once.
std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName);

}  // namespace vardle
