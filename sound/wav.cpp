/*
 * Reads a RIFF WAVE file into a PcmClip of signed 16-bit samples. The chunks are walked in file
 * order. A "fmt " chunk records the format, and the first "data" chunk is checked against that
 * format, converted and returned.
 */
#include "sound/wav.h"

#include <cstring>

namespace vardle {
namespace {

std::uint32_t Le32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // b[3] is widened before the shift, so a byte of 128 or more lands in bit 31 without
    // overflowing int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
}
std::uint16_t Le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

// problem is optional; a null pointer only drops the reason.
bool Refuse(QString* problem, const char* why) {
    if (problem) *problem = QString::fromLatin1(why);
    return false;
}

struct Format {
    bool found = false;
    int tag = 0, channels = 0, rate = 0, bits = 0;
};

}  // namespace

bool ParseWav(const QByteArray& file, PcmClip& clip, QString* problem) {
    // The clip is reset first, so a refused file leaves it empty.
    clip = PcmClip{};
    const char* d = file.constData();
    const qint64 size = file.size();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return Refuse(problem, "not a RIFF WAVE file");
    Format format;
    qint64 at = 12;
    while (at + 8 <= size) {
        const std::uint32_t length = Le32(d + at + 4);
        const qint64 body = at + 8;
        // Comparing against size minus body cannot overflow, even for a length near 4 GiB.
        if (qint64(length) > size - body) return Refuse(problem, "a chunk runs past the end of the file");
        if (std::memcmp(d + at, "fmt ", 4) == 0) {
            if (length < 16) return Refuse(problem, "the format chunk is too short");
            // Standard WAVE layout: the format tag at offset 0, channels at 2, sample rate at 4
            // and bits per sample at 14. A later fmt chunk overrides an earlier one.
            format = {true, Le16(d + body), Le16(d + body + 2), static_cast<int>(Le32(d + body + 4)), Le16(d + body + 14)};
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            if (!format.found) return Refuse(problem, "the samples come before their format");
            if (format.tag != 1) return Refuse(problem, "only PCM samples are played");
            if (format.channels != 1 && format.channels != 2) return Refuse(problem, "only mono and stereo are played");
            if (format.rate < LeastClipRate || format.rate > MostClipRate) return Refuse(problem, "the sample rate is out of range");
            if (format.bits != 8 && format.bits != 16) return Refuse(problem, "only 8- and 16-bit samples are played");
            const int bytesPerSample = format.bits / 8;
            const qint64 count = qint64(length) / bytesPerSample;
            // count is in single samples, so dividing by the channel count gives frames. For
            // 16-bit stereo at 44100 Hz, length / 4 frames must stay within 44100 ×
            // MostClipSeconds.
            if (count / format.channels > qint64(format.rate) * MostClipSeconds) return Refuse(problem, "the clip is too long");
            clip.rate = format.rate;
            clip.channels = format.channels;
            // A trailing partial frame is cut: 7 samples in stereo keep 6.
            clip.samples.resize(static_cast<std::size_t>(count - count % format.channels));
            for (std::size_t i = 0; i < clip.samples.size(); ++i) {
                const char* s = d + body + qint64(i) * bytesPerSample;
                clip.samples[i] = bytesPerSample == 2 ? static_cast<std::int16_t>(Le16(s))
                                                      : static_cast<std::int16_t>((static_cast<unsigned char>(*s) - 128) << 8);
            }
            return true;
        }
        // A chunk of length 5 is followed by one pad byte, so the next chunk starts at body + 6.
        at = body + length + (length & 1);  // chunks are padded to even lengths
    }
    return Refuse(problem, "no samples in the file");
}

}  // namespace vardle
