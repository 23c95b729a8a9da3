#include "server/form.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vardle::server {

std::optional<QList<RawField>> SplitFields(const QByteArray& body) {
    if (body.isEmpty()) return std::nullopt;
    const QList<QByteArray> parts = body.split('&');
    if (parts.size() > MostFields) return std::nullopt;
    QList<RawField> fields;
    QSet<QByteArray> names;
    for (const QByteArray& part : parts) {
        const qsizetype equals = part.indexOf('=');
        if (equals <= 0 || equals > MostNameLength) return std::nullopt;
        RawField field{part.left(equals), part.mid(equals + 1)};
        if (names.contains(field.name)) return std::nullopt;
        names.insert(field.name);
        fields.append(field);
    }
    return fields;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<QByteArray> PercentDecoded(const QByteArray& value) {
    QByteArray decoded;
    decoded.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '+') {
            decoded.append(' ');
        } else if (c != '%') {
            decoded.append(c);
        } else {
            if (i + 2 >= value.size()) return std::nullopt;
            const int high = HexDigit(value[i + 1]);
            const int low = HexDigit(value[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            decoded.append(char(high * 16 + low));
            i += 2;
        }
    }
    return decoded;
}

std::optional<QString> FromWindows1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    // The code page leaves 0x98 undefined; a decoder that passes it through gives a C1 control.
    for (QChar c : text) {
        if (c == QChar::ReplacementCharacter || (c.unicode() >= 0x80 && c.unicode() <= 0x9F)) return std::nullopt;
    }
    return text;
}

QByteArray ToWindows1251(const QString& text) {
    QStringEncoder encoder("windows-1251", QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace vardle::server
