#pragma once
// The radio's station list fetched from the club's web server into a file of its own. The fetch
// waits for its answer (the radio cannot tell whether it may be used before it), but never longer
// than its time limit; the person's input is dropped meanwhile.
#include <QString>
#include <QUrl>

namespace vardle {

constexpr int StationListTimeoutMs = 8000;
constexpr qint64 MostDownloadedListBytes = 4 << 20;

// The station list's address on the club's server of `clubAddress` (any address of that server).
QUrl StationListAddress(const QUrl& clubAddress, const QString& serverPath);

// Fetches `address` into `target`, replacing it in one step; false (and `target` unchanged) when the
// server cannot be reached, answers with an error, takes too long or sends more than a list holds.
bool DownloadStationList(const QUrl& address, const QString& target, int timeoutMs = StationListTimeoutMs);

}  // namespace vardle
