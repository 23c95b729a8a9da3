// The main window's part of the online club: the club server and the automatic login at the first
// paint, the options that concern the club, and the end-of-game steps that talk to it.
#include <QUrl>

#include "club/club_http.h"
#include "club/club_session.h"
#include "club/passport_dialog.h"
#include "club/rated_game.h"
#include "club/service_directory.h"
#include "club/user_file.h"
#include "club/world_top_ten.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/end_game.h"
#include "records/windows/options_dialog.h"
#include "table/form1.h"

namespace vardle {

void TForm1::StartClub() {
    club::StartClub(club::Club(), club::Http(), QUrl(ClubServerUrl(CurrentSettings())), club::UserFilePath());
}

void TForm1::FollowClubOptions(TFormOptions& dialog) {
    connect(&dialog, &TFormOptions::passportRequested, this, [&dialog] {
        club::TFormServerInfo passport(&dialog);
        Services().RunModal(passport);
    });
    // A new club server is asked for its directory at once; the account stays as it is.
    connect(&dialog, &TFormOptions::clubServerChanged, this, [] {
        club::ClubSession& session = club::Club();
        session.addresses = club::DefaultAddresses(QUrl(ClubServerUrl(CurrentSettings())));
        club::ReadServiceDirectory(club::Http(), session.addresses);
    });
}

// `input` lives in GameEnded for the whole of LeaveTable, which reads the rated game's outcome
// from it after step 3; the finishing step writes that outcome there.
void TForm1::WireClubSteps(GameEndInput& input, EndGameSteps& steps) {
    club::ClubSession& session = club::Club();
    input.accountState = session.accountState;
    steps.finishRatedGame = [this, &input, &session](std::int32_t score, std::int32_t totalScore) {
        if (session.accountState != club::PlayingRated) return;
        club::ClubRequests requests = club::Requests();
        club::FinishRatedGame(session, requests, score, totalScore, club::DesktopRatedGameServices(this));
        input.ratedCycleComplete = club::RatedCycleCompleted(session);
        input.accountRating = session.game.Rating;
    };
    steps.postCycleResult = [this](std::int32_t totalScore) { club::PostCycleResult(this, totalScore); };
    steps.postWorldTopTen = [&session](std::int32_t totalScore) {
        club::ClubRequests requests = club::Requests();
        return club::PostAccountCycle(session, requests, totalScore);
    };
    steps.showMainMenu = [this, &session, showMenu = steps.showMainMenu] {
        // A game for the rating ends in the logged-in state.
        if (session.accountState == club::PlayingRated) session.accountState = club::LoggedIn;
        session.ratedGameRunning = false;
        if (showMenu) showMenu();
    };
}

}  // namespace vardle
