#pragma once
// A vardle-club process on 127.0.0.1 (a free port it picks itself) over a fresh database, and
// requests written the way the program writes them: POST with the program's User-Agent and content
// type, bodies plain (Windows-1251 bytes as they are) or as an encoded list.
//
// The database is a fresh SQLite file, or, when VARDLE_CLUB_TEST_POSTGRES is set, the PostgreSQL
// database named by the PG* environment (as pg_virtualenv sets it), emptied first.
#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

namespace vardle::server::testing {

using Fields = std::vector<std::pair<QByteArray, QString>>;

QByteArray PlainBody(const Fields& fields);
QByteArray ListBody(const Fields& fields);

struct Reply {
    int status = 0;  // 0: no HTTP answer at all
    QByteArray body;
};

bool UsingPostgres();

class ClubServer {
public:
    explicit ClubServer(const QStringList& extraArguments = {});
    // Another server on the database of `first`, which it does not empty.
    static std::unique_ptr<ClubServer> OnSameDatabase(const ClubServer& first);
    ~ClubServer();

    bool started() const { return port_ != 0; }
    QString failure() const { return failure_; }
    quint16 port() const { return port_; }
    qint64 processId() const { return process_.processId(); }
    QString sqliteFile() const;  // empty on PostgreSQL
    QString databaseLocation() const { return location_; }

    Reply post(const QByteArray& path, const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& headers = {});
    Reply get(const QByteArray& path);
    // A GET whose target goes out byte for byte, as a hostile client writes it (no URL clean-up).
    Reply rawGet(const QByteArray& target);
    // A POST as the program writes it, and a GET, from another loopback address (127.x.y.z) the
    // socket is bound to.
    Reply postFrom(const QString& from, const QByteArray& path, const QByteArray& body);
    Reply getFrom(const QString& from, const QByteArray& path);
    bool stillServes();  // the member count still reads

private:
    ClubServer(const QStringList& extraArguments, const QString& existingLocation);
    void start(const QStringList& arguments);
    Reply raw(const QHostAddress& from, const QByteArray& request);
    Reply send(const QByteArray& method, const QByteArray& path, const QByteArray& body,
               const QList<QPair<QByteArray, QByteArray>>& headers);

    QTemporaryDir dir_;
    QString location_;
    QProcess process_;
    quint16 port_ = 0;
    QString failure_;
};

// A fresh account as the program registers it; answers the server's marker.
Reply Register(ClubServer& server, const QString& nick, const QString& password, const QString& city = "Moscow");
Reply Login(ClubServer& server, const QString& nick, const QString& password);

// Runs `vardle-club news --db LOCATION ...arguments`; the exit code (-1 when it did not finish).
int SetNews(const QString& location, const QStringList& arguments);

// Answers read the way the program reads them: Windows-1251 text; a word record (from the first
// "$" to the next "$" or the end, split at single spaces); a row list (each "$" opens a row ending
// at the next "*" or the end, at most ten); the number right after the last "$" (-1 when none).
QString Text(const QByteArray& bytes);
QStringList Words(const QByteArray& answer);
QList<QStringList> Rows(const QByteArray& answer);
qint64 Number(const QByteArray& answer);

// An empty PostgreSQL database for the next server (drops everything of the last one).
bool EmptyPostgres(QString* error);

}  // namespace vardle::server::testing
