// The radio's stream player and its station list download: playlists read, a generated Ogg stream
// served from 127.0.0.1, tuned through a station list and heard on a private sound server's null
// output, dead and silent servers that must not hold the program up, and the list fetched from a
// local web server.
#include <gtest/gtest.h>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "records/ansi_text.h"
#include "records/radio.h"
#include "sound/radio_player.h"
#include "sound/station_download.h"
#include "tests/sound/private_sound_server.h"
#include "tests/support/local_web_server.h"

namespace vardle {
namespace {

using testing::LocalWebServer;

using testing::OutputRecorder;
using testing::PrivateSoundServer;

// The stream chosen from a list's text and the list's own address.
TEST(RadioPlaylists, TheFirstStreamOfAnM3uOrPls) {
    const QUrl m3u(QStringLiteral("http://club.test/radio/list.m3u"));
    const QUrl pls(QStringLiteral("http://club.test/radio/list.pls"));
    const struct {
        const char* text;
        QUrl address;
        const char* stream;
    } cases[] = {
        {"#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://a.test/one.mp3\r\nhttp://a.test/two.mp3\r\n", m3u, "http://a.test/one.mp3"},
        {"\n\n  https://a.test:8443/s.ogg  \n", m3u, "https://a.test:8443/s.ogg"},
        {"stream.mp3\n", m3u, "http://club.test/radio/stream.mp3"},  // relative to the list
        {"ftp://a.test/x.mp3\nfile:///etc/passwd\nhttp://b.test/ok.aac\n", m3u, "http://b.test/ok.aac"},
        {"#only comments\n", m3u, ""},
        {"[playlist]\nNumberOfEntries=2\nFile2=http://a.test/second\nFile1=http://a.test/first\nTitle1=x\n", pls,
         "http://a.test/first"},
        {"[playlist]\nfile1 = http://a.test/spaced\n", pls, ""},  // not a FileN= line
        {"[playlist]\nFile1=file:///etc/passwd\nFile3=http://a.test/third\n", pls, "http://a.test/third"},
        {"[playlist]\nFile1=http://a.test/in-an-m3u-address\n", m3u, "http://a.test/in-an-m3u-address"},
        {"", pls, ""},
    };
    // An empty expected stream is an empty QUrl: no usable line.
    for (const auto& c : cases)
        EXPECT_EQ(FirstStreamOfPlaylist(c.text, c.address), QUrl(QString::fromLatin1(c.stream))) << c.text;
    // The extension is matched whatever its case and with a query after it; .m3u8 is not taken as
    // a playlist.
    EXPECT_TRUE(IsPlaylistAddress(QUrl(QStringLiteral("http://a.test/x.PLS"))));
    EXPECT_TRUE(IsPlaylistAddress(QUrl(QStringLiteral("http://a.test/x.m3u?x=1"))));
    EXPECT_FALSE(IsPlaylistAddress(QUrl(QStringLiteral("http://a.test/x.m3u8"))));
    EXPECT_FALSE(IsPlaylistAddress(QUrl(QStringLiteral("http://a.test/stream.mp3"))));
}

// A web server of the test's own on 127.0.0.1: files from a table, 404 otherwise; `silent` paths are
// accepted and never answered; `live` files are sent as a radio station sends its stream, with no
// Seconds of a loud tone as Ogg/Vorbis, made by GStreamer's encoders.
QByteArray MakeOggTone(const QString& folder) {
    // Like the playlist test's songs: 400 buffers of a 440 Hz tone at volume 0.8, encoded to
    // Vorbis in Ogg.
    const QString gst = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (gst.isEmpty()) return {};
    const QString path = folder + QStringLiteral("/tone.ogg");
    QProcess encode;
    encode.start(gst, {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("num-buffers=400"),
                       QStringLiteral("freq=440"), QStringLiteral("volume=0.8"), QStringLiteral("!"),
                       QStringLiteral("audioconvert"), QStringLiteral("!"), QStringLiteral("vorbisenc"), QStringLiteral("!"),
                       QStringLiteral("oggmux"), QStringLiteral("!"), QStringLiteral("filesink"),
                       QStringLiteral("location=") + path});
    // Empty bytes when the encoder is missing, times out or fails, so the test is skipped.
    if (!encode.waitForFinished(30000) || encode.exitCode() != 0) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two stations in the '#'-separated list form, passed through EncodeAnsi and read back by
// StationListLines; %1 becomes the server root, and the second station's address is the .pls.
QStringList StationList(const QString& root) {
    return StationListLines(EncodeAnsi(
        QStringLiteral("# test stations\r\n"
                       "RUS#RUTONE1#Tone#Russian Federation#%1/radio/tone.ogg#RRADIO_LOGO_RUTONE1#\r\n"
                       "RUS#RUTONE2#Tone by playlist#Russian Federation#%1/radio/tone.pls#RRADIO_LOGO_RUTONE2#\r\n")
            .arg(root)));
}

// Polls every 50 ms with qWait so network and media events run meanwhile, and checks once more
// after the time runs out.
bool WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds) QTest::qWait(50);
    return done();
}

TEST(RadioStream, ALocalOggStationIsHeardAndThenStops) {
    PrivateSoundServer server;
    QString why;
    if (!server.Start(why)) GTEST_SKIP() << "No sound server can start here: " << why.toStdString();
    QTemporaryDir folder;
    const QByteArray tone = MakeOggTone(folder.path());
    if (tone.isEmpty()) GTEST_SKIP() << "GStreamer's Vorbis encoder is not installed: no stream to serve";
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    web.files["/radio/tone.ogg"] = tone;
    web.live << "/radio/tone.ogg";
    // A playlist whose only entry is the live Ogg stream.
    web.files["/radio/tone.pls"] = "[playlist]\nNumberOfEntries=1\nFile1=" + web.Root().toLatin1() + "/radio/tone.ogg\n";

    TRadio radio = DefaultRadio();
    // RUTONE2 is the station whose address is the playlist.
    TuneRadio(radio, StationList(web.Root()), QStringLiteral("RUTONE2"));
    ASSERT_EQ(radio.Name, QStringLiteral("Tone by playlist"));
    radio.Volume = 100;

    OutputRecorder recorder(server);
    ASSERT_TRUE(recorder.Started());
    RadioPlayer player;
    bool playing = false;
    QObject::connect(&player, &RadioPlayer::playing, [&] { playing = true; });
    // Given the playlist address, the player fetches the list first and then its stream.
    player.Start(radio.URL, radio.Volume);
    ASSERT_TRUE(WaitUntil([&] { return player.Stream() && player.Stream()->position() >= 1500; }, 15000))
        << "the stream did not play; error: "
        << (player.Stream() ? player.Stream()->errorString().toStdString() : std::string("no stream"));
    EXPECT_TRUE(playing);
    EXPECT_EQ(web.requested.value(0), QByteArray("/radio/tone.pls"));
    EXPECT_TRUE(web.requested.contains("/radio/tone.ogg")) << "the playlist led to the stream";
    EXPECT_EQ(player.Source(), QUrl(web.Root() + QStringLiteral("/radio/tone.ogg")));
    QTest::qWait(1500);  // the recorder's own buffer fills too
    const auto [count, loud] = recorder.Stop();
    // More than half a second of recording at 22050 samples a second.
    EXPECT_GT(count, 22050 / 2) << "the recording got too little";
    EXPECT_GT(loud, 2000) << "the decoded tone did not arrive at the output";

    // Stopping drops the stream's player, as the next checks show.
    player.Stop();
    EXPECT_FALSE(player.Started());
    EXPECT_EQ(player.Stream(), nullptr) << "the stopped station's player is gone";
    QTest::qWait(300);  // what was on its way has sounded
    OutputRecorder after(server);
    ASSERT_TRUE(after.Started());
    QTest::qWait(800);
    const auto [afterCount, afterLoud] = after.Stop();
    // Fewer than 200 loud samples in 0.8 s of recording after the stop.
    EXPECT_LT(afterLoud, 200) << "the stream went on after it was stopped";
}

TEST(RadioStream, TheVolumeChangesAtOncePlayingOrNot) {
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    // 4096 bytes that are no audio: enough for the player to make its stream and have its volume
    // checked.
    web.files["/live.ogg"] = QByteArray(4096, 'x');
    web.live << "/live.ogg";
    RadioPlayer player;
    player.SetVolume(70);
    EXPECT_EQ(player.Volume(), 70);
    player.Start(web.Root() + "/live.ogg", 40);
    ASSERT_TRUE(WaitUntil([&] { return player.Stream() != nullptr; }, 5000)) << "the server answered: the player has the stream";
    // Volume 40 of 100 is 0.4 on the output.
    EXPECT_FLOAT_EQ(player.Stream()->audioOutput()->volume(), 0.4f);
    player.SetVolume(100);
    EXPECT_FLOAT_EQ(player.Stream()->audioOutput()->volume(), 1.0f);
    // Values above 100 are held at 100.
    player.SetVolume(130);
    EXPECT_EQ(player.Volume(), 100);
    player.Stop();
    // A volume set while stopped is kept.
    player.SetVolume(0);
    EXPECT_EQ(player.Volume(), 0) << "kept for the next station";
}

// Nothing listens on the port, the server never answers, the playlist is missing, the address is
// no address: each station is silent, the calls return at once and the player tunes on afterwards.
TEST(RadioStream, DeadStationsAreSilentAndLeaveThePlayerUsable) {
    // Listening on port 0 picks a free port; closing it leaves a port with nothing listening.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 deadPort = closed.serverPort();
    closed.close();
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    web.silent << "/quiet.mp3" << "/quiet.pls";
    RadioPlayer player;
    // A closed port, an unanswered song, an unanswered playlist, a missing playlist, text that is
    // no address, and an empty string.
    const QStringList addresses{QStringLiteral("http://127.0.0.1:%1/none.mp3").arg(deadPort), web.Root() + "/quiet.mp3",
                                web.Root() + "/quiet.pls", web.Root() + "/missing.m3u", QStringLiteral("not an address"),
                                QString()};
    for (const QString& address : addresses) {
        player.Start(address, 50);
        // Started is true even though nothing plays; the Source check shows no stream reached the
        // player.
        EXPECT_TRUE(player.Started()) << address.toStdString();
        QTest::qWait(300);  // the window goes on meanwhile
        EXPECT_TRUE(player.Source().isEmpty()) << "no stream reaches the player: " << address.toStdString();
    }
    // These requests show the player did try each server address and waited for it elsewhere, not
    // in Start.
    EXPECT_TRUE(web.requested.contains("/quiet.mp3"));
    EXPECT_TRUE(web.requested.contains("/quiet.pls"));
    EXPECT_TRUE(web.requested.contains("/missing.m3u"));
    player.Stop();
    EXPECT_FALSE(player.Started());
}

TEST(RadioStream, AStationChangedWhileItsPlaylistLoadsNeverPlaysTheOldOne) {
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    // The slow playlist is accepted and never answered.
    web.silent << "/slow.pls";
    web.files["/fast.pls"] = "[playlist]\nFile1=" + web.Root().toLatin1() + "/fast.ogg\n";
    web.files["/fast.ogg"] = QByteArray(4096, 'x');
    web.live << "/fast.ogg";
    RadioPlayer player;
    player.Start(web.Root() + "/slow.pls", 50);
    ASSERT_TRUE(WaitUntil([&] { return web.requested.contains("/slow.pls"); }, 5000));
    // The station changes while the slow playlist is still pending.
    player.Start(web.Root() + "/fast.pls", 50);
    ASSERT_TRUE(WaitUntil([&] { return player.Source().isValid() && !player.Source().isEmpty(); }, 5000));
    EXPECT_EQ(player.Source(), QUrl(web.Root() + "/fast.ogg"));
    player.Stop();
    EXPECT_TRUE(player.Source().isEmpty());
}

// --- The station list from the club's server --------------------------------------------------------

TEST(StationListDownload, TheListLiesInTheClubsDownloadFolder) {
    // The address keeps the page's scheme and host and takes RadioListServerPath as its path; an
    // empty page address gives an empty one.
    EXPECT_EQ(StationListAddress(QUrl(QStringLiteral("https://club.test/cgi/top10.php")), RadioListServerPath),
              QUrl(QStringLiteral("https://club.test/downloads/progr/cards/QelRadio.rad")));
    EXPECT_TRUE(StationListAddress(QUrl(), RadioListServerPath).isEmpty());
}

TEST(StationListDownload, FetchesIntoItsFileOrLeavesTheFileAlone) {
    LocalWebServer web;
    ASSERT_TRUE(web.Start());
    const QByteArray list = "USA#USTEST1#Test#USA#http://127.0.0.1/x.mp3#L#\r\n";
    web.files["/downloads/progr/cards/QelRadio.rad"] = list;
    // 1000 bytes over MostDownloadedListBytes, so the download is refused.
    web.files["/huge.rad"] = QByteArray(MostDownloadedListBytes + 1000, '#');
    web.silent << "/silent.rad";
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("QelRadio.ser"));
    // Reads the target file, or gives "(none)" when it cannot be opened.
    const auto content = [&target] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    ASSERT_TRUE(DownloadStationList(StationListAddress(QUrl(web.Root() + "/top10.php"), RadioListServerPath), target));
    EXPECT_EQ(content(), list);
    for (const char* path : {"/missing.rad", "/huge.rad", "/silent.rad"}) {
        // A missing list, a list too big and a server that never answers each fail within the 1500
        // ms given, and the list written before stays in place.
        EXPECT_FALSE(DownloadStationList(QUrl(web.Root() + QString::fromLatin1(path)), target, 1500)) << path;
        EXPECT_EQ(content(), list) << "a failed fetch keeps the list there was: " << path;
    }
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QUrl dead(QStringLiteral("http://127.0.0.1:%1/QelRadio.rad").arg(closed.serverPort()));
    closed.close();
    // A port with nothing listening and an empty address fail as well.
    EXPECT_FALSE(DownloadStationList(dead, target));
    EXPECT_FALSE(DownloadStationList(QUrl(), target));
}

}  // namespace
}  // namespace vardle
