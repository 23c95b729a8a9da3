// The clip stream on a real sound server (a private PulseAudio with a null output, recorded): clips
// arrive whole when the writer misses a turn, and a clip cut by the next fades out at once instead of
// stepping to silence.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <cmath>
#include <vector>

#include "sound/clip_player.h"
#include "tests/sound/private_sound_server.h"

namespace vardle {
namespace {

using testing::OutputRecorder;
using testing::PrivateSoundServer;

constexpr int Rate = 22050;

std::shared_ptr<const PcmClip> Sine(double seconds, double hertz, double amplitude) {
    auto clip = std::make_shared<PcmClip>();
    clip->rate = Rate;
    clip->channels = 1;
    const auto frames = std::size_t(seconds * Rate);
    for (std::size_t i = 0; i < frames; ++i)
        clip->samples.push_back(std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * hertz * double(i) / Rate))));
    return clip;
}

// Where the recording is loud: the first and one past the last loud sample.
std::pair<std::size_t, std::size_t> LoudSpan(const std::vector<std::int16_t>& recorded, int above) {
    std::size_t first = recorded.size(), last = 0;
    for (std::size_t i = 0; i < recorded.size(); ++i)
        if (std::abs(recorded[i]) > above) {
            first = std::min(first, i);
            last = i + 1;
        }
    return {first, std::max(first, last)};
}

// Runs of near silence at least `frames` long between the first and last loud sample: holes.
int HolesInside(const std::vector<std::int16_t>& recorded, std::size_t frames) {
    const auto [first, last] = LoudSpan(recorded, 3000);
    int holes = 0;
    std::size_t quiet = 0;
    for (std::size_t i = first; i < last; ++i) {
        quiet = std::abs(recorded[i]) < 200 ? quiet + 1 : 0;
        if (quiet == frames) ++holes;
    }
    return holes;
}

class ClipStream : public ::testing::Test {
protected:
    void SetUp() override {
        QString why;
        if (!server_.Start(why)) GTEST_SKIP() << "No sound server can start here: " << why.toStdString();
    }
    PrivateSoundServer server_;
};

// A busy machine shows as a writer that gets no turn for a while: a clip must ride over that
// without a hole (with a 50 ms buffer a turn missed for 150 ms broke the clip up).
TEST_F(ClipStream, AClipRidesOverAWriterThatMissesItsTurn) {
    const auto sink = MakeSoundServerSink("Vardle test");
    ASSERT_TRUE(sink->Open(Rate, 1));
    OutputRecorder recorder(server_);
    ASSERT_TRUE(recorder.Started());
    const auto tone = Sine(1.2, 440, 12000);
    const std::size_t piece = Rate / 50;
    for (std::size_t at = 0; at < tone->samples.size(); at += piece) {
        // Writes wait for room, so by 600 ms the writer keeps pace with the sound, as a clip does.
        if (at == std::size_t(Rate * 6 / 10)) QThread::msleep(150);
        ASSERT_TRUE(sink->Write(tone->samples.data() + at, std::min(piece, tone->samples.size() - at)));
    }
    sink->EndOfClip();
    for (int waited = 0; sink->PendingMs() > 0 && waited < 3000; waited += 20) QThread::msleep(20);
    QThread::msleep(150);
    const std::vector<std::int16_t> recorded = recorder.StopAndTake();
    const auto [first, last] = LoudSpan(recorded, 3000);
    ASSERT_GT(last - first, std::size_t(Rate)) << "the tone did not arrive: " << first << ".." << last << " of " << recorded.size();
    // A 440 Hz tone crosses zero every 25 samples; five quiet milliseconds in a row are a hole.
    EXPECT_EQ(HolesInside(recorded, Rate / 200), 0) << "the clip broke up";
    EXPECT_LT(double(last - first) / Rate, 1.2 + 0.1) << "the clip was stretched by a gap";
}

TEST_F(ClipStream, ACutClipFadesOutAtOnceWithoutAClick) {
    ClipPlayer player(MakeSoundServerSink("Vardle test"));
    player.Play(Sine(0.05, 440, 100), true);
    OutputRecorder recorder(server_);
    ASSERT_TRUE(recorder.Started());
    // A loud low tone, cut after 300 ms by a near-silent clip.
    player.Play(Sine(1.5, 220, 20000), false);
    QThread::msleep(300);
    player.Play(Sine(0.3, 220, 50), true);
    QThread::msleep(200);
    const std::vector<std::int16_t> recorded = recorder.StopAndTake();
    const auto [first, last] = LoudSpan(recorded, 5000);
    ASSERT_LT(first, last) << "the tone did not arrive";
    const double heardMs = double(last - first) * 1000 / Rate;
    EXPECT_LT(heardMs, 300 + 150) << "the cut waited for the buffer";
    EXPECT_GT(heardMs, 200);
    // A 220 Hz sine at 20000 moves at most 2 pi 220 / 22050 * 20000 = 1254 a sample; a step to
    // silence would be many times that. (The tone's own start is left out: it starts where it may.)
    int steepest = 0;
    for (std::size_t i = first + Rate / 10; i < recorded.size(); ++i)
        steepest = std::max(steepest, std::abs(recorded[i] - recorded[i - 1]));
    EXPECT_LT(steepest, 2500) << "the cut clicked";
}

}  // namespace
}  // namespace vardle
