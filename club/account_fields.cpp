#include "club/account_fields.h"

#include <algorithm>

namespace vardle::club {
namespace {

bool IsCyrillic(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

bool IsLatinOrDigit(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool IsAllowedSign(QChar c) { return QStringLiteral("!(),-.@_").contains(c); }

bool TooLongOrShort(const QString& text, FieldKind kind) {
    const qsizetype n = text.size();
    switch (kind) {
    case FieldKind::Nick: return n > NickLimit || n == 1;
    case FieldKind::City: return n > CityLimit || n == 1;
    case FieldKind::Password: return n > PasswordLimit || n < 4;
    case FieldKind::EMail: return n > EMailLimit || n == 1;
    case FieldKind::Character: return false;
    }
    return false;
}

int CheckCharacters(const QString& text) {
    int result = FieldValid;
    for (QChar c : text) {
        if (IsCyrillic(c)) result = std::min(result, int(FieldCyrillic));
        else if (!IsLatinOrDigit(c) && !IsAllowedSign(c)) return FieldInvalid;
    }
    return result;
}

bool EMailShaped(const QString& text) {
    const qsizetype at = text.indexOf(u'@');
    return at >= 1 && at < text.size() - 1;
}

int Check(const QString& text, FieldKind kind, bool cyrillicNick) {
    if (text.isEmpty() || TooLongOrShort(text, kind)) return FieldInvalid;
    int result = CheckCharacters(text);
    const bool cyrillicAllowed = kind == FieldKind::City || kind == FieldKind::Character ||
                                 (kind == FieldKind::Nick && cyrillicNick);
    if (result == FieldCyrillic && !cyrillicAllowed) result = FieldInvalid;
    if (kind == FieldKind::EMail && result == FieldValid && !EMailShaped(text)) result = FieldInvalid;
    return result;
}

const std::vector<Country> Regions[RegionCount] = {
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"Russia", "Russia"},
        {"Albania", "Albania"},
        {"Andorra", "Andorra"},
        {"Austria", "Austria"},
        {"Belarus", "Belarus"},
        {"Belgium", "Belgium"},
        {"Bosnia & Herzegovina", "Bosnia_Herz."},
        {"Bulgaria", "Bulgaria"},
        {"Croatia", "Croatia"},
        {"Czech Republic", "Czech_Republic"},
        {"Denmark", "Denmark"},
        {"Estonia", "Estonia"},
        {"Faroe Islands", "Faroe_Islands"},
        {"Finland", "Finland"},
        {"France", "France"},
        {"Germany", "Germany"},
        {"Gibraltar", "Gibraltar"},
        {"Greece", "Greece"},
        {"Guernsey", "Guernsey"},
        {"Hungary", "Hungary"},
        {"Iceland", "Iceland"},
        {"Ireland", "Ireland"},
        {"Isle of Man", "Isle_of_Man"},
        {"Italy", "Italy"},
        {"Jersey", "Jersey"},
        {"Latvia", "Latvia"},
        {"Liechtenstein", "Liechtenstein"},
        {"Lithuania", "Lithuania"},
        {"Luxembourg", "Luxembourg"},
        {"Macedonia", "Macedonia"},
        {"Malta", "Malta"},
        {"Moldova", "Moldova"},
        {"Monaco", "Monaco"},
        {"Netherlands", "Netherlands"},
        {"Norway", "Norway"},
        {"Poland", "Poland"},
        {"Portugal", "Portugal"},
        {"Romania", "Romania"},
        {"San Marino", "San_Marino"},
        {"Serbia-Montenegro", "Serbia-Mont."},
        {"Slovakia", "Slovakia"},
        {"Slovenia", "Slovenia"},
        {"Spain", "Spain"},
        {"Sweden", "Sweden"},
        {"Switzerland", "Switzerland"},
        {"Ukraine", "Ukraine"},
        {"Vatican City", "Vatican_City"},
        {"United Kingdom", "United_Kingdom"},
    },
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"Afghanistan", "Afghanistan"},
        {"Armenia", "Armenia"},
        {"Azerbaijan", "Azerbaijan"},
        {"Bahrain", "Bahrain"},
        {"Bangladesh", "Bangladesh"},
        {"Bhutan", "Bhutan"},
        {"British Indian Ocean Territory", "B.I.O.T."},
        {"Brunei", "Brunei"},
        {"Cambodia", "Cambodia"},
        {"China", "China"},
        {"Cyprus", "Cyprus"},
        {"East Timor", "East_Timor"},
        {"Georgia", "Georgia"},
        {"Hong Kong", "Hong_Kong"},
        {"India", "India"},
        {"Indonesia", "Indonesia"},
        {"Iran", "Iran"},
        {"Iraq", "Iraq"},
        {"Israel", "Israel"},
        {"Japan", "Japan"},
        {"Jordan", "Jordan"},
        {"Kazakhstan", "Kazakhstan"},
        {"Kuwait", "Kuwait"},
        {"Kyrgyzstan", "Kyrgyzstan"},
        {"Laos", "Laos"},
        {"Lebanon", "Lebanon"},
        {"Macau", "Macau"},
        {"Malaysia", "Malaysia"},
        {"Maledives", "Maledives"},
        {"Mongolia", "Mongolia"},
        {"Myanmar", "Myanmar"},
        {"Nepal", "Nepal"},
        {"North Korea", "North_Korea"},
        {"Oman", "Oman"},
        {"Pakistan", "Pakistan"},
        {"Philippines", "Philippines"},
        {"Qatar", "Qatar"},
        {"Saudi Arabia", "Saudi_Arabia"},
        {"Singapore", "Singapore"},
        {"South Korea", "South_Korea"},
        {"Sri-Lanka", "Sri-Lanka"},
        {"Syria", "Syria"},
        {"Taiwan", "Taiwan"},
        {"Tajikistan", "Tajikistan"},
        {"Thailand", "Thailand"},
        {"Turkey", "Turkey"},
        {"Turkmenistan", "Turkmenistan"},
        {"United Arab Emirates", "UAE"},
        {"Uzbekistan", "Uzbekistan"},
        {"Vietnam", "Vietnam"},
        {"Yemen", "Yemen"},
    },
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"Anguilla", "Anguilla"},
        {"Antigua and Barbuda", "Antigua-Barbuda"},
        {"Aruba", "Aruba"},
        {"Bahamas", "Bahamas"},
        {"Barbados", "Barbados"},
        {"Belize", "Belize"},
        {"Bermuda", "Bermuda"},
        {"British Virgin Islands", "BVI"},
        {"Canada", "Canada"},
        {"Cayman Islands", "Cayman_Islands"},
        {"Costa Rica", "Costa_Rica"},
        {"Cuba", "Cuba"},
        {"Dominica", "Dominica"},
        {"Dominican Republic", "Dominican_Rep."},
        {"El Salvador", "El_Salvador"},
        {"Greenland", "Greenland"},
        {"Grenada", "Grenada"},
        {"Guatemala", "Guatemala"},
        {"Haiti", "Haiti"},
        {"Honduras", "Honduras"},
        {"Jamaica", "Jamaica"},
        {"Martinique", "Martinique"},
        {"Mexico", "Mexico"},
        {"Montserrat", "Montserrat"},
        {"Nicaragua", "Nicaragua"},
        {"Panama", "Panama"},
        {"Puerto Rico", "Puerto_Rico"},
        {"Saint Kitts and Nevis", "Saint_Kitts_N."},
        {"Saint Lucia", "Saint_Lucia"},
        {"Saint Pierre and Miquelon", "Saint_Pierre_M."},
        {"Saint Vincent and the Grenadines", "S.V._Grenadines"},
        {"Trinidad and Tobago", "Trinidad_Tobago"},
        {"Turks and Caicos Islands", "Turks_Caicos_I."},
        {"USA", "USA"},
        {"Virgin Islands", "Virgin_Islands"},
    },
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"Argentina", "Argentina"},
        {"Bolivia", "Bolivia"},
        {"Brazil", "Brazil"},
        {"Chile", "Chile"},
        {"Colombia", "Colombia"},
        {"Equador", "Equador"},
        {"Falkland Islands", "Falkland_Isl."},
        {"Guyana", "Guyana"},
        {"Paraquay", "Paraquay"},
        {"Peru", "Peru"},
        {"South Georgia", "South_Georgia"},
        {"Suriname", "Suriname"},
        {"Uruquay", "Uruquay"},
        {"Venezuela", "Venezuela"},
    },
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"American Samoa", "American_Samoa"},
        {"Australia", "Australia"},
        {"Cook Islands", "Cook_Islands"},
        {"Fiji", "Fiji"},
        {"French Polynesia", "Fr._Polynesia"},
        {"Guam", "Guam"},
        {"Kiribati", "Kiribati"},
        {"Marshall Islands", "Marshall_Isl."},
        {"Micronesia", "Micronesia"},
        {"Nauru", "Nauru"},
        {"New Zealand", "New_Zealand"},
        {"Niue", "Niue"},
        {"Norfolk Island", "Norfolk_Island"},
        {"Northern Mariana Islands", "N._Mariana_Isl."},
        {"Palau", "Palau"},
        {"Papua New Guinea", "Papua_New_G."},
        {"Pitcairn Islands", "Pitcairn_Isl."},
        {"Samoa", "Samoa"},
        {"Solomon Islands", "Solomon_Islands"},
        {"Tonga", "Tonga"},
        {"Tuvalu", "Tuvalu"},
        {"Vanuatu", "Vanuatu"},
        {"Wallis and Futuna", "Wallis-Futuna"},
    },
    std::vector<Country>{
        {"Unknown", "Unknown"},
        {"Algeria", "Algeria"},
        {"Angola", "Angola"},
        {"Benin", "Benin"},
        {"Botswana", "Botswana"},
        {"Burkina Faso", "Burkina_Faso"},
        {"Burundi", "Burundi"},
        {"Cameroon", "Cameroon"},
        {"Cape Verde", "Cape_Verde"},
        {"Central African Republic", "CAR"},
        {"Chad", "Chad"},
        {"Comoros", "Comoros"},
        {"Congo Republic", "Congo_Republic"},
        {"Congo Democratic Republic", "Congo_DR"},
        {"Djibouti", "Djibouti"},
        {"Egypt", "Egypt"},
        {"Equatorial Guinea", "Eq._Guinea"},
        {"Eritrea", "Eritrea"},
        {"Ethiopia", "Ethiopia"},
        {"Gabon", "Gabon"},
        {"Gambia", "Gambia"},
        {"Ghana", "Ghana"},
        {"Guinea", "Guinea"},
        {"Guinea-Bissau", "Guinea-Bissau"},
        {"Ivory Coast (Cote Divoire)", "Cote_Divoire"},
        {"Kenya", "Kenya"},
        {"Lesotho", "Lesotho"},
        {"Liberia", "Liberia"},
        {"Libya", "Libya"},
        {"Madagascar", "Madagascar"},
        {"Malawi", "Malawi"},
        {"Mali", "Mali"},
        {"Mauretania", "Mauretania"},
        {"Mauritius", "Mauritius"},
        {"Morocco", "Morocco"},
        {"Mozambique", "Mozambique"},
        {"Namibia", "Namibia"},
        {"Niger", "Niger"},
        {"Nigeria", "Nigeria"},
        {"Rwanda", "Rwanda"},
        {"Saint Helena", "Saint_Helena"},
        {"Sao Tome and Principe", "Sao_Tome_Pr."},
        {"Senegal", "Senegal"},
        {"Seychelles", "Seychelles"},
        {"Sierra Leone", "Sierra_Leone"},
        {"Somalia", "Somalia"},
        {"South Africa", "South_Africa"},
        {"Sudan", "Sudan"},
        {"Swaziland", "Swaziland"},
        {"Tanzania", "Tanzania"},
        {"Togo", "Togo"},
        {"Tunisia", "Tunisia"},
        {"Uganda", "Uganda"},
        {"Zambia", "Zambia"},
        {"Zimbabwe", "Zimbabwe"},
    },
};

}  // namespace

int CheckAccountField(const QString& text, FieldKind kind) { return Check(text, kind, false); }
int CheckPassportField(const QString& text, FieldKind kind) { return Check(text, kind, true); }

bool TypedCharacterPasses(QChar c, FieldKind kind) {
    if (c == u'\b') return true;
    const int check = CheckAccountField(QString(c), FieldKind::Character);
    if (kind == FieldKind::Password || kind == FieldKind::EMail) return check == FieldValid;
    return check != FieldInvalid;
}

int FieldLimit(FieldKind kind) {
    switch (kind) {
    case FieldKind::Nick: return NickLimit;
    case FieldKind::City: return CityLimit;
    case FieldKind::Password: return PasswordLimit;
    case FieldKind::EMail: return EMailLimit;
    case FieldKind::Character: return 1;
    }
    return 1;
}

int RegionRow(int region) { return region >= 1 && region <= RegionCount ? 167 + region : 0; }

const std::vector<Country>& RegionCountries(int region) {
    static const std::vector<Country> none;
    return region >= 1 && region <= RegionCount ? Regions[region - 1] : none;
}

QString CountryCode(int region, int index) {
    return QString::number(region) + u'-' + QStringLiteral("%1").arg(index, 3, 10, QChar(u'0'));
}

CountryRef ParseCountryCode(const QString& code) {
    CountryRef ref;
    if (code.size() != 5 || code[1] != u'-') return ref;
    ref.region = code[0].digitValue();
    bool ok = false;
    ref.index = QStringView(code).mid(2).toInt(&ok);
    for (QChar c : QStringView(code).mid(2))
        if (c < u'0' || c > u'9') ok = false;
    const std::vector<Country>& countries = RegionCountries(ref.region);
    ref.valid = ok && ref.index >= 0 && ref.index < static_cast<int>(countries.size());
    return ref;
}

QString CountryShortName(const QString& code) {
    const CountryRef ref = ParseCountryCode(code);
    if (!ref.valid) return QString();
    return QString::fromLatin1(RegionCountries(ref.region)[ref.index].shortName);
}

}  // namespace vardle::club
