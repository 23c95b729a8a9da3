// The vardle-records tool, run as a player would run it.
#include <gtest/gtest.h>

#include "tests/support/tool_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "tests/records/settings_fixture.h"

namespace vardle {
namespace {

using testing::CustomSettings;
using testing::SettingsFileTest;

testing::ToolRun RunRecordsTool(const QStringList& arguments) {
    return testing::RunTool(QStringLiteral(VARDLE_RECORDS_TOOL), arguments);
}

TEST_F(SettingsFileTest, ToolPrintsOneKeyPerSettingInFileOrder) {
    ASSERT_TRUE(SaveOptions(CustomSettings(), Path()));
    const testing::ToolRun run = RunRecordsTool({"settings", Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    EXPECT_EQ(json.size(), 51);
    EXPECT_EQ(json["ClubServerAddress"].toString(), DefaultClubServerAddress());
    EXPECT_EQ(json["Language"].toInt(), 1);
    EXPECT_EQ(json["MusicOn"].toInt(), 1);
    EXPECT_EQ(json["SoundOn"].toInt(), 0);
    EXPECT_EQ(json["PlayerName"].toString(), QString::fromUtf8("Иван Петров"));
    EXPECT_EQ(json["ClubCountryCode"].toString(), "2-051");
    EXPECT_EQ(json["GifFrameDelay"].toInt(), 250);
    EXPECT_EQ(json["ShowCardsAtEnd"].toInt(), 0);
    EXPECT_TRUE(run.out.startsWith("{\n  \"Language\": 1,\n  \"SoundOn\": 0,"));
    EXPECT_TRUE(run.err.contains("all 35 lines were read"));
}

TEST_F(SettingsFileTest, ToolSaysWhereTheReadingStopped) {
    QStringList lines = SettingsFileLines(CustomSettings());
    lines[27] = "1-01";
    WriteLines(lines);
    const testing::ToolRun run = RunRecordsTool({"settings", Path()});
    ASSERT_EQ(run.exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();
    EXPECT_EQ(json["ClubNick"].toString(), QString::fromUtf8("Ваня"));
    EXPECT_EQ(json["ClubCity"].toString(), "Moscow");
    EXPECT_TRUE(run.err.contains("line 28")) << run.err.toStdString();
}

TEST_F(SettingsFileTest, ToolFailsOnAFileItCannotRead) {
    const testing::ToolRun missing = RunRecordsTool({"settings", Path()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.contains("no such file")) << missing.err.toStdString();

    const testing::ToolRun folder = RunRecordsTool({"settings", dir_.path()});
    EXPECT_EQ(folder.exitCode, 1);
}

TEST(RecordsTool, UsageErrors) {
    EXPECT_EQ(RunRecordsTool({}).exitCode, 2);
    EXPECT_EQ(RunRecordsTool({"settings"}).exitCode, 2);
    const testing::ToolRun unknown = RunRecordsTool({"clubs", "x"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
}

}  // namespace
}  // namespace vardle
