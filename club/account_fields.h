#pragma once
// Checks of the account's fields as the player types them, and the club's country table.
#include <QChar>
#include <QString>

#include <vector>

namespace vardle::club {

enum class FieldKind { Character = 0, Nick = 1, City = 2, Password = 3, EMail = 4 };
// 1 invalid, 2 valid with Cyrillic letters, 3 valid.
enum : int { FieldInvalid = 1, FieldCyrillic = 2, FieldValid = 3 };

int CheckAccountField(const QString& text, FieldKind kind);
// The passport's nick and city: as the account's, but Cyrillic letters pass in both.
int CheckPassportField(const QString& text, FieldKind kind);
// Whether a typed character may enter a field of `kind` (Backspace always may).
bool TypedCharacterPasses(QChar c, FieldKind kind);

inline constexpr int NickLimit = 12, PasswordLimit = 12, CityLimit = 15, EMailLimit = 30;
int FieldLimit(FieldKind kind);

// ---- Countries ----
struct Country {
    const char* display;
    const char* shortName;  // space-free, as the server's answers are split at spaces
};
inline constexpr int RegionCount = 6;
// Language rows of the region names 1..6.
int RegionRow(int region);
// Countries of region 1..6 (index 0 is "Unknown"); empty for any other region.
const std::vector<Country>& RegionCountries(int region);
// "1-001" and the like: region digit, "-", three-digit index; nothing-like results for bad codes.
QString CountryCode(int region, int index);
struct CountryRef {
    int region = 0;
    int index = 0;
    bool valid = false;
};
CountryRef ParseCountryCode(const QString& code);
// The short name of a code ("Russia" for "1-001"), or empty for a code the table lacks.
QString CountryShortName(const QString& code);

}  // namespace vardle::club
