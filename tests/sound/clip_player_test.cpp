// The clip player: waiting and not waiting, one clip at a time, no output at all.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "recording_sink.h"
#include "sound/clip_player.h"

namespace vardle {
namespace {

using testing::RecordingSink;
using testing::SinkLog;

// One second is 22050 frames. Every sample holds `value`, so a test can count how much of each
// clip reached the sink.
std::shared_ptr<const PcmClip> Tone(int frames, std::int16_t value) {
    auto clip = std::make_shared<PcmClip>();
    clip->rate = 22050;
    clip->channels = 1;
    clip->samples.assign(std::size_t(frames), value);
    return clip;
}

// Waits (bounded) until the sink's log satisfies `ready`.
template <typename Ready>
bool WaitFor(SinkLog& log, Ready ready) {
    std::unique_lock lock(log.mutex);
    // wait_for releases the mutex while sleeping and runs `ready` under the lock after each
    // notify. After ten seconds it returns false, so a stuck player fails the test instead of
    // hanging it.
    return log.changed.wait_for(lock, std::chrono::seconds(10), [&] { return ready(); });
}

// Each test gets a fresh log. The player owns the sink, which reports into that log.
struct ClipPlayerTest : ::testing::Test {
    SinkLog log;
    ClipPlayer player{std::make_unique<RecordingSink>(log)};
};

TEST_F(ClipPlayerTest, AWaitingCallReturnsOnceTheClipHasSounded) {
    // No synchronisation is needed: once a waiting call returns, the whole clip and its single end
    // are already in the log.
    player.Play(Tone(22050, 5), true);
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.samples.size(), 22050u);
    EXPECT_EQ(log.ends, 1);
}

TEST_F(ClipPlayerTest, ACallThatDoesNotWaitReturnsWhileTheClipStillSounds) {
    // Holding the sink and waiting for a write made during the hold proves Play returned while the
    // clip was only partly written.
    log.holding = true;
    player.Play(Tone(22050, 5), false);
    ASSERT_TRUE(WaitFor(log, [&] { return log.writesInHold > 0; }));
    EXPECT_TRUE(player.Busy());
    {
        std::lock_guard lock(log.mutex);
        EXPECT_LT(log.samples.size(), 22050u);
        // The hold is cleared under the mutex, and notify_all is sent after the mutex is released
        // so the sink can wake and finish.
        log.holding = false;
    }
    log.changed.notify_all();
    ASSERT_TRUE(WaitFor(log, [&] { return log.ends == 1; }));
    EXPECT_EQ(log.samples.size(), 22050u);
}

TEST_F(ClipPlayerTest, ANewClipEndsTheOneStillSounding) {
    log.holding = true;
    player.Play(Tone(44100, 1), false);
    ASSERT_TRUE(WaitFor(log, [&] { return log.writesInHold > 0; }));
    // The second clip is asked for while the first is held mid-way; then the output moves on.
    QTimer::singleShot(0, [&] {
        {
            std::lock_guard lock(log.mutex);
            log.holding = false;
        }
        log.changed.notify_all();
    });
    // The zero-delay timer can only release the hold if this waiting call keeps the event loop
    // running. Without it, the first clip would stay stuck mid-way.
    player.Play(Tone(2205, 2), true);
    std::lock_guard lock(log.mutex);
    const auto firstSamples = std::count(log.samples.begin(), log.samples.end(), std::int16_t(1));
    const auto secondSamples = std::count(log.samples.begin(), log.samples.end(), std::int16_t(2));
    EXPECT_LT(firstSamples, 44100) << "the first clip was played to its end";
    EXPECT_EQ(secondSamples, 2205);
    EXPECT_GE(log.cuts, 1);
    // Nothing of the first clip comes after the second began.
    const auto firstOfSecond = std::find(log.samples.begin(), log.samples.end(), std::int16_t(2));
    EXPECT_EQ(std::find(firstOfSecond, log.samples.end(), std::int16_t(1)), log.samples.end());
}

TEST_F(ClipPlayerTest, TheWindowKeepsItsTimersWhileACallWaits) {
    int ticks = 0;
    QTimer paint;
    QObject::connect(&paint, &QTimer::timeout, [&] { ++ticks; });
    paint.start(5);
    // The 5 ms paint timer must fire at least five times during the 100 ms hold, which shows the
    // waiting Play processes events.
    log.holding = true;
    QTimer::singleShot(100, [&] {
        {
            std::lock_guard lock(log.mutex);
            log.holding = false;
        }
        log.changed.notify_all();
    });
    player.Play(Tone(2205, 3), true);
    EXPECT_GE(ticks, 5) << "the waiting call froze the event loop";
}

TEST(ClipPlayerWithoutOutput, EveryCallReturnsAtOnceAndLaterOnesDoNotTryAgain) {
    SinkLog log;
    // Three calls would sound for fifteen seconds in total. The two-second bound shows none of
    // them waits, and a single open shows the later calls skip the failed output.
    log.reachable = false;
    ClipPlayer player(std::make_unique<RecordingSink>(log));
    QElapsedTimer clock;
    clock.start();
    player.Play(Tone(22050 * 5, 1), true);  // five seconds, if there were an output
    player.Play(Tone(22050 * 5, 1), true);
    player.Play(Tone(22050 * 5, 1), false);
    EXPECT_LT(clock.elapsed(), 2000);
    std::lock_guard lock(log.mutex);
    EXPECT_EQ(log.opens, 1) << "an output that failed is left alone for a while";
    EXPECT_TRUE(log.samples.empty());
}

TEST_F(ClipPlayerTest, StopEndsTheClipAndAnEmptyClipPlaysNothing) {
    // An empty clip with waiting asked for must return at once.
    player.Play(std::make_shared<PcmClip>(), true);
    log.holding = true;
    player.Play(Tone(44100, 1), false);
    ASSERT_TRUE(WaitFor(log, [&] { return log.writesInHold > 0; }));
    // Stop is called while the sink is held. Once the hold is released, the sink records a cut and
    // fewer than 44100 samples arrive.
    player.Stop();
    {
        std::lock_guard lock(log.mutex);
        log.holding = false;
    }
    log.changed.notify_all();
    ASSERT_TRUE(WaitFor(log, [&] { return log.cuts >= 1; }));
    EXPECT_LT(log.samples.size(), 44100u);
    EXPECT_EQ(log.opens, 1);
}

}  // namespace
}  // namespace vardle
