#pragma once
// The tournament lobby TFTour4 ("WORLD ONLINE TOURNAMENT"): the own results, the server's status
// and welcome, ten tables of four seats, taking and leaving a seat. The connection to the
// tournament server belongs to the main window: the lobby says when a seat was taken or left, and
// hears when that connection failed.
//
//   TFTour4 lobby(window, session, http);
//   connect(&lobby, &TFTour4::seatTaken, ...);   // connect to host:port as tournament seat s
//   connect(&lobby, &TFTour4::seatLeft, ...);    // send "disA", close the connection
//   connection failed -> lobby.ConnectionFailed();
//   the first deal -> lobby.done(QDialog::Accepted);
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

#include "club/tournament_requests.h"

class QLabel;
class QTimer;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

struct ClubSession;

// The seat the player holds; table 0 when none.
struct HeldSeat {
    int table = 0;
    int seat = 0;
    bool Held() const { return table != 0; }
    bool Is(int t, int s) const { return table == t && seat == s; }
};

// What one seat button shows.
struct SeatButtonLook {
    QString caption;
    bool enabled = false;
    friend bool operator==(const SeatButtonLook&, const SeatButtonLook&) = default;
};
// The seat button of seat `seat` of table `tableNumber` while the server runs.
SeatButtonLook SeatButtonOf(const TQelTable_4& table, int tableNumber, int seat, const HeldSeat& held);
// The welcome text's point size by its length.
int WelcomePointSize(const QString& text);
// The seats that leaving `seat` clears after it: those after it up to seat 3.
QList<int> SeatsClearedOnLeaving(int seat);

class TFTour4 : public QDialog {
    Q_OBJECT
public:
    TFTour4(QWidget* parent, ClubSession& session, ClubHttp& http);

    // The connection to the tournament server failed: the one-second watch clears the seat.
    void ConnectionFailed() { connectionError_ = true; }
    // The game started on the held seat: it is held by the game now.
    void ForgetSeat() { held_ = HeldSeat(); }

    // Refreshes the own results and the tables (the button and the ten-second timer).
    void Refresh();
    void SeatClick(int table, int seat);
    // The one-second watch for a failed connection.
    void WatchConnection();

    const HeldSeat& Held() const { return held_; }
    const TourTables& Tables() const { return tables_; }
    const TQelClient& Own() const { return own_; }
    bool ServerRunning() const { return tablesRead_ && infoRead_ && info_.Running(); }
    QString ServerAddress() const { return tables_[0].IP; }
    int BasePort() const { return tables_[0].Port - 1; }
    TQelCardsButton* SeatButton(int table, int seat) const { return seatButtons_[table - 1][seat - 1]; }
    TQelCardsButton* RefreshButton() const { return refresh_; }
    TQelCardsButton* CloseButton() const { return close_; }
    TQelCardsButton* TopTenButton() const { return topTen_; }
    QLabel* StatusPicture() const { return status_; }
    QLabel* Welcome() const { return welcome_; }
    QLabel* PlaceLine() const { return place_; }

signals:
    void seatTaken(const QString& host, quint16 port, int table, int seat);
    void seatLeft();

public slots:
    void reject() override;

private:
    QWidget* MakeResults();
    QWidget* MakeTables();
    void BuildOwnRecord();
    void DrawResults();
    void DrawStatus();
    void DrawTables();
    void DrawTable(int table);
    void TakeSeat(int table, int seat);
    void LeaveSeat();
    // The lower seats of the table hold the own public address (and the server is not local).
    bool SameAddressAtTable(int table, int seat);
    void DropSeat(char formDigit, bool afterConnectionError, bool seatsAbove);
    void OpenTopTen();
    TournamentRequests Requests() const;

    ClubSession& session_;
    ClubHttp& http_;
    TourTables tables_;
    TourServerInfo info_;
    bool tablesRead_ = false;
    bool infoRead_ = false;
    TQelClient own_;
    HeldSeat held_;
    bool connectionError_ = false;
    std::array<std::array<TQelCardsButton*, 4>, TourTableCount> seatButtons_{};
    QLabel* nick_ = nullptr;
    QLabel* score_ = nullptr;
    QLabel* place_ = nullptr;
    QLabel* rating_ = nullptr;
    QLabel* games_ = nullptr;
    QLabel* city_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* welcome_ = nullptr;
    TQelCardsButton* refresh_ = nullptr;
    TQelCardsButton* close_ = nullptr;
    TQelCardsButton* topTen_ = nullptr;
    QTimer* refreshTimer_ = nullptr;
    QTimer* errorWatch_ = nullptr;
};

}  // namespace vardle::club
