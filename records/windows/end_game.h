#pragma once
// The end of a game: what happens when the person leaves the table after a deal that paid out the
// bank. Rating, history line, club line, the ranks screen at the end of a cycle, the main menu.
//
// ---- How the main window wires this ------------------------------------------------------------
// In TForm1::GameEnded(end) (the rules call it with the table already closed):
//
//     GameEndInput input = GameEndInputFrom(end);             // score, deals, Kon, slot, names...
//       (name, password code and opening rating come from CurrentClubPlayer(), which the player
//        dialog and StartMemberGame filled; the account state comes from the online club)
//     EndGameSteps steps = DefaultEndGameSteps(this);          // history, club, ranks screen
//     steps.clearTable = [this] { /* menu background, table elements hidden */ };
//     steps.showWaitPlate = [this](bool on) { /* "Please, wait..." plate on ImageStol: */ };
//         // WaitPlateRect(clientSize) and PaintWaitPlate(painter, rect) in end_game_screen.h
//     steps.closeLanConnection = [this] { /* host: stop the server; client: close the socket */ };
//     steps.restartMusic = [this] { /* background music, only called when MusicOn */ };
//     steps.showMainMenu = [this] { ShowMainMenu(); /* also disables the popup items */ };
//     LeaveTable(input, steps);
//
// Every step is a replaceable function so that the window supplies its own pieces and the tests
// can record the order; sounds, messages and questions go through the window services. The steps
// that talk to the club server and the World Top Ten are filled by the main window from club/
// (table/form1_club.cpp), the game report included, and the tournament's figures by the main
// window's tournament (table/form1_tournament.cpp).
// ------------------------------------------------------------------------------------------------
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "game/waves.h"
#include "records/history.h"

class QWidget;

namespace vardle {

struct GameEnd;

// States of the online account: logged out, logged in, logged in and playing for the world rating.
enum : int { AccountLoggedOut = 1, AccountLoggedIn = 2, AccountRated = 3 };

// What the window knows when the person leaves.
struct GameEndInput {
    std::int32_t score = 0;       // the person's Score[4] of this game
    std::int32_t deals = 0;       // deals since the table was opened (Kon - KonAtOpen)
    std::int32_t kon = 0;         // Kon: all deals of the player
    std::int32_t konAtOpen = 0;   // Kon when the table opened (the member's stored deals)
    std::int32_t totalScore = 0;  // TotalScore: the cycle's score with this game
    int playerSlot = 6;           // 1..5 member, 6 new player, 7 account, 8 tournament
    QString playerName;           // the person's name
    QByteArray memberCode;        // the member's password code (15 characters)
    double ratingAtOpen = 0.0;    // the member's rating when the table opened
    bool lanGame = false;         // a LAN game is on (the LAN club file is used)
    bool tournament = false;      // an online tournament game is on
    int accountState = AccountLoggedOut;
    bool ratedCycleComplete = false;  // AccountState 3: the account record shows a finished cycle
    double accountRating = 0.0;       // AccountState 3: the account record's rating
    std::array<QString, 5> seatNames;  // [1..4], for the history line of a LAN or tournament game
};

// Input from what the rules hand over at the end of a game, with the member's name, code and
// opening rating from the club player the table was opened for.
GameEndInput GameEndInputFrom(const GameEnd& end);

// ---- Pure decisions --------------------------------------------------------------------------

bool CycleComplete(std::int32_t kon);  // Kon is a positive multiple of 300
// The rating of the game (step 3); tournaments take theirs from the tournament server.
double GameRating(const GameEndInput& input);
// The history line's record before any tournament figures replace its numbers.
HisStr HistoryRecordOf(const GameEndInput& input, double rating);
// "WKoGood", "WKoBads" or nullptr: the clip of a game that does not end a cycle.
std::optional<Wave> GameEndWave(const GameEndInput& input);
// Whether the club line is stored, and whether the ranks screen follows.
bool StoresClubLine(const GameEndInput& input);
bool ShowsClubRanks(const GameEndInput& input);

// ---- The ranks screen's inputs ---------------------------------------------------------------

enum class RanksOutcome { Best, Good, Poor };
struct RanksInput {
    int place = 0;      // ClubPlace
    int score = 0;      // ClubScore
    int accountState = AccountLoggedOut;
    bool lanGame = false;
};
RanksOutcome OutcomeOf(const RanksInput& ranks);

// Results of the online steps.
struct TournamentResult {
    double rating = 0.0;     // the tournament rating after the game
    std::int32_t gain = 0;   // new tournament score minus the score before
};

// ---- The steps -------------------------------------------------------------------------------

struct EndGameSteps {
    // Window pieces.
    std::function<void()> clearTable;              // 1: menu background, table cleared
    std::function<void(bool on)> showWaitPlate;    // 2 and 4: "Please, wait..." (row 153)
    std::function<void()> closeLanConnection;      // 10
    std::function<void()> restartMusic;            // 14, only when MusicOn
    std::function<void()> showMainMenu;            // 14

    // Local records.
    std::function<bool(const HisStr& record)> writeHistory;  // 6; false: nothing written
    // 9: RemoveMember + StoreGameResult on the club file of the game; returns ClubPlace/ClubScore.
    std::function<RanksInput(const GameEndInput& input)> storeClubResult;
    // 11 and 12: the modal ranks screen, which plays its own sound.
    std::function<void(const RanksInput& ranks)> showRanksScreen;

    // Online services: empty unless the window fills them.
    std::function<void(std::int32_t score, std::int32_t totalScore)> finishRatedGame;      // 3
    std::function<std::optional<TournamentResult>(std::int32_t score)> postTournamentResult;  // 5
    std::function<void(const HisStr& record)> sendGameReport;                                // 7
    std::function<void(std::int32_t totalScore)> postCycleResult;                            // 11
    // 12: the place in the World Top Ten, nothing when the posting failed.
    std::function<std::optional<int>(std::int32_t totalScore)> postWorldTopTen;
};

// The steps with the program's own pieces: the history file, the club file of the game, the ranks
// screen over `window`. Window pieces stay empty.
EndGameSteps DefaultEndGameSteps(QWidget* window);

// What leaving the table came to.
struct LeaveTableResult {
    HisStr record;          // the history line
    bool historyWritten = false;
    bool clubStored = false;
    bool ranksShown = false;
    int accountState = AccountLoggedOut;  // 3 becomes 2
};

// Closes the game in the fixed order; empty steps are passed over. Always ends with the main menu.
LeaveTableResult LeaveTable(const GameEndInput& input, const EndGameSteps& steps);

}  // namespace vardle
