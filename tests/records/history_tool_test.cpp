// vardle-records history FILE, run as a player would run it.
#include <gtest/gtest.h>

#include "tests/support/tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "tests/records/history_fixture.h"

namespace vardle {
namespace {

using testing::FixedClock;
using testing::HistoryFolderTest;
using testing::Record;

// Runs the built records tool, whose path is given at build time, as "history FILE" and gathers
// its exit code, JSON output and error text.
testing::ToolRun RunHistoryTool(const QString& file) {
    return testing::RunTool(QStringLiteral(VARDLE_RECORDS_TOOL), {QStringLiteral("history"), file});
}

// For a sound file the tool exits with 0 and lists the entries in file order. The Cyrillic name
// comes back decoded and the kind as a word; the stored totals equal the ones it computes, and a
// count of records goes to the error stream.
TEST_F(HistoryFolderTest, ToolPrintsTheEntriesOfASoundFile) {
    ASSERT_TRUE(Write(Record(QString::fromUtf8("Иван"), 300, -75, -0.5, AcLan)));
    ASSERT_TRUE(Write(Record("Ann", 12, 340, 1.25)));
    const testing::ToolRun run = RunHistoryTool(FilePath(1));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.json["sound"].toBool());
    const QJsonArray entries = run.json["entries"].toArray();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject first = entries[0].toObject();
    EXPECT_EQ(first["player"].toString(), QString::fromUtf8("Иван"));
    EXPECT_EQ(first["deals"].toInt(), 300);
    EXPECT_EQ(first["result"].toInt(), -75);
    EXPECT_DOUBLE_EQ(first["rating"].toDouble(), -0.5);
    EXPECT_EQ(first["kind"].toString(), "Net");
    EXPECT_EQ(first["time"].toString(), "09:05");
    EXPECT_EQ(run.json["totals"].toObject()["stored"], run.json["totals"].toObject()["computed"]);
    EXPECT_TRUE(run.err.contains("2 records"));
}

// A damaged file gives exit code 2 and a problem text, but both entries are still listed, and the
// stored and computed totals differ.
TEST_F(HistoryFolderTest, ToolReportsADamagedFileAndStillShowsItsLines) {
    ASSERT_TRUE(Write(Record("Ann")));
    ASSERT_TRUE(Write(Record("Bob")));
    QByteArray bytes = ReadBytes(1);
    bytes[20] = 'X';
    WriteBytes(1, bytes);
    const testing::ToolRun run = RunHistoryTool(FilePath(1));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.json["sound"].toBool());
    EXPECT_EQ(run.json["problem"].toString(), "the totals do not match the lines");
    EXPECT_EQ(run.json["entries"].toArray().size(), 2);
    EXPECT_NE(run.json["totals"].toObject()["stored"], run.json["totals"].toObject()["computed"]);
    EXPECT_TRUE(run.err.contains("damaged"));
}

// Exit code 1 means there is no file to read: here a missing file or a folder.
TEST_F(HistoryFolderTest, ToolFailsOnAMissingFileOrAFolder) {
    EXPECT_EQ(RunHistoryTool(FilePath(1)).exitCode, 1);
    EXPECT_EQ(RunHistoryTool(dir_.path()).exitCode, 1);
}

}  // namespace
}  // namespace vardle
