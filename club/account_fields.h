#pragma once
// Checks of the account's fields as the player types them, and the club's country table.
#include <QChar>
#include <QString>

#include <vector>

#include "protocol/club_protocol.h"

namespace vardle::club {

// The account's fields and their checks are the server's as well.
using protocol::AccountField;
using protocol::CheckAccountField;
using protocol::CheckPassportField;
using protocol::CityLimit;
using protocol::EMailLimit;
using protocol::FieldCheck;
using protocol::FieldLimit;
using protocol::NickLimit;
using protocol::PasswordLimit;

// Whether a typed character may enter a field of `kind` (Backspace always may).
bool TypedCharacterPasses(QChar c, AccountField kind);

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
