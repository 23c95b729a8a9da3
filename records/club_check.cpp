// The start-up check of the club files.
#include "records/club.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "records/club_messages.h"
#include "records/settings.h"

namespace vardle {
namespace {

QString& KeptDistributionCode() {
    static QString code;
    return code;
}

// Linux has no read-only, hidden or system attribute; their nearest kin are a file without its
// owner's write permission, a file the system refuses to write (a read-only mount, the immutable
// flag) and a dot-file. Any of them means the program must not count on writing the club.
bool HasIncorrectAttributes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) return true;
    if ((status.st_mode & S_IWUSR) == 0) return true;
    if (::access(name.constData(), W_OK) != 0) return true;
    return QFileInfo(path).fileName().startsWith(u'.');
}

QString QuotedPath(const QString& path) {
    return QStringLiteral(" \"") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral("\"!");
}

QString AttributesText(const QString& path) {
    return UiText(ClubRowAttributes1) + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) +
           UiText(ClubRowAttributes2);
}

// Reports the outcome of one file; false when the program has to end.
bool Report(ClubCheck check, const QString& path, QWidget* parent) {
    switch (check) {
    case ClubCheck::Sound:
    case ClubCheck::Created: return true;
    case ClubCheck::Protected: ShowClubMessage(ClubMessage::Error, AttributesText(path), parent); return true;
    case ClubCheck::Missing: ShowClubMessage(ClubMessage::Error, UiText(ClubRowCantFind) + QuotedPath(path), parent); return false;
    case ClubCheck::Damaged:
        ShowClubMessage(ClubMessage::Error, UiText(ClubRowIncorrectFile) + QuotedPath(path), parent);
        return false;
    }
    return false;
}

}  // namespace

ClubCheck CheckClubFile(const QString& path, bool* russianMark) {
    if (russianMark) *russianMark = false;
    bool created = false;
    if (!QFileInfo::exists(path)) {
        // A fresh installation: the club starts empty.
        if (!WriteClubFile(path, InitialClubLines())) return ClubCheck::Missing;
        created = true;
    }
    const ClubRead read = ReadClubFile(path);
    if (read.outcome != ClubRead::Outcome::Sound) return ClubCheck::Damaged;
    if (russianMark) *russianMark = read.lines[16].startsWith('1');
    if (QFileInfo(path).fileName() == QFileInfo(LocalClubFilePath()).fileName())
        KeptDistributionCode() = QString::fromLatin1(read.lines[16].mid(6, 3));
    if (HasIncorrectAttributes(path)) {
        SetClubWritesAllowed(false);
        return ClubCheck::Protected;
    }
    return created ? ClubCheck::Created : ClubCheck::Sound;
}

bool CheckClubFiles(QWidget* parent) {
    bool russian = false;
    const QString local = LocalClubFilePath();
    const ClubCheck localCheck = CheckClubFile(local, &russian);
    if (russian) CurrentSettings().Language = 1;
    if (!Report(localCheck, local, parent)) return false;
    const QString net = NetClubFilePath();
    return Report(CheckClubFile(net), net, parent);
}

QString DistributionCode() { return KeptDistributionCode(); }

}  // namespace vardle
