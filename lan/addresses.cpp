/*
 * Collects the IPv4 addresses of every interface that is up and not loopback.
 */
#include "addresses.h"

#include <QNetworkInterface>

namespace vardle::lan {

QStringList LocalAddresses(int most) {
    QStringList out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& entry : i.addressEntries()) {
            const QHostAddress a = entry.ip();
            // The cap is checked for each entry, so once `most` addresses are collected the rest
            // are skipped, and a `most` of zero or less gives an empty list.
            if (a.protocol() != QAbstractSocket::IPv4Protocol || out.size() >= most) continue;
            out << a.toString();
        }
    }
    return out;
}

}  // namespace vardle::lan
