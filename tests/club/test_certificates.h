#pragma once
// TLS for the club tests: a certificate authority and a certificate for 127.0.0.1 (subjectAltName
// IP:127.0.0.1) it signed, made at run time with the openssl command line in a temporary folder,
// and the trust in that authority for this test process only.
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

namespace vardle::testing {

class TestCertificates {
public:
    TestCertificates();
    bool Made() const { return failure_.isEmpty(); }
    QString Failure() const { return failure_; }
    QString CaFile() const { return dir_.filePath(QStringLiteral("ca.pem")); }
    QString CaKeyFile() const { return dir_.filePath(QStringLiteral("ca.key")); }
    QString CertificateFile() const { return dir_.filePath(QStringLiteral("server.pem")); }
    QString KeyFile() const { return dir_.filePath(QStringLiteral("server.key")); }
    // A server's configuration presenting `certificate` with `key` (by default the 127.0.0.1 pair).
    QSslConfiguration ServerConfiguration(const QString& certificate = {}, const QString& key = {}) const;

private:
    bool Run(const QStringList& arguments);
    QTemporaryDir dir_;
    QString failure_;
};

// Made once for the whole test process.
const TestCertificates& SharedCertificates();

// Adds the authority in `caFile` to the default TLS configuration, which every request of this
// process starts from, for its own lifetime; the configuration before comes back afterwards.
class TrustedAuthority {
public:
    explicit TrustedAuthority(const QString& caFile);
    ~TrustedAuthority();
    TrustedAuthority(const TrustedAuthority&) = delete;
    TrustedAuthority& operator=(const TrustedAuthority&) = delete;

private:
    QSslConfiguration before_;
};

}  // namespace vardle::testing
