#pragma once
// The program's sounds, by the wave resource each one plays. The rules and the windows name a
// sound; the window services find the resource by WaveName.
#include <optional>
#include <string_view>

namespace vardle {

enum class Wave {
    NewDeal,          // WTasoKo: the cards are dealt
    Attention,        // WOpenFo: a question, an offer or a menu button
    Pass,             // WDiPass
    Wrong,            // WWrongs: a refused card or choice
    Vardle,           // WToVard
    Amuse,            // WToVese: amuse, also in the dark
    Help,             // WDiPlay
    Sad,              // WToGrus
    InFive,           // WToIn_5
    PlayAll,          // WToObyz
    Changed,          // WToMenK: the trump changed, a library came
    CardPlayed,       // WHodsDo
    BankSupplemented, // WToPrik: also a lost deal's penalties
    BankTaken,        // WToAlls: the bank is taken, divided or the deal abandoned
    BankWon,          // WTo16Bk: the bank was won outright
    PersonLost,       // WKoBadX: the person's side lost the deal
    PersonWon,        // WKoGutX
    GameGood,         // WKoGood: leaving with a gain
    GameBad,          // WKoBads: leaving with a loss
    RanksBest,        // WFiBest: the ranks screen at the end of a cycle
    RanksGood,        // WFiGood
    RanksPoor,        // WFiBads
    ClockTickA,       // STimerA: the tournament clock on the person's turn
    ClockTickB,       // STimerB
};
constexpr int WaveCount = static_cast<int>(Wave::ClockTickB) + 1;

// The wave resource's name.
const char* WaveName(Wave wave);
// The sound of a resource name; nothing for a name no sound plays.
std::optional<Wave> WaveFromName(std::string_view name);

}  // namespace vardle
