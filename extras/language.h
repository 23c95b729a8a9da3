#pragma once
// The ten-language table of every text the program shows, and the per-language codes.
//
// A text is reached by its row number and the language column (the `Language` setting):
// entry row * 10 + language of one flat table. Rows the program never shows, and rows a
// translation lacks, are empty; there is no fallback to another language.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vardle {

constexpr int LanguageCount = 10;
constexpr int LanguageRowCount = 1065;  // rows 0..1064

// Column order of the table; `Language` holds one of these.
enum LanguageColumn : int {
    LangEnglish = 0, LangRussian, LangGerman, LangFrench, LangSpanish,
    LangChinese, LangItalian, LangCzech, LangJapanese, LangKorean,
};

// "Can`t find the file", before the name of a missing file.
constexpr int CantFindFileRow = 93;

// Rows 1060..1064 are statistics headings written in Russian only.
constexpr int FirstRussianOnlyRow = 1060;
constexpr int LastRussianOnlyRow = 1064;

// Text of `row` in `language`; empty for an unlisted row and for a row or language out of range.
// Line breaks inside a text are LF CR, an apostrophe is written as the grave accent.
QString LangText(int row, int language);

// Texts break lines with LF CR; what a dialog or label shows has a plain LF.
QString DisplayText(QString languageText);

// Rows that lie one after another are used as base plus offset (165..167, 1054..1056).
QString LangTextAt(int baseRow, int offset, int language);

// Heading of the local club table: row 7 by score (mode 1), row 8 by rating (mode 2).
QString ClubTableHeading(int clubTableMode, int language);

// Rows the table lists, rising.
std::vector<int> ListedLangRows();

// What was wrong with the compiled-in table, if anything (one message per bad line).
QStringList LangTableProblems();

// The table file format: "<row>\t<ten texts>", UTF-8, a line break written as the four
// characters \n\r. Bad lines are left out and described in `problems`.
struct LangTable {
    std::vector<QString> entries = std::vector<QString>(LanguageRowCount * LanguageCount);
    std::vector<int> rows;
};
// A table larger than MostLangTableBytes is refused whole; a line longer than MostLangLineBytes is
// reported and skipped.
constexpr qsizetype MostLangTableBytes = 4 << 20;
constexpr qsizetype MostLangLineBytes = 16 * 1024;
LangTable ParseLangTable(const QByteArray& utf8, QStringList* problems);

// Suffix of per-language picture resources ("Eng", "Rus", ...; Japanese and Korean use "Eng").
QString LanguageSuffix(int language);
// Base name plus suffix, e.g. "Cap" + "Rus".
QString LanguageResourceName(const QString& base, int language);
// Code of spoken card names ("Eng" .. "Cze", "Jap", "Kor").
QString LanguageVoiceCode(int language);
// Flag picture of the options dialog: "FlagO" + suffix, "FlagOJap", "FlagOKor".
QString LanguageFlagResource(int language);
// Name of the language in its own script, as the language list shows it.
QString LanguageListName(int language);

// Flag shown before a language in the language list: a picture of the main window's flag lists.
enum class FlagList { Europe, Asia };
struct FlagPicture {
    FlagList list;
    int index;
};
FlagPicture LanguageListFlag(int language);

}  // namespace vardle
