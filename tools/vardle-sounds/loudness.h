#pragma once
// How loud a short clip sounds: K-weighted as in ITU-R BS.1770, over its loudest 400 ms, in LUFS
// (a full-scale 1 kHz sine reads -3.0; each halving of the amplitude takes 6 dB off).
#include <vector>

namespace vardle::sounds {

// What silence reads: BS.1770's absolute gate.
constexpr double SilenceLufs = -70.0;

// The loudness of the loudest 400 ms window of a mono clip (samples in -1..1). A clip shorter than
// the window is measured over its own length: silence that is not in the clip does not count.
double Loudness(const std::vector<double>& samples, int rate);

}  // namespace vardle::sounds
