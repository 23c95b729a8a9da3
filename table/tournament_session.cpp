#include "table/tournament_session.h"

#include <QPointer>

#include "club/club_answers.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/tournament_requests.h"
#include "lan/link.h"
#include "lan/tournament_client.h"
#include "lan/tournament_wire.h"

namespace vardle {

TournamentSession::TournamentSession(Table& table, club::ClubContext& club, QObject* parent)
    : QObject(parent), table_(table), club_(club) {}

TournamentSession::~TournamentSession() {
    // The window goes: its connection ends with it, not at a later turn.
    if (client_) client_->Close();
}

void TournamentSession::Connect(const QString& host, quint16 port, int table, int seat, std::int32_t scoreBefore,
                                const std::function<void(lan::TournamentClient&)>& wire) {
    Close();
    tableNumber_ = table;
    scoreBefore_ = scoreBefore;
    seatPhotos_ = {};
    photos_.clear();
    client_ = std::make_unique<lan::TournamentClient>(table_);
    wire(*client_);
    const club::TQelUser& user = club_.session.user;
    lan::Bytes proof = lan::tour::SeatProof(club::PlainValue(user.Nick).toStdString(),
                                            club::PlainValue(user.Pw).toStdString(), table, seat);
    client_->Attach(links_ ? links_(host, port) : lan::TcpLink::ConnectTo(host, port), seat, std::move(proof));
}

void TournamentSession::Close() {
    if (!client_) return;
    client_->Close();
    client_->disconnect();
    client_.release()->deleteLater();
}

void TournamentSession::LeaveTable() {
    leftAsSeatOne_ = client_ && client_->Seat() == 1;
    if (leftAsSeatOne_) client_->SendScores();
}

// The holders are asked without waiting: the person's move clock runs meanwhile.
void TournamentSession::NameSeats() {
    if (!client_) return;
    const QPointer<lan::TournamentClient> game = client_.get();
    club::TournamentRequests requests(club_.http, club_.session.addresses.tournament);
    for (int own = 1; own <= 3; ++own) {
        requests.ReadSeatThen(tableNumber_, client_->TourSeat(own), this,
                              [this, game, own](std::optional<club::TQelClient> holder) {
                                  // The game may have ended meanwhile.
                                  if (!game || game != client_.get() || !holder || holder->Free()) return;
                                  NameSeat(table_.g, own, holder->Nick.toStdString());
                                  emit seatNamed(own);
                                  LoadPhoto(own, holder->Nick);
                              });
    }
}

void TournamentSession::LoadPhoto(int own, const QString& nick) {
    if (photos_.contains(nick)) {
        seatPhotos_[own] = photos_.value(nick);
        return;
    }
    photos_.insert(nick, QImage());
    club::ClubRequests(club_.http, club_.session.addresses)
        .LoadPhotoThen(nick, this, [this, nick](std::optional<QImage> photo) {
            if (!photo || !photos_.contains(nick)) return;  // none, or another game by now
            photos_.insert(nick, *photo);
            for (int seat = 1; seat <= 3; ++seat)
                if (QString::fromStdString(table_.g.SeatName[seat]) == nick) seatPhotos_[seat] = *photo;
        });
}

QImage TournamentSession::Photo(int ownSeat) const {
    return ownSeat >= 1 && ownSeat <= 4 ? seatPhotos_[std::size_t(ownSeat)] : QImage();
}

}  // namespace vardle
