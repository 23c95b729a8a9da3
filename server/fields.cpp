#include "server/fields.h"

#include <cmath>

#include "protocol/club_protocol.h"

namespace vardle::server {

namespace {

using protocol::IsAccountCharacter;
using protocol::IsCyrillic;

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

}  // namespace

bool IsWord(const QString& text, int most) {
    if (text.isEmpty() || text.size() > most) return false;
    for (QChar c : text) {
        if (IsControl(c) || c == ' ' || c == '$' || c == '*' || c == '~') return false;
    }
    return true;
}

bool IsAccountText(const QString& text, int most) {
    if (text.isEmpty() || text.size() > most) return false;
    for (QChar c : text) {
        if (!IsAccountCharacter(c)) return false;
    }
    return true;
}

bool IsPlainWord(const QString& text, int most) {
    if (text == QLatin1String("#")) return true;
    if (text.isEmpty() || text.size() > most) return false;
    for (QChar c : text) {
        if (!IsAccountCharacter(c) || IsCyrillic(c)) return false;
    }
    return true;
}

bool IsInfoText(const QString& text, int most) {
    if (text.size() > most) return false;
    for (QChar c : text) {
        if (IsControl(c) || c == '$' || c == '~') return false;
    }
    return true;
}

std::optional<qint32> Int32Of(const QString& text) {
    if (text.isEmpty() || text.size() > 11) return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsAsciiDigit(text[i]) && !(i == 0 && text[i] == '-' && text.size() > 1)) return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<double> RealOf(const QString& text) {
    if (text.isEmpty() || text.size() > 32) return std::nullopt;
    QString dotted = text;
    dotted.replace(',', '.');
    for (QChar c : dotted) {
        if (!(IsAsciiDigit(c) || c == '.' || c == '-')) return std::nullopt;
    }
    bool ok = false;
    const double value = dotted.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace vardle::server
