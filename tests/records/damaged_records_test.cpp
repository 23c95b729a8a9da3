// Record files that cannot be read or are far too large: an unreadable file is the person's data
// and keeps every byte; an oversized one is refused with a reason and never read whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include "platform/paths.h"
#include "records/club.h"
#include "tests/platform/as_other_user.h"
#include "tests/support/test_services.h"
#include "tests/records/history_fixture.h"
#include "tests/records/settings_fixture.h"

namespace vardle {
namespace {

using testing::RunAsNobody;
using Outcome = LoadReport::Outcome;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets nobody into the scratch folder (and write there) while `path` itself stays closed to it.
void OpenFolderCloseFile(const QString& folder, const QString& path) {
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
}

class UnreadableSettings : public testing::SettingsFileTest {
protected:
    void TearDown() override { SetExecutableFolderOverride(QString()); }
};

// Run as nobody: LoadOptions() keeps the file, runs on defaults and SaveOptions() leaves it.
TEST_F(UnreadableSettings, AFileThatCannotBeReadIsKeptAndNotSavedOver) {
    WriteLines(SettingsFileLines(testing::CustomSettings()));
    const QByteArray before = ReadBytes();
    OpenFolderCloseFile(dir_.path(), Path());
    SetExecutableFolderOverride(dir_.path());
    ASSERT_EQ(SettingsFilePath(), Path());
    const int code = RunAsNobody([] {
        const LoadReport report = LoadOptions();
        if (report.outcome != Outcome::Unreadable || !report.fileKept || !SettingsFileKept()) return 1;
        if (!(CurrentSettings() == Settings{})) return 2;
        CurrentSettings().PlayerName = "Changed";
        return SaveOptions() ? 0 : 3;  // nothing is lost, so nothing to report as failed
    });
    if (code == testing::CannotDropPrivileges) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(), before);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u) << "not even its mode changes";
}

// Root cannot be locked out of a plain file, but a folder in the file's place is just as unreadable.
TEST_F(UnreadableSettings, AFolderInThePlaceOfTheFileIsKeptToo) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("Vardle.ini"));
    SetExecutableFolderOverride(dir_.path());
    const LoadReport report = LoadOptions();
    EXPECT_TRUE(report.fileKept);
    EXPECT_TRUE(SettingsFileKept());
    EXPECT_TRUE(SaveOptions());
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    // A file that is merely missing is created on close, as ever.
    ASSERT_TRUE(QDir(dir_.path()).rmdir("Vardle.ini"));
    EXPECT_FALSE(LoadOptions().fileKept);
    EXPECT_TRUE(SaveOptions());
    EXPECT_TRUE(QFileInfo(Path()).isFile());
}

TEST_F(UnreadableSettings, AFileOverTheCeilingIsIgnoredWithAReasonAndReplaced) {
    QByteArray bytes;
    for (const QString& line : SettingsFileLines(testing::CustomSettings())) bytes += EncodeAnsi(line) + "\r\n";
    WriteBytes(bytes + QByteArray(MostSettingsFileBytes, ' '));
    LoadReport report;
    EXPECT_TRUE(Load(&report) == Settings{});
    EXPECT_EQ(report.outcome, Outcome::Unreadable);
    EXPECT_FALSE(report.fileKept) << "too large is damage, not the person's file";
    EXPECT_TRUE(report.reason.contains(QString::number(MostSettingsFileBytes))) << report.reason.toStdString();
}

// The long line of the report: read in well under a second now (the benchmark has the figure),
// and every other line of the file still counts.
TEST_F(UnreadableSettings, ALongLineOfEscapeStartsReadsAsText) {
    QStringList lines = SettingsFileLines(testing::CustomSettings());
    QString run;
    for (int i = 0; i < 400000; ++i) run += "&#";
    lines[23] = run;  // the player's name
    QByteArray bytes;
    for (const QString& line : lines) bytes += (line == run ? run.toLatin1() : EncodeAnsi(line)) + "\r\n";
    WriteBytes(bytes);
    LoadReport report;
    const Settings s = Load(&report);
    EXPECT_EQ(report.outcome, Outcome::Complete);
    EXPECT_EQ(s.PlayerName, run);
    EXPECT_EQ(s.ClubNick, testing::CustomSettings().ClubNick);
}

class UnreadableHistory : public testing::HistoryFolderTest {};

// The file of the report: 200 records the person cannot read. They stay; the game goes to file 2.
TEST_F(UnreadableHistory, TheNextRecordGoesToTheNextFileAndTheOldOneKeepsItsBytes) {
    FillFile(1, 200);
    const QByteArray before = ReadBytes(1);
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);
    OpenFolderCloseFile(Folder(), FilePath(1));
    const QString unreadable = FilePath(1);
    const int code = RunAsNobody([&] {
        const HisStr record = testing::Record("After");
        QStringList passedOver;
        if (!WriteHistory(Folder(), 1, &record, testing::FixedClock(), &passedOver)) return 1;
        if (passedOver != QStringList{unreadable}) return 2;
        if (!Write(testing::Record("Again"))) return 3;
        if (ValidHistoryFiles(Folder()) != QList<int>{2}) return 4;
        return 0;
    });
    if (code == testing::CannotDropPrivileges) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(1), before);
    const HistoryFileCheck second = CheckHistoryFile(Folder(), 2);
    ASSERT_TRUE(second.valid) << second.problem.toStdString();
    EXPECT_EQ(second.recordLines.size(), 2);
}

// In-process: a folder where file 1 belongs is just as unreadable, for root too.
TEST_F(UnreadableHistory, AFolderInThePlaceOfAFileIsPassedOver) {
    ASSERT_TRUE(QDir().mkpath(FilePath(1)));
    FillFile(2, 3);
    const HisStr record = testing::Record("Next");
    QStringList passedOver;
    ASSERT_TRUE(WriteHistory(Folder(), 1, &record, testing::FixedClock(), &passedOver));
    EXPECT_EQ(passedOver, QStringList{FilePath(1)});
    EXPECT_TRUE(QFileInfo(FilePath(1)).isDir());
    EXPECT_EQ(CheckHistoryFile(Folder(), 2).recordLines.size(), 4);
    EXPECT_EQ(ValidHistoryFiles(Folder()), QList<int>{2});
    // The person hears of it once a run, not after every game.
    EXPECT_TRUE(FirstTimeUnreadable(FilePath(1)));
    EXPECT_FALSE(FirstTimeUnreadable(FilePath(1)));
}

// Damage keeps its meaning: a file of bad sums, or one far too large, is started anew.
TEST_F(UnreadableHistory, DamagedAndOversizedFilesAreStillReplaced) {
    for (const QByteArray& damaged : {QByteArray("not a history\r\n"), QByteArray(2 << 20, 'x')}) {
        WriteBytes(1, damaged);
        const HistoryFileCheck check = CheckHistoryFile(Folder(), 1);
        EXPECT_FALSE(check.valid);
        EXPECT_FALSE(check.unreadable);
        ASSERT_TRUE(Write(testing::Record("Fresh")));
        EXPECT_EQ(CheckHistoryFile(Folder(), 1).recordLines.size(), 1);
    }
}

TEST(ClubFileCeiling, AnOversizedOrUnreadableClubFileIsNotReadWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Vardle.clb");
    ASSERT_TRUE(WriteClubFile(path, InitialClubLines()));
    const QByteArray sound = ReadAll(path);
    EXPECT_EQ(ReadClubFile(path).outcome, ClubRead::Outcome::Sound);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(MostClubFileBytes, '#'));
    }
    const ClubRead large = ReadClubFile(path);
    EXPECT_EQ(large.outcome, ClubRead::Outcome::Damaged);
    EXPECT_TRUE(large.problem.contains(QString::number(MostClubFileBytes))) << large.problem.toStdString();

    ASSERT_TRUE(WriteClubFile(path, InitialClubLines()));
    OpenFolderCloseFile(dir.path(), path);
    const int code = RunAsNobody([&] { return ReadClubFile(path).outcome == ClubRead::Outcome::Unreadable ? 0 : 1; });
    if (code == testing::CannotDropPrivileges) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(path), sound);
}

// Run as nobody: the start-up check keeps an unreadable club file, tells it once and lets the
// program go on without writing any club file; a damaged one still ends the program.
TEST(UnreadableClub, TheStartUpCheckKeepsItAndTheProgramGoesOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetExecutableFolderOverride(dir.path());
    ClubLines lines = InitialClubLines();
    lines[0] = MemberLine("Ann", 1.5, 200, 100, PasswordCode("ann"));
    RecomputeCheck(lines);
    const QString path = LocalClubFilePath();
    ASSERT_TRUE(WriteClubFile(path, lines));
    ASSERT_TRUE(WriteClubFile(NetClubFilePath(), InitialClubLines()));
    ASSERT_EQ(::chmod(QFile::encodeName(NetClubFilePath()).constData(), 0666), 0);  // nobody's to use
    const QByteArray before = ReadAll(path);
    OpenFolderCloseFile(dir.path(), path);
    const int code = RunAsNobody([&] {
        testing::TestServices services;
        if (CheckClubFile(path) != ClubCheck::Unreadable) return 1;
        if (ClubWritesAllowed()) return 2;
        SetClubWritesAllowed(true);
        if (!CheckClubFiles(nullptr)) return 3;  // the program goes on
        if (services.messages.size() != 1 || services.messages[0].kind != MessageKind::Attention) return 4;
        if (!services.messages[0].text.contains("Vardle.clb")) return 5;
        // A game's end would store the club line: nothing is written over the kept file.
        if (StoreGameResult(MemberLine("Bob", 2.0, 300, 50, PasswordCode("bob")), path) != ClubWrite::Blocked) return 6;
        return 0;
    });
    SetExecutableFolderOverride(QString());
    if (code == testing::CannotDropPrivileges) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadAll(path), before);
}

}  // namespace
}  // namespace vardle
