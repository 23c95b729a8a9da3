#pragma once
// The World Top Ten: the view of the world tables (TFormServerRead, "World Top Ten") and the
// dialog that posts a finished cycle to them (TFormServerWrite).
//
//   OpenWorldTopTen(window, session, http);       // main menu: table 3 unless 2, 3 or 4 was chosen before
//   OpenWorldTopTenOn(window, session, http, 6);  // a given table (the local Top Ten, the tournament's)
//   PostCycleResult(window, total);     // after a cycle of 300 deals against the computer
#include <QDialog>
#include <QList>
#include <QPixmap>

class QLabel;
class QTimer;

namespace vardle {
class TQelCardsButton;
class ClubHeading;
}

namespace vardle::club {

struct ClubSession;
class ClubHttp;

// The seven tables and their headings.
inline constexpr int WorldTableCount = 7;
QString WorldTableHeading(int table);
// The table number a view table reads from the records script (0 for the others).
int ServerTableOf(int viewTable);

// One line of a table as the view paints it.
struct WorldLine {
    QString place;
    QPixmap flag;
    QPixmap face;
    QString nick;
    QString where;
    QString value;
};

// The painted lines of one area, or "No Connect".
class WorldLines : public QWidget {
    Q_OBJECT
public:
    // `podium`: the first three lines in red.
    WorldLines(int rows, QWidget* parent = nullptr, bool podium = true);
    void SetLines(const QList<WorldLine>& lines);
    void SetNoConnect();
    const QList<WorldLine>& Lines() const { return lines_; }
    bool NoConnect() const { return noConnect_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rows_;
    bool podium_;
    QList<WorldLine> lines_;
    bool noConnect_ = false;
};

class TFormServerRead : public QDialog {
    Q_OBJECT
public:
    TFormServerRead(QWidget* parent, ClubSession& session, ClubHttp& http, int table);
    int Table() const { return table_; }
    // Shows a table with all its reads.
    void ShowTable(int table);
    void Refresh() { ShowTable(table_); }
    WorldLines* Rows() const { return rows_; }
    WorldLines* OwnRows() const { return own_; }
    QLabel* CountLine() const { return count_; }
    QLabel* TableTitle() const { return title_; }
    TQelCardsButton* RefreshButton() const { return refresh_; }
    TQelCardsButton* PassportButton() const { return passport_; }
    QList<TQelCardsButton*> TableButtons() const { return tableButtons_; }
    // The tournament's measures (score, rating, games), shown with table 5.
    QList<TQelCardsButton*> MeasureButtons() const { return measureButtons_; }

private:
    void ShowServerTable(int table);
    void ShowTopTen();
    void ShowTournament();
    void ShowLocalClub(bool lanClub);
    void OpenPassport();
    void RefreshClick();

    ClubSession& session_;
    ClubHttp& http_;
    int table_ = 3;
    ClubHeading* heading_ = nullptr;
    QLabel* title_ = nullptr;
    WorldLines* rows_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* ownTitle_ = nullptr;
    WorldLines* own_ = nullptr;
    TQelCardsButton* refresh_ = nullptr;
    TQelCardsButton* passport_ = nullptr;
    TQelCardsButton* close_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QList<TQelCardsButton*> tableButtons_;
    QList<TQelCardsButton*> measureButtons_;
};

class TFormServerWrite : public QDialog {
    Q_OBJECT
public:
    TFormServerWrite(QWidget* parent, ClubSession& session, ClubHttp& http, int score);
    TQelCardsButton* SendButton() const { return send_; }
    TQelCardsButton* CloseButton() const { return close_; }
    bool Sent() const { return sent_; }
    int Place() const { return place_; }
    QLabel* PlaceLine() const { return placeLine_; }
    // Whether Send may be pressed now.
    bool SendAllowed() const;
    void SendClick();
    void EditPassport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Redraw();

    ClubSession& session_;
    ClubHttp& http_;
    int score_ = 0;
    int place_ = -1;
    bool sent_ = false;
    bool shownOnce_ = false;
    bool passportEdited_ = false;
    QLabel* nickLine_ = nullptr;
    QLabel* face_ = nullptr;
    QLabel* cityLine_ = nullptr;
    QLabel* flag_ = nullptr;
    QLabel* placeLine_ = nullptr;
    TQelCardsButton* passportButton_ = nullptr;
    TQelCardsButton* send_ = nullptr;
    TQelCardsButton* close_ = nullptr;
};

// Entry points of the main window.
void OpenWorldTopTen(QWidget* window, ClubSession& session, ClubHttp& http);
void OpenWorldTopTenOn(QWidget* window, ClubSession& session, ClubHttp& http, int table);
void PostCycleResult(QWidget* window, ClubSession& session, ClubHttp& http, int totalScore);

}  // namespace vardle::club
