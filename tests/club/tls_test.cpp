// The club over https: Qt's TLS backend is there, the test certificates are what they claim, and
// the program's requests take an answer over TLS only from a certificate the process trusts for
// the address asked; a certificate error is never ignored.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslSocket>

#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/service_directory.h"
#include "tests/club/club_answers_fixture.h"
#include "tests/club/fake_club_server.h"
#include "tests/club/test_certificates.h"

namespace vardle::club {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::JpegOf;
using vardle::testing::SeenRequest;
using vardle::testing::SharedCertificates;
using vardle::testing::TestCertificates;
using vardle::testing::TrustedAuthority;

QSslCertificate CertificateIn(const QString& path) {
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path);
    return certificates.size() == 1 ? certificates.first() : QSslCertificate();
}

TEST(ClubTls, QtHasItsOpensslBackend) {
    EXPECT_TRUE(QSslSocket::availableBackends().contains(QStringLiteral("openssl")))
        << "Qt's TLS plugin libqopensslbackend.so (libqt6network6) is missing";
    EXPECT_TRUE(QSslSocket::supportsSsl()) << "the OpenSSL library (libssl3) does not load";
}

TEST(ClubTls, TheTestCertificateNamesTheLoopbackAndChainsToTheTestAuthority) {
    const TestCertificates& made = SharedCertificates();
    ASSERT_TRUE(made.Made()) << made.Failure().toStdString();
    const QSslCertificate server = CertificateIn(made.CertificateFile());
    const QSslCertificate authority = CertificateIn(made.CaFile());
    ASSERT_FALSE(server.isNull());
    ASSERT_FALSE(authority.isNull());
    EXPECT_TRUE(server.subjectAlternativeNames().values(QSsl::IpAddressEntry).contains(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(QSslCertificate::verify({server, authority}, QStringLiteral("127.0.0.1")).isEmpty())
        << "an authority nobody trusts";
    TrustedAuthority trust(made.CaFile());
    EXPECT_TRUE(QSslCertificate::verify({server, authority}, QStringLiteral("127.0.0.1")).isEmpty());
    EXPECT_FALSE(QSslCertificate::verify({server, authority}, QStringLiteral("127.0.0.2")).isEmpty()) << "another address";
}

class ClubOverTls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SharedCertificates().Made()) << SharedCertificates().Failure().toStdString();
        server = std::make_unique<FakeClubServer>(SharedCertificates().ServerConfiguration());
        server->SetAnswer("/directory", "Vardle club#");
    }
    std::unique_ptr<FakeClubServer> server;
    ClubHttp http;
};

// The directory, the scripts, the photo both ways and a download, all at an https address.
TEST_F(ClubOverTls, TheProgramsRequestsGoOverHttps) {
    TrustedAuthority trust(SharedCertificates().CaFile());
    server->answerFor = [](const SeenRequest& r) {
        return r.path == "/directory" ? QByteArray("Vardle club#PhotoPath=photos/#AccPath=/account#") : vardle::testing::ClubAnswer(r);
    };
    ClubAddresses addresses = DefaultAddresses(server->Url(QStringLiteral("/directory")));
    ASSERT_TRUE(ReadServiceDirectory(http, addresses));
    for (const QUrl& address : {addresses.account, addresses.records, addresses.photos, addresses.photoUpload, addresses.news,
                                addresses.statistics, addresses.tournament, addresses.ownAddress})
        EXPECT_EQ(address.scheme(), QStringLiteral("https")) << address.toString().toStdString();
    ClubRequests requests(http, addresses);
    TQelUser bob;
    bob.Nick = QStringLiteral("Bob");
    bob.Pw = QStringLiteral("pass1");
    ASSERT_TRUE(requests.Login(bob));
    EXPECT_EQ(bob.Country1, QStringLiteral("Russia"));
    RecordRows rows;
    ASSERT_TRUE(requests.ReadRecordTable(WindowsTable, rows));
    EXPECT_EQ(rows[0].Nick, QStringLiteral("Player1"));
    const std::optional<QImage> photo = requests.LoadPhoto(QStringLiteral("Ann"));
    ASSERT_TRUE(photo.has_value());
    EXPECT_EQ(photo->size(), QSize(200, 250));
    EXPECT_TRUE(requests.UploadPhoto(bob, JpegOf(QSize(200, 250), Qt::red)));
    EXPECT_EQ(server->Last().path, "/photo-upload");
}

// Each way a certificate can be wrong fails the request, at once and before any request is read.
TEST_F(ClubOverTls, ACertificateErrorIsNeverIgnored) {
    const TestCertificates& made = SharedCertificates();
    FakeClubServer wrongName(made.ServerConfiguration(made.CaFile(), made.CaKeyFile()));
    wrongName.SetAnswer("/directory", "Vardle club#");
    const struct {
        const char* what;
        FakeClubServer* server;
        bool trusted;
    } cases[] = {
        {"an authority this process does not trust", server.get(), false},
        {"a trusted certificate that does not name 127.0.0.1", &wrongName, true},
    };
    for (const auto& c : cases) {
        std::optional<TrustedAuthority> trust;
        if (c.trusted) trust.emplace(made.CaFile());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(http.Get(c.server->Url(QStringLiteral("/directory"))).has_value()) << c.what;
        EXPECT_FALSE(http.Post(c.server->Url(QStringLiteral("/account")), "label1=0").has_value()) << c.what;
        EXPECT_LT(clock.elapsed(), DefaultTimeoutMs) << c.what << ": refused, not timed out";
        EXPECT_TRUE(c.server->Requests().isEmpty()) << c.what;
    }
    // The same server is answered once its authority is trusted: the refusals were the certificates'.
    // (A new transport: Qt keeps a connection to the same address with the configuration it began with.)
    TrustedAuthority trust(made.CaFile());
    ClubHttp trusting;
    EXPECT_TRUE(trusting.Get(server->Url(QStringLiteral("/directory"))).has_value());
}

}  // namespace
}  // namespace vardle::club
