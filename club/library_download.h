#pragma once
// Missing resource libraries fetched from the club server's download folder
// ("/downloads/progr/cards/" + file name) into the shared folder. The file comes down beside its
// place under a temporary name, must open as a library, and only then takes the library's name:
// a failed or damaged download never replaces a working library.
#include <QString>
#include <QUrl>

#include "render/desktop_services.h"

namespace vardle::club {

class ClubHttp;
struct ClubContext;

inline constexpr char LibraryDownloadFolder[] = "/downloads/progr/cards/";
// Real libraries are a few megabytes; anything far beyond is refused.
inline constexpr qint64 MostLibraryDownloadBytes = qint64(64) << 20;
inline constexpr int LibraryDownloadTimeoutMs = 120000;

// The address of `fileName` on the club server of `clubAddress` (any address of that server).
QUrl LibraryDownloadAddress(const QUrl& clubAddress, const QString& fileName);

// Fetches `address` into `target`; Done only when the download opened as a library and took its
// place. On Failed `target` is as it was.
Download DownloadLibraryFile(ClubHttp& http, const QUrl& address, const QString& target,
                             int timeoutMs = LibraryDownloadTimeoutMs);

// The desktop's services with the libraries fetched from the program's club server, once the main
// window has handed over its club.
class ClubDesktopServices : public DesktopServices {
public:
    using DesktopServices::DesktopServices;
    void UseClub(ClubContext* club) { club_ = club; }
    Download DownloadLibrary(const QString& fileName) override;

private:
    ClubContext* club_ = nullptr;
};

}  // namespace vardle::club
