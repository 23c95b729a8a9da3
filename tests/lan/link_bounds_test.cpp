// A TCP link's socket never waits on a silent peer for ever: neither while connecting to a peer that
// never completes the handshake, nor after the link went with bytes the peer never reads.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "lan/link.h"

namespace vardle::lan {
namespace {

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// A listener on 127.0.0.1 that accepts nothing by itself; its descriptors close with it.
struct RawListener {
    int fd = -1;
    quint16 port = 0;
    std::vector<int> others;

    explicit RawListener(int backlog) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // A small fixed receive window (the accepted sockets inherit it): the peer holds little.
        const int window = 4096;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, backlog) != 0) return;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~RawListener() {
        for (int other : others) ::close(other);
        ::close(fd);
    }
    // Handshakes that fill the accept queue; once it is full the system answers no more of them.
    void FillQueue(int connections) {
        for (int i = 0; i < connections; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(port);
            ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            others.push_back(client);
        }
    }
    int Accept() {
        const int peer = ::accept(fd, nullptr, nullptr);
        if (peer >= 0) others.push_back(peer);
        return peer;
    }
};

int OpenSockets() {
    int sockets = 0;
    for (const QFileInfo& entry : QDir("/proc/self/fd").entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        sockets += entry.symLinkTarget().contains(QLatin1String("socket:")) ? 1 : 0;
    }
    return sockets;
}

TEST(TcpLinkBounds, AHandshakeNobodyAnswersIsGivenUp) {
    RawListener listener(0);
    ASSERT_NE(listener.port, 0);
    listener.FillQueue(4);
    QThread::msleep(100);  // the fillers' handshakes settle first

    bool connected = false, closed = false;
    QElapsedTimer clock;
    clock.start();
    auto link = TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), listener.port, {.connectWithinMs = 300});
    QObject::connect(link.get(), &Link::connected, [&] { connected = true; });
    QObject::connect(link.get(), &Link::closed, [&] { closed = true; });
    ASSERT_TRUE(WaitUntil([&] { return closed || connected; }, 10000)) << "the link still waits";
    EXPECT_FALSE(connected) << "the queue was not full: the peer answered";
    EXPECT_TRUE(closed);
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_FALSE(link->IsOpen());
}

TEST(TcpLinkBounds, BytesAPeerNeverReadsDoNotKeepTheSocket) {
    RawListener listener(4);
    ASSERT_NE(listener.port, 0);
    const int before = OpenSockets();
    auto link = TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), listener.port, {.flushWithinMs = 300});
    bool connected = false;
    QObject::connect(link.get(), &Link::connected, [&] { connected = true; });
    ASSERT_TRUE(WaitUntil([&] { return connected; }, 5000));
    const int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    // Far more than the two sides' buffers hold: most of it can never leave.
    link->Write(Bytes(16 * 1024 * 1024, 'x'));
    WaitUntil([] { return false; }, 100);
    ASSERT_EQ(OpenSockets(), before + 2) << "the link's socket and the accepted one";

    link.reset();
    EXPECT_TRUE(WaitUntil([&] { return OpenSockets() == before + 1; }, 5000))
        << "the link's socket is still open: " << OpenSockets() - before - 1;
}

}  // namespace
}  // namespace vardle::lan
