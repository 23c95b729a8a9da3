#pragma once
// A small HTTP server for the club tests: it listens on 127.0.0.1 at a free port, keeps every
// request it gets, and answers each with a canned body chosen by path (or by a function). It can
// also hold a request without answering (for time-outs) or close the connection (a transport
// failure). Given a server TLS configuration it speaks https instead.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QSslConfiguration;
class QTcpSocket;

namespace vardle::testing {

struct SeenRequest {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

class FakeClubServer : public QObject {
    Q_OBJECT
public:
    enum class Behaviour { Answer, Hold, Close, NotFound, Redirect };
    FakeClubServer();
    explicit FakeClubServer(const QSslConfiguration& tls);
    ~FakeClubServer() override;

    QUrl Url(const QString& path) const;
    quint16 Port() const { return server_->serverPort(); }

    // The body answered at `path`; a path without one answers 404.
    void SetAnswer(const QByteArray& path, const QByteArray& body) { answers_[path] = body; }
    // Answers chosen from the request (takes precedence over SetAnswer).
    std::function<QByteArray(const SeenRequest&)> answerFor;
    Behaviour behaviour = Behaviour::Answer;
    // Under Behaviour::Redirect: the status sent, with a Location of `redirectTo` and the answer
    // the path would have had as the body.
    int redirectStatus = 302;
    QUrl redirectTo;

    const QList<SeenRequest>& Requests() const { return requests_; }
    SeenRequest Last() const { return requests_.isEmpty() ? SeenRequest() : requests_.last(); }

private:
    void Listen();
    void Read(QTcpSocket* socket);
    std::optional<QByteArray> AnswerTo(const SeenRequest& request) const;

    std::unique_ptr<QTcpServer> server_;
    QString scheme_ = QStringLiteral("http");
    QHash<QByteArray, QByteArray> answers_;
    QHash<QTcpSocket*, QByteArray> pending_;
    QList<SeenRequest> requests_;
};

}  // namespace vardle::testing
