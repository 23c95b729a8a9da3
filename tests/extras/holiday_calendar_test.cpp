/*
 * Tests the holiday calendar from the bottom up. Orthodox and Catholic Easter are checked against
 * known dates. Next come the parsing of textual date codes into rules (a fixed day with a
 * since-year, an Easter offset, the nth weekday, the last weekday) and RuleDate's evaluation of
 * each rule for a year. HolidayFallsOn then combines a table entry's rule with a date. Finally
 * come the integrity of the compiled table, the hint texts with year counts and group labels, and
 * how BuildCalendarDay picks the month picture, the animal picture and the day's holidays. Entry
 * looks up a table entry by its number for all of these.
 */
#include "extras/holiday_calendar.h"

#include <gtest/gtest.h>

#include <set>

namespace vardle {
namespace {

// A linear search by number. A missing number throws, which fails the test with the number in the
// message instead of handing back a bad reference.
const HolidayEntry& Entry(int number) {
    for (const HolidayEntry& entry : HolidayTable())
        if (entry.number == number) return entry;
    throw std::runtime_error("no holiday entry " + std::to_string(number));
}

TEST(HolidayEaster, OrthodoxAndCatholicEasterMatchKnownDates) {
    struct Case {
        int year;
        QDate orthodox;
        QDate catholic;
    };
    // The cases include years where both Easters fall on the same day (2010, 2011, 2025) and years
    // where they fall five weeks apart (2021, 2024).
    const Case cases[] = {
        {2000, {2000, 4, 30}, {2000, 4, 23}}, {2010, {2010, 4, 4}, {2010, 4, 4}},
        {2011, {2011, 4, 24}, {2011, 4, 24}}, {2019, {2019, 4, 28}, {2019, 4, 21}},
        {2021, {2021, 5, 2}, {2021, 4, 4}},   {2023, {2023, 4, 16}, {2023, 4, 9}},
        {2024, {2024, 5, 5}, {2024, 3, 31}},  {2025, {2025, 4, 20}, {2025, 4, 20}},
        {2026, {2026, 4, 12}, {2026, 4, 5}},  {2027, {2027, 5, 2}, {2027, 3, 28}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrthodoxEaster(c.year), c.orthodox) << c.year;
        EXPECT_EQ(CatholicEaster(c.year), c.catholic) << c.year;
    }
}

TEST(HolidayEaster, CatholicEasterHoldsInTheYearsOfTheEpactCorrections) {
    // The earliest and latest possible dates, and the years where the epact is moved by one.
    const std::pair<int, QDate> cases[] = {
        {1818, {1818, 3, 22}}, {2285, {2285, 3, 22}}, {1943, {1943, 4, 25}}, {2038, {2038, 4, 25}},
        {1954, {1954, 4, 18}}, {1981, {1981, 4, 19}}, {2049, {2049, 4, 18}}, {2076, {2076, 4, 19}},
    };
    for (const auto& [year, easter] : cases) EXPECT_EQ(CatholicEaster(year), easter) << year;
}

TEST(HolidayEaster, OrthodoxEasterFollowsTheCalendarGapBeyond2099) {
    // The Julian calendar falls one more day behind from March 2100 on.
    EXPECT_EQ(OrthodoxEaster(2100), QDate(2100, 5, 2));
    // The same rule is checked on the other side of 1900.
    EXPECT_EQ(OrthodoxEaster(1899), QDate(1899, 4, 30));
}

TEST(HolidayDateCode, CodesParseIntoTheirRules) {
    // In a fixed-day code the four digits after the month become sinceYear.
    auto fixed = ParseDateCode("09.05.1945");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->kind, DateRuleKind::FixedDay);
    EXPECT_EQ(fixed->day, 9);
    EXPECT_EQ(fixed->month, 5);
    EXPECT_EQ(fixed->sinceYear, 1945);

    // "pasha." is followed by 'p' for Orthodox or 'k' for Catholic Easter, then a sign and two
    // digits, or "000" for Easter itself.
    auto before = ParseDateCode("pasha.p-07");
    ASSERT_TRUE(before);
    EXPECT_EQ(before->kind, DateRuleKind::OrthodoxEaster);
    EXPECT_EQ(before->offsetDays, -7);
    auto catholic = ParseDateCode("pasha.k000");
    ASSERT_TRUE(catholic);
    EXPECT_EQ(catholic->kind, DateRuleKind::CatholicEaster);
    EXPECT_EQ(catholic->offsetDays, 0);
    EXPECT_EQ(ParseDateCode("pasha.k+49")->offsetDays, 49);

    // "****N.W.MM" means the Nth weekday W of month MM. Weekday codes run from 1 for Sunday to 7
    // for Saturday, so 5 is Thursday and 2 is Monday.
    auto nth = ParseDateCode("****4.5.11");
    ASSERT_TRUE(nth);
    EXPECT_EQ(nth->kind, DateRuleKind::NthWeekday);
    EXPECT_EQ(nth->nth, 4);
    EXPECT_EQ(nth->weekday, CodeThursday);
    EXPECT_EQ(nth->month, 11);
    // A lowercase 'l' in place of N picks the last such weekday of the month.
    auto last = ParseDateCode("****l.2.05");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->kind, DateRuleKind::LastWeekday);
    EXPECT_EQ(last->weekday, CodeMonday);
    EXPECT_EQ(last->month, 5);
}

TEST(HolidayDateCode, MalformedCodesAreNoRule) {
    // These cover wrong digit counts, day 32, 30 February, day 00, month 13 or 00, other
    // separators, letters in place of digits, an unknown Easter letter, bad offsets, N of 0 or 6,
    // weekdays 0 or 8, and an uppercase 'L'.
    const char* bad[] = {"",           "9.05.1945",  "09.05.19450", "32.01.0000", "30.02.0000", "00.01.0000",
                         "01.13.0000", "01-01-0000", "aa.01.0000",  "pasha.x000", "pasha.p+4x", "pasha.p 40",
                         "****0.2.01", "****6.2.01", "****3.8.01",  "****3.0.01", "****3.2.13", "****L.2.05",
                         "****3-2-01"};
    for (const char* code : bad) EXPECT_FALSE(ParseDateCode(code)) << code;
    // 29 February is accepted when parsed. The rule gives no date in a common year instead.
    EXPECT_TRUE(ParseDateCode("29.02.0000"));
}

TEST(HolidayDateRule, EveryRuleKindFindsItsDay) {
    struct Case {
        const char* code;
        int year;
        QDate expected;
    };
    const Case cases[] = {
        {"14.07.0000", 2026, {2026, 7, 14}},
        {"29.02.0000", 2024, {2024, 2, 29}},
        {"29.02.0000", 2026, {}},                 // no such day in a common year
        {"pasha.p000", 2026, {2026, 4, 12}},
        {"pasha.p-07", 2026, {2026, 4, 5}},       // Palm Sunday
        {"pasha.p+39", 2026, {2026, 5, 21}},      // Ascension, a Thursday
        {"pasha.p+49", 2024, {2024, 6, 23}},      // Trinity, a Sunday
        {"pasha.k-02", 2024, {2024, 3, 29}},      // Good Friday
        {"****4.5.11", 2026, {2026, 11, 26}},     // Thanksgiving
        {"****4.5.11", 2025, {2025, 11, 27}},
        {"****3.2.01", 2026, {2026, 1, 19}},      // Martin Luther King Day
        {"****3.2.01", 2025, {2025, 1, 20}},
        {"****1.1.03", 2026, {2026, 3, 1}},       // the 1st is itself the weekday
        {"****5.2.02", 2026, {}},                 // February 2026 has four Mondays
        {"****5.1.03", 2026, {2026, 3, 29}},
        {"****l.2.05", 2026, {2026, 5, 25}},      // last Monday of May
        {"****l.2.05", 2025, {2025, 5, 26}},
        {"****l.1.02", 2024, {2024, 2, 25}},      // February of a leap year
        {"****l.7.02", 2026, {2026, 2, 28}},      // the last day itself
        {"****l.5.04", 2026, {2026, 4, 30}},      // a 30-day month
    };
    for (const Case& c : cases) {
        auto rule = ParseDateCode(c.code);
        ASSERT_TRUE(rule) << c.code;
        EXPECT_EQ(RuleDate(*rule, c.year), c.expected) << c.code << " " << c.year;
    }
    // These check the weekdays themselves, apart from the expected dates in the table above.
    EXPECT_EQ(RuleDate(*ParseDateCode("pasha.p+39"), 2026).dayOfWeek(), Qt::Thursday);
    EXPECT_EQ(RuleDate(*ParseDateCode("pasha.p+49"), 2026).dayOfWeek(), Qt::Sunday);
}

TEST(HolidayDateRule, HolidaysFallOnTheirDayOnly) {
    EXPECT_TRUE(HolidayFallsOn(Entry(54), QDate(2026, 11, 26)));
    EXPECT_FALSE(HolidayFallsOn(Entry(54), QDate(2026, 11, 19)));
    EXPECT_FALSE(HolidayFallsOn(Entry(54), QDate(2026, 11, 27)));
    EXPECT_TRUE(HolidayFallsOn(Entry(6), QDate(2026, 1, 19)));
    EXPECT_FALSE(HolidayFallsOn(Entry(6), QDate(2026, 1, 26)));
    // Entry 61 follows Orthodox Easter, 5 May 2024, and not the Catholic one on 31 March, which
    // entry 79 matches.
    EXPECT_TRUE(HolidayFallsOn(Entry(61), QDate(2024, 5, 5)));
    EXPECT_FALSE(HolidayFallsOn(Entry(61), QDate(2024, 3, 31)));
    EXPECT_TRUE(HolidayFallsOn(Entry(79), QDate(2024, 3, 31)));
    EXPECT_TRUE(HolidayFallsOn(Entry(22), QDate(1999, 5, 9)));
    EXPECT_FALSE(HolidayFallsOn(Entry(22), QDate(1999, 5, 10)));
    // An invalid date never matches.
    EXPECT_FALSE(HolidayFallsOn(Entry(22), QDate()));
}

TEST(HolidayDateRule, ProgrammersDayIsTheTwoHundredFiftySixthDay) {
    for (int year : {2023, 2024, 2025, 2028, 2100, 2000}) {
        // Day 256 is 1 January plus 255 days. In 2024 the first eight months hold 244 days, so day
        // 256 is 12 September. In a common year they hold 243, which gives 13 September. The years
        // cover 2100, a common year, and 2000, a leap year.
        QDate day256 = QDate(year, 1, 1).addDays(255);
        EXPECT_TRUE(HolidayFallsOn(Entry(ProgrammersDayNumber), day256)) << year;
        EXPECT_FALSE(HolidayFallsOn(Entry(ProgrammersDayNumber), day256.addDays(1))) << year;
        EXPECT_FALSE(HolidayFallsOn(Entry(ProgrammersDayNumber), day256.addDays(-1))) << year;
    }
    EXPECT_TRUE(HolidayFallsOn(Entry(ProgrammersDayNumber), QDate(2024, 9, 12)));
    EXPECT_TRUE(HolidayFallsOn(Entry(ProgrammersDayNumber), QDate(2025, 9, 13)));
}

TEST(HolidayTable, EntriesAreCompleteAndWellFormed) {
    std::set<int> numbers;
    int previous = 0;
    for (const HolidayEntry& entry : HolidayTable()) {
        // Strictly rising numbers also make every number unique.
        EXPECT_GT(entry.number, previous) << "numbers rise";
        previous = entry.number;
        numbers.insert(entry.number);
        EXPECT_TRUE(ParseDateCode(entry.dateCode)) << entry.number << " " << entry.dateCode;
        // Group codes are exactly three characters.
        EXPECT_EQ(std::string_view(entry.group).size(), 3u) << entry.number;
        EXPECT_FALSE(std::string_view(entry.picture).empty()) << entry.number;
        for (int language = 0; language < LanguageCount; ++language)
            EXPECT_FALSE(std::string_view(entry.names[language]).empty()) << entry.number << " " << language;
    }
    // With numbers strictly rising above 0 and ending at 86, 82 distinct numbers and four absent
    // ones mean every other number from 1 to 86 is present.
    EXPECT_EQ(previous, 86);
    for (int privateEntry : {2, 18, 44, 58}) EXPECT_EQ(numbers.count(privateEntry), 0u) << privateEntry;
    EXPECT_EQ(numbers.size(), 82u);
}

TEST(HolidayTable, NoDayHasMoreHolidaysThanTheMenuShows) {
    // Every day of the twenty years from 2020 to 2039 is checked. ASSERT stops at the first day
    // with more than three holidays.
    for (QDate day(2020, 1, 1); day.year() < 2040; day = day.addDays(1)) {
        int count = 0;
        for (const HolidayEntry& entry : HolidayTable()) count += HolidayFallsOn(entry, day);
        ASSERT_LE(count, 3) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(HolidayHint, HintsCarryYearsAndGroupLabels) {
    struct Case {
        int number;
        QDate day;
        int language;
        const char* hint;
    };
    // The parentheses hold the years since the entry's since-year (2025 − 1945 = 80 for entry 22)
    // and the group's label. Either part is left out when it is absent, and a name with neither
    // has no parentheses at all.
    const Case cases[] = {
        {22, {2025, 5, 9}, LangEnglish, "Victory day in Great Patriotic war (80, Russian Festival)"},
        {22, {2025, 5, 9}, LangRussian, "День Победы в Великой Отечественной войне (80, Российский праздник)"},
        {36, {2026, 7, 28}, LangEnglish, "The day of the baptism of RUS` (1038, Russian Festival)"},
        {1, {2026, 1, 1}, LangEnglish, "New Year"},                             // a group without a label
        {29, {2026, 6, 22}, LangEnglish, "Day of remembrance and mourning"},    // "RU-" has no label either
        {47, {2026, 10, 3}, LangGerman, "Tag der Deutschen Einheit (Deutscher Feiertag)"},
        {61, {2026, 4, 12}, LangEnglish, "Easter (The Orthodox holiday)"},
        {79, {2026, 4, 5}, LangFrench, "Pâques (Fête catholique)"},
        {52, {2026, 11, 5}, LangEnglish, "Guy Fawkes night or Night campfires (Holiday UK)"},
        {54, {2026, 11, 26}, LangKorean, "추수감사절 (미국 공휴일)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HolidayHint(Entry(c.number), c.day, c.language), QString::fromUtf8(c.hint)) << c.number;
}

TEST(HolidayCalendarDay, TheDayShowsItsPageAndHolidaysInTableOrder) {
    // The page hint is the date as dd.MM.yyyy. Holidays appear in the table's order, and each
    // brings its picture and hint.
    CalendarDay day = BuildCalendarDay(QDate(2026, 4, 12), LangEnglish);
    EXPECT_EQ(day.pageHint, "12.04.2026");
    EXPECT_EQ(day.monthPicture, "R_04");
    EXPECT_EQ(day.animalPicture, "R_VOSHORS");
    ASSERT_EQ(day.holidays.size(), 2u);
    EXPECT_EQ(day.holidays[0].picture, "R_RUSFLAG");
    EXPECT_EQ(day.holidays[0].hint, "Day of cosmonautics (Russian Festival)");
    EXPECT_EQ(day.holidays[1].picture, "R_PASHA00");
    EXPECT_EQ(day.holidays[1].hint, "Easter (The Orthodox holiday)");

    CalendarDay candlemas = BuildCalendarDay(QDate(2026, 2, 2), LangEnglish);
    ASSERT_EQ(candlemas.holidays.size(), 2u);
    EXPECT_EQ(candlemas.holidays[0].hint,
              "The day of the victory of Soviet forces in the battle of Stalingrad (83, Russian Festival)");
    EXPECT_EQ(candlemas.holidays[1].picture, "R_KATKRES");

    // A day without holidays still gets its month picture.
    CalendarDay plain = BuildCalendarDay(QDate(2026, 3, 3), LangEnglish);
    EXPECT_TRUE(plain.holidays.empty());
    EXPECT_EQ(plain.monthPicture, "R_03");
}

TEST(HolidayCalendarDay, TheEasternAnimalFollowsTheYear) {
    // One full twelve-year cycle, 2016 to 2027. The picture for a year repeats twelve years later.
    const std::pair<int, const char*> cases[] = {
        {2016, "R_VOSMONK"}, {2017, "R_VOSPETU"}, {2018, "R_VOSDOG0"}, {2019, "R_VOSPIG0"},
        {2020, "R_VOSKRIS"}, {2021, "R_VOSBULL"}, {2022, "R_VOSTIGR"}, {2023, "R_VOSRABB"},
        {2024, "R_VOSDRAG"}, {2025, "R_VOSSNAK"}, {2026, "R_VOSHORS"}, {2027, "R_VOSKOZA"},
    };
    for (const auto& [year, picture] : cases) EXPECT_EQ(EasternYearPicture(year), picture) << year;
    // Month numbers are padded to two digits.
    EXPECT_EQ(MonthPicture(1), "R_01");
    EXPECT_EQ(MonthPicture(12), "R_12");
}

TEST(HolidayHint, GroupLabelsExistInEveryLanguage) {
    for (const char* group : {"ENG", "RUS", "DEU", "FRA", "ISP", "USA", "PRA", "KAT"})
        for (int language = 0; language < LanguageCount; ++language)
            EXPECT_FALSE(HolidayGroupLabel(group, language).isEmpty()) << group << " " << language;
    // These groups, and the empty group, have no label.
    for (const char* group : {"ALL", "QEL", "RU-", ""}) EXPECT_TRUE(HolidayGroupLabel(group, LangEnglish).isEmpty());
    // A language number past the last column gives an empty label.
    EXPECT_TRUE(HolidayGroupLabel("RUS", LanguageCount).isEmpty());
}

}  // namespace
}  // namespace vardle
