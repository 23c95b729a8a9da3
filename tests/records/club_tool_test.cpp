// vardle-records club FILE, run as a player would run it.
#include <gtest/gtest.h>

#include "tests/support/tool_run.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "tests/records/club_fixture.h"

namespace vardle {
namespace {

using testing::ClubFileTest;

testing::ToolRun RunClubTool(const QString& path) {
    return testing::RunTool(QStringLiteral(VARDLE_RECORDS_TOOL), {QStringLiteral("club"), path});
}

TEST_F(ClubFileTest, ToolPrintsMembersAndTopTenOfASoundFile) {
    ClubLines lines = InitialClubLines();
    lines[0] = MemberLine(QString::fromUtf8("Иван"), 1.5, 612, -40, PasswordCode("x"));
    lines[ClubMemberCount] = TopTenLine("Best", 321);
    RecomputeCheck(lines);
    WriteClub(lines, Path());
    const testing::ToolRun run = RunClubTool(Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.json["sound"].toBool());
    const QJsonObject first = run.json["members"].toArray()[0].toObject();
    EXPECT_EQ(first["name"].toString(), QString::fromUtf8("Иван"));
    EXPECT_DOUBLE_EQ(first["rating"].toDouble(), 1.5);
    EXPECT_EQ(first["kon"].toInt(), 612);
    EXPECT_EQ(first["score"].toInt(), -40);
    EXPECT_FALSE(first.contains("password")) << "the password stays in the file";
    EXPECT_TRUE(run.json["members"].toArray()[4].toObject()["empty"].toBool());
    EXPECT_EQ(run.json["topTen"].toArray()[0].toObject()["score"].toInt(), 321);
    EXPECT_EQ(run.json["topTen"].toArray().size(), 10);
    EXPECT_EQ(run.json["entries"].toArray().size(), 17);
    EXPECT_EQ(run.json["storedSums"], run.json["computedSums"]);
    EXPECT_TRUE(run.err.contains("guard sums hold"));
}

TEST_F(ClubFileTest, ToolReportsADamagedFileWithExitTwo) {
    ClubLines lines = InitialClubLines();
    lines[ClubMemberCount] = TopTenLine("Cheat", 999999);  // no new check line
    WriteClub(lines, Path());
    const testing::ToolRun run = RunClubTool(Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.json["sound"].toBool());
    EXPECT_EQ(run.json["topTen"].toArray()[0].toObject()["name"].toString(), "Cheat");
    EXPECT_NE(run.json["storedSums"], run.json["computedSums"]);
    EXPECT_TRUE(run.err.contains("damaged"));

    WriteBytes(Path(), "three\r\nshort\r\nlines\r\n");
    const testing::ToolRun shape = RunClubTool(Path());
    EXPECT_EQ(shape.exitCode, 2);
    EXPECT_EQ(shape.json["entries"].toArray().size(), 3);
    EXPECT_TRUE(shape.json["problem"].toString().contains("3 lines"));
}

TEST_F(ClubFileTest, ToolCannotReadAMissingFile) {
    EXPECT_EQ(RunClubTool(Path("absent.clb")).exitCode, 1);
    EXPECT_EQ(RunClubTool(folder_.path()).exitCode, 1) << "a folder is not a club file";
}

}  // namespace
}  // namespace vardle
