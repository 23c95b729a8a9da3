#include "records/windows/end_game.h"

#include <QStringList>

#include "game/table.h"
#include "platform/bounded_read.h"
#include "platform/window_services.h"
#include "records/club.h"
#include "records/windows/end_game_screen.h"
#include "records/settings.h"

namespace vardle {
namespace {

template <typename F, typename... Args>
void Call(const F& step, Args&&... args) {
    if (step) step(std::forward<Args>(args)...);
}

constexpr int UnableToWriteResultRow = 156;
constexpr int RepeatRow = 189;

QString SeatNamesDownFromFour(const GameEndInput& input) {
    QStringList names;
    for (int seat = 4; seat >= 1; --seat) names << input.seatNames[seat].trimmed();
    return names.join(QLatin1Char('/'));
}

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
    if (input.accountState != AccountRated || !input.ratedCycleComplete || input.lanGame || input.tournament) return;
    if (!steps.postWorldTopTen) return;
    const QString question = UiText(UnableToWriteResultRow) + QLatin1Char(' ') + UiText(RepeatRow);
    for (;;) {
        const std::optional<int> place = steps.postWorldTopTen(input.totalScore);
        if (place) {
            SetClubStanding(*place, input.totalScore);
            Call(steps.showRanksScreen, RanksInput{*place, input.totalScore, input.accountState, false});
            result.ranksShown = true;
            return;
        }
        if (!Services().AskYesNo(question, nullptr)) return;
    }
}

}  // namespace

GameEndInput GameEndInputFrom(const GameEnd& end) {
    GameEndInput input;
    input.score = end.score;
    input.deals = end.dealsPlayed;
    input.kon = end.kon;
    input.konAtOpen = end.konAtOpen;
    input.totalScore = end.totalScore;
    input.playerSlot = end.playerSlot;
    const ClubPlayer& player = CurrentClubPlayer();
    input.playerName = player.MemberName.trimmed();
    if (input.playerName.isEmpty()) input.playerName = QString::fromStdString(end.personName);
    input.memberCode = player.MemberCode;
    input.ratingAtOpen = player.RatingBeg;
    input.lanGame = end.lanGame;
    input.tournament = end.tournament;
    for (int seat = 1; seat <= 4; ++seat) input.seatNames[seat] = QString::fromStdString(end.seatNames[seat]);
    return input;
}

bool CycleComplete(std::int32_t kon) { return kon > 0 && kon % ClubCycleLength == 0; }

double GameRating(const GameEndInput& input) {
    if (input.tournament) return 0.0;
    if (input.accountState == AccountRated) return input.accountRating;
    return ComputeRating(input.kon, input.score, input.ratingAtOpen, input.konAtOpen);
}

HisStr HistoryRecordOf(const GameEndInput& input, double rating) {
    HisStr record;
    record.HName = input.lanGame || input.tournament ? SeatNamesDownFromFour(input) : input.playerName.trimmed();
    record.HKon = input.deals;
    record.HRes = input.score;
    record.HRei = rating;
    record.Ac = KindOf(input);
    return record;
}

std::optional<Wave> GameEndWave(const GameEndInput& input) {
    if (CycleComplete(input.kon)) return std::nullopt;
    if (input.score > 0) return Wave::GameGood;
    if (input.score < 0) return Wave::GameBad;
    return std::nullopt;
}

bool StoresClubLine(const GameEndInput& input) { return LocalAccountState(input.accountState) && !input.tournament; }

bool ShowsClubRanks(const GameEndInput& input) { return StoresClubLine(input) && CycleComplete(input.kon); }

RanksOutcome OutcomeOf(const RanksInput& ranks) {
    if (ranks.place == 1) return RanksOutcome::Best;
    if (ranks.place >= 2 && ranks.place <= 10) return RanksOutcome::Good;
    return RanksOutcome::Poor;
}

EndGameSteps DefaultEndGameSteps(QWidget* window) {
    EndGameSteps steps;
    steps.writeHistory = [window](const HisStr& record) {
        QStringList unreadable;
        const bool written = WriteHistory(1, &record, &unreadable);
        for (const QString& path : unreadable)
            if (FirstTimeUnreadable(path))
                Services().ShowMessage(MessageKind::Attention, UnreadableFileText(path), window);
        return written;
    };
    steps.storeClubResult = [](const GameEndInput& input) {
        const QString path = input.lanGame ? NetClubFilePath() : LocalClubFilePath();
        const QByteArray line = MemberLine(input.playerName, GameRating(input), input.kon, input.totalScore,
                                           input.memberCode);
        RemoveMember(path, input.playerSlot);
        StoreGameResult(line, path);
        return RanksInput{ClubPlace(), ClubScore(), input.accountState, input.lanGame};
    };
    steps.showRanksScreen = [window](const RanksInput& ranks) {
        TFormEndGame screen(window, ranks);
        Services().RunModal(screen);
    };
    return steps;
}

LeaveTableResult LeaveTable(const GameEndInput& input, const EndGameSteps& steps) {
    LeaveTableResult result;
    result.accountState = input.accountState;
    Call(steps.clearTable);
    Call(steps.showWaitPlate, true);
    Call(steps.finishRatedGame, input.score, input.totalScore);
    const double rating = GameRating(input);
    Call(steps.showWaitPlate, false);

    result.record = HistoryRecordOf(input, rating);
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
        if (!result.historyWritten)
            Services().ShowMessage(MessageKind::Attention, QString::fromLatin1(CannotSaveHistoryText), nullptr);
    }
    Call(steps.sendGameReport, result.record);
    if (const std::optional<Wave> wave = GameEndWave(input)) Services().PlayWave(*wave, false);

    RanksInput ranks{0, input.totalScore, input.accountState, input.lanGame};
    if (StoresClubLine(input) && steps.storeClubResult) {
        ranks = steps.storeClubResult(input);
        result.clubStored = true;
    }
    Call(steps.closeLanConnection);
    if (ShowsClubRanks(input)) {
        Call(steps.showRanksScreen, ranks);
        result.ranksShown = static_cast<bool>(steps.showRanksScreen);
        if (!input.lanGame) Call(steps.postCycleResult, input.totalScore);
    }
    PostRatedCycle(input, steps, result);

    if (result.accountState == AccountRated) result.accountState = AccountLoggedIn;
    if (CurrentSettings().MusicOn) Call(steps.restartMusic);
    Call(steps.showMainMenu);
    return result;
}

}  // namespace vardle
