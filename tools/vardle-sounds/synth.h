#pragma once
// A tiny additive synthesiser for the program's sound clips: notes of a few timbres mixed into one
// mono buffer, written as 16-bit PCM WAV. Everything is deterministic (the noise too).
#include <cstdint>
#include <string>
#include <vector>

namespace vardle::sounds {

constexpr int ClipRate = 22050;

enum class Timbre {
    Bell,   // sine partials with a long decay: chimes
    Brass,  // saw-like harmonics with a soft attack: fanfares
    Buzz,   // square wave: the error sound
    Pluck,  // quick decay: ticks of arpeggios
    Noise,  // filtered noise burst: card snaps and shuffles
    Click,  // a very short high click: clock ticks
};

struct Note {
    double start = 0;    // seconds
    double length = 0;   // seconds
    double frequency = 0;
    Timbre timbre = Timbre::Bell;
    double loudness = 0.5;  // 0..1
};

class Clip {
public:
    explicit Clip(double seconds);
    void Add(const Note& note);
    // Scales the clip to `lufs` of loudness (loudness.h), or less where its loudest sample would pass
    // `peakLimit` (0..1): clicks and snaps reach a high peak long before they sound loud.
    void Normalise(double lufs, double peakLimit);
    std::vector<std::int16_t> Samples() const;
    double Seconds() const { return double(mix_.size()) / ClipRate; }

private:
    std::vector<double> mix_;
    std::uint32_t noise_ = 0x1234567u;
    double NextNoise();
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFrequency(int midiNote);

// A complete RIFF WAV file of 16-bit mono PCM.
std::string WavFile(const std::vector<std::int16_t>& samples, int rate);

}  // namespace vardle::sounds
