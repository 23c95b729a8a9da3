#include "tests/server/club_harness.h"

#include <cctype>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QHostAddress>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace vardle::server::testing {

namespace {

const QString Program = QStringLiteral(VARDLE_CLUB_PROGRAM);
constexpr int RequestMs = 15000;

QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// Headers read and as many body bytes as they announce.
bool IsWhole(const QByteArray& response) {
    const qsizetype end = response.indexOf("\r\n\r\n");
    if (end < 0) return false;
    for (const QByteArray& line : response.left(end).split('\n')) {
        if (line.toLower().startsWith("content-length:")) {
            return response.size() - end - 4 >= line.mid(15).trimmed().toLongLong();
        }
    }
    return false;
}

}  // namespace

QByteArray PlainBody(const Fields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) body += (body.isEmpty() ? "" : "&") + name + "=" + Cp1251(value);
    return body;
}

QByteArray ListBody(const Fields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += (body.isEmpty() ? "" : "&") + name + "=" + Cp1251(value).toPercentEncoding();
    }
    return body;
}

bool UsingPostgres() { return qEnvironmentVariableIsSet("VARDLE_CLUB_TEST_POSTGRES"); }

bool EmptyPostgres(QString* error) {
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "club-test-wipe");
        db.setDatabaseName(qEnvironmentVariable("PGDATABASE"));
        if (db.open()) {
            QSqlQuery query(db);
            done = query.exec("DROP SCHEMA public CASCADE") && query.exec("CREATE SCHEMA public");
            if (!done) *error = query.lastError().text();
        } else {
            *error = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("club-test-wipe");
    return done;
}

ClubServer::ClubServer(const QStringList& extraArguments) {
    if (UsingPostgres()) {
        if (!EmptyPostgres(&failure_)) return;
        location_ = "postgresql:///" + qEnvironmentVariable("PGDATABASE");
    } else {
        location_ = dir_.filePath("club.sqlite");
    }
    start(extraArguments);
}

ClubServer::ClubServer(const QStringList& extraArguments, const QString& existingLocation) {
    location_ = existingLocation;
    start(extraArguments);
}

std::unique_ptr<ClubServer> ClubServer::OnSameDatabase(const ClubServer& first) {
    return std::unique_ptr<ClubServer>(new ClubServer({}, first.location_));
}

void ClubServer::start(const QStringList& extraArguments) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments = QStringList{"--listen", "127.0.0.1:0", "--db", location_} + extraArguments;
    // The tournament's tables take a free run of ports unless a test names its own.
    if (!extraArguments.contains("--tournament-port")) arguments << "--tournament-port" << "0";
    // The club's paces stand aside unless a test is about them: most tests register and chat fast.
    for (const char* pace : {"--registrations-per-hour", "--chat-burst"}) {
        if (!extraArguments.contains(pace)) arguments << pace << "100000";
    }
    process_.start(Program, arguments);
    QDeadlineTimer deadline(30000);
    QByteArray out;
    while (!deadline.hasExpired() && !out.contains('\n') && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
    }
    const qsizetype colon = out.lastIndexOf(':');
    if (out.startsWith("listening on ") && colon > 0) port_ = quint16(out.mid(colon + 1).trimmed().toUInt());
    if (port_ == 0) failure_ = "vardle-club did not start: " + QString::fromLocal8Bit(out + process_.readAllStandardError());
}

ClubServer::~ClubServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString ClubServer::sqliteFile() const { return UsingPostgres() ? QString() : location_; }

Reply ClubServer::post(const QByteArray& path, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers) {
    return send("POST", path, body, headers);
}

Reply ClubServer::get(const QByteArray& path) { return send("GET", path, {}, {}); }

Reply ClubServer::send(const QByteArray& method, const QByteArray& path, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_) + QString::fromLatin1(path)));
    request.setHeader(QNetworkRequest::UserAgentHeader, "ZuloVentMarks");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = method == "POST" ? manager.post(request, body) : manager.get(request);
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(RequestMs);
    loop.exec();
    Reply answer;
    if (reply->isFinished()) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
    } else {
        reply->abort();
    }
    reply->deleteLater();
    return answer;
}

Reply ClubServer::rawGet(const QByteArray& target) {
    return raw(QHostAddress(QHostAddress::LocalHost), "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

Reply ClubServer::postFrom(const QString& from, const QByteArray& path, const QByteArray& body) {
    return raw(QHostAddress(from), "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: ZuloVentMarks\r\n"
                                   "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                   QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

Reply ClubServer::getFrom(const QString& from, const QByteArray& path) {
    return raw(QHostAddress(from), "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: ZuloVentMarks\r\n"
                                   "Connection: close\r\n\r\n");
}

Reply ClubServer::raw(const QHostAddress& from, const QByteArray& request) {
    QTcpSocket socket;
    if (!socket.bind(from)) return {};
    socket.connectToHost(QHostAddress::LocalHost, port_);
    if (!socket.waitForConnected(RequestMs)) return {};
    socket.write(request);
    QByteArray all;
    QDeadlineTimer deadline(RequestMs);
    while (!deadline.hasExpired() && socket.state() == QAbstractSocket::ConnectedState && !IsWhole(all)) {
        socket.waitForReadyRead(200);
        all += socket.readAll();
    }
    Reply answer;
    const QList<QByteArray> statusLine = all.left(all.indexOf("\r\n")).split(' ');
    answer.status = statusLine.value(1).toInt();
    const qsizetype bodyStart = all.indexOf("\r\n\r\n");
    if (bodyStart >= 0) answer.body = all.mid(bodyStart + 4);
    return answer;
}

bool ClubServer::stillServes() {
    const Reply reply = post("/account.php", "label1=0");
    return reply.status == 200 && reply.body.startsWith('$');
}

Reply Register(ClubServer& server, const QString& nick, const QString& password, const QString& city) {
    return server.post("/account.php", PlainBody({{"nick", nick}, {"pw", password}, {"city", city},
        {"country1", "Russia"}, {"country2", "1-001"}, {"sex", "M"}, {"email", nick + "@mail.ru"},
        {"dater", "13.12.2026"}, {"R01", "xxx"}, {"R02", "xxx"}, {"R03", "xxx"}, {"R04", "0"}, {"R05", "0"},
        {"R06", "0"}}));
}

int SetNews(const QString& location, const QStringList& arguments) {
    QProcess admin;
    admin.start(Program, QStringList{"news", "--db", location} + arguments);
    if (!admin.waitForFinished(30000)) {
        admin.kill();
        admin.waitForFinished(5000);
        return -1;
    }
    return admin.exitStatus() == QProcess::NormalExit ? admin.exitCode() : -1;
}

Reply Login(ClubServer& server, const QString& nick, const QString& password) {
    return server.post("/account.php", ListBody({{"nick", nick}, {"pw", password}, {"label0", "0"}}));
}

QString Text(const QByteArray& bytes) { return QStringDecoder("windows-1251").decode(bytes); }

QStringList Words(const QByteArray& answer) {
    const qsizetype start = answer.indexOf('$');
    if (start < 0) return {};
    const qsizetype end = answer.indexOf('$', start + 1);
    return Text(answer.mid(start + 1, end < 0 ? -1 : end - start - 1)).split(' ');
}

QList<QStringList> Rows(const QByteArray& answer) {
    QList<QStringList> rows;
    for (qsizetype start = answer.indexOf('$'); start >= 0 && rows.size() < 10; start = answer.indexOf('$', start + 1)) {
        const qsizetype end = answer.indexOf('*', start);
        rows.append(Text(answer.mid(start + 1, end < 0 ? -1 : end - start - 1)).split(' '));
    }
    return rows;
}

qint64 Number(const QByteArray& answer) {
    const qsizetype dollar = answer.lastIndexOf('$');
    if (dollar < 0) return -1;
    qsizetype end = dollar + 1;
    if (end < answer.size() && answer[end] == '-') ++end;
    while (end < answer.size() && std::isdigit(static_cast<unsigned char>(answer[end]))) ++end;
    bool ok = false;
    const qint64 n = answer.mid(dollar + 1, end - dollar - 1).toLongLong(&ok);
    return ok ? n : -1;
}

}  // namespace vardle::server::testing
