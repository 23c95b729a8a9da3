#include "server/fields.h"

#include <cmath>

namespace vardle::club {

namespace {

bool IsCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

bool IsAllowed(QChar c) {
    const char16_t u = c.unicode();
    const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    const bool digit = u >= '0' && u <= '9';
    return latin || digit || IsCyrillic(c) || QStringLiteral("!(),-.@_").contains(c);
}

int MostLength(AccountField kind) {
    switch (kind) {
        case AccountField::Nick: return 12;
        case AccountField::City: return 15;
        case AccountField::Password: return 12;
        case AccountField::EMail: return 30;
        case AccountField::Character: return 1;
    }
    return 0;
}

bool LengthFits(const QString& text, AccountField kind) {
    if (text.size() > MostLength(kind)) return false;
    if (kind == AccountField::Password && text.size() < 4) return false;
    return kind == AccountField::Character || text.size() != 1;
}

bool HasGoodAt(const QString& text) {
    const qsizetype at = text.indexOf('@');
    return at >= 1 && at < text.size() - 1;
}

bool IsAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool IsControl(QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }

}  // namespace

int CheckAccountField(const QString& text, AccountField kind) {
    if (text.isEmpty() || !LengthFits(text, kind)) return 1;
    int result = 3;
    for (QChar c : text) {
        if (!IsAllowed(c)) return 1;
        if (IsCyrillic(c)) result = 2;
    }
    if (result == 2 && kind != AccountField::City && kind != AccountField::Character) return 1;
    if (kind == AccountField::EMail && !HasGoodAt(text)) return 1;
    return result;
}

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
        if (!IsAllowed(c)) return false;
    }
    return true;
}

bool IsPlainWord(const QString& text, int most) {
    if (text == QLatin1String("#")) return true;
    if (text.isEmpty() || text.size() > most) return false;
    for (QChar c : text) {
        if (!IsAllowed(c) || IsCyrillic(c)) return false;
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

}  // namespace vardle::club
