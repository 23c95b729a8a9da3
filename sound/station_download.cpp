#include "sound/station_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include "platform/atomic_file.h"

namespace vardle {

QUrl StationListAddress(const QUrl& clubAddress, const QString& serverPath) {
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
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &tooLarge](qint64 received, qint64) {
        if (received > MostDownloadedListBytes) tooLarge = true, reply->abort();
    });
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(timeoutMs + 1000);  // the transfer limit counts silence only; this counts all of it
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    const QByteArray body = ok ? reply->readAll() : QByteArray();
    delete reply;
    return ok && ReplaceFileAtomically(target, body);
}

}  // namespace vardle
