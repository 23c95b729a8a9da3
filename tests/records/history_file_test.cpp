// History record lines, the file trailer and its sums, damaged files and the writer.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>

#include <functional>

#include "records/ansi_text.h"
#include "tests/platform/file_size_limit.h"
#include "tests/records/history_fixture.h"

namespace vardle {
namespace {

using testing::FixedClock;
using testing::HistoryFolderTest;
using testing::Record;

// Ratings are written with a comma and two decimals. 0.996 rounds up to "1,00", and values that
// round to zero lose their sign (−0.004 gives "0,00"), while −0.07 keeps it.
TEST(HistoryRating, TextsAsTheFileHoldsThem) {
    struct Case {
        double rating;
        const char* text;
    };
    const Case cases[] = {
        {0.05, "0,05"},   {12.3, "12,30"},  {-0.5, "-0,50"},    {0.004, "0,00"}, {-0.004, "0,00"},
        {0.0, "0,00"},    {0.1, "0,10"},    {-0.07, "-0,07"},   {1.0, "1,00"},   {99.99, "99,99"},
        {-99.99, "-99,99"}, {3.14159, "3,14"}, {0.996, "1,00"},
    };
    for (const Case& c : cases) EXPECT_EQ(HistoryRatingText(c.rating), QByteArray(c.text)) << c.rating;
}

// Three sums over the first 99 bytes: all of them, the even 1-based positions, and every third
// position, each written as five zero-padded digits. Bytes after the 99th are ignored.
TEST(HistoryLine, CheckFieldSumsAllEvenAndThirdPositionsOfTheFirst99) {
    const QByteArray line = QByteArray(99, 'A') + "ignored";
    EXPECT_EQ(HistoryCheckField(line), "064350318502145");  // 99*65, 49*65, 33*65

    // Bytes are summed as unsigned values, so 0xFF counts as 255.
    QByteArray mixed(99, ' ');
    mixed[1] = char(0xFF);  // position 2: even
    mixed[2] = 'a';         // position 3: third
    mixed[5] = 'b';         // position 6: even and third
    const HistorySums sums = HistoryLineSums(mixed);
    // 96 of the 99 bytes stay spaces. Of the 49 even positions, 2 and 6 are changed, leaving 47
    // spaces; of the 33 third positions, 3 and 6 are changed, leaving 31. Position 6 adds 'b' to
    // all three sums.
    EXPECT_EQ(sums.all, 96 * 32 + 255 + 97 + 98);
    EXPECT_EQ(sums.even, 47 * 32 + 255 + 98);
    EXPECT_EQ(sums.third, 31 * 32 + 97 + 98);
}

// Field by field: what a record puts at which positions.
TEST(HistoryLine, FieldsAtTheirPositions) {
    // The positions below are 1-based; the mid() calls further down use 0-based offsets.
    struct Case {
        HisStr record;
        const char* name;    // 16-66
        const char* deals;   // 67-69
        const char* result;  // 70-79
        const char* rating;  // 80-89
        const char* kind;    // 90-99
    };
    // This name is longer than 51 characters and is cut to 51, and deals of 1234 are written as
    // 999, the most three digits hold.
    const QString longName = QStringLiteral("Bernhard-Maximilian von und zu Hohenzollern-Sigmaringen");
    const Case cases[] = {
        {Record("Ann", 12, 340, 1.25, AcLocal), "Ann", " 12", "       340", "      1,25", "L#########"},
        {Record("Bob", 300, -75, -0.5, AcRated), "Bob", "300", "       -75", "     -0,50", "A#########"},
        {Record("Kim", 30, 0, 0.0, AcTournament), "Kim", " 30", "         0", "      0,00", "T#########"},
        {Record("Ann/Bob/Kim/Lee", 7, 16, 12.3, AcLan), "Ann/Bob/Kim/Lee", "  7", "        16", "     12,30", "N#########"},
        {Record(longName, 1234, 5, 0.05), "Bernhard-Maximilian von und zu Hohenzollern-Sigmari", "999", "         5",
         "      0,05", "L#########"},
    };
    // Each line holds a 5-character time, a 10-character date, the name left-aligned in 51, then
    // deals, result and rating right-aligned. The kind letter is padded with '#', and the check
    // field starts at byte 99 and covers the 99 bytes before it.
    for (const Case& c : cases) {
        const QByteArray line = HistoryRecordLine(c.record, FixedClock());
        ASSERT_EQ(line.size(), HistoryRecordLength) << c.name;
        EXPECT_EQ(line.mid(0, 5), "09:05");
        EXPECT_EQ(line.mid(5, 10), "07.03.2024");
        EXPECT_EQ(line.mid(15, 51), QByteArray(c.name).leftJustified(51, ' '));
        EXPECT_EQ(line.mid(66, 3), c.deals) << c.name;
        EXPECT_EQ(line.mid(69, 10), c.result) << c.name;
        EXPECT_EQ(line.mid(79, 10), c.rating) << c.name;
        EXPECT_EQ(line.mid(89, 10), c.kind) << c.name;
        EXPECT_EQ(line.mid(99), HistoryCheckField(line)) << c.name;
    }
}

// The time takes the clock's separator ("." here). The date uses the system locale's long format,
// is converted to single-byte text, and is cut to ten bytes so the line keeps its length.
TEST(HistoryLine, TimeUsesTwoDigitsAndTheSeparatorDateIsCutToTen) {
    HistoryClock clock{QDateTime(QDate(2024, 12, 31), QTime(23, 59)), QStringLiteral("."),
                                QStringLiteral("dddd d MMMM yyyy")};
    const QByteArray line = HistoryRecordLine(Record("Ann"), clock);
    EXPECT_EQ(line.mid(0, 5), "23.59");
    EXPECT_EQ(line.size(), HistoryRecordLength);
    EXPECT_EQ(line.mid(5, 10), EncodeAnsi(QLocale::system().toString(QDate(2024, 12, 31), clock.dateFormat)).left(10));
}

// Each Cyrillic letter fits in one byte, so the 11-character name takes exactly bytes 15 to 25.
TEST(HistoryLine, NamesOutsideLatinKeepOneCharacterPerByteOrWholeEscapes) {
    const QByteArray cyrillic = HistoryRecordLine(Record(QString::fromUtf8("Иван Петров")), FixedClock());
    ASSERT_EQ(cyrillic.size(), HistoryRecordLength);
    EXPECT_EQ(DecodeAnsi(cyrillic.mid(15, 11)), QString::fromUtf8("Иван Петров"));

    // Each Chinese character becomes "&#NNNNN;" (8 bytes): six fit in 51, the seventh is left out
    // whole rather than cut into a broken escape.
    const QString chinese = QString::fromUtf8("张伟张伟张伟张伟");
    const QByteArray line = HistoryRecordLine(Record(chinese), FixedClock());
    ASSERT_EQ(line.size(), HistoryRecordLength);
    EXPECT_EQ(ParseHistoryLine(line).player, chinese.left(6));

    // A name with CR LF in it must not split the record across lines or change its length.
    const QByteArray broken = HistoryRecordLine(Record("two\r\nlines"), FixedClock());
    EXPECT_FALSE(broken.contains('\n'));
    EXPECT_EQ(broken.size(), HistoryRecordLength);
}

// The trailer is "$h}" followed by '#' up to byte 99, then its own check field like a record's.
TEST(HistoryLine, TrailerAndTotals) {
    const QByteArray trailer = HistoryTrailerLine();
    ASSERT_EQ(trailer.size(), HistoryRecordLength);
    EXPECT_TRUE(trailer.startsWith("$h}####"));
    EXPECT_EQ(trailer.mid(3, 96), QByteArray(96, '#'));
    EXPECT_EQ(trailer.mid(99), HistoryCheckField(trailer));

    const QList<QByteArray> records = {HistoryRecordLine(Record("Ann"), FixedClock()),
                                       HistoryRecordLine(Record("Bob", 3, -4, 0.5, AcLan), FixedClock())};
    // The totals line adds up the three 5-digit sums of every record and the trailer into three
    // 10-digit fields.
    const QByteArray totals = HistoryTotalsLine(records, trailer);
    ASSERT_EQ(totals.size(), HistoryTotalsLength);
    std::int64_t expected[3] = {0, 0, 0};
    for (const QByteArray& line : {records[0], records[1], trailer})
        for (int i = 0; i < 3; ++i) expected[i] += line.mid(99 + 5 * i, 5).toInt();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(totals.mid(10 * i, 10).toLongLong(), expected[i]) << i;
}

// Writing into a missing folder creates the folder and file 1. The file holds the record, the
// trailer and the totals, each ended by CR LF.
TEST_F(HistoryFolderTest, FirstRecordCreatesTheFolderAndFileOne) {
    ASSERT_FALSE(QDir(Folder()).exists());
    ASSERT_TRUE(Write(Record("Ann")));
    EXPECT_TRUE(QFileInfo(FilePath(1)).fileName() == "Vardle_I0001.hst");
    const QByteArray bytes = ReadBytes(1);
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = Lines(1);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), HistoryRecordLength);
    EXPECT_TRUE(lines[1].startsWith("$h}"));
    EXPECT_EQ(lines[2].size(), HistoryTotalsLength);

    const HistoryFileCheck check = CheckHistoryFile(Folder(), 1);
    EXPECT_TRUE(check.valid) << check.problem.toStdString();
    ASSERT_EQ(check.recordLines.size(), 1);
    EXPECT_EQ(ParseHistoryLine(check.recordLines[0]).player, "Ann");
}

// New records go in before the trailer, so 3 records make 5 lines and all stay in file 1.
TEST_F(HistoryFolderTest, LaterRecordsAppendInOrder) {
    for (const char* name : {"Ann", "Bob", "Kim"}) ASSERT_TRUE(Write(Record(name)));
    const HistoryFileCheck check = CheckHistoryFile(Folder(), 1);
    ASSERT_TRUE(check.valid);
    const QList<HistoryEntry> entries = HistoryEntries(check);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].player, "Ann");
    EXPECT_EQ(entries[2].player, "Kim");
    EXPECT_EQ(entries[1].kind, QLatin1Char('L'));
    EXPECT_EQ(Lines(1).size(), 5);
    EXPECT_FALSE(QFileInfo::exists(FilePath(2)));
}

// A file holding HistoryRecordsPerFile records is left untouched and the record starts file 2. A
// file one record short takes the record itself, and file 2 keeps its one record.
TEST_F(HistoryFolderTest, FullFileIsPassedOver) {
    FillFile(1, HistoryRecordsPerFile);
    ASSERT_TRUE(CheckHistoryFile(Folder(), 1).valid);
    const QByteArray before = ReadBytes(1);
    ASSERT_TRUE(Write(Record("Next")));
    EXPECT_EQ(ReadBytes(1), before);
    EXPECT_EQ(CheckHistoryFile(Folder(), 2).recordLines.size(), 1);
    EXPECT_EQ(ValidHistoryFiles(Folder()), QList<int>({1, 2}));

    FillFile(1, HistoryRecordsPerFile - 1);
    ASSERT_TRUE(Write(Record("Last")));
    EXPECT_EQ(CheckHistoryFile(Folder(), 1).recordLines.size(), HistoryRecordsPerFile);
    EXPECT_EQ(CheckHistoryFile(Folder(), 2).recordLines.size(), 1);
}

// Byte 20 lies in the name field (0-based bytes 15 to 65). A damaged file gives no record lines,
// and the next write replaces it with a new file holding only the new record, so the earlier
// records are gone.
TEST_F(HistoryFolderTest, ChangedCharacterMakesTheFileInvalidAndTheNextRecordReplacesIt) {
    ASSERT_TRUE(Write(Record("Ann")));
    ASSERT_TRUE(Write(Record("Bob")));
    QByteArray bytes = ReadBytes(1);
    bytes[20] = 'X';  // inside the first player's name
    WriteBytes(1, bytes);
    const HistoryFileCheck check = CheckHistoryFile(Folder(), 1);
    EXPECT_FALSE(check.valid);
    EXPECT_TRUE(check.recordLines.isEmpty());
    EXPECT_TRUE(ValidHistoryFiles(Folder()).isEmpty());

    ASSERT_TRUE(Write(Record("Kim")));
    const HistoryFileCheck replaced = CheckHistoryFile(Folder(), 1);
    ASSERT_TRUE(replaced.valid);
    ASSERT_EQ(replaced.recordLines.size(), 1);
    EXPECT_EQ(ParseHistoryLine(replaced.recordLines[0]).player, "Kim");
}

// The list of valid files stops at the first invalid one. Once file 1 is rewritten as valid, file
// 2 is listed again with its three records unchanged.
TEST_F(HistoryFolderTest, DamagedFileOneEndsTheListEvenWithAValidFileTwo) {
    FillFile(2, 3);
    WriteBytes(1, "not a history\r\n");
    EXPECT_TRUE(ValidHistoryFiles(Folder()).isEmpty());
    ASSERT_TRUE(Write(Record("Ann")));
    EXPECT_EQ(ValidHistoryFiles(Folder()), QList<int>({1, 2}));
    EXPECT_EQ(CheckHistoryFile(Folder(), 2).recordLines.size(), 3);
}

// Ways a file can be damaged, each from a sound two-record file.
TEST_F(HistoryFolderTest, DamagedFiles) {
    struct Case {
        const char* what;
        std::function<void(QList<QByteArray>&)> damage;
        bool valid;
    };
    const Case cases[] = {
        {"sound", [](QList<QByteArray>&) {}, true},
        {"record line one character short", [](QList<QByteArray>& l) { l[0].chop(1); }, false},
        {"record line longer", [](QList<QByteArray>& l) { l[0] += "xyz"; }, true},
        {"character of the trailer", [](QList<QByteArray>& l) { l[2][50] = '*'; }, false},
        {"no trailer", [](QList<QByteArray>& l) { l.removeAt(2); }, false},
        {"no totals line", [](QList<QByteArray>& l) { l.removeLast(); }, false},
        {"totals line short", [](QList<QByteArray>& l) { l[3].chop(1); }, false},
        {"totals not digits", [](QList<QByteArray>& l) { l[3][0] = ' '; }, false},
        {"totals one more", [](QList<QByteArray>& l) { l[3][29] = l[3][29] == '9' ? '8' : l[3][29] + 1; }, false},
        {"rating of a record", [](QList<QByteArray>& l) { l[1][85] = '7'; }, false},
        {"a record removed", [](QList<QByteArray>& l) { l.removeFirst(); }, false},
        // Validity rests on the characters the sums cover; a record's own check field is not reread.
        {"check field of a record", [](QList<QByteArray>& l) { l[0][100] = '9'; }, true},
        {"empty file", [](QList<QByteArray>& l) { l.clear(); }, false},
    };
    // Each case starts from a sound file: the empty piece after the last '\n' is dropped, each
    // line's '\r' is cut off, the damage is applied, and the lines are joined again with CR LF.
    for (const Case& c : cases) {
        const QList<QByteArray> records = {HistoryRecordLine(Record("Ann"), FixedClock()),
                                           HistoryRecordLine(Record("Bob"), FixedClock())};
        QList<QByteArray> lines = HistoryFileBytes(records).split('\n');
        lines.removeLast();
        for (QByteArray& line : lines) line.chop(1);
        c.damage(lines);
        QByteArray bytes;
        for (const QByteArray& line : lines) bytes += line + "\r\n";
        WriteBytes(1, bytes);
        const HistoryFileCheck check = CheckHistoryFile(Folder(), 1);
        EXPECT_EQ(check.valid, c.valid) << c.what << ": " << check.problem.toStdString();
        if (!c.valid) {
            EXPECT_FALSE(check.problem.isEmpty()) << c.what;
        }
    }
}

// A missing file reports that it does not exist, and a folder carrying the file's name is not
// valid either.
TEST_F(HistoryFolderTest, MissingFileAndFolderInPlaceOfAFile) {
    const HistoryFileCheck missing = CheckHistoryFile(Folder(), 1);
    EXPECT_FALSE(missing.exists);
    EXPECT_FALSE(missing.valid);
    QDir().mkpath(FilePath(1));  // a folder named Vardle_I0001.hst
    EXPECT_FALSE(CheckHistoryFile(Folder(), 1).valid);
    // Not damage the record could replace: it is passed over, and the next file takes the record.
    EXPECT_TRUE(Write(Record("Ann")));
    EXPECT_TRUE(QFileInfo(FilePath(1)).isDir());
    EXPECT_TRUE(CheckHistoryFile(Folder(), 2).valid);
}

// A plain file at the folder's path means the folder cannot be made, so the write reports failure.
TEST_F(HistoryFolderTest, FolderThatCannotBeMadeFails) {
    QFile blocker(Folder());  // a plain file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(Write(Record("Ann")));
}

// The size limit is the current file size, so a file with one more record cannot be written. The
// old file must stay as it was, and no other file may be left in the folder.
TEST_F(HistoryFolderTest, FailedWriteKeepsTheOldFileByteForByte) {
    ASSERT_TRUE(Write(Record("Ann")));
    ASSERT_TRUE(Write(Record("Bob")));
    const QByteArray before = ReadBytes(1);
    {
        testing::FileSizeLimit limit(static_cast<rlim_t>(before.size()));
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(Write(Record("Kim")));
    }
    EXPECT_EQ(ReadBytes(1), before);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList({"Vardle_I0001.hst"}));
}

// Kind letters map to their words, and file numbers are written with four zero-padded digits.
TEST(HistoryKind, WordsOfTheKindCharacter) {
    EXPECT_EQ(HistoryKindWord('L'), "Local");
    EXPECT_EQ(HistoryKindWord('N'), "Net");
    EXPECT_EQ(HistoryKindWord('A'), "Account");
    EXPECT_EQ(HistoryKindWord('T'), "Tourney");
    EXPECT_EQ(HistoryFileName(1), "Vardle_I0001.hst");
    EXPECT_EQ(HistoryFileName(9999), "Vardle_I9999.hst");
}

}  // namespace
}  // namespace vardle
