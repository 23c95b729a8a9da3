#include "sound/playlist.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTimerEvent>

namespace vardle {

std::vector<Song> ParsePlaylist(const QByteArray& file, const QString& folderUrl) {
    std::vector<Song> songs;
    const QString text = QString::fromUtf8(file);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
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

int VolumeAfterClick(int volume, int x) {
    if (x >= 35 && volume < 100) return std::min(100, volume + 5);
    if (x >= 1 && x <= 25 && volume > 0) return std::max(0, volume - 5);
    return volume;
}

PlaylistPlayer::PlaylistPlayer(QObject* parent) : QObject(parent) {
    choose = [](int count) { return int(QRandomGenerator::global()->bounded(count)) + 1; };
}

PlaylistPlayer::~PlaylistPlayer() {
    if (stream_) stream_->stop();
}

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
        const QByteArray body = reply->read(MostPlaylistBytes);
        // Any failure of the fetch leaves the player off.
        if (reply->error() != QNetworkReply::NoError && reply->error() != QNetworkReply::OperationCanceledError) return;
        TakePlaylist(ParsePlaylist(body, playlist.resolved(QUrl(QStringLiteral("."))).toString()));
    });
}

void PlaylistPlayer::TakePlaylist(std::vector<Song> songs) {
    if (active_ || int(songs.size()) < LeastPlaylistSongs) return;
    songs_ = std::move(songs);
    active_ = true;
    volume_ = 50;
    playing_ = false;
    Open(choose(int(songs_.size())), false);
    timerMP_.start(500, this);
    emit Activated();
    emit Changed();
}

const Song* PlaylistPlayer::CurrentSong() const {
    return current_ >= 1 && current_ <= int(songs_.size()) ? &songs_[std::size_t(current_ - 1)] : nullptr;
}

QString PlaylistPlayer::Hint() const {
    const Song* song = CurrentSong();
    return song ? song->artist + QStringLiteral("  :  ") + song->title : QString();
}

void PlaylistPlayer::Open(int index, bool play) {
    if (!stream_) {
        stream_ = new QMediaPlayer(this);
        output_ = new QAudioOutput(this);
        stream_->setAudioOutput(output_);
    }
    stream_->stop();
    current_ = std::clamp(index, 1, int(songs_.size()));
    stream_->setSource(QUrl(songs_[std::size_t(current_ - 1)].url));
    output_->setVolume(float(volume_) / 100.0f);
    if (play) stream_->play();
}

void PlaylistPlayer::PlayPause() {
    if (!active_) return;
    if (playing_) {
        stream_->pause();
        playing_ = false;
    } else {
        stream_->play();
        playing_ = true;
    }
    emit Changed();
}

void PlaylistPlayer::Next() {
    if (!active_) return;
    Open(choose(int(songs_.size())), true);
    playing_ = true;
    emit Changed();
}

void PlaylistPlayer::VolumeClick(int x) {
    if (!active_) return;
    volume_ = VolumeAfterClick(volume_, x);
    output_->setVolume(float(volume_) / 100.0f);
    emit Changed();
}

void PlaylistPlayer::CheckEnd() {
    if (active_ && playing_ && stream_->mediaStatus() == QMediaPlayer::EndOfMedia) Next();
}

void PlaylistPlayer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerMP_.timerId()) CheckEnd();
}

}  // namespace vardle
