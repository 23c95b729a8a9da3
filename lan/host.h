#pragma once
// The host of a LAN game: it accepts up to three clients in join order, names the seats, performs
// what each client sends, relays it to the others, and sends its own table's steps and deals.
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <memory>
#include <vector>

#include "framing.h"
#include "game/table.h"
#include "link.h"
#include "perform.h"

namespace vardle::lan {

// Connection stages of either role.
enum class NetStage { None = 0, Connecting = 1, Accepted = 2, Dealt = 3 };

class LanHost : public QObject {
    Q_OBJECT
public:
    // The host plays `table` (its person is seat 4) under the name `ownName` (Windows-1251).
    LanHost(Table& table, const Bytes& ownName, QObject* parent = nullptr);
    ~LanHost() override;

    // Opens the handshake and listens; false with the reason when the port cannot be had.
    bool Listen(const QHostAddress& address, quint16 port, QString& error);
    quint16 Port() const;
    // A connection that may become a client (the server's, or a test's).
    void AddLink(std::unique_ptr<Link> link);
    // The host's person starts the game: no more joins. The table then deals.
    void CloseJoining();
    // The table's Send: a step decided here goes to every client.
    void SendStep(const NetMessage& step);
    // The host's chat text (at most MostChatBytes of it travels).
    void SendChat(const Bytes& text);
    // Switches the server and every connection off.
    void Close();
    // While held, received bytes wait unread (a window's step or modal dialog is running);
    // releasing reads what arrived meanwhile.
    void Hold(bool held);

    int People() const { return static_cast<int>(clients_.size()) + 1; }
    NetStage Stage() const { return stage_; }

signals:
    void playerJoined(int join, QByteArray name);
    void chatReceived(int digit, QByteArray text);
    // A client's message was performed on the table.
    void stepPerformed();
    // A client left or broke the protocol while the game was on: "abort" went to the others and
    // the table stopped. `why` names the fault for a log; the person sees the usual message.
    void gameInterrupted(int join, QString why);

private:
    struct Connection {
        std::unique_ptr<Link> link;
        FrameReader reader{Sender::Client};
        int join = 0;  // 0 until accepted
        Bytes name;
        int chatsSinceStep = 0;
        bool gone = false;  // dropped; deleted at the next turn of the event loop
    };
    void Read(Connection* c);
    void ReadFrom(Connection* c);
    void ReadAll();
    void ForgetDropped();
    void Handle(Connection* c, const Frame& frame);
    void Accept(Connection* c, const Bytes& name);
    void PerformFromClient(Connection* c, const Frame& frame);
    void ChatFromClient(Connection* c, const Frame& frame);
    void SendToClients(const Bytes& bytes, int exceptJoin);
    void Lose(Connection* c, const QString& why);
    void NameSeats();
    Bytes NamesOnWire() const;
    void Drop(Connection* c);

    Table& table_;
    Bytes ownName_;
    std::unique_ptr<QTcpServer> server_;
    std::vector<std::unique_ptr<Connection>> pending_;
    std::vector<std::unique_ptr<Connection>> clients_;  // in join order
    std::vector<std::unique_ptr<Connection>> dropped_;
    NetStage stage_ = NetStage::None;
    bool performing_ = false;
    bool held_ = false;
    bool reading_ = false;
    bool readAgain_ = false;
};

// More chat texts than this from one client without a game step between them is a flood.
constexpr int MostChatsBetweenSteps = 20;

}  // namespace vardle::lan
