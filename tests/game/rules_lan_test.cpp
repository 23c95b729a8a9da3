// The LAN side of the table: which steps are sent to the other machines and with what, which seats
// the host's computer plays with two, three and four people, and what the host's timer performs.
#include <functional>
#include <sstream>

#include "rules_fixture.h"

namespace vardle::rules_test {
namespace {

// Maps each NetStep to its enumerator's name so that a failed expectation prints a readable
// message; a value outside the switch prints "?".
const char* StepName(NetStep step) {
    switch (step) {
    case NetStep::Deal: return "Deal";
    case NetStep::Answer: return "Answer";
    case NetStep::PlayAll: return "PlayAll";
    case NetStep::DiscardCall: return "DiscardCall";
    case NetStep::Draw: return "Draw";
    case NetStep::ExchangeCall: return "ExchangeCall";
    case NetStep::InFiveCall: return "InFiveCall";
    case NetStep::Play: return "Play";
    case NetStep::NextTrick: return "NextTrick";
    case NetStep::Settle: return "Settle";
    case NetStep::Supplement: return "Supplement";
    case NetStep::DeclarerTakesBank: return "DeclarerTakesBank";
    case NetStep::ChangeTrump: return "ChangeTrump";
    case NetStep::TakeTrumpAce: return "TakeTrumpAce";
    case NetStep::DealRequest: return "DealRequest";
    }
    return "?";
}

// "Step seat value slot1 slot2 slot3", messages separated by "; ".
std::string SentText(const std::vector<NetMessage>& sent) {
    // Builds one line per test expectation, for example "Answer 2 6 0 0 0; Settle 0 0 0 0 0", so a
    // whole send log compares with one EXPECT_EQ and an empty log gives "".
    std::ostringstream out;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const NetMessage& m = sent[i];
        if (i) out << "; ";
        // The field order is step, seat, value, slot1, slot2, slot3. Every expected string in the
        // tests below relies on this order.
        out << StepName(m.step) << ' ' << m.seat << ' ' << m.value << ' ' << m.slot1 << ' ' << m.slot2 << ' '
            << m.slot3;
    }
    return out.str();
}

// A table in the middle of a deal, on the LAN with `people` people (the host is join number 1) or
// local with people = 1: hearts are trumps, seat 1 declared vardle, the others help.
struct LanDeal : Rules {
    // With people 1 the table is local: NetworkMode is off and NetSeat is 0. Otherwise netSeat
    // picks which machine this table is, and seat 1 is the host.
    LanDeal(int phase, int people, int netSeat = 1) {
        Running(phase);
        SeedShuffle(g, 77);
        g.NetworkMode = people > 1;
        g.NetSeat = static_cast<Byte>(people > 1 ? netSeat : 0);
        // Two people give 0 and four people give 2, which matches the clients column in the
        // ComputerSeats cases. A local table stores -1, and NetworkMode is off there anyway.
        g.NetClients = people - 2;  // accepted clients less one
        g.PlayerSlot = SlotClubFirst;
        g.ClosedTrump = 1;
        g.Trump = Hearts;
        g.FirstSeat = 1;
        g.Declarer = 1;
        // In a trick phase the asked seat also leads, so trick step 1 belongs to the seat whose
        // turn the phase names. Any other phase leaves seat 1 as leader.
        g.Leader = static_cast<Byte>(SeatAsked(phase) && CallOf(phase) == SeatCall::Trick ? SeatAsked(phase) : 1);
        g.Bank = 16;
        g.Bid = {0, BidVardle, BidHelp, BidHelp, BidHelp};
        g.TrickStep = 1;
        g.TrickNo = 1;
        SetHand(g, 1, {"7б", "8б", "9б", "Тч"});
        SetHand(g, 2, {"7к", "8к", "9к", "Кч"});
        SetHand(g, 3, {"7п", "8п", "9п", "Дч"});
        SetHand(g, 4, {"Вб", "Вк", "Вп", "Дб"});
        // Clears every remembered card, so no computer move is shaped by cards left over from the
        // default state.
        for (auto& card : g.SeenCards) card = EmptyCard;
    }
};

// Every case runs three times. Locally with the flag set, nothing may be sent. On the LAN without
// the flag, only the steps marked alwaysSent go out. On the LAN with the flag, every step goes
// out.
TEST(RulesLan, EachStepSendsItsMessageOnlyWhenDecidedHereOnTheLan) {
    struct Case {
        const char* what;
        int phase;
        std::function<void(LanDeal&, int broadcast)> step;
        std::string message;
        bool alwaysSent;  // the step has no broadcast flag: a LAN game always sends it
    };
    const Case cases[] = {
        {"in-five call", PhaseNobodyAnswered, [](LanDeal& d, int b) { StartInFiveCall(d.t, b); },
         "InFiveCall 0 0 0 0 0", false},
        {"discard call", PhaseDiscardDue, [](LanDeal& d, int b) { StartDiscardCall(d.t, b); },
         "DiscardCall 0 0 0 0 0", false},
        {"draw", PhaseDrawDue, [](LanDeal& d, int b) { DrawFromDeck(d.t, b); }, "Draw 0 0 0 0 0", false},
        {"exchange call", PhaseExchangeDue, [](LanDeal& d, int b) { StartExchangeCall(d.t, b); },
         "ExchangeCall 0 0 0 0 0", false},
        {"start of play", PhasePlayDue, [](LanDeal& d, int b) { StartPlay(d.t, b); }, "Play 0 0 0 0 0", false},
        {"a card played", 81, [](LanDeal& d, int b) { ASSERT_TRUE(PlayCard(d.t, 1, 2, b)); }, "Play 1 0 2 0 0",
         false},
        {"the turn of a seat out of the deal carries no slot", 82,
         [](LanDeal& d, int b) {
             // Taking seat 2 out of the deal and putting it second in the trick shows that the
             // message carries slot 0 for its turn, even though slot 3 was passed in.
             d.g.Bid[2] = BidNone;
             d.g.TrickStep = 2;
             ASSERT_TRUE(PlayCard(d.t, 2, 3, b));
         },
         "Play 2 0 0 0 0", false},
        {"an answer to the help call", 22, [](LanDeal& d, int b) { ASSERT_TRUE(TableStep(d.t, 1, BidSad, 0, b, 0, 0)); },
         "Answer 2 6 0 0 0", false},
        {"a computer's answer sends the bid it holds", 23,
         [](LanDeal& d, int b) { ASSERT_TRUE(TableStep(d.t, 0, 0, 0, b, 0, 0)); }, "Answer 3 5 0 0 0", false},
        // TableStep takes the slots as slot1, slot3, slot2; the message carries them in order.
        {"a discard sends the slots in order", 52,
         [](LanDeal& d, int b) { ASSERT_TRUE(TableStep(d.t, 1, 0, 1, b, 3, 2)); }, "Answer 2 0 1 2 3", false},
        {"bank supplemented", PhaseDealAbandoned, [](LanDeal& d, int b) { SupplementBank(d.t, b); },
         "Supplement 0 0 0 0 0", false},
        {"unopposed declarer", PhaseDeclarerUnopposed, [](LanDeal& d, int b) { DeclarerTakesBank(d.t, b); },
         "DeclarerTakesBank 0 0 0 0 0", false},
        {"settlement, and no next trick after the last", PhaseAllTricksPlayed,
         [](LanDeal& d, int b) {
             // A fifth trick number with four tricks counted (2+1+1) means the deal is over, so
             // settling sends only Settle and no NextTrick.
             d.g.TrickNo = 5;
             d.g.Tricks = {0, 2, 1, 1, 0};
             SettleDeal(d.t, b);
         },
         "Settle 0 0 0 0 0", false},
        {"next trick", PhaseTrickComplete, [](LanDeal& d, int) { CollectTrick(d.t); }, "NextTrick 0 0 0 0 0", true},
        {"the dark declarer takes the trump ace", PhaseDarkTakesAce,
         [](LanDeal& d, int) {
             // Puts "Тб" at deck position 36, the open trump card, and takes it out of seat 1's
             // hand, so the take has a card to move. The message names seat 1 as the taker.
             d.g.Deck[36] = C("Тб");
             d.g.DeckValue[36] = CardValue(d.g.Deck[36]);
             SetHand(d.g, 1, {"7б", "8б", "9б", "Кп"});
             TakeTrumpAce(d.t);
         },
         "TakeTrumpAce 1 0 0 0 0", true},
        {"the host deals", PhaseBetweenDeals, [](LanDeal& d, int) { NewDeal(d.t, 1); }, "Deal 0 0 0 0 0", true},
    };
    // broadcast is the flag passed to the step function. people 1 means a local table, so its
    // broadcast 1 shows that the flag alone sends nothing.
    struct Mode {
        int people;
        int broadcast;
    };
    for (const Case& c : cases)
        for (const Mode mode : {Mode{1, 1}, Mode{2, 0}, Mode{2, 1}}) {
            SCOPED_TRACE(::testing::Message() << c.what << (mode.people > 1 ? ", LAN" : ", local") << ", broadcast "
                                              << mode.broadcast);
            LanDeal d(c.phase, mode.people);
            c.step(d, mode.broadcast);
            // This is the sending rule the test checks: a message appears only on the LAN, and
            // only if the step always sends or the flag is set.
            const bool sent = mode.people > 1 && (c.alwaysSent || mode.broadcast);
            EXPECT_EQ(SentText(d.view.sent), sent ? c.message : "");
        }
}

// Calls SendStep directly, with all four combinations of NetworkMode and the flag. Only both set
// together produce the message, and its fields come back unchanged.
TEST(RulesLan, SendStepNeedsTheFlagAndALanGame) {
    for (Byte mode : {0, 1})
        for (int broadcast : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "NetworkMode " << int(mode) << ", broadcast " << broadcast);
            Rules r;
            r.g.NetworkMode = mode;
            SendStep(r.t, broadcast, NetMessage{NetStep::ChangeTrump, 3, 4, 1, 2, 5});
            EXPECT_EQ(SentText(r.view.sent), mode && broadcast ? "ChangeTrump 3 4 1 2 5" : "");
        }
}

// Every machine but the host (netSeat 2 to 4) is checked. NewDeal sends nothing and leaves the
// shuffle state as it was.
TEST(RulesLan, OnlyTheHostDealsAndSendsTheDeal) {
    for (int netSeat : {2, 3, 4}) {
        SCOPED_TRACE(netSeat);
        LanDeal d(PhaseBetweenDeals, 4, netSeat);
        // A snapshot of the random generator. If it were unchanged after NewDeal only because no
        // shuffle happened, that still shows the client did not make its own deck.
        const std::array<std::uint64_t, 4> rng = d.g.Rng;
        NewDeal(d.t, 1);
        EXPECT_TRUE(d.view.sent.empty());
        EXPECT_EQ(d.g.Rng, rng) << "a client deals the deck it was sent";
    }
}

// IsComputerSeat is checked for each setup against a table indexed by seat, where index 0 is
// unused. On the LAN this machine is the host (NetSeat 1).
TEST(RulesLan, ComputerSeats) {
    struct Case {
        const char* what;
        Byte networkMode;
        int clients;
        Byte slot;
        Byte allComputer;
        std::array<bool, 5> computer;  // [1..4]
    };
    const Case cases[] = {
        {"local", 0, 0, SlotClubFirst, 0, {false, true, true, true, false}},
        {"local, all computer", 0, 0, SlotClubFirst, 1, {false, true, true, true, true}},
        {"tournament", 0, 0, SlotTournament, 0, {false, false, false, false, false}},
        {"LAN, two people: the client sits at 2", 1, 0, SlotClubFirst, 0, {false, true, false, true, false}},
        {"LAN, three people: clients at 2 and 1", 1, 1, SlotClubFirst, 0, {false, false, false, true, false}},
        {"LAN, four people", 1, 2, SlotClubFirst, 0, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules r;
        r.g.NetworkMode = c.networkMode;
        r.g.NetClients = c.clients;
        // Only the LAN cases get a seat number. The local and tournament cases keep NetSeat 0.
        r.g.NetSeat = c.networkMode ? 1 : 0;
        r.g.PlayerSlot = c.slot;
        r.g.AllComputer = c.allComputer;
        for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(IsComputerSeat(r.g, seat), c.computer[seat]) << "seat " << seat;
    }
}

TEST(RulesLan, TheHostsTimerPlaysTheComputerSeatsAndAClientsPlaysNone) {
    // Seats the host's computer plays, by the number of people.
    const std::map<int, std::vector<int>> computerSeats = {{2, {1, 3}}, {3, {3}}, {4, {}}};
    // For every machine, every seat and both a help turn and a trick turn, only the host's tick
    // acts, and only for a seat the host's computer plays.
    for (const auto& [people, seats] : computerSeats)
        for (int netSeat = 1; netSeat <= people; ++netSeat)
            for (SeatCall call : {SeatCall::Help, SeatCall::Trick})
                for (int seat = 1; seat <= 4; ++seat) {
                    SCOPED_TRACE(::testing::Message() << people << " people, machine " << netSeat << ", phase "
                                                      << int(PhaseFor(call, seat)));
                    LanDeal d(PhaseFor(call, seat), people, netSeat);
                    const bool computer = std::find(seats.begin(), seats.end(), seat) != seats.end();
                    const Byte before = d.g.Phase;
                    // A client's timer never performs a computer seat's turn, even one that its
                    // own rules would compute.
                    EXPECT_EQ(TimerTick(d.t), netSeat == 1 && computer);
                    // Whenever nothing was performed, the phase must be exactly where it was, so a
                    // tick that fails quietly is caught too.
                    if (netSeat != 1 || !computer) {
                        EXPECT_EQ(d.g.Phase, before);
                    }
                }
}

// A seat with BidNone and an empty hand is out of the deal. The host passes its trick turn on to
// NextSeat whether a person or the computer sits there. Clients leave it alone.
TEST(RulesLan, TheHostPassesTheTrickTurnOfAnySeatOutOfTheDeal) {
    for (int people : {2, 3, 4})
        for (int netSeat = 1; netSeat <= people; ++netSeat)
            for (int seat = 1; seat <= 4; ++seat) {
                SCOPED_TRACE(::testing::Message() << people << " people, machine " << netSeat << ", seat " << seat);
                LanDeal d(PhaseFor(SeatCall::Trick, seat), people, netSeat);
                d.g.Bid[seat] = BidNone;
                SetHand(d.g, seat, {});
                EXPECT_EQ(TimerTick(d.t), netSeat == 1);
                if (netSeat == 1) {
                    EXPECT_EQ(d.g.Phase, PhaseFor(SeatCall::Trick, NextSeat(seat)));
                }
            }
}

}  // namespace
}  // namespace vardle::rules_test
