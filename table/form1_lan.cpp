// The main window's side of a LAN game: the table opened as host or client, the other machines'
// steps and chat texts as the session brings them, and the lost game. The connection itself is the
// LanSession's.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "render/cards_button.h"
#include "table/element_image.h"
#include "lan/tournament_client.h"
#include "platform/window_services.h"
#include "records/ansi_text.h"
#include "records/settings.h"
#include "records/windows/lan_windows.h"
#include "records/windows/player_dialog.h"
#include "table/form1.h"
#include "table/tournament_session.h"
#include "table/lan_session.h"

namespace vardle {
namespace {

constexpr int RowHasInterrupted = 101;
constexpr int RowBackToMenu = 102;
constexpr int RowExpectServer = 103;
constexpr int RowOnePlayer = 112;

}  // namespace

bool TForm1::ConnectLan(TFormPassword& dialog) {
    CloseLan();
    if (lan_->Connect(dialog, lanListenAddress_)) return true;
    CloseLan();
    return false;
}

// The sessions' signals come to the window, which shows them.
void TForm1::WireSessions() {
    connect(lan_.get(), &LanSession::stepArrived, this, &TForm1::LanStepArrived);
    connect(lan_.get(), &LanSession::interrupted, this, &TForm1::LanInterrupted);
    connect(lan_.get(), &LanSession::chatArrived, this, &TForm1::LanChatArrived);
    connect(tour_.get(), &TournamentSession::seatNamed, this, [this](int ownSeat) { SayName(ownSeat); });
}

// The host deals at once; a client shows the table and waits for the host's first deal.
// The chat line exists only once a LAN game is played: its edit field alone would cost a sixth of the
// start-up.
ChatLine& TForm1::LanChat() {
    if (!chat_) {
        chat_ = new ChatLine(this);
        chat_->setGeometry(layout_.memo);
        connect(chat_, &ChatLine::textEntered, this, &TForm1::SendChat);
    }
    return *chat_;
}

void TForm1::StartLanTable(const TableOpening& opening) {
    LeaveMenu();
    PrepareCardPictures();
    art_.ChooseCardBack(QDate::currentDate(), gameStarted_);
    gameStarted_ = true;
    LayoutElements();
    if (lan_->Hosting()) {
        lan_->CloseJoining();
        OpenLanTable(table_, opening);
        LayoutElements();
        update();
        return;
    }
    PrepareLanTable(table_, opening);
    LayoutElements();
    ShowTableElements(true);
    button7_->hide();
    button8_->hide();
    for (int s = 1; s <= 3; ++s) imageCards_[s]->hide();
    for (int s = 1; s <= 4; ++s) imageSay_[s]->hide();
    LanChat().show();
    LanChat().setEnabled(false);
    LanChat().Show(0, UiText(RowExpectServer));
    update();
}

void TForm1::LanStepArrived() {
    if (!TableShown()) return;
    LanChat().setEnabled(true);
    AfterStep();
    update();
}

void TForm1::LanInterrupted() {
    if (menuShown_) return CloseLan();
    // An open trump dialog closes without a choice: the game it would answer is over.
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    Busy busy(*this);
    timer1_.stop();
    LanChat().setEnabled(false);
    Services().PlayWave(Wave::Wrong, false);
    Services().ShowMessage(MessageKind::Error,
                           UiText(RowOnePlayer) + QStringLiteral(" ") + UiText(RowHasInterrupted) +
                               QStringLiteral("\n") + UiText(RowBackToMenu),
                           this);
    ShowMainMenu();
}

void TForm1::LanChatArrived(int digit, const QByteArray& text) {
    Services().PlayWave(Wave::Changed, false);  // WToMenK
    LanChat().Show(digit, DecodeAnsi(text));
}

void TForm1::SendChat(const QString& text) {
    lan::Bytes bytes = lan::CleanChat(EncodeAnsi(text).toStdString());
    lan::TournamentClient* tournament = tour_->Client();
    if (tournament) bytes = bytes.substr(0, lan::tour::MostChatBytes);
    if (bytes.empty()) return;
    int digit = table_.g.NetSeat;
    if (lan_->Active()) digit = lan_->SendChat(bytes);
    if (tournament) tournament->SendChat(bytes);
    LanChat().Show(digit, DecodeAnsi(QByteArray::fromStdString(bytes)));
}

void TForm1::CloseLan() {
    lan_->Close();
    CloseTournament();
    LeaveNetworkGame(table_.g);
}

void TForm1::HoldLan(bool held) {
    lan_->Hold(held);
    if (tour_->Client()) tour_->Client()->Hold(held);
}

}  // namespace vardle
