/*
 * Closes a finished game at the table. LeaveTable runs a fixed order of optional steps: clear the
 * table, finish a rated game, write history, send the report, play a sound, store the club line,
 * show ranks, post a rated cycle, then return to the menu. It reports what was done in a
 * LeaveTableResult. Each step is a std::function in EndGameSteps and runs only when set, so tests
 * can leave any of them out. DefaultEndGameSteps fills the steps that touch files and dialogs.
 * GameEndInputFrom and the small helpers decide the rating, the history record and which club
 * steps apply.
 */
#include "records/end_game.h"

#include "platform/bounded_read.h"

#include <QMessageBox>
#include <QStringList>

#include "game/state.h"
#include "records/club.h"
#include "records/end_game_screen.h"
#include "records/settings.h"
#include "render/attention.h"

namespace vardle {
namespace {

// An empty std::function is skipped instead of throwing std::bad_function_call, so every field of
// EndGameSteps may stay unset.
template <typename F, typename... Args>
void Call(const F& step, Args&&... args) {
    if (step) step(std::forward<Args>(args)...);
}

// Row numbers handed to UiText; PostRatedCycle joins the two texts into one retry question.
constexpr int UnableToWriteResultRow = 156;
constexpr int RepeatRow = 189;

QString SeatNamesDownFromFour(const GameEndInput& input) {
    QStringList names;
    // Seats run from 4 down to 1, so seat 4's name comes first and index 0 of seatNames is never
    // read.
    for (int seat = 4; seat >= 1; --seat) names << input.seatNames[seat].trimmed();
    return names.join(QLatin1Char('/'));
}

// A tournament outranks a rated account, and both outrank the LAN flag.
std::uint8_t KindOf(const GameEndInput& input) {
    if (input.tournament) return AcTournament;
    if (input.accountState == AccountRated) return AcRated;
    return input.lanGame ? AcLan : AcLocal;
}

bool LocalAccountState(int accountState) {
    return accountState == AccountLoggedOut || accountState == AccountLoggedIn;
}

// 12: the rated cycle goes to the World Top Ten; a failed posting may be repeated.
void PostRatedCycle(const GameEndInput& input, const EndGameSteps& steps, LeaveTableResult& result) {
    // Only a completed cycle of a rated account game is posted; a LAN or tournament game never is.
    if (input.accountState != AccountRated || !input.ratedCycleComplete || input.lanGame || input.tournament) return;
    if (!steps.postWorldTopTen) return;
    const QString question = UiText(UnableToWriteResultRow) + QLatin1Char(' ') + UiText(RepeatRow);
    // The loop repeats until a place comes back or the player answers no. Without askYesNo, one
    // failure ends it, so it cannot spin.
    for (;;) {
        const std::optional<int> place = steps.postWorldTopTen(input.totalScore);
        if (place) {
            SetClubStanding(*place, input.totalScore);
            Call(steps.showRanksScreen, RanksInput{*place, input.totalScore, input.accountState, false}, steps.playWave);
            result.ranksShown = true;
            return;
        }
        if (!steps.askYesNo || !steps.askYesNo(question)) return;
    }
}

}  // namespace

GameEndInput GameEndInputFrom(const GameState& g) {
    GameEndInput input;
    input.score = g.Score[4];
    // The deals of this sitting: the counter now, less its value when the table opened.
    input.deals = g.Kon - g.KonAtOpen;
    input.kon = g.Kon;
    input.konAtOpen = g.KonAtOpen;
    input.totalScore = g.TotalScore;
    input.playerSlot = g.PlayerSlot;
    const ClubPlayer& player = CurrentClubPlayer();
    input.playerName = player.MemberName.trimmed();
    // A blank club member name falls back to the game's person name.
    if (input.playerName.isEmpty()) input.playerName = QString::fromStdString(g.PersonName);
    input.memberCode = player.MemberCode;
    input.ratingAtOpen = player.RatingBeg;
    input.lanGame = IsLanGame(g);
    input.tournament = IsTournament(g);
    for (int seat = 1; seat <= 4; ++seat) input.seatNames[seat] = QString::fromStdString(g.SeatName[seat]);
    return input;
}

// A kon of 0 does not count; any positive multiple of ClubCycleLength does.
bool CycleComplete(std::int32_t kon) { return kon > 0 && kon % ClubCycleLength == 0; }

double GameRating(const GameEndInput& input) {
    // A tournament gets 0 here, and LeaveTable later replaces it with the rating
    // postTournamentResult returns. A rated account uses its account figure, and all other games
    // use the club formula.
    if (input.tournament) return 0.0;
    if (input.accountState == AccountRated) return input.accountRating;
    return ComputeRating(input.kon, input.score, input.ratingAtOpen, input.konAtOpen);
}

HisStr HistoryRecordOf(const GameEndInput& input, double rating) {
    HisStr record;
    // Shared tables record all four seat names; a solo game records the player alone.
    record.HName = input.lanGame || input.tournament ? SeatNamesDownFromFour(input) : input.playerName.trimmed();
    record.HKon = input.deals;
    record.HRes = input.score;
    record.HRei = rating;
    record.Ac = KindOf(input);
    return record;
}

const char* GameEndWave(const GameEndInput& input) {
    // A completed cycle plays neither sound, and a zero score plays nothing either.
    if (CycleComplete(input.kon)) return nullptr;
    if (input.score > 0) return "WKoGood";
    if (input.score < 0) return "WKoBads";
    return nullptr;
}

// A club line is kept only for logged-out or logged-in accounts outside tournaments, so a rated
// account game never stores one.
bool StoresClubLine(const GameEndInput& input) { return LocalAccountState(input.accountState) && !input.tournament; }

bool ShowsClubRanks(const GameEndInput& input) { return StoresClubLine(input) && CycleComplete(input.kon); }

RanksOutcome OutcomeOf(const RanksInput& ranks) {
    if (ranks.place == 1) return RanksOutcome::Best;
    // Place 1 is best and 2 to 10 are good; 0 (no place) and anything above 10 are poor.
    if (ranks.place >= 2 && ranks.place <= 10) return RanksOutcome::Good;
    return RanksOutcome::Poor;
}

EndGameSteps DefaultEndGameSteps(QWidget* window) {
    EndGameSteps steps;
    steps.writeHistory = [window](const HisStr& record) {
        QStringList unreadable;
        // Only this one record is written. Each path that could not be read is told to the player
        // once per run, through FirstTimeUnreadable.
        const bool written = WriteHistory(1, &record, &unreadable);
        for (const QString& path : unreadable)
            if (FirstTimeUnreadable(path)) ShowAttention(window, UnreadableFileText(path));
        return written;
    };
    steps.showMessage = [window](const QString& message) { ShowAttention(window, message); };
    steps.storeClubResult = [](const GameEndInput& input) {
        const QString path = input.lanGame ? NetClubFilePath() : LocalClubFilePath();
        const QByteArray line = MemberLine(input.playerName, GameRating(input), input.kon, input.totalScore,
                                           input.memberCode);
        RemoveMember(path, input.playerSlot);
        StoreGameResult(line, path);
        return RanksInput{ClubPlace(), ClubScore(), input.accountState, input.lanGame};
    };
    steps.showRanksScreen = [window](const RanksInput& ranks, const WaveHook& playWave) {
        TFormEndGame screen(window, ranks, playWave);
        screen.exec();
    };
    steps.askYesNo = [window](const QString& question) {
        return QMessageBox::question(window, QString(), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    return steps;
}

LeaveTableResult LeaveTable(const GameEndInput& input, const EndGameSteps& steps) {
    LeaveTableResult result;
    result.accountState = input.accountState;
    Call(steps.clearTable);
    // The wait plate covers only the rated finish and the rating, and it is hidden again before
    // any message or screen opens.
    Call(steps.showWaitPlate, true);
    Call(steps.finishRatedGame, input.score, input.totalScore);
    const double rating = GameRating(input);
    Call(steps.showWaitPlate, false);

    result.record = HistoryRecordOf(input, rating);
    // If the tournament posting fails or the step is unset, the record keeps rating 0 and the
    // game's own score, though its deal count is still set to ShortCycle.
    if (input.tournament) {
        const std::optional<TournamentResult> tournament =
            steps.postTournamentResult ? steps.postTournamentResult(input.score) : std::nullopt;
        result.record.HKon = ShortCycle;  // a tournament table always plays 30 deals
        if (tournament) {
            result.record.HRei = tournament->rating;
            result.record.HRes = tournament->gain;
        }
    }
    if (steps.writeHistory) {
        result.historyWritten = steps.writeHistory(result.record);
        // A failed write is told to the player, but the rest of the sequence still runs.
        if (!result.historyWritten) Call(steps.showMessage, QString::fromLatin1(CannotSaveHistoryText));
    }
    Call(steps.sendGameReport, result.record);
    if (const char* wave = GameEndWave(input)) Call(steps.playWave, wave, false);

    // This is the default when no club line is stored: place 0, which OutcomeOf treats as poor.
    RanksInput ranks{0, input.totalScore, input.accountState, input.lanGame};
    if (StoresClubLine(input) && steps.storeClubResult) {
        ranks = steps.storeClubResult(input);
        result.clubStored = true;
    }
    // The LAN connection closes after the club store and before any ranks screen.
    Call(steps.closeLanConnection);
    if (ShowsClubRanks(input)) {
        Call(steps.showRanksScreen, ranks, steps.playWave);
        // The ranks count as shown only when a screen step exists.
        result.ranksShown = static_cast<bool>(steps.showRanksScreen);
        if (!input.lanGame) Call(steps.postCycleResult, input.totalScore);
    }
    // ShowsClubRanks is false for a rated account and PostRatedCycle acts only for one, so a game
    // reaches at most one of the two ranks screens.
    PostRatedCycle(input, steps, result);

    // A rated session drops back to logged in once the table is left.
    if (result.accountState == AccountRated) result.accountState = AccountLoggedIn;
    if (CurrentSettings().MusicOn) Call(steps.restartMusic);
    Call(steps.showMainMenu);
    return result;
}

}  // namespace vardle
