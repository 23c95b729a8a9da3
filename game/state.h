#pragma once
// The one table state. Every field is a plain value; arrays are 1-based (index 0 unused) so that
// seat, slot, trick and deck numbers read exactly as the rules state them.
#include <array>
#include <cstdint>
#include <string>

#include "bids.h"
#include "cards.h"
#include "phase.h"

namespace vardle {

// What the person is playing as, which decides the cycle length and where the figures come from.
enum : Byte {
    SlotClubFirst = 1, SlotClubLast = 5,  // a member of the local club
    SlotNewPlayer = 6,
    SlotAccount = 7,     // a club account: cycles in blocks of 30 deals
    SlotTournament = 8,
};

constexpr int LocalCycle = 300;
constexpr int ShortCycle = 30;
constexpr int BankLimit = 20000;
constexpr int Stake = 4;
constexpr int OpeningBank = 16;

template <typename T, std::size_t N> using Seats = std::array<T, N + 1>;

struct GameState {
    Byte Phase = 0;
    Byte FirstSeat = 1;
    Byte DealStarted = 0;

    std::array<Card, 37> Deck{};
    std::array<Byte, 37> DeckValue{};
    Byte DeckNext = 17;

    Byte Trump = NoSuit;
    Byte TrumpTurn = 1;
    std::array<Card, 4> TrumpCard{};
    Byte TrumpFace = NoSuit;
    Byte DarkDeal = 0;

    std::array<std::array<Card, 6>, 5> Hand{};
    std::array<std::array<Byte, 6>, 5> HandValue{};
    Seats<Byte, 4> HandCount{};
    std::array<std::array<Card, 5>, 5> HandAtStart{};
    std::array<std::array<Byte, 5>, 5> HandAtStartValue{};

    Seats<Byte, 4> Bid{};
    Seats<Byte, 4> PlayAll{};
    std::array<std::array<Byte, 5>, 5> PlayAllBySuit{};  // [suit index][seat]
    Seats<Byte, 4> Dark{};
    Byte Declarer = 0;
    Byte AnswerNo = 1;
    std::array<Byte, 4> Selected{};
    Byte Players = 0;

    Seats<Card, 4> TrickCard{};
    Seats<Byte, 4> TrickValue{};
    Byte LedSuit = NoSuit;
    Byte Leader = 1;
    Byte TrickStep = 1;
    Byte TrickNo = 1;
    Seats<Byte, 4> Tricks{};
    Byte LastTrickLeader = 1;
    Seats<Card, 4> LastTrick{};

    std::int32_t Bank = 0;
    std::int32_t BankReserve = 0;
    Byte BankEmptied = 0;
    Seats<std::int32_t, 4> Score{};
    std::int32_t BaseScore = 0;
    std::int32_t TotalScore = 0;
    std::int32_t Kon = 0;
    std::int32_t CycleDeals = 0;
    Byte GameOn = 0;
    std::array<std::string, 5> SeatName{};

    Byte NetworkMode = 0;
    Byte NetSeat = 0;
    std::int32_t NetClients = 0;

    // Game options.
    Byte ClosedTrump = 0;
    Byte PlayAllSingleBank = 0;
    Byte GuardCasual = 0;
    Byte ShowCardsAtEnd = 1;

    // Computer players: closed-trump plans and the memory of played cards.
    std::array<std::array<Byte, 5>, 5> BidBySuit{};  // [suit index][seat]
    Seats<Byte, 4> ClosedDecision{};
    Seats<Byte, 4> ClosedTrumpChoice{};
    std::array<Card, 10> SeenCards{};
    Byte LeadUnanswered = 0;
    Byte LastToPlay = 0;

    // The person: 1 after answering No to a guard question in the current decision.
    Byte GuardAsked = 0;
    // 1 once every seat's part in the deal is settled and marked on the name plates.
    Byte DeclarationsSettled = 0;

    // Who the person plays as and what the table was opened with.
    Byte PlayerSlot = SlotNewPlayer;
    std::int32_t OpeningKon = 0;
    std::int32_t OpeningScore = 0;
    std::string PersonName = "Player";
    std::int32_t KonAtOpen = 0;

    // Seat 4 is played by the computer like seats 1..3 (the all-computer table).
    Byte AllComputer = 0;

    // Timer1 as the rules see it.
    Byte TimerOn = 0;
    std::int32_t TimerInterval = 200;

    // The shuffle's generator state (xoshiro256**); a preset deck replaces the next shuffle.
    std::array<std::uint64_t, 4> Rng{};
    Byte HasPresetDeck = 0;
    std::array<Card, 37> PresetDeck{};
};

// A deal dealt elsewhere (the LAN host, the tournament's server) with the options it is played with.
struct ArrivedDeal {
    std::array<Card, 37> deck{};  // [1..36]
    std::array<Byte, 37> values{};
    Byte closedTrump = 1, playAllSingleBank = 0, guardCasual = 0;
};

// Seat arithmetic: 4 is followed by 1.
constexpr int NextSeat(int s) { return s % 4 + 1; }
// The seat `steps` places after s.
constexpr int SeatAfter(int s, int steps) { return (s - 1 + steps) % 4 + 1; }

inline bool IsTrump(const GameState& g, Card c) { return c.suit != NoSuit && c.suit == g.Trump; }
// Cycle length for the person's game: 300 locally, 30 over the LAN, in a tournament, or per account block.
int CycleLength(const GameState& g);
bool IsLanGame(const GameState& g);
bool IsTournament(const GameState& g);
// Local game or LAN host: the machine that performs the shared steps.
bool RunsSharedSteps(const GameState& g);
// Seat played by a computer on this machine.
bool IsComputerSeat(const GameState& g, int seat);

// Hand operations.
void NormaliseHand(GameState& g, int seat);
void RemoveFromHand(GameState& g, int seat, int slot);
int CountTrumps(const GameState& g, int seat, int slots);
bool HoldsCard(const GameState& g, int seat, int value, Byte suit, int slots = 4);

// A consistency check for asserts and tests: empty string when the state is sound, else what is wrong.
std::string CheckConsistency(const GameState& g);

}  // namespace vardle
