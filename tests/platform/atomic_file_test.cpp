#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/platform/file_size_limit.h"

namespace vardle {
namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(AtomicFileTest, CreatesAMissingFile) {
    EXPECT_TRUE(ReplaceFileAtomically(path("new.txt"), "first\r\n"));
    EXPECT_EQ(ReadAll(path("new.txt")), "first\r\n");
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"new.txt"});
}

TEST_F(AtomicFileTest, ReplacesAnOldFileCompletely) {
    ASSERT_TRUE(WriteAll(path("old.txt"), QByteArray(500, 'x')));
    const QByteArray shorter("\xE8\r\nshort", 8);
    EXPECT_TRUE(ReplaceFileAtomically(path("old.txt"), shorter));
    EXPECT_EQ(ReadAll(path("old.txt")), shorter);
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"old.txt"});
}

TEST_F(AtomicFileTest, FailedWriteLeavesTheOldFileByteForByte) {
    const QByteArray old("old content\r\nline two\r\n");
    ASSERT_TRUE(WriteAll(path("keep.txt"), old));
    bool saved = true;
    {
        testing::FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        saved = ReplaceFileAtomically(path("keep.txt"), QByteArray(4096, 'n'));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadAll(path("keep.txt")), old);
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"keep.txt"}) << "no temporary file left";
}

TEST_F(AtomicFileTest, TargetThatIsAFolderFailsAndStays) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    ASSERT_TRUE(WriteAll(path("folder/inside.txt"), "inside"));
    EXPECT_FALSE(ReplaceFileAtomically(path("folder"), "content"));
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
    EXPECT_EQ(ReadAll(path("folder/inside.txt")), "inside");
    EXPECT_EQ(FolderEntries(dir_.path()), QStringList{"folder"});
}

TEST_F(AtomicFileTest, MissingFolderFails) {
    EXPECT_FALSE(ReplaceFileAtomically(path("nowhere/file.txt"), "content"));
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
}

}  // namespace
}  // namespace vardle
