// The referee table alone: four headless players on in-memory links, every frame they send passed
// through the referee and what it answers delivered, so a whole game runs without a socket.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>
#include <random>
#include <set>

#include "game/phase.h"
#include "lan/link.h"
#include "server/tournament_referee.h"
#include "tests/server/tournament_bots.h"

using namespace vardle;
using namespace vardle::server;
using namespace vardle::server::testing;
namespace tour = vardle::lan::tour;

namespace {

TournamentReferee::Uniform Seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(*engine); };
}

// Four players and the referee; frames move only when the test pumps them.
class MemoryTable {
public:
    explicit MemoryTable(unsigned seed) : referee(Seeded(seed)) {
        for (int s = 1; s <= 4; ++s) {
            bots[s - 1] = std::make_unique<TourBot>(s);
            auto link = std::make_unique<lan::MemoryLink>();
            links[s - 1] = link.get();
            bots[s - 1]->Attach(std::move(link));
            links[s - 1]->SignalConnected();
            links[s - 1]->written.clear();  // "connect" is the server's business, not the referee's
        }
        Deliver(referee.Start());
    }

    void Deliver(const std::vector<TourSend>& sends) {
        for (const TourSend& send : sends) {
            delivered.push_back(send);
            for (int s = 1; s <= 4; ++s) {
                if (s != send.except && links[s - 1]->IsOpen()) links[s - 1]->Deliver(send.frame);
            }
        }
    }

    // Passes the players' frames to the referee until nothing moves (bounded by rounds).
    void Pump(int rounds = 100000) {
        for (int round = 0; round < rounds && !referee.Over(); ++round) {
            QCoreApplication::processEvents();
            bool moved = false;
            for (int s = 1; s <= 4 && !referee.Over(); ++s) {
                lan::Bytes& out = links[s - 1]->written;
                while (out.size() >= tour::FrameLength && !referee.Over()) {
                    const lan::Bytes frame = out.substr(0, tour::FrameLength);
                    out.erase(0, tour::FrameLength);
                    Deliver(referee.Receive(s, frame, nowMs += 500));
                    moved = true;
                }
            }
            if (!moved && round > 2) {
                QCoreApplication::processEvents();
                if (std::all_of(links.begin(), links.end(), [](auto* l) { return l->written.size() < tour::FrameLength; })) return;
            }
        }
    }

    // The step the table waits for from tournament seat `seat`: a pass of its declaration.
    static lan::Bytes PassFrame(int seat, int digit) {
        lan::GameMessage m;
        m.op = lan::OpCode::Declaration;
        m.value = BidNone;
        m.sender = seat;
        m.answer = lan::Answer::Person;
        return tour::StepFrame(m, digit);
    }

    TournamentReferee referee;
    std::array<std::unique_ptr<TourBot>, 4> bots;
    std::array<lan::MemoryLink*, 4> links{};
    std::vector<TourSend> delivered;
    std::int64_t nowMs = 0;
};

TEST(TournamentReferee, AWholeGameKeepsAllFiveTablesInStep) {
    MemoryTable t(7);
    t.Pump();
    ASSERT_TRUE(t.referee.Over()) << "deals " << t.referee.DealsPlayed() << " phase " << int(t.referee.State().Phase)
                                  << " waiting for seat " << t.referee.ClockSeat() << " refused "
                                  << t.referee.RefusedCount(1) << t.referee.RefusedCount(2) << t.referee.RefusedCount(3)
                                  << t.referee.RefusedCount(4) << " seat 1 phase " << int(t.bots[0]->table.g.Phase);
    EXPECT_EQ(t.referee.End(), TourEnd::Finished);
    EXPECT_EQ(t.referee.DealsPlayed(), tour::Deals);
    const auto scores = t.referee.Scores();
    // Thirty deals of this deck are played out, not all passed: the scores part.
    EXPECT_NE(*std::min_element(scores.begin(), scores.end()), *std::max_element(scores.begin(), scores.end()));
    ASSERT_TRUE(t.referee.ReportedScores());
    EXPECT_EQ(*t.referee.ReportedScores(), scores);
    for (const auto& bot : t.bots) {
        EXPECT_TRUE(bot->outOfStep.empty()) << bot->outOfStep;
        ASSERT_EQ(bot->scoresByDeal.size(), std::size_t(tour::Deals)) << "seat " << bot->seat;
        EXPECT_EQ(bot->scoresByDeal, t.bots[0]->scoresByDeal) << "seat " << bot->seat;
        EXPECT_EQ(bot->handsByDeal, t.bots[0]->handsByDeal) << "seat " << bot->seat;
        EXPECT_EQ(bot->scoresByDeal.back(), scores);
        if (bot->seat != 1) {
            EXPECT_TRUE(bot->ended) << "seat " << bot->seat;
        }
    }
    // The referee dealt every deal itself: 30 deal frames, all different.
    std::set<lan::Bytes> deals;
    for (const TourSend& s : t.delivered) {
        if (tour::KindOf(s.frame) == tour::FrameKind::Deal) deals.insert(s.frame);
    }
    EXPECT_EQ(deals.size(), std::size_t(tour::Deals));
    // Every refused frame would have been counted: the honest players sent none.
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(t.referee.RefusedCount(s), 0);
}

// The first speaker's pass, sent by the wrong seat or signed with another seat's digit, garbage, a
// deal or a step out of its phase: refused, nothing relayed, the table as it was.
TEST(TournamentReferee, RefusedFramesAreNotRelayedAndChangeNothing) {
    MemoryTable first(11);
    const int asked = SeatAsked(first.referee.State().Phase);
    ASSERT_NE(asked, 0);
    const int speaker = tour::TourSeatOfOwnSeat(1, asked);
    const int other = speaker % 4 + 1;
    struct Case {
        const char* what;
        int from;
        lan::Bytes frame;
    };
    const std::vector<Case> cases = {
        {"another seat's step signed as its own", other, MemoryTable::PassFrame(other, other)},
        {"the speaker's step forged by another seat", other, MemoryTable::PassFrame(speaker, speaker)},
        {"a step whose digit names another seat", speaker, MemoryTable::PassFrame(speaker, other)},
        {"garbage", speaker, tour::Frame("zzz", speaker)},
        {"a second connect", speaker, tour::ConnectFrame(speaker)},
        {"a play before trick play", speaker, tour::Frame("h91", speaker)},
        {"a next deal in the middle of a deal", 1, tour::NextDealFrame(1)},
        {"scores before the end", 1, tour::ScoresFrame({1, 2, 3, 4}, 1)},
        {"a short frame", speaker, lan::Bytes("h0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTable t(11);
        const GameState before = t.referee.State();
        const int refusedBefore = t.referee.RefusedCount(c.from);
        EXPECT_TRUE(t.referee.Receive(c.from, c.frame, t.nowMs += 1000).empty());
        EXPECT_EQ(t.referee.RefusedCount(c.from), refusedBefore + 1);
        EXPECT_EQ(t.referee.State().Phase, before.Phase);
        EXPECT_EQ(t.referee.State().Hand, before.Hand);
        EXPECT_FALSE(t.referee.Over());
        // The honest frame is still taken and relayed, unchanged, to the other three.
        const lan::Bytes pass = MemoryTable::PassFrame(speaker, speaker);
        const auto sends = t.referee.Receive(speaker, pass, t.nowMs += 1000);
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].except, speaker);
        EXPECT_EQ(sends[0].frame, pass);
        EXPECT_NE(t.referee.State().Phase, before.Phase);
    }
}

// In trick play: a slot that holds no card, and a card that does not follow suit.
TEST(TournamentReferee, ACardNotInTheHandOrAgainstTheRulesIsRefused) {
    MemoryTable t(3);
    // Play on until the first trick waits for a seat that holds an empty slot or must follow.
    for (int steps = 0; steps < 400 && !IsTrickTurn(t.referee.State().Phase); ++steps) t.Pump(1);
    const GameState& g = t.referee.State();
    ASSERT_TRUE(IsTrickTurn(g.Phase)) << "phase " << int(g.Phase);
    const int tableSeat = SeatAsked(g.Phase);
    const int seat = tour::TourSeatOfOwnSeat(1, tableSeat);
    for (const auto& bot : t.bots) bot->silent = true;
    int refused = 0;
    for (int slot = 1; slot <= 5; ++slot) {
        const bool empty = g.Hand[tableSeat][slot] == EmptyCard;
        const bool illegal = !empty && CheckFollow(g, slot, tableSeat) != 0;
        if (!empty && !illegal) continue;
        const GameState before = g;
        lan::GameMessage play;
        play.op = lan::OpCode::Play;
        play.value = slot;
        play.sender = seat;
        EXPECT_TRUE(t.referee.Receive(seat, tour::StepFrame(play, seat), t.nowMs += 1000).empty()) << "slot " << slot;
        EXPECT_EQ(g.Hand, before.Hand);
        EXPECT_EQ(g.TrickCard, before.TrickCard);
        ++refused;
    }
    EXPECT_GT(refused, 0) << "the hand had five cards all of which could be played";
    EXPECT_EQ(t.referee.RefusedCount(seat), refused);
}

// The fifth refused frame loses the seat: the others get "aleft" with its digit, the game is over.
TEST(TournamentReferee, TheFifthRefusedFrameLosesTheSeat) {
    MemoryTable t(5);
    std::vector<TourSend> last;
    for (int i = 0; i < TournamentReferee::MostRefused; ++i) {
        last = t.referee.Receive(3, tour::Frame("garbage", 3), t.nowMs += 1000);
        if (i + 1 < TournamentReferee::MostRefused) {
            EXPECT_TRUE(last.empty());
        }
    }
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].except, 3);
    EXPECT_EQ(last[0].frame, tour::LeftFrame(3));
    EXPECT_EQ(t.referee.End(), TourEnd::Left);
    EXPECT_EQ(t.referee.Culprit(), 3);
}

// Floods: frames beyond the pace lose the seat at once, even harmless ones. Chat lines faster than
// their own pace are only dropped (a person typing fast is no cheat), yet count toward the flood.
TEST(TournamentReferee, FloodsLoseTheSeatAndChatIsPaced) {
    {
        TournamentReferee referee(Seeded(5), 1);  // one frame a second, three at once
        referee.Start();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(referee.Receive(2, tour::ChatFrame("hi", 2), 1000).size(), 1u);
        const auto sends = referee.Receive(2, tour::ChatFrame("hi", 2), 1000);
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].frame, tour::LeftFrame(2));
        EXPECT_EQ(referee.End(), TourEnd::Left);
        EXPECT_EQ(referee.Culprit(), 2);
        EXPECT_EQ(referee.RefusedCount(2), 0);
    }
    {
        // Nine lines at once: the burst of four goes out, the rest are dropped, the seat stays.
        MemoryTable t(5);
        int relayed = 0;
        for (int i = 0; i < 9; ++i) relayed += int(t.referee.Receive(2, tour::ChatFrame("hi", 2), 1000).size());
        EXPECT_EQ(relayed, 4);
        EXPECT_EQ(t.referee.RefusedCount(2), 0);
        EXPECT_FALSE(t.referee.Over());
        // Four seconds later two more lines go, a third does not; dropped lines spent nothing.
        relayed = 0;
        for (int i = 0; i < 3; ++i) relayed += int(t.referee.Receive(2, tour::ChatFrame("hi", 2), 5000).size());
        EXPECT_EQ(relayed, 2);
        EXPECT_EQ(t.referee.RefusedCount(2), 0);
        EXPECT_FALSE(t.referee.Over());
    }
    {
        // A stream of lines is a flood like any other: dropped, then the seat is lost, none refused.
        MemoryTable t(5);
        int relayed = 0, frames = 0;
        for (; frames < 200 && !t.referee.Over(); ++frames) {
            for (const TourSend& send : t.referee.Receive(2, tour::ChatFrame("spam", 2), 1000)) {
                relayed += send.frame == tour::ChatFrame("spam", 2) ? 1 : 0;
            }
        }
        EXPECT_EQ(relayed, 4);
        EXPECT_EQ(frames, int(3 * TournamentReferee::DefaultFramesPerSecond) + 1);
        EXPECT_EQ(t.referee.End(), TourEnd::Left);
        EXPECT_EQ(t.referee.Culprit(), 2);
        EXPECT_EQ(t.referee.RefusedCount(2), 0);
    }
}

// Whose clock runs, and how a game ends on time, by "TOut", by "disA" or by a lost connection.
TEST(TournamentReferee, ClockAndEndings) {
    {
        MemoryTable t(9);
        const int asked = SeatAsked(t.referee.State().Phase);
        EXPECT_EQ(t.referee.ClockSeat(), tour::TourSeatOfOwnSeat(1, asked));
        const int late = t.referee.ClockSeat();
        const auto sends = t.referee.ClockRanOut();
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].except, late);
        EXPECT_EQ(sends[0].frame, tour::TimeOutFrame(late));
        EXPECT_EQ(t.referee.End(), TourEnd::TimedOut);
        EXPECT_EQ(t.referee.ClockSeat(), 0);
        EXPECT_TRUE(t.referee.Receive(late, MemoryTable::PassFrame(late, late), 1000).empty());
    }
    struct Ending {
        const char* what;
        std::function<std::vector<TourSend>(TournamentReferee&)> act;
        TourEnd end;
        lan::Bytes frame;
    };
    const std::vector<Ending> endings = {
        {"own TOut", [](TournamentReferee& r) { return r.Receive(4, tour::TimeOutFrame(4), 1000); }, TourEnd::TimedOut,
         tour::TimeOutFrame(4)},
        {"disA", [](TournamentReferee& r) { return r.Receive(4, tour::LeaveFrame(4), 1000); }, TourEnd::Left,
         tour::LeftFrame(4)},
        {"closed connection", [](TournamentReferee& r) { return r.SeatGone(4); }, TourEnd::Left, tour::LeftFrame(4)},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        MemoryTable t(9);
        const auto sends = e.act(t.referee);
        ASSERT_EQ(sends.size(), 1u);
        EXPECT_EQ(sends[0].except, 4);
        EXPECT_EQ(sends[0].frame, e.frame);
        EXPECT_EQ(t.referee.End(), e.end);
        EXPECT_EQ(t.referee.Culprit(), 4);
    }
}

// After the last deal, the game ends with "e" when seat 1's scores come, or when the clock runs out.
TEST(TournamentReferee, TheLastDealEndsWithoutALoser) {
    MemoryTable t(13);
    t.bots[0]->leavesWithScores = false;
    t.Pump();
    ASSERT_TRUE(t.referee.AllDealsSettled());
    EXPECT_EQ(t.referee.ClockSeat(), 1);
    EXPECT_TRUE(t.referee.Receive(1, tour::NextDealFrame(1), t.nowMs += 1000).empty());  // no 31st deal
    const auto sends = t.referee.ClockRanOut();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(sends[0].frame, tour::EndedFrame());
    EXPECT_EQ(t.referee.End(), TourEnd::Finished);
    EXPECT_EQ(t.referee.Culprit(), 0);
}

TEST(TournamentScoring, ScoresAndRatings) {
    const std::array<std::int64_t, 4> even{1000, 1000, 1000, 1000};
    struct Case {
        const char* what;
        std::array<std::int64_t, 4> ratings;
        std::array<std::int32_t, 4> scores;
        int loser;
        std::array<std::int64_t, 4> ratingsAfter;
    };
    const std::vector<Case> cases = {
        {"equal scores change nothing", even, {5, 5, 5, 5}, 0, even},
        {"ranked by score", even, {30, 10, -10, -30}, 0, {1016, 1005, 995, 984}},
        {"the loser loses to all whatever its score", even, {100, 0, 0, 0}, 1, {984, 1005, 1005, 1005}},
        {"a favourite gains little for winning", {1400, 1000, 1000, 1000}, {30, 10, -10, -30}, 0, {1403, 1010, 999, 988}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RatingsAfter(c.ratings, c.scores, c.loser), c.ratingsAfter);
    }
    EXPECT_EQ(ScoreChanges({10, -20, 30, 5}, 0), (std::array<std::int64_t, 4>{10, -20, 30, 5}));
    EXPECT_EQ(ScoreChanges({10, -20, 30, 5}, 3), (std::array<std::int64_t, 4>{10, -20, 30 - LeaverPenalty, 5}));
}

}  // namespace
