/*
 * Fetches the radio's station list from the club's server and writes it to a file. The fetch
 * blocks in a NestedWait until the reply finishes or a deadline passes. The file is replaced only
 * when the answer is complete, small enough and has HTTP status 200.
 */
#include "sound/station_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "platform/atomic_file.h"
#include "platform/nested_wait.h"

namespace vardle {

QUrl StationListAddress(const QUrl& clubAddress, const QString& serverPath) {
    // An address with no host yields an empty URL, which DownloadStationList then refuses.
    if (!clubAddress.isValid() || clubAddress.host().isEmpty()) return {};
    return clubAddress.resolved(QUrl(serverPath));
}

bool DownloadStationList(const QUrl& address, const QString& target, int timeoutMs) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = network.get(request);
    bool tooLarge = false;
    // The flag records a cancel caused by size, so such an answer is refused even if no error is
    // reported for it.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &tooLarge](qint64 received, qint64) {
        if (received > MostDownloadedListBytes) tooLarge = true, reply->abort();
    });
    NestedWait wait;
    QObject::connect(reply, &QNetworkReply::finished, &wait, &NestedWait::Finish);
    // The transfer limit counts silence only; this deadline counts all of it.
    if (!reply->isFinished() && !wait.Run(timeoutMs + 1000)) reply->abort();
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    const QByteArray body = ok ? reply->readAll() : QByteArray();
    // The reply is deleted before the local network manager goes out of scope.
    delete reply;
    return ok && ReplaceFileAtomically(target, body);
}

}  // namespace vardle
