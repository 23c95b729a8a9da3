// Checks of the compiled-in table as a whole: it matches the English column file, and every
// translation keeps the conventions the program relies on.
#include "extras/language.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>

namespace vardle {
namespace {

// One code per language column, in language-number order, used only in failure messages.
const char* const ColumnCodes[LanguageCount] = {"en", "ru", "de", "fr", "es", "zh", "it", "cs", "ja", "ko"};

// Both ends of the Russian-only range are included.
bool RussianOnly(int row) { return row >= FirstRussianOnlyRow && row <= LastRussianOnlyRow; }

// Builds the failure message: the row, the column code and the text at fault.
std::string Where(int row, int language) {
    return "row " + std::to_string(row) + ", column " + ColumnCodes[language] + ": \"" +
           LangText(row, language).toStdString() + "\"";
}

// Reads lines of the form "row<TAB>text" and skips lines without a tab. The written "\n\r" escape
// is turned into the real break mark so it compares equal to the compiled text. A file that cannot
// be opened gives an empty map, which the test below rejects.
std::map<int, QString> ReadEnglishColumnFile() {
    std::map<int, QString> rows;
    QFile file(QStringLiteral(VARDLE_LANG_COLUMNS_DIR "/en.txt"));
    if (!file.open(QIODevice::ReadOnly)) return rows;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) continue;
        QString text = QString::fromUtf8(line.mid(tab + 1));
        text.replace(QStringLiteral("\\n\\r"), QStringLiteral("\n\r"));
        rows[line.left(tab).toInt()] = text;
    }
    return rows;
}

TEST(LanguageTable, CompiledTableHasNoBadLines) {
    EXPECT_TRUE(LangTableProblems().isEmpty()) << LangTableProblems().join("\n").toStdString();
}

// Catches a table that was not merged again after the English column changed.
TEST(LanguageTable, RowsAndEnglishTextsMatchTheEnglishColumnFile) {
    const std::map<int, QString> english = ReadEnglishColumnFile();
    ASSERT_FALSE(english.empty());
    std::vector<int> fileRows;
    // std::map walks its rows in ascending order, so fileRows is sorted. ListedLangRows must then
    // match it exactly, in order and with no extra rows.
    for (const auto& [row, text] : english) {
        fileRows.push_back(row);
        EXPECT_EQ(LangText(row, LangEnglish), text) << "row " << row;
    }
    EXPECT_EQ(ListedLangRows(), fileRows);
}

TEST(LanguageTable, RussianOnlyRowsAreEmptyInOtherLanguages) {
    for (int row = FirstRussianOnlyRow; row <= LastRussianOnlyRow; ++row) {
        for (int language = 0; language < LanguageCount; ++language) {
            if (language == LangRussian) continue;
            EXPECT_EQ(LangText(row, language), QString()) << Where(row, language);
        }
    }
}

// Runs `check` on every filled entry of every listed row.
template <typename Check>
void ForEachFilledEntry(Check check) {
    for (int row : ListedLangRows())
        for (int language = 0; language < LanguageCount; ++language)
            if (!LangText(row, language).isEmpty()) check(row, language);
}

TEST(LanguageTable, LineBreaksMatchTheEnglishText) {
    ForEachFilledEntry([](int row, int language) {
        // Russian-only rows are skipped, because their English text is empty.
        if (RussianOnly(row)) return;
        const QString breakMark = QStringLiteral("\n\r");
        EXPECT_EQ(LangText(row, language).count(breakMark), LangText(row, LangEnglish).count(breakMark))
            << Where(row, language);
        // No escape may be left unconverted as a literal backslash-n.
        EXPECT_FALSE(LangText(row, language).contains(QStringLiteral("\\n"))) << Where(row, language);
    });
}

TEST(LanguageTable, GraveAccentStandsForEveryApostrophe) {
    ForEachFilledEntry([](int row, int language) {
        EXPECT_FALSE(LangText(row, language).contains(u'\'')) << Where(row, language);
    });
}

// A text followed by a value at run time keeps its separator in every language.
TEST(LanguageTable, TrailingSeparatorsMatchTheEnglishText) {
    ForEachFilledEntry([](int row, int language) {
        const QString english = LangText(row, LangEnglish);
        const QString text = LangText(row, language);
        // ": " is tried before ":" and " ", so English ending in ": " requires the whole ": " and
        // not just its last character. The loop stops at the first match.
        for (const char* separator : {": ", ":", " "}) {
            if (english.endsWith(QLatin1String(separator))) {
                EXPECT_TRUE(text.endsWith(QLatin1String(separator)))
                    << Where(row, language) << " should end in \"" << separator << "\"";
                break;
            }
        }
    });
}

TEST(LanguageTable, EveryListedRowIsFilledInEveryColumn) {
    for (int row : ListedLangRows()) {
        for (int language = 0; language < LanguageCount; ++language) {
            // Russian-only rows need only the Russian column filled.
            if (RussianOnly(row) && language != LangRussian) continue;
            EXPECT_FALSE(LangText(row, language).isEmpty()) << Where(row, language);
        }
    }
}

// The statistics headings are the program's own fixed texts in Latin capitals.
TEST(LanguageTable, RussianOnlyRowsHoldTheStatisticsHeadings) {
    EXPECT_EQ(LangText(1062, LangRussian), "WINDOWS. ONLINE TOURNAMENT");
    EXPECT_EQ(LangText(1063, LangRussian), "WINDOWS. LOCAL GAMES WITH PC");
    EXPECT_EQ(LangText(1064, LangRussian), "WINDOWS. NET GAMES");
}

}  // namespace
}  // namespace vardle
