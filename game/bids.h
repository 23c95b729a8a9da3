#pragma once
// Declaration codes a seat holds in GameState::Bid, and the groups the rules ask about.
#include "cards.h"

namespace vardle {

enum : Byte { BidNone = 0, BidVardle = 1, BidAmuse = 2, BidHelp = 5, BidSad = 6, BidFive = 7 };
// The value of a declaration step that makes the obliged seat play all.
constexpr Byte BidPlayAll = 9;

// Declared the deal: it plays for the bank.
constexpr bool IsDeclarerBid(Byte bid) { return bid == BidVardle || bid == BidAmuse; }
// Plays against the declarer.
constexpr bool IsOpponentBid(Byte bid) { return bid == BidHelp || bid == BidSad || bid == BidFive; }
// Discards nothing: out of the deal, or in it with the five cards it holds.
constexpr bool OutOrFive(Byte bid) { return bid == BidNone || bid == BidFive; }
// Draws to five cards and gives one back in the exchange.
constexpr bool TakesFive(Byte bid) { return bid == BidAmuse || bid == BidSad || bid == BidFive; }

}  // namespace vardle
