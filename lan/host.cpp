/*
 * Runs the host side of a LAN game. Sockets from the QTcpServer enter AddLink and wait in pending_
 * until a Join frame with a readable name moves them into clients_ as join 2, 3 or 4. Read takes
 * whole frames from every connection in turn and guards against being re-entered. A client's game
 * step is performed on the shared table and relayed unchanged to the other clients, and the host's
 * own steps arrive through SendStep. A lost or faulty connection moves into dropped_ and is
 * deleted at a later turn of the event loop.
 */
#include "host.h"

#include <algorithm>

namespace vardle::lan {

// The table becomes a network game at once, and joins stay open (Connecting) until CloseJoining or
// the deal.
LanHost::LanHost(Table& table, const Bytes& ownName, QObject* parent)
    : QObject(parent), table_(table), ownName_(NameOnWire(ownName)) {
    GameState& g = table_.g;
    EnterNetworkGame(g, 1, 1);
    stage_ = NetStage::Connecting;
    NameSeats();
}

LanHost::~LanHost() { Close(); }

bool LanHost::Listen(const QHostAddress& address, quint16 port, QString& error) {
    server_ = std::make_unique<QTcpServer>();
    // On failure the server is discarded, so Port() then reports 0.
    if (!server_->listen(address, port)) {
        error = server_->errorString();
        server_.reset();
        return false;
    }
    connect(server_.get(), &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting sockets, so all of them are taken.
        while (server_ && server_->hasPendingConnections())
            AddLink(std::make_unique<TcpLink>(server_->nextPendingConnection()));
    });
    return true;
}

quint16 LanHost::Port() const { return server_ ? server_->serverPort() : 0; }

void LanHost::AddLink(std::unique_ptr<Link> link) {
    // Once joining has closed, a new link is shut and scheduled for deletion without a byte being
    // read.
    if (stage_ != NetStage::Connecting) {
        link->Close();
        link.release()->deleteLater();
        return;
    }
    auto c = std::make_unique<Connection>();
    // The lambdas keep this raw pointer. Drop disconnects the link from this host before the
    // connection leaves its list, so they never run for a dropped one.
    Connection* raw = c.get();
    c->link = std::move(link);
    connect(c->link.get(), &Link::readable, this, [this, raw] { Read(raw); });
    connect(c->link.get(), &Link::closed, this, [this, raw] { Lose(raw, QStringLiteral("the connection was lost")); });
    pending_.push_back(std::move(c));
    // Bytes that arrived before the signals were connected raise no readable signal, so they are
    // read at once.
    Read(raw);
}

void LanHost::CloseJoining() {
    stage_ = NetStage::Dealt;
    while (!pending_.empty()) Drop(pending_.back().get());
}

void LanHost::Hold(bool held) {
    held_ = held;
    if (!held) ReadAll();
}

// Pointers are collected first because reading may drop connections and change both lists. held_
// is checked before each one because a step can hold again.
void LanHost::ReadAll() {
    std::vector<Connection*> all;
    for (auto* list : {&pending_, &clients_})
        for (const auto& c : *list) all.push_back(c.get());
    for (Connection* c : all)
        if (!held_) Read(c);
}

// A step performed while reading may wait in an event loop (a card flight, a pause) where more
// bytes arrive: they are read once the step is done, in order, never in the middle of it.
void LanHost::Read(Connection* c) {
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    ReadFrom(c);
    // The flag does not say which connection became readable, so every connection is read again
    // until a pass raises no new request.
    while (readAgain_ && !held_) {
        readAgain_ = false;
        std::vector<Connection*> all;
        for (auto* list : {&pending_, &clients_})
            for (const auto& other : *list) all.push_back(other.get());
        for (Connection* other : all) ReadFrom(other);
    }
    reading_ = false;
    // Runs only after reading_ is cleared, because ForgetDropped returns at once while it is set.
    ForgetDropped();
}

// Never while a read may still hold one of them; their links may be emitting a signal right now,
// so they go by the event loop.
void LanHost::ForgetDropped() {
    if (reading_) return;
    for (auto& c : dropped_) c->link.release()->deleteLater();
    dropped_.clear();
}

void LanHost::ReadFrom(Connection* c) {
    // Whole messages only, and never more bytes waiting than the reader holds.
    while (!c->gone && !held_) {
        // Stops when a step sets held_, and the frames still buffered wait for the next Read.
        while (!held_) {
            const auto frame = c->reader.Next();
            if (!frame) break;
            Handle(c, *frame);
            if (c->gone) return;  // dropped while handling
        }
        if (held_) return;
        if (c->reader.Broken()) return Lose(c, QStringLiteral("it sent bytes that are no message"));
        const Bytes bytes = c->link->Read(c->reader.Room());
        if (bytes.empty()) return;
        c->reader.Append(bytes);
    }
}

void LanHost::Handle(Connection* c, const Frame& frame) {
    switch (frame.kind) {
    case FrameKind::Join:
        // join is 0 only until Accept, so a second Join is a fault. clients_.size() < 3 caps the
        // clients at three.
        if (c->join == 0) {
            if (auto name = JoinName(frame.bytes); name && stage_ == NetStage::Connecting && clients_.size() < 3)
                Accept(c, *name);
            else
                Drop(c);  // another game, or too late to join: ignored
            return;
        }
        return Lose(c, QStringLiteral("it asked to join twice"));
    case FrameKind::Game: return PerformFromClient(c, frame);
    case FrameKind::Chat: return ChatFromClient(c, frame);
    default: return Lose(c, QStringLiteral("it sent a message only a host sends"));
    }
}

void LanHost::Accept(Connection* c, const Bytes& name) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [c](const auto& p) { return p.get() == c; });
    if (it == pending_.end()) return;
    // The host is join 1. The first client gets 2 and the third gets 4; with one client already
    // in, size 1 gives 3.
    c->join = static_cast<int>(clients_.size()) + 2;
    c->name = NameOnWire(name);
    clients_.push_back(std::move(*it));
    pending_.erase(it);
    // People counts the host too, so two clients give 3.
    SetNetworkPeople(table_.g, static_cast<int>(clients_.size()) + 1);
    NameSeats();
    const Bytes names = NamesOnWire();
    // The newcomer gets its join number with the full name list, and the others learn of it from
    // the same list.
    c->link->Write(AcceptText(c->join, names));
    for (const auto& other : clients_)
        if (other.get() != c) other->link->Write(JoinedText(c->join, names));
    emit playerJoined(c->join, QByteArray::fromStdString(c->name));
}

void LanHost::PerformFromClient(Connection* c, const Frame& frame) {
    const auto message = DecodeGameMessage(frame.bytes);
    if (c->join == 0 || !message) return Lose(c, QStringLiteral("it sent a game message that cannot be read"));
    // While this is set, the table's calls to SendStep for this step send nothing, because the
    // client's own frame is relayed below.
    performing_ = true;
    const Verdict verdict = PerformGameMessage(table_, *message, Reader{true, c->join});
    performing_ = false;
    if (verdict == Verdict::Refused) return Lose(c, QStringLiteral("it sent a step the table does not wait for"));
    c->chatsSinceStep = 0;
    SendToClients(frame.bytes, c->join);
    emit stepPerformed();
}

void LanHost::ChatFromClient(Connection* c, const Frame& frame) {
    const auto chat = DecodeChat(frame.bytes);
    if (c->join == 0 || !chat || chat->digit != c->join) return Lose(c, QStringLiteral("it sent a chat text that cannot be read"));
    // With the bound of 20, the 21st chat since this client's last performed step ends its
    // connection.
    if (++c->chatsSinceStep > MostChatsBetweenSteps) return Lose(c, QStringLiteral("it floods the chat"));
    SendToClients(frame.bytes, c->join);
    emit chatReceived(chat->digit, QByteArray::fromStdString(chat->text));
}

void LanHost::SendToClients(const Bytes& bytes, int exceptJoin) {
    // Accepted clients have join 2 to 4, so exceptJoin 0 sends to all of them.
    for (const auto& c : clients_)
        if (c->join != exceptJoin) c->link->Write(bytes);
}

void LanHost::SendStep(const NetMessage& step) {
    if (performing_) return;  // a step replayed from a client was relayed as it came
    if (step.step == NetStep::Deal) {
        // After the deal, AddLink turns away every new link.
        stage_ = NetStage::Dealt;
        SendToClients(EncodeDeal(table_.g), 0);
        return;
    }
    if (const auto message = MessageOfStep(step, table_.g.Trump, 1)) SendToClients(Encode(*message), 0);
}

void LanHost::SendChat(const Bytes& text) { SendToClients(ChatText(1, text), 0); }

void LanHost::Lose(Connection* c, const QString& why) {
    // A connection that never joined holds no seat, so it just goes.
    if (c->join == 0) return Drop(c);
    const int join = c->join;
    Drop(c);
    const GameState& g = table_.g;
    // Once the bank is paid out a person may leave: that ends nothing.
    if (g.GameOn && g.BankEmptied && stage_ == NetStage::Dealt) return;
    CloseTable(table_);
    // The lost client is already out of clients_, so only the remaining clients get the abort.
    SendToClients(Bytes(AbortText), join);
    emit gameInterrupted(join, why);
}

void LanHost::Drop(Connection* c) {
    // A connection found in neither list is left alone, so a second Drop of it does nothing.
    for (auto* list : {&pending_, &clients_}) {
        auto it = std::find_if(list->begin(), list->end(), [c](const auto& p) { return p.get() == c; });
        if (it == list->end()) continue;
        // Disconnecting first stops the readable and closed lambdas, which hold the raw pointer,
        // from firing afterwards.
        c->link->disconnect(this);
        c->link->Close();
        c->gone = true;
        // The connection may still be on the stack of Read: it goes at the next turn of the loop.
        dropped_.push_back(std::move(*it));
        list->erase(it);
        // Queued so that the deletion also happens when no further read follows.
        QMetaObject::invokeMethod(this, [this] { ForgetDropped(); }, Qt::QueuedConnection);
        return;
    }
}

void LanHost::Close() {
    server_.reset();
    while (!pending_.empty()) Drop(pending_.back().get());
    while (!clients_.empty()) Drop(clients_.back().get());
    stage_ = NetStage::None;
}

void LanHost::NameSeats() {
    GameState& g = table_.g;
    // Seats 1 to 3 first get the computer name. Then seat 4 gets the host's name, and each
    // client's seat, mapped from its join number, gets that client's name.
    for (int s = 1; s <= 3; ++s) NameSeat(g, s, "PC  ");
    NameSeat(g, 4, ownName_);
    for (const auto& c : clients_) NameSeat(g, HostSeatOfJoin(c->join), c->name);
}

Bytes LanHost::NamesOnWire() const {
    const GameState& g = table_.g;
    // Names go out in the fixed seat order 4, 2, 1, 3.
    return NameOnWire(g.SeatName[4]) + NameOnWire(g.SeatName[2]) + NameOnWire(g.SeatName[1]) + NameOnWire(g.SeatName[3]);
}

}  // namespace vardle::lan
