#pragma once
// The account's rating around a game played for it, and the posting of finished cycles.
//
// The server keeps only Kon and Rating; the sum S of all game results is derived from them as
// Kon x (Rating - Kon / 300). A rated game holds back its stake (30000 over 30 deals) when it
// starts, so a game never finished counts as that loss; the end of the game returns the stake and
// adds the result.
#include <cstdint>
#include <functional>
#include <optional>

#include "club/club_records.h"

class QWidget;

namespace vardle::club {

class ClubRequests;
struct ClubSession;

inline constexpr int RatedGameDeals = 30;
inline constexpr int RatedStake = 30000;
inline constexpr int RatingCycleDeals = 300;

double ResultSum(const TQelGame& game);
double RatingOf(double sum, std::int32_t kon);
// The record saved at the start of a rated game.
TQelGame WithStakeHeldBack(const TQelGame& read);
// The record saved at its end: `result` the game's score, `total` the cycle's score, `konL` the
// deal in the cycle before the game.
TQelGame WithGameFinished(const TQelGame& read, std::int32_t result, std::int32_t total, std::int32_t konL);

// What the rated-game steps ask of the desktop: a sound, a pause that keeps painting, a question.
struct RatedGameServices {
    std::function<void()> wrongSound;               // "WWrongs"
    std::function<void(int milliseconds)> pause;
    std::function<bool()> askRepeat;                // row 188 + row 189, Yes/No
    std::function<void()> couldNotConnect;          // row 188
};
RatedGameServices DesktopRatedGameServices(QWidget* over);

// The rated game's start after the account dialog left AccountState 3: true when it may start.
// On failure the account is logged out and row 188 is shown.
bool BeginRatedGame(ClubSession& session, ClubRequests& requests, const RatedGameServices& services);
// The end of a rated game; the player is asked to repeat until the save succeeds or they decline.
// Returns true when the record was saved.
bool FinishRatedGame(ClubSession& session, ClubRequests& requests, std::int32_t result, std::int32_t total,
                     const RatedGameServices& services);
// Whether the saved record shows a completed cycle (KonL back at 0).
bool RatedCycleCompleted(const ClubSession& session);

// Posts a completed account cycle to the account table; the place, or nothing on failure.
std::optional<int> PostAccountCycle(ClubSession& session, ClubRequests& requests, std::int32_t total);

}  // namespace vardle::club
