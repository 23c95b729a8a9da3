#pragma once
// The radio's stream: one player on Qt Multimedia (GStreamer) for HTTP and HTTPS streams (MP3, AAC,
// Ogg) and for the .m3u and .pls playlists that lead to them. Only the last stream opened is kept:
// opening a new one drops the one before. A stream that cannot be reached is silent; nothing is
// reported to the person.
//
// GStreamer's player waits on the main thread (about a second) for a stream to begin when it is
// handed one, so a station's server is first asked in the background, and the player gets the
// stream only once the server has answered: a dead or silent server never holds the window up. Nor
// does a silent sound server: the player is made only once that has answered too.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QAudioOutput;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;

namespace vardle {

// The stream a playlist file leads to: the first http(s) entry of an .m3u ("#" lines are
// comments) or of a .pls ("FileN=" lines, lowest N first); invalid when it names none.
QUrl FirstStreamOfPlaylist(const QByteArray& playlist, const QUrl& playlistAddress);
// Whether an address names a playlist rather than the stream itself.
bool IsPlaylistAddress(const QUrl& address);

constexpr qint64 MostRadioPlaylistBytes = 64 * 1024;
constexpr int RadioAnswerTimeoutMs = 10000;  // a server silent this long is taken for dead

class RadioPlayer : public QObject {
    Q_OBJECT
public:
    explicit RadioPlayer(QObject* parent = nullptr);
    ~RadioPlayer() override;

    // Drops the current stream and plays `address` at `volume` (0..100).
    void Start(const QString& address, int volume);
    // Stops whatever plays; harmless when nothing does.
    void Stop();
    // Changes the loudness at once, playing or not.
    void SetVolume(int volume);

    bool Started() const { return started_; }
    int Volume() const { return volume_; }
    // The stream address in use: the playlist's entry once read.
    QUrl Source() const;
    QMediaPlayer* Stream() const { return stream_; }

signals:
    // The stream began to play (after buffering); for the window and tests only.
    void playing();

private:
    void Play(const QUrl& stream);
    // Asks the server of `address`: a playlist is read and its stream asked for in turn; a stream is
    // played once its server answers.
    void Ask(const QUrl& address, bool playlist);
    void Answered(QNetworkReply* reply, bool playlist);
    void EnsureStream();

    QMediaPlayer* stream_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QNetworkAccessManager* network_ = nullptr;
    QNetworkReply* pending_ = nullptr;  // the question in flight
    bool started_ = false;
    int tuning_ = 0;  // counts stops: a player set up for an older station is not used
    int volume_ = 30;
};

}  // namespace vardle
