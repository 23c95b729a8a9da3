#pragma once
// TFHistory: the modal history window of the main menu's "History" button. A list of the valid
// history files on the left, the records of the chosen file as a table on the right.
//
//     TFHistory dialog(window);
//     Services().RunModal(dialog);
#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QTableWidget;
class QWidget;

namespace vardle {

class TQelCardsButton;

class TFHistory : public QDialog {
    Q_OBJECT
public:
    // `folder` is the History folder (the program's own unless a test gives another).
    explicit TFHistory(QWidget* parent = nullptr, const QString& folder = QString());

    QListWidget* FileList() const { return fileList_; }
    QTableWidget* Grid() const { return grid_; }
    TQelCardsButton* OkButton() const { return ok_; }
    // The file shown, 0 for none.
    int ShownFile() const { return shownFile_; }
    // Shows file `number` as a click on its list item does.
    void ShowFile(int number);

    // The file chosen in the last window of this run (0 before the first opening); tests reset it.
    static int RememberedFile();
    static void ForgetRememberedFile();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void FillFileList();
    void SetHeadings();
    void FillGrid(int number);
    void FitColumns();
    void FitWindow();

    QString folder_;
    QString title_;
    QList<int> files_;
    int shownFile_ = 0;
    QListWidget* fileList_ = nullptr;
    QTableWidget* grid_ = nullptr;
    TQelCardsButton* ok_ = nullptr;
};

}  // namespace vardle
