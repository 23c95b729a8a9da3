#include "platform/paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace vardle {
namespace {

TEST(FolderRule, ChoosesTheProgramFolderOrTheUserDataFolder) {
    struct Case {
        const char* name;
        FolderRuleInputs inputs;
        QString expected;
    };
    const Case cases[] = {
        {"writable program folder", {"/opt/vardle", true, "/data", "/home/a"}, "/opt/vardle"},
        {"writable, trailing slash", {"/opt/vardle/", true, "", "/home/a"}, "/opt/vardle"},
        {"installed, XDG set", {"/usr/games", false, "/data", "/home/a"}, "/data/vardle"},
        {"installed, no XDG", {"/usr/games", false, "", "/home/a"}, "/home/a/.local/share/vardle"},
        {"installed, relative XDG ignored", {"/usr/games", false, "rel", "/home/a"},
         "/home/a/.local/share/vardle"},
        {"installed under a prefix, writable (root)", {"/usr/bin", true, "/data", "/home/a", true}, "/data/vardle"},
        {"installed under a prefix, read-only", {"/opt/v/bin", false, "", "/home/a", true},
         "/home/a/.local/share/vardle"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChooseProgramFolder(c.inputs), c.expected) << c.name;
}

TEST(FolderRule, WritableFolderIsTriedForReal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(IsFolderWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty())
        << "the probe file must not stay behind";

    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(IsFolderWritable(dir.filePath("plain")));
    EXPECT_FALSE(IsFolderWritable(dir.filePath("missing")));
    // A virtual file system refuses new files even to root.
    EXPECT_FALSE(IsFolderWritable("/proc"));
}

// Points the process-wide folder answer at test folders and restores the environment afterwards.
class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        savedXdg_ = qgetenv("XDG_DATA_HOME");
        hadXdg_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home_.filePath("xdg").toUtf8());
    }
    void TearDown() override {
        if (hadXdg_) qputenv("XDG_DATA_HOME", savedXdg_);
        else qunsetenv("XDG_DATA_HOME");
        SetExecutableFolderOverride(QString());
    }
    QTemporaryDir home_;
    QByteArray savedXdg_;
    bool hadXdg_ = false;
};

TEST_F(ProgramFolderTest, WritableExecutableFolderHoldsTheFilesAndItsParentTheSharedOnes) {
    QDir(home_.path()).mkpath("games/vardle");
    const QString exeFolder = home_.filePath("games/vardle");
    SetExecutableFolderOverride(exeFolder);
    EXPECT_EQ(ProgramFolder(), exeFolder);
    EXPECT_EQ(SharedFolder(), home_.filePath("games"));
    EXPECT_EQ(ProgramFile("Vardle.ini"), exeFolder + "/Vardle.ini");
    EXPECT_EQ(SharedFile("QelUser.qel"), home_.filePath("games/QelUser.qel"));
}

TEST_F(ProgramFolderTest, UnwritableExecutableFolderMovesFilesToTheCreatedUserDataFolder) {
    SetExecutableFolderOverride("/proc");
    const QString expected = home_.filePath("xdg/vardle");
    EXPECT_EQ(ProgramFolder(), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    EXPECT_EQ(SharedFolder(), home_.filePath("xdg"));
    EXPECT_EQ(ProgramFile("Vardle.ini"), expected + "/Vardle.ini");
}

TEST_F(ProgramFolderTest, WithoutXdgTheHomeFolderIsUsed) {
    qunsetenv("XDG_DATA_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home_.path().toUtf8());
    SetExecutableFolderOverride(home_.filePath("not-there"));
    const QString folder = ProgramFolder();
    qputenv("HOME", savedHome);
    EXPECT_EQ(folder, home_.filePath(".local/share/vardle"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(ProgramFolderTest, RealExecutableFolderIsTheTestProgramsOwn) {
    SetExecutableFolderOverride(QString());
    const QString exe = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    EXPECT_EQ(ExecutableFolder(), QFileInfo(exe).absolutePath());
    EXPECT_EQ(ProgramFolder(), QFileInfo(exe).absolutePath());  // the build folder is writable
}

}  // namespace
}  // namespace vardle
