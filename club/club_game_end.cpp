#include "club/club_game_end.h"

#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/rated_game.h"
#include "club/world_top_ten.h"
#include "platform/window_services.h"
#include "records/windows/end_game.h"

namespace vardle::club {

void FillClubSteps(QWidget* window, ClubSession& session, ClubHttp& http, GameEndInput& input, EndGameSteps& steps,
                   const RatedGameServices& services) {
    input.accountState = session.accountState;
    steps.finishRatedGame = [&session, &http, &input, services](std::int32_t score, std::int32_t totalScore) {
        if (session.accountState != PlayingRated) return;
        ClubRequests requests = RequestsFor(session, http);
        FinishRatedGame(session, requests, score, totalScore, services);
        input.ratedCycleComplete = RatedCycleCompleted(session);
        input.accountRating = session.game.Rating;
    };
    steps.postCycleResult = [window, &session, &http](std::int32_t totalScore) {
        TFormServerWrite dialog(window, session, http, totalScore);
        Services().RunModal(dialog);
    };
    steps.postWorldTopTen = [&session, &http](std::int32_t totalScore) {
        ClubRequests requests = RequestsFor(session, http);
        return PostAccountCycle(session, requests, totalScore);
    };
    steps.showMainMenu = [&session, showMenu = steps.showMainMenu] {
        // A game for the rating ends in the logged-in state.
        if (session.accountState == PlayingRated) session.accountState = LoggedIn;
        session.ratedGameRunning = false;
        if (showMenu) showMenu();
    };
}

}  // namespace vardle::club
