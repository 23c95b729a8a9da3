#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/platform/file_size_limit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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


// A record file kept elsewhere and linked into the program folder stays linked, and the file it
// leads to is the one that changes; the temporary lies beside that file.
TEST_F(AtomicFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("elsewhere/deeper"));
    const struct {
        const char* link;
        QString pointsTo;  // as stored in the link
        const char* target;
    } cases[] = {
        {"absolute.ini", path("elsewhere/a.ini"), "elsewhere/a.ini"},
        {"relative.ini", "elsewhere/r.ini", "elsewhere/r.ini"},
        {"chain.ini", "relative.ini", "elsewhere/r.ini"},
        {"elsewhere/up.ini", "../elsewhere/deeper/u.ini", "elsewhere/deeper/u.ini"},
        {"dangling.ini", "elsewhere/new.ini", "elsewhere/new.ini"},  // the target is created
    };
    for (const auto& c : cases) {
        if (QString(c.target) != "elsewhere/new.ini") {
            ASSERT_TRUE(WriteAll(path(c.target), "old"));
        }
        ASSERT_EQ(::symlink(QFile::encodeName(c.pointsTo).constData(), QFile::encodeName(path(c.link)).constData()), 0);
        const QByteArray content = QByteArray("new for ") + c.link;
        ASSERT_TRUE(ReplaceFileAtomically(path(c.link), content)) << c.link;
        EXPECT_TRUE(QFileInfo(path(c.link)).isSymLink()) << c.link;
        EXPECT_EQ(ReadAll(path(c.target)), content) << c.link;
        EXPECT_EQ(ReadAll(path(c.link)), content) << c.link;
    }
    EXPECT_EQ(FolderEntries(path("elsewhere/deeper")), QStringList{"u.ini"}) << "no temporary left";
}

TEST_F(AtomicFileTest, LinksInALoopFailAndStay) {
    ASSERT_EQ(::symlink("b", QFile::encodeName(path("a")).constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(path("b")).constData()), 0);
    EXPECT_FALSE(ReplaceFileAtomically(path("a"), "content"));
    for (const char* link : {"a", "b"}) EXPECT_TRUE(QFileInfo(path(link)).isSymLink()) << link;
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"a", "b"}));
}

// A file of mode 000 that is replaced becomes one its owner can read and write again.
TEST_F(AtomicFileTest, TheOwnerCanAlwaysReadTheReplacedFile) {
    const struct {
        mode_t before, after;
    } cases[] = {{0, 0600}, {0640, 0640}, {0444, 0644}, {0755, 0755}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteAll(path("f"), "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path("f")).constData(), c.before), 0);
        ASSERT_TRUE(ReplaceFileAtomically(path("f"), "new"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path("f")).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
    }
}

TEST_F(AtomicFileTest, StaleTemporariesOfOurNamingAreRemovedOthersStay) {
    const QStringList stale{"Vardle.ini.new-a1B2c3", "Vardle_I0001.hst.new-XyZ987", ".hidden.new-000000"};
    const QStringList kept{"Vardle.ini", "Vardle.ini.new-abc", "Vardle.ini.new-abcdefg", "notes.new-ab_cd!",
                           "Vardle.ini.old-a1B2c3", "held.new-HELD00"};
    for (const QString& name : stale + kept) ASSERT_TRUE(WriteAll(path(name), "x"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.new-F0LDER"));
    // A save still running in another copy of the program holds its temporary locked.
    const int held = ::open(QFile::encodeName(path("held.new-HELD00")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    EXPECT_EQ(RemoveStaleTemporaries(dir_.path()), stale.size());
    QStringList left = kept + QStringList{"folder.new-F0LDER"};
    left.sort();
    QStringList found = FolderEntries(dir_.path());
    found.sort();
    EXPECT_EQ(found, left);
    ::close(held);
    EXPECT_EQ(RemoveStaleTemporaries(dir_.path()), 1) << "released, it is stale too";
    EXPECT_EQ(RemoveStaleTemporaries(path("absent")), 0);
}

}  // namespace
}  // namespace vardle
