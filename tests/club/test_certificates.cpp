/*
 * Builds a throwaway certificate authority and a server certificate it signs, in a temporary
 * folder, by running the openssl command line three times: a self-signed authority, then a server
 * key with its signing request, then the authority signing that request. The three runs are joined
 * with &&, so the first failure stops the chain and leaves its reason in failure_, which Made()
 * and Failure() report. ServerConfiguration loads a certificate and key pair into a TLS
 * configuration for a server. TrustedAuthority adds the authority to the process default
 * configuration and puts the earlier one back when it is destroyed.
 */
#include "tests/club/test_certificates.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

namespace vardle::testing {
namespace {

// The time allowed for each openssl run, in milliseconds.
constexpr int OpensslMs = 20000;

// Both certificates live two days: long enough for any run, short enough to be worth nothing.
constexpr char Config[] = R"([req]
distinguished_name = name
prompt = no
[name]
CN = Vardle test authority
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

// Gives an empty array when the file cannot be opened, so the certificate or key built from it
// comes out null.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TestCertificates::TestCertificates() {
    if (!dir_.isValid()) {
        failure_ = QStringLiteral("no temporary folder");
        return;
    }
    const QString config = dir_.filePath(QStringLiteral("openssl.cnf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(Config) < 0) {
        failure_ = QStringLiteral("cannot write ") + config;
        return;
    }
    file.close();
    // A P-256 elliptic-curve key for each certificate. -nodes writes it without a passphrase, so
    // it can be loaded without one.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QString csr = dir_.filePath(QStringLiteral("server.csr"));
    // -subj overrides the config's CN for the server's request. The x509 step signs that request
    // with the authority's key and takes the server extensions from the same config.
    Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"), config,
                    QStringLiteral("-extensions"), QStringLiteral("authority"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-keyout"), CaKeyFile(), QStringLiteral("-out"), CaFile()} +
        ecKey) &&
        Run(QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"), config,
                        QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), KeyFile(),
                        QStringLiteral("-out"), csr} +
            ecKey) &&
        Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"), CaFile(),
             QStringLiteral("-CAkey"), CaKeyFile(), QStringLiteral("-set_serial"), QStringLiteral("2"),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"), config,
             QStringLiteral("-extensions"), QStringLiteral("server"), QStringLiteral("-out"), CertificateFile()});
}

bool TestCertificates::Run(const QStringList& arguments) {
    QProcess openssl;
    // Merged channels let readAll below report openssl's error output along with its normal
    // output.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished also returns false when openssl never started. Killing the process and
    // waiting briefly reaps a hung run before its failure is recorded.
    if (!openssl.waitForFinished(OpensslMs)) {
        openssl.kill();
        openssl.waitForFinished(5000);
        failure_ = QStringLiteral("openssl %1 did not finish: %2").arg(arguments.first(), openssl.errorString());
        return false;
    }
    if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        failure_ = QStringLiteral("openssl %1 failed: %2").arg(arguments.first(), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

QSslConfiguration TestCertificates::ServerConfiguration(const QString& certificate, const QString& key) const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(FileBytes(certificate.isEmpty() ? CertificateFile() : certificate)));
    // QSsl::Ec matches the elliptic-curve keys made above.
    configuration.setPrivateKey(QSslKey(FileBytes(key.isEmpty() ? KeyFile() : key), QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);  // the server asks no certificate of its clients
    return configuration;
}

const TestCertificates& SharedCertificates() {
    // A function-local static, built on the first call and kept with its folder until the process
    // ends.
    static const TestCertificates certificates;
    return certificates;
}

// The earlier default is copied into before_ first, so the destructor can put it back.
TrustedAuthority::TrustedAuthority(const QString& caFile) : before_(QSslConfiguration::defaultConfiguration()) {
    QSslConfiguration trusting = before_;
    trusting.addCaCertificates(QSslCertificate::fromData(FileBytes(caFile)));
    QSslConfiguration::setDefaultConfiguration(trusting);
}

TrustedAuthority::~TrustedAuthority() { QSslConfiguration::setDefaultConfiguration(before_); }

}  // namespace vardle::testing
