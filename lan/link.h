#pragma once
// One connection between two machines, as the host and the client see it: bytes out, bytes in,
// and the moment it goes away. TcpLink is the real one; tests put two MemoryLinks back to back.
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

#include "wire.h"

namespace vardle::lan {

class Link : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void Write(const Bytes& bytes) = 0;
    // At most `most` of the bytes that have arrived.
    virtual Bytes Read(std::size_t most) = 0;
    // Ends the connection from this side; `closed` is not signalled for it.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

signals:
    void connected();
    void readable();
    // The other side went away, or the connection could not be made.
    void closed();
};

// A peer that never answers holds no socket for long: a connection not made within connectWithinMs
// is given up (`closed`), and the last bytes of a link that went have flushWithinMs to leave before
// its socket is cut.
struct LinkBounds {
    int connectWithinMs = 15 * 1000;
    int flushWithinMs = 10 * 1000;
};

class TcpLink : public Link {
    Q_OBJECT
public:
    // An accepted connection (the link takes the socket).
    explicit TcpLink(QTcpSocket* socket, QObject* parent = nullptr, LinkBounds bounds = {});
    // A connection to be made to `host`:`port`; `connected` or `closed` follows.
    static std::unique_ptr<TcpLink> ConnectTo(const QString& host, quint16 port, LinkBounds bounds = {});
    ~TcpLink() override;

    void Write(const Bytes& bytes) override;
    Bytes Read(std::size_t most) override;
    void Close() override;
    bool IsOpen() const override;

private:
    void Lost();
    void GiveUpConnecting();
    QTcpSocket* socket_;
    LinkBounds bounds_;
    QTimer connecting_;
    bool open_ = true;
};

// An in-memory connection: what one end writes, the other reads, delivered when the test says.
class MemoryLink : public Link {
    Q_OBJECT
public:
    using Link::Link;
    void Write(const Bytes& bytes) override { written += bytes; }
    Bytes Read(std::size_t most) override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    // Puts bytes in as if they had arrived, and says so.
    void Deliver(const Bytes& bytes);
    // The other side went away.
    void Drop();
    void SignalConnected() { emit connected(); }

    Bytes written;  // everything this end sent, for the test to pass on or read
    Bytes inbox;

private:
    bool open_ = true;
};

}  // namespace vardle::lan
