#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace vardle::sounds {
namespace {

constexpr double Pi = 3.14159265358979323846;

struct Biquad {
    double b0, b1, b2, a1, a2;
};

// BS.1770's two filters for any sample rate, from the analogue shelf and high-pass the standard's
// 48 kHz coefficients are made of (bilinear transform, warped at each filter's corner).
Biquad HeadShelf(int rate) {
    const double corner = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(Pi * corner / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad LowCut(int rate) {
    const double corner = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(Pi * corner / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

void Filter(std::vector<double>& samples, const Biquad& f) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (double& v : samples) {
        const double y = f.b0 * v + f.b1 * x1 + f.b2 * x2 - f.a1 * y1 - f.a2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        v = y;
    }
}

}  // namespace

double Loudness(const std::vector<double>& samples, int rate) {
    if (samples.empty() || rate <= 0) return SilenceLufs;
    std::vector<double> weighted = samples;
    Filter(weighted, HeadShelf(rate));
    Filter(weighted, LowCut(rate));
    // Running sums of the squares give every window's energy at once.
    std::vector<double> energy(weighted.size() + 1, 0.0);
    for (std::size_t i = 0; i < weighted.size(); ++i) energy[i + 1] = energy[i] + weighted[i] * weighted[i];
    const std::size_t window = std::min(weighted.size(), static_cast<std::size_t>(std::lround(0.4 * rate)));
    double loudest = 0;
    for (std::size_t start = 0; start + window <= weighted.size(); ++start)
        loudest = std::max(loudest, energy[start + window] - energy[start]);
    const double meanSquare = loudest / double(window);
    if (meanSquare <= 0) return SilenceLufs;
    return std::max(SilenceLufs, -0.691 + 10.0 * std::log10(meanSquare));
}

}  // namespace vardle::sounds
