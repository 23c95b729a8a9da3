#pragma once
// Everything the rules show, sound, send or ask goes through this one interface. The main window
// implements it; the tests record it; the simulator ignores most of it (NullView). The rules never
// wait on it except where a question needs an answer.
#include <array>
#include <cstdint>
#include <string>

#include "cards.h"
#include "state.h"
#include "texts.h"
#include "waves.h"

namespace vardle {

enum class SayColour { Red, Blue, Green, Name };
enum class Button { Action, Pass };
// Composite information messages; the window builds their text from the language table.
enum class Notice { BankLimit, LastDeal, OpenTrumpOnLan, PutBiggestTrump, MayAmuseWithOne,
                    LeaveOutThree, CannotLeaveSadCard };
// Yes/No questions of the guard against careless answers.
enum class Question { Vardle, Amuse, Help, NoExchange };

// The steps a LAN peer must replay; the message layout belongs to the LAN layer.
enum class NetStep { Deal, Answer, PlayAll, DiscardCall, Draw, ExchangeCall, InFiveCall, Play,
                     NextTrick, Settle, Supplement, DeclarerTakesBank, ChangeTrump, TakeTrumpAce,
                     // A tournament's seat 1 asks the server for the next deal.
                     DealRequest };
struct NetMessage {
    NetStep step;
    int seat = 0;
    int value = 0;
    int slot1 = 0, slot2 = 0, slot3 = 0;
    // An answer the person gave (true) or one the computer rules decide on every machine (false).
    bool given = false;
    // The call an answer belongs to.
    SeatCall call = SeatCall::Declaration;
};

// What the end of a game hands to the window and the records: the figures at the moment the person
// leaves, so that nobody reads them back from a table that is already closed.
struct GameEnd {
    std::int32_t score = 0;        // the person's Score[4] of this game
    std::int32_t dealsPlayed = 0;  // deals since the table was opened
    std::int32_t kon = 0;          // all deals of the player
    std::int32_t konAtOpen = 0;    // the player's deals when the table opened
    std::int32_t totalScore = 0;   // the cycle's score with this game
    Byte playerSlot = SlotNewPlayer;
    bool lanGame = false;
    bool tournament = false;
    std::string personName;
    std::array<std::string, 5> seatNames{};  // [1..4]
};

// Every method must be implemented: a view that ignores something says so in its own body.
class TableView {
public:
    virtual ~TableView() = default;

    // Painters: they read the state themselves.
    virtual void DrawHand(int seat, bool faceUp) = 0;
    virtual void DrawDeck() = 0;
    virtual void DrawDealPanel() = 0;
    virtual void DrawSeatPlates() = 0;
    virtual void Say(int seat, Text text, SayColour colour) = 0;
    // A seat's bubble shows its name again.
    virtual void SayName(int seat) = 0;

    // Card movements; the window flies them when card flights are on.
    virtual void CardToTable(int seat, Card card, int trickStep) = 0;
    virtual void CardFromDeck(int seat, Card card, int deckPosition) = 0;
    virtual void CollectTrick(int winner, int firstSeat, int playersInDeal) = 0;
    virtual void Pause(int milliseconds) = 0;

    virtual void PlayWave(Wave wave, bool wait) = 0;
    virtual void Inform(Notice notice) = 0;
    virtual bool Ask(Question question) = 0;
    // The trump dialog: the chosen suit byte, or 0 when it was closed without a choice.
    virtual Byte ChooseTrump() = 0;

    virtual void SetButton(Button which, Text caption, bool enabled) = 0;
    virtual void EnableButton(Button which, bool enabled) = 0;
    virtual void SetTimer(bool on, int intervalMs) = 0;
    virtual void Send(const NetMessage& message) = 0;

    // Notable moments of a deal, for records and the simulator.
    virtual void DealShown() = 0;
    virtual void PlayStarted() = 0;
    virtual void DealEnded() = 0;
    // The person leaves the table with a paid-out bank.
    virtual void GameEnded(const GameEnd& end) = 0;
};

// A view that shows nothing: every question is answered Yes and the trump dialog is closed without a
// choice. The simulator, the benches and the tests derive from it and keep what they watch.
class NullView : public TableView {
public:
    void DrawHand(int, bool) override {}
    void DrawDeck() override {}
    void DrawDealPanel() override {}
    void DrawSeatPlates() override {}
    void Say(int, Text, SayColour) override {}
    void SayName(int) override {}
    void CardToTable(int, Card, int) override {}
    void CardFromDeck(int, Card, int) override {}
    void CollectTrick(int, int, int) override {}
    void Pause(int) override {}
    void PlayWave(Wave, bool) override {}
    void Inform(Notice) override {}
    bool Ask(Question) override { return true; }
    Byte ChooseTrump() override { return 0; }
    void SetButton(Button, Text, bool) override {}
    void EnableButton(Button, bool) override {}
    void SetTimer(bool, int) override {}
    void Send(const NetMessage&) override {}
    void DealShown() override {}
    void PlayStarted() override {}
    void DealEnded() override {}
    void GameEnded(const GameEnd&) override {}
};

}  // namespace vardle
