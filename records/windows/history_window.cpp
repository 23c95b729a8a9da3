/*
 * A modal dialog that lists history files on the left and shows the records of the chosen file in
 * a seven-column grid on the right. The constructor builds the controls, sets the headings, fills
 * the list and sizes the window. Every choice of file goes through ShowFile, which stores the
 * number in the file-scope rememberedFile so that the next window opens on the same file. It then
 * fills the grid, fits the columns and only then fits the window, because FitWindow adds up the
 * column widths. The purple design is read from the settings each time the controls are built or
 * the grid is filled.
 */
#include "records/windows/history_window.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <array>

#include "records/history.h"
#include "records/windows/history_heading.h"
#include "records/settings.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

// Language rows of the window.
constexpr int TitleRow = 401;
constexpr int NoHistoryFilesRow = 409;
constexpr std::array<int, 7> HeadingRows{402, 403, 404, 405, 406, 407, 408};
// The least widths of the seven columns; a column grows when its heading or a value needs more.
constexpr std::array<int, 7> ColumnWidths{45, 65, 210, 45, 55, 55, 80};
constexpr int PlayerColumn = 2;

constexpr int Margin = 10;
constexpr int BandTop = 8;
constexpr int BandHeight = 56;
// Controls start 10 px below the band: 8 + 56 + 10 = 74.
constexpr int ControlsTop = BandTop + BandHeight + 10;
constexpr int ControlsHeight = 330;
constexpr int FileListLeastWidth = 170;
constexpr int OkWidth = 100;
constexpr int OkHeight = 30;

// Shared by every window for the life of the program; 0 stands for no file, since FillGrid reads
// only numbers above 0.
int rememberedFile = 0;

bool PurpleDesign() { return CurrentSettings().AuxDesignPurple != 0; }

// Records of kinds N, A and T get their own colour; any other kind keeps `normal`.
QColor KindColour(QChar kind, const QColor& normal) {
    switch (kind.unicode()) {
    case 'N': return QColor(0, 128, 0);
    case 'A': return QColor(255, 0, 0);
    case 'T': return QColor(0, 0, 255);
    default: return normal;
    }
}

QFont GridFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

}  // namespace

int TFHistory::RememberedFile() { return rememberedFile; }
void TFHistory::ForgetRememberedFile() { rememberedFile = 0; }

TFHistory::TFHistory(QWidget* parent, const QString& folder)
    : QDialog(parent), folder_(folder.isEmpty() ? HistoryFolder() : folder) {
    setModal(true);
    title_ = UiText(TitleRow);
    setWindowTitle(title_);
    BuildControls();
    // The headings must exist before FillFileList, because FitColumns reads each horizontal header
    // item's text.
    SetHeadings();
    FillFileList();
    FitWindow();
}

void TFHistory::BuildControls() {
    const bool purple = PurpleDesign();
    QPalette palette = this->palette();
    if (purple) palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    fileList_ = new QListWidget(this);
    fileList_->setFont(GridFont());
    connect(fileList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ShowFile(item->data(Qt::UserRole).toInt()); });

    grid_ = new QTableWidget(0, static_cast<int>(HeadingRows.size()), this);
    grid_->setFont(GridFont());
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    // The scroll bar is always shown, so FitWindow can count its width whatever the number of
    // rows.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QString headingColour = purple ? QStringLiteral("rgb(255,255,0)") : QStringLiteral("rgb(128,0,0)");
    const QString headingGround = purple ? QStringLiteral("rgb(60,0,60)") : QStringLiteral("rgb(255,250,215)");
    grid_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: %1; background: %2; font-weight: bold; padding: 2px;"
                       " border: 1px solid rgb(200,180,150); }")
            .arg(headingColour, headingGround));

    ok_ = new TQelCardsButton(QStringLiteral("Ok"), this);
    ok_->SetColorSB(DRed);
    ok_->SetFontColor(Qt::white);
    ok_->SetColorMouse(QColor(255, 255, 0));
    ok_->SetHeightSB(D30);
    // Being the default button, Ok also takes Enter.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void TFHistory::SetHeadings() {
    QStringList headings;
    for (int row : HeadingRows) headings << UiText(row);
    grid_->setHorizontalHeaderLabels(headings);
}

void TFHistory::FillFileList() {
    files_ = ValidHistoryFiles(folder_);
    fileList_->clear();
    // With no files, a placeholder is shown and the grid is emptied through FillGrid(0); ShowFile
    // is skipped, so shownFile_ and rememberedFile are left as they are.
    if (files_.isEmpty()) {
        fileList_->addItem(UiText(NoHistoryFilesRow));
        fileList_->setEnabled(false);
        FillGrid(0);
        FitColumns();
        return;
    }
    for (int number : files_) {
        const HistoryFileCheck check = CheckHistoryFile(folder_, number);
        auto* item = new QListWidgetItem(
            QStringLiteral("File I%1 %2").arg(number, 4, 10, QLatin1Char('0')).arg(HistoryFileDateText(check.lastChange)));
        item->setData(Qt::UserRole, number);
        fileList_->addItem(item);
    }
    // The remembered file is reopened if it is still valid, otherwise the last file in the list.
    const int chosen = files_.contains(rememberedFile) ? rememberedFile : files_.last();
    ShowFile(chosen);
}

void TFHistory::ShowFile(int number) {
    shownFile_ = number;
    rememberedFile = number;
    const qsizetype index = files_.indexOf(number);
    // A number not in files_ leaves the list's current row as it was.
    if (index >= 0) fileList_->setCurrentRow(static_cast<int>(index));
    FillGrid(number);
    FitColumns();
    FitWindow();
}

void TFHistory::FillGrid(int number) {
    // A number of 0 or less reads an empty check, which gives no entries.
    const HistoryFileCheck check = number > 0 ? CheckHistoryFile(folder_, number) : HistoryFileCheck{};
    const QList<HistoryEntry> entries = HistoryEntries(check);
    const QColor normal = PurpleDesign() ? QColor(255, 255, 255) : palette().color(QPalette::Text);
    // Old items are cleared before the row count is set, and every cell is filled below, so
    // FitColumns always finds an item.
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const HistoryEntry& e = entries[row];
        const std::array<QString, 7> texts{e.time.trimmed(), e.date.trimmed(), e.player, e.deals.trimmed(),
                                           e.result.trimmed(), e.rating.trimmed(), HistoryKindWord(e.kind)};
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setForeground(KindColour(e.kind, normal));
            // Only the player column is left-aligned; the other columns are centred.
            item->setTextAlignment(column == PlayerColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            grid_->setItem(row, column, item);
        }
    }
    // The current row is marked only when there is more than one record to move between.
    const bool several = entries.size() > 1;
    grid_->setSelectionMode(several ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (several) grid_->selectRow(0);
}

void TFHistory::FitColumns() {
    const QFontMetrics cells(grid_->font());
    QFont headingFont = grid_->font();
    headingFont.setBold(true);
    const QFontMetrics headings(headingFont);
    for (int column = 0; column < grid_->columnCount(); ++column) {
        // Headings are measured in bold, as the header style sheet draws them; a heading 50 px
        // wide needs 64, which beats the least width of 45.
        int width = std::max(ColumnWidths[column], headings.horizontalAdvance(grid_->horizontalHeaderItem(column)->text()) + 14);
        for (int row = 0; row < grid_->rowCount(); ++row)
            width = std::max(width, cells.horizontalAdvance(grid_->item(row, column)->text()) + 10);
        grid_->setColumnWidth(column, width);
    }
}

void TFHistory::FitWindow() {
    const QFontMetrics metrics(fileList_->font());
    int listWidth = FileListLeastWidth;
    for (int i = 0; i < fileList_->count(); ++i)
        listWidth = std::max(listWidth, metrics.horizontalAdvance(fileList_->item(i)->text()) + 30);
    // The grid's width is two frames and the scroll bar plus every column.
    int gridWidth = 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < grid_->columnCount(); ++column) gridWidth += grid_->columnWidth(column);

    fileList_->setGeometry(Margin, ControlsTop, listWidth, ControlsHeight);
    grid_->setGeometry(2 * Margin + listWidth, ControlsTop, gridWidth, ControlsHeight);
    // Three margins sit left, between and right; a list of 170 and a grid of 500 give 700.
    const int width = 3 * Margin + listWidth + gridWidth;
    // Ok sits at 74 + 330 + 12 = 416, so the window is 416 + 30 + 12 = 458 high.
    const int okTop = ControlsTop + ControlsHeight + 12;
    ok_->setGeometry((width - OkWidth) / 2, okTop, OkWidth, OkHeight);
    // The size is fixed again on each ShowFile, as the widths of the list and the columns change.
    setFixedSize(width, okTop + OkHeight + 12);
}

void TFHistory::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    QFont font;
    font.setPixelSize(30);
    font.setBold(true);
    // The band is painted after the base dialog, so it covers the background across the width less
    // both margins.
    PaintTitleBand(painter, QRect(Margin, BandTop, width() - 2 * Margin, BandHeight), title_, font);
}

void TFHistory::showEvent(QShowEvent* event) {
    ApplyNewButtons(this);
    // Focus goes to Ok after ApplyNewButtons has run on the dialog.
    ok_->setFocus();
    QDialog::showEvent(event);
}

}  // namespace vardle
