#pragma once
// WAV files as the clip player needs them: 16-bit samples at the file's own rate. Clips come from
// the program and from the voice library beside it, so a damaged file is refused with a reason,
// never followed out of its bounds.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace vardle {

struct PcmClip {
    int rate = 0;                       // frames a second
    int channels = 0;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved
    std::int64_t Frames() const { return channels ? std::int64_t(samples.size()) / channels : 0; }
    std::int64_t Milliseconds() const { return rate ? Frames() * 1000 / rate : 0; }
};

// Rates a clip may have.
constexpr int LeastClipRate = 7000, MostClipRate = 48000;
// The longest clip that is played (longer ones are refused as damaged).
constexpr int MostClipSeconds = 60;

// Reads a RIFF WAV of 8- or 16-bit PCM, mono or stereo. False with `problem` set otherwise.
bool ParseWav(const QByteArray& file, PcmClip& clip, QString* problem = nullptr);

}  // namespace vardle
