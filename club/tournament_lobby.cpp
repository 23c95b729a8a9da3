/*
 * Runs the modal tournament lobby. It reads the tables and the server state through
 * TournamentRequests, then shows the own results, a status picture, a welcome line and a grid of
 * seat buttons. The constructor builds the widgets, reads the own record once and refreshes, then
 * starts a ten-second refresh timer and a one-second connection watch. held_ is shared by every
 * seat path: taking, leaving and dropping change it and emit seatTaken or seatLeft. While a seat
 * is held at a running server, the lobby cannot be refreshed or closed, and the top ten cannot be
 * opened.
 */
#include "club/tournament_lobby.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "club/club_http.h"
#include "club/club_pictures.h"
#include "club/club_session.h"
#include "club/tournament_pictures.h"
#include "club/tournament_top_ten.h"
#include "club/world_top_ten.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

// Each of these is used only as an argument to UiText, which returns the caption the lobby shows
// for it.
constexpr int RowNumberGames = 107, RowClose = 159, RowYourScore = 160, RowYourPlace = 161, RowNick = 164, RowCity = 166,
              RowMyResults = 197, RowRating = 217, RowRefresh = 254, RowGame = 412, RowClosedTrump = 521,
              RowSingleBank = 522, RowYes = 640, RowNo = 641, RowRules = 849, RowTakePlace = 1046, RowFree = 1047,
              RowConnectionError = 1048, RowSameAddress = 1050, RowLogOff = 1053;
// Ten seconds between automatic refreshes. Each refresh makes three reads: the own place, the
// tables and the server info.
constexpr int RefreshMs = 10000;
// A failure reported through ConnectionFailed is acted on at the next one-second tick.
constexpr int WatchMs = 1000;
// Used both for the label's fixed size and for the pixmap asked from TourPicture, so the picture
// fills the label exactly.
constexpr int StatusPictureSize = 48;
const char* const LobbyCaption = "WORLD ONLINE TOURNAMENT";

QString Latin(const char* text) { return QString::fromLatin1(text); }
QString ServerOff() { return Latin("Server Off"); }

// The rich-text tooltip of every table number and seat button: the rules caption in bold, then two
// "caption: answer" lines. Each text is HTML-escaped, so a character such as < in a caption shows
// literally.
QString RulesHint() {
    return QStringLiteral("<b>%1</b><br>%2: %3<br>%4: %5")
        .arg(UiText(RowRules).toHtmlEscaped(), UiText(RowClosedTrump).toHtmlEscaped(), UiText(RowYes).toHtmlEscaped(),
             UiText(RowSingleBank).toHtmlEscaped(), UiText(RowNo).toHtmlEscaped());
}

}  // namespace

// An occupied seat shows its holder's nick and score and is disabled. The exception is the
// player's own held seat among seats 1 to 3, which shows the log-off caption and stays enabled so
// a click can leave it. A free seat is enabled only when the seat before it is taken (seat 1
// always counts as such) and nothing is held. Example: seats 1 and 2 are taken and nothing is
// held. Seat 3 then shows the take-place caption, enabled, and seat 4 shows the free caption,
// disabled.
SeatButtonLook SeatButtonOf(const TQelTable_4& table, int tableNumber, int seat, const HeldSeat& held) {
    const TQelClient& holder = table.Seat(seat);
    if (!holder.Free()) {
        if (held.Is(tableNumber, seat) && seat <= 3) return {UiText(RowLogOff), true};
        return {holder.Nick + QStringLiteral(" : ") + QString::number(holder.Score), false};
    }
    const bool previousTaken = seat == 1 || !table.Seat(seat - 1).Free();
    return {UiText(previousTaken ? RowTakePlace : RowFree), previousTaken && !held.Held()};
}

// 55 or more characters give 20 points, 40 to 54 give 24, and anything shorter, empty included,
// gives 28. Example: a 45-character text is above 39 but not above 54, so it gets 24.
int WelcomePointSize(const QString& text) {
    if (text.size() > 54) return 20;
    if (text.size() > 39) return 24;
    return 28;
}

// Leaving seat 1 gives {2, 3} and leaving seat 2 gives {3}. Leaving seat 3 or 4 gives an empty
// list.
QList<int> SeatsClearedOnLeaving(int seat) {
    QList<int> seats;
    for (int s = seat + 1; s <= 3; ++s) seats << s;
    return seats;
}

TFTour4::TFTour4(QWidget* parent, ClubSession& session, ClubHttp& http)
    : QDialog(parent), session_(session), http_(http) {
    setModal(true);
    setWindowTitle(Latin(LobbyCaption));
    ApplyAuxDesign(this);
    auto* heading = new ClubHeading(this);
    heading->SetTitle(Latin(LobbyCaption));

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("GTour"));
    status_->setFixedSize(StatusPictureSize, StatusPictureSize);
    welcome_ = ClubLabel(this, QString(), 20, true);
    welcome_->setAlignment(Qt::AlignCenter);
    welcome_->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(12, 6, 12, 0);
    top->addWidget(status_);
    top->addWidget(welcome_, 1);

    refresh_ = ClubButton(UiText(RowRefresh), this);
    refresh_->setToolTip(UiText(RowNumberGames) + QStringLiteral(" 30"));
    topTen_ = ClubButton(QStringLiteral("Top 10"), this);
    close_ = ClubButton(UiText(RowClose), this);
    connect(refresh_, &QPushButton::clicked, this, &TFTour4::Refresh);
    connect(topTen_, &QPushButton::clicked, this, &TFTour4::OpenTopTen);
    // Close goes through the overridden reject, which refuses while a seat is held.
    connect(close_, &QPushButton::clicked, this, &TFTour4::reject);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 12);
    buttons->addWidget(refresh_);
    buttons->addStretch();
    buttons->addWidget(topTen_);
    buttons->addWidget(close_);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    body->addWidget(MakeResults());
    body->addWidget(MakeTables(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(top);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // own_ must exist before the first Refresh, since DrawResults asks for the place by
    // own_.Score. That first refresh runs before either timer starts.
    BuildOwnRecord();
    Refresh();
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(RefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &TFTour4::Refresh);
    refreshTimer_->start();
    errorWatch_ = new QTimer(this);
    errorWatch_->setInterval(WatchMs);
    connect(errorWatch_, &QTimer::timeout, this, &TFTour4::WatchConnection);
    errorWatch_->start();
}

// The six labels are created through pointers to their members, in display order, and DrawResults
// fills them on every refresh.
QWidget* TFTour4::MakeResults() {
    auto* box = new QGroupBox(UiText(RowMyResults), this);
    auto* column = new QVBoxLayout(box);
    for (QLabel** line : {&nick_, &score_, &place_, &rating_, &games_, &city_}) {
        *line = ClubLabel(box, QString(), 14, true);
        column->addWidget(*line);
    }
    column->addStretch();
    return box;
}

QWidget* TFTour4::MakeTables() {
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int t = 1; t <= TourTableCount; ++t) {
        auto* number = ClubLabel(area, QString::number(t) + u'.', 14, true);
        number->setToolTip(RulesHint());
        grid->addWidget(number, t - 1, 0);
        for (int s = 1; s <= TourSeatCount; ++s) {
            TQelCardsButton* button = ClubButton(QString(), area);
            button->setObjectName(QStringLiteral("Seat%1_%2").arg(t).arg(s));
            button->setMinimumWidth(150);
            button->setToolTip(RulesHint());
            // t and s are captured by value, so each button reports its own 1-based table and
            // seat. seatButtons_ stores the buttons 0-based, and its inner array has room for only
            // four seats.
            connect(button, &QPushButton::clicked, this, [this, t, s] { SeatClick(t, s); });
            seatButtons_[t - 1][s - 1] = button;
            grid->addWidget(button, t - 1, s);
        }
    }
    return area;
}

// A new request object on each call, aimed at the session's current tournament address.
TournamentRequests TFTour4::Requests() const { return TournamentRequests(http_, session_.addresses.tournament); }

// The own record: the account's nick and home, the tournament's figures, the public address.
void TFTour4::BuildOwnRecord() {
    const TQelUser& user = session_.user;
    own_ = TQelClient();
    own_.Nick = user.Nick;
    own_.Country = user.Country1;
    own_.City = user.City;
    own_.Sex = user.Sex;
    TourStats stats;
    // ReadOwnTourStats resets the stats first, so a failed read leaves the own figures at
    // TourStats defaults.
    Requests().ReadOwnTourStats(user.Nick, stats);
    own_.Score = stats.OwnScore();
    own_.Rating = stats.Rating;
    own_.Kon = stats.Kon;
    own_.IP = ReadOwnAddress(http_, session_.addresses.ownAddress);
    // An unreadable own address becomes "X", which SameAddressAtTable treats as matching no seat.
    if (own_.IP.isEmpty()) own_.IP = QStringLiteral("X");
}

void TFTour4::DrawResults() {
    // ReadTourPlace gives a negative place when no usable answer came, and the line then shows the
    // no-connection text.
    const int place = Requests().ReadTourPlace(TourMeasure::Score, own_.Score);
    auto line = [](int row, const QString& value) { return UiText(row) + QStringLiteral(": ") + value; };
    nick_->setText(line(RowNick, own_.Nick));
    score_->setText(line(RowYourScore, QString::number(own_.Score)));
    place_->setText(line(RowYourPlace, place >= 0 ? QString::number(place) : Latin(NoConnectText)));
    rating_->setText(line(RowRating, QString::number(own_.Rating)));
    games_->setText(line(RowGame, QString::number(own_.Kon)));
    city_->setText(line(RowCity, own_.City));
}

void TFTour4::Refresh() {
    DrawResults();
    TournamentRequests requests = Requests();
    // ServerRunning needs both reads to succeed and the info to report running. A failed read
    // resets tables_ or info_ to defaults.
    tablesRead_ = requests.ReadTables(tables_);
    infoRead_ = requests.ReadServerInfo(info_);
    // The server is not running (or could not be read) while a seat is held, so only that seat is
    // cleared and forgotten. This comes before DrawStatus, so the disabled buttons return in this
    // same refresh.
    if (!ServerRunning() && held_.Held()) DropSeat('3', false, false);
    DrawStatus();
    DrawTables();
}

void TFTour4::DrawStatus() {
    const bool on = ServerRunning();
    status_->setPixmap(TourPicture(on ? QStringLiteral("GTourOn") : QStringLiteral("GTourOff"),
                                   QSize(StatusPictureSize, StatusPictureSize)));
    status_->setToolTip(QStringLiteral("<b>Server</b><br>") + (on ? Latin("On") : Latin("Off")));
    status_->setAccessibleName(on ? Latin("Server On") : ServerOff());
    const QString welcome = infoRead_ ? info_.welcome : Latin(NoConnectText);
    QFont font = welcome_->font();
    font.setPointSize(WelcomePointSize(welcome));
    welcome_->setFont(font);
    welcome_->setText(welcome);
    // While a seat is held at a running server, the lobby stays as it is.
    const bool settled = !(held_.Held() && on);
    refresh_->setEnabled(settled);
    close_->setEnabled(settled);
    topTen_->setEnabled(settled);
}

void TFTour4::DrawTables() {
    for (int t = 1; t <= TourTableCount; ++t) DrawTable(t);
}

void TFTour4::DrawTable(int t) {
    const TQelTable_4& table = tables_[t - 1];
    // The seat 1 of the own table shown free: its game will not come, the seat is gone.
    if (held_.table == t && ServerRunning() && table.Seat(1).Free()) {
        held_ = HeldSeat();
        emit seatLeft();
    }
    for (int s = 1; s <= TourSeatCount; ++s) {
        TQelCardsButton* button = seatButtons_[t - 1][s - 1];
        // While the server is not running, every seat button shows "Server Off" and is disabled,
        // whatever the tables say.
        const SeatButtonLook look = ServerRunning() ? SeatButtonOf(table, t, s, held_) : SeatButtonLook{ServerOff(), false};
        button->setText(look.caption);
        button->setEnabled(look.enabled);
    }
}

void TFTour4::SeatClick(int table, int seat) {
    // A click on the own held seat leaves it. Any other click takes a seat only when none is held
    // and the server runs; otherwise it is ignored.
    if (held_.Is(table, seat)) return LeaveSeat();
    if (!held_.Held() && ServerRunning()) TakeSeat(table, seat);
}

// The club shows a seat's address only to a requester at that address ("X" to anyone else), which
// is all this check needs; an own address the club did not tell ("X") matches no seat.
bool TFTour4::SameAddressAtTable(int table, int seat) {
    if (ServerAddress() == QLatin1String("127.0.0.1") || own_.IP == QLatin1String("X")) return false;
    TournamentRequests requests = Requests();
    // One read request for each lower seat; taking seat 1 asks nothing.
    for (int lower = 1; lower < seat; ++lower) {
        TQelClient holder;
        requests.ReadSeat(table, lower, holder);
        if (!holder.Free() && holder.IP == own_.IP) return true;
    }
    return false;
}

void TFTour4::TakeSeat(int table, int seat) {
    if (SameAddressAtTable(table, seat)) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowSameAddress), this);
        return;
    }
    // Any answer but Done, including no answer at all, plays the wrong sound and holds nothing.
    const SeatAnswer answer = Requests().TakeSeat(table, seat, SeatRequest::Take, own_, session_.user.Pw);
    if (answer != SeatAnswer::Done) {
        Services().PlayWave(Wave::Wrong, false);
    } else {
        held_ = {table, seat};
        // The port is BasePort() plus the table, and BasePort is table 1's port minus one. With
        // table 1 at 5001, table 3 gets 5003.
        emit seatTaken(ServerAddress(), static_cast<quint16>(BasePort() + table), table, seat);
    }
    // Refresh runs on success and on failure alike, so the buttons follow the server's view.
    Refresh();
}

void TFTour4::LeaveSeat() {
    TournamentRequests requests = Requests();
    // A copy is taken because held_ is reset below while the clearing loop still needs the table
    // and seat.
    const HeldSeat left = held_;
    const QString& pw = session_.user.Pw;
    // A failed leave keeps the seat held and changes nothing but the sound.
    if (requests.TakeSeat(left.table, left.seat, SeatRequest::Leave, EmptySeatRecord(own_.Nick), pw) != SeatAnswer::Done) {
        Services().PlayWave(Wave::Wrong, false);
        return;
    }
    // Each clear's answer is ignored. Example: leaving seat 1 of table 4 clears seats 2 and 3 of
    // table 4.
    for (int s : SeatsClearedOnLeaving(left.seat)) requests.TakeSeat(left.table, s, SeatRequest::Clear, EmptySeatRecord(own_.Nick), pw);
    held_ = HeldSeat();
    emit seatLeft();
    Refresh();
}

// Clears the held seat (and, after a failed connection, the seats above it) and forgets it.
void TFTour4::DropSeat(char formDigit, bool afterConnectionError, bool seatsAbove) {
    TournamentRequests requests = Requests();
    const HeldSeat dropped = held_;
    // With seatsAbove, seats from the held one through TourSeatCount are cleared; otherwise only
    // the held seat is. The answers are ignored, and the seat is forgotten either way.
    const int last = seatsAbove ? TourSeatCount : dropped.seat;
    for (int s = dropped.seat; s <= last; ++s)
        requests.TakeSeat(dropped.table, s, SeatRequest::Clear, EmptySeatRecord(own_.Nick, afterConnectionError), session_.user.Pw,
                          formDigit);
    held_ = HeldSeat();
    emit seatLeft();
}

void TFTour4::WatchConnection() {
    // The flag is cleared before the message is shown, so a failure reported meanwhile is handled
    // on a later tick.
    if (!connectionError_) return;
    connectionError_ = false;
    Services().ShowMessage(MessageKind::Error, UiText(RowConnectionError), this);
    // After a connection failure, the held seat and every seat above it are cleared with the
    // after-error record.
    if (held_.Held()) DropSeat('4', true, true);
    Refresh();
}

void TFTour4::OpenTopTen() {
    // With the purple design setting, the world top ten opens instead of the tournament's own
    // dialog.
    if (CurrentSettings().AuxDesignPurple) return OpenWorldTopTenOn(this, session_, http_, 5);
    TFormTourTop10 top(this, session_, http_, own_);
    Services().RunModal(top);
}

// Escape and the window's close button too: nobody leaves the lobby with a seat held.
void TFTour4::reject() {
    // Returning early keeps the dialog open. QDialog::done(Accepted), used when the first deal
    // comes, does not go through here.
    if (held_.Held()) return;
    QDialog::reject();
}

}  // namespace vardle::club
