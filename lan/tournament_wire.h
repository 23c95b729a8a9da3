#pragma once
// The tournament connection's texts, byte for byte. Every frame a player sends is 50 bytes: its text
// padded with "#", the 50th byte replaced by the sender's tournament seat digit. The server relays a
// player's frame unchanged, so the receivers read the sender from that last byte; its own frames
// ("e", "a", "T") are 50 bytes too, and only the deal is longer (109 bytes, no options: the
// tournament always plays closed trump without the single bank). Nothing here touches a socket.
//
// A tournament seat is numbered like a LAN join number: seat 1 is the machine that performs the
// shared and automatic steps, and its table is numbered as the LAN host's.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "wire.h"

namespace vardle::lan::tour {

constexpr std::size_t FrameLength = 50;
constexpr std::size_t DealFrameLength = DeckLength;  // the LAN deal without its options: 109
constexpr char Pad = '#';
constexpr int Seats = 4;
constexpr int Tables = 10;
constexpr int Deals = ShortCycle;           // a tournament game is one cycle
constexpr int MoveSeconds = 26;             // every action's clock
constexpr std::size_t MostChatBytes = 15;   // a chat line typed at the table

// What a frame is, by its first byte (and, for a player's frames, its first few).
enum class FrameKind {
    Connect,   // "connect" + seat: the player's first frame
    Step,      // "h": a game message
    NextDeal,  // "bnext": seat 1 asks for the next deal
    Chat,      // "s" + text up to the first "#"
    Scores,    // "o" + four scores: seat 1 leaves the finished game
    TimeOut,   // "TOut": the sender's clock ran out (relayed as the "T" frame)
    Leave,     // "disA": the sender left its seat
    Deal,      // "b" + deck: the server's deal (109 bytes)
    Ended,     // "e": the server ended the game
    Left,      // "a": a player left or lost its seat; its seat digit is at position 6
    Unknown,
};

// Text padded to a frame and signed with the seat digit (0 for the server's own frames).
Bytes Frame(std::string_view text, int seat);
// The seat digit in position 50, or 0 when there is none.
int SenderOf(std::string_view frame);
FrameKind KindOf(std::string_view frame);

// The game message as the tournament sends it: the steps that carry nothing ("3", "6", "8", "b",
// "c", "e") keep only "h", the code, "0" and "#"; a card play only "h9" and the slot digit.
Bytes StepText(const GameMessage& m);
Bytes StepFrame(const GameMessage& m, int seat);
// A received "h" frame; the sender is the frame's seat digit whatever position 5 says.
std::optional<GameMessage> DecodeStep(std::string_view frame);

// The proof that a connect comes from the member who took the seat: the first 16 bytes of SHA-256
// over "vardle-seat", the nick in lower case, the password bytes as TakeSeat sent them
// (Windows-1251), the table number and the seat digit, with a NUL byte between each two; as 32
// lowercase hex characters. Nicks are Latin letters, digits and signs: lower case is ASCII's.
constexpr std::size_t SeatProofLength = 32;
Bytes SeatProof(std::string_view nick, std::string_view password, int table, int seat);
// "connect", the seat digit, then the proof in the padding (none from an older program).
Bytes ConnectFrame(int seat, std::string_view proof = {});
struct ConnectRequest {
    int seat = 0;
    Bytes proof;  // empty: no proof
};
// A well-formed connect: the seat digit twice alike, then padding or a proof and padding.
std::optional<ConnectRequest> DecodeConnect(std::string_view frame);
Bytes NextDealFrame(int seat);
Bytes ChatFrame(std::string_view text, int seat);
// The chat text of an "s" frame: up to the first "#", control bytes dropped, at most MostChatBytes.
Bytes ChatTextOf(std::string_view frame);
// "o" and the scores of seats 1..4, each right-aligned in five bytes (longer numbers are not cut).
Bytes ScoresFrame(const std::array<std::int32_t, 4>& scores, int seat);
std::optional<std::array<std::int32_t, 4>> DecodeScores(std::string_view frame);
Bytes TimeOutFrame(int seat);
Bytes LeaveFrame(int seat);

// The server's frames.
Bytes DealFrame(const std::array<Card, 37>& deck);
// Refuses anything but a whole deck of 36 different cards with their own values.
std::optional<DealMessage> DecodeDealFrame(std::string_view frame);
Bytes EndedFrame();
Bytes LeftFrame(int seat);
// The seat named by an "a" frame (position 6), or 0.
int LeftSeatOf(std::string_view frame);

// Whole frames out of a TCP stream: 50 bytes each, a deal 109. Frames split across reads wait for
// their rest; several in one read come out one by one.
class FrameReader {
public:
    static constexpr std::size_t Capacity = 4096;
    // `fromServer`: a player reading the server (deals are longer); else the server reading a player.
    explicit FrameReader(bool fromServer) : fromServer_(fromServer) {}
    std::size_t Room() const { return Capacity - buffer_.size(); }
    // False when the bytes do not fit the room (the reader is then broken).
    bool Append(std::string_view bytes);
    std::optional<Bytes> Next();
    bool Broken() const { return broken_; }
    std::size_t Waiting() const { return buffer_.size(); }

private:
    bool fromServer_;
    Bytes buffer_;
    bool broken_ = false;
};

// The table the tournament seat `seat` sees at its own seat `own` (1..4), and back: the seat map
// of the lobby, the same as the LAN's with the seat as the join number.
int TourSeatOfOwnSeat(int seat, int own);
int OwnSeatOfTourSeat(int seat, int tourSeat);

}  // namespace vardle::lan::tour
