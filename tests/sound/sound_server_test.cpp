// The clip player and the song on a real sound server: a PulseAudio of the test's own with a null
// output, whose monitor is recorded while they play, so the samples are seen to arrive.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "sound/music.h"
#include "sound/sound_board.h"
#include "tests/sound/private_sound_server.h"

namespace vardle {
namespace {

using testing::OutputRecorder;
using testing::PrivateSoundServer;

TEST(SoundServer, AClipReachesTheServersOutput) {
    PrivateSoundServer server;
    QString why;
    if (!server.Start(why)) GTEST_SKIP() << "No sound server can start here: " << why.toStdString();
    OutputRecorder recorder(server);
    ASSERT_TRUE(recorder.Started());

    SoundBoard board(MakeSoundServerSink("Vardle test"));
    QElapsedTimer clock;
    clock.start();
    board.PlayWave(Wave::NewDeal, true);  // the shuffle: 0.9 s
    const qint64 waited = clock.elapsed();
    QThread::msleep(300);
    const auto [count, loud] = recorder.Stop();

    EXPECT_GE(waited, 700) << "a waiting clip returned before it could have sounded";
    EXPECT_LT(waited, 5000);
    EXPECT_GT(count, 22050 / 2) << "the recording got too little";
    EXPECT_GT(loud, 500) << "the clip's samples did not arrive at the output";
}

TEST(SoundServer, TheSongPlaysThroughFluidSynth) {
    if (GeneralMidiSoundFont().isEmpty()) GTEST_SKIP() << "no General MIDI sound font is installed";
    PrivateSoundServer server;
    QString why;
    if (!server.Start(why)) GTEST_SKIP() << "No sound server can start here: " << why.toStdString();
    OutputRecorder recorder(server);
    ASSERT_TRUE(recorder.Started());
    QTemporaryDir folder;
    MusicPlayer music(MakeFluidSynthSong());
    ASSERT_EQ(music.Prepare(folder.filePath(QStringLiteral("temp4_25.mid"))), SongFile::Written);
    music.SetMusic(true);
    EXPECT_TRUE(music.Playing());
    QThread::msleep(2500);
    music.SetMusic(false);
    EXPECT_FALSE(music.Playing());
    const auto [count, loud] = recorder.Stop();
    EXPECT_GT(count, 2205) << "the recording got too little";
    EXPECT_GT(loud, 200) << "the song's samples did not arrive at the output";
}

// Waits (bounded) until the server holds `count` streams of the song's synthesiser.
bool SongStreamsBecome(const PrivateSoundServer& server, int count) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        if (server.PlaybackStreams(QStringLiteral("FluidSynth")) == count) return true;
        QThread::msleep(100);
    }
    return false;
}

// A stopped song rendered silence at a fifth of a core: its output now exists only while it plays.
TEST(SoundServer, AStoppedSongHoldsNoOutput) {
    if (GeneralMidiSoundFont().isEmpty()) GTEST_SKIP() << "no General MIDI sound font is installed";
    PrivateSoundServer server;
    QString why;
    if (!server.Start(why)) GTEST_SKIP() << "No sound server can start here: " << why.toStdString();
    QTemporaryDir folder;
    MusicPlayer music(MakeFluidSynthSong());
    ASSERT_EQ(music.Prepare(folder.filePath(QStringLiteral("temp4_25.mid"))), SongFile::Written);
    EXPECT_EQ(server.PlaybackStreams(QStringLiteral("FluidSynth")), 0);
    music.SetMusic(true);
    EXPECT_TRUE(SongStreamsBecome(server, 1)) << "the song never reached the server";
    music.SetMusic(false);
    EXPECT_TRUE(SongStreamsBecome(server, 0)) << "the stopped song kept its output";
    music.SetMusic(true);
    EXPECT_TRUE(SongStreamsBecome(server, 1)) << "the song did not play again";
}

}  // namespace
}  // namespace vardle
