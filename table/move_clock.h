#pragma once
// The tournament's move clock as a table shows it: whose turn it counts, the seconds left, and what
// each second that passes means for the person. Plain state without timers or drawing: the window
// ticks it once a second, draws what it holds and plays the clip a second asks for.
namespace vardle {

class MoveClock {
public:
    // The person's last seconds tick with the other clip.
    static constexpr int HurryFromSeconds = 7;
    // What a passing second means: another seat's clock went on; the person's ticks; the person's
    // ticks in its last seconds; the person's time ran out.
    enum class Second { Other, Tick, Hurry, RanOut };

    explicit MoveClock(int fullSeconds) : full_(fullSeconds) {}
    void SetFullSeconds(int seconds) { full_ = seconds; }

    // The clock goes to `seat` (as the table numbers its seats; 4 is the person) with the whole time,
    // for the game's phase `phase`. Returns the seat whose clock showed before when it was another
    // one (the window hides it), else 0.
    int Restart(int seat, int phase);
    // A step moved the running clock's game to another phase: the clock must restart.
    bool Outdated(int phase) const { return seat_ != 0 && phase != phase_; }
    // One second passes on the running clock.
    Second Pass();
    void Stop() { seat_ = 0; }

    bool Running() const { return seat_ != 0; }
    int Seat() const { return seat_; }
    int Seconds() const { return seconds_; }

private:
    int full_;
    int seat_ = 0;
    int seconds_ = -1;
    int phase_ = 0;
};

}  // namespace vardle
