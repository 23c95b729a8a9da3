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
    // One request only, started by the caller when it likes rather than with the others.
    void setOnce() { once_ = true; }
    bool once() const { return once_; }
    // Answers that land after this are not reported (but for a single request's).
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
    bool once_ = false;
};

}  // namespace vardle::bench
