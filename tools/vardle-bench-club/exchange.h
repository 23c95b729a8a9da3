#pragma once
// One HTTP request per connection to a club server on the loopback, written as the program writes
// them, and the test of a whole answer, for the club's benchmarks.
#include <QByteArray>
#include <QHostAddress>

namespace vardle::bench {

struct Target {
    QHostAddress host;
    quint16 port = 0;
};

struct Answer {
    int status = 0;  // 0: no whole answer
    QByteArray body;
};

// A POST (with a body) or a GET (without) of `path`.
QByteArray RequestBytes(const Target& target, const QByteArray& method, const QByteArray& path, const QByteArray& body);

// True once `data` holds a whole HTTP answer (headers and Content-Length bytes of body); the server
// may keep the connection open, so the end of the answer is not the end of the connection.
bool WholeAnswer(const QByteArray& data, Answer* answer);

// One request on its own connection, waited for up to a minute.
Answer Exchange(const Target& target, const QByteArray& method, const QByteArray& path, const QByteArray& body);

}  // namespace vardle::bench
