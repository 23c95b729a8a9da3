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

namespace vardle {
namespace {

constexpr int RowLostConnection = 1037, RowPlayer = 1038, RowInterrupted = 1039, RowYouWon = 1040, RowYouLose = 1041,
              RowPlayerTime = 1042, RowTimeIsUp = 1043, RowYourTimeIsUp = 1045;
constexpr int ClockTickMs = 1000;
constexpr int HurryFromSeconds = 7;  // the person's last seconds tick with the other clip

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

void TForm1::UseTournamentLinks(TournamentLinkMaker maker) { tourLinks_ = std::move(maker); }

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
    tourTable_ = table;
    tourScoreBefore_ = tourLobby_ ? tourLobby_->Own().Score : 0;
    seatPhotos_ = {};
    tourPhotos_.clear();
    tourClient_ = std::make_unique<lan::TournamentClient>(table_);
    lan::TournamentClient* client = tourClient_.get();
    connect(client, &lan::TournamentClient::dealComing, this, &TForm1::TournamentDealComing);
    connect(client, &lan::TournamentClient::dealArrived, this, &TForm1::TournamentDealArrived);
    connect(client, &lan::TournamentClient::stepPerformed, this, [this] {
        LanStepArrived();
        RestartMoveClock();
    });
    connect(client, &lan::TournamentClient::chatReceived, this, [this](int ownSeat, const QByteArray& text) {
        if (tourClient_) LanChatArrived(tourClient_->TourSeat(ownSeat), text);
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
    // The connect proves the seat with what the lobby's TakeSeat sent.
    const club::TQelUser& user = club_->session.user;
    lan::Bytes proof = lan::tour::SeatProof(club::PlainValue(user.Nick).toStdString(), club::PlainValue(user.Pw).toStdString(),
                                            table, seat);
    client->Attach(tourLinks_ ? tourLinks_(host, port) : lan::TcpLink::ConnectTo(host, port), seat, std::move(proof));
}

void TForm1::LeaveTournamentSeat() {
    if (tourClient_) tourClient_->SendLeave();
    CloseTournament();
    CloseTable(table_);
}

void TForm1::CloseTournament() {
    StopMoveClock();
    HideSeatPicture();
    if (!tourClient_) return;
    // The client may be on the stack of its own signal: it goes at the next turn.
    tourClient_->Close();
    tourClient_->disconnect(this);
    tourClient_.release()->deleteLater();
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

// The holders are asked without waiting: the person's move clock runs meanwhile, and the names
// come to the plates as the answers do.
void TForm1::NameTournamentSeats() {
    if (!tourClient_) return;
    NameSeat(table_.g, 4, table_.g.PersonName);
    SayName(4);
    const QPointer<lan::TournamentClient> game = tourClient_.get();
    club::TournamentRequests requests(club_->http, club_->session.addresses.tournament);
    for (int own = 1; own <= 3; ++own) {
        requests.ReadSeatThen(tourTable_, tourClient_->TourSeat(own), this,
                              [this, game, own](std::optional<club::TQelClient> holder) {
                                  // The game may have ended meanwhile.
                                  if (!game || game != tourClient_.get() || !holder || holder->Free()) return;
                                  NameSeat(table_.g, own, holder->Nick.toStdString());
                                  SayName(own);
                                  LoadTournamentPhoto(own, holder->Nick);
                              });
    }
}

// The club's photo of a seat holder, asked once a game.
void TForm1::LoadTournamentPhoto(int own, const QString& nick) {
    if (tourPhotos_.contains(nick)) {
        seatPhotos_[own] = tourPhotos_.value(nick);
        return;
    }
    tourPhotos_.insert(nick, QImage());
    club::ClubRequests(club_->http, club_->session.addresses)
        .LoadPhotoThen(nick, this, [this, nick](std::optional<QImage> photo) {
            if (!photo || !tourPhotos_.contains(nick)) return;  // none, or another game by now
            tourPhotos_.insert(nick, *photo);
            for (int seat = 1; seat <= 3; ++seat)
                if (SeatNameOf(seat) == nick) seatPhotos_[seat] = *photo;
        });
}

// The picture beside a say bubble: the player's own picture of that nick when there is one, else
// the club's photo.
void TForm1::ShowSeatPicture(int seat) {
    if (!tourClient_ || !TableShown() || seat < 1 || seat > 3) return;
    QImage picture;
    if (const QString file = SeatPictureFile(SeatNameOf(seat)); !file.isEmpty() && QFile::exists(file)) picture.load(file);
    if (picture.isNull()) picture = seatPhotos_[seat];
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
    if (!tourClient_ || !TableShown() || tourClient_->ConnectionState() == lan::TournamentClient::State::Finished) return;
    if (clockSeat_ && clockSeat_ != tourClient_->SeatToAct()) DrawClock(clockSeat_, -1);
    clockSeat_ = tourClient_->SeatToAct();
    clockSeconds_ = moveSeconds_;
    clockPhase_ = table_.g.Phase;
    DrawClock(clockSeat_, clockSeconds_);
    if (!moveClock_.isActive()) moveClock_.start(ClockTickMs, this);
}

// An own step hands the clock on when it moved the game to another phase.
void TForm1::FollowOwnStepWithClock() {
    if (moveClock_.isActive() && table_.g.Phase != clockPhase_) RestartMoveClock();
}

void TForm1::StopMoveClock() {
    moveClock_.stop();
    for (int s = 1; s <= 4; ++s) imageTimer_[s]->hide();
    clockSeat_ = 0;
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
    if (!moveClock_.isActive() || !tourClient_ || clockSeat_ == 0) return;
    if (clockSeconds_ > 0) --clockSeconds_;
    DrawClock(clockSeat_, clockSeconds_);
    if (clockSeat_ != 4) return;
    if (clockSeconds_ > HurryFromSeconds) Services().PlayWave(Wave::ClockTickA, false);
    else if (clockSeconds_ > 0) Services().PlayWave(Wave::ClockTickB, false);
    else OwnTimeRanOut();
}

void TForm1::OwnTimeRanOut() {
    CloseOpenDialog();
    tourClient_->SendTimeOut();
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
void TForm1::LeaveTournamentTable() {
    if (tourClient_ && tourClient_->Seat() == 1) tourClient_->SendScores();
    tourSeatOne_ = tourClient_ && tourClient_->Seat() == 1;
}

std::optional<TournamentResult> TForm1::PostTournamentResult() const {
    club::TourStats stats;
    club::TournamentRequests requests(club_->http, club_->session.addresses.tournament);
    if (!requests.ReadOwnTourStats(club_->session.user.Nick, stats)) return std::nullopt;
    return TournamentResult{double(stats.Rating), stats.OwnScore() - tourScoreBefore_};
}

void TForm1::ReopenTournamentLobby() {
    if (club_->session.accountState > club::LoggedOut) QTimer::singleShot(0, this, &TForm1::OpenTournamentLobby);
}

}  // namespace vardle
