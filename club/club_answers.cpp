#include "club/club_answers.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cmath>

#include "protocol/club_protocol.h"

namespace vardle::club {
namespace {

const char* const CodePage = "windows-1251";

QList<QByteArray> SplitWords(const QByteArray& text) { return text.split(' '); }

}  // namespace

QByteArray GameField(const char* name) { return QByteArray(protocol::GameKey) + name; }

// A plain body is not percent-encoded, so an "&" inside a value would split it into a field the
// server never asked for; it goes as "-", as the start-up login does with "$" and "#".
QByteArray PlainValue(const QString& value) {
    QByteArray bytes = Cp1251(value);
    bytes.replace('&', '-');
    return bytes;
}

QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes;
    for (char32_t codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(&codePoint, 1);
        const QByteArray encoded = encoder.encode(one);
        // The encoder marks a character the code page lacks with SUB.
        const bool missing = encoded.size() != 1 || (encoded[0] == '\x1a' && codePoint != 0x1a);
        bytes += missing ? QByteArray("?") : encoded;
    }
    return bytes;
}

QString FromCp1251(const QByteArray& bytes) {
    QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray PlainBody(const Fields& fields) {
    QByteArray body;
    for (const Field& field : fields) {
        if (!body.isEmpty()) body += '&';
        body += field.name + PlainValue(field.value);
    }
    return body;
}

QByteArray ListBody(const Fields& fields) {
    QByteArray body;
    for (const Field& field : fields) {
        if (!body.isEmpty()) body += '&';
        QByteArray name = field.name;
        if (name.endsWith('=')) name.chop(1);
        body += name.toPercentEncoding() + '=' + Cp1251(field.value).toPercentEncoding();
    }
    return body;
}

QByteArray Body(BodyForm form, const Fields& fields) { return form == BodyForm::Plain ? PlainBody(fields) : ListBody(fields); }

QByteArray FormatReal(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 0.00001) return "0";
    QByteArray text = QByteArray::number(value, 'f', 6);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text;
}

std::optional<double> ParseReal(const QByteArray& word) {
    QByteArray whole, fraction;
    bool inFraction = false;
    for (char c : word) {
        const bool digit = c >= '0' && c <= '9';
        if (!inFraction) {
            if (digit || c == '-') whole += c;
            else if (c != ' ') inFraction = true;
            continue;
        }
        if (!digit) return std::nullopt;
        fraction += c;
    }
    bool ok = false;
    const QByteArray text = (whole.isEmpty() || whole == "-" ? whole + '0' : whole) + '.' + fraction + '0';
    const double value = text.toDouble(&ok);
    if (!ok || (whole.isEmpty() && fraction.isEmpty()) || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const QByteArray& word) {
    bool ok = false;
    const int value = word.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

bool HasMarker(const QByteArray& answer, const char* marker) { return answer.contains(marker); }

qint64 NumberAnswer(const QByteArray& answer) {
    const qsizetype dollar = answer.lastIndexOf('$');
    if (dollar < 0) return -1;
    qsizetype end = dollar + 1;
    while (end < answer.size() && answer[end] >= '0' && answer[end] <= '9') ++end;
    // More digits than a 64-bit number holds is no number the server meant.
    if (end == dollar + 1 || end - dollar - 1 > 18) return -1;
    return answer.mid(dollar + 1, end - dollar - 1).toLongLong();
}

QList<QByteArray> WordRecord(const QByteArray& answer) {
    const qsizetype first = answer.indexOf('$');
    if (first < 0) return {};
    const qsizetype next = answer.indexOf('$', first + 1);
    return SplitWords(answer.mid(first + 1, next < 0 ? -1 : next - first - 1));
}

QList<QList<QByteArray>> RowList(const QByteArray& answer) {
    QList<QList<QByteArray>> rows;
    qsizetype at = answer.indexOf('$');
    while (at >= 0 && rows.size() < MostRows) {
        const qsizetype star = answer.indexOf('*', at + 1);
        const qsizetype nextRow = answer.indexOf('$', at + 1);
        // A row ends at the next "*"; a "$" before it opens the next row all the same.
        qsizetype end = star < 0 ? answer.size() : star;
        if (nextRow >= 0 && nextRow < end) end = nextRow;
        rows.append(SplitWords(answer.mid(at + 1, end - at - 1)));
        at = nextRow;
    }
    return rows;
}

bool StatusOk(const QByteArray& answer) {
    const qsizetype dollar = answer.lastIndexOf('$');
    if (dollar < 0) return false;
    const qsizetype hash = answer.indexOf('#', dollar + 1);
    const QByteArray status = answer.mid(dollar + 1, hash < 0 ? -1 : hash - dollar - 1);
    return status.size() >= 3 && status.mid(1, 2) == "ok";
}

}  // namespace vardle::club
