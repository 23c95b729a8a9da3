#pragma once
// A client of a LAN game: it asks the host to join, takes its join number and the seat names, and
// performs the deals and steps the host sends; its own person's steps go to the host.
#include <QObject>
#include <memory>

#include "framing.h"
#include "game/table.h"
#include "host.h"
#include "link.h"
#include "perform.h"

namespace vardle::lan {

class LanClient : public QObject {
    Q_OBJECT
public:
    LanClient(Table& table, const Bytes& ownName, QObject* parent = nullptr);
    ~LanClient() override;

    // The connection to the host; the join request goes out once it is connected.
    void Attach(std::unique_ptr<Link> link);
    // The table's Send: the own person's step goes to the host.
    void SendStep(const NetMessage& step);
    void SendChat(const Bytes& text);
    // Switches the connection off.
    void Close();
    // While held, received bytes wait unread; releasing reads what arrived meanwhile.
    void Hold(bool held);

    NetStage Stage() const { return stage_; }
    // From set-up until the first deal arrives.
    bool Waiting() const { return waiting_; }

signals:
    // The host accepted this machine as player `join`.
    void accepted(int join);
    // A later player joined; the seat names changed.
    void namesChanged();
    void dealArrived();
    void stepPerformed();
    void chatReceived(int digit, QByteArray text);
    // The connection could not be made (no game at that address).
    void connectFailed();
    // The host left or sent "abort" or broke the protocol while the game was on.
    void gameInterrupted(QString why);

private:
    void Read();
    void ReadFrames();
    void Handle(const Frame& frame);
    void TakeNames(std::string_view names);
    // `whateverTheBank`: "abort" ends the game even where a person may leave.
    void Lose(const QString& why, bool whateverTheBank = false);

    Table& table_;
    Bytes ownName_;
    std::unique_ptr<Link> link_;
    FrameReader reader_{Sender::Host};
    NetStage stage_ = NetStage::None;
    bool waiting_ = false;
    bool performing_ = false;
    bool held_ = false;
    bool reading_ = false;
};

}  // namespace vardle::lan
