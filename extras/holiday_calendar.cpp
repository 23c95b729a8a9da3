/*
 * Turns the ten-character date codes of the holiday table into DateRule values, computes each
 * rule's day in a given year (including both Easter dates), and builds what the menu calendar
 * shows for one day. BuildCalendarDay walks HolidayTable in order and asks HolidayFallsOn about
 * each entry. HolidayFallsOn reparses the entry's code and compares RuleDate with the day. Each
 * match adds a picture key and a HolidayHint, up to CalendarMostHolidays. A hint joins the entry's
 * name for the language with the years since a dated event and the label of its group.
 */
#include "extras/holiday_calendar.h"

#include <charconv>

namespace vardle {

namespace {

// Reads a run of decimal digits that must fill `text` exactly.
std::optional<int> Digits(std::string_view text) {
    // Every character is checked as a digit first, so a minus sign, which from_chars would accept,
    // is refused; an empty run gives no value either.
    int value = 0;
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "+40", "-07", "000".
std::optional<int> SignedOffset(std::string_view text) {
    // Exactly three characters are allowed: a sign and two digits, or three digits, so "-07" gives
    // -7 and "000" gives 0.
    if (text.size() != 3) return std::nullopt;
    if (text[0] == '+' || text[0] == '-') {
        auto magnitude = Digits(text.substr(1));
        if (!magnitude) return std::nullopt;
        return text[0] == '-' ? -*magnitude : *magnitude;
    }
    return Digits(text);
}

std::optional<DateRule> ParseFixedDay(std::string_view code) {
    // Positions 2 and 5 must be dots; ParseDateCode has already checked that the length is ten.
    if (code[2] != '.' || code[5] != '.') return std::nullopt;
    auto day = Digits(code.substr(0, 2));
    auto month = Digits(code.substr(3, 2));
    auto year = Digits(code.substr(6, 4));
    // Any field that fails rejects the code. "31.04.0000" passes here but fails the day check
    // below, since April has 30 days. Year "0000" becomes sinceYear 0, a yearly day without a
    // count.
    if (!day || !month || !year) return std::nullopt;
    // A leap year lets 29 February through; other years then simply have no such day.
    if (*month < 1 || *month > 12 || *day < 1 || *day > QDate(2000, *month, 1).daysInMonth()) return std::nullopt;
    DateRule rule;
    rule.day = *day;
    rule.month = *month;
    rule.sinceYear = *year;
    return rule;
}

std::optional<DateRule> ParseEaster(std::string_view code) {
    DateRule rule;
    // code[6] is the first character after "pasha.": 'p' picks the Orthodox date, 'k' the Catholic
    // one, and anything else rejects the code.
    if (code[6] == 'p') rule.kind = DateRuleKind::OrthodoxEaster;
    else if (code[6] == 'k') rule.kind = DateRuleKind::CatholicEaster;
    else return std::nullopt;
    // The last three characters are the offset, so "pasha.p-07" gives offsetDays -7, a week before
    // Easter.
    auto offset = SignedOffset(code.substr(7));
    if (!offset) return std::nullopt;
    rule.offsetDays = *offset;
    return rule;
}

std::optional<DateRule> ParseWeekdayRule(std::string_view code) {
    // The layout is "****n.w.mm": n at index 4, dots at 5 and 7, the weekday at 6 and the month at
    // 8 and 9. An 'l' in place of n selects the month's last weekday; otherwise n must be 1 to 5.
    if (code[5] != '.' || code[7] != '.') return std::nullopt;
    DateRule rule;
    if (code[4] == 'l') {
        rule.kind = DateRuleKind::LastWeekday;
    } else {
        auto nth = Digits(code.substr(4, 1));
        if (!nth || *nth < 1 || *nth > 5) return std::nullopt;
        rule.kind = DateRuleKind::NthWeekday;
        rule.nth = *nth;
    }
    auto weekday = Digits(code.substr(6, 1));
    auto month = Digits(code.substr(8, 2));
    // For example, "****2.1.05" is the second Sunday (code 1) of May.
    if (!weekday || *weekday < CodeSunday || *weekday > CodeSaturday) return std::nullopt;
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    rule.weekday = *weekday;
    rule.month = *month;
    return rule;
}

// Qt counts Monday 1 .. Sunday 7; the codes count Sunday 1 .. Saturday 7.
int CodeWeekdayOf(QDate day) { return day.dayOfWeek() % 7 + 1; }

int DaysInMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

QDate NthWeekdayDate(int year, int month, int nth, int weekday) {
    QDate first(year, month, 1);
    // Counts the days from the first of the month forward to the wanted weekday, then adds whole
    // weeks for later occurrences. For example, 1 May 2024 is a Wednesday (code 4). The second
    // Sunday (code 1) gives (1 - 4 + 7) % 7 = 4, which is 5 May, and adding 7 gives 12 May.
    int toWeekday = (weekday - CodeWeekdayOf(first) + 7) % 7;
    QDate day = first.addDays(toWeekday + 7 * (nth - 1));
    return day.month() == month ? day : QDate();  // a fifth weekday a month lacks
}

QDate LastWeekdayDate(int year, int month, int weekday) {
    // Steps back from the month's last day to the wanted weekday, by zero to six days. For
    // example, 31 May 2024 is a Friday (code 6), and the last Monday (code 2) lies (6 - 2 + 7) % 7
    // = 4 days back, on 27 May.
    QDate last(year, month, DaysInMonth(year, month));
    return last.addDays(-((CodeWeekdayOf(last) - weekday + 7) % 7));
}

// Each group code has one label text per language column; groups not listed here get no label.
struct GroupLabel {
    const char* group;
    std::array<const char*, LanguageCount> labels;
};

constexpr GroupLabel GroupLabels[] = {
    {"ENG", {"Holiday UK", "Праздник Великобритании", "Feiertag Großbritannien", "Fête au Royaume-Uni",
             "Fiesta del Reino Unido", "英國節日", "Festa del Regno Unito", "Svátek Spojeného království",
             "イギリスの祝日", "영국 공휴일"}},
    {"RUS", {"Russian Festival", "Российский праздник", "Russischer Feiertag", "Fête russe", "Fiesta rusa",
             "俄羅斯節日", "Festa russa", "Ruský svátek", "ロシアの祝日", "러시아 명절"}},
    {"DEU", {"German holiday", "Праздник Германии", "Deutscher Feiertag", "Fête allemande", "Fiesta alemana",
             "德國節日", "Festa tedesca", "Německý svátek", "ドイツの祝日", "독일 공휴일"}},
    {"FRA", {"French holiday", "Праздник Франции", "Französischer Feiertag", "Fête française", "Fiesta francesa",
             "法國節日", "Festa francese", "Francouzský svátek", "フランスの祝日", "프랑스 공휴일"}},
    {"ISP", {"Spanish holiday", "Праздник Испании", "Spanischer Feiertag", "Fête espagnole", "Fiesta española",
             "西班牙節日", "Festa spagnola", "Španělský svátek", "スペインの祝日", "스페인 공휴일"}},
    {"USA", {"Holiday United States", "Праздник США", "Feiertag der Vereinigten Staaten", "Fête aux États-Unis",
             "Fiesta de Estados Unidos", "美國節日", "Festa degli Stati Uniti", "Svátek Spojených států",
             "アメリカの祝日", "미국 공휴일"}},
    {"PRA", {"The Orthodox holiday", "Православный праздник", "Orthodoxer Feiertag", "Fête orthodoxe",
             "Fiesta ortodoxa", "東正教節日", "Festa ortodossa", "Pravoslavný svátek", "正教会の祝日",
             "정교회 축일"}},
    {"KAT", {"Catholic feast", "Католический праздник", "Katholisches Fest", "Fête catholique", "Fiesta católica",
             "天主教節日", "Festa cattolica", "Katolický svátek", "カトリックの祝日", "가톨릭 축일"}},
};

constexpr const char* EasternAnimals[12] = {
    "R_VOSMONK", "R_VOSPETU", "R_VOSDOG0", "R_VOSPIG0", "R_VOSKRIS", "R_VOSBULL",
    "R_VOSTIGR", "R_VOSRABB", "R_VOSDRAG", "R_VOSSNAK", "R_VOSHORS", "R_VOSKOZA",
};

}  // namespace

std::optional<DateRule> ParseDateCode(std::string_view code) {
    // Only ten-character codes are considered. The prefix picks the parser, and every other
    // ten-character code is tried as a fixed day.
    if (code.size() != 10) return std::nullopt;
    if (code.substr(0, 6) == "pasha.") return ParseEaster(code);
    if (code.substr(0, 4) == "****") return ParseWeekdayRule(code);
    return ParseFixedDay(code);
}

// Under this rule 1900 is a common year and 2000 a leap year.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

QDate OrthodoxEaster(int year) {
    // Easter by the Julian calendar, then moved by the days the two calendars lie apart in that
    // century (13 from 1900 to 2099).
    int a = year % 19;
    // Worked for 2024: a = 10 and d = 25, while e = (0 + 4 + 150 + 6) % 7 = 6. Julian Easter
    // therefore falls 31 days after 22 March, and the gap of 13 moves it to 5 May.
    int d = (19 * a + 15) % 30;
    int e = (2 * (year % 4) + 4 * (year % 7) + 6 * d + 6) % 7;
    // For 2024 the gap is 20 - 5 - 2 = 13.
    int calendarGap = year / 100 - year / 400 - 2;
    return QDate(year, 3, 22).addDays(d + e + calendarGap);
}

// Worked for 2024: golden 11, century 21, skippedLeapDays 3, moonCorrection 1, sundayKey 2517 and
// epact 19. That gives fullMoon 25 and marchDay 25 + 7 - 2542 % 7 = 31, so Easter falls on 31
// March.
QDate CatholicEaster(int year) {
    int golden = year % 19 + 1;
    int century = year / 100 + 1;
    int skippedLeapDays = 3 * century / 4 - 12;
    int moonCorrection = (8 * century + 5) / 25 - 5;
    int sundayKey = 5 * year / 4 - skippedLeapDays - 10;
    int epact = ((11 * golden + 20 + moonCorrection - skippedLeapDays) % 30 + 30) % 30;
    // Raising the epact by one moves the computed full moon one day earlier, since fullMoon is 44
    // minus the epact.
    if ((epact == 25 && golden > 11) || epact == 24) ++epact;
    int fullMoon = 44 - epact;
    // Keeps the full moon on or after 21 March. A March day above 31 is a date in April, which
    // addDays handles.
    if (fullMoon < 21) fullMoon += 30;
    // The modulo puts Easter 1 to 7 days after the full moon, so it is always a later Sunday,
    // never the same day.
    int marchDay = fullMoon + 7 - (sundayKey + fullMoon) % 7;
    return QDate(year, 3, 1).addDays(marchDay - 1);
}

QDate RuleDate(const DateRule& rule, int year) {
    switch (rule.kind) {
    case DateRuleKind::FixedDay:
        return QDate(year, rule.month, rule.day);  // invalid for 29 February of a common year
    case DateRuleKind::OrthodoxEaster:
        return OrthodoxEaster(year).addDays(rule.offsetDays);
    case DateRuleKind::CatholicEaster:
        return CatholicEaster(year).addDays(rule.offsetDays);
    case DateRuleKind::NthWeekday:
        return NthWeekdayDate(year, rule.month, rule.nth, rule.weekday);
    case DateRuleKind::LastWeekday:
        return LastWeekdayDate(year, rule.month, rule.weekday);
    }
    // This is reached only for a kind outside the listed values, and the invalid date matches no
    // day.
    return QDate();
}

bool HolidayFallsOn(const HolidayEntry& entry, QDate day) {
    // The code is parsed afresh for each entry and each day, and a code that does not parse never
    // matches.
    auto rule = ParseDateCode(entry.dateCode);
    if (!rule || !day.isValid()) return false;
    // In a leap year the rule's day becomes 12, while the month still comes from the code.
    if (entry.number == ProgrammersDayNumber && IsLeapYear(day.year())) rule->day = 12;
    // An invalid RuleDate, such as 29 February of a common year or a fifth weekday a month lacks,
    // compares unequal to any valid day.
    return RuleDate(*rule, day.year()) == day;
}

QString HolidayGroupLabel(std::string_view group, int language) {
    // A language outside the columns, or a group with no row here such as "ALL" or "RU-", gives an
    // empty string.
    if (language < 0 || language >= LanguageCount) return {};
    for (const GroupLabel& label : GroupLabels)
        if (group == label.group) return QString::fromUtf8(label.labels[language]);
    return {};
}

// The month is written as two zero-padded digits, so month 3 gives "R_03".
QString MonthPicture(int month) { return QStringLiteral("R_%1").arg(month, 2, 10, QLatin1Char('0')); }

// The double modulo keeps negative years in 0..11; 2024 leaves 8 and picks "R_VOSDRAG".
QString EasternYearPicture(int year) { return QString::fromLatin1(EasternAnimals[((year % 12) + 12) % 12]); }

QString HolidayHint(const HolidayEntry& entry, QDate day, int language) {
    // A language out of range leaves the name empty, but a years count can still be appended.
    QString hint = language >= 0 && language < LanguageCount ? QString::fromUtf8(entry.names[language]) : QString();
    QStringList inParentheses;
    auto rule = ParseDateCode(entry.dateCode);
    // Only a dated fixed-day rule counts years, so sinceYear 1945 on a day in 2025 adds "80".
    // Yearly days and the other kinds add no count.
    if (rule && rule->kind == DateRuleKind::FixedDay && rule->sinceYear != 0)
        inParentheses << QString::number(day.year() - rule->sinceYear);
    QString label = HolidayGroupLabel(entry.group, language);
    if (!label.isEmpty()) inParentheses << label;
    // The parts are joined by a comma, as in " (80, Russian Festival)", and nothing is added when
    // neither exists.
    if (!inParentheses.isEmpty()) hint += QStringLiteral(" (") + inParentheses.join(QStringLiteral(", ")) + u')';
    return hint;
}

CalendarDay BuildCalendarDay(QDate day, int language) {
    CalendarDay calendar;
    calendar.date = day;
    // The page hint is the day as two-digit day, two-digit month and four-digit year, separated by
    // dots.
    calendar.pageHint = day.toString(QStringLiteral("dd.MM.yyyy"));
    calendar.monthPicture = MonthPicture(day.month());
    calendar.animalPicture = EasternYearPicture(day.year());
    for (const HolidayEntry& entry : HolidayTable()) {
        // The count is checked before each entry, so at most seven holidays are kept and later
        // matching entries are dropped.
        if (int(calendar.holidays.size()) == CalendarMostHolidays) break;
        if (HolidayFallsOn(entry, day))
            calendar.holidays.push_back({QString::fromLatin1(entry.picture), HolidayHint(entry, day, language)});
    }
    return calendar;
}

}  // namespace vardle
