/*
 * Runs the client side of a LAN game. Attach takes a link and sends the join request once it
 * connects. Read then feeds the link's bytes to a FrameReader that accepts only the host's
 * messages. Handle moves the stage from Connecting to Accepted on the host's accept, and to Dealt
 * on the first deal that performs. Game steps are taken only once Dealt. A frame that cannot be
 * decoded, or that comes at the wrong stage, goes to Lose, which reports a failed connection or
 * closes the table. The own person's steps leave through SendStep, except while a host step is
 * being replayed.
 */
#include "client.h"

namespace vardle::lan {

LanClient::LanClient(Table& table, const Bytes& ownName, QObject* parent)
    : QObject(parent), table_(table), ownName_(NameOnWire(ownName)) {}

LanClient::~LanClient() { Close(); }

void LanClient::Attach(std::unique_ptr<Link> link) {
    // Close first, so the previous link's signals are cut and it is freed before the new one is
    // kept.
    Close();
    link_ = std::move(link);
    stage_ = NetStage::Connecting;
    // Stays true until the first deal performs; it is handed to PerformDeal with each deal.
    waiting_ = true;
    // A fresh reader drops any bytes and broken state left from an earlier link.
    reader_ = FrameReader(Sender::Host);
    connect(link_.get(), &Link::connected, this, [this] {
        // Only while still Connecting, so a late connected signal after a loss sends nothing.
        if (stage_ == NetStage::Connecting) link_->Write(JoinRequest(ownName_));
    });
    connect(link_.get(), &Link::readable, this, &LanClient::Read);
    connect(link_.get(), &Link::closed, this, [this] { Lose(QStringLiteral("the host's connection was lost")); });
}

void LanClient::Close() {
    if (!link_) return;
    // Disconnecting first keeps the link's closed signal from calling Lose again during this same
    // shutdown.
    link_->disconnect(this);
    link_->Close();
    // deleteLater rather than delete, because Close can run from inside the link's own closed
    // signal, through Lose.
    link_.release()->deleteLater();
    stage_ = NetStage::None;
}

void LanClient::Hold(bool held) {
    held_ = held;
    // Releasing reads at once, so frames already waiting are handled without waiting for another
    // readable signal.
    if (!held) Read();
}

// A step performed while reading may wait in an event loop (a card flight, a pause) where more
// bytes arrive: the outer read takes them once the step is done, in order.
void LanClient::Read() {
    if (reading_) return;
    reading_ = true;
    ReadFrames();
    reading_ = false;
}

void LanClient::ReadFrames() {
    while (link_ && !held_) {
        // Every complete buffered frame is handled before more bytes are read. link_ and held_ are
        // checked again after each frame because handling may close the link or hold reading.
        while (link_ && !held_) {
            const auto frame = reader_.Next();
            if (!frame) break;
            Handle(*frame);
        }
        if (!link_ || held_) return;
        // Checked only after the complete frames are taken, so good frames ahead of the bad bytes
        // are still handled.
        if (reader_.Broken()) return Lose(QStringLiteral("the host sent bytes that are no message"));
        // Reads no more than the reader's room, so Append cannot overflow; an empty read waits for
        // the next readable signal.
        const Bytes bytes = link_->Read(reader_.Room());
        if (bytes.empty()) return;
        reader_.Append(bytes);
    }
}

void LanClient::Handle(const Frame& frame) {
    GameState& g = table_.g;
    // Both Accepted and Dealt count as joined; names, chat and deals before the accept end the
    // game.
    const bool joined = stage_ == NetStage::Accepted || stage_ == NetStage::Dealt;
    switch (frame.kind) {
    case FrameKind::Abort: return Lose(QStringLiteral("the host ended the game"), true);
    case FrameKind::Accept: {
        const auto answer = DecodeAccept(frame.bytes);
        if (stage_ != NetStage::Connecting || !answer)
            return Lose(QStringLiteral("the host's answer to the join request cannot be read"));
        stage_ = NetStage::Accepted;
        EnterNetworkGame(g, answer->join, answer->join);
        TakeNames(answer->names);
        emit accepted(answer->join);
        return;
    }
    case FrameKind::Joined: {
        const auto answer = DecodeJoined(frame.bytes);
        // The announcement must name more people than this machine's NetSeat.
        if (!joined || !answer || answer->people <= g.NetSeat)
            return Lose(QStringLiteral("the host announced a player out of turn"));
        SetNetworkPeople(g, answer->people);
        TakeNames(answer->names);
        emit namesChanged();
        return;
    }
    case FrameKind::Deal: {
        const auto deal = DecodeDeal(frame.bytes);
        // performing_ makes SendStep ignore the steps the table replays here, so host steps are
        // not echoed back.
        performing_ = true;
        const bool performed = joined && deal && PerformDeal(table_, *deal, waiting_) == Verdict::Performed;
        performing_ = false;
        if (!performed) return Lose(QStringLiteral("the host sent a deal the table cannot take"));
        stage_ = NetStage::Dealt;
        waiting_ = false;
        emit dealArrived();
        return;
    }
    case FrameKind::Game: {
        const auto message = DecodeGameMessage(frame.bytes);
        performing_ = true;
        // A game step before the first deal has been performed is a breach.
        const bool performed = stage_ == NetStage::Dealt && message &&
                               PerformGameMessage(table_, *message, Reader{false, 1}) == Verdict::Performed;
        performing_ = false;
        if (!performed) return Lose(QStringLiteral("the host sent a step the table does not wait for"));
        emit stepPerformed();
        return;
    }
    case FrameKind::Chat: {
        const auto chat = DecodeChat(frame.bytes);
        if (!joined || !chat) return Lose(QStringLiteral("the host sent a chat text that cannot be read"));
        emit chatReceived(chat->digit, QByteArray::fromStdString(chat->text));
        return;
    }
    // A reader built for Sender::Host never yields Join; the case still ends the game.
    case FrameKind::Join: return Lose(QStringLiteral("the host sent a join request"));
    }
}

// The players' names in join order (the host's seats 4, 2, 1, 3), four bytes each, each to the seat
// this machine sees it as.
void LanClient::TakeNames(std::string_view names) {
    GameState& g = table_.g;
    for (int k = 0; k < 4; ++k)
        NameSeat(g, OwnSeatOfHostSeat(g.NetSeat, HostSeatOfJoin(k + 1)), Bytes(names.substr(4 * k, NameLength)));
}

void LanClient::SendStep(const NetMessage& step) {
    // Nothing goes out before the first deal or while a host step is being replayed, and nothing
    // goes out when MessageOfStep gives no message.
    if (performing_ || !link_ || stage_ != NetStage::Dealt) return;
    if (const auto message = MessageOfStep(step, table_.g.Trump, table_.g.NetSeat)) link_->Write(Encode(*message));
}

void LanClient::SendChat(const Bytes& text) {
    // Chat before the first deal is dropped without notice.
    if (link_ && stage_ == NetStage::Dealt) link_->Write(ChatText(table_.g.NetSeat, text));
}

void LanClient::Lose(const QString& why, bool whateverTheBank) {
    // The stage is saved because Close resets it to None.
    const NetStage stage = stage_;
    Close();
    // A loss while still Connecting reports a failed connection and leaves the table as it was.
    if (stage == NetStage::Connecting) {
        emit connectFailed();
        return;
    }
    const GameState& g = table_.g;
    // Once the bank is paid out the host's person may leave: that ends nothing.
    if (g.GameOn && g.BankEmptied && !whateverTheBank) return;
    // The abort frame passes whateverTheBank, so it reaches here even after the bank is paid out.
    CloseTable(table_);
    emit gameInterrupted(why);
}

}  // namespace vardle::lan
