#include "link.h"

namespace vardle::lan {

TcpLink::TcpLink(QTcpSocket* socket, QObject* parent, LinkBounds bounds)
    : Link(parent), socket_(socket), bounds_(bounds) {
    socket_->setParent(this);
    // Game messages are tiny and a person waits for each: no batching.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connecting_.setSingleShot(true);
    connect(&connecting_, &QTimer::timeout, this, &TcpLink::GiveUpConnecting);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        connecting_.stop();
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        emit connected();
    });
    connect(socket_, &QTcpSocket::readyRead, this, &Link::readable);
    connect(socket_, &QTcpSocket::disconnected, this, &TcpLink::Lost);
    connect(socket_, &QTcpSocket::errorOccurred, this, &TcpLink::Lost);
}

std::unique_ptr<TcpLink> TcpLink::ConnectTo(const QString& host, quint16 port, LinkBounds bounds) {
    auto link = std::make_unique<TcpLink>(new QTcpSocket, nullptr, bounds);
    link->connecting_.start(bounds.connectWithinMs);
    link->socket_->connectToHost(host, port);
    return link;
}

// The system's own connect timeout is minutes long; a person waits far less.
void TcpLink::GiveUpConnecting() {
    if (socket_->state() == QAbstractSocket::ConnectedState) return;
    socket_->abort();
    Lost();
}

// The socket outlives the link until what was written has left: an "abort" sent just before the
// end must still arrive. A peer that reads nothing more cannot keep it past the flush bound.
TcpLink::~TcpLink() {
    socket_->disconnect(this);
    socket_->setParent(nullptr);
    QObject::connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    QObject::connect(socket_, &QTcpSocket::errorOccurred, socket_, &QObject::deleteLater);
    if (socket_->state() == QAbstractSocket::UnconnectedState) {
        socket_->deleteLater();
        return;
    }
    QTcpSocket* socket = socket_;
    QTimer::singleShot(bounds_.flushWithinMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
}

void TcpLink::Lost() {
    if (!open_) return;
    open_ = false;
    emit closed();
}

void TcpLink::Write(const Bytes& bytes) {
    if (open_) socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

Bytes TcpLink::Read(std::size_t most) {
    const QByteArray data = socket_->read(static_cast<qint64>(most));
    return Bytes(data.constData(), static_cast<std::size_t>(data.size()));
}

void TcpLink::Close() {
    open_ = false;
    socket_->disconnect(this);
    socket_->flush();
    socket_->disconnectFromHost();
}

bool TcpLink::IsOpen() const { return open_; }

Bytes MemoryLink::Read(std::size_t most) {
    Bytes out = inbox.substr(0, most);
    inbox.erase(0, out.size());
    return out;
}

void MemoryLink::Deliver(const Bytes& bytes) {
    inbox += bytes;
    emit readable();
}

void MemoryLink::Drop() {
    if (!open_) return;
    open_ = false;
    emit closed();
}

}  // namespace vardle::lan
