#include "platform/bounded_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardle {
namespace {

BoundedRead Failed(BoundedRead::Outcome outcome, const QString& problem) {
    BoundedRead read;
    read.outcome = outcome;
    read.problem = problem;
    return read;
}

QString ErrnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

BoundedRead ReadFileBounded(const QString& path, qint64 mostBytes) {
    // O_NONBLOCK: opening a named pipe must not hang the program; it is refused below anyway.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failed(BoundedRead::Outcome::Missing, QStringLiteral("there is no such file"));
        return Failed(BoundedRead::Outcome::Unreadable, QStringLiteral("the file cannot be opened: %1").arg(ErrnoText(error)));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Failed(BoundedRead::Outcome::Unreadable, QStringLiteral("it is not a plain file"));
    }
    if (info.st_size > mostBytes) {
        ::close(fd);
        return Failed(BoundedRead::Outcome::TooLarge,
                      QStringLiteral("the file has %1 bytes, more than the %2 allowed").arg(info.st_size).arg(mostBytes));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // The size may change while we read (a file being written); the ceiling holds regardless.
    BoundedRead read;
    read.bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == read.bytes.size()) {
            if (total > mostBytes) break;
            read.bytes.resize(static_cast<qsizetype>(std::min<qint64>(mostBytes + 1, total * 2 + 4096)));
        }
        const ssize_t got = ::read(fd, read.bytes.data() + total, static_cast<size_t>(read.bytes.size() - total));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Failed(BoundedRead::Outcome::Unreadable, QStringLiteral("the file cannot be read: %1").arg(ErrnoText(error)));
        }
        if (got == 0) break;
        total += got;
    }
    ::close(fd);
    if (total > mostBytes)
        return Failed(BoundedRead::Outcome::TooLarge, QStringLiteral("the file holds more than the %1 bytes allowed").arg(mostBytes));
    read.bytes.truncate(static_cast<qsizetype>(total));
    read.outcome = BoundedRead::Outcome::Read;
    return read;
}

QString UnreadableFileText(const QString& path) {
    return QStringLiteral("Can`t read the file \"%1\"! It is kept as it is and is not written over.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

}  // namespace vardle
