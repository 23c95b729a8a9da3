#include "records/ansi_text.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vardle {
namespace {

const char* const CodePage = "windows-1251";

// The characters the code page can hold: the decoded forms of its 256 bytes.
const QSet<char32_t>& CodePageCharacters() {
    static const QSet<char32_t> characters = [] {
        QSet<char32_t> set;
        QStringDecoder decoder(CodePage);
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&c, 1));
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter)
                set.insert(decoded.at(0).unicode());
        }
        return set;
    }();
    return characters;
}

// Opening a converter by its name costs far more than converting a line of a record file; each
// thread keeps one of each. Stateless: every call converts a whole text on its own.
QStringDecoder& Decoder() {
    thread_local QStringDecoder decoder(CodePage, QStringConverter::Flag::Stateless);
    return decoder;
}

QStringEncoder& Encoder() {
    thread_local QStringEncoder encoder(CodePage, QStringConverter::Flag::Stateless);
    return encoder;
}

QString Escaped(char32_t codePoint) { return QStringLiteral("&#%1;").arg(static_cast<uint>(codePoint)); }

bool ValidCodePoint(uint value) { return value > 0 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF); }

// Reads "&#<digits>;" at `at`; returns the length taken, or 0 when there is no valid escape.
// An escape holds at most seven digits, so no more than that is looked at: a long run of "&#"
// then reads in time proportional to its length.
qsizetype ReadEscape(const QString& text, qsizetype at, uint* codePoint) {
    constexpr qsizetype MostDigits = 7;
    if (!QStringView(text).mid(at).startsWith(u"&#")) return 0;
    const qsizetype first = at + 2;
    qsizetype end = first;
    while (end < text.size() && end - first <= MostDigits && text[end] >= u'0' && text[end] <= u'9') ++end;
    if (end == first || end - first > MostDigits || end >= text.size() || text[end] != u';') return 0;
    const uint value = QStringView(text).mid(first, end - first).toUInt();
    if (!ValidCodePoint(value)) return 0;
    *codePoint = value;
    return end - at + 1;
}

}  // namespace

QByteArray EncodeAnsi(const QString& text) {
    QString prepared;
    const QList<uint> codePoints = text.toUcs4();
    for (qsizetype i = 0; i < codePoints.size(); ++i) {
        const char32_t c = codePoints[i];
        const bool ampersandBeforeHash = c == U'&' && i + 1 < codePoints.size() && codePoints[i + 1] == U'#';
        if (ampersandBeforeHash || !CodePageCharacters().contains(c)) prepared += Escaped(c);
        else prepared += QString::fromUcs4(&c, 1);
    }
    return Encoder().encode(prepared);
}

QString DecodeAnsi(const QByteArray& bytes) {
    const QString decoded = Decoder().decode(bytes);
    QString text;
    text.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size();) {
        uint codePoint = 0;
        const qsizetype taken = ReadEscape(decoded, i, &codePoint);
        if (taken > 0) {
            const char32_t c = codePoint;
            text += QString::fromUcs4(&c, 1);
            i += taken;
        } else {
            text += decoded.at(i++);
        }
    }
    return text;
}

}  // namespace vardle
