#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

// The new file gets the old file's permissions, or the usual ones for a fresh file.
void TakeOverPermissions(int fd, const QByteArray& target) {
    struct stat old {};
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);
}

// Makes the rename itself survive a power cut; a failure here loses nothing already written.
void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileAtomically(const QString& target, const QByteArray& content) {
    const QFileInfo info(target);
    if (info.isDir()) return false;
    const QByteArray targetName = QFile::encodeName(target);
    QByteArray tempName = targetName + ".new-XXXXXX";  // beside the target: rename stays in one file system
    const int fd = ::mkstemp(tempName.data());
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

}  // namespace vardle
