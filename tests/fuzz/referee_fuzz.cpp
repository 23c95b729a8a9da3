// A player's bytes reaching the tournament server's referee: any bytes, cut into frames as the
// server cuts them and sent by the seats in turn, are taken or refused without a fault, and nothing
// is relayed but the frame itself (or the next deal it asked for) while the game goes on. A frame
// read as a connect is exactly the connect it names.
#include "server/tournament_referee.h"

#include <cstdint>
#include <cstdlib>
#include <random>

using namespace vardle;
namespace tour = vardle::lan::tour;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte seeds the deck, so a found input replays the same game.
    std::mt19937 engine(data[0]);
    server::TournamentReferee referee([&engine](std::uint32_t bound) {
        return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine);
    });
    referee.Start();
    tour::FrameReader reader(false);
    reader.Append(std::string_view(reinterpret_cast<const char*>(data + 1), std::min(size - 1, reader.Room())));
    std::int64_t nowMs = 0;
    while (const auto frame = reader.Next()) {
        if (referee.Over()) break;
        // The server reads a connect before any game: what it takes writes back to the very frame.
        if (const auto connect = tour::DecodeConnect(*frame); connect && tour::ConnectFrame(connect->seat, connect->proof) != *frame) {
            std::abort();
        }
        // The frame's own digit when it names a seat, so honest frames reach the referee as sent.
        const int seat = tour::SenderOf(*frame) ? tour::SenderOf(*frame) : 1 + int(nowMs / 100 % 4);
        const auto sends = referee.Receive(seat, *frame, nowMs += 100);
        if (referee.Over()) continue;
        for (const server::TourSend& send : sends) {
            if (send.frame != *frame && tour::KindOf(send.frame) != tour::FrameKind::Deal) std::abort();
            if (send.frame == *frame && send.except != seat) std::abort();
        }
        if (referee.ClockSeat() < 1 || referee.ClockSeat() > 4) std::abort();
    }
    return 0;
}
