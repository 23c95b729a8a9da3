#pragma once
// The LAN protocol's texts, byte for byte: the join request and the host's answers, "abort", the
// deal, the nine-character game messages and the chat texts. All text is Windows-1251; nothing
// here touches a socket, so every reader can be tested and fuzzed on plain bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/seat_map.h"
#include "game/state.h"
#include "game/view.h"

namespace vardle::lan {

using Bytes = std::string;  // Windows-1251 bytes as they travel

constexpr std::string_view GameKind = "04";
constexpr std::string_view ProtocolNumber = "25";
constexpr std::string_view JoinPrefix = "qel0425connect1";
constexpr std::string_view AbortText = "abort";
constexpr std::uint16_t DefaultPort = 25666;

constexpr std::size_t NameLength = 4;
constexpr std::size_t JoinLength = JoinPrefix.size() + NameLength;  // 19
constexpr std::size_t NamesLength = 4 * NameLength;
constexpr std::size_t AcceptLength = 10 + NamesLength;   // "connect2+" digit names
constexpr std::size_t JoinedLength = 9 + NamesLength;    // "connect3+" names, "connect4+" names
constexpr std::size_t GameMessageLength = 9;
constexpr std::size_t DeckLength = 1 + 72 + 36;          // "b", 36 cards, their 36 values
constexpr std::size_t DealLength = DeckLength + 3;        // and the three options: 112
// A chat text is "s", the sender's digit, at most MostChatBytes of text and CR LF: the line end is
// ours (the texts themselves carry none), so that a text split or joined by TCP is shown once, whole.
constexpr std::size_t MostChatBytes = 60;
constexpr std::string_view ChatEnd = "\r\n";
constexpr std::size_t MostChatLength = 2 + MostChatBytes + ChatEnd.size();
constexpr std::size_t MostMessageLength = DealLength;

// The operation codes of a game message (position 2).
enum class OpCode : char {
    Declaration = '0', Help = '1', Supplement = '2', DiscardCall = '3', Discard = '4', Draw = '5',
    ExchangeCall = '6', Exchange = '7', StartPlay = '8', Play = '9', NextTrick = 'a', Settle = 'b',
    InFiveCall = 'c', InFive = 'd', DeclarerTakesBank = 'e',
};

// Position 9: who decided the answer.
enum class Answer : char { Person = 'm', Computed = 'c', None = '0' };

struct GameMessage {
    OpCode op = OpCode::Declaration;
    int value = 0;             // position 3: declaration value or hand slot
    Byte trump = NoSuit;       // position 4: the trump of a person's declaration, else "#"
    int sender = 1;            // position 5: join number of the machine that decided it
    std::array<int, 3> slotDigits{};  // positions 6..8 (discard slotDigits 1, 2, 3; exchange slot)
    Answer answer = Answer::None;
};

// The game message of a step decided here; nothing for a step that has no message on the LAN
// (the deal travels as a deal message, the open-trump steps never happen in a LAN game).
// `trump` is the table's trump after the step, sent with a person's declaration.
std::optional<GameMessage> MessageOfStep(const NetMessage& step, Byte trump, int sender);
Bytes Encode(const GameMessage& m);
// A nine-byte message, or nothing when a position holds what the message cannot carry.
std::optional<GameMessage> DecodeGameMessage(std::string_view bytes);

using DealMessage = ArrivedDeal;
// "b", the cards of positions 1..36 (face and suit byte each) and their values (a digit each): the
// deal without its options, as the LAN and the tournament both send it.
Bytes EncodeDeck(const std::array<Card, 37>& deck, const std::array<Byte, 37>& values);
// Refuses anything but a whole deck of 36 different cards with their own values; the options are
// left as DealMessage sets them.
std::optional<DealMessage> DecodeDeck(std::string_view bytes);
Bytes EncodeDeal(const GameState& g);
std::optional<DealMessage> DecodeDeal(std::string_view bytes);

// Names travel as four bytes: the first four of the name, padded with spaces.
Bytes NameOnWire(std::string_view name);
Bytes JoinRequest(std::string_view name);
// The join request's name, or nothing when it is no join request of this game and protocol.
std::optional<Bytes> JoinName(std::string_view bytes);
// "connect2+" digit names; "connect3+" names; "connect4+" names. `names` are the host's seats
// 4, 2, 1, 3, four bytes each.
Bytes AcceptText(int joinNumber, std::string_view names);
Bytes JoinedText(int people, std::string_view names);
// The host's answers read back: the join number given (2..4) or the persons at the table now (3 or
// 4), with the names; nothing for a text out of shape.
struct AcceptAnswer {
    int join = 0;
    Bytes names;
};
std::optional<AcceptAnswer> DecodeAccept(std::string_view bytes);
struct JoinedAnswer {
    int people = 0;
    Bytes names;
};
std::optional<JoinedAnswer> DecodeJoined(std::string_view bytes);

Bytes ChatText(int digit, std::string_view text);
struct Chat {
    int digit = 0;
    Bytes text;
};
std::optional<Chat> DecodeChat(std::string_view bytes);
// The text as it may travel: control bytes dropped, cut to `most` bytes.
Bytes CleanChat(std::string_view text, std::size_t most = MostChatBytes);


}  // namespace vardle::lan
