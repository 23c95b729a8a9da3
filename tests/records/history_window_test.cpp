// The history window: its file list, the table of a file, the file kept between openings, and
// its texts in more than one language.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

#include "extras/language.h"
#include "records/windows/history_window.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "tests/support/gui_app.h"
#include "tests/records/history_fixture.h"

namespace vardle {
namespace {

using testing::FixedClock;
using testing::Record;

// The window remembers the file it showed between openings, so each test first forgets it; the
// language setting is global and is put back after each test.
class HistoryWindowTest : public testing::HistoryFolderTest {
protected:
    void SetUp() override {
        testing::HistoryFolderTest::SetUp();
        testing::EnsureWidgetApplication();
        TFHistory::ForgetRememberedFile();
        savedLanguage_ = CurrentSettings().Language;
    }
    void TearDown() override { CurrentSettings().Language = savedLanguage_; }

    // Writes a valid file of these records directly, without going through the writer.
    void WriteRecords(int number, const QList<HisStr>& records) const {
        QList<QByteArray> lines;
        for (const HisStr& r : records) lines.append(HistoryRecordLine(r, FixedClock()));
        WriteBytes(number, HistoryFileBytes(lines));
    }

    std::uint8_t savedLanguage_ = 0;
};

// With no valid files, the list holds a single disabled entry in the current language, the table
// is empty, and the shown file number is 0.
TEST_F(HistoryWindowTest, NoFilesDisablesTheList) {
    struct Case {
        int language;
        const char* text;
    };
    for (const Case& c : {Case{LangEnglish, "No History Files"}, Case{LangGerman, "Keine Verlaufsdateien"},
                          Case{LangChinese, "没有历史文件"}}) {
        SCOPED_TRACE(c.language);
        CurrentSettings().Language = static_cast<std::uint8_t>(c.language);
        TFHistory window(nullptr, Folder());
        ASSERT_EQ(window.FileList()->count(), 1);
        EXPECT_EQ(window.FileList()->item(0)->text(), QString::fromUtf8(c.text));
        EXPECT_FALSE(window.FileList()->isEnabled());
        EXPECT_EQ(window.Grid()->rowCount(), 0);
        EXPECT_EQ(window.ShownFile(), 0);
    }
}

// File 3 is damaged, so file 4 after it is never listed, and the window opens on the last listed
// file, file 2.
TEST_F(HistoryWindowTest, ListsValidFilesAndShowsTheLastOne) {
    WriteRecords(1, {Record("Ann"), Record("Bob")});
    WriteRecords(2, {Record("Kim", 300, -75, -0.5, AcLan), Record("Lee", 30, 10, 0.2, AcRated),
                     Record("Max", 30, 5, 0.1, AcTournament)});
    WriteBytes(3, "damaged\r\n");
    WriteRecords(4, {Record("Unreachable")});  // after a damaged file: not listed

    TFHistory window(nullptr, Folder());
    ASSERT_EQ(window.FileList()->count(), 2);
    EXPECT_TRUE(window.FileList()->item(0)->text().startsWith("File I0001 "));
    EXPECT_TRUE(window.FileList()->item(1)->text().startsWith("File I0002 "));
    EXPECT_EQ(window.ShownFile(), 2);

    QTableWidget* grid = window.Grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(0, 0)->text(), "09:05");
    EXPECT_EQ(grid->item(0, 1)->text(), "07.03.2024");
    EXPECT_EQ(grid->item(0, 2)->text(), "Kim");
    EXPECT_EQ(grid->item(0, 3)->text(), "300");
    EXPECT_EQ(grid->item(0, 4)->text(), "-75");
    EXPECT_EQ(grid->item(0, 5)->text(), "-0,50");
    // The result column is coloured by kind: Net green, Account red, Tourney blue.
    const QString kinds[] = {"Net", "Account", "Tourney"};
    const QColor colours[] = {QColor(0, 128, 0), QColor(255, 0, 0), QColor(0, 0, 255)};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(grid->item(row, 6)->text(), kinds[row]);
        EXPECT_EQ(grid->item(row, 4)->foreground().color(), colours[row]) << row;
    }
    EXPECT_TRUE(grid->item(0, 2)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(grid->item(0, 3)->textAlignment() & Qt::AlignHCenter);
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);

    window.ShowFile(1);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 2)->text(), "Bob");
    EXPECT_EQ(grid->item(1, 6)->text(), "Local");
    // A Local record keeps the palette's ordinary text colour.
    EXPECT_EQ(grid->item(1, 2)->foreground().color(), window.palette().color(QPalette::Text));
}

// With only one record, the table allows no selection.
TEST_F(HistoryWindowTest, OneRecordHasNoCurrentRow) {
    WriteRecords(1, {Record("Ann")});
    TFHistory window(nullptr, Folder());
    EXPECT_EQ(window.Grid()->rowCount(), 1);
    EXPECT_EQ(window.Grid()->selectionMode(), QAbstractItemView::NoSelection);
}

// The file chosen with ShowFile is shown again by the next window, as long as it stays in the
// list. Once file 1 is damaged the list is empty and nothing is shown.
TEST_F(HistoryWindowTest, LaterOpeningsKeepTheChosenFileWhileItLasts) {
    WriteRecords(1, {Record("Ann")});
    WriteRecords(2, {Record("Bob")});
    {
        TFHistory first(nullptr, Folder());
        EXPECT_EQ(first.ShownFile(), 2);
        first.ShowFile(1);
    }
    {
        TFHistory second(nullptr, Folder());
        EXPECT_EQ(second.ShownFile(), 1);
        EXPECT_EQ(second.Grid()->item(0, 2)->text(), "Ann");
    }
    // File 1 damaged: the list ends before it and the window shows nothing.
    WriteBytes(1, "x\r\n");
    TFHistory third(nullptr, Folder());
    EXPECT_EQ(third.ShownFile(), 0);
    EXPECT_FALSE(third.FileList()->isEnabled());
}

// For every language, the title and the seven headings come from entries 401 to 408 of the
// language table. Each heading, measured in bold, must fit its column, the columns must fit the
// table's viewport, and the table must fit the window. A picture is saved for German and Japanese
// only when the screenshot folder is set.
TEST_F(HistoryWindowTest, TextsComeFromTheLanguageTableAndFit) {
    WriteRecords(1, {Record("Ann", 12, 340, 1.25), Record(QString::fromUtf8("Иван/Пётр/Mr.X/Ann"), 7, -16, -0.8, AcLan)});
    for (int language = 0; language < LanguageCount; ++language) {
        CurrentSettings().Language = static_cast<std::uint8_t>(language);
        TFHistory window(nullptr, Folder());
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.windowTitle(), LangText(401, language));
        QTableWidget* grid = window.Grid();
        for (int column = 0; column < 7; ++column) {
            const QString heading = grid->horizontalHeaderItem(column)->text();
            EXPECT_EQ(heading, LangText(402 + column, language));
            QFont bold = grid->font();
            bold.setBold(true);
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(heading), grid->columnWidth(column)) << language << " " << column;
        }
        const int columnsWidth = grid->horizontalHeader()->length();
        EXPECT_LE(columnsWidth, grid->viewport()->width()) << language;
        EXPECT_LE(grid->geometry().right(), window.width());
        EXPECT_EQ(window.OkButton()->text(), "Ok");
        if (language == LangGerman || language == LangJapanese) {
            const QImage shot = testing::Screenshot(window, QStringLiteral("history_lang%1.png").arg(language));
            EXPECT_EQ(shot.size(), window.size() * shot.devicePixelRatio());
        }
    }
}

// Ok accepts the dialog and hides it.
TEST_F(HistoryWindowTest, OkCloses) {
    TFHistory window(nullptr, Folder());
    window.show();
    window.OkButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace vardle
