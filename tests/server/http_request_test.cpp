// The club server's request reader alone: whole requests out of bytes split and joined any way, and
// a refusal (with its status) for everything out of shape or over a limit.
#include <gtest/gtest.h>

#include "server/http_request.h"
#include "server/throttle.h"

namespace vardle::server {
namespace {

using Outcome = HttpRequestReader::Outcome;

// The body "label1=0" is exactly the 8 bytes that Content-Length declares, so the reader must stop
// right after it and leave whatever follows for the next request.
const QByteArray Post = "POST /account.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8\r\n\r\nlabel1=0";
// No Content-Length here, so the request ends at the blank line and its body is empty.
const QByteArray Get = "GET /photos/Bob.jpg HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Pieces of 1 byte, 7 bytes and the whole stream at once: the first two cut through request lines,
// headers and the body, and the last hands over all three requests in a single append.
TEST(HttpRequestReader, ReadsRequestsSplitAtEveryByteAndJoined) {
    const QByteArray stream = Post + Get + Post;
    for (qsizetype piece : {qsizetype(1), qsizetype(7), stream.size()}) {
        HttpRequestReader reader;
        QList<HttpRequest> read;
        // When fewer than `piece` bytes remain, mid() returns only those, so the last piece may be
        // short.
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            // next() is drained after every append because one append can complete several
            // requests. An append that stops inside a request yields NeedMore, which ends the
            // loop.
            for (auto r = reader.next(); r.outcome == Outcome::Ready; r = reader.next()) read.append(r.request);
        }
        ASSERT_EQ(read.size(), 3) << "piece " << piece;
        EXPECT_EQ(read[0].method, "POST");
        EXPECT_EQ(read[0].path(), "/account.php");
        EXPECT_EQ(read[0].body, "label1=0");
        EXPECT_EQ(read[1].method, "GET");
        EXPECT_EQ(read[1].target, "/photos/Bob.jpg");
        EXPECT_TRUE(read[1].body.isEmpty());
        EXPECT_EQ(read[2].body, "label1=0");
        // After the last body byte the reader holds nothing half read, so a connection closed here
        // loses no request.
        EXPECT_FALSE(reader.midRequest());
    }
}

// HTTP/1.1 stays open unless it says Connection: close, and HTTP/1.0 closes unless it says
// Keep-Alive. The 1.0 cases also show that a 1.0 request is taken without a Host header.
TEST(HttpRequestReader, KeepsAliveAsTheVersionAndConnectionSay) {
    const struct {
        QByteArray head;
        bool keepAlive;
    } cases[] = {
        {"GET / HTTP/1.1\r\nHost: a\r\n\r\n", true},
        {"GET / HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n", false},
        {"GET / HTTP/1.0\r\n\r\n", false},
        {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
    };
    for (const auto& c : cases) {
        HttpRequestReader reader;
        reader.append(c.head);
        const auto r = reader.next();
        ASSERT_EQ(r.outcome, Outcome::Ready) << c.head.constData();
        EXPECT_EQ(r.request.keepAlive, c.keepAlive) << c.head.constData();
    }
}

TEST(HttpRequestReader, HeadersAreFoundInAnyCaseAndPathsDecoded) {
    HttpRequestReader reader;
    reader.append("GET /musik/a%20b.mp3?x=1 HTTP/1.1\r\nhost:  club.example \r\nX-Forwarded-For: 10.0.0.1\r\n\r\n");
    const auto r = reader.next();
    ASSERT_EQ(r.outcome, Outcome::Ready);
    // The name is matched without regard to case, and the value loses the spaces around it: "
    // club.example " comes back as "club.example".
    EXPECT_EQ(r.request.header("Host"), "club.example");
    EXPECT_EQ(r.request.header("x-forwarded-for"), "10.0.0.1");
    // path() drops everything from '?' onward and percent-decodes the rest, so %20 becomes a
    // space.
    EXPECT_EQ(r.request.path(), "/musik/a b.mp3");
}

TEST(HttpRequestReader, RefusesWhatIsOutOfShapeOrTooLarge) {
    // Judging by the cases below: a head of at most 256 bytes (300 refused 431), at most 4 headers
    // (Host plus A to D is refused 431) and a body of at most 64 bytes (65 refused 413). A length
    // too large to read at all is refused 400 as malformed, not 413.
    const HttpLimits limits{256, 4, 64};
    const struct {
        const char* what;
        QByteArray bytes;
        int status;
    } cases[] = {
        {"no version", "GET /\r\nHost: a\r\n\r\n", 400},
        {"unknown version", "GET / HTTP/2.0\r\nHost: a\r\n\r\n", 505},
        {"not HTTP", "GET / SPDY\r\n\r\n", 400},
        {"bare line feeds", "GET / HTTP/1.1\nHost: a\n\r\n\r\n", 400},
        {"no Host in 1.1", "GET / HTTP/1.1\r\n\r\n", 400},
        {"header without colon", "GET / HTTP/1.1\r\nHost: a\r\nBroken\r\n\r\n", 400},
        {"folded header", "GET / HTTP/1.1\r\nHost: a\r\n folded\r\n\r\n", 400},
        {"control byte in a value", "GET / HTTP/1.1\r\nHost: a\x01\r\n\r\n", 400},
        {"two lengths", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"signed length", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: -1\r\n\r\n", 400},
        {"chunked", "POST / HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"body over the limit", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 65\r\n\r\n", 413},
        {"huge length", "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 99999999999999\r\n\r\n", 400},
        {"too many headers", "GET / HTTP/1.1\r\nHost: a\r\nA: 1\r\nB: 2\r\nC: 3\r\nD: 4\r\n\r\n", 431},
        {"head over the limit, unfinished", "GET / HTTP/1.1\r\nHost: " + QByteArray(300, 'a'), 431},
        {"unknown expectation", "POST / HTTP/1.1\r\nHost: a\r\nExpect: magic\r\n\r\n", 417},
    };
    // A fresh reader for each case, so one refusal cannot carry over into the next.
    for (const auto& c : cases) {
        HttpRequestReader reader(limits);
        reader.append(c.bytes);
        const auto r = reader.next();
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        // A refused reader stays refused and takes nothing more.
        reader.append(Get);
        EXPECT_EQ(reader.next().outcome, Outcome::Refused) << c.what;
        // room() of 0 tells the caller to read nothing more from the socket.
        EXPECT_EQ(reader.room(), 0) << c.what;
    }
}

TEST(HttpRequestReader, RoomBoundsWhatIsRead) {
    const HttpLimits limits{256, 8, 64};
    HttpRequestReader reader(limits);
    // Before any byte arrives, room is 260, four more than the head limit of 256.
    EXPECT_EQ(reader.room(), 260);
    reader.append("POST / HTTP/1.1\r\nHost: a\r\nContent-Length: 10\r\n\r\n");
    EXPECT_EQ(reader.next().outcome, Outcome::NeedMore);
    // Once the head is parsed, room shrinks to the 10 body bytes still owed.
    EXPECT_EQ(reader.room(), 10);  // the body, and not a byte of the next request
    reader.append("0123456789");
    EXPECT_EQ(reader.room(), 0);
    EXPECT_EQ(reader.next().outcome, Outcome::Ready);
}

TEST(HttpRequestReader, AnswersContinueOnceWhenTheBodyIsAwaited) {
    HttpRequestReader reader;
    reader.append("POST /photo-upload HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: 3\r\n\r\n");
    // wantsContinue() turns true only after next() has parsed a head carrying Expect: 100-continue
    // while the body is still missing. It answers true a single time, so the interim reply is sent
    // once.
    EXPECT_FALSE(reader.wantsContinue());  // the head is not read yet
    EXPECT_EQ(reader.next().outcome, Outcome::NeedMore);
    EXPECT_TRUE(reader.wantsContinue());
    EXPECT_FALSE(reader.wantsContinue());
    reader.append("abc");
    const auto r = reader.next();
    ASSERT_EQ(r.outcome, Outcome::Ready);
    EXPECT_EQ(r.request.body, "abc");
}

// IPv4 and IPv4-mapped addresses are kept whole. A native IPv6 address is keyed by its /64
// network, so one host's many addresses count as one caller. Text that is no address passes
// through unchanged.
TEST(CallerKey, CountsAnIpv6CallerByItsNetwork) {
    const struct {
        const char* address;
        const char* key;
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"::ffff:203.0.113.7", "::ffff:203.0.113.7"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases) EXPECT_EQ(CallerKey(c.address), c.key) << c.address;
}

}  // namespace
}  // namespace vardle::server
