#include "platform/help_files.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "platform/paths.h"

namespace vardle {
namespace {

const char* const EnglishFolder = "en";
constexpr int RussianLanguage = 1;

QString PageIn(const QString& helpFolder, const QString& language, const char* page) {
    const QString path = QDir(helpFolder).filePath(language + QLatin1Char('/') + QLatin1String(page));
    return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString();
}

// The page in the language's folder, else the English one.
QString PageFor(const QString& helpFolder, int language, const char* page) {
    const QString own = PageIn(helpFolder, HelpLanguageFolder(language), page);
    return own.isEmpty() ? PageIn(helpFolder, QLatin1String(EnglishFolder), page) : own;
}

}  // namespace

const std::vector<HelpTopic>& HelpTopics() {
    using B = HelpBook;
    static const std::vector<HelpTopic> topics = {
        {HelpTopicContents, B::Rules, "index.html", ""},
        {2, B::Rules, "controls.html", "menu"},
        {3, B::Rules, "controls.html", "buttons"},
        {4, B::Rules, "deal.html", "dealing"},
        {5, B::Rules, "declarations.html", "vardle-call"},
        {6, B::Rules, "declarations.html", "amuse-call"},
        {7, B::Rules, "declarations.html", "trump-change"},
        {8, B::Rules, "settlement.html", "abandoned"},
        {9, B::Rules, "declarations.html", "play-all"},
        {10, B::Rules, "settlement.html", "shares"},
        {11, B::Rules, "declarations.html", "answers"},
        {12, B::Rules, "declarations.html", "dark"},
        {13, B::Rules, "declarations.html", "in-five"},
        {14, B::Rules, "settlement.html", "unopposed"},
        {15, B::Rules, "exchange.html", "discard"},
        {16, B::Rules, "exchange.html", "draw"},
        {17, B::Rules, "exchange.html", "exchange"},
        {18, B::Rules, "tricks.html", "lead"},
        {19, B::Rules, "tricks.html", "winner"},
        {20, B::Rules, "declarations.html", "closed-trump"},
        {21, B::Rules, "settlement.html", "cycle"},
        {HelpTopicBook, B::Tactics, "book.html", ""},
        {101, B::Tactics, "book.html", "declaring"},
        {102, B::Tactics, "book.html", "bank"},
        {103, B::Tactics, "book.html", "trick-play"},
        {104, B::Tactics, "book.html", "computer"},
    };
    return topics;
}

const HelpTopic& HelpTopicOf(int number) {
    const auto& topics = HelpTopics();
    const auto found = std::find_if(topics.begin(), topics.end(), [number](const HelpTopic& t) { return t.number == number; });
    return found != topics.end() ? *found : topics.front();
}

const char* HelpContentsPage(HelpBook book) { return book == HelpBook::Tactics ? "book.html" : "index.html"; }

QString HelpLanguageFolder(int language) {
    return language == RussianLanguage ? QStringLiteral("ru") : QLatin1String(EnglishFolder);
}

QString FindHelpFolder() {
    for (const QString& folder : ProgramDataFolders()) {
        const QString help = folder + QStringLiteral("/help");
        if (!PageIn(help, QLatin1String(EnglishFolder), "index.html").isEmpty()) return help;
    }
    return QString();
}

HelpLocation LocateHelp(const QString& helpFolder, int language, const HelpTopic& topic) {
    if (helpFolder.isEmpty()) return {};
    return {PageFor(helpFolder, language, topic.page), QString::fromLatin1(topic.anchor),
            PageFor(helpFolder, language, HelpContentsPage(topic.book))};
}

}  // namespace vardle
