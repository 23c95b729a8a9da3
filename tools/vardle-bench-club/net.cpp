#include "net.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vardle::bench {

QHostAddress CallerAddress(CallerGroup group, int index) {
    // The last byte runs 1..250, so no caller is a network or broadcast-looking address.
    return QHostAddress((127u << 24) | (quint32(group) << 16) | (quint32(index / 250) << 8) | quint32(index % 250 + 1));
}

namespace {

QByteArray HostHeader(const Target& target) {
    return "Host: " + target.host.toString().toLatin1() + ":" + QByteArray::number(target.port) + "\r\n";
}

}  // namespace

QByteArray PostBytes(const Target& target, const QByteArray& path, const QByteArray& body) {
    return "POST " + path + " HTTP/1.1\r\n" + HostHeader(target) +
           "User-Agent: ZuloVentMarks\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QByteArray GetBytes(const Target& target, const QByteArray& path) {
    return "GET " + path + " HTTP/1.1\r\n" + HostHeader(target) + "\r\n";
}

bool WholeAnswer(const QByteArray& data, int* status, QByteArray* payload) {
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) return false;
    const QByteArray head = data.left(end).toLower();
    const qsizetype length = head.indexOf("content-length:");
    const qsizetype size =
        length < 0 ? 0 : head.mid(length + 15, head.indexOf('\r', length) - length - 15).trimmed().toLongLong();
    if (data.size() - end - 4 < size) return false;
    *status = data.startsWith("HTTP/1.1 ") ? data.mid(9, 3).toInt() : 0;
    *payload = data.mid(end + 4, size);
    return true;
}

Answer Ask(const Target& target, const QHostAddress& from, const QByteArray& request) {
    QTcpSocket socket;
    socket.bind(from, 0);
    socket.connectToHost(target.host, target.port);
    if (!socket.waitForConnected(ConnectTimeoutMs)) return {};
    socket.write(request);
    QByteArray data;
    Answer answer;
    QElapsedTimer clock;
    clock.start();
    while (!WholeAnswer(data, &answer.status, &answer.body) && clock.elapsed() < 60000) {
        const bool more = socket.waitForReadyRead(1000);
        data += socket.readAll();
        if (!more && socket.state() != QAbstractSocket::ConnectedState && !WholeAnswer(data, &answer.status, &answer.body)) {
            return {};
        }
    }
    return answer;
}

QByteArray Exchange(const Target& target, const QHostAddress& from, const QByteArray& body) {
    const Answer answer = Ask(target, from, PostBytes(target, "/account.php", body));
    return answer.status == 200 ? answer.body : QByteArray();
}

QByteArray RegistrationBody(const QByteArray& nick, const QByteArray& password) {
    return "nick=" + nick + "&pw=" + password + "&city=Bench&country1=Russia&country2=1-001&sex=M&email=" + nick +
           "@bench.ru&dater=13.12.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0";
}

QByteArray LoginBody(const QByteArray& nick, const QByteArray& password) {
    return "nick=" + nick + "&pw=" + password + "&label0=0";
}

int ConnectPlain(const QHostAddress& from, const Target& target, int timeoutMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(from.toIPv4Address());
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(target.host.toIPv4Address());
    remote.sin_port = htons(target.port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return ::close(fd), -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 && errno != EINPROGRESS) {
        return ::close(fd), -1;
    }
    pollfd wait{fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (::poll(&wait, 1, timeoutMs) != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
        return ::close(fd), -1;
    }
    return fd;
}

bool WriteAll(int fd, const QByteArray& bytes, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd wait{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&wait, 1, int(left)) != 1) return false;
    }
    return true;
}

long RaiseOpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return long(limit.rlim_cur);
}

long ProcessStatusKiB(long pid, const char* field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name)) return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

}  // namespace vardle::bench
