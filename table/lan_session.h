#pragma once
// A LAN game's connection as the window sees it: hosting or joining as the player dialog chose,
// with its waiting dialog, then the other machines' steps, chat texts and the game's interruption
// as signals. The window draws and speaks; this holds the host or the client and nothing else.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <memory>

#include "game/table.h"
#include "lan/wire.h"

namespace vardle {

class TFormPassword;
namespace lan {
class LanHost;
class LanClient;
}  // namespace lan

class LanSession : public QObject {
    Q_OBJECT
public:
    explicit LanSession(Table& table, QObject* parent = nullptr);
    ~LanSession() override;

    // Hosts on `listenAddress` or joins the host the settings name, as `dialog` chose, and shows
    // the waiting dialog over it; false (any reason already shown) when no game came about.
    bool Connect(TFormPassword& dialog, const QHostAddress& listenAddress);
    // Ends the connection; the host or client goes at the next turn of the event loop, since this
    // may run inside one of its own signals.
    void Close();
    bool Active() const { return host_ || client_; }
    bool Hosting() const { return host_ != nullptr; }
    lan::LanHost* Host() const { return host_.get(); }
    lan::LanClient* Client() const { return client_.get(); }

    // The host takes no more players: the game starts.
    void CloseJoining();
    // While the window is busy (a dialog, a card flight) nothing received is performed.
    void Hold(bool held);
    void SendStep(const NetMessage& message);
    // Sends a chat text; the digit of this machine's player, which the own line shows.
    int SendChat(const lan::Bytes& text);

signals:
    void stepArrived();
    void interrupted();
    void chatArrived(int digit, const QByteArray& text);

private:
    void Wire();

    Table& table_;
    std::unique_ptr<lan::LanHost> host_;
    std::unique_ptr<lan::LanClient> client_;
};

}  // namespace vardle
