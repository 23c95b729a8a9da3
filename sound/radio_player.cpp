/*
 * Plays one radio stream. Start stops whatever played, checks the address and calls Ask. Ask
 * questions the station's server in the background. For a playlist, Answered reads the list and
 * asks for its first stream; for a stream, it waits only for the answer's head. Play then waits on
 * WhenPlayersAreSafe before it makes the player and hands it the stream. pending_ marks the one
 * reply still awaited and tuning_ counts stops, so answers and callbacks for an earlier station
 * are ignored.
 */
#include "sound/radio_player.h"

#include <QAudioOutput>
#include <QMap>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include "sound/multimedia_gate.h"

namespace vardle {
namespace {

// Only http and https addresses with a host are played; anything else stays silent.
bool IsStreamAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QUrl FirstOfM3u(const QStringList& lines, const QUrl& base) {
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QUrl entry = base.resolved(QUrl(line));
        if (IsStreamAddress(entry)) return entry;
    }
    return {};
}

// QMap keeps entries sorted by N, so first() is the lowest. "File2=a" and "File1=b" give b. For a
// repeated N the later line replaces the earlier one.
QUrl FirstOfPls(const QStringList& lines, const QUrl& base) {
    static const QRegularExpression fileLine(QStringLiteral("^File(\\d{1,6})=(.*)$"), QRegularExpression::CaseInsensitiveOption);
    QMap<int, QUrl> entries;
    for (const QString& raw : lines) {
        const QRegularExpressionMatch match = fileLine.match(raw.trimmed());
        if (!match.hasMatch()) continue;
        const QUrl entry = base.resolved(QUrl(match.captured(2).trimmed()));
        if (IsStreamAddress(entry)) entries.insert(match.captured(1).toInt(), entry);
    }
    return entries.isEmpty() ? QUrl() : entries.first();
}

}  // namespace

bool IsPlaylistAddress(const QUrl& address) {
    // Only the path is tested, so a query string does not hide ".M3U" or ".pls".
    const QString path = address.path().toLower();
    return path.endsWith(QLatin1String(".m3u")) || path.endsWith(QLatin1String(".pls"));
}

QUrl FirstStreamOfPlaylist(const QByteArray& playlist, const QUrl& playlistAddress) {
    // Splitting on runs of CR and LF makes blank lines vanish and accepts any line ending.
    const QStringList lines = QString::fromUtf8(playlist).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    // A list is read as .pls when its path says so or its text opens with "[playlist]"; otherwise
    // as .m3u.
    const bool pls = playlistAddress.path().toLower().endsWith(QLatin1String(".pls")) ||
                     playlist.trimmed().startsWith("[playlist]");
    return pls ? FirstOfPls(lines, playlistAddress) : FirstOfM3u(lines, playlistAddress);
}

RadioPlayer::RadioPlayer(QObject* parent) : QObject(parent) {}

// Stop aborts any reply still in flight before the object goes.
RadioPlayer::~RadioPlayer() { Stop(); }

void RadioPlayer::EnsureStream() {
    if (stream_) return;
    stream_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    stream_->setAudioOutput(output_);
    connect(stream_, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state == QMediaPlayer::PlayingState) emit playing();
    });
}

void RadioPlayer::Start(const QString& address, int volume) {
    Stop();
    // started_ is set even when the address is refused below, as for a station that cannot be
    // reached.
    started_ = true;
    SetVolume(volume);
    const QUrl url(address.trimmed());
    if (!IsStreamAddress(url)) return;  // silent, as an unreachable station is
    Ask(url, IsPlaylistAddress(url));
}

void RadioPlayer::Play(const QUrl& stream) {
    // The tuning count is taken now, so a Stop or Start during the wait leaves this callback doing
    // nothing.
    const int tuning = tuning_;
    WhenPlayersAreSafe(this, [this, stream, tuning](bool safe) {
        // Stopped or retuned meanwhile, or no sound server that answers: silent.
        if (!safe || tuning != tuning_ || !started_) return;
        EnsureStream();
        stream_->setSource(stream);
        output_->setVolume(float(volume_) / 100.0f);
        stream_->play();
    });
}

void RadioPlayer::Ask(const QUrl& address, bool playlist) {
    if (!network_) network_ = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    request.setTransferTimeout(RadioAnswerTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    // Only this reply's answer is acted on; any earlier one no longer matches pending_.
    pending_ = reply;
    if (playlist) {
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
            if (received > MostRadioPlaylistBytes) reply->abort();  // a stream, not a list
        });
    } else {
        // The answer's head is enough: the stream itself is the player's to fetch.
        connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { Answered(reply, false); });
    }
    connect(reply, &QNetworkReply::finished, this, [this, reply, playlist] {
        reply->deleteLater();
        Answered(reply, playlist);
    });
}

void RadioPlayer::Answered(QNetworkReply* reply, bool playlist) {
    if (reply != pending_) return;  // stopped or retuned meanwhile, or answered already
    pending_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QUrl answeredFrom = reply->url();  // after redirections
    if (playlist) {
        if (error != QNetworkReply::NoError) return;
        // The reply's final address is used as the base, so relative entries follow redirections.
        const QUrl stream = FirstStreamOfPlaylist(reply->read(MostRadioPlaylistBytes), answeredFrom);
        // A playlist that leads to another playlist is not followed: no chain can loop.
        if (IsStreamAddress(stream) && !IsPlaylistAddress(stream)) Ask(stream, false);
        return;
    }
    // The reply is aborted while still running, so the player alone fetches the stream.
    if (reply->isRunning()) reply->abort();
    // Some old stream servers answer in a dialect of their own ("ICY 200 OK") that only the player
    // reads: what is not plainly a refusal goes to the player.
    const bool refused = (status >= 400) || error == QNetworkReply::ConnectionRefusedError ||
                         error == QNetworkReply::HostNotFoundError || error == QNetworkReply::TimeoutError ||
                         error == QNetworkReply::OperationCanceledError || error == QNetworkReply::RemoteHostClosedError ||
                         (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError);
    // The player gets the address after redirections, so it skips them.
    if (!refused) Play(answeredFrom);
}

void RadioPlayer::Stop() {
    started_ = false;
    ++tuning_;
    if (pending_) {
        QNetworkReply* reply = pending_;
        // pending_ is cleared before the abort, so the finished signal the abort brings is ignored
        // by Answered.
        pending_ = nullptr;
        reply->abort();
    }
    DropPlayer(stream_, output_, this);  // the player goes with the station
}

void RadioPlayer::SetVolume(int volume) {
    // Out-of-range volumes are clamped: 130 becomes 100 and -5 becomes 0.
    volume_ = std::clamp(volume, 0, 100);
    if (output_) output_->setVolume(float(volume_) / 100.0f);
}

QUrl RadioPlayer::Source() const { return stream_ ? stream_->source() : QUrl(); }

}  // namespace vardle
