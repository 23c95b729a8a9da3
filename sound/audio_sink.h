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

// The desktop's sound server. It never starts a server of its own: without one, Open fails at once;
// a server that does not answer within SoundServerAnswerMs counts as none.
std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName);

enum class SoundServer {
    Answers,
    Absent,  // nothing listens, or the connection was refused
    Silent,  // took the connection but did not answer in time
};
// How long a sound server may take to answer before it counts as none.
constexpr int SoundServerAnswerMs = 1500;
// Connects to the desktop's sound server and waits at most `timeoutMs` for its answer. Slow: never
// on the window thread.
SoundServer ProbeSoundServer(int timeoutMs = SoundServerAnswerMs);

}  // namespace vardle
