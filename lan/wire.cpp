/*
 * Encodes and decodes the LAN texts declared in wire.h. A step decided at the table goes through
 * MessageOfStep to a GameMessage, and Encode writes it as nine bytes. DecodeGameMessage reads
 * those bytes back, checking each position against the op code with ValueFits and SlotsFit. Deals
 * are the deck text from EncodeDeck plus three option bytes; joins, accepts and chats are fixed
 * prefixes with digits and four-byte name fields. Every decoder returns nothing for a text out of
 * shape rather than a partial result.
 */
#include "wire.h"

#include "game/bids.h"

namespace vardle::lan {
namespace {

constexpr Byte OptionSet = 0xC8;    // "И"
constexpr Byte OptionClear = 0xCB;  // "Л"
// These bytes stand in for the three slot digits of a computed discard or exchange, both in Encode
// and in DecodeGameMessage.
constexpr std::string_view ComputedSlots = "xxx";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Digit(int n) { return static_cast<char>('0' + n); }

// These ops carry 'm' or 'c' in the ninth byte, and every other op carries '0'; DecodeGameMessage
// enforces this pairing.
bool IsAnswerOp(OpCode op) {
    switch (op) {
    case OpCode::Declaration: case OpCode::Help: case OpCode::InFive: case OpCode::Discard: case OpCode::Exchange:
        return true;
    default: return false;
    }
}

bool CarriesSlots(OpCode op) { return op == OpCode::Discard || op == OpCode::Exchange; }

// Exactly the fifteen OpCode bytes, '0'..'9' and 'a'..'e', are accepted.
std::optional<OpCode> OpOfByte(char c) {
    switch (c) {
    case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
    case 'a': case 'b': case 'c': case 'd': case 'e': return static_cast<OpCode>(c);
    default: return std::nullopt;
    }
}

std::optional<OpCode> OpOfAnswer(SeatCall call) {
    switch (call) {
    case SeatCall::Declaration: return OpCode::Declaration;
    case SeatCall::Help: return OpCode::Help;
    case SeatCall::InFive: return OpCode::InFive;
    case SeatCall::Discard: return OpCode::Discard;
    case SeatCall::Exchange: return OpCode::Exchange;
    default: return std::nullopt;  // the amuse and dark calls belong to open trump
    }
}

// Answer and Play have no entry here because MessageOfStep handles them first.
std::optional<OpCode> OpOfSharedStep(NetStep step) {
    switch (step) {
    case NetStep::Supplement: return OpCode::Supplement;
    case NetStep::DiscardCall: return OpCode::DiscardCall;
    case NetStep::Draw: return OpCode::Draw;
    case NetStep::ExchangeCall: return OpCode::ExchangeCall;
    case NetStep::NextTrick: return OpCode::NextTrick;
    case NetStep::Settle: return OpCode::Settle;
    case NetStep::InFiveCall: return OpCode::InFiveCall;
    case NetStep::DeclarerTakesBank: return OpCode::DeclarerTakesBank;
    default: return std::nullopt;
    }
}

// The values a message may carry in position 3.
bool ValueFits(OpCode op, int value) {
    switch (op) {
    case OpCode::Declaration:
        return value == BidNone || value == BidVardle || value == BidAmuse || value == BidPlayAll;
    case OpCode::Help: return value == BidNone || value == BidHelp || value == BidSad;
    case OpCode::InFive: return value == BidNone || value == BidFive;
    // A play's value is its hand slot, 0..5. Ops not listed must carry 0.
    case OpCode::Play: return value >= 0 && value <= 5;
    default: return value == 0;
    }
}

// Every digit must be 0..5. A person's exchange names one slot from 1 up, such as {3,0,0}, a
// person's discard any three digits, and every other message all zeros.
bool SlotsFit(const GameMessage& m) {
    for (int slot : m.slotDigits)
        if (slot < 0 || slot > 5) return false;
    if (m.op == OpCode::Exchange && m.answer == Answer::Person)
        return m.slotDigits[0] >= 1 && m.slotDigits[1] == 0 && m.slotDigits[2] == 0;
    if (m.op == OpCode::Discard && m.answer == Answer::Person) return true;
    return m.slotDigits == std::array<int, 3>{};
}

}  // namespace

std::optional<GameMessage> MessageOfStep(const NetMessage& step, Byte trump, int sender) {
    GameMessage m;
    m.sender = sender;
    if (step.step == NetStep::Answer) {
        const auto op = OpOfAnswer(step.call);
        if (!op) return std::nullopt;
        m.op = *op;
        // given marks a person's answer. A discard or exchange sends value 0, because its choice
        // travels in the slot digits.
        m.answer = step.given ? Answer::Person : Answer::Computed;
        m.value = CarriesSlots(m.op) ? 0 : step.value;
        // The trump goes out only with a person's declaration of an actual bid; otherwise it keeps
        // the struct's default.
        if (m.op == OpCode::Declaration && step.given && step.value != BidNone) m.trump = trump;
        if (step.given && m.op == OpCode::Discard) m.slotDigits = {step.slot1, step.slot2, step.slot3};
        if (step.given && m.op == OpCode::Exchange) m.slotDigits = {step.slot1, 0, 0};
        return m;
    }
    if (step.step == NetStep::Play) {
        // A Play step with seat 0 stands for starting play, which carries no slot.
        m.op = step.seat == 0 ? OpCode::StartPlay : OpCode::Play;
        m.value = step.seat == 0 ? 0 : step.slot1;
        return m;
    }
    const auto op = OpOfSharedStep(step.step);
    if (!op) return std::nullopt;
    m.op = *op;
    return m;
}

Bytes Encode(const GameMessage& m) {
    // The layout is "h", the op, the value digit, the trump byte, the sender digit, three slot
    // digits or "xxx", then the answer byte: nine bytes. A computed discard from sender 2 is "h",
    // '4', '0', the trump byte, '2', "xxx", 'c'.
    Bytes out = "h";
    out += static_cast<char>(m.op);
    out += Digit(m.value);
    out += static_cast<char>(m.trump);
    out += Digit(m.sender);
    if (CarriesSlots(m.op) && m.answer == Answer::Computed)
        out += ComputedSlots;
    else
        for (int slot : m.slotDigits) out += Digit(slot);
    out += static_cast<char>(m.answer);
    return out;
}

std::optional<GameMessage> DecodeGameMessage(std::string_view b) {
    if (b.size() != GameMessageLength || b[0] != 'h') return std::nullopt;
    const auto op = OpOfByte(b[1]);
    if (!op || !IsDigit(b[2]) || !IsDigit(b[4])) return std::nullopt;
    GameMessage m;
    m.op = *op;
    m.value = b[2] - '0';
    m.trump = static_cast<Byte>(b[3]);
    m.sender = b[4] - '0';
    const char who = b[8];
    if (who != 'm' && who != 'c' && who != '0') return std::nullopt;
    m.answer = static_cast<Answer>(who);
    // An answer op with '0', or another op with 'm' or 'c', is refused.
    if (IsAnswerOp(m.op) == (m.answer == Answer::None)) return std::nullopt;
    if (m.sender < 1 || m.sender > 4 || !ValueFits(m.op, m.value)) return std::nullopt;
    // A trump other than NoSuit is allowed only on a declaration, and only for a suit whose
    // SuitIndex is not 0.
    if (m.trump != NoSuit && (m.op != OpCode::Declaration || SuitIndex(m.trump) == 0)) return std::nullopt;
    const std::string_view slotDigits = b.substr(5, 3);
    // "xxx" is taken only for a computed discard or exchange; its slot digits then stay zero.
    if (slotDigits == ComputedSlots) {
        if (!CarriesSlots(m.op) || m.answer != Answer::Computed) return std::nullopt;
        return m;
    }
    for (int i = 0; i < 3; ++i) {
        if (!IsDigit(slotDigits[i])) return std::nullopt;
        m.slotDigits[i] = slotDigits[i] - '0';
    }
    if (!SlotsFit(m)) return std::nullopt;
    return m;
}

Bytes EncodeDeck(const std::array<Card, 37>& deck, const std::array<Byte, 37>& values) {
    Bytes out = "b";
    // Card i occupies bytes 2i-1 and 2i, so the cards fill indexes 1..72 and the values 73..108.
    for (int i = 1; i <= 36; ++i) {
        out += static_cast<char>(deck[i].face);
        out += static_cast<char>(deck[i].suit);
    }
    // Only the last decimal digit of each value is written.
    for (int i = 1; i <= 36; ++i) out += Digit(values[i] % 10);
    return out;
}

std::optional<DealMessage> DecodeDeck(std::string_view b) {
    if (b.size() != DeckLength || b[0] != 'b') return std::nullopt;
    DealMessage d;
    std::array<bool, 37> seen{};
    for (int i = 1; i <= 36; ++i) {
        const Card c{static_cast<Byte>(b[2 * i - 1]), static_cast<Byte>(b[2 * i])};
        // CardNumber marks each card seen, so a deck naming any card twice is refused.
        if (!IsCard(c) || seen[CardNumber(c)]) return std::nullopt;
        seen[CardNumber(c)] = true;
        const char value = b[72 + i];
        // Each value digit must equal the card's own CardValue, not merely be a digit.
        if (value != Digit(CardValue(c))) return std::nullopt;
        d.deck[i] = c;
        d.values[i] = CardValue(c);
    }
    // Index 0 is set to EmptyCard because the wire carries only positions 1..36.
    d.deck[0] = EmptyCard;
    return d;
}

Bytes EncodeDeal(const GameState& g) {
    Bytes out = EncodeDeck(g.Deck, g.DeckValue);
    // The options follow the deck in the order closed trump, single bank, guard, each as a set or
    // clear byte.
    for (Byte option : {g.ClosedTrump, g.PlayAllSingleBank, g.GuardCasual})
        out += static_cast<char>(option ? OptionSet : OptionClear);
    return out;
}

std::optional<DealMessage> DecodeDeal(std::string_view b) {
    if (b.size() != DealLength) return std::nullopt;
    auto d = DecodeDeck(b.substr(0, DeckLength));
    if (!d) return std::nullopt;
    Byte* options[3] = {&d->closedTrump, &d->playAllSingleBank, &d->guardCasual};
    for (std::size_t k = 0; k < 3; ++k) {
        const Byte o = static_cast<Byte>(b[DeckLength + k]);
        // Any option byte other than OptionSet or OptionClear refuses the whole deal.
        if (o != OptionSet && o != OptionClear) return std::nullopt;
        *options[k] = o == OptionSet;
    }
    return d;
}

Bytes NameOnWire(std::string_view name) {
    // "Al" becomes "Al  ", and a longer name keeps its first four bytes.
    Bytes out(name.substr(0, NameLength));
    out.resize(NameLength, ' ');
    return out;
}

Bytes JoinRequest(std::string_view name) { return Bytes(JoinPrefix) + NameOnWire(name); }

std::optional<Bytes> JoinName(std::string_view b) {
    if (b.size() != JoinLength || b.substr(0, JoinPrefix.size()) != JoinPrefix) return std::nullopt;
    // The name comes back with its padding spaces.
    return Bytes(b.substr(JoinPrefix.size()));
}

Bytes AcceptText(int joinNumber, std::string_view names) {
    return "connect2+" + Bytes(1, Digit(joinNumber)) + Bytes(names);
}

Bytes JoinedText(int people, std::string_view names) {
    return "connect" + Bytes(1, Digit(people)) + "+" + Bytes(names);
}

// The length check ties the names to 16 bytes, and join numbers other than 2..4 are refused.
std::optional<AcceptAnswer> DecodeAccept(std::string_view b) {
    constexpr std::string_view Prefix = "connect2+";
    if (b.size() != AcceptLength || b.substr(0, Prefix.size()) != Prefix) return std::nullopt;
    const int join = b[Prefix.size()] - '0';
    if (join < 2 || join > 4) return std::nullopt;
    return AcceptAnswer{join, Bytes(b.substr(Prefix.size() + 1))};
}

std::optional<JoinedAnswer> DecodeJoined(std::string_view b) {
    constexpr std::size_t PeopleAt = 7;  // "connect" digit "+"
    // The people digit sits at index 7 and the '+' at index 8, so the names start at index 9.
    if (b.size() != JoinedLength || b.substr(0, PeopleAt) != "connect" || b[PeopleAt + 1] != '+') return std::nullopt;
    const int people = b[PeopleAt] - '0';
    if (people < 3 || people > 4) return std::nullopt;
    return JoinedAnswer{people, Bytes(b.substr(PeopleAt + 2))};
}

Bytes CleanChat(std::string_view text, std::size_t most) {
    Bytes out;
    for (char c : text) {
        // The comparison is done as unsigned, so Windows-1251 letters from 0x80 up are kept. Once
        // `most` bytes are kept, the rest is dropped: with most 3, "a\tbcd" gives "abc".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;
        if (out.size() == most) break;
        out += c;
    }
    return out;
}

Bytes ChatText(int digit, std::string_view text) {
    // The digit is not checked here; DecodeChat accepts only 1..4.
    return "s" + Bytes(1, Digit(digit)) + CleanChat(text) + Bytes(ChatEnd);
}

std::optional<Chat> DecodeChat(std::string_view b) {
    // The length must run from 4 to MostChatLength, 64, so a text over 60 bytes is refused.
    if (b.size() < 2 + ChatEnd.size() || b.size() > MostChatLength || b[0] != 's') return std::nullopt;
    if (b[1] < '1' || b[1] > '4' || b.substr(b.size() - ChatEnd.size()) != ChatEnd) return std::nullopt;
    const std::string_view text = b.substr(2, b.size() - 2 - ChatEnd.size());
    // The text must already be clean, so a CR, LF or other control byte inside it refuses the chat
    // instead of being dropped.
    if (CleanChat(text) != text) return std::nullopt;
    return Chat{b[1] - '0', Bytes(text)};
}

}  // namespace vardle::lan
