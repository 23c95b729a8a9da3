/*
 * Loads the program's built-in language table, a tab-separated resource read once and parsed into
 * texts by row and language. It answers lookups into that table and gives fixed per-language
 * resource names, voice codes, list names and flags. ParseLangTable checks each line, skips faulty
 * ones and records why. The compiled table and its problems are kept in one static shared by every
 * lookup. Lookups with an unknown row or language give an empty text, while the name functions
 * fall back to the English column.
 */
#include "extras/language.h"

#include <QFile>
#include <QStringView>

#include <array>

namespace vardle {
namespace {

// Entries are stored row after row, with all language columns of one row side by side.
constexpr int EntryIndex(int row, int language) { return row * LanguageCount + language; }

bool ValidRow(int row) { return row >= 0 && row < LanguageRowCount; }
bool ValidLanguage(int language) { return language >= 0 && language < LanguageCount; }

// Codes and names by column; a language out of range reads as English.
int KnownLanguage(int language) { return ValidLanguage(language) ? language : LangEnglish; }

// The last two columns use the English resources, while their voice codes, flags and list names
// are their own.
const std::array<const char*, LanguageCount> ResourceSuffixes = {
    "Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Eng", "Eng"};
const std::array<const char*, LanguageCount> VoiceCodes = {
    "Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor"};
const std::array<const char*, LanguageCount> ListNames = {
    "English", "Русский", "Deutsch", "Français", "Español",
    "中文", "Italiano", "Čeština", "日本語", "한국어"};
const std::array<FlagPicture, LanguageCount> ListFlags = {{
    {FlagList::Europe, 48}, {FlagList::Europe, 1}, {FlagList::Europe, 16}, {FlagList::Europe, 15},
    {FlagList::Europe, 43}, {FlagList::Asia, 10}, {FlagList::Europe, 24}, {FlagList::Europe, 10},
    {FlagList::Asia, 20}, {FlagList::Asia, 40}}};

// "\n\r" written out in the file becomes the real line feed and carriage return.
QString UnescapeLineBreaks(QStringView text) {
    QString result = text.toString();
    // The four characters backslash, n, backslash, r become a real line feed and carriage return;
    // DisplayText later drops the carriage return for showing.
    result.replace(QStringLiteral("\\n\\r"), QStringLiteral("\n\r"));
    return result;
}

// Parses one table line into `table`; returns a description of the fault, or an empty string.
QString ParseLangLine(QStringView line, LangTable& table) {
    // A line holds the row number and then one field per language, all separated by tabs, so an
    // empty line fails here as a single field.
    const QList<QStringView> fields = line.split(u'\t');
    if (fields.size() != LanguageCount + 1)
        return QStringLiteral("%1 fields instead of %2").arg(fields.size()).arg(LanguageCount + 1);
    bool isNumber = false;
    const int row = fields[0].toInt(&isNumber);
    if (!isNumber || !ValidRow(row)) return QStringLiteral("bad row number \"%1\"").arg(fields[0]);
    // Rows must rise strictly, so a repeated row is refused as well; this also keeps
    // ListedLangRows in ascending order.
    if (!table.rows.empty() && row <= table.rows.back())
        return QStringLiteral("row %1 after row %2").arg(row).arg(table.rows.back());
    for (int language = 0; language < LanguageCount; ++language) {
        // Inside the Russian-only range, only the Russian column may hold text.
        const bool russianOnly = row >= FirstRussianOnlyRow && row <= LastRussianOnlyRow;
        if (russianOnly && language != LangRussian && !fields[language + 1].isEmpty())
            return QStringLiteral("row %1 holds text outside the Russian column").arg(row);
    }
    // Every check has returned before this point, so a refused line leaves the table unchanged.
    for (int language = 0; language < LanguageCount; ++language)
        table.entries[EntryIndex(row, language)] = UnescapeLineBreaks(fields[language + 1]);
    table.rows.push_back(row);
    return QString();
}

struct CompiledTable {
    LangTable table;
    QStringList problems;
};

CompiledTable LoadCompiledTable() {
    CompiledTable compiled;
    // If the resource cannot be opened, the table stays empty and every LangText returns an empty
    // string.
    QFile file(QStringLiteral(":/lang/vardle-lang.tsv"));
    if (!file.open(QIODevice::ReadOnly)) {
        compiled.problems << QStringLiteral("the language table is missing from the program");
        return compiled;
    }
    compiled.table = ParseLangTable(file.readAll(), &compiled.problems);
    return compiled;
}

const CompiledTable& Compiled() {
    // The table is loaded on first use, and the language runs this initialisation only once, even
    // with several threads.
    static const CompiledTable compiled = LoadCompiledTable();
    return compiled;
}

}  // namespace

LangTable ParseLangTable(const QByteArray& utf8, QStringList* problems) {
    LangTable table;
    // A table over the size limit is refused whole, and none of its lines is parsed.
    if (utf8.size() > MostLangTableBytes) {
        if (problems)
            problems->append(QStringLiteral("the table has %1 bytes, more than the %2 allowed").arg(utf8.size()).arg(MostLangTableBytes));
        return table;
    }
    const QString text = QString::fromUtf8(utf8);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    // Faulty lines are reported with their 1-based number and skipped, and parsing goes on with
    // the next line.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line = lines[i];
        if (line.endsWith(u'\r')) line.chop(1);  // checked out with Windows line ends
        // Only the empty piece after a final line end is skipped; an empty line anywhere else is
        // reported as a fault.
        if (line.isEmpty() && i == lines.size() - 1) break;  // after the last line end
        // UTF-16 units never outnumber the UTF-8 bytes they came from.
        const QString fault = line.size() > MostLangLineBytes
                                  ? QStringLiteral("the line is longer than %1 bytes").arg(MostLangLineBytes)
                                  : ParseLangLine(line, table);
        if (!fault.isEmpty() && problems)
            problems->append(QStringLiteral("line %1: %2").arg(i + 1).arg(fault));
    }
    return table;
}

QString LangText(int row, int language) {
    if (!ValidRow(row) || !ValidLanguage(language)) return QString();
    return Compiled().table.entries[EntryIndex(row, language)];
}

// An offset that moves outside the row range gives an empty text.
QString LangTextAt(int baseRow, int offset, int language) { return LangText(baseRow + offset, language); }

QString ClubTableHeading(int clubTableMode, int language) {
    // Mode 2 reads row 8, and every other mode reads row 7.
    return LangText(6 + (clubTableMode == 2 ? 2 : 1), language);
}

std::vector<int> ListedLangRows() { return Compiled().table.rows; }

QStringList LangTableProblems() { return Compiled().problems; }

QString LanguageSuffix(int language) {
    return QString::fromLatin1(ResourceSuffixes[KnownLanguage(language)]);
}

QString LanguageResourceName(const QString& base, int language) { return base + LanguageSuffix(language); }

QString LanguageVoiceCode(int language) { return QString::fromLatin1(VoiceCodes[KnownLanguage(language)]); }

QString LanguageFlagResource(int language) {
    const int known = KnownLanguage(language);
    // These two columns have flag resources of their own, because their resource suffix is the
    // English one.
    if (known == LangJapanese) return QStringLiteral("FlagOJap");
    if (known == LangKorean) return QStringLiteral("FlagOKor");
    return QStringLiteral("FlagO") + LanguageSuffix(known);
}

QString LanguageListName(int language) { return QString::fromUtf8(ListNames[KnownLanguage(language)]); }

FlagPicture LanguageListFlag(int language) { return ListFlags[KnownLanguage(language)]; }

QString DisplayText(QString languageText) {
    // Turns the stored "\n\r" pairs into single line feeds.
    return languageText.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

}  // namespace vardle
