/*
 * Reads a playlist file off the club's web server and plays its songs one after another through Qt
 * Multimedia, steered by three buttons. Fetch downloads the list, ParsePlaylist turns its lines
 * into songs, and TakePlaylist arms the player paused, with a half-second timer that drives
 * CheckEnd. PlayPause and Next go through Open, which waits on WhenPlayersAreSafe before
 * StartStream makes a fresh player. The counter opening_ lets an answer that arrives after a newer
 * Open or a Pause be dropped. CheckEnd, SongFailed and failuresInARow_ move on past songs that
 * end, fail or stall, and pause after too many failures in a row.
 */
#include "sound/playlist.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimerEvent>

#include "sound/multimedia_gate.h"

namespace vardle {

// Each line is "artist~file": "Some_Band~Good_Song.mp3" gives artist "Some Band" and title "Good
// Song", while the url keeps the raw line after folderUrl. A line without "~" has no artist and
// its whole text as title, since mid(0) is the full line.
std::vector<Song> ParsePlaylist(const QByteArray& file, const QString& folderUrl) {
    std::vector<Song> songs;
    const QString text = QString::fromUtf8(file);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The cap counts kept songs, so blank lines do not use it up.
        if (int(songs.size()) >= MostPlaylistSongs) break;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        Song song;
        song.url = folderUrl + line;
        const int tilde = line.indexOf(QLatin1Char('~'));
        song.artist = tilde >= 0 ? line.left(tilde) : QString();
        QString title = line.mid(tilde + 1);
        const int mp3 = title.lastIndexOf(QStringLiteral(".mp3"), -1, Qt::CaseInsensitive);
        if (mp3 >= 0) title.truncate(mp3);
        song.title = title;
        song.artist.replace(QLatin1Char('_'), QLatin1Char(' '));
        song.title.replace(QLatin1Char('_'), QLatin1Char(' '));
        songs.push_back(song);
    }
    return songs;
}

QUrl PlaylistAddress(const QUrl& clubAddress) {
    return clubAddress.resolved(QUrl(QStringLiteral("/musik/_playlist.html")));
}

// Right of x 34 raises, x 1..25 lowers, and x 26..34 or below 1 leaves the volume alone. Results
// stay in 0..100: 98 clicked at x 40 gives 100, and 3 clicked at x 10 gives 0.
int VolumeAfterClick(int volume, int x) {
    if (x >= 35 && volume < 100) return std::min(100, volume + 5);
    if (x >= 1 && x <= 25 && volume > 0) return std::max(0, volume - 5);
    return volume;
}

PlaylistPlayer::PlaylistPlayer(QObject* parent) : QObject(parent) {
    // bounded(count) yields 0..count-1, so songs are numbered 1..count. count is never zero here,
    // because TakePlaylist refuses lists under LeastPlaylistSongs.
    choose = [](int count) { return int(QRandomGenerator::global()->bounded(count)) + 1; };
}

PlaylistPlayer::~PlaylistPlayer() = default;

void PlaylistPlayer::Fetch(const QUrl& playlist) {
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(playlist);
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network_->get(request);
    // A list far longer than a thousand songs is cut, not read to the end.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > MostPlaylistBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, playlist] {
        reply->deleteLater();
        // A reply cancelled by the size check above is not taken as a failure, so whatever it
        // yields is still parsed.
        const QByteArray body = reply->read(MostPlaylistBytes);
        // Any failure of the fetch leaves the player off.
        if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError) return;
        // Resolving "." gives the list's folder: ".../musik/_playlist.html" gives ".../musik/", in
        // front of each song's line.
        TakePlaylist(ParsePlaylist(body, playlist.resolved(QUrl(QStringLiteral("."))).toString()));
    });
}

void PlaylistPlayer::TakePlaylist(std::vector<Song> songs) {
    // Only the first list that is long enough is taken; a later one is ignored while active.
    if (active_ || int(songs.size()) < LeastPlaylistSongs) return;
    songs_ = std::move(songs);
    active_ = true;
    volume_ = 50;
    playing_ = false;
    // The clamp keeps a test-supplied choose inside 1..count. No song is opened yet: the player
    // stays paused until Play.
    current_ = std::clamp(choose(int(songs_.size())), 1, int(songs_.size()));
    // The timer polls CheckEnd every 500 ms for the whole active life of the player.
    timerMP_.start(500, this);
    emit Activated();
    emit Changed();
}

const Song* PlaylistPlayer::CurrentSong() const {
    // current_ is 1-based, so 0 while inactive gives nullptr.
    return current_ >= 1 && current_ <= int(songs_.size()) ? &songs_[std::size_t(current_ - 1)] : nullptr;
}

QString PlaylistPlayer::Hint() const {
    const Song* song = CurrentSong();
    return song ? song->artist + QStringLiteral("  :  ") + song->title : QString();
}

void PlaylistPlayer::EnsureStream() {
    if (stream_) return;
    stream_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    stream_->setAudioOutput(output_);
    connect(stream_, &QMediaPlayer::errorOccurred, this, [this] {
        // Errors count only while playing, so a paused or dropped player does not skip songs.
        if (playing_) SongFailed();
    });
    connect(stream_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        // The seek waits until media has loaded, because a position set before that would not
        // hold. Zeroing resumeAtMs_ makes later status changes leave the position alone.
        if (resumeAtMs_ > 0 && (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)) {
            stream_->setPosition(resumeAtMs_);
            resumeAtMs_ = 0;
        }
    });
}

void PlaylistPlayer::Open(int index, qint64 fromMs) {
    current_ = std::clamp(index, 1, int(songs_.size()));
    playing_ = true;
    lastPositionMs_ = -1;
    sinceProgress_.start();
    // The stream and output are dropped before the wait, so the old song stops at once.
    const int opening = ++opening_;
    DropPlayer(stream_, output_, this);  // each song gets a player of its own
    WhenPlayersAreSafe(this, [this, opening, fromMs](bool safe) {
        if (opening != opening_ || !playing_) return;  // another song or a pause came meanwhile
        if (!safe) {
            // No sound server to play to: the button goes back to Play.
            playing_ = false;
            emit Changed();
            return;
        }
        StartStream(fromMs);
    });
}

void PlaylistPlayer::StartStream(qint64 fromMs) {
    EnsureStream();
    // resumeAtMs_ is set before setSource, so the status handler finds it when the new media
    // loads.
    resumeAtMs_ = fromMs;
    stream_->setSource(QUrl(songs_[std::size_t(current_ - 1)].url));
    // Each Open makes a new output, so the volume is applied again here.
    output_->setVolume(float(volume_) / 100.0f);
    // Restarting the clock here keeps the wait for the sound server out of the stall time.
    sinceProgress_.start();
    stream_->play();
}

void PlaylistPlayer::Pause() {
    playing_ = false;
    // Bumping the counter makes a pending Open callback drop itself.
    ++opening_;
    sincePause_.start();
    if (stream_) stream_->pause();
}

void PlaylistPlayer::PlayPause() {
    if (!active_) return;
    if (playing_) {
        Pause();
    } else if (stream_ && !stream_->source().isEmpty() && sincePause_.isValid() && !sincePause_.hasExpired(PlaylistStalePauseMs)) {
        playing_ = true;
        sinceProgress_.start();
        stream_->play();
    } else {
        // The first Play, or one after a long pause: the song is opened now, where it stood.
        Open(current_, stream_ && !stream_->source().isEmpty() ? stream_->position() : 0);
    }
    emit Changed();
}

void PlaylistPlayer::Next() {
    if (!active_) return;
    // The pick is random, so the same song may come again.
    Open(choose(int(songs_.size())));
    emit Changed();
}

void PlaylistPlayer::VolumeClick(int x) {
    if (!active_) return;
    volume_ = VolumeAfterClick(volume_, x);
    // output_ is null before the first player, and StartStream applies volume_ later.
    if (output_) output_->setVolume(float(volume_) / 100.0f);
    emit Changed();
}

void PlaylistPlayer::SongFailed() {
    // With PlaylistFailuresInARow at 5, the fifth failure in a row pauses and resets the count, so
    // a later Play gets five fresh tries.
    if (++failuresInARow_ >= PlaylistFailuresInARow) {
        // The songs' server is gone: no use hammering it.
        failuresInARow_ = 0;
        Pause();
        emit Changed();
        return;
    }
    Next();
}

void PlaylistPlayer::CheckEnd() {
    if (!active_ || !playing_ || !stream_ || stream_->source().isEmpty()) return;
    if (stream_->mediaStatus() == QMediaPlayer::EndOfMedia) {
        failuresInARow_ = 0;
        // A song that reached its end counts as success and clears the failure run.
        Next();
        return;
    }
    const qint64 position = stream_->position();
    if (position != lastPositionMs_) {
        // The first position read after Open only sets the baseline (lastPositionMs_ is -1). Only
        // a second, different position proves the song moves and clears failures.
        if (lastPositionMs_ >= 0) failuresInARow_ = 0;  // it moved: the song plays
        lastPositionMs_ = position;
        sinceProgress_.start();
        return;
    }
    // A silent stream never ends: after a while the next song is tried.
    if (sinceProgress_.hasExpired(stallMs)) SongFailed();
}

void PlaylistPlayer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerMP_.timerId()) CheckEnd();
}

}  // namespace vardle
