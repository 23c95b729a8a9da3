#include "self_check.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>

#include "platform/help_files.h"
#include "platform/paths.h"
#include "platform/program_identity.h"
#include "platform/resource_library.h"
#include "records/settings.h"

namespace vardle {
namespace {

void PrintLine(const char* name, const QString& value) {
    std::printf("%s: %s\n", name, qPrintable(value));
}

// Writes the default settings where the program keeps its records, finds a card library and the
// help; prints what it found, one line each, and fails when anything is missing.
int SelfCheck(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString records = ProgramFolder();
    const bool saved = SaveOptions(Settings{}, SettingsFilePath());
    const ResourceLibrary library = OpenResourceLibrary(QStringLiteral("QelCards06A"));
    const QString help = FindHelpFolder();
    const QString book = LocateHelp(help, 0, HelpTopicOf(HelpTopicBook)).file;
    PrintLine("version", QString::fromLatin1(ProgramVersionText));
    PrintLine("records", records);
    PrintLine("settings", saved ? SettingsFilePath() : QStringLiteral("not written"));
    PrintLine("library", library.IsOpen() ? library.FilePath() : QStringLiteral("missing"));
    PrintLine("help", help.isEmpty() ? QStringLiteral("missing") : help);
    PrintLine("book", book.isEmpty() ? QStringLiteral("missing") : book);
    return saved && library.IsOpen() && !help.isEmpty() && !book.isEmpty() ? 0 : 1;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
    if (argc != 2) return std::nullopt;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", ProgramName, ProgramVersionText);
        return 0;
    }
    if (std::strcmp(argv[1], "--self-check") == 0) return SelfCheck(argc, argv);
    return std::nullopt;
}

}  // namespace vardle
