#include "table/lan_session.h"

#include <QDialog>

#include "lan/client.h"
#include "lan/host.h"
#include "lan/link.h"
#include "platform/window_services.h"
#include "records/ansi_text.h"
#include "records/settings.h"
#include "records/windows/lan_windows.h"
#include "records/windows/player_dialog.h"

namespace vardle {

LanSession::LanSession(Table& table, QObject* parent) : QObject(parent), table_(table) {}

LanSession::~LanSession() {
    // The window goes: its connection ends with it, not at a later turn.
    if (host_) host_->Close();
    if (client_) client_->Close();
}

bool LanSession::Connect(TFormPassword& dialog, const QHostAddress& listenAddress) {
    Close();
    const Settings& settings = CurrentSettings();
    const lan::Bytes name = EncodeAnsi(dialog.Choice().Name.trimmed()).toStdString();
    const quint16 port = static_cast<quint16>(settings.ServerPort.toUInt());
    TFormWait wait(&dialog);
    if (dialog.Lan()->IsHost()) {
        host_ = std::make_unique<lan::LanHost>(table_, name);
        QString error;
        if (!host_->Listen(listenAddress, port, error)) {
            host_.reset();
            Services().ShowMessage(MessageKind::Error, error, &dialog);
            return false;
        }
        wait.WaitForPlayers();
        connect(host_.get(), &lan::LanHost::playerJoined, &wait, [&wait](int join) { wait.PlayerJoined(join); });
        // A player who joined and left cannot be dealt to: the waiting ends and the set-up starts again.
        connect(host_.get(), &lan::LanHost::gameInterrupted, &wait, &QDialog::reject);
    } else {
        client_ = std::make_unique<lan::LanClient>(table_, name);
        wait.WaitForGame();
        connect(client_.get(), &lan::LanClient::accepted, &wait, &QDialog::accept);
        connect(client_.get(), &lan::LanClient::connectFailed, &wait, &TFormWait::NoServer);
        connect(client_.get(), &lan::LanClient::gameInterrupted, &wait, &TFormWait::NoServer);
        client_->Attach(lan::TcpLink::ConnectTo(settings.ServerIP, port));
    }
    if (Services().RunModal(wait) != QDialog::Accepted) {
        Close();
        return false;
    }
    Wire();
    return true;
}

void LanSession::Wire() {
    if (host_) {
        connect(host_.get(), &lan::LanHost::stepPerformed, this, &LanSession::stepArrived);
        connect(host_.get(), &lan::LanHost::gameInterrupted, this, &LanSession::interrupted);
        connect(host_.get(), &lan::LanHost::chatReceived, this, &LanSession::chatArrived);
    }
    if (client_) {
        connect(client_.get(), &lan::LanClient::stepPerformed, this, &LanSession::stepArrived);
        connect(client_.get(), &lan::LanClient::dealArrived, this, &LanSession::stepArrived);
        connect(client_.get(), &lan::LanClient::gameInterrupted, this, &LanSession::interrupted);
        connect(client_.get(), &lan::LanClient::chatReceived, this, &LanSession::chatArrived);
    }
}

void LanSession::Close() {
    if (host_) {
        host_->Close();
        host_->disconnect(this);
        host_.release()->deleteLater();
    }
    if (client_) {
        client_->Close();
        client_->disconnect(this);
        client_.release()->deleteLater();
    }
}

void LanSession::CloseJoining() {
    if (host_) host_->CloseJoining();
}

void LanSession::Hold(bool held) {
    if (host_) host_->Hold(held);
    if (client_) client_->Hold(held);
}

void LanSession::SendStep(const NetMessage& message) {
    if (host_) host_->SendStep(message);
    if (client_) client_->SendStep(message);
}

int LanSession::SendChat(const lan::Bytes& text) {
    if (host_) host_->SendChat(text);
    if (client_) client_->SendChat(text);
    return host_ ? 1 : table_.g.NetSeat;
}

}  // namespace vardle
