/*
 * Tests the language table and everything built on it. LangText finds a row's text by row number
 * and language, and gives an empty string for a blank cell or for any row or language outside the
 * table. LangTextAt and ClubTableHeading only pick a row and then call LangText. The code helpers
 * map a language to its resource suffix, voice code, flag resource and list name. ParseLangTable
 * reads the tab-separated source: it reports each bad line with its line number, keeps the good
 * lines, and refuses an overlong line or an oversized table.
 */
#include "extras/language.h"

#include <gtest/gtest.h>

namespace vardle {
namespace {

// The table mode picks the row: mode 1 reads row 7 and mode 2 reads row 8. The loop checks this
// for every language, so the heading never holds text of its own.
TEST(LanguageLookup, ClubTableHeadingFollowsTheTableMode) {
    EXPECT_EQ(ClubTableHeading(1, LangEnglish), " The members of club    Games    Score ");
    EXPECT_EQ(ClubTableHeading(2, LangEnglish), " The members of club    Games   Rating ");
    for (int language = 0; language < LanguageCount; ++language) {
        EXPECT_EQ(ClubTableHeading(1, language), LangText(7, language)) << language;
        EXPECT_EQ(ClubTableHeading(2, language), LangText(8, language)) << language;
    }
}

// LangTextAt(base, offset, language) is LangText(base + offset, language). For example, base 165
// with offset 1 gives row 166, which is "City" in English.
TEST(LanguageLookup, ConsecutiveRowsAreReachedAsBasePlusOffset) {
    const char* countryCitySex[] = {"Country", "City", "Sex"};
    const char* scoreRatingGames[] = {"Score", "Rating", "Games"};
    for (int offset = 0; offset < 3; ++offset) {
        // Both bases are checked in English against known words. The equality with LangText is
        // checked in every language, but only for base 165.
        EXPECT_EQ(LangTextAt(165, offset, LangEnglish), countryCitySex[offset]);
        EXPECT_EQ(LangTextAt(1054, offset, LangEnglish), scoreRatingGames[offset]);
        for (int language = 0; language < LanguageCount; ++language)
            EXPECT_EQ(LangTextAt(165, offset, language), LangText(165 + offset, language));
    }
}

TEST(LanguageLookup, RowsAreFoundByNumberAndLanguage) {
    EXPECT_EQ(LangText(0, LangEnglish), "New Player");
    EXPECT_EQ(LangText(74, LangEnglish), "Mr.X");
    EXPECT_EQ(LangText(96, LangEnglish), "Can`t save options!");
    EXPECT_EQ(LangText(58, LangEnglish), "Result: ");
    EXPECT_EQ(LangText(90, LangEnglish), "The file \"");
    // The neighbours of a row are other rows, not other languages of the same row.
    EXPECT_EQ(LangText(3, LangEnglish), "Top Ten");
    EXPECT_EQ(LangText(4, LangEnglish), "Exit");
}

// The table stores a line break as the escaped pair \n\r. A lookup turns it into a real line feed
// and a real carriage return.
TEST(LanguageLookup, LineBreaksBecomeLineFeedAndCarriageReturn) {
    EXPECT_EQ(LangText(76, LangEnglish),
              "Your name and/or the password were successfully changed!\n\rNew name: ");
    // Row 291 must hold no literal backslash-n, which shows that the escapes in it were all turned
    // into real characters.
    EXPECT_FALSE(LangText(291, LangEnglish).contains("\\n"));
}

// Each case must give an empty string. Row 1 has no English or Russian text, row 9 has no Korean
// text, and row 1059 has no Russian text. Rows 1062 to 1064 have no text in the languages listed.
// Row -1, row LanguageRowCount, language -1 and language LanguageCount all lie outside the table.
TEST(LanguageLookup, UnlistedAndOutOfRangeEntriesAreEmpty) {
    struct Case { int row; int language; };
    const Case cases[] = {
        {1, LangEnglish}, {1, LangRussian}, {9, LangKorean}, {1059, LangRussian},
        {-1, LangEnglish}, {LanguageRowCount, LangEnglish}, {0, -1}, {0, LanguageCount},
        {1063, LangGerman}, {1063, LangEnglish}, {1062, LangJapanese}, {1064, LangCzech},
    };
    for (const Case& c : cases) EXPECT_EQ(LangText(c.row, c.language), QString()) << c.row << "/" << c.language;
}

// Japanese and Korean use the English resource suffix "Eng" but keep their own voice codes and
// flags. A resource named by suffix therefore falls back to the English one for them.
TEST(LanguageCodes, SuffixesVoiceCodesFlagsAndNames) {
    struct Case { int language; const char* suffix; const char* voice; const char* flag; const char* name; };
    const Case cases[] = {
        {LangEnglish, "Eng", "Eng", "FlagOEng", "English"},
        {LangRussian, "Rus", "Rus", "FlagORus", "Русский"},
        {LangGerman, "Deu", "Deu", "FlagODeu", "Deutsch"},
        {LangFrench, "Fra", "Fra", "FlagOFra", "Français"},
        {LangSpanish, "Spa", "Spa", "FlagOSpa", "Español"},
        {LangChinese, "Chi", "Chi", "FlagOChi", "中文"},
        {LangItalian, "Ita", "Ita", "FlagOIta", "Italiano"},
        {LangCzech, "Cze", "Cze", "FlagOCze", "Čeština"},
        {LangJapanese, "Eng", "Jap", "FlagOJap", "日本語"},
        {LangKorean, "Eng", "Kor", "FlagOKor", "한국어"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageSuffix(c.language), c.suffix) << c.language;
        EXPECT_EQ(LanguageVoiceCode(c.language), c.voice) << c.language;
        EXPECT_EQ(LanguageFlagResource(c.language), c.flag) << c.language;
        EXPECT_EQ(LanguageListName(c.language), QString::fromUtf8(c.name)) << c.language;
    }
    // LanguageResourceName joins the base name and the suffix: "Cap" with Russian gives "CapRus",
    // and "GFormOpt" with Japanese gives "GFormOptEng".
    EXPECT_EQ(LanguageResourceName("Cap", LangRussian), "CapRus");
    EXPECT_EQ(LanguageResourceName("GFormOpt", LangJapanese), "GFormOptEng");
    EXPECT_EQ(LanguageSuffix(42), "Eng");  // a damaged setting must not reach past the table
}

// A list flag is a picture list plus an index into it. Chinese and Czech both use index 10 but in
// different lists, so the list is part of which flag is shown.
TEST(LanguageCodes, ListFlagsComeFromTheEuropeAndAsiaLists) {
    const FlagPicture chinese = LanguageListFlag(LangChinese);
    EXPECT_EQ(chinese.list, FlagList::Asia);
    EXPECT_EQ(chinese.index, 10);
    const FlagPicture czech = LanguageListFlag(LangCzech);
    EXPECT_EQ(czech.list, FlagList::Europe);
    EXPECT_EQ(czech.index, 10);
    EXPECT_EQ(LanguageListFlag(LangEnglish).index, 48);
    EXPECT_EQ(LanguageListFlag(LangKorean).list, FlagList::Asia);
    EXPECT_EQ(LanguageListFlag(LangKorean).index, 40);
}

TEST(LanguageTableFormat, BadLinesAreReportedAndGoodOnesKept) {
    const QByteArray tsv =
        "3\tTop Ten\tR\tD\tF\tS\tC\tI\tCz\tJ\tK\n"
        "4\tonly\ttwo fields\n"                            // too few fields
        "x5\ta\tb\tc\td\te\tf\tg\th\ti\tj\n"                 // row is not a number
        "2\ta\tb\tc\td\te\tf\tg\th\ti\tj\n"                  // out of order
        "1065\ta\tb\tc\td\te\tf\tg\th\ti\tj\n"               // beyond the table
        "1063\t\tRu\tDe\t\t\t\t\t\t\t\n"                     // Russian-only row with German text
        "76\tA\\n\\rB\tA\\n\\rB\t\t\t\t\t\t\t\t\r\n";       // Windows line end
    QStringList problems;
    const LangTable table = ParseLangTable(tsv, &problems);
    ASSERT_EQ(problems.size(), 5) << problems.join("; ").toStdString();
    EXPECT_TRUE(problems[0].startsWith("line 2:"));
    EXPECT_TRUE(problems[4].startsWith("line 6:"));
    EXPECT_EQ(table.rows, (std::vector<int>{3, 76}));
    // Entries are stored flat with ten languages to a row, at row * 10 + language.
    EXPECT_EQ(table.entries[3 * 10 + LangCzech], "Cz");
    // The source holds a literal backslash before n and before r, and the parser turns them into a
    // real line feed and carriage return.
    EXPECT_EQ(table.entries[76 * 10 + LangRussian], "A\n\rB");
    // The trailing \r of the Windows line end is stripped, so the last field, Korean, reads as
    // empty.
    EXPECT_EQ(table.entries[76 * 10 + LangKorean], "");
    // Row 1063 was refused as a whole, so not even its Russian cell "Ru" was stored.
    EXPECT_EQ(table.entries[1063 * 10 + LangRussian], "");
}


// An overlong line is refused on its own and the lines around it are still kept. A table over the
// size limit is refused whole, and none of its rows are kept.
TEST(LanguageTable, OverlongLinesAndAnOversizedTableAreRefused) {
    QByteArray tsv = "3\ta\tb\tc\td\te\tf\tg\th\ti\tj\n";
    // The field alone is MostLangLineBytes long, so with its row number and the other fields the
    // line is over the limit.
    tsv += "4\t" + QByteArray(MostLangLineBytes, 'x') + "\tb\tc\td\te\tf\tg\th\ti\tj\n";
    tsv += "5\ta\tb\tc\td\te\tf\tg\th\ti\tj\n";
    QStringList problems;
    LangTable table = ParseLangTable(tsv, &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("line 2: the line is longer than")) << problems[0].toStdString();
    EXPECT_EQ(table.rows, (std::vector<int>{3, 5}));

    problems.clear();
    // Adding MostLangTableBytes blank lines pushes the total over the table limit. Only one
    // problem is reported, and rows 3 and 5, which were valid before, are now dropped too.
    table = ParseLangTable(tsv + QByteArray(MostLangTableBytes, '\n'), &problems);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("more than")) << problems[0].toStdString();
    EXPECT_TRUE(table.rows.empty());
}

}  // namespace
}  // namespace vardle
