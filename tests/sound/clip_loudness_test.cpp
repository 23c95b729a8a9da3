// How loud the effect clips sound: the loudness measure on signals whose figure is known, and the
// built clips all at one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "sound/sound_board.h"
#include "tools/vardle-sounds/clips.h"
#include "tools/vardle-sounds/loudness.h"
#include "tools/vardle-sounds/synth.h"

namespace vardle::sounds {
namespace {

constexpr double Pi = 3.14159265358979323846;

// `seconds` of a sine, then `silence` seconds of nothing.
std::vector<double> Tone(double frequency, double amplitude, double seconds, double silence = 0) {
    std::vector<double> samples(static_cast<std::size_t>((seconds + silence) * ClipRate), 0.0);
    for (std::size_t i = 0; i < static_cast<std::size_t>(seconds * ClipRate); ++i)
        samples[i] = amplitude * std::sin(2 * Pi * frequency * double(i) / ClipRate);
    return samples;
}

std::vector<double> Joined(std::vector<double> first, const std::vector<double>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A sine's mean square is half its amplitude squared; K-weighting leaves 1 kHz where BS.1770 puts it.
double SineAt1kHz(double amplitude) { return 20 * std::log10(amplitude) - 3.01; }

TEST(ClipLoudness, KnownSignalsReadTheirFigures) {
    const struct {
        const char* what;
        std::vector<double> samples;
        double lufs;
    } cases[] = {
        {"1 kHz at full scale", Tone(1000, 1.0, 1), SineAt1kHz(1.0)},
        {"1 kHz at half scale", Tone(1000, 0.5, 1), SineAt1kHz(0.5)},
        {"1 kHz at a tenth", Tone(1000, 0.1, 1), SineAt1kHz(0.1)},
        {"the loudest 400 ms after a quiet second", Joined(Tone(1000, 0.05, 1), Tone(1000, 0.5, 0.5)), SineAt1kHz(0.5)},
        {"the loudest 400 ms before a quiet second", Joined(Tone(1000, 0.5, 0.5), Tone(1000, 0.05, 1)), SineAt1kHz(0.5)},
        {"a clip shorter than the window: its own length", Tone(1000, 0.5, 0.1), SineAt1kHz(0.5)},
        {"100 ms of tone in a longer clip: a quarter of the window", Tone(1000, 0.5, 0.1, 0.9),
         SineAt1kHz(0.5) + 10 * std::log10(0.25)},
        {"silence", std::vector<double>(ClipRate, 0.0), SilenceLufs},
        {"nothing", {}, SilenceLufs},
    };
    for (const auto& c : cases) EXPECT_NEAR(Loudness(c.samples, ClipRate), c.lufs, 0.2) << c.what;
}

TEST(ClipLoudness, WeighsFrequenciesAsTheEar) {
    const double at1kHz = Loudness(Tone(1000, 0.5, 1), ClipRate);
    // The low cut takes off more the lower a tone is; the head's shelf adds about 4 dB at the top.
    const struct {
        double frequency, fewest, most;  // dB against 1 kHz
    } cases[] = {
        {20, -16, -11}, {50, -6, -3.5}, {100, -2.5, -1.2}, {4000, 2.8, 3.8}, {8000, 2.8, 3.9},
    };
    for (const auto& c : cases) {
        const double difference = Loudness(Tone(c.frequency, 0.5, 1), ClipRate) - at1kHz;
        EXPECT_GT(difference, c.fewest) << c.frequency << " Hz";
        EXPECT_LT(difference, c.most) << c.frequency << " Hz";
    }
}

TEST(ClipLoudness, NormaliseReachesTheTargetOrStopsAtThePeakLimit) {
    Clip steady(1.0);
    steady.Add({0, 1.0, 1000, Timbre::Bell, 0.1});
    steady.Normalise(-20, 0.9);
    std::vector<double> samples;
    for (std::int16_t s : steady.Samples()) samples.push_back(s / 32768.0);
    EXPECT_NEAR(Loudness(samples, ClipRate), -20, 0.05);

    Clip click(0.05);
    click.Add({0, 0.04, 2000, Timbre::Click, 0.1});
    click.Normalise(-5, 0.9);
    int peak = 0;
    for (std::int16_t s : click.Samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak / 32767.0, 0.9, 0.001);

    Clip silent(0.5);
    silent.Normalise(-14, 0.9);
    for (std::int16_t s : silent.Samples()) ASSERT_EQ(s, 0);
}

// The clips whose peak reaches the limit before their loudness reaches the target: short percussive
// sounds with most of their energy in one attack.
const std::set<QString> PeakLimited = {
    QStringLiteral("WOpenFo"), QStringLiteral("WTasoKo"), QStringLiteral("WHodsDo"),
    QStringLiteral("WToPrik"), QStringLiteral("STimerA"), QStringLiteral("STimerB"),
};

TEST(ClipLoudness, BuiltClipsSitAtOneLoudness) {
    const QStringList names = ProgramClipNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : PeakLimited) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    for (const QString& name : names) {
        PcmClip clip;
        ASSERT_TRUE(ParseWav(ProgramClipFile(name), clip)) << name.toStdString();
        ASSERT_EQ(clip.channels, 1) << name.toStdString();
        std::vector<double> samples;
        double peak = 0;
        for (std::int16_t s : clip.samples) {
            samples.push_back(s / 32768.0);
            peak = std::max(peak, std::abs(samples.back()));
        }
        const double lufs = Loudness(samples, clip.rate);
        EXPECT_LE(peak, ClipPeakLimit + 0.001) << name.toStdString();
        if (PeakLimited.count(name)) {
            EXPECT_GT(peak, ClipPeakLimit - 0.01) << name.toStdString();
            EXPECT_LT(lufs, ClipLoudness) << name.toStdString();
            EXPECT_GT(lufs, ClipLoudness - 6) << name.toStdString() << " is far quieter than the rest";
        } else {
            EXPECT_NEAR(lufs, ClipLoudness, 0.5) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace vardle::sounds
