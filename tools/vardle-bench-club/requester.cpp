#include "requester.h"

#include <QTimer>

namespace vardle::bench {

Requester::Requester(Target target, QHostAddress from, NextRequest next, OnAnswer onAnswer)
    : target_(std::move(target)), from_(std::move(from)), next_(std::move(next)), onAnswer_(std::move(onAnswer)) {}

void Requester::send() {
    if (stopping_) return;
    received_.clear();
    clock_.start();
    socket_ = std::make_unique<QTcpSocket>();
    const QByteArray request = next_();
    connect(socket_.get(), &QTcpSocket::connected, this, [this, request] { socket_->write(request); });
    connect(socket_.get(), &QTcpSocket::readyRead, this, [this] {
        received_ += socket_->readAll();
        Answered answer;
        if (WholeAnswer(received_, &answer.status, &answer.payload)) {
            answer.whole = true;
            finish(std::move(answer));
        }
    });
    connect(socket_.get(), &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) { finish({}); });
    socket_->bind(from_, 0);
    socket_->connectToHost(target_.host, target_.port);
}

void Requester::finish(Answered answer) {
    // The socket is inside its own signal: silence it and let it go once the loop is back.
    socket_->disconnect(this);
    socket_->abort();
    socket_.release()->deleteLater();
    answer.ms = double(clock_.nsecsElapsed()) / 1e6;
    if (!stopping_ || once_) onAnswer_(answer);  // a single request is counted whenever it lands
    if (once_) return;
    QTimer::singleShot(0, this, [this] { send(); });
}

}  // namespace vardle::bench
