#include "club/club_session.h"

#include "club/club_http.h"
#include "club/user_file.h"

namespace vardle::club {

ClubRequests RequestsFor(const ClubSession& session, ClubHttp& http) { return ClubRequests(http, session.addresses); }

void StartClub(ClubSession& session, ClubHttp& http, const QUrl& directory, const QString& userFile) {
    session.addresses = DefaultAddresses(directory);
    ReadServiceDirectory(http, session.addresses);
    ClubRequests requests = RequestsFor(session, http);
    StartupLogin(session, requests, userFile);
}

void StartupLogin(ClubSession& session, ClubRequests& requests, const QString& userFile) {
    session.accountState = LoggedOut;
    session.userFileSaved = false;
    UserFileLines lines;
    if (!ReadUserFile(userFile, lines)) return;
    session.userFileSaved = true;
    session.user.Nick = lines.nick;
    session.user.Pw = PasswordFromPwC(lines.pwc);
    const bool loggedIn = requests.Login(session.user);
    session.user.PwC = EncipherPassword(session.user.Pw);
    if (loggedIn) session.accountState = LoggedIn;
}

void ReadLeader(ClubSession& session, ClubRequests& requests) {
    session.leaderInfoRead = false;
    session.leaderPhoto = QImage();
    if (!session.topTenRead || session.topTen[0].Nick.isEmpty()) return;
    session.leaderInfo = TInfo14();
    session.leaderInfoRead = requests.ReadInfo(session.topTen[0].Nick, session.leaderInfo);
    session.leaderPhoto = requests.LoadPhoto(session.topTen[0].Nick).value_or(QImage());
}

void ReadAccountPages(ClubSession& session, ClubRequests& requests) {
    session.gameRead = requests.ReadGameRecord(session.user, session.game);
    session.placeRead = requests.ReadRatingPlace(session.game);
    session.memberCount = requests.ReadMemberCount();
    const std::optional<QImage> photo = requests.LoadPhoto(session.user.Nick);
    session.ownPhoto = photo.value_or(QImage());
    session.ownPhotoLoaded = photo.has_value();
    session.ownInfoRead = requests.ReadInfo(session.user.Nick, session.user.Info);
    ReadLeader(session, requests);
}

void Logout(ClubSession& session) {
    session.accountState = LoggedOut;
    session.ownPhotoLoaded = false;
    session.ownPhoto = QImage();
    session.user.R04 = session.user.R05 = session.user.R06 = 0;
}

}  // namespace vardle::club
