#pragma once
// What the club server and the program agree on: the game key in front of the per-game account
// fields, the account's fields with their limits and character rules, and the personal texts by
// name. The server refuses what the program could not have sent, so both check with the same code.
#include <QChar>
#include <QString>

namespace vardle::protocol {

// "crdvardle" + "kon" is the field "crdvardlekon".
inline constexpr char GameKey[] = "crdvardle";

enum class AccountField { Character, Nick, City, Password, EMail };
// Cyrillic: valid, and holds Cyrillic letters (which only some fields take).
enum class FieldCheck { Invalid, Cyrillic, Valid };

inline constexpr int NickLimit = 12, PasswordLimit = 12, CityLimit = 15, EMailLimit = 30;
inline constexpr int ShortestPassword = 4;
// The most characters a field takes (1 for a single character).
int FieldLimit(AccountField field);

bool IsCyrillic(QChar c);
// Latin and Cyrillic letters, digits and ! ( ) , - . @ _
bool IsAccountCharacter(QChar c);

// An account's field as the registration sends it: Cyrillic letters pass in the city and in a
// character only; an e-mail needs an "@" with text on both sides; no field but a character is one
// character long, a password at least ShortestPassword.
FieldCheck CheckAccountField(const QString& text, AccountField field);
// The passport's nick and city: as the account's, but Cyrillic letters pass in both.
FieldCheck CheckPassportField(const QString& text, AccountField field);

// The fourteen personal texts in the order both sides exchange them, with their longest.
struct InfoField {
    const char* name;
    int most;
};
inline constexpr int InfoFieldCount = 14;
inline constexpr InfoField InfoFields[InfoFieldCount] = {
    {"namei", 20}, {"name2", 20}, {"about", 50}, {"telephone", 20}, {"emailo", 50}, {"website", 50},
    {"skype", 50}, {"ok", 50}, {"vk", 50}, {"telegram", 50}, {"facebook", 60}, {"twitter", 50},
    {"instagramm", 50}, {"youtube", 50}};

}  // namespace vardle::protocol
