#pragma once
// The end-of-game steps that talk to the club: the rating update of a game played for it, the
// World Top Ten posting of a finished cycle against the computer, and the account table posting
// of a finished rated cycle.
//
//   GameEndInput input = GameEndInputFrom(end);
//   EndGameSteps steps = DefaultEndGameSteps(window);
//   ...
//   FillClubSteps(window, session, http, input, steps);
//   LeaveTable(input, steps);
// `input` must live through LeaveTable: the rated game's outcome is written into it at step 3,
// before LeaveTable reads it.
class QWidget;

namespace vardle {
struct GameEndInput;
struct EndGameSteps;
}  // namespace vardle

namespace vardle::club {

struct ClubSession;
class ClubHttp;
struct RatedGameServices;

void FillClubSteps(QWidget* window, ClubSession& session, ClubHttp& http, GameEndInput& input, EndGameSteps& steps,
                   const RatedGameServices& services);

}  // namespace vardle::club
