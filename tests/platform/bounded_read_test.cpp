// Reading record files whole under a size ceiling, and telling an unreadable file from a missing one.
#include "platform/bounded_read.h"

#include "tests/platform/as_other_user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vardle {
namespace {

using Outcome = BoundedRead::Outcome;

class BoundedReadTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir dir_;
};

TEST_F(BoundedReadTest, OutcomesByWhatLiesAtThePath) {
    const QString small = Write("small", "abc\r\n");
    const QString exact = Write("exact", QByteArray(100, 'x'));
    const QString over = Write("over", QByteArray(101, 'x'));
    const QString empty = Write("empty", "");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("pipe")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(dir_.filePath("nowhere"), dir_.filePath("dangling")));
    const struct {
        QString path;
        Outcome outcome;
        QByteArray bytes;
    } cases[] = {
        {small, Outcome::Read, "abc\r\n"},
        {exact, Outcome::Read, QByteArray(100, 'x')},
        {empty, Outcome::Read, ""},
        {over, Outcome::TooLarge, ""},
        {dir_.filePath("absent"), Outcome::Missing, ""},
        {dir_.filePath("dangling"), Outcome::Missing, ""},
        {small + "/below", Outcome::Missing, ""},
        {dir_.filePath("folder"), Outcome::Unreadable, ""},
        {dir_.filePath("pipe"), Outcome::Unreadable, ""},  // and does not hang
        {"/dev/zero", Outcome::Unreadable, ""},            // endless, never read
    };
    for (const auto& c : cases) {
        const BoundedRead read = ReadFileBounded(c.path, 100);
        EXPECT_EQ(read.outcome, c.outcome) << c.path.toStdString();
        EXPECT_EQ(read.bytes, c.bytes) << c.path.toStdString();
        EXPECT_EQ(read.problem.isEmpty(), c.outcome == Outcome::Read) << c.path.toStdString();
    }
    EXPECT_TRUE(ReadFileBounded(over, 100).problem.contains("100")) << "the ceiling is named";
}

TEST_F(BoundedReadTest, AFileWithoutReadPermissionIsUnreadableNotMissing) {
    const QString secret = Write("secret", "mine");
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    const int code = testing::RunAsNobody([&] {
        const BoundedRead read = ReadFileBounded(secret, 100);
        return read.outcome == Outcome::Unreadable && read.bytes.isEmpty() && read.problem.contains("opened") ? 0 : 1;
    });
    if (code == testing::CannotDropPrivileges) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace vardle
