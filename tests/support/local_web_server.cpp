#include "tests/support/local_web_server.h"

#include <QTcpSocket>

namespace vardle::testing {
namespace {

QByteArray ContentType(const QByteArray& path) {
    if (path.endsWith(".mp3")) return "audio/mpeg";
    if (path.endsWith(".ogg")) return "audio/ogg";
    if (path.endsWith(".pls")) return "audio/x-scpls";
    if (path.endsWith(".rad")) return "text/plain";
    return "text/html; charset=utf-8";
}

}  // namespace

bool LocalWebServer::Start() {
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        }
    });
    return server_.listen(QHostAddress::LocalHost, 0);
}

void LocalWebServer::Answer(QTcpSocket* socket) {
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (request.size() > 16384) return socket->abort();
    if (!request.contains("\r\n\r\n")) return;
    const QByteArray path = request.split(' ').value(1);
    request.clear();
    requested << path;
    const auto found = files.constFind(path);
    if (silent.contains(path) || (found == files.constEnd() && silentOtherwise)) return;
    if (found == files.constEnd()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (live.contains(path)) {
        socket->write("HTTP/1.0 200 OK\r\nContent-Type: " + ContentType(path) + "\r\nCache-Control: no-cache\r\n\r\n" + *found);
        return;
    }
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + ContentType(path) + "\r\nContent-Length: " +
                  QByteArray::number(found->size()) + "\r\n\r\n" + *found);
}

}  // namespace vardle::testing
