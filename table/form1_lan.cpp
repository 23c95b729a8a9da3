// The main window's LAN wiring: the connection the player dialog sets up, the waiting dialog, the
// table opened as host or client, the other machines' steps and chat texts, and the lost game.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>

#include "render/cards_button.h"
#include "table/element_image.h"
#include "lan/client.h"
#include "lan/host.h"
#include "lan/tournament_client.h"
#include "platform/window_services.h"
#include "records/ansi_text.h"
#include "records/settings.h"
#include "records/windows/lan_windows.h"
#include "records/windows/player_dialog.h"
#include "table/form1.h"

namespace vardle {
namespace {

constexpr int RowHasInterrupted = 101;
constexpr int RowBackToMenu = 102;
constexpr int RowExpectServer = 103;
constexpr int RowOnePlayer = 112;

}  // namespace

bool TForm1::ConnectLan(TFormPassword& dialog) {
    CloseLan();
    const Settings& settings = CurrentSettings();
    const lan::Bytes name = EncodeAnsi(dialog.Choice().Name.trimmed()).toStdString();
    const quint16 port = static_cast<quint16>(settings.ServerPort.toUInt());
    TFormWait wait(&dialog);
    if (dialog.Lan()->IsHost()) {
        lanHost_ = std::make_unique<lan::LanHost>(table_, name);
        QString error;
        if (!lanHost_->Listen(lanListenAddress_, port, error)) {
            lanHost_.reset();
            Services().ShowMessage(MessageKind::Error, error, &dialog);
            return false;
        }
        wait.WaitForPlayers();
        connect(lanHost_.get(), &lan::LanHost::playerJoined, &wait, [&wait](int join) { wait.PlayerJoined(join); });
        // A player who joined and left cannot be dealt to: the waiting ends and the set-up starts again.
        connect(lanHost_.get(), &lan::LanHost::gameInterrupted, &wait, &QDialog::reject);
    } else {
        lanClient_ = std::make_unique<lan::LanClient>(table_, name);
        wait.WaitForGame();
        connect(lanClient_.get(), &lan::LanClient::accepted, &wait, &QDialog::accept);
        connect(lanClient_.get(), &lan::LanClient::connectFailed, &wait, &TFormWait::NoServer);
        connect(lanClient_.get(), &lan::LanClient::gameInterrupted, &wait, &TFormWait::NoServer);
        lanClient_->Attach(lan::TcpLink::ConnectTo(settings.ServerIP, port));
    }
    if (Services().RunModal(wait) != QDialog::Accepted) {
        CloseLan();
        return false;
    }
    WireLan();
    return true;
}

void TForm1::WireLan() {
    if (lanHost_) {
        connect(lanHost_.get(), &lan::LanHost::stepPerformed, this, &TForm1::LanStepArrived);
        connect(lanHost_.get(), &lan::LanHost::gameInterrupted, this, &TForm1::LanInterrupted);
        connect(lanHost_.get(), &lan::LanHost::chatReceived, this, &TForm1::LanChatArrived);
    }
    if (lanClient_) {
        connect(lanClient_.get(), &lan::LanClient::stepPerformed, this, &TForm1::LanStepArrived);
        connect(lanClient_.get(), &lan::LanClient::dealArrived, this, &TForm1::LanStepArrived);
        connect(lanClient_.get(), &lan::LanClient::gameInterrupted, this, &TForm1::LanInterrupted);
        connect(lanClient_.get(), &lan::LanClient::chatReceived, this, &TForm1::LanChatArrived);
    }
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
    if (lanHost_) {
        lanHost_->CloseJoining();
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
    if (tourClient_) bytes = bytes.substr(0, lan::tour::MostChatBytes);
    if (bytes.empty()) return;
    if (lanHost_) lanHost_->SendChat(bytes);
    if (lanClient_) lanClient_->SendChat(bytes);
    if (tourClient_) tourClient_->SendChat(bytes);
    LanChat().Show(lanHost_ ? 1 : table_.g.NetSeat, DecodeAnsi(QByteArray::fromStdString(bytes)));
}

void TForm1::CloseLan() {
    // The connection objects may be on the stack of their own signal: they go at the next turn.
    if (lanHost_) {
        lanHost_->Close();
        lanHost_->disconnect(this);
        lanHost_.release()->deleteLater();
    }
    if (lanClient_) {
        lanClient_->Close();
        lanClient_->disconnect(this);
        lanClient_.release()->deleteLater();
    }
    CloseTournament();
    LeaveNetworkGame(table_.g);
}

void TForm1::HoldLan(bool held) {
    if (lanHost_) lanHost_->Hold(held);
    if (lanClient_) lanClient_->Hold(held);
    if (tourClient_) tourClient_->Hold(held);
}

}  // namespace vardle
