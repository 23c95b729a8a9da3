#pragma once
// The running program's club: where the server is, the account and what was last read from it.
// The main window owns it (ClubContext) and hands it to the windows and the end of a game.
#include <QImage>
#include <QUrl>

#include <optional>

#include "club/club_http.h"
#include "club/club_records.h"
#include "club/club_requests.h"
#include "club/service_directory.h"
#include "club/tournament_requests.h"

namespace vardle::club {

class ClubHttp;

struct ClubSession {
    ClubAddresses addresses = DefaultAddresses(QUrl(QString::fromLatin1(DefaultDirectoryAddress)));
    TQelUser user;
    int accountState = LoggedOut;
    bool userFileSaved = false;
    bool ratedGameRunning = false;  // from a successful StartRatedGame to FinishRatedGame

    TQelGame game;
    bool gameRead = false;
    bool placeRead = false;
    TopTen topTen;
    bool topTenRead = false;
    std::optional<qint64> memberCount;
    QImage ownPhoto;  // slot 1
    bool ownPhotoLoaded = false;
    QImage leaderPhoto;  // slot 2
    TInfo14 leaderInfo;
    bool leaderInfoRead = false;
    bool ownInfoRead = false;

    // The World Top Ten view's table 1..7; kept between openings only when 2, 3 or 4.
    int worldTable = 3;
    // The tournament top ten's measure, kept between openings.
    TourMeasure tourMeasure = TourMeasure::Score;
};

// Requests to the session's club server over `http`.
ClubRequests RequestsFor(const ClubSession& session, ClubHttp& http);

// The program's club: its session and the transport its requests go over.
struct ClubContext {
    ClubSession session;
    ClubHttp http;
};

// Start-up: the club server at `directory`, its service directory, then the automatic login from
// the user file at `userFile` (nothing is asked of the account script without one).
void StartClub(ClubSession& session, ClubHttp& http, const QUrl& directory, const QString& userFile);
void StartupLogin(ClubSession& session, ClubRequests& requests, const QString& userFile);

// After a successful login or registration: the game record, its place, the member count, the
// own photo and information, then the leader's information and photo.
void ReadAccountPages(ClubSession& session, ClubRequests& requests);
void ReadLeader(ClubSession& session, ClubRequests& requests);
void Logout(ClubSession& session);

}  // namespace vardle::club
