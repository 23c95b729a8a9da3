/*
 * Runs LAN games inside the test process. NewHost and NewClient build Machines whose LanHost or
 * LanClient signals are wired to count each performed step or deal, record the first
 * inconsistency, and drive the machine further. LanGame joins the host to each client through a
 * pair of MemoryLinks. Play moves whatever either end has newly written to the other end until a
 * round moves nothing. Messages cuts a recorded stream into frames the way a FrameReader for that
 * sender does.
 */
#include "lan_harness.h"

namespace vardle::lan::testing {

// Loops until the wanted deals are printed, nothing is due here, or 2000 passes are used. At the
// end of a deal it finishes the deal, prints it in the host's seat numbering (seat 1 on the host,
// NetSeat on a client) and starts a new record. The host then deals the next deal at once; a
// client returns and waits for the deal to arrive.
void Machine::Drive() {
    Table& t = table;
    for (int n = 0; n < 2000 && !Done(); ++n) {
        if (t.g.GameOn && t.g.Phase == PhaseBetweenDeals) {
            Finish(t.g);
            lines.push_back(sim::ToJson(sim::InHostSeats(record, host ? 1 : t.g.NetSeat)));
            Begin(record);
            // A client waits for the next deal; the host deals it.
            if (Done() || !host) return;
            ActionPress(t);
            continue;
        }
        if (!(host ? sim::HostStepDue(t) : sim::OwnStepDue(t))) return;
    }
}

namespace {

// The lambdas keep a raw pointer to the Machine. They stay valid because the LanHost or LanClient
// that emits the signals is owned by that same Machine. On a client, an arriving deal counts as
// performed just as a step does.
void Wire(Machine& m) {
    Machine* raw = &m;
    auto performed = [raw] {
        ++raw->performed;
        raw->Check();
        raw->Drive();
    };
    if (m.host) {
        QObject::connect(m.host.get(), &LanHost::stepPerformed, performed);
        QObject::connect(m.host.get(), &LanHost::gameInterrupted, [raw] { raw->interrupted = true; });
    } else {
        QObject::connect(m.client.get(), &LanClient::stepPerformed, performed);
        QObject::connect(m.client.get(), &LanClient::dealArrived, performed);
        QObject::connect(m.client.get(), &LanClient::gameInterrupted, [raw] { raw->interrupted = true; });
    }
}

}  // namespace

// Deals only once the joins reach `people`. With people = 3, the first join leaves People() at 2
// and returns; the second closes joining, deals at seat 0 and drives.
std::unique_ptr<Machine> NewHost(int people, int deals, std::uint64_t seed) {
    auto m = std::make_unique<Machine>(seed);
    m->dealsWanted = deals;
    m->table.g.PersonName = "Host";
    m->host = std::make_unique<LanHost>(m->table, "Host");
    Wire(*m);
    Machine* raw = m.get();
    QObject::connect(m->host.get(), &LanHost::playerJoined, [raw, people] {
        if (raw->host->People() < people) return;
        raw->host->CloseJoining();
        NewDeal(raw->table, 0);
        raw->Drive();
    });
    return m;
}

// Attaches the client's link and signals it connected before returning. Whatever the client writes
// on connecting waits in clientLink->written for Play or a test to deliver.
std::unique_ptr<Machine> NewClient(int deals, const std::string& name) {
    auto m = std::make_unique<Machine>(0);
    m->dealsWanted = deals;
    m->table.g.PersonName = name;
    m->client = std::make_unique<LanClient>(m->table, name);
    Wire(*m);
    auto link = std::make_unique<MemoryLink>();
    m->clientLink = link.get();
    m->client->Attach(std::move(link));
    m->clientLink->SignalConnected();
    return m;
}

// Client k (from 0) is named P(k + 2). Its host-side link is hostLinks[k], and movedToClient[k]
// and movedToHost[k] start at zero for it.
LanGame::LanGame(int people, int deals, std::uint64_t seed) {
    host = NewHost(people, deals, seed);
    for (int k = 2; k <= people; ++k) {
        clients.push_back(NewClient(deals, "P" + std::to_string(k)));
        auto link = std::make_unique<MemoryLink>();
        hostLinks.push_back(link.get());
        host->host->AddLink(std::move(link));
        movedToClient.push_back(0);
        movedToHost.push_back(0);
    }
}

// For each client in turn, first moves the bytes the client wrote since the last round to the
// host, then the host's new bytes to that client. The moved counters mark how much of each
// `written` has already been sent. A null Delivery sends the bytes whole. Stops after a round in
// which nothing moved, or after 100000 rounds.
void LanGame::Play(const Delivery& toClients, const Delivery& toHost) {
    auto deliver = [](MemoryLink& to, const Bytes& bytes, const Delivery& how) {
        if (!how) return to.Deliver(bytes);
        for (const Bytes& chunk : how(bytes)) to.Deliver(chunk);
    };
    for (int round = 0; round < 100000; ++round) {
        bool moved = false;
        for (std::size_t k = 0; k < clients.size(); ++k) {
            MemoryLink& hostEnd = *hostLinks[k];
            MemoryLink& clientEnd = *clients[k]->clientLink;
            // One client at a time, as the host's messages would reach it.
            if (clientEnd.written.size() > movedToHost[k]) {
                const Bytes bytes = clientEnd.written.substr(movedToHost[k]);
                movedToHost[k] = clientEnd.written.size();
                deliver(hostEnd, bytes, toHost);
                moved = true;
            }
            if (hostEnd.written.size() > movedToClient[k]) {
                const Bytes bytes = hostEnd.written.substr(movedToClient[k]);
                movedToClient[k] = hostEnd.written.size();
                deliver(clientEnd, bytes, toClients);
                moved = true;
            }
        }
        if (!moved) return;
    }
}

// Appends pieces no larger than reader.Room(), so the reader is never asked to hold more than it
// can. Complete frames are drained after each piece. Once the reader is broken, the rest of the
// stream is ignored.
std::vector<Bytes> Messages(const Bytes& stream, Sender sender) {
    FrameReader reader(sender);
    std::vector<Bytes> out;
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t n = std::min(reader.Room(), stream.size() - at);
        reader.Append(std::string_view(stream).substr(at, n));
        at += n;
        while (auto frame = reader.Next()) out.push_back(frame->bytes);
        if (reader.Broken()) break;
    }
    return out;
}

}  // namespace vardle::lan::testing
