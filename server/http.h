#pragma once
// The club's HTTP side: our own HTTP/1.1 server on Qt's sockets (plain or TLS). It reads whole
// requests with HttpRequestReader, hands each to the request runner (the scripts run off this thread)
// and writes the answer, a served file in bounded pieces as the client takes them. A connection has one
// request under way at a time, so pipelined requests wait in the socket, not in memory. Connections are
// capped in all and per address; a connection that idles, dawdles over a request or stops reading is
// closed.
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <optional>

#include "server/club.h"

namespace vardle::server {

class ClubRequestRunner;
class HttpConnection;

struct HttpServerOptions {
    int headerTimeoutMs = 10 * 1000;   // from a request's first byte (or the TLS hello) to its last
    int idleTimeoutMs = 60 * 1000;     // a kept-alive connection with nothing under way
    int stalledWriteMs = 30 * 1000;    // an answer the client takes nothing of for this long
    int mostConnections = 4096;
    int mostPerAddress = 64;
    QList<QHostAddress> trustedProxies;  // their X-Forwarded-For names the caller
    std::optional<QSslConfiguration> tls;  // serve https only, with this certificate and key
};

class ClubHttpServer : public QObject {
    Q_OBJECT
public:
    ClubHttpServer(ClubRequestRunner& runner, HttpServerOptions options, QObject* parent = nullptr);
    ~ClubHttpServer() override;

    // The port, 0 when it cannot listen.
    quint16 listen(const QHostAddress& address, quint16 port);
    int connectionCount() const { return int(connections_.size()); }

private:
    friend class HttpConnection;
    void accept();
    void refuse(QTcpSocket* socket, int status);
    void forget(HttpConnection* connection);
    void sweep();
    bool fromTrustedProxy(const QHostAddress& peer) const;

    ClubRequestRunner& runner_;
    HttpServerOptions options_;
    QTcpServer* listener_ = nullptr;
    QTimer sweeper_;
    QTimer resumeAccepting_;
    QList<HttpConnection*> connections_;
    QHash<QString, int> perAddress_;
};

// "HOST:PORT" with a literal address; nullopt when it is not one.
struct ListenAddress {
    QHostAddress host;
    quint16 port = 0;
};
std::optional<ListenAddress> ParseListenAddress(const QString& text);

// The caller as a trusted proxy names it: the last address of X-Forwarded-For; nullopt when that is
// not an address.
std::optional<QHostAddress> ForwardedFor(const QByteArray& header);

// The certificate chain and key files of --tls-cert and --tls-key; nullopt and a reason when unusable.
std::optional<QSslConfiguration> TlsFromFiles(const QString& certificateFile, const QString& keyFile, QString* error);

}  // namespace vardle::server
