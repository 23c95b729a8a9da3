// A tournament player's read path: any bytes from the server, cut anywhere, never crash and never
// make the table inconsistent.
//
// Input: one byte choosing the player's seat (bits 0-1) and whether a deal came first (bit 2), one
// byte for the size of the pieces the stream arrives in, then the stream.
#include <QCoreApplication>
#include <QEvent>
#include <cstdint>
#include <cstdlib>

#include "lan/tournament_client.h"
#include "tools/vardle-sim/tournament_player.h"

namespace {

using namespace vardle;
using namespace vardle::lan;

struct FuzzView : NullView {
    TournamentClient* client = nullptr;
    void Send(const NetMessage& m) override {
        if (client) client->SendStep(m);
    }
};

void Check(const GameState& g) {
    if (g.Kon > 0 && !CheckConsistency(g).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int seat = (data[0] & 3) + 1;
    const bool dealt = data[0] & 4;
    const std::size_t piece = data[1] == 0 ? 1 : data[1];
    {
        FuzzView view;
        Table table(view);
        table.g.AllComputer = 1;
        table.g.ShowCardsAtEnd = 0;
        TournamentClient client(table);
        view.client = &client;
        auto link = std::make_unique<MemoryLink>();
        MemoryLink& end = *link;
        client.Attach(std::move(link), seat, {});
        end.SignalConnected();
        QObject::connect(&client, &TournamentClient::stepPerformed, [&table, seat] {
            for (int n = 0; n < 64 && sim::TournamentStepDue(table, seat); ++n) {
            }
        });
        if (dealt) {
            std::array<Card, 37> deck{};
            for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber((i * 5) % 36 + 1);
            end.Deliver(tour::DealFrame(deck));
        }
        for (std::size_t at = 2; at < size && end.IsOpen(); at += piece) {
            const std::size_t n = std::min(piece, size - at);
            end.Deliver(Bytes(reinterpret_cast<const char*>(data + at), n));
            Check(table.g);
        }
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
