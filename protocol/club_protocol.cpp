#include "protocol/club_protocol.h"

namespace vardle::protocol {
namespace {

bool LengthFits(qsizetype length, AccountField field) {
    if (length > FieldLimit(field)) return false;
    if (field == AccountField::Password) return length >= ShortestPassword;
    return field == AccountField::Character || length != 1;
}

bool HasGoodAt(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    return at >= 1 && at < text.size() - 1;
}

FieldCheck Check(const QString& text, AccountField field, bool cyrillicNick) {
    if (text.isEmpty() || !LengthFits(text.size(), field)) return FieldCheck::Invalid;
    FieldCheck result = FieldCheck::Valid;
    for (QChar c : text) {
        if (!IsAccountCharacter(c)) return FieldCheck::Invalid;
        if (IsCyrillic(c)) result = FieldCheck::Cyrillic;
    }
    const bool cyrillicAllowed = field == AccountField::City || field == AccountField::Character ||
                                 (field == AccountField::Nick && cyrillicNick);
    if (result == FieldCheck::Cyrillic && !cyrillicAllowed) return FieldCheck::Invalid;
    if (field == AccountField::EMail && !HasGoodAt(text)) return FieldCheck::Invalid;
    return result;
}

}  // namespace

int FieldLimit(AccountField field) {
    switch (field) {
        case AccountField::Nick: return NickLimit;
        case AccountField::City: return CityLimit;
        case AccountField::Password: return PasswordLimit;
        case AccountField::EMail: return EMailLimit;
        case AccountField::Character: return 1;
    }
    return 1;
}

bool IsCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

bool IsAccountCharacter(QChar c) {
    const char16_t u = c.unicode();
    const bool latin = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
    const bool digit = u >= '0' && u <= '9';
    return latin || digit || IsCyrillic(c) || QStringLiteral("!(),-.@_").contains(c);
}

FieldCheck CheckAccountField(const QString& text, AccountField field) { return Check(text, field, false); }

FieldCheck CheckPassportField(const QString& text, AccountField field) { return Check(text, field, true); }

}  // namespace vardle::protocol
