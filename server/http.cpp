#include "server/http.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpServer>
#include <QTcpSocket>

namespace vardle::club {

namespace {

QByteArray HeaderOf(const QHttpServerRequest& request, const QByteArray& name) {
    for (const auto& [key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

QByteArray MethodOf(const QHttpServerRequest& request) {
    switch (request.method()) {
        case QHttpServerRequest::Method::Get: return "GET";
        case QHttpServerRequest::Method::Post: return "POST";
        case QHttpServerRequest::Method::Head: return "HEAD";
        default: return "OTHER";
    }
}

// An IPv4 caller seen through a dual-stack socket is shown as IPv4.
QString AddressText(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

constexpr qint64 MostRequestBytes = MostPhotoBytes + 16 * 1024;  // the largest body and its headers

// Counts what arrives for the request under way; the count starts again with each answer. Its own
// handler runs before HttpServer's, which then drains what is available.
class BoundedSocket : public QTcpSocket {
public:
    explicit BoundedSocket(QObject* parent) : QTcpSocket(parent) {
        connect(this, &QTcpSocket::readyRead, this, [this] {
            received_ += bytesAvailable();
            if (received_ > MostRequestBytes && !cut_) {
                cut_ = true;
                QMetaObject::invokeMethod(this, [this] { abort(); }, Qt::QueuedConnection);
            }
        });
    }
    void answered() { received_ = 0; }

private:
    qint64 received_ = 0;
    bool cut_ = false;
};

class BoundedTcpServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override {
        auto* socket = new BoundedSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        addPendingConnection(socket);
    }
};

}  // namespace

quint16 ClubHttpServer::listenBounded(const QHostAddress& address, quint16 port) {
    auto* server = new BoundedTcpServer(this);
    // Many programs may connect at the same moment; a short queue would make them retry after 1 s.
    server->setListenBacklogSize(1024);
    server->setMaxPendingConnections(1024);
    if (!server->listen(address, port)) {
        delete server;
        return 0;
    }
    bind(server);
    return server->serverPort();
}

ClubHttpServer::ClubHttpServer(ClubService& service, QObject* parent)
    : QAbstractHttpServer(parent), service_(service) {}

bool ClubHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    ClubRequest club;
    club.method = MethodOf(request);
    club.path = request.url().path();
    club.host = HeaderOf(request, "Host");
    if (club.host.isEmpty()) {
        club.host = (AddressText(socket->localAddress()) + ':' + QString::number(socket->localPort())).toLatin1();
    }
    club.authorization = HeaderOf(request, "Authorization");
    club.body = request.body();
    club.address = AddressText(request.remoteAddress());
    const ClubReply reply = service_.handle(club);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
    if (auto* bounded = dynamic_cast<BoundedSocket*>(socket)) bounded->answered();
    return true;
}

void ClubHttpServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    makeResponder(request, socket).write(QByteArray("no"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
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

}  // namespace vardle::club
