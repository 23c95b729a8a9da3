#include "server/tournament_referee.h"

#include <algorithm>
#include <cmath>

#include "game/phase.h"
#include "lan/perform.h"

namespace vardle::server {

namespace tour = lan::tour;

namespace {

std::vector<TourSend> ToAll(lan::Bytes frame) { return {TourSend{0, std::move(frame)}}; }
std::vector<TourSend> ToOthers(int seat, std::string_view frame) { return {TourSend{seat, lan::Bytes(frame)}}; }

}  // namespace

TournamentReferee::TournamentReferee(Uniform uniform, double framesPerSecond)
    : table_(view_), uniform_(std::move(uniform)), framesPerSecond_(framesPerSecond) {
    for (SeatWatch& w : seats_) w.frames = 3 * framesPerSecond_;
    // The referee has no person of its own: its seat 4 is seat 1's person, whom it reads the way the
    // other three machines read it, as a seat whose intents the table works out like any other's.
    EnterTournamentAsReferee(table_.g);
}

int TournamentReferee::TableSeat(int seat) { return tour::OwnSeatOfTourSeat(1, seat); }

std::vector<TourSend> TournamentReferee::Start() { return Deal(true); }

// A uniform permutation of the 36 cards from the server's own random source.
std::vector<TourSend> TournamentReferee::Deal(bool first) {
    std::array<Card, 37> deck{};
    std::array<int, 36> numbers{};
    for (int i = 0; i < 36; ++i) numbers[i] = i + 1;
    for (std::uint32_t i = 35; i > 0; --i) std::swap(numbers[i], numbers[uniform_(i + 1)]);
    for (int i = 0; i < 36; ++i) deck[i + 1] = CardFromNumber(numbers[i]);
    lan::Bytes frame = tour::DealFrame(deck);
    // The referee takes the very bytes the players get, so all five tables hold the same hands.
    const auto deal = tour::DecodeDealFrame(frame);
    if (!deal || lan::PerformDeal(table_, *deal, first) != lan::Verdict::Performed) return {};
    return ToAll(std::move(frame));
}

int TournamentReferee::ClockSeat() const {
    if (Over()) return 0;
    return tour::TourSeatOfOwnSeat(1, lan::SeatToAct(table_.g));
}

bool TournamentReferee::AllDealsSettled() const {
    const GameState& g = table_.g;
    return g.GameOn && g.Phase == PhaseBetweenDeals && g.CycleDeals >= tour::Deals;
}

std::array<std::int32_t, 4> TournamentReferee::Scores() const {
    std::array<std::int32_t, 4> scores{};
    for (int s = 1; s <= 4; ++s) scores[s - 1] = table_.g.Score[TableSeat(s)];
    return scores;
}

bool TournamentReferee::Paced(SeatWatch& w, std::int64_t nowMs) {
    if (w.lastMs >= 0 && nowMs > w.lastMs) {
        const double seconds = double(nowMs - w.lastMs) / 1000.0;
        w.frames = std::min(3 * framesPerSecond_, w.frames + seconds * framesPerSecond_);
        w.chats = std::min(ChatBurst, w.chats + seconds * ChatsPerSecond);
    }
    w.lastMs = std::max(w.lastMs, nowMs);
    w.frames -= 1;
    return w.frames >= 0;
}

std::vector<TourSend> TournamentReferee::Receive(int seat, std::string_view frame, std::int64_t nowMs) {
    if (Over() || seat < 1 || seat > 4) return {};
    // Every frame counts toward the flood, a dropped chat line too.
    if (!Paced(seats_[seat - 1], nowMs)) return Lose(seat, TourEnd::Left);
    if (frame.size() != tour::FrameLength || tour::SenderOf(frame) != seat) return Refuse(seat);
    switch (tour::KindOf(frame)) {
    case tour::FrameKind::Step: return Step(seat, frame);
    case tour::FrameKind::NextDeal: return NextDeal(seat);
    case tour::FrameKind::Chat: return Chat(seat, frame);
    case tour::FrameKind::Scores: return ScoresFrom(seat, frame);
    case tour::FrameKind::TimeOut: return Lose(seat, TourEnd::TimedOut);
    case tour::FrameKind::Leave: return Lose(seat, TourEnd::Left);
    default: return Refuse(seat);  // a second "connect", the server's own frames, garbage
    }
}

std::vector<TourSend> TournamentReferee::Refuse(int seat) {
    if (++seats_[seat - 1].refused >= MostRefused) return Lose(seat, TourEnd::Left);
    return {};
}

std::vector<TourSend> TournamentReferee::Step(int seat, std::string_view frame) {
    const auto message = tour::DecodeStep(frame);
    if (!message || message->sender != seat || AllDealsSettled()) return Refuse(seat);
    const lan::Reader reader{false, seat, true};
    if (lan::PerformGameMessage(table_, *message, reader) != lan::Verdict::Performed) return Refuse(seat);
    return ToOthers(seat, frame);
}

std::vector<TourSend> TournamentReferee::NextDeal(int seat) {
    const GameState& g = table_.g;
    if (seat != 1 || !g.GameOn || g.Phase != PhaseBetweenDeals || AllDealsSettled()) return Refuse(seat);
    return Deal(false);
}

// A person typing fast is no cheat: a line over the pace is only not relayed.
std::vector<TourSend> TournamentReferee::Chat(int seat, std::string_view frame) {
    double& allowance = seats_[seat - 1].chats;
    if (allowance < 1) return {};
    allowance -= 1;
    return ToOthers(seat, frame);
}

// Seat 1 leaves the finished game: its scores are only compared (by the caller); the referee's own count.
std::vector<TourSend> TournamentReferee::ScoresFrom(int seat, std::string_view frame) {
    const auto scores = tour::DecodeScores(frame);
    if (seat != 1 || !scores || !AllDealsSettled()) return Refuse(seat);
    reported_ = scores;
    end_ = TourEnd::Finished;
    return ToAll(tour::EndedFrame());
}

std::vector<TourSend> TournamentReferee::ClockRanOut() {
    if (Over()) return {};
    if (AllDealsSettled()) {
        end_ = TourEnd::Finished;
        return ToAll(tour::EndedFrame());
    }
    return Lose(ClockSeat(), TourEnd::TimedOut);
}

std::vector<TourSend> TournamentReferee::SeatGone(int seat) {
    if (Over() || seat < 1 || seat > 4) return {};
    // After the last settlement nothing is left to lose: the game is simply over.
    if (AllDealsSettled()) {
        end_ = TourEnd::Finished;
        return ToOthers(seat, tour::EndedFrame());
    }
    return Lose(seat, TourEnd::Left);
}

std::vector<TourSend> TournamentReferee::Lose(int seat, TourEnd how) {
    if (AllDealsSettled()) {
        end_ = TourEnd::Finished;
        return ToOthers(seat, tour::EndedFrame());
    }
    end_ = how;
    culprit_ = seat;
    return ToOthers(seat, how == TourEnd::TimedOut ? tour::TimeOutFrame(seat) : tour::LeftFrame(seat));
}

std::array<std::int64_t, 4> ScoreChanges(const std::array<std::int32_t, 4>& scores, int loser) {
    std::array<std::int64_t, 4> changes{};
    for (int i = 0; i < 4; ++i) changes[i] = scores[i] - (i + 1 == loser ? LeaverPenalty : 0);
    return changes;
}

std::array<std::int64_t, 4> RatingsAfter(const std::array<std::int64_t, 4>& ratings,
                                         const std::array<std::int32_t, 4>& scores, int loser) {
    std::array<double, 4> change{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (i == j) continue;
            double actual = scores[i] > scores[j] ? 1.0 : scores[i] < scores[j] ? 0.0 : 0.5;
            if (loser == i + 1) actual = 0.0;
            if (loser == j + 1) actual = 1.0;
            const double expected = 1.0 / (1.0 + std::pow(10.0, double(ratings[j] - ratings[i]) / 400.0));
            change[i] += RatingK / 3.0 * (actual - expected);
        }
    }
    std::array<std::int64_t, 4> after{};
    for (int i = 0; i < 4; ++i) after[i] = ratings[i] + std::llround(change[i]);
    return after;
}

}  // namespace vardle::server
