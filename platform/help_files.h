#pragma once
// The program's help: HTML pages shipped beside the program (help/<language>/...) or, for an
// installed copy, under <prefix>/share/vardle/help. Two books share the folder: the rules of the
// game ("Help") and a commentary on tactics ("Book"). The program opens them at numbered topics;
// each topic names a page and an anchor on it.
#include <QString>

#include <vector>

namespace vardle {

enum class HelpBook { Rules, Tactics };

struct HelpTopic {
    int number;
    HelpBook book;
    const char* page;    // file name inside a language folder
    const char* anchor;  // empty: the top of the page
};

// Topics the program opens.
constexpr int HelpTopicContents = 1;  // the rules' contents: the main menu opens here
constexpr int HelpTopicBook = 100;    // the commentary's contents

// Every topic, in number order.
const std::vector<HelpTopic>& HelpTopics();
// The topic with `number`; an unknown number gives the rules' contents.
const HelpTopic& HelpTopicOf(int number);
// The contents page of a book.
const char* HelpContentsPage(HelpBook book);

// The language folder for an interface language: Russian has its own pages, every other language
// reads the English ones.
QString HelpLanguageFolder(int language);

// The help folder beside the program or in the installed data folder; empty when there is none.
QString FindHelpFolder();

// Where a topic is to be shown from `helpFolder`: the page in the language's folder, or the
// English page when that language lacks it. `file` is empty when neither exists.
struct HelpLocation {
    QString file;
    QString anchor;
    QString contents;  // the book's contents page in the same folder (the viewer's Home)
};
HelpLocation LocateHelp(const QString& helpFolder, int language, const HelpTopic& topic);

}  // namespace vardle
