#include "server/http_request.h"

#include <QUrl>

namespace vardle::server {

namespace {

constexpr char HeadEnd[] = "\r\n\r\n";

bool IsTokenChar(char c) {
    if (c >= 'a' && c <= 'z') return true;
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= '0' && c <= '9') return true;
    for (char allowed : QByteArrayView("!#$%&'*+-.^_`|~")) {
        if (c == allowed) return true;
    }
    return false;
}

bool IsToken(const QByteArray& text) {
    if (text.isEmpty()) return false;
    for (char c : text) {
        if (!IsTokenChar(c)) return false;
    }
    return true;
}

// Visible characters and spaces: no control byte may hide in a header value or a target.
bool IsFieldText(const QByteArray& text) {
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7F) return false;
    }
    return true;
}

std::optional<qsizetype> ContentLength(const QByteArray& value) {
    if (value.isEmpty() || value.size() > 12) return std::nullopt;
    qsizetype length = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        length = length * 10 + (c - '0');
    }
    return length;
}

}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const {
    QByteArray found;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) found = value;
    }
    return found;
}

QString HttpRequest::path() const {
    if (!target.startsWith('/')) return {};
    QByteArray raw = target;
    if (const qsizetype query = raw.indexOf('?'); query >= 0) raw.truncate(query);
    return QUrl::fromPercentEncoding(raw);
}

void HttpRequestReader::append(const char* data, qsizetype size) {
    if (refusedWith_ == 0) buffer_.append(data, size);
}

qsizetype HttpRequestReader::room() const {
    if (refusedWith_ != 0) return 0;
    const qsizetype whole = head_ ? head_->bodyBytes : limits_.mostHeadBytes + 4;
    return std::max<qsizetype>(0, whole - buffer_.size());
}

bool HttpRequestReader::wantsContinue() {
    if (!head_ || !head_->expectsContinue || continueAnswered_ || buffer_.size() >= head_->bodyBytes) return false;
    continueAnswered_ = true;
    return true;
}

HttpRequestReader::Result HttpRequestReader::next() {
    if (refusedWith_ != 0) return {Outcome::Refused, {}, refusedWith_};
    if (!head_) {
        // Empty lines between requests are allowed before a request line.
        while (buffer_.startsWith("\r\n")) buffer_.remove(0, 2);
        const qsizetype end = buffer_.indexOf(HeadEnd);
        if (end < 0) {
            if (buffer_.size() > limits_.mostHeadBytes) refusedWith_ = 431;
            return refusedWith_ ? Result{Outcome::Refused, {}, refusedWith_} : Result{};
        }
        if (end > limits_.mostHeadBytes) {
            refusedWith_ = 431;
            return {Outcome::Refused, {}, refusedWith_};
        }
        Head head;
        if (const std::optional<int> refusal = parseHead(buffer_.left(end), &head)) {
            refusedWith_ = *refusal;
            buffer_.clear();
            return {Outcome::Refused, {}, refusedWith_};
        }
        buffer_.remove(0, end + qsizetype(sizeof HeadEnd) - 1);
        head_ = std::move(head);
        continueAnswered_ = false;
    }
    if (buffer_.size() < head_->bodyBytes) return {};
    Result result{Outcome::Ready, std::move(head_->request), 0};
    result.request.body = buffer_.left(head_->bodyBytes);
    buffer_.remove(0, head_->bodyBytes);
    head_.reset();
    return result;
}

// The request line and the headers; nullopt when they are well formed, else the status to refuse with.
std::optional<int> HttpRequestReader::parseHead(const QByteArray& head, Head* out) const {
    const QList<QByteArray> lines = head.split('\n');
    if (lines.size() - 1 > limits_.mostHeaders) return 431;
    QList<QByteArray> cleaned;
    for (const QByteArray& line : lines) {
        if (!line.endsWith('\r') && &line != &lines.last()) return 400;
        cleaned.append(line.endsWith('\r') ? line.left(line.size() - 1) : line);
    }
    const QList<QByteArray> words = cleaned.first().split(' ');
    if (words.size() != 3 || !IsToken(words[0]) || words[1].isEmpty() || !IsFieldText(words[1])) return 400;
    const QByteArray& version = words[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return version.startsWith("HTTP/") ? 505 : 400;
    HttpRequest& request = out->request;
    request.method = words[0];
    request.target = words[1];
    std::optional<qsizetype> length;
    QByteArray connection;
    for (qsizetype i = 1; i < cleaned.size(); ++i) {
        const QByteArray& line = cleaned[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) return 400;  // also a folded line, which starts with a space
        const QByteArray name = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (!IsToken(name) || !IsFieldText(value)) return 400;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const std::optional<qsizetype> given = ContentLength(value);
            // Two different lengths are how requests get smuggled past a proxy.
            if (!given || (length && *length != *given)) return 400;
            length = given;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            return 501;
        } else if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            connection = value.toLower();
        } else if (name.compare("Expect", Qt::CaseInsensitive) == 0) {
            if (value.compare("100-continue", Qt::CaseInsensitive) != 0) return 417;
            out->expectsContinue = true;
        }
        request.headers.append({name, value});
    }
    if (version == "HTTP/1.1" && request.header("Host").isEmpty()) return 400;
    out->bodyBytes = length.value_or(0);
    if (out->bodyBytes > limits_.mostBodyBytes) return 413;
    request.keepAlive = version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    return std::nullopt;
}

}  // namespace vardle::server
