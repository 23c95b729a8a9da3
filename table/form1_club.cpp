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
#include "club/account_dialog.h"
#include "club/world_statistics.h"
#include "club/world_top_ten.h"
#include "records/club.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/end_game.h"
#include "records/windows/options_dialog.h"
#include "table/form1.h"
#include "table/tournament_session.h"
#include "table/lan_session.h"
#include "table/main_menu.h"

namespace vardle {

namespace {
constexpr int WorldTablesPausedRow = 154;
}

void TForm1::StartClub() {
    club::StartClub(club_->session, club_->http, QUrl(ClubServerUrl(CurrentSettings())), club::UserFilePath());
    club::ReportProgramStart(club_->http, club_->session.addresses.statistics, DistributionCode());
    ShowClubOnMenu();
}

void TForm1::WireClubIcons() {
    connect(mainMenu_, &MainMenu::iconClicked, this, [this](const QString& element) {
        if (element == QLatin1String("ImAc"))
            AccountIconClick();
        else if (element == QLatin1String("ImageAdvR2"))
            WorldTopTenIconClick();
        else if (element == QLatin1String("ImageAdvR3"))
            OpenWorldStatistics();
        else if (element == QLatin1String("RxGIFAnNews"))
            OpenClubNews();
        else if (element == QLatin1String("RxGIFAnChat"))
            OpenClubChat();
        else if (element == QLatin1String("ImTR"))
            OpenTournamentLobby();
    });
}

void TForm1::ShowClubOnMenu() {
    const club::ClubSession& session = club_->session;
    MenuStates& states = mainMenu_->States();
    states.accountState = session.accountState;
    states.nick = session.user.Nick;
    states.storeAddress = !session.addresses.storeLink.isEmpty();
    states.downloadAddress = !session.addresses.downloadLink.isEmpty();
    if (menuShown_) mainMenu_->DrawAccountIcon(states.accountState);
}

// A changed account (logged in or out, another nick) changes the menu's texts: it is drawn again.
void TForm1::AccountIconClick() {
    if (busy_) return;
    bool changed = false;
    {
        Busy busy(*this);
        changed = club::OpenAccountDialog(this, club_->session, club_->http, false);
    }
    ShowClubOnMenu();
    if (changed && menuShown_) mainMenu_->DrawMainMenu();
}

bool TForm1::AccountPlaysFromTheMenu() const {
    return club_->session.accountState > club::LoggedOut && CurrentSettings().NetworkMode == 0;
}

// The account dialog decides; a rated game that may start opens the table for the account, its
// cycle's deals and score as the server keeps them.
void TForm1::OpenRatedGame() {
    bool changed = false, started = false;
    {
        Busy busy(*this);
        started = club::StartRatedGame(this, club_->session, club_->http, &changed);
    }
    ShowClubOnMenu();
    if (!started) {
        if (changed && menuShown_) mainMenu_->DrawMainMenu();
        return;
    }
    const club::ClubSession& session = club_->session;
    StartTable(OpeningWithSettings(SlotAccount, session.game.KonL, session.game.Score, session.user.Nick.toStdString()));
}

void TForm1::WorldTopTenIconClick() {
    if (busy_) return;
    if (club_->session.addresses.worldTablesPaused) {
        Services().ShowMessage(MessageKind::Attention, UiText(WorldTablesPausedRow), this);
        return;
    }
    Busy busy(*this);
    club::OpenWorldTopTen(this, club_->session, club_->http);
}

void TForm1::FollowClubOptions(TFormOptions& dialog) {
    connect(&dialog, &TFormOptions::passportRequested, this, [&dialog] {
        club::TFormServerInfo passport(&dialog);
        Services().RunModal(passport);
    });
    // A new club server is asked for its directory at once; the account stays as it is.
    connect(&dialog, &TFormOptions::clubServerChanged, this, [this] {
        club::ClubSession& session = club_->session;
        session.addresses = club::DefaultAddresses(QUrl(ClubServerUrl(CurrentSettings())));
        club::ReadServiceDirectory(club_->http, session.addresses);
    });
}

void TForm1::WireClubSteps(GameEndInput& input, EndGameSteps& steps) {
    club::FillClubSteps(this, club_->session, club_->http, input, steps, club::DesktopRatedGameServices(this));
    // A failed report is dropped.
    const bool hostedLan = lan_->Hosting();
    const bool tournamentSeatOne = input.tournament && tour_->LeftAsSeatOne();
    club::ClubContext* club = club_.get();
    steps.sendGameReport = [club, input, hostedLan, tournamentSeatOne](const HisStr&) {
        club::StatisticsRequests(club->http, club->session.addresses.statistics)
            .ReportGame(club::GameReportOf(input, hostedLan, tournamentSeatOne));
    };
}

}  // namespace vardle
