// The help pages shipped with the program: every topic the program opens exists, every link and
// picture inside the pages resolves, and the pages are found beside the program or installed.
#include "platform/help_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "platform/paths.h"

namespace vardle {
namespace {

const QString HelpSource = QStringLiteral(VARDLE_HELP_SOURCE);

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// The anchors a page defines, by name or by id.
QSet<QString> AnchorsOf(const QString& path) {
    QSet<QString> anchors;
    static const QRegularExpression named(QStringLiteral(R"re(\b(?:name|id)\s*=\s*"([^"]+)")re"));
    for (auto it = named.globalMatch(ReadText(path)); it.hasNext();) anchors.insert(it.next().captured(1));
    return anchors;
}

QStringList HtmlPages() {
    QStringList pages;
    QDirIterator it(HelpSource, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) pages << it.next();
    pages.sort();
    return pages;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(HelpTopics, EveryTopicOpensAnExistingAnchorInEveryLanguageFolder) {
    QSet<int> numbers;
    QStringList languages{QStringLiteral("en")};
    if (QFileInfo(HelpSource + QStringLiteral("/ru")).isDir()) languages << QStringLiteral("ru");
    for (const HelpTopic& topic : HelpTopics()) {
        EXPECT_FALSE(numbers.contains(topic.number)) << "topic " << topic.number << " is listed twice";
        numbers.insert(topic.number);
        for (const QString& language : languages) {
            const QString page = HelpSource + QLatin1Char('/') + language + QLatin1Char('/') + QLatin1String(topic.page);
            if (language != QLatin1String("en") && !QFileInfo::exists(page)) continue;  // English stands in
            ASSERT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
            if (*topic.anchor) {
                EXPECT_TRUE(AnchorsOf(page).contains(QLatin1String(topic.anchor)))
                    << page.toStdString() << "#" << topic.anchor << " (topic " << topic.number << ")";
            }
        }
    }
    EXPECT_TRUE(numbers.contains(HelpTopicContents));
    EXPECT_TRUE(numbers.contains(HelpTopicBook));
}

TEST(HelpTopics, AnUnknownTopicOpensTheRulesContents) {
    EXPECT_EQ(HelpTopicOf(9999).number, HelpTopicContents);
    EXPECT_EQ(HelpTopicOf(-1).number, HelpTopicContents);
    EXPECT_EQ(HelpTopicOf(HelpTopicBook).book, HelpBook::Tactics);
}

// Every link and picture of every page leads to a file that is there, and a link's anchor is on
// the page it names.
TEST(HelpPages, EveryLinkAndPictureResolves) {
    const QStringList pages = HtmlPages();
    ASSERT_FALSE(pages.isEmpty());
    static const QRegularExpression reference(QStringLiteral(R"re(\b(href|src)\s*=\s*"([^"]*)")re"));
    for (const QString& page : pages) {
        const QString text = ReadText(page);
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString() << " has no title";
        EXPECT_TRUE(text.contains(QStringLiteral("charset=\"utf-8\""))) << page.toStdString();
        for (auto it = reference.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const QString target = match.captured(2);
            const QString where = page + QStringLiteral(": ") + target;
            ASSERT_FALSE(target.contains(QStringLiteral("://"))) << where.toStdString() << ": the help stays local";
            const qsizetype hash = target.indexOf(QLatin1Char('#'));
            const QString file = hash < 0 ? target : target.left(hash);
            const QString resolved = file.isEmpty() ? page : QFileInfo(page).dir().filePath(file);
            ASSERT_TRUE(QFileInfo(resolved).isFile()) << where.toStdString();
            if (match.captured(1) == QLatin1String("src")) {
                EXPECT_TRUE(resolved.endsWith(QStringLiteral(".png"))) << where.toStdString();
            }
            if (hash >= 0) {
                EXPECT_TRUE(AnchorsOf(resolved).contains(target.mid(hash + 1))) << where.toStdString();
            }
        }
    }
}

// Pictures stay small: the help ships beside the program.
TEST(HelpPages, PicturesAreSmallPngs) {
    QDirIterator it(HelpSource + QStringLiteral("/images"), QDir::Files);
    int count = 0;
    while (it.hasNext()) {
        const QFileInfo picture(it.next());
        ++count;
        EXPECT_EQ(picture.suffix(), QStringLiteral("png")) << picture.fileName().toStdString();
        EXPECT_LT(picture.size(), 400 * 1024) << picture.fileName().toStdString();
    }
    EXPECT_GT(count, 0);
}

TEST(HelpLocation, TheLanguageFolderOrEnglishInstead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString help = dir.filePath(QStringLiteral("help"));
    WriteFile(help + QStringLiteral("/en/index.html"), "<title>en</title>");
    WriteFile(help + QStringLiteral("/en/deal.html"), "<title>en</title>");
    WriteFile(help + QStringLiteral("/en/book.html"), "<title>en</title>");
    WriteFile(help + QStringLiteral("/ru/index.html"), "<title>ru</title>");
    const HelpTopic& dealing = HelpTopicOf(4);
    ASSERT_STREQ(dealing.page, "deal.html");

    struct Case {
        const char* name;
        int language;
        const HelpTopic& topic;
        const char* file;      // expected, under help/
        const char* contents;  // expected Home, under help/
    };
    const Case cases[] = {
        {"Russian page present", 1, HelpTopicOf(HelpTopicContents), "ru/index.html", "ru/index.html"},
        {"Russian page missing: English", 1, dealing, "en/deal.html", "ru/index.html"},
        {"German reads English", 2, HelpTopicOf(HelpTopicContents), "en/index.html", "en/index.html"},
        {"the book's Home is its contents", 0, HelpTopicOf(HelpTopicBook), "en/book.html", "en/book.html"},
    };
    for (const Case& c : cases) {
        const HelpLocation where = LocateHelp(help, c.language, c.topic);
        EXPECT_EQ(where.file, QDir::cleanPath(help + QLatin1Char('/') + QLatin1String(c.file))) << c.name;
        EXPECT_EQ(where.contents, QDir::cleanPath(help + QLatin1Char('/') + QLatin1String(c.contents))) << c.name;
        EXPECT_EQ(where.anchor, QString::fromLatin1(c.topic.anchor)) << c.name;
    }
    EXPECT_TRUE(LocateHelp(help, 0, HelpTopicOf(10)).file.isEmpty()) << "no such page anywhere";
    EXPECT_TRUE(LocateHelp(QString(), 0, HelpTopicOf(1)).file.isEmpty()) << "no help folder";
}

// Beside the program (a build or an unpacked copy) and under <prefix>/share/vardle/help.
TEST(HelpLocation, FoundBesideTheProgramOrInTheInstalledDataFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.filePath(QStringLiteral("prefix/bin"));
    const QString data = dir.filePath(QStringLiteral("prefix/share/vardle"));
    QDir().mkpath(bin);
    SetExecutableFolderOverride(bin);
    EXPECT_TRUE(FindHelpFolder().isEmpty()) << "nothing installed yet";
    WriteFile(data + QStringLiteral("/help/en/index.html"), "<title>x</title>");
    EXPECT_EQ(InstalledDataFolder(bin), QDir::cleanPath(data));
    EXPECT_EQ(ProgramDataFolders(), (QStringList{QDir::cleanPath(bin), QDir::cleanPath(data)}));
    EXPECT_EQ(FindHelpFolder(), QDir::cleanPath(data + QStringLiteral("/help")));
    WriteFile(bin + QStringLiteral("/help/en/index.html"), "<title>x</title>");
    EXPECT_EQ(FindHelpFolder(), QDir::cleanPath(bin + QStringLiteral("/help"))) << "the copy beside the program first";
    SetExecutableFolderOverride(QString());

    EXPECT_TRUE(InstalledDataFolder(dir.filePath(QStringLiteral("prefix"))).isEmpty()) << "not a bin folder";
    QDir().mkpath(dir.filePath(QStringLiteral("other/bin")));
    EXPECT_TRUE(InstalledDataFolder(dir.filePath(QStringLiteral("other/bin"))).isEmpty()) << "no share/vardle";
}

}  // namespace
}  // namespace vardle
