// The main window's tournament: the lobby from the menu's tournament icon, the connection to the
// tournament server as the lobby takes a seat, the table its first deal opens, the move clock, the
// chat line, the ways a game ends early, and back to the lobby after the game.
#include <QPointer>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QRegularExpression>
#include <QFile>
#include <QDir>
#include <QTimer>

#include "club/club_answers.h"
#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/tournament_lobby.h"
#include "club/tournament_requests.h"
#include "game/phase.h"
#include "lan/link.h"
#include "lan/tournament_client.h"
#include "platform/window_services.h"
#include "records/ansi_text.h"
#include "records/history.h"
#include "records/settings.h"
#include "records/windows/end_game.h"
#include "records/windows/lan_windows.h"
#include "render/cards_button.h"
#include "render/picture_balloon.h"
#include "render/table_painter.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "table/tournament_session.h"

namespace vardle {
namespace {

constexpr int RowLostConnection = 1037, RowPlayer = 1038, RowInterrupted = 1039, RowYouWon = 1040, RowYouLose = 1041,
              RowPlayerTime = 1042, RowTimeIsUp = 1043, RowYourTimeIsUp = 1045;
constexpr int ClockTickMs = 1000;

// A seat holder's own picture, "History/NICK.bmp" beside the program's records, when the nick can
// name a file there (nicks are checked by the club, but a seat's nick comes from the network).
QString SeatPictureFile(const QString& nick) {
    static const QRegularExpression fileNick(QStringLiteral("^[A-Za-z0-9!(),.@_-]{1,32}$"));
    if (!fileNick.match(nick).hasMatch() || nick == QLatin1String(".") || nick == QLatin1String("..")) return {};
    return QDir(HistoryFolder()).filePath(nick + QStringLiteral(".bmp"));
}

// A dialog open at the table (the trump dialog, a question) closes without an answer: the game it
// would answer is over. It may be waiting for the club, when a close would be refused.
void CloseOpenDialog() {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) club::EndDialog(*modal, QDialog::Rejected);
}

}  // namespace

void TForm1::UseTournamentLinks(TournamentLinkMaker maker) { tour_->UseLinks(std::move(maker)); }

lan::TournamentClient* TForm1::TournamentClient() const { return tour_->Client(); }

void TForm1::OpenTournamentLobby() {
    if (busy_ || tourLobby_ || !menuShown_) return;
    club::TFTour4 lobby(this, club_->session, club_->http);
    tourLobby_ = &lobby;
    connect(&lobby, &club::TFTour4::seatTaken, this, &TForm1::ConnectTournament);
    connect(&lobby, &club::TFTour4::seatLeft, this, &TForm1::LeaveTournamentSeat);
    Services().RunModal(lobby);
    tourLobby_ = nullptr;
}

// The table is made ready as a tournament table at once; the first deal opens it.
void TForm1::ConnectTournament(const QString& host, quint16 port, int table, int seat) {
    CloseLan();
    TableOpening opening = OpeningWithSettings(SlotTournament, 0, 0, club_->session.user.Nick.toStdString());
    opening.closedTrump = 1;
    opening.playAllSingleBank = 0;
    PrepareLanTable(table_, opening);
    tour_->Connect(host, port, table, seat, tourLobby_ ? tourLobby_->Own().Score : 0,
                   [this](lan::TournamentClient& client) { WireTournamentClient(&client); });
}

void TForm1::WireTournamentClient(lan::TournamentClient* client) {
    connect(client, &lan::TournamentClient::dealComing, this, &TForm1::TournamentDealComing);
    connect(client, &lan::TournamentClient::dealArrived, this, &TForm1::TournamentDealArrived);
    connect(client, &lan::TournamentClient::stepPerformed, this, [this] {
        LanStepArrived();
        RestartMoveClock();
    });
    connect(client, &lan::TournamentClient::chatReceived, this, [this](int ownSeat, const QByteArray& text) {
        if (tour_->Client()) LanChatArrived(tour_->Client()->TourSeat(ownSeat), text);
    });
    connect(client, &lan::TournamentClient::gameEnded, this, &TForm1::TournamentGameEnded);
    connect(client, &lan::TournamentClient::playerLeft, this, [this](int ownSeat) {
        EndTournamentEarly(Wave::Wrong, UiText(RowPlayer) + u' ' + SeatNameOf(ownSeat) + u' ' + UiText(RowInterrupted) +
                                              u'\n' + UiText(RowYouWon));
    });
    connect(client, &lan::TournamentClient::playerTimedOut, this, [this](int ownSeat) {
        EndTournamentEarly(Wave::PersonWon, UiText(RowPlayerTime) + u' ' + SeatNameOf(ownSeat) + u' ' +
                                                UiText(RowTimeIsUp) + u'\n' + UiText(RowYouWon));
    });
    connect(client, &lan::TournamentClient::connectionLost, this, &TForm1::TournamentConnectionLost);
    connect(client, &lan::TournamentClient::outOfStep, this, &TForm1::TournamentConnectionLost);
}

void TForm1::LeaveTournamentSeat() {
    if (tour_->Client()) tour_->Client()->SendLeave();
    CloseTournament();
    CloseTable(table_);
}

void TForm1::CloseTournament() {
    StopMoveClock();
    HideSeatPicture();
    if (!tour_->Client()) return;
    tour_->Close();
    LeaveNetworkGame(table_.g);
}

// The lobby closes and the menu makes way before the first deal is drawn.
void TForm1::TournamentDealComing(bool first) {
    if (!first) return;
    if (tourLobby_) {
        tourLobby_->ForgetSeat();
        // The deal may arrive while the lobby's refresh waits for the club.
        club::EndDialog(*tourLobby_, QDialog::Accepted);
    }
    LeaveMenu();
    PrepareCardPictures();
    art_.ChooseCardBack(QDate::currentDate(), gameStarted_);
    gameStarted_ = true;
    for (QAction* a : {quitAction_, generalScoreAction_}) a->setEnabled(true);
    LayoutElements();
}

// Every deal names the other seats after their holders, and the clock starts.
void TForm1::TournamentDealArrived(bool) {
    NameTournamentSeats();
    LanStepArrived();
    RestartMoveClock();
}

// Names and photos come as the club answers; the own name at once.
void TForm1::NameTournamentSeats() {
    if (!tour_->Client()) return;
    NameSeat(table_.g, 4, table_.g.PersonName);
    SayName(4);
    tour_->NameSeats();
}

// The picture beside a say bubble: the player's own picture of that nick when there is one, else
// the club's photo.
void TForm1::ShowSeatPicture(int seat) {
    if (!tour_->Client() || !TableShown() || seat < 1 || seat > 3) return;
    QImage picture;
    if (const QString file = SeatPictureFile(SeatNameOf(seat)); !file.isEmpty() && QFile::exists(file)) picture.load(file);
    if (picture.isNull()) picture = tour_->Photo(seat);
    if (picture.isNull()) return HideSeatPicture();
    if (!seatBalloon_) seatBalloon_ = new PictureBalloon(this);
    seatBalloon_->Open(imageSay_[seat], picture);
}

void TForm1::HideSeatPicture() {
    if (seatBalloon_) seatBalloon_->Close();
}

QString TForm1::SeatNameOf(int ownSeat) const {
    return ownSeat >= 1 && ownSeat <= 4 ? QString::fromStdString(table_.g.SeatName[ownSeat]) : QString();
}

// ---- The move clock ---------------------------------------------------------------------------

void TForm1::RestartMoveClock() {
    const lan::TournamentClient* client = tour_->Client();
    if (!client || !TableShown() || client->ConnectionState() == lan::TournamentClient::State::Finished) return;
    if (const int before = moveClock_.Restart(client->SeatToAct(), table_.g.Phase)) DrawClock(before, -1);
    DrawClock(moveClock_.Seat(), moveClock_.Seconds());
    if (!moveClockTimer_.isActive()) moveClockTimer_.start(ClockTickMs, this);
}

// An own step hands the clock on when it moved the game to another phase.
void TForm1::FollowOwnStepWithClock() {
    if (moveClockTimer_.isActive() && moveClock_.Outdated(table_.g.Phase)) RestartMoveClock();
}

void TForm1::StopMoveClock() {
    moveClockTimer_.stop();
    for (int s = 1; s <= 4; ++s) imageTimer_[s]->hide();
    moveClock_.Stop();
}

void TForm1::DrawClock(int seat, int seconds) {
    ElementImage* element = imageTimer_[seat];
    DrawMoveTimer(element->Picture(), element->pos(), art_, fonts_, seconds);
    element->setVisible(seconds >= 0);
    element->raise();
    element->Refresh();
}

QRect TForm1::MoveClockRect(int seat) const {
    const QRect say = layout_.say[seat];
    const QSize size(art_.Scaled(44), std::max(say.height(), art_.Scaled(30)));
    const int y = say.center().y() - size.height() / 2;
    // Beside the speech box, towards the middle of the table for the seat on the right.
    const int x = seat == 3 ? say.left() - size.width() - art_.Scaled(4) : say.right() + art_.Scaled(4);
    return QRect(QPoint(x, y), size);
}

void TForm1::TimerTimer() {
    if (!moveClockTimer_.isActive() || !tour_->Client() || !moveClock_.Running()) return;
    const MoveClock::Second second = moveClock_.Pass();
    DrawClock(moveClock_.Seat(), moveClock_.Seconds());
    switch (second) {
    case MoveClock::Second::Other: return;
    case MoveClock::Second::Tick: return Services().PlayWave(Wave::ClockTickA, false);
    case MoveClock::Second::Hurry: return Services().PlayWave(Wave::ClockTickB, false);
    case MoveClock::Second::RanOut: return OwnTimeRanOut();
    }
}

void TForm1::OwnTimeRanOut() {
    CloseOpenDialog();
    tour_->Client()->SendTimeOut();
    StopMoveClock();
    Services().PlayWave(Wave::Wrong, false);
    Services().ShowMessage(MessageKind::Attention, UiText(RowYourTimeIsUp) + u'\n' + UiText(RowYouLose), this);
    OfferExitFromTournament();
}

// ---- The end of a tournament game ---------------------------------------------------------------

// The game is over here whatever its phase: only "Exit to menu" is left.
void TForm1::OfferExitFromTournament() {
    StopMoveClock();
    if (chat_) chat_->setEnabled(false);
    if (!table_.g.GameOn) return;
    timer1_.stop();
    EndGameHere(table_);
}

void TForm1::TournamentGameEnded() { OfferExitFromTournament(); }

void TForm1::EndTournamentEarly(Wave wave, const QString& message) {
    if (!TableShown()) return CloseTournament();
    CloseOpenDialog();
    StopMoveClock();
    Services().PlayWave(wave, false);
    Services().ShowMessage(MessageKind::Attention, message, this);
    OfferExitFromTournament();
}

void TForm1::TournamentConnectionLost() {
    if (tourLobby_) return tourLobby_->ConnectionFailed();
    if (menuShown_ || !TableShown()) return CloseTournament();
    CloseOpenDialog();
    StopMoveClock();
    if (chat_) chat_->setEnabled(false);
    Services().PlayWave(Wave::Wrong, false);
    Services().ShowMessage(MessageKind::Error, UiText(RowLostConnection), this);
    OfferExitFromTournament();
}

// Seat 1 leaving the finished game tells the server the four scores.
void TForm1::LeaveTournamentTable() { tour_->LeaveTable(); }

std::optional<TournamentResult> TForm1::PostTournamentResult() const {
    club::TourStats stats;
    club::TournamentRequests requests(club_->http, club_->session.addresses.tournament);
    if (!requests.ReadOwnTourStats(club_->session.user.Nick, stats)) return std::nullopt;
    return TournamentResult{double(stats.Rating), stats.OwnScore() - tour_->ScoreBefore()};
}

void TForm1::ReopenTournamentLobby() {
    if (club_->session.accountState > club::LoggedOut) QTimer::singleShot(0, this, &TForm1::OpenTournamentLobby);
}

}  // namespace vardle
