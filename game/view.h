#pragma once
// Everything the rules show, sound, send or ask goes through this one interface. The main window
// implements it; the tests record it; the simulator ignores most of it. The rules never wait on it
// except where a question needs an answer.
#include <cstdint>

#include "cards.h"
#include "texts.h"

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
                     NextTrick, Settle, Supplement, DeclarerTakesBank, ChangeTrump, TakeTrumpAce };
struct NetMessage {
    NetStep step;
    int seat = 0;
    int value = 0;
    int slot1 = 0, slot2 = 0, slot3 = 0;
};

class TableView {
public:
    virtual ~TableView() = default;

    // Painters: they read the state themselves.
    virtual void DrawHand(int /*seat*/, bool /*faceUp*/) {}
    virtual void DrawDeck() {}
    virtual void DrawDealPanel() {}
    virtual void DrawSeatPlates() {}
    virtual void Say(int /*seat*/, Text /*text*/, SayColour /*colour*/) {}
    // A seat's bubble shows its name again.
    virtual void SayName(int /*seat*/) {}

    // Card movements; the window flies them when card flights are on.
    virtual void CardToTable(int /*seat*/, Card /*card*/, int /*trickStep*/) {}
    virtual void CardFromDeck(int /*seat*/, Card /*card*/, int /*deckPosition*/) {}
    virtual void CollectTrick(int /*winner*/, int /*firstSeat*/, int /*playersInDeal*/) {}
    virtual void Pause(int /*milliseconds*/) {}

    virtual void PlayWave(const char* /*name*/, bool /*wait*/) {}
    virtual void Inform(Notice /*notice*/) {}
    virtual bool Ask(Question /*question*/) { return true; }
    // The trump dialog: the chosen suit byte, or 0 when it was closed without a choice.
    virtual Byte ChooseTrump() { return 0; }

    virtual void SetButton(Button /*which*/, Text /*caption*/, bool /*enabled*/) {}
    virtual void EnableButton(Button /*which*/, bool /*enabled*/) {}
    virtual void SetTimer(bool /*on*/, int /*intervalMs*/) {}
    virtual void Send(const NetMessage& /*message*/) {}

    // Notable moments of a deal, for records and the simulator.
    virtual void DealShown() {}
    virtual void PlayStarted() {}
    virtual void DealEnded() {}
    // The person leaves the table with a paid-out bank.
    virtual void GameEnded(std::int32_t /*score*/, std::int32_t /*dealsPlayed*/) {}
};

}  // namespace vardle
