#include "club/library_download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#include "club/club_http.h"
#include "club/club_session.h"
#include "platform/paths.h"
#include "platform/resource_library.h"

namespace vardle::club {

namespace {

bool OpensAsLibrary(const QString& path) {
    ResourceLibrary library = OpenResourceLibrary(QString());  // closed: an empty name opens nothing
    return library.Open(path);
}

// Replaces `target` by `source` in one step (the old file stays whole until then).
bool MoveInto(const QString& source, const QString& target) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(source).toStdString(), QFile::encodeName(target).toStdString(), error);
    return !error;
}

}  // namespace

QUrl LibraryDownloadAddress(const QUrl& clubAddress, const QString& fileName) {
    return clubAddress.resolved(QUrl(QLatin1String(LibraryDownloadFolder) + QString::fromLatin1(QUrl::toPercentEncoding(fileName))));
}

Download DownloadLibraryFile(ClubHttp& http, const QUrl& address, const QString& target, int timeoutMs) {
    const std::optional<QByteArray> bytes = http.Get(address, timeoutMs, MostLibraryDownloadBytes);
    if (!bytes || bytes->isEmpty()) return Download::Failed;
    const QFileInfo place(target);
    if (!QDir().mkpath(place.absolutePath())) return Download::Failed;
    QTemporaryFile part(place.absoluteFilePath() + QStringLiteral(".XXXXXX.part"));
    if (!part.open() || part.write(*bytes) != bytes->size() || !part.flush()) return Download::Failed;
    part.close();
    if (!OpensAsLibrary(part.fileName())) return Download::Failed;
    if (!MoveInto(part.fileName(), place.absoluteFilePath())) return Download::Failed;
    part.setAutoRemove(false);  // it is the library now
    return Download::Done;
}

Download ClubDesktopServices::DownloadLibrary(const QString& fileName) {
    if (!club_) return Download::Unavailable;
    const QString name = ResourceLibraryFileName(fileName);
    const QUrl address = LibraryDownloadAddress(club_->session.addresses.directory, name);
    return DownloadLibraryFile(club_->http, address, SharedFolder() + QLatin1Char('/') + name);
}

}  // namespace vardle::club
