// The LAN read paths of the host and the client: any bytes, cut anywhere, never crash, never make
// the table inconsistent, and a reader that was given garbage ends the connection.
//
// Input: one byte choosing the reader (bit 0: client, else host; bit 1: the client has not been
// accepted yet), one byte for the size of the pieces the stream arrives in, then the stream.
#include <QCoreApplication>
#include <QEvent>
#include <cstdint>
#include <cstdlib>

#include "lan/client.h"
#include "lan/host.h"
#include "tools/vardle-sim/lan_peer.h"

namespace {

using namespace vardle;
using namespace vardle::lan;

struct FuzzView : NullView {
    LanHost* host = nullptr;
    LanClient* client = nullptr;
    void Send(const NetMessage& m) override {
        if (host) host->SendStep(m);
        if (client) client->SendStep(m);
    }
};

void Prepare(GameState& g) {
    g.AllComputer = 1;
    g.ClosedTrump = 1;
    g.ShowCardsAtEnd = 0;
    SeedShuffle(g, 4);  // the seeds were recorded from a game dealt with seed 4
}

// Once a deal is on the table, every state the reader leaves must be sound.
void Check(const GameState& g) {
    if (g.Kon > 0 && !CheckConsistency(g).empty()) std::abort();
}

void Deliver(MemoryLink& link, const std::uint8_t* data, std::size_t size, std::size_t piece, const GameState& g) {
    for (std::size_t at = 0; at < size && link.IsOpen(); at += piece) {
        const std::size_t n = std::min(piece, size - at);
        link.Deliver(Bytes(reinterpret_cast<const char*>(data + at), n));
        Check(g);
    }
}

void FuzzHost(const std::uint8_t* data, std::size_t size, std::size_t piece) {
    FuzzView view;
    Table table(view);
    Prepare(table.g);
    LanHost host(table, "Host");
    view.host = &host;
    auto link = std::make_unique<MemoryLink>();
    MemoryLink& end = *link;
    host.AddLink(std::move(link));
    end.Deliver(JoinRequest("Bob"));
    host.CloseJoining();
    NewDeal(table, 0);
    auto drive = [&table] {
        for (int n = 0; n < 200 && sim::HostStepDue(table); ++n) {
        }
        if (table.g.GameOn && table.g.Phase == PhaseBetweenDeals && table.g.CycleDeals < 3) ActionPress(table);
    };
    QObject::connect(&host, &LanHost::stepPerformed, drive);
    drive();
    Deliver(end, data, size, piece, table.g);
}

void FuzzClient(const std::uint8_t* data, std::size_t size, std::size_t piece, bool accepted) {
    FuzzView view;
    Table table(view);
    Prepare(table.g);
    LanClient client(table, "Bob");
    view.client = &client;
    auto link = std::make_unique<MemoryLink>();
    MemoryLink& end = *link;
    client.Attach(std::move(link));
    end.SignalConnected();
    if (accepted) {
        GameState dealt;
        Prepare(dealt);
        Shuffle(dealt);
        end.Deliver(AcceptText(2, "HostBob PC  PC  "));
        end.Deliver(EncodeDeal(dealt));
    }
    QObject::connect(&client, &LanClient::stepPerformed, [&table] {
        for (int n = 0; n < 16 && sim::OwnStepDue(table); ++n) {
        }
    });
    Deliver(end, data, size, piece, table.g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::size_t piece = data[1] == 0 ? 1 : data[1];
    if (mode & 1)
        FuzzClient(data + 2, size - 2, piece, !(mode & 2));
    else
        FuzzHost(data + 2, size - 2, piece);
    // Connections dropped on the way are deleted at the next turn of the event loop: take that
    // turn, so that every input frees what it took.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
