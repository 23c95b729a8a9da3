// Joining, seat names, chat, and the end of a connection: a host's person leaving, a client
// dropping, a peer that sends garbage or floods.
#include <gtest/gtest.h>

#include "lan_harness.h"

namespace vardle::lan::testing {
namespace {

// A game whose handshake and first deal have gone through, nothing more.
LanGame Dealt(int people) {
    // movedToHost and movedToClient record how much of each written stream has been delivered, so
    // later steps pass on only new bytes.
    LanGame game(people, 2, 41);
    // The join requests, the answers and the deal; then the links are left alone.
    for (int round = 0; round < 2; ++round)
        for (std::size_t k = 0; k < game.clients.size(); ++k) {
            MemoryLink& clientEnd = *game.clients[k]->clientLink;
            MemoryLink& hostEnd = *game.hostLinks[k];
            // Only the unsent tail of the client's stream goes to the host, and the mark then
            // moves to the end so nothing is delivered twice.
            if (clientEnd.written.size() > game.movedToHost[k]) {
                hostEnd.Deliver(clientEnd.written.substr(game.movedToHost[k]));
                game.movedToHost[k] = clientEnd.written.size();
            }
        }
    for (std::size_t k = 0; k < game.clients.size(); ++k) {
        // Only the connection texts and the deal: the tables stay at their first speaker.
        for (const Bytes& m : Messages(game.hostLinks[k]->written, Sender::Host))
            if (m[0] != 'h') game.clients[k]->clientLink->Deliver(m);
        // Every host byte counts as moved, the skipped game messages too, so a later
        // substr(movedToClient[k]) yields only what the host writes after this point.
        game.movedToClient[k] = game.hostLinks[k]->written.size();
    }
    return game;
}

TEST(Connection, SeatsAreNamedByJoinOrderOnEveryMachine) {
    LanGame game = Dealt(3);
    // The host: player 3 at seat 1, player 2 at seat 2, the computer at seat 3.
    const auto& host = game.host->table.g.SeatName;
    // Names arrive padded to four bytes, so P3 is stored as "P3  ".
    EXPECT_EQ(host[1], "P3  ");
    EXPECT_EQ(host[2], "P2  ");
    EXPECT_EQ(host[3], "PC  ");
    EXPECT_EQ(host[4], "Host");
    // Each client sees the same table turned so that its own player sits at seat 4.
    const auto& two = game.clients[0]->table.g.SeatName;
    EXPECT_EQ(two[1], "PC  ");
    EXPECT_EQ(two[2], "Host");
    EXPECT_EQ(two[3], "P3  ");
    EXPECT_EQ(two[4], "P2  ");
    const auto& three = game.clients[1]->table.g.SeatName;
    EXPECT_EQ(three[1], "P2  ");
    EXPECT_EQ(three[2], "PC  ");
    EXPECT_EQ(three[3], "Host");
    EXPECT_EQ(three[4], "P3  ");
    // NetClients is the number of people less two, as the seat map's stored-count test shows: 3
    // people give 1.
    EXPECT_EQ(game.clients[0]->table.g.NetClients, 1) << "player 2 learnt that player 3 joined";
    EXPECT_EQ(game.clients[1]->table.g.NetSeat, 3);
}

TEST(Connection, WithTwoPeopleTheClientSeesTheHostAtSeatTwo) {
    LanGame game = Dealt(2);
    const GameState& g = game.clients[0]->table.g;
    EXPECT_EQ(g.SeatName[2], "Host");
    EXPECT_EQ(g.SeatName[1], "PC  ");
    EXPECT_EQ(g.SeatName[3], "PC  ");
    EXPECT_EQ(g.Kon, 1) << "the first deal counts once";
    EXPECT_EQ(g.CycleDeals, 1);
    EXPECT_EQ(g.FirstSeat, 3) << "the host's seat 1 speaks first";
}

TEST(Connection, JoinRequestsOfAnotherGameOrAfterTheDealAreIgnored) {
    auto host = NewHost(4, 1, 3);
    int joined = 0;
    QObject::connect(host->host.get(), &LanHost::playerJoined, [&joined] { ++joined; });
    // Of the three requests, only the harness's JoinRequest leads to a join; the other two are
    // ignored.
    for (const Bytes& request : {Bytes("qel0525connect1Bob "), Bytes("qel0426connect1Bob "), JoinRequest("Ann")}) {
        auto link = std::make_unique<MemoryLink>();
        MemoryLink* end = link.get();
        host->host->AddLink(std::move(link));
        end->Deliver(request);
    }
    EXPECT_EQ(joined, 1);
    // After CloseJoining, a new link is closed at once, and People stays at 2: the host and Ann.
    host->host->CloseJoining();
    auto late = std::make_unique<MemoryLink>();
    MemoryLink* lateEnd = late.get();
    host->host->AddLink(std::move(late));
    EXPECT_FALSE(lateEnd->IsOpen());
    EXPECT_EQ(host->host->People(), 2);
}

// A table seats the host and three clients: a fourth join request is turned away unanswered.
TEST(Connection, TheHostTurnsAwayAFourthClient) {
    auto host = NewHost(5, 1, 3);  // never full by its own count, so only the seat limit refuses
    std::vector<int> joins;
    QObject::connect(host->host.get(), &LanHost::playerJoined, [&joins](int join) { joins.push_back(join); });
    std::vector<MemoryLink*> ends;
    for (const char* name : {"Ann", "Bob", "Cid", "Dan"}) {
        auto link = std::make_unique<MemoryLink>();
        ends.push_back(link.get());
        host->host->AddLink(std::move(link));
        ends.back()->Deliver(JoinRequest(name));
    }
    // Clients get join numbers 2, 3 and 4 in arrival order, with the host at 1.
    EXPECT_EQ(joins, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(host->host->People(), 4);
    // Four people are stored as NetClients 2, the count less two.
    EXPECT_EQ(host->table.g.NetClients, 2);
    EXPECT_FALSE(ends[3]->IsOpen());
    EXPECT_EQ(ends[3]->written, "") << "no acceptance and no seat names for the fourth";
    EXPECT_TRUE(ends[2]->IsOpen());
    EXPECT_EQ(ends[0]->written.find("connect5+"), Bytes::npos) << "the others heard of no fifth player";
}

// The host announces each later player by the new number of people; a client that already has that
// number (or a higher one) cannot be hearing of someone joining after it.
TEST(Connection, AClientRefusesAnAnnouncementOfAPlayerWithItsOwnNumberOrLower) {
    // Four names of four bytes each, in join order.
    const Bytes names = "HostP2  P3  P4  ";
    struct Case {
        int join;
        int announced;
        bool taken;
    };
    const Case cases[] = {
        {2, 3, true},  {2, 4, true},  {3, 4, true},
        {3, 3, false}, {4, 3, false}, {4, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.join) + " hears of player " + std::to_string(c.announced));
        auto client = NewClient(1, "Me");
        int changed = 0;
        QObject::connect(client->client.get(), &LanClient::namesChanged, [&changed] { ++changed; });
        // Accepted as join c.join, the client counts that many people before any announcement.
        client->clientLink->Deliver(AcceptText(c.join, names));
        ASSERT_EQ(client->client->Stage(), NetStage::Accepted);
        const auto seatsBefore = client->table.g.SeatName;
        // An announcement of more people than the client knows is taken. One of equal or fewer
        // closes the link, interrupts the client and leaves the seat names unchanged.
        client->clientLink->Deliver(JoinedText(c.announced, names));
        EXPECT_EQ(changed, c.taken ? 1 : 0);
        EXPECT_EQ(client->clientLink->IsOpen(), c.taken);
        EXPECT_EQ(client->interrupted, !c.taken);
        EXPECT_EQ(People(client->table.g), c.taken ? c.announced : c.join);
        if (!c.taken) {
            EXPECT_EQ(client->table.g.SeatName, seatsBefore);
        }
    }
}

TEST(Connection, TheHostLeavingDuringTheFirstDealInterruptsEveryClient) {
    LanGame game = Dealt(4);
    for (auto& c : game.clients) {
        ASSERT_EQ(c->table.g.GameOn, 1);
        // Dropping each client's link during the first deal interrupts that client and closes its
        // table.
        c->clientLink->Drop();
        EXPECT_TRUE(c->interrupted);
        EXPECT_EQ(c->table.g.GameOn, 0);
    }
}

TEST(Connection, AClientDroppingMakesTheHostSendAbort) {
    LanGame game = Dealt(3);
    // Dropping player 2's link ends the host's game and makes AbortText the last bytes the host
    // writes to player 3.
    game.hostLinks[0]->Drop();
    EXPECT_TRUE(game.host->interrupted);
    EXPECT_EQ(game.host->table.g.GameOn, 0);
    const Bytes& toThree = game.hostLinks[1]->written;
    ASSERT_GE(toThree.size(), AbortText.size());
    EXPECT_EQ(toThree.substr(toThree.size() - AbortText.size()), AbortText);
    // Player 3 is handed only the bytes written since Dealt, which end with the abort, and is
    // interrupted too.
    game.clients[1]->clientLink->Deliver(toThree.substr(game.movedToClient[1]));
    EXPECT_TRUE(game.clients[1]->interrupted);
}

TEST(Connection, APeerSendingGarbageIsDisconnected) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"bytes that begin no message", "xyz"},
        {"a game message that cannot be read", "hz0#20000"},
        {"a step the table does not wait for", "h50#20000"},
        {"a chat text in another player's name", "s3hi\r\n"},
        {"a second join request", JoinRequest("Bob")},
        {"a chat flood", [] {
             Bytes b;
             for (int i = 0; i <= MostChatsBetweenSteps; ++i) b += ChatText(2, "spam");
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanGame game = Dealt(3);
        // Each case goes in on player 2's link; the host must close that link, send the abort to
        // player 3 and keep its table state consistent.
        game.hostLinks[0]->Deliver(c.bytes);
        EXPECT_TRUE(game.host->interrupted);
        EXPECT_FALSE(game.hostLinks[0]->IsOpen());
        const Bytes& toThree = game.hostLinks[1]->written;
        EXPECT_EQ(toThree.substr(toThree.size() - AbortText.size()), AbortText);
        EXPECT_EQ(CheckConsistency(game.host->table.g), "");
    }
}

// The limit itself: exactly MostChatsBetweenSteps lines are shown and relayed, the next one ends
// the connection.
TEST(Connection, TheHostTakesChatLinesUpToTheFloodLimitAndNoMore) {
    LanGame game = Dealt(3);
    int shown = 0;
    QObject::connect(game.host->host.get(), &LanHost::chatReceived, [&shown] { ++shown; });
    // Counted from here, player 3's link holds only the relayed chat lines.
    const std::size_t before = game.hostLinks[1]->written.size();
    for (int i = 0; i < MostChatsBetweenSteps; ++i) game.hostLinks[0]->Deliver(ChatText(2, "line"));
    EXPECT_EQ(shown, MostChatsBetweenSteps);
    EXPECT_FALSE(game.host->interrupted);
    EXPECT_TRUE(game.hostLinks[0]->IsOpen());
    const auto relayed = Messages(game.hostLinks[1]->written.substr(before), Sender::Host);
    EXPECT_EQ(relayed.size(), static_cast<std::size_t>(MostChatsBetweenSteps));

    // One line past the limit is neither shown nor relayed: it ends the connection.
    game.hostLinks[0]->Deliver(ChatText(2, "one more"));
    EXPECT_EQ(shown, MostChatsBetweenSteps);
    EXPECT_TRUE(game.host->interrupted);
    EXPECT_FALSE(game.hostLinks[0]->IsOpen());
}

TEST(Connection, AClientDroppingOnceTheBankIsPaidOutEndsNothing) {
    LanGame game = Dealt(2);
    // Once the bank is paid out, a client dropping leaves the host's game running.
    game.host->table.g.BankEmptied = 1;
    game.hostLinks[0]->Drop();
    EXPECT_FALSE(game.host->interrupted);
    EXPECT_EQ(game.host->table.g.GameOn, 1);
}

TEST(Connection, ChatTextsSplitAnywhereAreShownOnceAndRelayed) {
    LanGame game = Dealt(3);
    std::vector<std::pair<int, QByteArray>> shownOnHost, shownOnThree;
    QObject::connect(game.host->host.get(), &LanHost::chatReceived,
                     [&](int digit, QByteArray text) { shownOnHost.emplace_back(digit, text); });
    QObject::connect(game.clients[1]->client.get(), &LanClient::chatReceived,
                     [&](int digit, QByteArray text) { shownOnThree.emplace_back(digit, text); });
    const std::size_t before = game.hostLinks[1]->written.size();
    game.clients[0]->client->SendChat("good luck");
    const Bytes sent = game.clients[0]->clientLink->written.substr(game.movedToHost[0]);
    ASSERT_EQ(sent, "s2good luck\r\n");
    // Delivered one byte at a time, the line is shown once, only when complete, and relayed
    // unchanged to player 3.
    for (char b : sent) game.hostLinks[0]->Deliver(Bytes(1, b));
    ASSERT_EQ(shownOnHost.size(), 1u);
    EXPECT_EQ(shownOnHost[0].first, 2);
    EXPECT_EQ(shownOnHost[0].second, "good luck");
    const Bytes relayed = game.hostLinks[1]->written.substr(before);
    EXPECT_EQ(relayed, sent);
    // Player 3 gets the relay in two parts: nothing is shown after the first five bytes, and one
    // line is shown after the rest.
    game.clients[1]->clientLink->Deliver(relayed.substr(0, 5));
    EXPECT_TRUE(shownOnThree.empty());
    game.clients[1]->clientLink->Deliver(relayed.substr(5));
    ASSERT_EQ(shownOnThree.size(), 1u);
    EXPECT_EQ(shownOnThree[0].second, "good luck");
    // The host relays to the other clients but writes nothing back to the sender.
    EXPECT_EQ(game.hostLinks[0]->written.find("s2"), Bytes::npos) << "not sent back to its sender";
}

}  // namespace
}  // namespace vardle::lan::testing
