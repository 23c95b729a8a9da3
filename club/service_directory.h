#pragma once
// The club server's addresses and the service directory that refreshes them.
//
// The directory is a text document at the club server's directory address, read once after the
// settings. A key is found anywhere in it; its value starts one character after the key and ends
// before the next "#". The values are addresses, enciphered by the program's text cipher or
// plain; a relative one is taken relative to the directory itself.
#include <QString>
#include <QUrl>

#include <optional>

namespace vardle::club {

inline constexpr char DefaultDirectoryAddress[] = "http://127.0.0.1:8066/directory";

// A notice the club asks the program to show right after start-up.
struct StartupNotice {
    bool show = false;  // the first field was "Y"
    QString text1, text2, address;
};
// "NewsVardle5.3", one separator, then "Y" (or another letter), text 1, text 2 and an address,
// each ended by "#". Nothing shown when a field is missing.
StartupNotice StartupNoticeOf(const QString& directoryText);

struct ClubAddresses {
    QUrl directory;
    QUrl account;      // "AccPath"
    QUrl records;      // "WTGamesPatt": world tables and chat
    QUrl statistics;   // "StatPath"
    QUrl photos;       // "PhotoPath": the photo folder, read as folder + nick + ".jpg"
    QUrl photoUpload;  // "PhotoUpload"
    QUrl news;         // "NewsPath": the news page with its number
    QUrl tournament;   // "TourPath": the tournament script
    QUrl ownAddress;   // "IpPath": the caller's public address
    bool worldTablesPaused = false;  // "WTGamesPause"
    bool chatPaused = false;         // "CTGamesPause"
    QString downloadLink;            // "DownLoad_Link_Vardle"
    QString storeLink;               // "Google_Play_Link_Vardle"
    StartupNotice notice;            // "NewsVardle5.3"
};

// The addresses a club server at `directory` has before its directory is read: its own scripts
// beside the directory.
ClubAddresses DefaultAddresses(const QUrl& directory);

// The value of `key` in a directory text; nothing when the key is missing.
std::optional<QString> DirectoryValue(const QString& text, const QString& key);
// An address from a directory value: enciphered or plain, absolute or relative to `base`.
// Nothing when it is neither an http(s) address nor a relative path.
std::optional<QUrl> AddressFromValue(const QString& value, const QUrl& base);

// Takes what a directory text gives: a missing key keeps the address held.
void ApplyDirectory(ClubAddresses& addresses, const QString& text);

class ClubHttp;
// Fetches the directory (decoded as UTF-8) and applies it; a failed fetch keeps every address and
// leaves both services open. True when the directory was read.
bool ReadServiceDirectory(ClubHttp& http, ClubAddresses& addresses);

}  // namespace vardle::club
