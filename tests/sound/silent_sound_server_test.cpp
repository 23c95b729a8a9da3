// A sound server that takes the connection and never answers: the window's sound calls must not
// wait for it, and clips the game waits for must cost what they cost without any server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>

#include <QTest>

#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/radio_player.h"
#include "sound/sound_board.h"
#include "tests/sound/silent_sound_server.h"
#include "tests/support/local_web_server.h"

namespace vardle {
namespace {

using testing::SilentSoundServer;

// What the window does at its first paint: the effects, then the song with the music setting on.
qint64 SoundSetUpMs(std::unique_ptr<SoundBoard>& board, MusicPlayer& music, const QString& songPath) {
    QElapsedTimer clock;
    clock.start();
    board = std::make_unique<SoundBoard>(MakeSoundServerSink("Vardle test"));
    board->SetEffectsOn(true);
    music.Prepare(songPath);
    music.SetMusic(true);
    music.Tick(true, true);
    return clock.elapsed();
}

// Three waited clips, as three computer passes ask for them.
qint64 ThreeWaitedClipsMs(SoundBoard& board) {
    QElapsedTimer clock;
    clock.start();
    for (int pass = 0; pass < 3; ++pass) board.PlayWave(Wave::NewDeal, true);  // 0.9 s each, if heard
    return clock.elapsed();
}

bool WaitUntilAccepted(const SilentSoundServer& server) {
    QElapsedTimer clock;
    clock.start();
    while (server.Accepted() == 0 && clock.elapsed() < 5000) QThread::msleep(20);
    return server.Accepted() > 0;
}

TEST(SilentSoundServer, CountsAsNoneAfterTheBoundedWait) {
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/vardle-test");
        EXPECT_EQ(ProbeSoundServer(), SoundServer::Absent);
        qunsetenv("PULSE_SERVER");
    }
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(ProbeSoundServer(300), SoundServer::Silent);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(WaitUntilAccepted(server));
}

TEST(SilentSoundServer, TheWindowsSoundSetUpReturnsAtOnceAndTheSongStaysSilent) {
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    QTemporaryDir folder;
    std::unique_ptr<SoundBoard> board;
    MusicPlayer music(MakeFluidSynthSong());
    const qint64 setUpMs = SoundSetUpMs(board, music, folder.filePath(QStringLiteral("temp4_25.mid")));
    std::cout << "sound set-up on the window thread: " << setUpMs << " ms\n";
    RecordProperty("set_up_ms", static_cast<int>(setUpMs));
    EXPECT_LT(setUpMs, 1000) << "the window would not paint while the sound server is asked";
    EXPECT_TRUE(WaitUntilAccepted(server)) << "the stand-in was never asked, so the test shows nothing";
    // The menu's calls of the next seconds do not wait either.
    QElapsedTimer clock;
    clock.start();
    for (int second = 0; second < 3; ++second) {
        music.Tick(true, true);
        QThread::msleep(500);
    }
    music.SetMusic(false);
    music.SetMusic(true);
    EXPECT_LT(clock.elapsed(), 1500 + 1000);
}

TEST(SilentSoundServer, WaitedClipsCostWhatTheyCostWithoutAnyServer) {
    qint64 withoutServerMs = 0;
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/vardle-test");
        SoundBoard board(MakeSoundServerSink("Vardle test"));
        withoutServerMs = ThreeWaitedClipsMs(board);
        qunsetenv("PULSE_SERVER");
    }
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    SoundBoard board(MakeSoundServerSink("Vardle test"));
    // The person looks at the menu a moment before the first deal.
    QThread::msleep(2000);
    const qint64 silentMs = ThreeWaitedClipsMs(board);
    // Once the output is tried again, the game does not wait for that try either.
    QThread::msleep(ClipPlayer::RetryAfterMs + 100);
    const qint64 afterRetryMs = ThreeWaitedClipsMs(board);
    std::cout << "three waited clips: " << withoutServerMs << " ms without a server, " << silentMs
              << " ms with a silent one, " << afterRetryMs << " ms when it is tried again\n";
    RecordProperty("without_server_ms", static_cast<int>(withoutServerMs));
    RecordProperty("silent_server_ms", static_cast<int>(silentMs));
    EXPECT_TRUE(WaitUntilAccepted(server));
    EXPECT_LT(silentMs, withoutServerMs + 1000);
    EXPECT_LT(afterRetryMs, withoutServerMs + 1000);
}

// Qt Multimedia's first player waits minutes on the window thread for such a server: the playlist and
// the radio make none, return at once and stay silent.
TEST(SilentSoundServer, ThePlaylistAndTheRadioMakeNoPlayerAndReturnAtOnce) {
    SilentSoundServer server;
    ASSERT_TRUE(server.Listening());
    testing::LocalWebServer web;  // a station that answers, so the radio would make its player
    ASSERT_TRUE(web.Start());
    web.files["/live.ogg"] = QByteArray(4096, 'x');
    web.live << "/live.ogg";
    PlaylistPlayer playlist;
    std::vector<Song> songs;
    for (int i = 1; i <= 5; ++i) songs.push_back({QStringLiteral("http://127.0.0.1:9/musik/%1.mp3").arg(i), {}, {}});
    playlist.TakePlaylist(songs);
    RadioPlayer radio;
    QElapsedTimer clock;
    clock.start();
    playlist.PlayPause();
    radio.Start(web.Root() + QStringLiteral("/live.ogg"), 30);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(playlist.Playing()) << "the button shows Pause while the sound server is asked";
    QTRY_VERIFY_WITH_TIMEOUT(!playlist.Playing(), 5000);  // no one to play to: back to Play
    EXPECT_EQ(playlist.Stream(), nullptr);
    EXPECT_TRUE(web.requested.contains("/live.ogg")) << "the station was never asked, so the test shows nothing";
    EXPECT_EQ(radio.Stream(), nullptr);
    EXPECT_TRUE(WaitUntilAccepted(server));
}

}  // namespace
}  // namespace vardle
