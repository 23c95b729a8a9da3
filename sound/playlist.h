#pragma once
// The web playlist: songs listed in a file on the club's web server, streamed with Qt Multimedia
// (GStreamer) and steered by three buttons: play/pause, next (a song chosen at random) and volume.
// It starts paused, and opens no song until Play (a stream opened and left paused went stale); once
// playing it goes on from song to song until paused, past songs that fail or stall.
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

class QAudioOutput;
class QMediaPlayer;
class QNetworkAccessManager;
class QNetworkReply;

namespace vardle {

struct Song {
    QString url;
    QString artist;
    QString title;
};

constexpr int MostPlaylistSongs = 1000;  // further lines are left out
constexpr int LeastPlaylistSongs = 5;    // a shorter list leaves the player off
constexpr qint64 MostPlaylistBytes = 1 << 20;
// A playing song whose position has not moved for this long is given up for the next.
constexpr int PlaylistStallMs = 15000;
// After this many songs in a row fail or stall, the player pauses instead of trying on.
constexpr int PlaylistFailuresInARow = 5;
// A pause longer than this opens the song afresh at Play: its connection may have gone stale.
constexpr int PlaylistStalePauseMs = 20000;

// The playlist file (UTF-8, one "artist~file.mp3" a line) read against the folder it lies in.
std::vector<Song> ParsePlaylist(const QByteArray& file, const QString& folderUrl);
// The playlist file in the club's "/musik/" folder, from any address of the club's server.
QUrl PlaylistAddress(const QUrl& clubAddress);
// The volume after a click at x inside the volume button: right part up 5, left part down 5.
int VolumeAfterClick(int volume, int x);

class PlaylistPlayer : public QObject {
    Q_OBJECT
public:
    explicit PlaylistPlayer(QObject* parent = nullptr);
    ~PlaylistPlayer() override;

    // Fetches the playlist in the background; Activated follows when it holds enough songs.
    void Fetch(const QUrl& playlist);
    // Takes a playlist already read (Fetch calls it with the reply).
    void TakePlaylist(std::vector<Song> songs);

    bool Active() const { return active_; }
    bool Playing() const { return playing_; }
    int Volume() const { return volume_; }
    int Current() const { return current_; }  // 1..count, 0 while inactive
    const std::vector<Song>& Songs() const { return songs_; }
    const Song* CurrentSong() const;
    // "artist  :  title" of the current song.
    QString Hint() const;
    QMediaPlayer* Stream() const { return stream_; }

    // The three buttons and the end-of-song check.
    void PlayPause();
    void Next();
    void VolumeClick(int x);
    void CheckEnd();
    // Where random song numbers 1..count come from (tests fix it).
    std::function<int(int count)> choose;
    // How long a playing song may stand still (tests shorten it).
    int stallMs = PlaylistStallMs;

signals:
    void Activated();
    void Changed();  // playing, song or volume changed: the buttons redraw

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Plays song `index` from `fromMs`, once a player may be made.
    void Open(int index, qint64 fromMs = 0);
    void StartStream(qint64 fromMs);
    void EnsureStream();
    void SongFailed();
    void Pause();

    QNetworkAccessManager* network_ = nullptr;
    QMediaPlayer* stream_ = nullptr;
    QAudioOutput* output_ = nullptr;
    QBasicTimer timerMP_;
    std::vector<Song> songs_;
    bool active_ = false;
    bool playing_ = false;
    int volume_ = 50;
    int current_ = 0;
    int opening_ = 0;           // counts Opens: an answer for an older one is dropped
    qint64 resumeAtMs_ = 0;     // where a reopened song goes on
    qint64 lastPositionMs_ = -1;
    QElapsedTimer sinceProgress_;  // since the position last moved
    QElapsedTimer sincePause_;
    int failuresInARow_ = 0;
};

}  // namespace vardle
