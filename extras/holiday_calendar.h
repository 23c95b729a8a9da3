#pragma once
// The holiday calendar of the main menu: the built-in table of holidays, their date rules, which
// of them fall on a given day, and the pictures and hints shown for that day.
//
// The pictures are named by key; they come from the calendar library and are drawn elsewhere.
#include "extras/language.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vardle {

struct HolidayEntry {
    int number;            // number in the full table (private entries are left out, so gaps)
    const char* dateCode;  // see ParseDateCode
    const char* group;     // "ALL", "RUS", "USA", "FRA", "ISP", "DEU", "ENG", "PRA", "KAT", "RU-"
    const char* picture;   // picture key in the calendar library
    std::array<const char*, LanguageCount> names;  // by language column
};
std::span<const HolidayEntry> HolidayTable();

// Programmer's day is the 256th day of the year: 12 September in a leap year.
constexpr int ProgrammersDayNumber = 43;

enum class DateRuleKind { FixedDay, OrthodoxEaster, CatholicEaster, NthWeekday, LastWeekday };

// Weekdays as the date codes count them.
enum CodeWeekday : int { CodeSunday = 1, CodeMonday, CodeTuesday, CodeWednesday, CodeThursday, CodeFriday, CodeSaturday };

struct DateRule {
    DateRuleKind kind = DateRuleKind::FixedDay;
    int day = 0;         // FixedDay
    int month = 0;       // FixedDay, NthWeekday, LastWeekday
    int sinceYear = 0;   // FixedDay: the year of the event, 0 for a yearly day without a count
    int offsetDays = 0;  // the Easter rules: days after (negative: before) Easter
    int nth = 0;         // NthWeekday: 1..5
    int weekday = 0;     // NthWeekday, LastWeekday: a CodeWeekday
};

// The ten-character date codes:
//   "dd.mm.yyyy"   a fixed day; year "0000" every year, any other the year of the event;
//   "pasha.p000", "pasha.p-07", "pasha.p+40"   Orthodox Easter and days from it ("pasha.k..." Catholic);
//   "****n.w.mm"   the n-th weekday w (1 Sunday .. 7 Saturday) of month mm; "****l.w.mm" the last one.
// Anything else is no rule.
std::optional<DateRule> ParseDateCode(std::string_view code);

bool IsLeapYear(int year);
// Easter Sunday in the civil (Gregorian) calendar.
QDate OrthodoxEaster(int year);
QDate CatholicEaster(int year);
// The rule's day in `year`; FixedDay on 29 February gives no date in other years.
QDate RuleDate(const DateRule& rule, int year);
// Whether the entry's holiday falls on `day` (with the leap-year move of the Programmer's day).
bool HolidayFallsOn(const HolidayEntry& entry, QDate day);

// The label a hint shows for a group ("Russian Festival", ...); empty for groups without one.
QString HolidayGroupLabel(std::string_view group, int language);
// "R_01" .. "R_12".
QString MonthPicture(int month);
// The animal of the eastern year, chosen by the year modulo 12 ("R_VOSMONK" for 0 ...).
QString EasternYearPicture(int year);
// The page for `day`: "R_BASE".
inline constexpr const char* CalendarPagePicture = "R_BASE";

// One holiday shown: its picture key and its hint, e.g. "Victory day in Great Patriotic war (80,
// Russian Festival)".
struct CalendarPicture {
    QString picture;
    QString hint;
};

// The menu holds eight pictures: the page and at most seven holidays.
constexpr int CalendarMostHolidays = 7;

struct CalendarDay {
    QDate date;
    QString pageHint;  // the date, "dd.mm.yyyy"
    QString monthPicture;
    QString animalPicture;
    std::vector<CalendarPicture> holidays;  // in table order
};
CalendarDay BuildCalendarDay(QDate day, int language);

// The hint of one holiday on `day`: name, then in parentheses the years since the event and the
// group label, each only when there is one.
QString HolidayHint(const HolidayEntry& entry, QDate day, int language);

}  // namespace vardle
