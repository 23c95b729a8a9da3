#include "tests/club/fake_club_server.h"

#include <QHostAddress>
#include <QSslServer>
#include <QTcpSocket>

namespace vardle::testing {
namespace {

constexpr qsizetype MostRequestBytes = 1 << 20;

// A whole request in `data`: its parts, or false while more is to come.
bool ParseRequest(const QByteArray& data, SeenRequest& request) {
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) return false;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (data.size() - headEnd - 4 < length) return false;
    request.body = data.mid(headEnd + 4, length);
    return true;
}

QByteArray Reason(int status) {
    if (status == 200) return "OK";
    if (status == 404) return "Not Found";
    return "Moved";
}

// `extraHeaders` each end with CR LF.
QByteArray Response(int status, const QByteArray& body, const QByteArray& extraHeaders = {}) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) + "\r\n" + extraHeaders +
           "Content-Type: text/plain; charset=windows-1251\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

FakeClubServer::FakeClubServer() : server_(std::make_unique<QTcpServer>()) { Listen(); }

FakeClubServer::FakeClubServer(const QSslConfiguration& tls) : scheme_(QStringLiteral("https")) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    server_ = std::move(server);
    Listen();
}

void FakeClubServer::Listen() {
    server_->listen(QHostAddress::LocalHost, 0);
    // A TLS connection is pending only once its handshake is done.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

FakeClubServer::~FakeClubServer() { server_->close(); }

QUrl FakeClubServer::Url(const QString& path) const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme_).arg(server_->serverPort()).arg(path));
}

void FakeClubServer::Read(QTcpSocket* socket) {
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    if (data.size() > MostRequestBytes) {
        socket->abort();
        pending_.remove(socket);
        return;
    }
    SeenRequest request;
    if (!ParseRequest(data, request)) return;
    pending_.remove(socket);
    requests_.append(request);
    switch (behaviour) {
    case Behaviour::Hold: return;
    case Behaviour::Close: socket->abort(); return;
    case Behaviour::NotFound: socket->write(Response(404, "no such page")); break;
    case Behaviour::Redirect:
        socket->write(Response(redirectStatus, AnswerTo(request).value_or(QByteArray()),
                               "Location: " + redirectTo.toEncoded() + "\r\n"));
        break;
    case Behaviour::Answer: {
        const std::optional<QByteArray> answer = AnswerTo(request);
        socket->write(answer ? Response(200, *answer) : Response(404, QByteArray()));
        break;
    }
    }
    socket->disconnectFromHost();
}

std::optional<QByteArray> FakeClubServer::AnswerTo(const SeenRequest& request) const {
    if (answerFor) return answerFor(request);
    if (answers_.contains(request.path)) return answers_.value(request.path);
    return std::nullopt;
}

}  // namespace vardle::testing
