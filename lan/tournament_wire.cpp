/*
 * Builds and reads the tournament's fixed-length frames. Frame pads a text and writes the sender's
 * seat digit into the last byte, and SenderOf and KindOf read that signature and the leading bytes
 * back. The per-kind encoders and decoders wrap the LAN game message, deck and chat helpers from
 * wire.h. DecodeStep rebuilds a nine-byte LAN message carrying the frame's seat, so
 * DecodeGameMessage checks it as it would a LAN message. FrameReader cuts the incoming byte stream
 * into frames, picking the longer deal length by first byte only when reading the server.
 */
#include "tournament_wire.h"

#include <QCryptographicHash>
#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vardle::lan::tour {
namespace {

char Digit(int n) { return static_cast<char>('0' + n); }
bool IsSeat(int seat) { return seat >= 1 && seat <= Seats; }
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The steps whose message carries nothing but its code.
bool IsBareStep(OpCode op) {
    switch (op) {
    case OpCode::DiscardCall: case OpCode::ExchangeCall: case OpCode::StartPlay: case OpCode::Settle:
    case OpCode::InFiveCall: case OpCode::DeclarerTakesBank: return true;
    default: return false;
    }
}

}  // namespace

// A text longer than FrameLength is cut, and its last byte is overwritten by the digit. For
// example, Frame("e", 0) is "e", 48 pad bytes, then '0'. A seat outside 1..4 is signed as 0.
Bytes Frame(std::string_view text, int seat) {
    Bytes out(text.substr(0, FrameLength));
    out.resize(FrameLength, Pad);
    out[FrameLength - 1] = Digit(IsSeat(seat) ? seat : 0);
    return out;
}

// Frames shorter than FrameLength give 0, and so does a last byte that is not a digit from 1 to 4.
int SenderOf(std::string_view frame) {
    if (frame.size() < FrameLength) return 0;
    const int seat = frame[FrameLength - 1] - '0';
    return IsSeat(seat) ? seat : 0;
}

FrameKind KindOf(std::string_view f) {
    if (f.empty()) return FrameKind::Unknown;
    // The multi-byte prefixes are tested before the first-byte switch because "bnext" would
    // otherwise be classed as a deal by its 'b'.
    if (StartsWith(f, "connect")) return FrameKind::Connect;
    if (StartsWith(f, "bnext")) return FrameKind::NextDeal;
    if (StartsWith(f, "TOut")) return FrameKind::TimeOut;
    if (StartsWith(f, "disA")) return FrameKind::Leave;
    switch (f[0]) {
    case 'h': return FrameKind::Step;
    case 's': return FrameKind::Chat;
    case 'o': return FrameKind::Scores;
    case 'b': return FrameKind::Deal;
    case 'e': return FrameKind::Ended;
    case 'a': return FrameKind::Left;
    default: return FrameKind::Unknown;
    }
}

Bytes StepText(const GameMessage& m) {
    // A bare step becomes "h", its code, "0" and one pad byte. A play of slot 3 is "h93", and a
    // play of value 0 is "h90#". Frame then pads each of them to 50 bytes.
    if (IsBareStep(m.op)) return Bytes("h") + static_cast<char>(m.op) + "0#";
    if (m.op == OpCode::Play) return m.value == 0 ? Bytes("h90#") : Bytes("h9") + Digit(m.value);
    return Encode(m);
}

Bytes StepFrame(const GameMessage& m, int seat) { return Frame(StepText(m), seat); }

std::optional<GameMessage> DecodeStep(std::string_view f) {
    // The length must be exactly FrameLength, so a 109-byte deal or a cut frame is refused before
    // any position is read.
    if (f.size() != FrameLength || f[0] != 'h') return std::nullopt;
    const int sender = SenderOf(f);
    if (sender == 0) return std::nullopt;
    GameMessage m;
    m.sender = sender;
    const char op = f[1];
    // The op byte is cast unchecked; a byte that is no op code falls through to DecodeGameMessage,
    // which refuses it.
    m.op = static_cast<OpCode>(op);
    // A bare step must show '0' and a pad byte at indexes 2 and 3, exactly as StepText writes
    // them.
    if (IsBareStep(m.op)) return f[2] == '0' && f[3] == Pad ? std::optional(m) : std::nullopt;
    if (m.op == OpCode::Play) {
        // Only index 2 is read, so "h90#" and "h93" both decode; the bytes after it are ignored.
        if (f[2] < '0' || f[2] > '5') return std::nullopt;
        m.value = f[2] - '0';
        return m;
    }
    // The other steps keep all nine bytes; position 5 is not read, the frame's seat digit counts.
    Bytes nine(f.substr(0, GameMessageLength));
    // Index 4 is overwritten with the signature, so that DecodeGameMessage's 1..4 sender check
    // applies to the seat digit.
    nine[4] = Digit(sender);
    auto decoded = DecodeGameMessage(nine);
    if (!decoded || IsBareStep(decoded->op) || decoded->op == OpCode::Play) return std::nullopt;
    return decoded;
}

Bytes SeatProof(std::string_view nick, std::string_view password, int table, int seat) {
    Bytes lowerNick(nick);
    for (char& c : lowerNick) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const char nul = '\0';
    Bytes text = "vardle-seat";
    // A NUL goes before each part, so nick "ab" with password "c" hashes differently from nick "a"
    // with password "bc". The table and the seat enter as decimal text.
    for (const Bytes& part : {lowerNick, Bytes(password), std::to_string(table), std::to_string(seat)}) {
        text += nul;
        text += part;
    }
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())), QCryptographicHash::Sha256);
    // SeatProofLength / 2 is 16 digest bytes, and toHex turns them into 32 lowercase characters.
    return digest.first(SeatProofLength / 2).toHex().toStdString();
}

Bytes ConnectFrame(int seat, std::string_view proof) {
    // The seat digit lands at index 7 and the proof starts at index 8. For a seat outside 1..4,
    // Frame signs 0 while index 7 holds that seat's digit, so DecodeConnect refuses the frame.
    return Frame(Bytes("connect") + Digit(seat) + Bytes(proof.substr(0, SeatProofLength)), seat);
}

std::optional<ConnectRequest> DecodeConnect(std::string_view f) {
    constexpr std::size_t ProofAt = 8;
    const int seat = SenderOf(f);
    if (f.size() != FrameLength || !StartsWith(f, "connect") || seat == 0 || f[ProofAt - 1] != Digit(seat)) {
        return std::nullopt;
    }
    // The span runs from index 8 to 48, 41 bytes, which is the proof's 32 plus padding. The
    // signature at index 49 is excluded.
    std::string_view rest = f.substr(ProofAt, FrameLength - 1 - ProofAt);
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    ConnectRequest request{seat, {}};
    // A proof is optional: if the span starts with a pad byte, the whole span must be padding and
    // the proof stays empty.
    if (rest.front() != Pad) {
        const std::string_view proof = rest.substr(0, SeatProofLength);
        if (!std::all_of(proof.begin(), proof.end(), isHex)) return std::nullopt;
        request.proof = Bytes(proof);
        rest.remove_prefix(SeatProofLength);
    }
    // Any byte other than padding after the proof, such as a 33rd hex character, refuses the
    // frame.
    if (rest.find_first_not_of(Pad) != std::string_view::npos) return std::nullopt;
    return request;
}
Bytes NextDealFrame(int seat) { return Frame("bnext", seat); }

Bytes ChatFrame(std::string_view text, int seat) {
    Bytes unpadded(text);
    // Every pad byte is erased, not just the text after the first one, so "a#b" travels as "ab".
    // The 15-byte cap keeps "s" plus the text inside 49 bytes.
    std::erase(unpadded, Pad);  // the text ends at the first pad byte
    return Frame("s" + CleanChat(unpadded, MostChatBytes), seat);
}

Bytes ChatTextOf(std::string_view f) {
    if (f.empty() || f[0] != 's') return {};
    // The body is indexes 1..48, without the signature. For a frame shorter than 50 bytes, the
    // body runs to its end.
    const std::string_view body = f.substr(1, std::min(f.size(), FrameLength - 1) - 1);
    return CleanChat(body.substr(0, body.find(Pad)), MostChatBytes);
}

Bytes ScoresFrame(const std::array<std::int32_t, 4>& scores, int seat) {
    Bytes text = "o";
    for (std::int32_t s : scores) {
        char field[16];
        // "%5d" right-aligns each score: 44 becomes "   44". The widest int32, -2147483648, takes
        // 11 bytes, and four of those give 45 bytes after "o", which still fits before the
        // signature.
        std::snprintf(field, sizeof field, "%5d", static_cast<int>(s));
        text += field;
    }
    return Frame(text, seat);
}

namespace {

// A field as "%5d" writes it: five bytes, spaces then the number, or a number that needs more room
// and then has no spaces. The number has no leading zero and a sign only when negative.
std::optional<std::int32_t> ScoreField(std::string_view field) {
    const std::size_t start = field.find_first_not_of(' ');
    // An all-space field is refused. A field wider than five bytes must start with its number,
    // because "%5d" adds no spaces to a number that overflows the width.
    if (start == std::string_view::npos || (field.size() > 5 && start != 0)) return std::nullopt;
    const std::string_view number = field.substr(start);
    const std::string_view digits = number.substr(number.front() == '-' ? 1 : 0);
    // A lone "-" and a leading zero such as "007" are refused, so each score has one spelling.
    if (digits.empty() || (digits.front() == '0' && digits.size() > 1)) return std::nullopt;
    if (field.size() > 5 && number.size() > field.size()) return std::nullopt;
    std::int32_t value = 0;
    const auto [p, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars reports numbers outside int32 as errors. A stop before the field's end, as in "6
    // ", also refuses the field.
    if (ec != std::errc() || p != number.data() + number.size()) return std::nullopt;
    return value;
}

// Fields `k` onward from `rest`, which they fill exactly. Joined fields ("  441228072") are
// split by trying each field's width, five first: a wider field never starts with a space.
bool ReadScoreFields(std::string_view rest, int k, std::array<std::int32_t, 4>& scores) {
    if (k == 4) return rest.empty();
    constexpr std::size_t Widest = 11;  // "-2147483648"
    // Each width from 5 to 11 is tried, and the first that lets the remaining fields fill the rest
    // exactly wins. For example, "   12123456    0    5" splits as 12, then 123456 (width 5 fails
    // on what follows), then 0 and 5.
    for (std::size_t width = 5; width <= std::min(rest.size(), Widest); ++width) {
        const auto value = ScoreField(rest.substr(0, width));
        if (value && ReadScoreFields(rest.substr(width), k + 1, scores)) {
            scores[std::size_t(k)] = *value;
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::array<std::int32_t, 4>> DecodeScores(std::string_view f) {
    if (f.size() != FrameLength || f[0] != 'o') return std::nullopt;
    std::string_view rest = f.substr(1, FrameLength - 2);
    // The fields end at the first pad byte, and ReadScoreFields must use that span up exactly with
    // four fields.
    rest = rest.substr(0, rest.find(Pad));
    std::array<std::int32_t, 4> scores{};
    if (!ReadScoreFields(rest, 0, scores)) return std::nullopt;
    return scores;
}

Bytes TimeOutFrame(int seat) { return Frame("TOut", seat); }
Bytes LeaveFrame(int seat) { return Frame("disA", seat); }

Bytes DealFrame(const std::array<Card, 37>& deck) {
    std::array<Byte, 37> values{};
    // Index 0 of the deck is not encoded. Each value comes from CardValue, so the value check in
    // DecodeDeck accepts what is written here.
    for (int i = 1; i <= 36; ++i) values[i] = CardValue(deck[i]);
    return EncodeDeck(deck, values);
}

std::optional<DealMessage> DecodeDealFrame(std::string_view f) {
    // DecodeDeck demands exactly DeckLength bytes, so a deal frame carries no signature byte.
    auto deal = DecodeDeck(f);
    if (!deal) return std::nullopt;
    // The tournament's fixed options: closed trump, no single bank, no guard.
    deal->closedTrump = 1;
    deal->playAllSingleBank = 0;
    deal->guardCasual = 0;
    return deal;
}

Bytes EndedFrame() { return Frame("e", 0); }
// The left seat's digit sits at index 5, right after "aleft", where LeftSeatOf reads it.
Bytes LeftFrame(int seat) { return Frame(Bytes("aleft") + Digit(seat), seat); }

int LeftSeatOf(std::string_view f) {
    if (f.size() < 6 || f[0] != 'a') return 0;
    const int seat = f[5] - '0';
    return IsSeat(seat) ? seat : 0;
}

bool FrameReader::Append(std::string_view bytes) {
    // Once broken, the reader refuses every later append and Next returns nothing. The only way to
    // recover is a new reader.
    if (broken_ || bytes.size() > Room()) {
        broken_ = true;
        return false;
    }
    buffer_.append(bytes);
    return true;
}

std::optional<Bytes> FrameReader::Next() {
    if (broken_ || buffer_.empty()) return std::nullopt;
    // The length is chosen by the first byte alone, and only when reading the server. A player's
    // "bnext" read by the server stays 50 bytes.
    const std::size_t length = fromServer_ && buffer_[0] == 'b' ? DealFrameLength : FrameLength;
    // A partial frame stays buffered until the rest arrives.
    if (buffer_.size() < length) return std::nullopt;
    Bytes frame = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return frame;
}

int TourSeatOfOwnSeat(int seat, int own) {
    // Both maps pass through the LAN host seat. Only OwnSeatOfTourSeat range-checks its input,
    // answering 0 for a tournament seat outside 1..4.
    const int host = HostSeatOfOwnSeat(seat, own);
    return JoinOfHostSeat(host);
}

int OwnSeatOfTourSeat(int seat, int tourSeat) {
    return IsSeat(tourSeat) ? OwnSeatOfHostSeat(seat, HostSeatOfJoin(tourSeat)) : 0;
}

}  // namespace vardle::lan::tour
