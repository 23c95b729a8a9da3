// The generator itself: the same source gives byte-identical files, the resource list names
// exactly the files written, and a folder it cannot write to is reported, not ignored.
#include "test_print.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct RunResult {
    int exitCode;
    QString errors;
};

RunResult runGenerator(const QString &outputDir) {
    QProcess tool;
    tool.start(QStringLiteral(VARDLE_ART_TOOL), {outputDir});
    if (!tool.waitForFinished(120000)) return {-1, QStringLiteral("timed out")};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromLocal8Bit(tool.readAllStandardError())};
}

QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ArtGenerator, TwoRunsWriteIdenticalFiles) {
    QTemporaryDir first, second;
    const RunResult firstRun = runGenerator(first.path());
    const RunResult secondRun = runGenerator(second.path());
    ASSERT_EQ(firstRun.exitCode, 0) << firstRun.errors;
    ASSERT_EQ(secondRun.exitCode, 0) << secondRun.errors;
    const QStringList files = QDir(first.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files, QDir(second.path()).entryList(QDir::Files, QDir::Name));
    ASSERT_GT(files.size(), 100);
    for (const QString &file : files) {
        const QByteArray a = readAll(QDir(first.path()).filePath(file));
        EXPECT_FALSE(a.isEmpty()) << file;
        EXPECT_EQ(a, readAll(QDir(second.path()).filePath(file))) << file << " differs between runs";
    }
}

TEST(ArtGenerator, ResourceListNamesExactlyTheWrittenPictures) {
    QTemporaryDir dir;
    const RunResult run = runGenerator(dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const QString qrc = QString::fromUtf8(readAll(QDir(dir.path()).filePath("art.qrc")));
    EXPECT_TRUE(qrc.contains(QStringLiteral("<qresource prefix=\"/art\">")));
    QStringList listed;
    const QRegularExpression entry(QStringLiteral("<file>([^<]+)</file>"));
    for (auto it = entry.globalMatch(qrc); it.hasNext();) listed << it.next().captured(1);
    listed.sort();
    const QStringList written = QDir(dir.path()).entryList({"*.png", "*.jpg", "*.gif"}, QDir::Files, QDir::Name);
    EXPECT_EQ(listed, written);
    EXPECT_EQ(listed.removeDuplicates(), 0);
}

TEST(ArtGeneratorErrors, UnwritableFolderIsReported) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("plain-file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const RunResult result = runGenerator(blocker + QStringLiteral("/art"));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("vardle-art:"))) << result.errors;
}

TEST(ArtGeneratorErrors, MissingFolderArgumentShowsUsage) {
    QProcess tool;
    tool.start(QStringLiteral(VARDLE_ART_TOOL), {});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(tool.readAllStandardError()).contains(QStringLiteral("usage")));
}

} // namespace
