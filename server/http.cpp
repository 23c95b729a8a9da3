#include "server/http.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <unistd.h>

#include "server/http_request.h"
#include "server/request_runner.h"
#include "server/throttle.h"

namespace vardle::server {

namespace {

constexpr qint64 MostQueuedOutput = 64 * 1024;  // a connection's answer waiting for its client, at most
constexpr qint64 FileChunkBytes = 64 * 1024;
constexpr qint64 SocketReadBuffer = 64 * 1024;  // what Qt reads ahead of us; the rest waits in the kernel
constexpr int SweepEveryMs = 500;
constexpr int RefusalGraceMs = 1000;

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

QByteArray ReasonOf(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Status";
    }
}

QByteArray Head(int status, const QByteArray& contentType, qint64 length, bool keepAlive) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonOf(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    return head;
}

QByteArray RefusalAnswer(int status) { return Head(status, "text/plain; charset=windows-1251", 2, false) + "no"; }

// Starts TLS on every connection before it is handed out; the handshake runs under the header
// time-out like a request's first bytes.
class TlsTcpServer : public QTcpServer {
public:
    TlsTcpServer(QSslConfiguration configuration, QObject* parent)
        : QTcpServer(parent), configuration_(std::move(configuration)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setSslConfiguration(configuration_);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    QSslConfiguration configuration_;
};

}  // namespace

// One client connection: reads a request, waits for its answer, writes it, and only then takes the next.
class HttpConnection : public QObject {
public:
    HttpConnection(ClubHttpServer& server, QTcpSocket* socket, QString peer)
        : server_(server), socket_(socket), peer_(std::move(peer)),
          tls_(qobject_cast<QSslSocket*>(socket) != nullptr), started_(NowMs()) {
        socket_->setParent(this);
        socket_->setReadBufferSize(SocketReadBuffer);
        lastProgress_ = started_;
        requestStarted_ = started_;  // the TLS handshake runs on the header clock from the start
        connect(socket_, &QTcpSocket::readyRead, this, &HttpConnection::take);
        connect(socket_, &QTcpSocket::bytesWritten, this, &HttpConnection::written);
        connect(socket_, &QTcpSocket::disconnected, this, &HttpConnection::close);
        if (auto* tls = qobject_cast<QSslSocket*>(socket_)) {
            // A client that fails the handshake is simply gone.
            connect(tls, &QSslSocket::sslErrors, this, &HttpConnection::close);
            connect(tls, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
                if (error == QAbstractSocket::SslHandshakeFailedError) close();
            });
        }
    }

    // The key the per-address cap counts this connection under.
    const QString& peer() const { return peer_; }

    // Closes the connection when one of its clocks ran out.
    void check(qint64 now) {
        const HttpServerOptions& o = server_.options_;
        switch (phase()) {
            case Phase::Idle:
                // A connection that has not begun its first request is on the header clock: a socket
                // that never says a word is not a client waiting between requests.
                if (!anyRequest_ && now - started_ > o.headerTimeoutMs) close();
                if (now - lastProgress_ > o.idleTimeoutMs) close();
                break;
            case Phase::Receiving:
                if (now - requestStarted_ > o.headerTimeoutMs) refuseAndClose(408);
                break;
            case Phase::Writing:
                if (now - lastProgress_ > o.stalledWriteMs) close();
                break;
            case Phase::Serving:
            case Phase::Closing:
                break;
        }
    }

    void close() {
        if (closing_) return;
        closing_ = true;
        file_.reset();
        socket_->disconnect(this);
        socket_->abort();
        server_.forget(this);
        deleteLater();
    }

private:
    enum class Phase { Idle, Receiving, Serving, Writing, Closing };

    Phase phase() const {
        if (closing_) return Phase::Closing;
        if (serving_) return Phase::Serving;
        if (file_ || socket_->bytesToWrite() > 0) return Phase::Writing;
        const bool handshaking = tls_ && !static_cast<QSslSocket*>(socket_)->isEncrypted();
        if (handshaking || reader_.midRequest()) return Phase::Receiving;
        return Phase::Idle;
    }

    void take() {
        if (closing_ || serving_ || finishing_) return;
        while (socket_->bytesAvailable() > 0 && reader_.room() > 0) {
            const QByteArray bytes = socket_->read(std::min<qint64>(reader_.room(), 16 * 1024));
            if (bytes.isEmpty()) break;
            if (!reader_.midRequest()) requestStarted_ = NowMs();
            anyRequest_ = true;
            reader_.append(bytes);
        }
        serveNext();
    }

    void serveNext() {
        if (closing_ || serving_ || finishing_ || file_ || socket_->bytesToWrite() > MostQueuedOutput) return;
        if (reader_.wantsContinue()) socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
        HttpRequestReader::Result result = reader_.next();
        switch (result.outcome) {
            case HttpRequestReader::Outcome::NeedMore: return;
            case HttpRequestReader::Outcome::Refused: return refuseAndClose(result.status);
            case HttpRequestReader::Outcome::Ready: break;
        }
        const HttpRequest& request = result.request;
        keepAlive_ = request.keepAlive;
        headOnly_ = request.method == "HEAD";
        std::optional<ClubRequest> club = clubRequestOf(request);
        if (!club) return refuseAndClose(400);
        serving_ = true;
        QPointer<HttpConnection> self(this);
        server_.runner_.run(std::move(*club), [self](ClubReply reply) {
            if (self) self->answer(std::move(reply));
        });
    }

    std::optional<ClubRequest> clubRequestOf(const HttpRequest& request) const {
        ClubRequest club;
        club.method = request.method;
        club.path = request.path();
        club.host = request.header("Host");
        club.authorization = request.header("Authorization");
        club.body = request.body;
        club.address = AddressText(socket_->peerAddress());
        club.localAddress = AddressText(socket_->localAddress());
        club.localPort = socket_->localPort();
        club.secure = tls_;
        if (server_.fromTrustedProxy(socket_->peerAddress())) {
            const QByteArray forwarded = request.header("X-Forwarded-For");
            if (!forwarded.isEmpty()) {
                const std::optional<QHostAddress> caller = ForwardedFor(forwarded);
                if (!caller) return std::nullopt;
                club.address = AddressText(*caller);
            }
        }
        return club;
    }

    void answer(ClubReply reply) {
        serving_ = false;
        if (closing_) return;
        lastProgress_ = NowMs();
        if (headOnly_) {
            const qint64 length = reply.file ? reply.file->size : reply.body.size();
            socket_->write(Head(reply.status, reply.contentType, length, keepAlive_));
            finishAnswer();
        } else if (reply.file) {
            socket_->write(Head(reply.status, reply.contentType, reply.file->size, keepAlive_));
            file_ = std::move(reply.file);
            fileSent_ = 0;
            fill();
        } else {
            socket_->write(Head(reply.status, reply.contentType, reply.body.size(), keepAlive_) + reply.body);
            finishAnswer();
        }
    }

    // A served file goes out a piece at a time, as the client takes what went before.
    void fill() {
        while (file_ && socket_->bytesToWrite() < MostQueuedOutput) {
            const qint64 want = std::min(FileChunkBytes, file_->size - fileSent_);
            QByteArray chunk(want, Qt::Uninitialized);
            const ssize_t got = want > 0 ? ::pread(file_->descriptor, chunk.data(), size_t(want), off_t(fileSent_)) : 0;
            if (got < 0 || (got == 0 && want > 0)) return close();  // the file shrank or failed: the length lied
            chunk.truncate(qsizetype(got));
            socket_->write(chunk);
            fileSent_ += got;
            if (fileSent_ >= file_->size) {
                file_.reset();
                finishAnswer();
            }
        }
    }

    void finishAnswer() {
        if (!keepAlive_) {
            finishing_ = true;
            socket_->disconnectFromHost();
            return;
        }
        // Requests that came meanwhile are served once the answer is on its way.
        QMetaObject::invokeMethod(this, &HttpConnection::take, Qt::QueuedConnection);
    }

    void written(qint64) {
        lastProgress_ = NowMs();
        if (file_) fill();
        else if (!serving_ && socket_->bytesToWrite() <= MostQueuedOutput) take();
    }

    void refuseAndClose(int status) {
        if (closing_ || finishing_) return;
        finishing_ = true;
        file_.reset();
        if (!tls_ || static_cast<QSslSocket*>(socket_)->isEncrypted()) socket_->write(RefusalAnswer(status));
        socket_->disconnectFromHost();
        lastProgress_ = NowMs();
    }

    ClubHttpServer& server_;
    QTcpSocket* socket_;
    QString peer_;
    bool tls_;
    HttpRequestReader reader_;
    qint64 started_;
    qint64 requestStarted_ = 0;
    qint64 lastProgress_ = 0;
    bool serving_ = false;    // the request is with the runner
    bool finishing_ = false;  // the last answer is written; the connection closes once it is out
    bool closing_ = false;
    bool keepAlive_ = true;
    bool headOnly_ = false;  // a HEAD request: the answer's head alone
    bool anyRequest_ = false;  // a byte of a request has come
    std::shared_ptr<const ServedFile> file_;
    qint64 fileSent_ = 0;
};

ClubHttpServer::ClubHttpServer(ClubRequestRunner& runner, HttpServerOptions options, QObject* parent)
    : QObject(parent), runner_(runner), options_(std::move(options)) {
    connect(&sweeper_, &QTimer::timeout, this, &ClubHttpServer::sweep);
    sweeper_.start(SweepEveryMs);
    resumeAccepting_.setSingleShot(true);
    connect(&resumeAccepting_, &QTimer::timeout, this, [this] {
        if (listener_) listener_->resumeAccepting();
    });
}

ClubHttpServer::~ClubHttpServer() {
    for (HttpConnection* c : std::as_const(connections_)) delete c;
}

quint16 ClubHttpServer::listen(const QHostAddress& address, quint16 port) {
    QTcpServer* listener = options_.tls ? new TlsTcpServer(*options_.tls, this) : new QTcpServer(this);
    // Many programs may connect at the same moment; a short queue would make them retry after 1 s.
    listener->setListenBacklogSize(1024);
    listener->setMaxPendingConnections(1024);
    if (!listener->listen(address, port)) {
        delete listener;
        return 0;
    }
    listener_ = listener;
    connect(listener_, &QTcpServer::newConnection, this, &ClubHttpServer::accept);
    // Out of file descriptors: Qt stops accepting; try again shortly instead of never.
    connect(listener_, &QTcpServer::acceptError, this, [this] { resumeAccepting_.start(250); });
    return listener_->serverPort();
}

void ClubHttpServer::accept() {
    while (QTcpSocket* socket = listener_->nextPendingConnection()) {
        const QString peer = CallerKey(AddressText(socket->peerAddress()));
        const bool proxy = fromTrustedProxy(socket->peerAddress());
        if (connections_.size() >= options_.mostConnections ||
            (!proxy && perAddress_.value(peer) >= options_.mostPerAddress)) {
            refuse(socket, 503);
            continue;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto* connection = new HttpConnection(*this, socket, peer);
        connections_.append(connection);
        perAddress_[peer] += 1;
    }
}

// Over a cap: a short answer and the door closed, so the client knows to come back later.
void ClubHttpServer::refuse(QTcpSocket* socket, int status) {
    socket->setParent(this);
    if (!qobject_cast<QSslSocket*>(socket)) socket->write(RefusalAnswer(status));
    socket->disconnectFromHost();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(RefusalGraceMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void ClubHttpServer::forget(HttpConnection* connection) {
    if (!connections_.removeOne(connection)) return;
    auto counted = perAddress_.find(connection->peer());
    if (counted != perAddress_.end() && --counted.value() <= 0) perAddress_.erase(counted);
}

void ClubHttpServer::sweep() {
    const qint64 now = NowMs();
    const QList<HttpConnection*> all = connections_;  // a check may close, which leaves the list
    for (HttpConnection* c : all) c->check(now);
}

bool ClubHttpServer::fromTrustedProxy(const QHostAddress& peer) const {
    const QString text = AddressText(peer);
    for (const QHostAddress& proxy : options_.trustedProxies) {
        if (AddressText(proxy) == text) return true;
    }
    return false;
}

std::optional<QHostAddress> ForwardedFor(const QByteArray& header) {
    const QByteArray last = header.mid(header.lastIndexOf(',') + 1).trimmed();
    QHostAddress address;
    if (last.isEmpty() || last.size() > 64 || !address.setAddress(QString::fromLatin1(last))) return std::nullopt;
    return address;
}

std::optional<ListenAddress> ParseListenAddress(const QString& text) {
    const qsizetype colon = text.lastIndexOf(':');
    if (colon <= 0) return std::nullopt;
    ListenAddress listen;
    QString host = text.left(colon);
    if (host.startsWith('[') && host.endsWith(']')) host = host.mid(1, host.size() - 2);
    if (!listen.host.setAddress(host)) return std::nullopt;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port > 65535) return std::nullopt;
    listen.port = quint16(port);
    return listen;
}

std::optional<QSslConfiguration> TlsFromFiles(const QString& certificateFile, const QString& keyFile, QString* error) {
    if (!QSslSocket::supportsSsl()) {
        *error = QStringLiteral("TLS is not available (no TLS backend)");
        return std::nullopt;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificateFile, QSsl::Pem);
    QFile keyText(keyFile);
    if (chain.isEmpty()) {
        *error = QStringLiteral("no PEM certificate in %1").arg(certificateFile);
        return std::nullopt;
    }
    if (!keyText.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the key %1").arg(keyFile);
        return std::nullopt;
    }
    const QByteArray pem = keyText.readAll();
    QSslKey key(pem, QSsl::Rsa, QSsl::Pem);
    if (key.isNull()) key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
    if (key.isNull()) {
        *error = QStringLiteral("no RSA or EC private key in %1").arg(keyFile);
        return std::nullopt;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(chain);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients bring no certificate
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

}  // namespace vardle::server
