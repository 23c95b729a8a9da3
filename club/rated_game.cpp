#include "club/rated_game.h"

#include "club/club_http.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "platform/nested_wait.h"
#include "platform/window_services.h"
#include "records/settings.h"


namespace vardle::club {
namespace {

constexpr int CouldNotConnectRow = 188;
constexpr int RepeatRow = 189;

void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

double ResultSum(const TQelGame& game) { return game.Kon * (game.Rating - game.Kon / double(RatingCycleDeals)); }

double RatingOf(double sum, std::int32_t kon) {
    if (kon <= 0) return 0.0;
    return sum / kon + kon / double(RatingCycleDeals);
}

TQelGame WithStakeHeldBack(const TQelGame& read) {
    TQelGame saved = read;
    const double sum = ResultSum(read);
    saved.Kon = read.Kon + RatedGameDeals;
    saved.Rating = RatingOf(sum - RatedStake, saved.Kon);
    saved.KonL = 0;
    saved.Score = 0;
    return saved;
}

TQelGame WithGameFinished(const TQelGame& read, std::int32_t result, std::int32_t total, std::int32_t konL) {
    TQelGame saved = read;
    saved.Rating = RatingOf(ResultSum(read) + RatedStake + result, read.Kon);
    if (konL + RatedGameDeals >= RatingCycleDeals) {
        if (total > saved.Best) saved.Best = total;
        saved.Sessions = read.Sessions + 1;
        saved.KonL = 0;
        saved.Score = 0;
    } else {
        saved.KonL = konL + RatedGameDeals;
        saved.Score = total;
    }
    return saved;
}

RatedGameServices DesktopRatedGameServices(QWidget* over) {
    RatedGameServices s;
    s.wrongSound = [] { Services().PlayWave(Wave::Wrong, false); };
    s.pause = [](int ms) { PauseWithoutInput(ms); };
    s.askRepeat = [over] { return Services().AskYesNo(UiText(CouldNotConnectRow) + u'\n' + UiText(RepeatRow), over); };
    s.couldNotConnect = [over] { Services().ShowMessage(MessageKind::Attention, UiText(CouldNotConnectRow), over); };
    return s;
}

bool BeginRatedGame(ClubSession& session, ClubRequests& requests, const RatedGameServices& services) {
    TQelGame read;
    if (!requests.ReadGameRecord(session.user, read)) {
        session.gameRead = false;
        Call(services.couldNotConnect);
        session.accountState = LoggedOut;
        return false;
    }
    const TQelGame saved = WithStakeHeldBack(read);
    bool ok = requests.SaveGameRecord(session.user, saved);
    for (int wait : {2000, 3000}) {
        if (ok) break;
        Call(services.wrongSound);
        if (services.pause) services.pause(wait);
        ok = requests.SaveGameRecord(session.user, saved);
    }
    if (!ok) Call(services.wrongSound);
    // The local record keeps the values as read.
    session.game = read;
    session.gameRead = true;
    if (!ok) {
        Call(services.couldNotConnect);
        session.accountState = LoggedOut;
        return false;
    }
    session.ratedGameRunning = true;
    return true;
}

bool FinishRatedGame(ClubSession& session, ClubRequests& requests, std::int32_t result, std::int32_t total,
                     const RatedGameServices& services) {
    if (session.accountState != PlayingRated) return false;
    const std::int32_t konL = session.game.KonL;
    for (;;) {
        TQelGame read;
        if (requests.ReadGameRecord(session.user, read)) {
            const TQelGame saved = WithGameFinished(read, result, total, konL);
            if (requests.SaveGameRecord(session.user, saved)) {
                session.game = saved;
                session.gameRead = true;
                session.ratedGameRunning = false;
                return true;
            }
            session.game = read;
            session.game.KonL = konL;
        }
        if (!services.askRepeat || !services.askRepeat()) {
            session.ratedGameRunning = false;
            return false;
        }
    }
}

bool RatedCycleCompleted(const ClubSession& session) { return session.gameRead && session.game.KonL == 0; }

std::optional<int> PostAccountCycle(ClubSession& session, ClubRequests& requests, std::int32_t total) {
    const TQelUser& u = session.user;
    return requests.PostRecord(AccountTable, u.Nick, u.City, u.Country1, total, u.Sex);
}

}  // namespace vardle::club
