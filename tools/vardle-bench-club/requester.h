#pragma once
// A caller that sends one request after another, each on a fresh connection from its own loopback
// address, as fast as it is answered. What to send and what to make of the answer are the caller's.
#include <QElapsedTimer>
#include <QObject>
#include <QTcpSocket>
#include <functional>
#include <memory>

#include "net.h"

namespace vardle::bench {

struct Answered {
    bool whole = false;  // false: the connection failed or closed before a whole answer
    int status = 0;
    QByteArray payload;
    double ms = 0;  // from connecting to the whole answer
};

class Requester : public QObject {
public:
    using NextRequest = std::function<QByteArray()>;
    using OnAnswer = std::function<void(const Answered&)>;
    Requester(Target target, QHostAddress from, NextRequest next, OnAnswer onAnswer);

    void start() { send(); }
    // Answers that land after this are not reported.
    void stop() { stopping_ = true; }

private:
    void send();
    void finish(Answered answer);

    Target target_;
    QHostAddress from_;
    NextRequest next_;
    OnAnswer onAnswer_;
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
    QElapsedTimer clock_;
    bool stopping_ = false;
};

}  // namespace vardle::bench
