#pragma once
// The table: the state, the view that shows it and the two action buttons, with the step operations
// that advance a deal. Every actor (the timer for computer seats, the person's buttons and clicks, the
// network) goes through these same operations; each returns whether it was accepted.
#include <array>
#include <cstdint>
#include <string>

#include "state.h"
#include "view.h"

namespace vardle {

struct ButtonState {
    Text caption = TextNone;
    bool enabled = false;
};

struct Table {
    GameState g;
    TableView* view;
    ButtonState action;  // Button7: the affirmative or "next" button
    ButtonState pass;    // Button8: the negative or "pass" button

    explicit Table(TableView& v) : view(&v) {}
};

// Buttons: caption and state are mirrored here and shown by the view.
void SetButton(Table& t, Button which, Text caption, bool enabled);
void EnableButton(Table& t, Button which, bool enabled);
// Sends a step to the other machines when it was decided here and a LAN game is on.
void SendStep(Table& t, int broadcast, const NetMessage& message);

// --- The deal ---------------------------------------------------------------------------------
void SeedShuffle(GameState& g, std::uint64_t seed);
// The next shuffle deals this deck (positions 1..36) instead of a random one.
void PresetNextDeck(GameState& g, const std::array<Card, 37>& deck);
void Shuffle(GameState& g);
void ResetDeal(Table& t);
void Ante(Table& t);
void NewDeal(Table& t, int continued);

// --- Declarations and exchange ----------------------------------------------------------------
bool TableStep(Table& t, int given, int value, int slot1, int broadcast, int slot3, int slot2);
void PlayAllStart(Table& t, int seat);
void ChangeTrump(Table& t);
void TakeTrumpAce(Table& t);
void StartInFiveCall(Table& t, int broadcast);
void StartDiscardCall(Table& t, int broadcast);
void DrawFromDeck(Table& t, int broadcast);
void StartExchangeCall(Table& t, int broadcast);
// Open trump, after the deal or a change of trump: a computer seat that qualifies plays all at once,
// the person is offered it, or the vardle call starts. Returns true when somebody plays all.
bool PlayAllCheck(Table& t);
// Seat 4 qualifies for "Play all" with some suit (closed trump); the suit, last in suit order, or 0.
Byte PersonPlayAllSuit(const GameState& g);

// --- Trick play --------------------------------------------------------------------------------
void StartPlay(Table& t, int broadcast);
bool PlayCard(Table& t, int seat, int slot, int broadcast);
// Follow rules for the card in `slot` of `seat` (the person is seat 4): 0 legal, 1 illegal.
int CheckFollow(const GameState& g, int slot, int seat = 4);
// First lead after "Play all" by the person: 0 allowed, 2 refused.
int CheckPlayAllLead(const GameState& g, int slot);
void ResolveTrick(Table& t);
void CollectTrick(Table& t);

// --- Settlement --------------------------------------------------------------------------------
void SupplementBank(Table& t, int broadcast);
void DeclarerTakesBank(Table& t, int broadcast);
void SettleDeal(Table& t, int broadcast);
void DivideBank(Table& t);
void LastDeal(Table& t);
// The deal just abandoned is the last of the cycle: the bank is divided instead of supplemented.
void AbandonDeal(Table& t);

// --- Computer players ---------------------------------------------------------------------------
enum class DiscardMode { KeepTrumpsAndAces, KeepTrumps, ThrowAll, None, DropOne };
void EvaluateOpenTrump(GameState& g);
void EvaluateClosedTrump(GameState& g);
void ReviseIntents(GameState& g);
DiscardMode DiscardModeFor(const GameState& g, int seat);
void DiscardFor(GameState& g, int seat, DiscardMode mode);
void StartMemory(GameState& g);
void RememberTrick(GameState& g);
int LastToPlay(const GameState& g, int leader);
// The slot a computer seat would play (0 for a seat out of the deal).
int ChooseLead(const GameState& g, int seat);
int ChooseFollow(const GameState& g, int seat);
bool ComputerLead(Table& t, int seat);
bool ComputerFollow(Table& t, int seat);

// --- The game loop ------------------------------------------------------------------------------
// One tick of Timer1: performs the due computer or automatic step; false when nothing was due.
bool TimerTick(Table& t);
// The action button (Button7) and the pass button (Button8).
bool ActionPress(Table& t);
bool PassPress(Table& t);
// Phases whose step is the action button's (shared steps of the table).
bool IsSharedActionPhase(int phase);

// --- The person's clicks on the own hand ---------------------------------------------------------
enum class HandClick { Ignored, Marked, Released, Refused, Played };
HandClick ClickOwnCard(Table& t, int slot);

// --- Opening, renaming and leaving the table -----------------------------------------------------
// What a local table is opened with: who the person plays as, the figures carried in, the options.
struct TableOpening {
    Byte playerSlot = SlotNewPlayer;
    std::int32_t kon = 0;    // the player's deals so far
    std::int32_t score = 0;  // the cycle's score so far
    std::string personName;
    Byte closedTrump = 0;
    Byte playAllSingleBank = 0;
    Byte guardCasual = 0;
    Byte showCardsAtEnd = 1;
};
// Opens a local table and deals its first deal.
void OpenTable(Table& t, const TableOpening& opening);
// A LAN table: the host opens it and deals (its LAN state set by the host's connection); a client
// takes the opening and waits for the host's first deal.
void OpenLanTable(Table& t, const TableOpening& opening);
void PrepareLanTable(Table& t, const TableOpening& opening);
// The person goes by `name` from now on; the own bubble shows it at once.
void RenamePerson(Table& t, const std::string& name);
// The person leaves: the table takes no more steps until it is opened again. The window hides it.
void CloseTable(Table& t);
// The figures of the game the person leaves.
GameEnd GameEndOf(const GameState& g);
// `seat` goes by `name` on this table (another machine's player, or the computer).
void NameSeat(GameState& g, int seat, const std::string& name);
// The person may leave when the deal is over without forfeiting the bank: the game ends there.
void FreeToLeave(GameState& g);
// The game ends here whatever its phase (a tournament that finished or gave up on this player): no
// more steps are taken and "Exit to menu" is all that is left.
void EndGameHere(Table& t);

// --- Steps that arrive from another machine ----------------------------------------------------
// A declaration decided elsewhere. A person's vardle or amuse comes with its trump, which the table
// takes only when the step is accepted.
bool DeclarationArrived(Table& t, bool given, int code, Byte trump);
// Plays the arrived deal: the game's first, or the next one between deals. A tournament keeps its own
// guard against casual declarations.
void DealArrived(Table& t, const ArrivedDeal& d, bool firstDeal);

// --- What the window shows, decided from the phase -----------------------------------------------
// The seat the table waits on, whose plate shows the pointer; 0 for none.
int SeatToAct(const GameState& g);
// The discard or the exchange asks the person: the own hand shows the marked cards.
bool PersonMarksCards(const GameState& g);
// A click on the own hand chooses a card now (discard, exchange or the person's turn to play).
bool PersonChoosesCard(const GameState& g);
// The person's slot invites a click (the pointing hand): it may be marked for the discard or played.
bool SlotInvitesClick(const GameState& g, int slot);
// The trick area shows nothing, the trick being played, or the last trick until it is collected.
enum class TrickArea { Empty, Current, Last };
TrickArea TrickAreaShows(const GameState& g);
// From the first lead to the settlement: the plates show the seats' tricks.
bool InTrickPlay(const GameState& g);
// The deal is over and the table waits for the next one or for the person to leave.
bool BetweenDeals(const GameState& g);
// The seat plays this deal.
bool SeatInDeal(const GameState& g, int seat);
// The seat's plate shows it plays against the declarer: once the declarations are settled, at once
// for a seat that goes in five.
bool MarkedOpponent(const GameState& g, int seat);

}  // namespace vardle
