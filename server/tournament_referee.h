#pragma once
// The tournament server's own copy of one table's game. Every frame a seat sends is checked here:
// a step is performed on a table numbered as seat 1's (the same numbering the players' frames use)
// and relayed only when the table took it; anything else is refused and leaves the table as it was.
// The referee also knows whose clock runs and how the game ended. No sockets and no timers: the
// caller delivers frames and the clock's expiry, and sends what comes back.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/table.h"
#include "lan/tournament_wire.h"

namespace vardle::server {

// A frame to send: to every seat but `except` (0: to all four).
struct TourSend {
    int except = 0;
    lan::Bytes frame;
};

enum class TourEnd {
    None,      // not over
    Finished,  // all deals played and settled
    Left,      // `Culprit` left or lost its seat (disconnect, "disA", refused frames, a flood)
    TimedOut,  // `Culprit` did not act in time (or said so with "TOut")
};

class TournamentReferee {
public:
    // A number uniform in [0, bound): the server's random source (tests pass their own).
    using Uniform = std::function<std::uint32_t(std::uint32_t)>;

    static constexpr int MostRefused = 5;
    // A seat may send frames at this pace sustained (a person with a program that paces its own
    // steps sends far fewer), and three seconds' worth at once.
    static constexpr double DefaultFramesPerSecond = 20;
    // Chat lines: a burst of a few, then one every two seconds; the lines over that are dropped.
    static constexpr double ChatBurst = 4;
    static constexpr double ChatsPerSecond = 0.5;

    explicit TournamentReferee(Uniform uniform, double framesPerSecond = DefaultFramesPerSecond);

    // The first deal, to all four.
    std::vector<TourSend> Start();
    // A frame from tournament seat `seat` (1..4) at `nowMs` (any steady clock in milliseconds).
    std::vector<TourSend> Receive(int seat, std::string_view frame, std::int64_t nowMs);
    // The clock of `ClockSeat` ran out; after the last deal, the wait for seat 1's scores ended.
    std::vector<TourSend> ClockRanOut();
    // The seat's connection went away.
    std::vector<TourSend> SeatGone(int seat);

    // The tournament seat the table waits on, 0 when the game is over.
    int ClockSeat() const;
    // All deals are settled: the game waits only for seat 1's scores.
    bool AllDealsSettled() const;
    bool Over() const { return end_ != TourEnd::None; }
    TourEnd End() const { return end_; }
    int Culprit() const { return culprit_; }
    int DealsPlayed() const { return table_.g.CycleDeals; }
    // Each tournament seat's game score, by the referee's own table.
    std::array<std::int32_t, 4> Scores() const;
    // What seat 1 said the scores were ("o"), when it said so.
    std::optional<std::array<std::int32_t, 4>> ReportedScores() const { return reported_; }
    int RefusedCount(int seat) const { return seats_[seat - 1].refused; }
    const GameState& State() const { return table_.g; }
    // The referee table's seat of tournament seat `seat` (seat 1's numbering).
    static int TableSeat(int seat);

private:
    struct SeatWatch {
        int refused = 0;
        double frames = -1;  // filled to the burst by the referee
        double chats = ChatBurst;
        std::int64_t lastMs = -1;
    };

    std::vector<TourSend> Deal(bool first);
    std::vector<TourSend> Refuse(int seat);
    std::vector<TourSend> Lose(int seat, TourEnd how);
    std::vector<TourSend> Step(int seat, std::string_view frame);
    std::vector<TourSend> NextDeal(int seat);
    std::vector<TourSend> Chat(int seat, std::string_view frame);
    std::vector<TourSend> ScoresFrom(int seat, std::string_view frame);
    // Fills the seat's allowances for the time gone by and spends one frame; false when the seat's
    // frames come faster than a program sends them (a flood).
    bool Paced(SeatWatch& watch, std::int64_t nowMs);

    NullView view_;
    Table table_;
    Uniform uniform_;
    double framesPerSecond_;
    std::array<SeatWatch, 4> seats_{};
    TourEnd end_ = TourEnd::None;
    int culprit_ = 0;
    std::optional<std::array<std::int32_t, 4>> reported_;
};

// How a finished game changes the four seats' figures (tournament seats 1..4 at indexes 0..3).
// `loser` (0: none) left the game or ran out of time: it loses to the other three whatever the
// scores, and its score change carries the penalty.
constexpr std::int32_t LeaverPenalty = 100;
constexpr int RatingK = 32;
std::array<std::int64_t, 4> ScoreChanges(const std::array<std::int32_t, 4>& scores, int loser);
// An Elo update of every pair of the four by their game scores, each pair weighing a third.
std::array<std::int64_t, 4> RatingsAfter(const std::array<std::int64_t, 4>& ratings,
                                         const std::array<std::int32_t, 4>& scores, int loser);

}  // namespace vardle::server
