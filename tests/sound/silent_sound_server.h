#pragma once
// A sound server that takes every connection and never says a word, at a UNIX socket of its own
// that PULSE_SERVER names while it lives. Nothing of the machine's own sound server is touched.
#include <QTemporaryDir>
#include <QtGlobal>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace vardle::testing {

class SilentSoundServer {
public:
    SilentSoundServer() {
        if (!folder_.isValid()) return;
        const QByteArray path = folder_.filePath(QStringLiteral("native")).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= qsizetype(sizeof(address.sun_path))) return;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener_ < 0) return;
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        qputenv("PULSE_SERVER", "unix:" + path);
        acceptor_ = std::thread([this] { AcceptAndKeepQuiet(); });
    }
    ~SilentSoundServer() {
        qunsetenv("PULSE_SERVER");
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (const int connection : connections_) close(connection);
        if (listener_ >= 0) close(listener_);
    }
    bool Listening() const { return listener_ >= 0; }
    int Accepted() const { return accepted_; }

private:
    // Polls in short steps so that the destructor is never kept waiting.
    void AcceptAndKeepQuiet() {
        while (!stop_) {
            pollfd wanted{listener_, POLLIN, 0};
            if (poll(&wanted, 1, 50) <= 0) continue;
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            connections_.push_back(connection);  // kept open, never read from or written to
            ++accepted_;
        }
    }

    QTemporaryDir folder_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0};
    std::vector<int> connections_;
    std::thread acceptor_;
};

}  // namespace vardle::testing
