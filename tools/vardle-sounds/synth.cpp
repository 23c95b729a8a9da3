#include "synth.h"

#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace vardle::sounds {
namespace {

constexpr double Pi = 3.14159265358979323846;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

double Envelope(Timbre timbre, double t, double length) {
    const double release = std::min(0.02, length / 4);
    const double tail = t > length - release ? (length - t) / release : 1.0;
    switch (timbre) {
    case Timbre::Bell: return std::min(1.0, t / 0.004) * std::exp(-4.0 * t / length) * tail;
    case Timbre::Brass: return std::min(1.0, t / 0.04) * (0.8 + 0.2 * std::exp(-3 * t)) * tail;
    case Timbre::Buzz: return std::min(1.0, t / 0.005) * tail;
    case Timbre::Pluck: return std::min(1.0, t / 0.002) * std::exp(-9.0 * t / length) * tail;
    case Timbre::Noise: return std::min(1.0, t / 0.001) * std::exp(-7.0 * t / length) * tail;
    case Timbre::Click: return std::exp(-t / 0.004) * tail;
    }
    return 0;
}

}  // namespace

Clip::Clip(double seconds) : mix_(static_cast<std::size_t>(seconds * ClipRate), 0.0) {}

double Clip::NextNoise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    return double(noise_ >> 8) / double(1u << 23) - 1.0;
}

void Clip::Add(const Note& note) {
    const std::size_t first = static_cast<std::size_t>(note.start * ClipRate);
    const std::size_t count = static_cast<std::size_t>(note.length * ClipRate);
    double low = 0;  // a one-pole low-pass gives the noise its body
    for (std::size_t i = 0; i < count && first + i < mix_.size(); ++i) {
        const double t = double(i) / ClipRate;
        const double phase = 2 * Pi * note.frequency * t;
        double v = 0;
        switch (note.timbre) {
        case Timbre::Bell:
            v = std::sin(phase) + 0.4 * std::sin(2 * phase) * std::exp(-6 * t) + 0.2 * std::sin(3.01 * phase) * std::exp(-9 * t);
            break;
        case Timbre::Brass:
            for (int h = 1; h <= 6; ++h) v += std::sin(h * phase) / h;
            v *= 0.7;
            break;
        case Timbre::Buzz: v = std::sin(phase) >= 0 ? 0.6 : -0.6; break;
        case Timbre::Pluck: v = std::sin(phase) + 0.3 * std::sin(2 * phase); break;
        case Timbre::Noise: {
            const double cut = std::min(0.95, note.frequency / ClipRate * 2 * Pi);
            low += cut * (NextNoise() - low);
            v = low * 2;
            break;
        }
        case Timbre::Click: v = std::sin(phase) + 0.5 * NextNoise(); break;
        }
        mix_[first + i] += v * note.loudness * Envelope(note.timbre, t, note.length);
    }
}

void Clip::Normalise(double lufs, double peakLimit) {
    double peak = 0;
    for (double v : mix_) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const double gain = std::min(std::pow(10.0, (lufs - Loudness(mix_, ClipRate)) / 20.0), peakLimit / peak);
    for (double& v : mix_) v *= gain;
}

std::vector<std::int16_t> Clip::Samples() const {
    std::vector<std::int16_t> out;
    out.reserve(mix_.size());
    for (double v : mix_) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return out;
}

double NoteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::string WavFile(const std::vector<std::int16_t>& samples, int rate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace vardle::sounds
