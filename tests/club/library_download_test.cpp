// Library downloads from a small web server on the loopback: a missing library arrives and opens;
// a damaged, empty, refused or unanswered download leaves the old file exactly as it was and no
// stray temporary file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

#include "club/club_http.h"
#include "club/library_download.h"
#include "platform/resource_library.h"
#include "tests/platform/library_builder.h"
#include "tests/support/local_web_server.h"

namespace vardle::club {
namespace {

using vardle::testing::BuildLibrary;
using vardle::testing::LocalWebServer;

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class LibraryDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(web.Start());
        const QString built = dir.filePath(QStringLiteral("built.rcc"));
        ASSERT_EQ(BuildLibrary(built, {{QStringLiteral("GTest.png"), QByteArray("picture bytes")}}), QString());
        library = FileBytes(built);
        QFile::remove(built);
        target = dir.filePath(QStringLiteral("shared/QelCards06A.rcc"));
    }
    QUrl Address(const char* name) const { return LibraryDownloadAddress(QUrl(web.Root() + "/directory"), QString::fromLatin1(name)); }
    QStringList Leftovers() const {
        return QDir(dir.filePath(QStringLiteral("shared"))).entryList({QStringLiteral("*.part")}, QDir::Files);
    }
    LocalWebServer web;
    ClubHttp http;
    QTemporaryDir dir;
    QByteArray library;
    QString target;
};

TEST_F(LibraryDownloadTest, AMissingLibraryIsReplacedAndOpens) {
    web.files["/downloads/progr/cards/QelCards06A.rcc"] = library;
    EXPECT_EQ(Address("QelCards06A.rcc").path(), QStringLiteral("/downloads/progr/cards/QelCards06A.rcc"));
    ASSERT_EQ(DownloadLibraryFile(http, Address("QelCards06A.rcc"), target), Download::Done);
    EXPECT_EQ(FileBytes(target), library);
    ResourceLibrary opened = OpenResourceLibrary(QString());
    EXPECT_TRUE(opened.Open(target));
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(LibraryDownloadTest, ABadDownloadLeavesTheOldFile) {
    QDir().mkpath(QFileInfo(target).absolutePath());
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(library);
    }
    web.files["/downloads/progr/cards/damaged.rcc"] = library.left(library.size() / 2);
    web.files["/downloads/progr/cards/html.rcc"] = "<html>Not here</html>";
    web.files["/downloads/progr/cards/empty.rcc"] = "";
    web.silent.append("/downloads/progr/cards/hangs.rcc");
    const struct {
        const char* name;
        int timeoutMs;
    } cases[] = {{"damaged.rcc", 5000}, {"html.rcc", 5000}, {"empty.rcc", 5000}, {"missing.rcc", 5000}, {"hangs.rcc", 500}};
    for (const auto& c : cases) {
        EXPECT_EQ(DownloadLibraryFile(http, Address(c.name), target, c.timeoutMs), Download::Failed) << c.name;
        EXPECT_EQ(FileBytes(target), library) << c.name;
        EXPECT_TRUE(Leftovers().isEmpty()) << c.name;
    }
}

TEST_F(LibraryDownloadTest, NoServerFailsWithoutTouchingAnything) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QUrl nowhere(QStringLiteral("http://127.0.0.1:%1/downloads/progr/cards/QelCards06A.rcc").arg(probe.serverPort()));
    probe.close();
    EXPECT_EQ(DownloadLibraryFile(http, nowhere, target), Download::Failed);
    EXPECT_FALSE(QFile::exists(target));
}

}  // namespace
}  // namespace vardle::club
