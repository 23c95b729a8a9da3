// The web playlist: reading the list, the buttons' rules, and a list and its songs served from a
// small HTTP server on 127.0.0.1 and played.
#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "sound/playlist.h"
#include "tests/support/local_web_server.h"

namespace vardle {
namespace {

using testing::LocalWebServer;

// The playing song's position, or -1 between songs: a failed or stalled song drops its player
// before the next one is made.
qint64 PlayedMs(const PlaylistPlayer& player) {
    // Stream() is null between songs, so -1 stands for no song playing.
    return player.Stream() ? player.Stream()->position() : -1;
}

// Builds count CRLF-ended lines numbered from 1; Lines(2) gives Artist_1~Song_1.mp3 and
// Artist_2~Song_2.mp3.
QByteArray Lines(int count) {
    QByteArray list;
    for (int i = 1; i <= count; ++i) list += "Artist_" + QByteArray::number(i) + "~Song_" + QByteArray::number(i) + ".mp3\r\n";
    return list;
}

TEST(PlaylistFile, ALineGivesArtistTitleAndAddress) {
    // Underscores become spaces, the extension leaves the title, and the address is the base with
    // the raw line appended.
    const std::vector<Song> songs = ParsePlaylist("Some_Artist~My_Song.mp3\n", QStringLiteral("http://club.test/musik/"));
    ASSERT_EQ(songs.size(), 1u);
    EXPECT_EQ(songs[0].artist, QStringLiteral("Some Artist"));
    EXPECT_EQ(songs[0].title, QStringLiteral("My Song"));
    EXPECT_EQ(songs[0].url, QStringLiteral("http://club.test/musik/Some_Artist~My_Song.mp3"));
}

TEST(PlaylistFile, ReadsUtf8AndLineEndsAndOddLines) {
    // Four text lines, one of them empty, give three songs; the extension is dropped whatever its
    // case, as ".MP3" shows.
    const std::vector<Song> songs =
        ParsePlaylist(QStringLiteral("Дуэт_Ы~Песня_1.mp3\r\n\r\nNoTilde.mp3\nA~B~C.MP3\n").toUtf8(), QStringLiteral("f/"));
    ASSERT_EQ(songs.size(), 3u) << "an empty line is no song";
    EXPECT_EQ(songs[0].artist, QStringLiteral("Дуэт Ы"));
    EXPECT_EQ(songs[0].title, QStringLiteral("Песня 1"));
    EXPECT_EQ(songs[1].artist, QString());
    EXPECT_EQ(songs[1].title, QStringLiteral("NoTilde"));
    EXPECT_EQ(songs[2].artist, QStringLiteral("A")) << "the artist ends at the first ~";
    EXPECT_EQ(songs[2].title, QStringLiteral("B~C"));
}

TEST(PlaylistFile, KeepsTheFirstThousandSongs) {
    const std::vector<Song> songs = ParsePlaylist(Lines(1200), QStringLiteral("f/"));
    // 1200 lines are cut to the cap, and the last kept title is Song 1000, so the lines are kept
    // in order from the start.
    ASSERT_EQ(songs.size(), std::size_t(MostPlaylistSongs));
    EXPECT_EQ(songs.back().title, QStringLiteral("Song 1000"));
}

TEST(PlaylistFile, LiesInTheClubsMusikFolder) {
    // The page's path is replaced by the playlist's path on the same host and scheme.
    EXPECT_EQ(PlaylistAddress(QUrl(QStringLiteral("https://club.vardle.example/top10.php"))).toString(),
              QStringLiteral("https://club.vardle.example/musik/_playlist.html"));
}

TEST(PlaylistPlayer, FourSongsLeaveItOffAndFiveTurnItOn) {
    PlaylistPlayer player;
    // With four songs the player stays inactive and PlayPause has no effect.
    player.TakePlaylist(ParsePlaylist(Lines(4), QStringLiteral("http://127.0.0.1:9/musik/")));
    EXPECT_FALSE(player.Active());
    player.PlayPause();
    EXPECT_FALSE(player.Playing());
    // Five songs activate it, paused, at volume 50, with a song chosen between 1 and 5 (numbers
    // start at 1).
    player.TakePlaylist(ParsePlaylist(Lines(5), QStringLiteral("http://127.0.0.1:9/musik/")));
    ASSERT_TRUE(player.Active());
    EXPECT_FALSE(player.Playing()) << "it starts paused";
    EXPECT_EQ(player.Volume(), 50);
    EXPECT_GE(player.Current(), 1);
    EXPECT_LE(player.Current(), 5);
}

TEST(PlaylistPlayer, VolumeStepsByFiveAndStopsAtItsEnds) {
    // Each case: volume before, where the click falls, volume after. From these, x from 1 to 25
    // lowers by 5, 26 to 34 and 0 change nothing, 35 and up raise by 5, and the result stays
    // within 0 to 100: 95 at 40 gives 100, 5 at 10 gives 0.
    const struct {
        int volume, x, after;
    } cases[] = {
        {50, 35, 55}, {50, 60, 55}, {100, 40, 100}, {95, 40, 100}, {50, 1, 45}, {50, 25, 45},
        {0, 10, 0},   {5, 10, 0},   {50, 0, 50},    {50, 26, 50},  {50, 34, 50},
    };
    for (const auto& c : cases) EXPECT_EQ(VolumeAfterClick(c.volume, c.x), c.after) << c.volume << " at " << c.x;
}

TEST(PlaylistPlayer, NextPlaysARandomSongAndTheHintNamesIt) {
    PlaylistPlayer player;
    int next = 2;
    // choose gets the song count and returns a number from 1; the min keeps it within the list.
    player.choose = [&next](int count) { return std::min(next, count); };
    player.TakePlaylist(ParsePlaylist(Lines(6), QStringLiteral("http://127.0.0.1:9/musik/")));
    // TakePlaylist already asked choose once, which returned 2.
    EXPECT_EQ(player.Current(), 2);
    next = 6;
    // Next both starts playing and takes the next choice, 6.
    player.Next();
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(player.Current(), 6);
    // The hint is artist, two spaces, colon, two spaces, title.
    EXPECT_EQ(player.Hint(), QStringLiteral("Artist 6  :  Song 6"));
    // Two clicks at 50 each raise by 5: 50 to 55 to 60, which the stream's output sees as 0.6.
    player.VolumeClick(50);
    player.VolumeClick(50);
    EXPECT_EQ(player.Volume(), 60);
    // The stream is made after Next returns, so the test waits up to 5 s for it.
    QTRY_VERIFY_WITH_TIMEOUT(player.Stream() != nullptr, 5000);
    EXPECT_FLOAT_EQ(player.Stream()->audioOutput()->volume(), 0.6f);
    player.PlayPause();
    EXPECT_FALSE(player.Playing());
}

// A few seconds of tone as MP3, made by GStreamer's LAME encoder.
QByteArray MakeSong(const QString& folder, int frequency) {
    // Without gst-launch the result is empty and the caller skips.
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) return {};
    const QString path = folder + QStringLiteral("/song%1.mp3").arg(frequency);
    QProcess encode;
    encode.start(gst, {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=200"),
                       QStringLiteral("freq=%1").arg(frequency), QStringLiteral("!"), QStringLiteral("audioconvert"),
                       QStringLiteral("!"), QStringLiteral("lamemp3enc"), QStringLiteral("!"), QStringLiteral("filesink"),
                       QStringLiteral("location=") + path});
    // An encoder that runs over 30 s or exits with an error gives empty bytes too.
    if (!encode.waitForFinished(30000) || encode.exitCode() != 0) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PlaylistPlayer, FetchesTheListAndPlaysASongFromTheClubsServer) {
    QTemporaryDir folder;
    // Two frequencies give two different files to tell the songs apart.
    const QByteArray low = MakeSong(folder.path(), 440), high = MakeSong(folder.path(), 880);
    if (low.isEmpty() || high.isEmpty()) GTEST_SKIP() << "GStreamer's MP3 encoder is not installed: no songs to serve";
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    // Five lines, the fewest that activate the player, alternating the two songs.
    web.files["/musik/_playlist.html"] = "Low_Band~Low_Tone.mp3\nHigh_Band~High_Tone.mp3\nLow_Band~Low_Tone.mp3\n"
                                         "High_Band~High_Tone.mp3\nLow_Band~Low_Tone.mp3\n";
    web.files["/musik/Low_Band~Low_Tone.mp3"] = low;
    web.files["/musik/High_Band~High_Tone.mp3"] = high;

    PlaylistPlayer player;
    // Always the second line, the High song.
    player.choose = [](int) { return 2; };
    bool activated = false;
    QObject::connect(&player, &PlaylistPlayer::Activated, [&] { activated = true; });
    // The address of a page on the server is turned into its playlist address, as the club's page
    // would be.
    player.Fetch(PlaylistAddress(QUrl(web.Root() + QStringLiteral("/top10.php"))));
    QTRY_VERIFY_WITH_TIMEOUT(activated, 10000);
    // The first request is the playlist.
    EXPECT_EQ(web.requested.value(0), QByteArray("/musik/_playlist.html"));
    ASSERT_EQ(player.Songs().size(), 5u);
    EXPECT_EQ(player.Hint(), QStringLiteral("High Band  :  High Tone"));
    // Nothing of a song is asked for before Play: a stream left open and paused went stale.
    QTest::qWait(300);
    // Only the playlist was asked for: no song data before Play.
    EXPECT_EQ(web.requested.size(), 1);
    EXPECT_EQ(player.Stream(), nullptr);

    player.PlayPause();
    ASSERT_TRUE(player.Playing());
    QTRY_VERIFY_WITH_TIMEOUT(player.Stream() != nullptr, 5000);
    QElapsedTimer clock;
    clock.start();
    // A song that fails is dropped (deleteLater) for the next one: the pointer says whether it still lives.
    const QPointer<QMediaPlayer> stream = player.Stream();
    // Waits until 15 s pass, the stream is deleted, the player switches streams, a second has
    // played, or the stream reports an error.
    while (clock.elapsed() < 15000 && stream && player.Stream() == stream && stream->position() < 1000 &&
           stream->error() == QMediaPlayer::NoError)
        QTest::qWait(50);
    EXPECT_TRUE(web.requested.contains("/musik/High_Band~High_Tone.mp3")) << "the song was fetched from the server";
    // A QPointer becomes null when its QMediaPlayer is deleted, so a null here means the song was
    // dropped.
    ASSERT_TRUE(stream && player.Stream() == stream) << "the song was given up for another";
    EXPECT_EQ(stream->error(), QMediaPlayer::NoError) << stream->errorString().toStdString();
    EXPECT_GE(stream->position(), 1000) << "the first second of the song played";
    player.PlayPause();
}

// Songs that never arrive: the first is given up for the next, and after several in a row the player
// pauses rather than trying the server for ever.
TEST(PlaylistPlayer, AStalledSongGivesWayAndManyPauseThePlayer) {
    QTemporaryDir folder;
    const QByteArray low = MakeSong(folder.path(), 440);
    if (low.isEmpty()) GTEST_SKIP() << "GStreamer's MP3 encoder is not installed: no songs to serve";
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    web.files["/musik/Artist_2~Song_2.mp3"] = low;
    web.silentOtherwise = true;  // every other song is accepted and never sent
    PlaylistPlayer player;
    // Shortens the time a song may go without data before it is given up.
    player.stallMs = 1000;
    std::vector<int> order{1, 2};
    // Returns 1, then 2, then 3 on every later call.
    player.choose = [&order](int) {
        const int next = order.empty() ? 3 : order.front();
        if (!order.empty()) order.erase(order.begin());
        return next;
    };
    player.TakePlaylist(ParsePlaylist(Lines(6), web.Root() + QStringLiteral("/musik/")));
    player.PlayPause();
    // Song 1 is requested and never answered, so after the stall the player moves to 2.
    QTRY_VERIFY_WITH_TIMEOUT(web.requested.contains("/musik/Artist_1~Song_1.mp3"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(player.Current(), 2, 10000);
    // Song 2 is served and plays for half a second.
    QTRY_VERIFY_WITH_TIMEOUT(PlayedMs(player) >= 500, 10000);
    EXPECT_TRUE(player.Playing());

    // Now every song stalls: after five in a row the button goes back to Play.
    web.files.clear();
    // Next chooses 3 and every later choice is 3 as well, so each stalls until the player pauses,
    // still on 3.
    player.Next();
    QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 20000);
    EXPECT_EQ(player.Current(), 3);
}

TEST(PlaylistPlayer, AFailedFetchLeavesThePlayerOff) {
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    PlaylistPlayer player;
    // No files are in the table, so the list request gets a 404.
    player.Fetch(QUrl(web.Root() + QStringLiteral("/musik/_playlist.html")));  // 404
    QTRY_VERIFY_WITH_TIMEOUT(!web.requested.isEmpty(), 10000);
    // Gives the reply time to reach the player before checking it stayed off.
    QTest::qWait(200);
    EXPECT_FALSE(player.Active());
}

}  // namespace
}  // namespace vardle

