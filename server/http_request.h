#pragma once
// HTTP/1.1 requests out of a byte stream, with no socket in sight: bytes go in as they arrive, whole
// requests come out. Everything it keeps is bounded: the head, the number of headers and the body
// (by Content-Length only; a chunked body is refused). A client that sends anything out of shape gets
// a status to answer with and the connection is closed after it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <optional>

namespace vardle::server {

struct HttpRequest {
    QByteArray method;  // "GET", "POST", ... as sent
    QByteArray target;  // the request target, e.g. "/account.php"
    QList<QPair<QByteArray, QByteArray>> headers;  // names as sent, values trimmed
    QByteArray body;
    bool keepAlive = true;  // HTTP/1.1 without "Connection: close", or 1.0 with keep-alive

    // The value of the last header of that name (any case); empty when none.
    QByteArray header(const QByteArray& name) const;
    // The path of the target, percent-decoded; empty when the target is not an absolute path.
    QString path() const;
};

struct HttpLimits {
    qsizetype mostHeadBytes = 16 * 1024;  // request line and headers
    int mostHeaders = 64;
    qsizetype mostBodyBytes = 144 * 1024;
};

class HttpRequestReader {
public:
    explicit HttpRequestReader(HttpLimits limits = {}) : limits_(limits) {}

    void append(const char* data, qsizetype size);
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }

    enum class Outcome { NeedMore, Ready, Refused };
    struct Result {
        Outcome outcome = Outcome::NeedMore;
        HttpRequest request;  // with Ready
        int status = 0;       // with Refused: 400, 413, 431, 501 or 505
    };
    // The next whole request, if its bytes are all here. After a refusal the reader stays refused.
    Result next();

    // Room left before the reader holds all it may: the caller reads no more than this.
    qsizetype room() const;
    // Some bytes of a request not yet whole are here (for the header time-out).
    bool midRequest() const { return !buffer_.isEmpty(); }
    // The head of the request under way is whole and asked for "100-continue", not yet answered.
    bool wantsContinue();

private:
    struct Head {
        HttpRequest request;
        qsizetype bodyBytes = 0;
        bool expectsContinue = false;
    };
    std::optional<int> parseHead(const QByteArray& head, Head* out) const;

    HttpLimits limits_;
    QByteArray buffer_;
    std::optional<Head> head_;  // parsed, waiting for its body
    bool continueAnswered_ = false;
    int refusedWith_ = 0;
};

}  // namespace vardle::server
