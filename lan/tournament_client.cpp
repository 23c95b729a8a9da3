/*
 * Connects one seat of this table to a tournament server over a Link. Attach resets the state, and
 * once the link reports connected it sends a connect frame carrying the seat and proof. Frames
 * read through tour::FrameReader then dispatch to deals, relayed steps, chat, and the end, leave
 * or time-out notices. The table's own steps go out through SendStep only after connection and the
 * first deal, never while a received step is being performed. Finished survives Close, and a
 * closed link is reported only after the frames sent before it are read.
 */
#include "tournament_client.h"

#include "game/phase.h"

namespace vardle::lan {

TournamentClient::TournamentClient(Table& table, QObject* parent) : QObject(parent), table_(table) {}

TournamentClient::~TournamentClient() { Close(); }

void TournamentClient::Attach(std::unique_ptr<Link> link, int seat, Bytes proof) {
    // Any earlier link is closed first, so one client serves one connection at a time.
    Close();
    link_ = std::move(link);
    seat_ = seat;
    proof_ = std::move(proof);
    dealt_ = false;
    peerGone_ = false;
    state_ = State::Connecting;
    reader_ = tour::FrameReader(true);
    EnterTournament(table_.g, seat);
    connect(link_.get(), &Link::connected, this, [this] {
        // Only a link that is still connecting starts the session.
        if (state_ != State::Connecting) return;
        state_ = State::Connected;
        Write(tour::ConnectFrame(seat_, proof_));
        emit connected();
    });
    connect(link_.get(), &Link::readable, this, &TournamentClient::Read);
    // What arrived before the close is read first: a player's leave or the server's end, sent just
    // before the server closed, tells more than a lost connection.
    connect(link_.get(), &Link::closed, this, [this] {
        peerGone_ = true;
        Read();
    });
}

void TournamentClient::ReportPeerGone() {
    // A loss after the game finished is an ordinary end, so it is reported apart from a lost
    // connection.
    const bool finished = state_ == State::Finished;
    Close();
    if (finished)
        emit closedAfterEnd();
    else
        emit connectionLost();
}

void TournamentClient::Close() {
    if (!link_) return;
    link_->disconnect(this);
    link_->Close();
    link_.release()->deleteLater();
    // Finished is kept, so a later loss still counts as coming after the end.
    if (state_ != State::Finished) state_ = State::Idle;
}

void TournamentClient::Hold(bool held) {
    held_ = held;
    if (!held) Read();
}

void TournamentClient::Write(const Bytes& frame) {
    if (link_) link_->Write(frame);
}

void TournamentClient::SendStep(const NetMessage& step) {
    // performing_ keeps the table's echo of a relayed step from going back out. Nothing is sent
    // before the first deal.
    if (performing_ || !link_ || state_ != State::Connected || !dealt_) return;
    if (step.step == NetStep::DealRequest) return Write(tour::NextDealFrame(seat_));
    if (const auto message = MessageOfStep(step, table_.g.Trump, seat_)) Write(tour::StepFrame(*message, seat_));
}

void TournamentClient::SendChat(const Bytes& text) {
    if (link_ && state_ == State::Connected) Write(tour::ChatFrame(text, seat_));
}

void TournamentClient::SendScores() {
    std::array<std::int32_t, 4> scores{};
    // Scores go in the server's seat order 1 to 4, each taken from the table seat that OwnSeat
    // maps it to.
    for (int s = 1; s <= 4; ++s) scores[s - 1] = table_.g.Score[OwnSeat(s)];
    Write(tour::ScoresFrame(scores, seat_));
    Finish();
}

void TournamentClient::SendTimeOut() {
    Write(tour::TimeOutFrame(seat_));
    Finish();
    // The frame is written before the link closes.
    Close();
}

void TournamentClient::SendLeave() {
    Write(tour::LeaveFrame(seat_));
    // Set before Close, which leaves Finished alone, so a leave never reads as a finished game.
    state_ = State::Idle;
    Close();
}

void TournamentClient::Finish() {
    state_ = State::Finished;
    FreeToLeave(table_.g);
}

int TournamentClient::SeatToAct() const { return lan::SeatToAct(table_.g); }

// A step performed while reading may wait in an event loop (a card flight, a pause) where more
// bytes arrive: the outer read takes them once the step is done, in order.
void TournamentClient::Read() {
    // A nested call returns at once, and the outer ReadFrames loop still reads the link to its
    // end.
    if (reading_) return;
    reading_ = true;
    ReadFrames();
    reading_ = false;
    // A frame read meanwhile may have ended the game and closed the link itself.
    if (peerGone_ && link_ && !held_) ReportPeerGone();
}

void TournamentClient::ReadFrames() {
    while (link_ && !held_) {
        // Buffered frames go first, then at most Room() bytes more, until the link is empty, gone
        // or held.
        while (link_ && !held_) {
            const auto frame = reader_.Next();
            if (!frame) break;
            Handle(*frame);
        }
        if (!link_ || held_) return;
        const Bytes bytes = link_->Read(reader_.Room());
        if (bytes.empty()) return;
        reader_.Append(bytes);
    }
}

void TournamentClient::Handle(const Bytes& frame) {
    // After the end, nothing received changes the table.
    if (state_ == State::Finished) return;
    switch (tour::KindOf(frame)) {
    case tour::FrameKind::Deal: return HandleDeal(frame);
    case tour::FrameKind::Step: return HandleStep(frame);
    case tour::FrameKind::Chat: {
        const int sender = tour::SenderOf(frame);
        // Own chat coming back and chat with no sender are not shown.
        if (sender && sender != seat_) emit chatReceived(OwnSeat(sender), QByteArray::fromStdString(tour::ChatTextOf(frame)));
        return;
    }
    case tour::FrameKind::Ended:
        Finish();
        emit gameEnded();
        return;
    case tour::FrameKind::Left: {
        const int seat = tour::LeftSeatOf(frame);
        // A notice about this seat itself is ignored.
        if (!seat || seat == seat_) return;
        Finish();
        Close();
        emit playerLeft(OwnSeat(seat));
        return;
    }
    case tour::FrameKind::TimeOut: {
        const int seat = tour::SenderOf(frame);
        if (!seat || seat == seat_) return;
        Finish();
        Close();
        emit playerTimedOut(OwnSeat(seat));
        return;
    }
    default: return;  // nothing else is meant for a player; the server never sends it
    }
}

void TournamentClient::HandleDeal(const Bytes& frame) {
    const auto deal = tour::DecodeDealFrame(frame);
    // Taken before dealt_ changes, so only the deal before any other counts as first.
    const bool first = !dealt_;
    if (deal) emit dealComing(first);
    // Handlers of dealComing may close the link.
    if (!link_) return;  // the window closed the connection meanwhile
    performing_ = true;
    const bool performed = deal && PerformDeal(table_, *deal, first) == Verdict::Performed;
    performing_ = false;
    if (!performed) {
        Close();
        emit outOfStep(QStringLiteral("the server sent a deal the table cannot take"));
        return;
    }
    dealt_ = true;
    emit dealArrived(first);
}

void TournamentClient::HandleStep(const Bytes& frame) {
    const auto message = tour::DecodeStep(frame);
    // The own step was already performed on this table when it was sent.
    if (message && message->sender == seat_) return;  // the own step, never relayed back
    performing_ = true;
    // Seat 1 reads as the host. An undecodable message falls through to the refusal below.
    const Reader reader{seat_ == 1, message ? message->sender : 0};
    const bool performed = dealt_ && message && PerformGameMessage(table_, *message, reader) == Verdict::Performed;
    performing_ = false;
    // A refusal means the tables are out of step, so the connection ends.
    if (!performed) {
        Close();
        emit outOfStep(QStringLiteral("the server relayed a step the table does not wait for"));
        return;
    }
    emit stepPerformed();
}

}  // namespace vardle::lan
