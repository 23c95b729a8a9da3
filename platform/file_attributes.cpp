#include "platform/file_attributes.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace vardle {

bool HasProtectingAttributes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) return true;
    if ((status.st_mode & S_IWUSR) == 0) return true;
    if (::access(name.constData(), W_OK) != 0) return true;
    return QFileInfo(path).fileName().startsWith(u'.');
}

}  // namespace vardle
