// The tournament's frames and a whole game of four players' tables through a bare relay that deals
// and passes every frame on: the tables agree deal for deal, in tournament numbering.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "lan/tournament_client.h"
#include "tools/vardle-sim/lan_peer.h"
#include "tools/vardle-sim/tournament_player.h"

namespace vardle::lan::tour {
namespace {

// Builds a step message with seat 2 as the default sender. The value carries whatever the op
// needs, such as a play's slot or a help bid.
GameMessage Message(OpCode op, int value = 0, Answer answer = Answer::None, int sender = 2) {
    GameMessage m;
    m.op = op;
    m.value = value;
    m.answer = answer;
    m.sender = sender;
    return m;
}

TEST(TournamentFrames, StepsThatCarryNothingAndCardPlaysAreShort) {
    struct Case {
        GameMessage m;
        Bytes text;
    } cases[] = {
        {Message(OpCode::DiscardCall), "h30#"},
        {Message(OpCode::ExchangeCall), "h60#"},
        {Message(OpCode::StartPlay), "h80#"},
        {Message(OpCode::Settle), "hb0#"},
        {Message(OpCode::InFiveCall), "hc0#"},
        {Message(OpCode::DeclarerTakesBank), "he0#"},
        {Message(OpCode::Play, 3), "h93"},
        {Message(OpCode::Play, 0), "h90#"},
        {Message(OpCode::NextTrick), "ha0#20000"},
        {Message(OpCode::Help, BidHelp, Answer::Person), "h15#2000m"},
    };
    for (const Case& c : cases) {
        // The text is padded with '#' to FrameLength, and the last byte carries the signing seat's
        // digit.
        const Bytes frame = StepFrame(c.m, 2);
        SCOPED_TRACE(c.text);
        ASSERT_EQ(frame.size(), FrameLength);
        EXPECT_EQ(frame.substr(0, c.text.size()), c.text);
        // The first byte after the expected text that is not '#' must be the final byte, so
        // everything between the text and the seat digit is padding.
        EXPECT_EQ(frame.find_first_not_of('#', c.text.size()), FrameLength - 1) << "padded with #";
        EXPECT_EQ(frame.back(), '2') << "signed with the seat";
        // The frame must decode back to the same op, value and answer, with the sender taken from
        // the frame.
        const auto back = DecodeStep(frame);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->op, c.m.op);
        EXPECT_EQ(back->value, c.m.value);
        EXPECT_EQ(back->sender, 2);
        EXPECT_EQ(back->answer, c.m.answer);
    }
}

TEST(TournamentFrames, TheSenderIsTheSeatDigitWhateverPositionFiveSays) {
    // Position five says 4 while the seat digit says 3; the decoder takes the sender from the
    // final byte. A final byte of 0 or 5 names no seat from 1 to 4 and is refused.
    Bytes frame = Frame("h15#4000m", 3);
    const auto m = DecodeStep(frame);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->sender, 3);
    frame.back() = '0';
    EXPECT_FALSE(DecodeStep(frame)) << "no seat digit";
    frame.back() = '5';
    EXPECT_FALSE(DecodeStep(frame));
}

TEST(TournamentFrames, MalformedStepsAreRefused) {
    // The refused texts are: x where the pad belongs, play slot 6, the unknown op z, the answer
    // mark q, and a text too short to be a step.
    for (const Bytes& text : {Bytes("h30x"), Bytes("h96"), Bytes("hz0#"), Bytes("h15#2000q"), Bytes("h1")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeStep(Frame(text, 1)));
    }
    // One byte short of a frame is refused.
    EXPECT_FALSE(DecodeStep(Frame("h30#", 1).substr(0, 49))) << "a frame is 50 bytes";
}

TEST(TournamentFrames, ScoresAreRightAlignedInFiveAndWiderNumbersAreNotCut) {
    const Bytes frame = ScoresFrame({123456, -25, 0, 7}, 1);
    // Each score is right-aligned in five bytes after the o. 123456 needs six bytes and is written
    // whole, so the other fields shift: 1 + 6 + 5 + 5 + 5 = 22 bytes.
    EXPECT_EQ(frame.substr(0, 22), "o123456  -25    0    7");
    const auto back = DecodeScores(frame);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::array<std::int32_t, 4>{123456, -25, 0, 7}));
    // Three fields, a field that is no number, and a leading zero are all refused.
    EXPECT_FALSE(DecodeScores(Frame("o    1    2    3", 1))) << "three scores";
    EXPECT_FALSE(DecodeScores(Frame("o    1    2    3   x4", 1)));
    EXPECT_FALSE(DecodeScores(Frame("o    1    2    3   04", 1))) << "a leading zero";
}

// Numbers that fill their five bytes run into their neighbours ("o 441228072-22772-9712"): the
// scores still read back, as seat 1's whole games write them.
TEST(TournamentFrames, ScoresThatFillTheirFieldsReadBack) {
    // These include the int32 extremes. Each set must read back unchanged, and the frame is
    // printed on a mismatch.
    const std::array<std::int32_t, 4> cases[] = {
        {4412, 28072, -22772, -9712},  {6380, 10484, -12692, -4172}, {-8004, -19224, 7322, 6496},
        {-10812, -22020, 12256, 20576}, {-796, -14344, -2120, 17260}, {12345, 67890, 11111, 22222},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 0, -1},
    };
    for (const auto& scores : cases) {
        const Bytes frame = ScoresFrame(scores, 1);
        EXPECT_EQ(DecodeScores(frame), scores) << frame;
    }
}

TEST(TournamentFrames, ChatTextsStopAtTheFirstPadAndAtFifteenBytes) {
    // A '#' in the text is dropped when the frame is built, because the first pad ends the text on
    // reading. Twenty bytes are cut to 15, a newline in a raw frame is dropped, and the frame is
    // signed with the seat digit.
    EXPECT_EQ(ChatTextOf(ChatFrame("hi#there", 2)), "hithere") << "a # of the text would end it early";
    EXPECT_EQ(ChatTextOf(ChatFrame("0123456789abcdefghij", 2)), "0123456789abcde");
    EXPECT_EQ(ChatTextOf(Frame("sab\ncd", 4)), "abcd");
    EXPECT_EQ(ChatFrame("x", 3).back(), '3');
}

TEST(TournamentFrames, TheServersFrames) {
    std::array<Card, 37> deck{};
    // A reversed deck: position i holds card 37 − i, and index 0 stays empty.
    for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber(37 - i);
    const Bytes deal = DealFrame(deck);
    // The deal frame has its own length, which FrameReader handles separately (see
    // ADealIsLongerOnlyFromTheServer).
    ASSERT_EQ(deal.size(), DealFrameLength);
    const auto d = DecodeDealFrame(deal);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->deck, deck);
    // DealFrame is given only the deck, and the options it carries decode as closed trump set and
    // play-all single bank clear.
    EXPECT_TRUE(d->closedTrump);
    EXPECT_FALSE(d->playAllSingleBank);
    Bytes twice = deal;
    // Copying bytes 1 and 2 over bytes 3 and 4 repeats the first card's two bytes, which must be
    // refused.
    twice[3] = deal[1], twice[4] = deal[2];
    EXPECT_FALSE(DecodeDealFrame(twice)) << "a card twice";
    // The server's short frames each decode to their kind, and the left and time-out frames also
    // carry a seat.
    EXPECT_EQ(KindOf(EndedFrame()), FrameKind::Ended);
    EXPECT_EQ(LeftSeatOf(LeftFrame(4)), 4);
    EXPECT_EQ(SenderOf(TimeOutFrame(3)), 3);
    EXPECT_EQ(KindOf(TimeOutFrame(3)), FrameKind::TimeOut);
}

// The seat's proof, byte for byte: SHA-256 over "vardle-seat", the nick in lower case, the password
// bytes, the table and the seat, NUL between; its first 16 bytes as lowercase hex.
TEST(TournamentConnect, TheSeatProofIsTheHashOfTheTake) {
    EXPECT_EQ(SeatProof("Anna", "secret1", 7, 2), "730dee563b64e4a2d8b168fcd7ddb7aa");
    EXPECT_EQ(SeatProof("ANNA", "secret1", 7, 2), SeatProof("anna", "secret1", 7, 2)) << "the nick in lower case";
    // A Windows-1251 password ("парол"), table 10 written in two digits.
    EXPECT_EQ(SeatProof("Anna", "\xEF\xE0\xF0\xEE\xEB\xFC", 10, 4), "ce81e3a250735197103dcb06cbaf4b03");
    // The layout is "connect", the seat digit, 32 hex characters, nine '#' pads and the seat digit
    // again: 7 + 1 + 32 + 9 + 1 = 50 bytes.
    const Bytes frame = ConnectFrame(2, SeatProof("Anna", "secret1", 7, 2));
    EXPECT_EQ(frame, "connect2730dee563b64e4a2d8b168fcd7ddb7aa#########2");
    // Without a proof, '#' fills everything between the first seat digit and the last.
    EXPECT_EQ(ConnectFrame(3), "connect3#########################################3") << "an older program's";
}

// The server takes the proof a connect carries and compares it with the take's: only the seat's own
// proof is right.
TEST(TournamentConnect, OnlyTheSeatsOwnProofMatches) {
    // Each case below changes a single input to SeatProof, and only the unchanged one may match.
    const Bytes own = SeatProof("Anna", "secret1", 7, 2);
    struct Case {
        const char* what;
        Bytes frame;
        bool matches;
    } cases[] = {
        {"the right proof", ConnectFrame(2, own), true},
        {"a wrong password's", ConnectFrame(2, SeatProof("Anna", "secret2", 7, 2)), false},
        {"another member's", ConnectFrame(2, SeatProof("Boris", "secret1", 7, 2)), false},
        {"another seat's", ConnectFrame(2, SeatProof("Anna", "secret1", 7, 3)), false},
        {"another table's", ConnectFrame(2, SeatProof("Anna", "secret1", 8, 2)), false},
        {"none", ConnectFrame(2), false},
    };
    for (const Case& c : cases) {
        const auto request = DecodeConnect(c.frame);
        // Every case decodes. The seat read back is 2, and only the proof comparison tells the
        // cases apart.
        ASSERT_TRUE(request) << c.what;
        EXPECT_EQ(request->seat, 2) << c.what;
        EXPECT_EQ(request->proof == own, c.matches) << c.what;
    }
    // A connect without a proof decodes with an empty proof rather than being refused.
    EXPECT_TRUE(DecodeConnect(ConnectFrame(2))->proof.empty());
}

TEST(TournamentConnect, MalformedConnectsAreRefused) {
    const Bytes proof = SeatProof("Anna", "secret1", 7, 2);
    Bytes upper = ConnectFrame(2, proof);
    // Index 10 is the third hex character, since the hex starts at 8. Index 45 lies in the pad
    // after the hex, which ends at 39. Index 7 is the first seat digit, which must equal the last.
    upper[10] = 'B';
    Bytes trailing = ConnectFrame(2, proof);
    trailing[45] = 'x';
    Bytes otherDigit = ConnectFrame(2, proof);
    otherDigit[7] = '3';
    const struct {
        const char* what;
        Bytes frame;
    } cases[] = {
        {"upper-case hex", upper},
        {"a short proof", ConnectFrame(2, proof.substr(0, 31))},
        {"text after the proof", trailing},
        {"seat digits that differ", otherDigit},
        {"no seat", ConnectFrame(0)},
        {"not a connect", ChatFrame("connect2", 2)},
        {"a short frame", ConnectFrame(2, proof).substr(0, 49)},
    };
    // All seven cases must be refused.
    for (const auto& c : cases) EXPECT_FALSE(DecodeConnect(c.frame)) << c.what;
}

// The program's first frame is its connect with the proof it was given.
TEST(TournamentConnect, TheClientConnectsWithItsProof) {
    NullView view;
    Table table(view);
    TournamentClient client(table);
    // The raw pointer stays usable after ownership moves into the client, so the test can see
    // every byte the client writes.
    auto owned = std::make_unique<MemoryLink>();
    MemoryLink* link = owned.get();
    client.Attach(std::move(owned), 2, SeatProof("Anna", "secret1", 7, 2));
    // Only once the link reports a connection does the client write anything, and its first write
    // is this single connect frame.
    link->SignalConnected();
    EXPECT_EQ(link->written, ConnectFrame(2, SeatProof("Anna", "secret1", 7, 2)));
}

// The server's last frames and its close often arrive together: the frames are read first, so a
// player who left (or the end of the game) is told, not a lost connection.
TEST(TournamentClose, FramesThatCameWithTheCloseAreReadFirst) {
    std::array<Card, 37> deck{};
    // Cards are numbered 1 to 36 in order.
    for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber(i);
    struct Case {
        const char* what;
        Bytes last;  // arrives with the close
        bool held;   // the window is busy when the close comes
        const char* told;
    } cases[] = {
        {"nothing", {}, false, "lost"},
        {"a player left", LeftFrame(4), false, "left"},
        {"a player left, read after the window's hold", LeftFrame(4), true, "left"},
        {"the game ended", EndedFrame(), false, "ended, closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NullView view;
        Table table(view);
        table.g.AllComputer = 1;
        TournamentClient client(table);
        auto owned = std::make_unique<MemoryLink>();
        MemoryLink* link = owned.get();
        // An empty proof gives a connect frame padded with '#'.
        client.Attach(std::move(owned), 2, {});
        link->SignalConnected();
        std::vector<std::string> told;
        QObject::connect(&client, &TournamentClient::connectionLost, [&told] { told.push_back("lost"); });
        QObject::connect(&client, &TournamentClient::playerLeft, [&told](int) { told.push_back("left"); });
        QObject::connect(&client, &TournamentClient::gameEnded, [&told] { told.push_back("ended"); });
        QObject::connect(&client, &TournamentClient::closedAfterEnd, [&told] { told.push_back("closed"); });
        // The client must already be in a dealt game when the close comes.
        link->Deliver(DealFrame(deck));
        ASSERT_TRUE(client.Dealt());
        // While held, events that arrive are kept back and are told only after Hold(false).
        client.Hold(c.held);
        // Appending straight to the inbox, without Deliver, leaves the bytes unread when Drop
        // closes the link. The client must read them before it reports the close.
        link->inbox += c.last;  // in the socket's buffer, not yet read
        link->Drop();
        if (c.held) {
            EXPECT_TRUE(told.empty()) << "nothing is told while the window is busy";
            client.Hold(false);
        }
        std::string all;
        // Events are joined with ", ", so "ended, closed" means gameEnded and then closedAfterEnd,
        // in that order.
        for (const std::string& t : told) all += (all.empty() ? "" : ", ") + t;
        EXPECT_EQ(all, c.told);
    }
}

// The lobby's seat map: [t - 1][local seat - 1] -> tournament seat.
TEST(TournamentFrames, SeatMapAsTheLobbyDrawsIt) {
    // Row t − 1 maps local seats to tournament seats. For example, at t = 2 local seat 1 is
    // tournament seat 4, and the inverse maps it back.
    constexpr int Map[4][4] = {{3, 2, 4, 1}, {4, 1, 3, 2}, {2, 4, 1, 3}, {1, 3, 2, 4}};
    for (int t = 1; t <= 4; ++t)
        for (int own = 1; own <= 4; ++own) {
            EXPECT_EQ(TourSeatOfOwnSeat(t, own), Map[t - 1][own - 1]) << "t " << t << " own " << own;
            EXPECT_EQ(OwnSeatOfTourSeat(t, Map[t - 1][own - 1]), own);
        }
    EXPECT_EQ(OwnSeatOfTourSeat(2, 4), 1) << "with t = 2 seat 4 is local seat 1";
}

// Whose clock runs: the seat a phase asks, the person through all its own choices; tournament seat 1
// for a step it performs for a seat (a discard of nothing, an exchange that gives nothing back, the
// turn of a seat out of the deal) and for the steps between. The referee asks the same query.
TEST(TournamentClock, TheSeatToActFollowsThePhase) {
    struct Case {
        int phase;
        Byte bid;  // the asked seat's bid
        // A 0 stands for the local seat of tournament seat 1, which differs with t. At t = 2, row
        // {4, 1, 3, 2} has tournament seat 1 at local seat 2.
        int seat;  // 0: tournament seat 1's own seat
    } cases[] = {{4, BidNone, 4},   {12, BidNone, 2},  {23, BidNone, 3},  {41, BidNone, 1},  {54, BidAmuse, 4},
                 {62, BidAmuse, 2}, {62, BidFive, 2},  {83, BidHelp, 3},  {6, BidNone, 4},   {7, BidNone, 4},
                 {8, BidNone, 4},   {9, BidNone, 4},   {5, BidNone, 0},   {16, BidNone, 0},  {46, BidNone, 0},
                 {65, BidNone, 0},  {85, BidNone, 0},  {90, BidNone, 0},  {91, BidNone, 0},  {54, BidNone, 0},
                 {54, BidFive, 0},  {62, BidHelp, 0},  {62, BidNone, 0},  {83, BidNone, 0}};
    for (int t = 1; t <= 4; ++t) {
        NullView view;
        Table table(view);
        TournamentClient client(table);
        client.Attach(std::make_unique<MemoryLink>(), t, {});
        // One table is reused for all cases, so every bid is reset first. When SeatAsked gives 0,
        // no seat is asked and no bid is set.
        for (const Case& c : cases) {
            table.g.Phase = static_cast<Byte>(c.phase);
            for (int s = 1; s <= 4; ++s) table.g.Bid[s] = BidNone;
            if (SeatAsked(c.phase)) table.g.Bid[SeatAsked(c.phase)] = c.bid;
            EXPECT_EQ(client.SeatToAct(), c.seat ? c.seat : OwnSeatOfTourSeat(t, 1))
                << "t " << t << " phase " << c.phase << " bid " << int(c.bid);
        }
    }
}

TEST(TournamentFrameReader, WholeFramesHoweverTheBytesArrive) {
    // Two frames of FrameLength each, signed by seats 1 and 2.
    const Bytes a = Frame("h30#", 1), b = Frame("h93", 2);
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;
    } cases[] = {
        {"exactly one frame", {a}},
        {"two frames in one read", {a + b}},
        {"split inside the first", {a.substr(0, 7), a.substr(7) + b}},
        {"byte by byte", {}},
    };
    // The byte-by-byte chunks are built here, one per byte of both frames.
    for (char c : a + b) cases[3].chunks.push_back(Bytes(1, c));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player-side reader, as opposed to the server-side reader made with false.
        FrameReader reader(true);
        std::vector<Bytes> out;
        for (const Bytes& chunk : c.chunks) {
            // Append fails only on overflow. Next yields whole frames only and leaves a partial
            // frame waiting.
            ASSERT_TRUE(reader.Append(chunk));
            while (auto f = reader.Next()) out.push_back(*f);
        }
        // Only the first case sends frame a alone; every other case carries a and then b.
        const std::vector<Bytes> expected = c.chunks.size() == 1 && c.chunks[0] == a ? std::vector{a} : std::vector{a, b};
        EXPECT_EQ(out, expected);
        // Nothing may remain after the last frame.
        EXPECT_EQ(reader.Waiting(), 0u);
    }
}

TEST(TournamentFrameReader, ADealIsLongerOnlyFromTheServer) {
    std::array<Card, 37> deck{};
    for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber(i);
    const Bytes deal = DealFrame(deck), step = Frame("h30#", 1);
    FrameReader player(true);
    // The player-side reader takes the longer deal frame whole and then the ordinary step after
    // it.
    player.Append(deal + step);
    EXPECT_EQ(player.Next(), deal);
    EXPECT_EQ(player.Next(), step);
    FrameReader server(false);
    // The server-side reader takes a frame beginning with b at FrameLength.
    server.Append(Frame("bnext", 1));
    EXPECT_EQ(server.Next(), Frame("bnext", 1));
    // More than Capacity bytes at once are refused and leave the reader broken.
    EXPECT_FALSE(server.Append(Bytes(FrameReader::Capacity + 1, 'x')));
    EXPECT_TRUE(server.Broken());
}

// Four players' tables and a relay that deals and passes every frame on, checking nothing.
struct Seat : sim::DealWatcher {
    // The table reports to this Seat as its view, and the client is built over that table, so
    // table must be declared before client.
    Table table{*this};
    TournamentClient client{table};
    MemoryLink* link = nullptr;
    // Collects the current deal. Drive turns each finished deal into one JSON line in tournament
    // seat numbering.
    sim::DealRecord record;
    std::vector<std::string> lines;
    int number = 0;
    bool ended = false;
    std::string trouble;

    explicit Seat(int seat) : number(seat) {
        // Every choice at this table is computed locally, so each table can advance without a
        // person.
        table.g.AllComputer = 1;
        table.g.ShowCardsAtEnd = 0;
        auto owned = std::make_unique<MemoryLink>();
        link = owned.get();
        client.Attach(std::move(owned), seat, {});
        // Each arriving deal or performed step makes the table advance as far as it can.
        QObject::connect(&client, &TournamentClient::dealArrived, [this] { Drive(); });
        QObject::connect(&client, &TournamentClient::stepPerformed, [this] { Drive(); });
        QObject::connect(&client, &TournamentClient::gameEnded, [this] { ended = true; });
        QObject::connect(&client, &TournamentClient::outOfStep, [this](QString why) { trouble = why.toStdString(); });
        // Recording of the first deal starts before any frame arrives.
        Begin(record);
    }
    // Steps the table announces go out as tournament frames.
    void Send(const NetMessage& m) override { client.SendStep(m); }
    void Drive() {
        GameState& g = table.g;
        // At most 64 steps per call. The loop stops when TournamentStepDue reports that nothing is
        // due, which leaves the wait for another seat's frame.
        for (int n = 0; n < 64 && g.GameOn; ++n) {
            if (g.Phase == PhaseBetweenDeals) {
                // This writes each deal's line once, even though Drive is called again while the
                // table is still between deals.
                if (record.kon == 0 && lines.size() < static_cast<std::size_t>(g.Kon)) {
                    Finish(g);
                    lines.push_back(sim::ToJson(sim::InTournamentSeats(record, number)));
                    Begin(record);
                    // Only seat 1 moves the game along: it asks for the next deal until the cycle
                    // reaches Deals, and after that it sends the scores.
                    if (number == 1 && g.CycleDeals < Deals) ActionPress(table);
                    if (number == 1 && g.CycleDeals == Deals) client.SendScores();
                }
                return;
            }
            if (!sim::TournamentStepDue(table, number)) return;
        }
    }
};

struct Relay {
    // Both arrays are indexed by seats 1 to 4, and slot 0 is unused. read[s] counts how many of
    // seat s's written bytes have already been relayed.
    std::array<std::unique_ptr<Seat>, 5> seats;
    std::array<std::size_t, 5> read{};
    // A fixed seed makes the whole game repeat from run to run.
    std::mt19937 random{2026};
    int deals = 0;

    Relay() {
        for (int s = 1; s <= 4; ++s) seats[s] = std::make_unique<Seat>(s);
        // All four seats exist before any of them connects.
        for (int s = 1; s <= 4; ++s) seats[s]->link->SignalConnected();
    }
    void Deal() {
        std::array<Card, 37> deck{};
        std::array<int, 36> numbers{};
        for (int i = 0; i < 36; ++i) numbers[i] = i + 1;
        // Card numbers 1 to 36 are shuffled and placed at deck positions 1 to 36.
        std::shuffle(numbers.begin(), numbers.end(), random);
        for (int i = 1; i <= 36; ++i) deck[i] = CardFromNumber(numbers[i - 1]);
        ++deals;
        // All four seats get the same deck, the asking seat included.
        for (int s = 1; s <= 4; ++s) seats[s]->link->Deliver(DealFrame(deck));
    }
    // Takes every seat's new frames and passes them on; false when nothing moved.
    bool Move() {
        bool moved = false;
        for (int s = 1; s <= 4; ++s) {
            const Bytes fresh = seats[s]->link->written.substr(read[s]);
            // The offset advances before anything is delivered. Frames a seat writes while
            // reacting to a delivery later in this pass are picked up by the next Move.
            read[s] = seats[s]->link->written.size();
            for (std::size_t at = 0; at + FrameLength <= fresh.size(); at += FrameLength) {
                const Bytes frame = fresh.substr(at, FrameLength);
                moved = true;
                switch (KindOf(frame)) {
                // A next-deal request deals afresh to every seat.
                case FrameKind::NextDeal: Deal(); break;
                case FrameKind::Scores:
                    // The scores frame ends the game: every seat is sent the ended frame.
                    for (int k = 1; k <= 4; ++k) seats[k]->link->Deliver(EndedFrame());
                    break;
                case FrameKind::Step:
                case FrameKind::Chat:
                    // Steps and chats go to the other three seats only and are not echoed back to
                    // the sender.
                    for (int k = 1; k <= 4; ++k)
                        if (k != s) seats[k]->link->Deliver(frame);
                    break;
                // Any other frame, such as a connect, is taken in without being passed on.
                default: break;
                }
            }
        }
        return moved;
    }
};

TEST(TournamentGame, FourTablesAgreeDealForDealThroughAWholeGame) {
    Relay relay;
    relay.Deal();
    // Frames are relayed until a pass moves nothing, capped at 20000 passes.
    for (int round = 0; round < 20000 && relay.Move(); ++round) {}
    for (int s = 1; s <= 4; ++s) {
        SCOPED_TRACE(s);
        const Seat& seat = *relay.seats[s];
        // No table may report that it fell out of step.
        EXPECT_EQ(seat.trouble, "");
        EXPECT_EQ(seat.lines.size(), static_cast<std::size_t>(Deals));
        EXPECT_EQ(seat.lines, relay.seats[1]->lines);
        // Only seats 2 to 4 are checked for the ended signal.
        if (s != 1) {
            EXPECT_TRUE(seat.ended) << "the server's end reached the seats that stayed";
        }
        EXPECT_EQ(CheckConsistency(seat.table.g), "");
    }
    // The test deals once and the relay deals once for each next-deal request, so 30 deals means
    // 29 requests from seat 1.
    EXPECT_EQ(relay.deals, Deals) << "seat 1 asked for every deal after the first";
    // The bank was divided after the last deal: the four scores and nothing else hold the stakes.
    const GameState& g = relay.seats[1]->table.g;
    EXPECT_EQ(g.Bank, 0);
    // With the bank empty, the four scores must sum to zero.
    EXPECT_EQ(g.Score[1] + g.Score[2] + g.Score[3] + g.Score[4], 0);
}

TEST(TournamentGame, EachSeatHoldsTheCardsOfItsBlock) {
    Relay relay;
    relay.Deal();
    // Positions 1-4 belong to tournament seat 4, 5-8 to seat 3, 9-12 to seat 2, 13-16 to seat 1.
    const GameState& one = relay.seats[1]->table.g;
    for (int s = 1; s <= 4; ++s) {
        const GameState& g = relay.seats[s]->table.g;
        // Seat s's block starts at 4 × (4 − s) + 1: 13 for seat 1 and 1 for seat 4. Each table's
        // local seat 4 must hold the four cards at those positions in seat 1's deck.
        const int firstPosition = 4 * (4 - s) + 1;
        std::vector<int> hand, block;
        for (int k = 0; k < 4; ++k) {
            hand.push_back(CardNumber(g.Hand[4][k + 1]));
            block.push_back(CardNumber(one.Deck[firstPosition + k]));
        }
        std::sort(hand.begin(), hand.end());
        std::sort(block.begin(), block.end());
        EXPECT_EQ(hand, block) << "seat " << s;
        // Every table must name the same tournament seat as first speaker.
        EXPECT_EQ(TourSeatOfOwnSeat(s, g.FirstSeat), TourSeatOfOwnSeat(1, one.FirstSeat)) << "one first speaker";
    }
}

}  // namespace
}  // namespace vardle::lan::tour
