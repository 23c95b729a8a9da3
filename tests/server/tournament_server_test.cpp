// The tournament in the real vardle-club: the tournament script as the lobby speaks it, and the
// tables' TCP side as raw sockets and as four headless players see it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <deque>
#include <functional>

#include "game/phase.h"
#include "lan/link.h"
#include "lan/perform.h"
#include "lan/tournament_wire.h"
#include "server/tournament_referee.h"
#include "tests/server/club_harness.h"
#include "tests/server/tournament_bots.h"

using namespace vardle;
using namespace vardle::server::testing;
namespace tour = vardle::lan::tour;

namespace {

const QStringList Nicks{"Anna", "Boris", "Vera", "Gleb", "Dina"};
const QString Password = "secret1";

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// `from`: the loopback address the request comes from (127.0.0.1 when empty).
Reply TakeSeat(ClubServer& server, int table, int seat, int can, const QString& nick, const QString& pw,
               const char* form = "4", const QString& from = {}) {
    const QString s = QString::number(seat);
    const bool taking = can == 1;
    Fields fields{{QByteArray("client") + form + "on" + s.toLatin1(), "0"}, {"gid", "4"},
                  {"num", QString::number(table)}, {"can", QString::number(can)}};
    for (const auto& [name, value] : std::vector<std::pair<const char*, QString>>{
             {"nick", nick}, {"score", taking ? "0" : "0"}, {"kon", "0"}, {"rating", "0"},
             {"country", taking ? "Russia" : "X"}, {"city", taking ? "Moscow" : "X"}, {"sex", taking ? "M" : "X"},
             {"ip", taking ? "127.0.0.1" : "X"}, {"pw", pw}}) {
        fields.push_back({QByteArray(name) + s.toLatin1(), value});
    }
    return from.isEmpty() ? server.post("/tournament.php", PlainBody(fields))
                          : server.postFrom(from, "/tournament.php", PlainBody(fields));
}

// The proof of a seat taken with the tests' password.
lan::Bytes ProofOf(const QString& nick, int table, int seat) {
    return tour::SeatProof(nick.toStdString(), Password.toStdString(), table, seat);
}

// Answers' words without the empty word 0 before the first space.
QStringList Unled(QStringList words) {
    if (!words.isEmpty() && words.first().isEmpty()) words.removeFirst();
    return words;
}

QList<QStringList> Tables(ClubServer& server, const QString& from = {}) {
    const QByteArray body = ListBody({{"readtable410", ""}, {"gid", "4"}});
    QList<QStringList> rows =
        Rows((from.isEmpty() ? server.post("/tournament.php", body) : server.postFrom(from, "/tournament.php", body)).body);
    for (QStringList& row : rows) row = Unled(row);
    return rows;
}

QStringList Seat(ClubServer& server, int table, int seat, const QString& from = {}) {
    const QByteArray s = QByteArray::number(seat);
    const QByteArray body = ListBody({{"readclient" + s, "0"}, {"gid", "4"}, {"num", QString::number(table)}});
    return Unled(
        Words((from.isEmpty() ? server.post("/tournament.php", body) : server.postFrom(from, "/tournament.php", body)).body));
}

QStringList OwnStats(ClubServer& server, const QString& nick) {
    return Unled(Words(server.post("/tournament.php", PlainBody({{"readrating4", "0"}, {"nick", nick}})).body));
}

QList<QStringList> TopTen(ClubServer& server, const char* measure) {
    QList<QStringList> rows =
        Rows(server.post("/tournament.php", ListBody({{QByteArray("top10") + measure + "4", "0"}, {"nick", "z"}})).body);
    for (QStringList& row : rows) row = Unled(row);
    return rows;
}

qint64 Place(ClubServer& server, const char* measure, const char* field, qint64 value) {
    return Number(server.post("/tournament.php", PlainBody({{QByteArray("place") + measure + "4", "0"},
                                                            {field, QString::number(value)}})).body);
}

quint16 PortOf(ClubServer& server, int table) {
    const QList<QStringList> rows = Tables(server);
    return rows.size() == 10 ? quint16(rows[10 - table].value(2).toUInt()) : 0;
}

// A raw connection to a table: what it sends goes out byte for byte, what comes back is cut into frames.
class RawSeat {
public:
    // From `from` (a loopback address); its connect carries `proof` (none: an older program's).
    RawSeat(quint16 port, int seat, lan::Bytes proof = {}, const QString& from = QStringLiteral("127.0.0.1"))
        : seat_(seat), proof_(std::move(proof)) {
        socket_.bind(QHostAddress(from));
        socket_.connectToHost(QHostAddress::LocalHost, port);
    }
    bool Connected() { return socket_.waitForConnected(5000); }
    void Send(const QByteArray& bytes) {
        socket_.write(bytes);
        socket_.flush();
        socket_.waitForBytesWritten(2000);
    }
    void Send(const lan::Bytes& bytes) { Send(QByteArray::fromStdString(bytes)); }
    void Connect() { Send(tour::ConnectFrame(seat_, proof_)); }
    // The next frame within `ms`, or nothing.
    std::optional<lan::Bytes> Next(int ms = 5000) {
        QDeadlineTimer deadline(ms);
        while (true) {
            if (auto frame = reader_.Next()) return frame;
            if (deadline.hasExpired() || socket_.state() != QAbstractSocket::ConnectedState) {
                const QByteArray rest = socket_.readAll();
                reader_.Append(std::string_view(rest.constData(), std::size_t(rest.size())));
                return reader_.Next();
            }
            socket_.waitForReadyRead(50);
            const QByteArray bytes = socket_.read(qint64(reader_.Room()));
            reader_.Append(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        }
    }
    // Closed by the server, as far as the events processed so far tell.
    bool Closed() const { return socket_.state() != QAbstractSocket::ConnectedState; }
    bool ClosedWithin(int ms) {
        QDeadlineTimer deadline(ms);
        while (socket_.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
            socket_.waitForReadyRead(50);
            socket_.readAll();
        }
        return socket_.state() != QAbstractSocket::ConnectedState;
    }

private:
    int seat_;
    lan::Bytes proof_;
    QTcpSocket socket_;
    tour::FrameReader reader_{true};
};

// The table as the referee holds it, to know whose step is due.
struct Mirror {
    NullView view;
    Table table{view};
    Mirror() {
        GameState& g = table.g;
        g.NetworkMode = 1;
        g.NetSeat = 1;
        g.NetClients = 2;
        g.PlayerSlot = SlotTournament;
        g.AllComputer = 1;
    }
    bool Deal(const lan::Bytes& frame) {
        const auto deal = tour::DecodeDealFrame(frame);
        return deal && lan::PerformDeal(table, *deal, !table.g.GameOn) == lan::Verdict::Performed;
    }
    int Speaker() const { return tour::TourSeatOfOwnSeat(1, SeatAsked(table.g.Phase)); }
    lan::Bytes Pass() {
        lan::GameMessage m;
        m.op = lan::OpCode::Declaration;
        m.value = BidNone;
        m.sender = Speaker();
        m.answer = lan::Answer::Person;
        const lan::Bytes frame = tour::StepFrame(m, m.sender);
        lan::PerformGameMessage(table, m, lan::Reader{false, m.sender, true});
        return frame;
    }
};

class Tournament : public ::testing::Test {
protected:
    void Start(const QStringList& arguments = {}) {
        server = std::make_unique<ClubServer>(arguments);
        ASSERT_TRUE(server->started()) << server->failure().toStdString();
        for (const QString& nick : Nicks) ASSERT_EQ(Register(*server, nick, Password).body, "ok");
    }
    // All four seats of `table` taken in order and connected; each has had its deal.
    void SeatFour(int table, std::array<std::unique_ptr<RawSeat>, 4>& seats, Mirror& mirror) {
        const quint16 port = PortOf(*server, table);
        ASSERT_NE(port, 0);
        for (int s = 1; s <= 4; ++s) {
            ASSERT_EQ(TakeSeat(*server, table, s, 1, Nicks[s - 1], Password).body, "ok") << s;
            seats[s - 1] = std::make_unique<RawSeat>(port, s, ProofOf(Nicks[s - 1], table, s));
            ASSERT_TRUE(seats[s - 1]->Connected());
            seats[s - 1]->Connect();
        }
        lan::Bytes deal;
        for (int s = 1; s <= 4; ++s) {
            const auto frame = seats[s - 1]->Next();
            ASSERT_TRUE(frame) << "seat " << s << " got no deal";
            ASSERT_EQ(frame->size(), tour::DealFrameLength);
            if (s > 1) {
                EXPECT_EQ(*frame, deal);
            }
            deal = *frame;
        }
        ASSERT_TRUE(mirror.Deal(deal));
    }
    // Four headless players take the seats of `table` from 127.0.0.1 and play a whole game;
    // `beforeConnecting` runs once the seats are taken.
    void PlayWholeGame(int table, std::array<std::unique_ptr<TourBot>, 4>& bots,
                       const std::function<void()>& beforeConnecting = {}) {
        const quint16 port = PortOf(*server, table);
        ASSERT_NE(port, 0);
        for (int s = 1; s <= 4; ++s) ASSERT_EQ(TakeSeat(*server, table, s, 1, Nicks[s - 1], Password).body, "ok");
        if (beforeConnecting) beforeConnecting();
        for (int s = 1; s <= 4; ++s) {
            bots[s - 1] = std::make_unique<TourBot>(s);
            bots[s - 1]->Attach(lan::TcpLink::ConnectTo(QStringLiteral("127.0.0.1"), port), ProofOf(Nicks[s - 1], table, s));
        }
        const auto over = [&] {
            for (const auto& b : bots) {
                if (!b->outOfStep.empty() || b->lost || b->leftSeat || b->timedOutSeat) return true;
            }
            return bots[0]->client.ConnectionState() == lan::TournamentClient::State::Finished && bots[1]->ended &&
                   bots[2]->ended && bots[3]->ended;
        };
        ASSERT_TRUE(WaitUntil(over, 120000)) << "deals " << bots[0]->scoresByDeal.size();
        for (const auto& b : bots) {
            SCOPED_TRACE(b->seat);
            EXPECT_TRUE(b->outOfStep.empty()) << b->outOfStep;
            EXPECT_FALSE(b->lost);
            EXPECT_EQ(b->leftSeat, 0);
            EXPECT_EQ(b->timedOutSeat, 0);
            ASSERT_EQ(b->scoresByDeal.size(), std::size_t(tour::Deals));
            EXPECT_EQ(b->scoresByDeal, bots[0]->scoresByDeal);
            EXPECT_EQ(b->handsByDeal, bots[0]->handsByDeal);
        }
    }
    std::unique_ptr<ClubServer> server;
};

TEST_F(Tournament, DirectoryServerInfoAndTheEmptyTables) {
    Start({"--tournament-welcome", "Good luck at the tables"});
    const Reply directory = server->get("/directory");
    EXPECT_TRUE(directory.body.contains("#TourPath=http://127.0.0.1:" + QByteArray::number(server->port()) + "/tournament.php#"));
    EXPECT_EQ(Unled(Words(server->post("/tournament.php", ListBody({{"serverinforead", "0"}, {"gid", "4"}})).body)),
              QStringList({"Y", "Good_luck_at_the_tables"}));
    const QList<QStringList> rows = Tables(*server);
    ASSERT_EQ(rows.size(), 10);
    const quint16 base = quint16(rows[9].value(2).toUInt() - 1);
    for (int i = 0; i < 10; ++i) {
        const int n = 10 - i;
        SCOPED_TRACE(n);
        ASSERT_EQ(rows[i].size(), 38);
        EXPECT_EQ(rows[i].mid(0, 6), QStringList({QString::number(n), "127.0.0.1", QString::number(base + n), "4", "0", "open0"}));
        for (int s = 0; s < 4; ++s) EXPECT_EQ(rows[i].mid(6 + 8 * s, 8), QStringList({"X", "0", "0", "0", "X", "X", "M", "X"}));
    }
    EXPECT_EQ(OwnStats(*server, "Anna"), QStringList({"-1", "0", "0"}));
    EXPECT_TRUE(TopTen(*server, "s").isEmpty());
    EXPECT_EQ(Place(*server, "r", "rating1", 1000), 1);
    // The script refuses what the lobby never sends.
    EXPECT_EQ(server->post("/tournament.php", ListBody({{"readtable410", ""}, {"gid", "5"}})).status, 400);
    EXPECT_EQ(TakeSeat(*server, 11, 1, 1, "Anna", Password).status, 400);
    EXPECT_EQ(TakeSeat(*server, 1, 1, 7, "Anna", Password).status, 400);
    EXPECT_EQ(server->get("/tournament.php").status, 405);
}

TEST_F(Tournament, SeatsAreTakenInOrderByTheirOwnMembers) {
    Start();
    struct Step {
        const char* what;
        int table, seat, can;
        QString nick, pw;
        QByteArray answer;
    };
    const std::vector<Step> steps = {
        {"seat 2 before seat 1", 3, 2, 1, "Anna", Password, "no"},
        {"a wrong password", 3, 1, 1, "Anna", "wrong99", "no"},
        {"seat 1", 3, 1, 1, "Anna", Password, "ok"},
        {"the same seat again", 3, 1, 1, "Boris", Password, "is"},
        {"a second seat of one member", 3, 2, 1, "Anna", Password, "no"},
        {"a seat elsewhere while holding one", 5, 1, 1, "Anna", Password, "no"},
        {"seat 2", 3, 2, 1, "Boris", Password, "ok"},
        {"leaving another member's seat", 3, 1, 2, "Boris", Password, "no"},
        {"leaving the own seat with a wrong password", 3, 2, 2, "Boris", "wrong99", "no"},
        {"leaving the own seat", 3, 2, 2, "Boris", Password, "ok"},
        {"leaving a free seat", 3, 2, 2, "Boris", Password, "ok"},
        {"seat 2 again", 3, 2, 1, "Vera", Password, "ok"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(TakeSeat(*server, s.table, s.seat, s.can, s.nick, s.pw).body, s.answer) << s.what;
    }
    EXPECT_EQ(Seat(*server, 3, 1), QStringList({"Anna", "0", "0", "1000", "Russia", "Moscow", "M", "127.0.0.1"}));
    EXPECT_EQ(Seat(*server, 3, 2).value(0), "Vera");
    const QList<QStringList> rows = Tables(*server);
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[7].value(0), "3");
    EXPECT_EQ(rows[7].value(3), "2");  // free seats
    EXPECT_EQ(rows[7].value(6), "Anna");
    EXPECT_EQ(rows[7].value(14), "Vera");
    // A seat not connected may be cleared by another member (the lobby clears the seats above its
    // own), also with the form digit 3; a connected one only by its holder.
    RawSeat anna(PortOf(*server, 3), 1, ProofOf("Anna", 3, 1));
    ASSERT_TRUE(anna.Connected());
    anna.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Tables(*server).value(7).value(5) == "open1"; }, 10000));
    EXPECT_EQ(TakeSeat(*server, 3, 1, 0, "Boris", Password).body, "no");
    EXPECT_EQ(TakeSeat(*server, 3, 2, 0, "Boris", Password, "3").body, "ok");
    EXPECT_EQ(Seat(*server, 3, 2).value(0), "X");
    EXPECT_EQ(Seat(*server, 3, 1).value(0), "Anna");
    EXPECT_EQ(TakeSeat(*server, 3, 1, 0, "Anna", Password).body, "ok");
    EXPECT_EQ(Seat(*server, 3, 1).value(0), "X");
}

// A seat taken but never connected is freed after the wait.
TEST_F(Tournament, UnconnectedSeatsAreFreed) {
    Start({"--tournament-seat-wait-ms", "400"});
    ASSERT_EQ(TakeSeat(*server, 2, 1, 1, "Anna", Password).body, "ok");
    EXPECT_TRUE(WaitUntil([&] { return Seat(*server, 2, 1).value(0) == "X"; }, 10000));
    EXPECT_EQ(TakeSeat(*server, 2, 1, 1, "Boris", Password).body, "ok");
}

// A connection that names a seat not taken from its address, another seat than its own, no seat,
// sends anything but "connect" first, or nothing at all, is closed; the holder connects (here
// without a proof, as an older program: its seat is the only one of the table from its address).
TEST_F(Tournament, StrangersAreClosed) {
    Start();
    const quint16 port = PortOf(*server, 2);
    RawSeat nobody(port, 1);
    ASSERT_TRUE(nobody.Connected());
    nobody.Connect();
    EXPECT_TRUE(nobody.ClosedWithin(5000));
    ASSERT_EQ(TakeSeat(*server, 2, 1, 1, "Anna", Password).body, "ok");
    RawSeat chatty(port, 1);
    ASSERT_TRUE(chatty.Connected());
    chatty.Send(tour::ChatFrame("hello", 1));
    EXPECT_TRUE(chatty.ClosedWithin(5000));
    RawSeat wrongSeat(port, 2);
    ASSERT_TRUE(wrongSeat.Connected());
    wrongSeat.Connect();
    EXPECT_TRUE(wrongSeat.ClosedWithin(5000));
    RawSeat noSeat(port, 0);
    ASSERT_TRUE(noSeat.Connected());
    noSeat.Send(tour::ConnectFrame(0));
    EXPECT_TRUE(noSeat.ClosedWithin(5000));
    RawSeat silent(port, 1);
    ASSERT_TRUE(silent.Connected());
    EXPECT_TRUE(silent.ClosedWithin(10000));
    EXPECT_EQ(Tables(*server).value(8).value(5), "open0");
    RawSeat anna(port, 1);
    ASSERT_TRUE(anna.Connected());
    anna.Connect();
    EXPECT_TRUE(WaitUntil([&] { return Tables(*server).value(8).value(5) == "open1"; }, 10000));
}

// Frames are whole 50 bytes however TCP cuts them: in one write, split over several, joined.
TEST_F(Tournament, FramesSplitAndJoinedAreRelayedWhole) {
    Start();
    std::array<std::unique_ptr<RawSeat>, 4> seats;
    Mirror mirror;
    ASSERT_NO_FATAL_FAILURE(SeatFour(1, seats, mirror));
    // Split in three writes.
    int speaker = mirror.Speaker();
    lan::Bytes pass = mirror.Pass();
    seats[speaker - 1]->Send(pass.substr(0, 7));
    QThread::msleep(30);
    seats[speaker - 1]->Send(pass.substr(7, 30));
    QThread::msleep(30);
    seats[speaker - 1]->Send(pass.substr(37));
    for (int s = 1; s <= 4; ++s) {
        if (s == speaker) continue;
        EXPECT_EQ(seats[s - 1]->Next(), pass) << "seat " << s;
    }
    // Two frames in one write: the next pass and a chat line.
    speaker = mirror.Speaker();
    pass = mirror.Pass();
    const lan::Bytes chat = tour::ChatFrame("hi all", speaker);
    seats[speaker - 1]->Send(pass + chat);
    for (int s = 1; s <= 4; ++s) {
        if (s == speaker) continue;
        EXPECT_EQ(seats[s - 1]->Next(), pass) << "seat " << s;
        EXPECT_EQ(seats[s - 1]->Next(), chat) << "seat " << s;
    }
}

// Forged, out-of-turn and garbage frames are not relayed; the fifth refused frame loses the seat.
TEST_F(Tournament, ACheatIsNotRelayedAndLosesItsSeat) {
    Start();
    std::array<std::unique_ptr<RawSeat>, 4> seats;
    Mirror mirror;
    ASSERT_NO_FATAL_FAILURE(SeatFour(4, seats, mirror));
    // While the table plays, nobody leaves or clears a seat through the script.
    EXPECT_EQ(TakeSeat(*server, 4, 2, 2, Nicks[1], Password).body, "no");
    EXPECT_EQ(TakeSeat(*server, 4, 3, 0, Nicks[2], Password).body, "no");
    EXPECT_EQ(Tables(*server).value(6).value(5), "play");
    const int speaker = mirror.Speaker();
    const int cheat = speaker % 4 + 1;
    lan::GameMessage m;
    m.op = lan::OpCode::Declaration;
    m.value = BidNone;
    m.answer = lan::Answer::Person;
    m.sender = speaker;
    seats[cheat - 1]->Send(tour::StepFrame(m, speaker));  // the speaker's pass, forged
    m.sender = cheat;
    seats[cheat - 1]->Send(tour::StepFrame(m, cheat));  // its own pass, out of turn
    seats[cheat - 1]->Send(tour::Frame("h91", cheat));  // a card before trick play
    // The speaker's honest pass is the next frame everybody sees.
    const lan::Bytes pass = mirror.Pass();
    seats[speaker - 1]->Send(pass);
    for (int s = 1; s <= 4; ++s) {
        if (s == speaker || s == cheat) continue;
        EXPECT_EQ(seats[s - 1]->Next(), pass) << "seat " << s;
    }
    // Two frames of garbage make five refused.
    seats[cheat - 1]->Send(QByteArray(100, 'Z'));
    for (int s = 1; s <= 4; ++s) {
        if (s == cheat) continue;
        const auto frame = seats[s - 1]->Next();
        ASSERT_TRUE(frame) << "seat " << s;
        EXPECT_EQ(*frame, tour::LeftFrame(cheat)) << "seat " << s;
        EXPECT_TRUE(seats[s - 1]->ClosedWithin(5000));
    }
    // The game counted: the cheat lost to the other three.
    ASSERT_TRUE(WaitUntil([&] { return OwnStats(*server, Nicks[cheat - 1]).value(2) == "1"; }, 5000));
    EXPECT_LT(OwnStats(*server, Nicks[cheat - 1]).value(1).toInt(), 1000);
    EXPECT_GT(OwnStats(*server, Nicks[speaker - 1]).value(1).toInt(), 1000);
    EXPECT_EQ(Tables(*server).value(6).value(3), "4");  // table 4 free again
}

// A seat that does not act in time loses: the other three get "TOut" with its digit.
TEST_F(Tournament, ASeatThatStopsAnsweringLosesOnTime) {
    Start({"--tournament-clock-ms", "3000"});
    std::array<std::unique_ptr<RawSeat>, 4> seats;
    Mirror mirror;
    ASSERT_NO_FATAL_FAILURE(SeatFour(6, seats, mirror));
    const int first = mirror.Speaker();
    const lan::Bytes pass = mirror.Pass();
    seats[first - 1]->Send(pass);
    const int late = mirror.Speaker();
    for (int s = 1; s <= 4; ++s) {
        if (s == first) continue;
        EXPECT_EQ(seats[s - 1]->Next(), pass);
    }
    for (int s = 1; s <= 4; ++s) {
        if (s == late) continue;
        const auto frame = seats[s - 1]->Next(10000);
        ASSERT_TRUE(frame) << "seat " << s;
        EXPECT_EQ(*frame, tour::TimeOutFrame(late)) << "seat " << s;
        EXPECT_EQ(tour::SenderOf(*frame), late);
    }
    ASSERT_TRUE(WaitUntil([&] { return OwnStats(*server, Nicks[late - 1]).value(2) == "1"; }, 5000));
    EXPECT_EQ(OwnStats(*server, Nicks[late - 1]).value(1), "984");
}

// Four headless players over real sockets play a whole game: every table agrees after every deal,
// the figures count the game.
TEST_F(Tournament, FourPlayersPlayAWholeGame) {
    // The headless players act at once, far faster than people: they may.
    Start({"--tournament-clock-ms", "20000", "--tournament-frame-rate", "100000"});
    const int table = 7;
    std::array<std::unique_ptr<TourBot>, 4> bots;
    ASSERT_NO_FATAL_FAILURE(PlayWholeGame(table, bots));
    const std::array<std::int32_t, 4> finalScores = bots[0]->scoresByDeal.back();
    // The figures: each member's score is its game score, one game each, the ratings sum to 4000
    // but for rounding, and the top ten and places follow.
    ASSERT_TRUE(WaitUntil([&] { return OwnStats(*server, Nicks[3]).value(2) == "1"; }, 5000));
    qint64 ratings = 0;
    std::array<qint64, 4> ratingOf{};
    for (int s = 1; s <= 4; ++s) {
        const QStringList stats = OwnStats(*server, Nicks[s - 1]);
        EXPECT_EQ(stats.value(0), QString::number(finalScores[s - 1])) << Nicks[s - 1].toStdString();
        EXPECT_EQ(stats.value(2), "1");
        ratingOf[s - 1] = stats.value(1).toLongLong();
        ratings += ratingOf[s - 1];
    }
    EXPECT_NEAR(double(ratings), 4000.0, 2.0);
    const QList<QStringList> top = TopTen(*server, "s");
    ASSERT_EQ(top.size(), 4);
    const auto best = std::max_element(finalScores.begin(), finalScores.end()) - finalScores.begin();
    EXPECT_EQ(top[0].value(0), "1");
    EXPECT_EQ(top[0].value(5), QString::number(finalScores[best]));
    for (int i = 1; i < 4; ++i) EXPECT_GE(top[i - 1].value(5).toLongLong(), top[i].value(5).toLongLong());
    EXPECT_EQ(Place(*server, "s", "score1", finalScores[best]), 1);
    EXPECT_EQ(Place(*server, "k", "kon1", 1), 1);
    EXPECT_EQ(TopTen(*server, "k").size(), 4);
    const QList<QStringList> rows = Tables(*server);
    EXPECT_EQ(rows.value(10 - table).value(3), "4");   // free again
    EXPECT_EQ(rows.value(10 - table).value(4), "30");  // deals of the last game
    // A seat taken now shows the member's new figures.
    ASSERT_EQ(TakeSeat(*server, table, 1, 1, Nicks[0], Password).body, "ok");
    EXPECT_EQ(Seat(*server, table, 1).mid(1, 3),
              QStringList({QString::number(finalScores[0]), "1", QString::number(ratingOf[0])}));
}

// Nine chat lines in one write: the burst is relayed, the rest dropped, and the seat plays on.
TEST_F(Tournament, AFastChatKeepsTheSeat) {
    Start();
    std::array<std::unique_ptr<RawSeat>, 4> seats;
    Mirror mirror;
    ASSERT_NO_FATAL_FAILURE(SeatFour(2, seats, mirror));
    const int chatter = mirror.Speaker() % 4 + 1;
    QByteArray lines;
    for (int i = 1; i <= 9; ++i) lines += QByteArray::fromStdString(tour::ChatFrame("line " + std::to_string(i), chatter));
    seats[chatter - 1]->Send(lines);
    for (int s = 1; s <= 4; ++s) {
        if (s == chatter) continue;
        for (int line = 1; line <= int(server::TournamentReferee::ChatBurst); ++line) {
            const auto frame = seats[s - 1]->Next();
            ASSERT_TRUE(frame) << "seat " << s << " line " << line;
            EXPECT_EQ(tour::ChatTextOf(*frame), "line " + std::to_string(line)) << "seat " << s;
        }
    }
    // The game goes on with the chatter in it: the next frame after the burst is the speaker's pass.
    const int speaker = mirror.Speaker();
    const lan::Bytes pass = mirror.Pass();
    seats[speaker - 1]->Send(pass);
    for (int s = 1; s <= 4; ++s) {
        if (s == speaker) continue;
        EXPECT_EQ(seats[s - 1]->Next(), pass) << "seat " << s;
    }
    EXPECT_EQ(Tables(*server).value(8).value(5), "play");
}

// Idle sockets, from the holders' own address or from elsewhere, at one table or at all ten, do not
// keep the four holders from connecting and playing a whole game.
TEST_F(Tournament, IdleSocketsDoNotKeepTheHoldersOut) {
    Start({"--tournament-clock-ms", "20000", "--tournament-frame-rate", "100000"});
    const int table = 7;
    struct Case {
        const char* what;
        int tables;
        QString from;
        int mayWait;  // idle sockets the table lets wait for their connect (the holders' seats there)
    } cases[] = {
        {"20 from the holders' own address", 1, "127.0.0.1", 4},
        {"20 from an address without a seat", 1, "127.0.0.9", 0},
        {"200 over all ten tables", 10, "127.0.0.1", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<RawSeat>> idle;
        std::array<std::unique_ptr<TourBot>, 4> bots;
        ASSERT_NO_FATAL_FAILURE(PlayWholeGame(table, bots, [&] {
            for (int n = c.tables == 1 ? table : 1; n <= (c.tables == 1 ? table : 10); ++n) {
                const quint16 port = PortOf(*server, n);
                for (int i = 0; i < 20; ++i) idle.push_back(std::make_unique<RawSeat>(port, 1, lan::Bytes(), c.from));
            }
            // Connected, or already closed by the server: either way the table has seen it.
            for (const auto& socket : idle) socket->Connected();
            // All but the holders' few are closed at once, well before a waiting connection's time.
            const auto closed = [&] {
                return int(std::count_if(idle.begin(), idle.end(), [](const auto& socket) { return socket->Closed(); }));
            };
            EXPECT_TRUE(WaitUntil([&] { return closed() >= int(idle.size()) - c.mayWait; }, 2000)) << closed();
        }));
        for (const auto& socket : idle) EXPECT_TRUE(socket->ClosedWithin(10000));
        ASSERT_TRUE(WaitUntil([&] { return Tables(*server).value(10 - table).value(3) == "4"; }, 5000));
    }
}

// The connect proves the seat: a second socket from the holders' address takes no seat with another
// seat's proof, a wrong one or none; the right proof wins over any earlier connection of its seat.
TEST_F(Tournament, TheConnectMustProveTheSeat) {
    Start();
    const int table = 5;
    const quint16 port = PortOf(*server, table);
    for (int s = 1; s <= 4; ++s) ASSERT_EQ(TakeSeat(*server, table, s, 1, Nicks[s - 1], Password).body, "ok");
    const auto connected = [&] { return Tables(*server).value(10 - table).value(5); };
    const struct {
        const char* what;
        lan::Bytes proof;
    } refused[] = {
        {"none, with other seats taken from the address", {}},
        {"a wrong password's", tour::SeatProof("Boris", "wrong99", table, 2)},
        {"another seat's", ProofOf(Nicks[2], table, 3)},
        {"another table's", ProofOf(Nicks[1], table + 1, 2)},
    };
    for (const auto& c : refused) {
        RawSeat thief(port, 2, c.proof);
        ASSERT_TRUE(thief.Connected()) << c.what;
        thief.Connect();
        EXPECT_TRUE(thief.ClosedWithin(5000)) << c.what;
    }
    EXPECT_EQ(connected(), "open0");
    RawSeat first(port, 2, ProofOf(Nicks[1], table, 2));
    ASSERT_TRUE(first.Connected());
    first.Connect();
    ASSERT_TRUE(WaitUntil([&] { return connected() == "open1"; }, 5000));
    RawSeat again(port, 2, ProofOf(Nicks[1], table, 2));
    ASSERT_TRUE(again.Connected());
    again.Connect();
    EXPECT_TRUE(first.ClosedWithin(5000)) << "the newer proven connection holds the seat";
    EXPECT_FALSE(again.ClosedWithin(300));
    EXPECT_EQ(connected(), "open1");

    // A member alone at its address may connect without a proof (an older program), until the
    // proof comes; a right proof from an address without a seat is closed at once.
    const int other = 6;
    const quint16 otherPort = PortOf(*server, other);
    const QString home = "127.0.0.5";
    ASSERT_EQ(TakeSeat(*server, other, 1, 1, Nicks[4], Password, "4", home).body, "ok");
    RawSeat elsewhere(otherPort, 1, ProofOf(Nicks[4], other, 1), "127.0.0.6");
    ASSERT_TRUE(elsewhere.Connected());
    EXPECT_TRUE(elsewhere.ClosedWithin(5000));
    RawSeat unproven(otherPort, 1, {}, home);
    ASSERT_TRUE(unproven.Connected());
    unproven.Connect();
    ASSERT_TRUE(WaitUntil([&] { return Tables(*server).value(10 - other).value(5) == "open1"; }, 5000));
    RawSeat secondUnproven(otherPort, 1, {}, home);
    ASSERT_TRUE(secondUnproven.Connected());
    secondUnproven.Connect();
    EXPECT_TRUE(secondUnproven.ClosedWithin(5000)) << "the seat is connected";
    RawSeat proven(otherPort, 1, ProofOf(Nicks[4], other, 1), home);
    ASSERT_TRUE(proven.Connected());
    proven.Connect();
    EXPECT_TRUE(unproven.ClosedWithin(5000));
    EXPECT_FALSE(proven.ClosedWithin(300));
    EXPECT_EQ(Tables(*server).value(10 - other).value(5), "open1");
}

// A seat's address is shown only to a requester at that address, "X" to anyone else, in the same
// shape; the lobby's same-address check (its own address, as the club sees it, at a lower seat)
// still finds its own address.
TEST_F(Tournament, SeatAddressesAreShownOnlyAtTheirOwnAddress) {
    Start();
    const int table = 2;
    const QString annaHome = "127.0.0.3", borisHome = "127.0.0.4", stranger = "127.0.0.7";
    ASSERT_EQ(TakeSeat(*server, table, 1, 1, "Anna", Password, "4", annaHome).body, "ok");
    ASSERT_EQ(TakeSeat(*server, table, 2, 1, "Boris", Password, "4", borisHome).body, "ok");
    const struct {
        QString from, seat1, seat2;
    } views[] = {
        {annaHome, annaHome, "X"},
        {borisHome, "X", borisHome},
        {stranger, "X", "X"},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.from.toStdString());
        const QList<QStringList> rows = Tables(*server, v.from);
        ASSERT_EQ(rows.size(), 10);
        const QStringList row = rows[10 - table];
        ASSERT_EQ(row.size(), 38);
        EXPECT_EQ(row.mid(6, 8), QStringList({"Anna", "0", "0", "1000", "Russia", "Moscow", "M", v.seat1}));
        EXPECT_EQ(row.value(6 + 8 + 7), v.seat2);
        EXPECT_EQ(Seat(*server, table, 1, v.from).value(7), v.seat1);
        EXPECT_EQ(Seat(*server, table, 2, v.from).value(7), v.seat2);
        EXPECT_EQ(Seat(*server, table, 3, v.from), QStringList({"X", "0", "0", "0", "X", "X", "M", "X"}));
        // The lobby's check: the own address the club reports, met at a lower seat.
        const QString own = QString::fromLatin1(server->getFrom(v.from, "/get_ip.php").body);
        EXPECT_EQ(own, v.from);
        EXPECT_EQ(Seat(*server, table, 1, v.from).value(7) == own, v.from == annaHome);
    }
}

// A database of the schema before the tournament gains its figures at the next start.
TEST(TournamentSchema, AnOlderDatabaseGainsTheTournamentFigures) {
    auto first = std::make_unique<ClubServer>();
    ASSERT_TRUE(first->started()) << first->failure().toStdString();
    ASSERT_EQ(Register(*first, "Anna", Password).body, "ok");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(UsingPostgres() ? "QPSQL" : "QSQLITE", "tournament-schema");
        db.setDatabaseName(UsingPostgres() ? qEnvironmentVariable("PGDATABASE") : first->sqliteFile());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const char* sql : {"DROP TABLE tour_stats", "UPDATE schema_version SET version = 2"}) {
            ASSERT_TRUE(query.exec(sql)) << sql;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("tournament-schema");
    auto later = ClubServer::OnSameDatabase(*first);
    first.reset();
    ASSERT_TRUE(later->started()) << later->failure().toStdString();
    EXPECT_EQ(OwnStats(*later, "Anna"), QStringList({"-1", "0", "0"}));
    EXPECT_EQ(TakeSeat(*later, 1, 1, 1, "Anna", Password).body, "ok");
    EXPECT_EQ(Seat(*later, 1, 1).mid(0, 4), QStringList({"Anna", "0", "0", "1000"}));
}

}  // namespace
