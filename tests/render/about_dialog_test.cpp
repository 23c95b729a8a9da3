// The About window: version, credits and the terms of every card deck the libraries use, the deck
// list read from docs/card-decks.md so that the two cannot drift apart.
#include "render/about_dialog.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "render/cards_button.h"
#include "tests/support/gui_app.h"

namespace vardle {
namespace {

// The face styles' table of the deck document: deck folder and licence of each row.
std::vector<std::pair<QString, QString>> DocumentedDecks() {
    QFile file(QStringLiteral(VARDLE_SOURCE_DIR "/docs/card-decks.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<std::pair<QString, QString>> decks;
    static const QRegularExpression row(QStringLiteral(R"(^\| \d+ \| \w+ \| QelCards06\w \| (svg-[\w-]+) \| [^|]+ \| ([^|]+) \|)"));
    for (const QByteArray& line : file.readAll().split('\n')) {
        const auto match = row.match(QString::fromUtf8(line));
        if (match.hasMatch()) decks.emplace_back(match.captured(1), match.captured(2).trimmed());
    }
    return decks;
}

TEST(AboutWindow, ShowsTheVersionAndTheTermsOfEveryDeck) {
    TFAbout about(nullptr, QStringLiteral("About"), QStringLiteral("V 5.7f"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.Heading()->text(), QStringLiteral("Vardle  V 5.7f"));
    const QString text = about.Credits()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Vardle V 5.7f")));

    const auto documented = DocumentedDecks();
    ASSERT_GE(documented.size(), 10u) << "the deck table of docs/card-decks.md was not read";
    for (const auto& [folder, licence] : documented) {
        const auto credit = std::find_if(DeckCredits().begin(), DeckCredits().end(),
                                         [&](const DeckCredit& d) { return QLatin1String(d.folder) == folder; });
        ASSERT_NE(credit, DeckCredits().end()) << folder.toStdString() << " is not credited";
        EXPECT_EQ(QLatin1String(credit->licence), licence) << folder.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(credit->name))) << credit->name;
    }
    for (const char* term : {"Larry Ewing, Simon Budig and Anja Gerwinski", "espeak-ng", "TimGM6mb", "GPL-3+", "LGPL-2+"})
        EXPECT_TRUE(text.contains(QLatin1String(term))) << term;
}

TEST(AboutWindow, ItsButtonClosesItAndTheTextScrollsAtEitherSize) {
    TFAbout about(nullptr, QStringLiteral("About"), QStringLiteral("V 5.7f"));
    for (const QSize size : {QSize(420, 360), QSize(760, 600)}) {
        about.resize(size);
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QApplication::processEvents();
        EXPECT_TRUE(about.Button1()->isVisible());
        EXPECT_GE(about.Button1()->geometry().bottom(), about.Credits()->geometry().bottom()) << "below the text";
        EXPECT_LE(about.Button1()->geometry().bottom(), about.height());
        testing::Screenshot(about, QStringLiteral("about-%1x%2.png").arg(size.width()).arg(size.height()));
        if (size.width() == 420) {
            EXPECT_GT(about.Credits()->verticalScrollBar()->maximum(), 0) << "the credits scroll in the small window";
        }
    }
    QTest::mouseClick(about.Button1(), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

}  // namespace
}  // namespace vardle
