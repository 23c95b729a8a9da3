#pragma once
// The club's scripts over Qt HttpServer: every request is turned into a ClubRequest and answered at
// once by the ClubService.
#include <QAbstractHttpServer>

#include "server/club.h"

namespace vardle::club {

class ClubHttpServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit ClubHttpServer(ClubService& service, QObject* parent = nullptr);

    // Listens with connections that are cut once one request brings more bytes than any request may
    // (HttpServer itself would buffer a body of any size); the port, 0 when it cannot listen.
    quint16 listenBounded(const QHostAddress& address, quint16 port);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    ClubService& service_;
};

// "HOST:PORT" with a literal address; nullopt when it is not one.
struct ListenAddress {
    QHostAddress host;
    quint16 port = 0;
};
std::optional<ListenAddress> ParseListenAddress(const QString& text);

}  // namespace vardle::club
