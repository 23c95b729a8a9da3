#pragma once
// A web server of a test's own on 127.0.0.1 at a free port. It answers GET requests from a table of
// files (404 otherwise) and keeps every path asked for. A "silent" path is accepted and never
// answered, as a server that hangs; a "live" path answers without a length and keeps the
// connection open, as a radio stream does.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace vardle::testing {

class LocalWebServer : public QObject {
public:
    QMap<QByteArray, QByteArray> files;
    QList<QByteArray> silent;
    QList<QByteArray> live;
    bool silentOtherwise = false;  // a path not in `files` hangs instead of answering 404
    QList<QByteArray> requested;

    bool Start();
    QString Root() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    int Requests(const QByteArray& path) const { return static_cast<int>(requested.count(path)); }

private:
    void Answer(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

}  // namespace vardle::testing
