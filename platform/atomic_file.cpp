#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardle {
namespace {

// write() may take only part of the buffer (a full disk, a file size limit); keep going until
// all is written or the kernel reports the error.
bool WriteFully(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// The new file gets the old file's permissions, or the usual ones for a fresh file; a file its
// owner could not read or write (mode 000) would make every later read of it fail.
void TakeOverPermissions(int fd, const QByteArray& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, mode | S_IRUSR | S_IWUSR);
}

// A fresh temporary beside `targetName`, locked for as long as it is open so that the start-up
// clean-up of another copy of the program leaves it alone. Should that clean-up have removed it in
// the moment between creating and locking, another one is made.
int CreateLockedTemporary(const QByteArray& targetName, QByteArray& tempName) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        tempName = targetName + ".new-XXXXXX";
        const int fd = ::mkstemp(tempName.data());
        if (fd < 0) return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
    }
    return -1;
}

const QRegularExpression& TemporaryName() {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.new-[A-Za-z0-9]{6}$"));
    return pattern;
}

// Makes the rename itself survive a power cut; a failure here loses nothing already written.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString FinalLinkTarget(const QString& path) {
    QByteArray current = QFile::encodeName(path);
    for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on links in a row
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), buffer, sizeof buffer);
        if (length < 0) return QFile::decodeName(current);  // no link (or nothing there): this is the file
        QByteArray next(buffer, length);
        if (!next.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            next = (slash < 0 ? QByteArray() : current.left(slash + 1)) + next;
        }
        current = next;
    }
    return {};
}

bool ReplaceFileAtomically(const QString& linkOrTarget, const QByteArray& content) {
    // Renaming over a link would turn it into a plain file and leave the file it led to stale.
    const QString target = FinalLinkTarget(linkOrTarget);
    if (target.isEmpty()) return false;
    const QFileInfo info(target);
    if (info.isDir()) return false;
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray tempName;  // beside the target: rename stays in one file system
    const int fd = CreateLockedTemporary(targetName, tempName);
    if (fd < 0) return false;

    TakeOverPermissions(fd, targetName);
    bool ok = WriteFully(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempName.constData(), targetName.constData()) == 0;
    if (!ok) {
        ::unlink(tempName.constData());
        return false;
    }
    SyncFolder(info.absolutePath());
    return true;
}

int RemoveStaleTemporaries(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!TemporaryName().match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat info {};
        // Only our own plain files, and only when no running save holds the lock.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlink(path.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    return removed;
}

}  // namespace vardle
