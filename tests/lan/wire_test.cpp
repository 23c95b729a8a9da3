// The protocol's texts byte for byte: game messages of every step, the deal, the handshake, the
// chat, and the seat tables of the join order.
#include <gtest/gtest.h>

#include <functional>

#include "lan/wire.h"

namespace vardle::lan {
namespace {

// Builds a byte string from integer codes so that single-byte characters can be written as
// numbers.
Bytes Cp1251(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

TEST(Wire, StepsTravelAsTheirNineCharacters) {
    // Every case is encoded with spades as trump.
    const Byte spades = SuitSpades;
    struct Case {
        NetMessage step;
        Byte trump;
        int sender;
        Bytes expected;
    };
    // Each case gives the step, the trump, the sender and the expected nine bytes. The sender
    // digit sits at index 4. The final byte is m for rows whose true/false field is true, c for
    // rows where it is false, and 0 for shared steps, which carry no answer.
    const Case cases[] = {
        {{NetStep::Answer, 4, BidVardle, 0, 0, 0, true, SeatCall::Declaration}, spades, 4, "h01" + Cp1251({0xEF}) + "4000m"},
        {{NetStep::Answer, 2, BidNone, 0, 0, 0, true, SeatCall::Declaration}, spades, 2, "h00#2000m"},
        {{NetStep::Answer, 1, BidHelp, 0, 0, 0, false, SeatCall::Help}, spades, 1, "h15#1000c"},
        {{NetStep::Answer, 3, BidFive, 0, 0, 0, true, SeatCall::InFive}, spades, 3, "hd7#3000m"},
        {{NetStep::Answer, 4, 0, 2, 4, 0, true, SeatCall::Discard}, spades, 2, "h40#2240m"},
        {{NetStep::Answer, 4, 0, 1, 3, 0, true, SeatCall::Discard}, spades, 2, "h40#2130m"},
        {{NetStep::Answer, 1, BidHelp, 0, 0, 0, false, SeatCall::Discard}, spades, 1, "h40#1xxxc"},
        {{NetStep::Answer, 4, 0, 3, 0, 0, true, SeatCall::Exchange}, spades, 2, "h70#2300m"},
        {{NetStep::Answer, 2, BidAmuse, 0, 0, 0, false, SeatCall::Exchange}, spades, 1, "h70#1xxxc"},
        {{NetStep::Supplement}, spades, 1, "h20#10000"},
        {{NetStep::DiscardCall}, spades, 1, "h30#10000"},
        {{NetStep::Draw}, spades, 1, "h50#10000"},
        {{NetStep::ExchangeCall}, spades, 1, "h60#10000"},
        {{NetStep::Play, 0, 0}, spades, 1, "h80#10000"},
        {{NetStep::Play, 3, 0, 3}, spades, 2, "h93#20000"},
        {{NetStep::Play, 3, 0, 0}, spades, 1, "h90#10000"},
        {{NetStep::NextTrick}, spades, 1, "ha0#10000"},
        {{NetStep::Settle}, spades, 1, "hb0#10000"},
        {{NetStep::InFiveCall}, spades, 1, "hc0#10000"},
        {{NetStep::DeclarerTakesBank}, spades, 1, "he0#10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The message must encode to exactly the expected bytes, and decoding those bytes must
        // encode back to them.
        const auto message = MessageOfStep(c.step, c.trump, c.sender);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(Encode(*message), c.expected);
        const auto back = DecodeGameMessage(c.expected);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(Encode(*back), c.expected);
    }
}

TEST(Wire, StepsWithoutALanMessageSendNothing) {
    // These steps, and the Amuse and Dark calls, have no LAN message, so nothing is sent for them.
    for (NetStep step : {NetStep::Deal, NetStep::PlayAll, NetStep::ChangeTrump, NetStep::TakeTrumpAce})
        EXPECT_FALSE(MessageOfStep(NetMessage{step}, NoSuit, 1).has_value());
    for (SeatCall call : {SeatCall::Amuse, SeatCall::Dark})
        EXPECT_FALSE(MessageOfStep(NetMessage{NetStep::Answer, 1, 2, 0, 0, 0, true, call}, NoSuit, 1).has_value());
}

TEST(Wire, MessagesThatCannotBeReadAreRefused) {
    // Each text breaks one rule, named beside it.
    const Bytes refused[] = {
        "h01#4000",                          // short
        "h01#4000mm",                        // long
        "x01#4000m",                         // not a game message
        "hf0#10000",                         // no such operation
        "h03#4000m",                         // declaration value 3
        "h17#1000c",                         // help value 7
        "h96#10000",                         // slot 6
        "h01#5000m",                         // sender 5
        "h01#0000m",                         // sender 0
        "h01#4000x",                         // neither person nor computed
        "h30#10000m",                        // long shared step
        "h30#1000m",                         // shared step with an answer mark
        "h01#40000",                         // answer without a mark
        "h30#1xxx0",                         // "xxx" outside a computed discard or exchange
        "h40#2xxxm",                         // a person's discard names its slots
        "h40#2190m",                         // slot 9
        "h70#2000m",                         // a person's exchange gives one card back
        "h70#2120m",                         // and only one
        "h20x10000",                         // trump byte that is no suit
        "h20\xEF" "10000",                   // a suit on a shared step
        "h93#1a000",                         // slot letters
        "h80#10100",                         // slots on a shared step
    };
    // Every one of them must fail to decode.
    for (const Bytes& b : refused) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(DecodeGameMessage(b).has_value());
    }
}

// A reversed deck whose values come from CardValue, with the ClosedTrump and GuardCasual options
// set.
GameState DealtState() {
    GameState g;
    for (int i = 1; i <= 36; ++i) {
        g.Deck[i] = CardFromNumber(37 - i);
        g.DeckValue[i] = CardValue(g.Deck[i]);
    }
    g.ClosedTrump = 1;
    g.GuardCasual = 1;
    return g;
}

TEST(Wire, TheDealCarriesTheDeckTheValuesAndThreeOptions) {
    const GameState g = DealtState();
    const Bytes deal = EncodeDeal(g);
    ASSERT_EQ(deal.size(), DealLength);
    // The layout is b, then 36 cards of two bytes each at 1 to 72, then one value byte per card
    // starting at 73, then three option bytes starting at 109.
    EXPECT_EQ(deal[0], 'b');
    EXPECT_EQ(deal.substr(1, 2), Cp1251({0xD2, 0xEF}));  // ace of spades first
    EXPECT_EQ(deal.substr(73, 4), "9999");
    // The first and third option bytes are equal and the middle one differs, matching the options
    // set, clear and set that decode below.
    EXPECT_EQ(deal.substr(109), Cp1251({0xC8, 0xCB, 0xC8}));
    const auto back = DecodeDeal(deal);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->deck, g.Deck);
    EXPECT_EQ(back->values, g.DeckValue);
    EXPECT_EQ(back->closedTrump, 1);
    EXPECT_EQ(back->playAllSingleBank, 0);
    EXPECT_EQ(back->guardCasual, 1);
}

TEST(Wire, DealsThatAreNoWholeDeckAreRefused) {
    const Bytes good = EncodeDeal(DealtState());
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
    };
    // Each spoiler breaks one byte of a good deal: it repeats the first card, blanks it with the
    // pad, changes a value away from its card's, puts a stray byte among the options, or drops the
    // last byte.
    const Case cases[] = {
        {"a card twice", [](Bytes& b) { b[3] = b[1], b[4] = b[2]; }},
        {"no card", [](Bytes& b) { b[1] = '#'; }},
        {"a value that is not the card's", [](Bytes& b) { b[73] = '8'; }},
        {"an option that is neither set nor clear", [](Bytes& b) { b[110] = 'x'; }},
        {"short", [](Bytes& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = good;
        c.spoil(b);
        EXPECT_FALSE(DecodeDeal(b).has_value());
    }
}

TEST(Wire, HandshakeTexts) {
    // A fixed prefix followed by the name in exactly four bytes: "Bob" is padded with a space and
    // "Roberta" is cut to "Robe". JoinName gives back the four bytes with their pad, and a prefix
    // that differs anywhere is refused.
    EXPECT_EQ(JoinRequest("Bob"), "qel0425connect1Bob ");
    EXPECT_EQ(JoinRequest("Roberta"), "qel0425connect1Robe");
    EXPECT_EQ(JoinName("qel0425connect1Bob "), "Bob ");
    EXPECT_FALSE(JoinName("qel0525connect1Bob "));  // another game kind
    EXPECT_FALSE(JoinName("qel0424connect1Bob "));  // another protocol
    // An accept is "connect2+", the joining seat's digit and 16 name bytes. The joined text is
    // "connect", the number of people, "+" and the same 16 bytes.
    EXPECT_EQ(AcceptText(3, "HostAnn PC  Bob "), "connect2+3HostAnn PC  Bob ");
    EXPECT_EQ(JoinedText(4, "HostAnn Bob Carl"), "connect4+HostAnn Bob Carl");
}

TEST(Wire, TheHostsAnswersReadBack) {
    const auto accept = DecodeAccept(AcceptText(3, "HostAnn PC  Bob "));
    ASSERT_TRUE(accept.has_value());
    EXPECT_EQ(accept->join, 3);
    EXPECT_EQ(accept->names, "HostAnn PC  Bob ");
    const auto joined = DecodeJoined(JoinedText(4, "HostAnn Bob Carl"));
    ASSERT_TRUE(joined.has_value());
    EXPECT_EQ(joined->people, 4);
    EXPECT_EQ(joined->names, "HostAnn Bob Carl");

    // An accept needs a join digit from 2 to 4, exactly 16 name bytes and the "connect2+" start.
    const char* badAccepts[] = {
        "connect2+1HostAnn PC  Bob ",   // join 1 is the host
        "connect2+5HostAnn PC  Bob ",   // no fifth seat
        "connect2+xHostAnn PC  Bob ",   // no digit
        "connect2+3HostAnn PC  Bob",    // a name byte short
        "connect2+3HostAnn PC  Bob  ",  // a byte too many
        "connect3+3HostAnn PC  Bob ",   // an announcement
    };
    for (const char* text : badAccepts) EXPECT_FALSE(DecodeAccept(text)) << text;
    // The joined text must have a "+" after a people count the accept does not use and exactly 16
    // name bytes. A digit between the + and the names gives an accept's length and is refused.
    const char* badJoined[] = {
        "connect2+HostAnn Bob Carl",  // two persons are announced by the accept
        "connect5+HostAnn Bob Carl",  // no fifth seat
        "connect4-HostAnn Bob Carl",  // no plus
        "connect4+HostAnn Bob Car",   // a name byte short
        "connect4+3HostAnn Bob Carl", // an accept's length
    };
    for (const char* text : badJoined) EXPECT_FALSE(DecodeJoined(text)) << text;
}

TEST(Wire, ChatTextsEndWithTheirLineEnd) {
    // The text is s, the seat digit and the text with CR, LF and tab removed, then CR LF. Long
    // text is cut so the whole stays within MostChatLength. Decoding refuses seat 5, a tab in the
    // text, and a missing line end.
    EXPECT_EQ(ChatText(2, "hello"), "s2hello\r\n");
    EXPECT_EQ(ChatText(1, "a\r\nb\tc"), "s1abc\r\n");
    EXPECT_EQ(ChatText(3, Bytes(100, 'x')).size(), MostChatLength);
    const auto chat = DecodeChat("s3hi there\r\n");
    ASSERT_TRUE(chat.has_value());
    EXPECT_EQ(chat->digit, 3);
    EXPECT_EQ(chat->text, "hi there");
    EXPECT_FALSE(DecodeChat("s5hi\r\n"));
    EXPECT_FALSE(DecodeChat("s2h\ti\r\n"));
    EXPECT_FALSE(DecodeChat("s2hi"));
}

}  // namespace
}  // namespace vardle::lan
