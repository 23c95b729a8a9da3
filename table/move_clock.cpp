#include "table/move_clock.h"

namespace vardle {

int MoveClock::Restart(int seat, int phase) {
    const int before = seat_ != 0 && seat_ != seat ? seat_ : 0;
    seat_ = seat;
    seconds_ = full_;
    phase_ = phase;
    return before;
}

MoveClock::Second MoveClock::Pass() {
    if (seconds_ > 0) --seconds_;
    if (seat_ != 4) return Second::Other;
    if (seconds_ > HurryFromSeconds) return Second::Tick;
    return seconds_ > 0 ? Second::Hurry : Second::RanOut;
}

}  // namespace vardle
