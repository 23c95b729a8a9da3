// The main window's part of the online club: the club server and the automatic login at the first
// paint, the options that concern the club, and the end-of-game steps that talk to it.
#include <QUrl>

#include "club/club_game_end.h"
#include "club/club_http.h"
#include "club/club_session.h"
#include "club/passport_dialog.h"
#include "club/rated_game.h"
#include "club/service_directory.h"
#include "club/user_file.h"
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

void TForm1::WireClubSteps(GameEndInput& input, EndGameSteps& steps) {
    club::FillClubSteps(this, club::Club(), club::Http(), input, steps, club::DesktopRatedGameServices(this));
}

}  // namespace vardle
