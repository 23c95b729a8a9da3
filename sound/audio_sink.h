#pragma once
// Where the clip player's samples go. The program's sink is the desktop's sound server
// (PulseAudio, or PipeWire speaking its protocol); tests put their own in its place.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vardle {

// Used from the clip player's own thread only. No call waits for the output without a bound.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Starts reaching the output ahead of the first clip; the next Open waits less.
    virtual void Prepare() {}
    // Gets ready to play interleaved 16-bit frames of this shape; false when no output is reachable.
    virtual bool Open(int rate, int channels) = 0;
    // Queues samples, waiting while the output's buffer is full; false when the output failed.
    virtual bool Write(const std::int16_t* samples, std::size_t count) = 0;
    // Nothing more comes for this clip: what was written sounds even if it is shorter than the
    // buffer the output waits to fill. Returns at once.
    virtual void EndOfClip() = 0;
    // How long what was written still takes to sound, in milliseconds; 0 once it has.
    virtual int PendingMs() = 0;
    // Ends what sounds now: faded out within a few milliseconds, the rest never heard.
    virtual void Cut() = 0;
    virtual void Close() = 0;
};

// The desktop's sound server. It never starts a server of its own: without one, Open fails at once;
// a server that does not answer within SoundServerAnswerMs counts as none.
std::unique_ptr<AudioSink> MakeSoundServerSink(const char* streamName);

// The clip stream's buffer on the server. Large enough that a busy machine does not break a clip up
// (at 50 ms it did); a cut does not wait for it, as the cut rewrites what is queued.
constexpr int ClipBufferMs = 250;
// How long a cut clip takes to fade out: short enough to sound instant, long enough not to click.
constexpr int CutFadeMs = 6;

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

// Fades `samples` (interleaved frames of `channels`) from full to silence over their length.
void FadeOut(std::int16_t* samples, std::size_t count, int channels);

}  // namespace vardle
