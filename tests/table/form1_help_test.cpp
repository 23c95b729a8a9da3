// The main window's help: the popup items open the help viewer at the topic of what the window
// shows, the commentary and the About window; without help files a message, never a crash.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QSet>
#include <gtest/gtest.h>

#include "game/phase.h"
#include "platform/help_files.h"
#include "platform/paths.h"
#include "records/program_state.h"
#include "records/settings.h"
#include "render/about_dialog.h"
#include "render/help_viewer.h"
#include "table/form1.h"
#include "table/help_topics.h"
#include "table/main_menu.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

TEST(HelpTopicOfTheTable, EveryPhaseHasATopicThatExists) {
    for (int phase = 0; phase <= 99; ++phase)
        for (bool closed : {false, true}) {
            const int topic = HelpTopicForPhase(phase, closed);
            EXPECT_EQ(HelpTopicOf(topic).number, topic) << "phase " << phase << (closed ? " closed" : " open");
            EXPECT_EQ(HelpTopicOf(topic).book, HelpBook::Rules) << "phase " << phase;
        }
}

TEST(HelpTopicOfTheTable, TheStepTheTableWaitsFor) {
    struct Case {
        int phase;
        bool closed;
        const char* page;
        const char* anchor;
    };
    const Case cases[] = {
        {4, false, "declarations.html", "vardle-call"},   {4, true, "declarations.html", "closed-trump"},
        {PhaseChangeTrump, false, "declarations.html", "trump-change"},
        {PhaseDealAbandoned, false, "settlement.html", "abandoned"},
        {33, false, "declarations.html", "dark"},         {22, false, "declarations.html", "answers"},
        {54, false, "exchange.html", "discard"},          {PhaseDrawDue, false, "exchange.html", "draw"},
        {64, false, "exchange.html", "exchange"},         {84, false, "tricks.html", "lead"},
        {PhaseTrickComplete, false, "tricks.html", "winner"},
        {PhaseAllTricksPlayed, false, "settlement.html", "shares"},
        {PhaseBetweenDeals, false, "settlement.html", "shares"},
        {PhaseDeclarerUnopposed, false, "settlement.html", "unopposed"},
    };
    for (const Case& c : cases) {
        const HelpTopic& topic = HelpTopicOf(HelpTopicForPhase(c.phase, c.closed));
        EXPECT_STREQ(topic.page, c.page) << "phase " << c.phase;
        EXPECT_STREQ(topic.anchor, c.anchor) << "phase " << c.phase;
    }
}

// The window with its program folder in a temporary folder; `withHelp` puts the shipped help
// beside it, as the build does.
class Form1HelpTest : public ::testing::Test {
protected:
    void Start(bool withHelp) {
        ASSERT_TRUE(folder.isValid());
        if (withHelp) {
            ASSERT_TRUE(QFile::link(QStringLiteral(VARDLE_HELP_SOURCE), folder.filePath(QStringLiteral("help"))));
        }
        SetExecutableFolderOverride(folder.path());
        ResetProgramState();
        services.runModal = [this](QDialog& dialog) {
            modals.push_back(&dialog);
            if (auto* about = qobject_cast<TFAbout*>(&dialog)) {
                aboutCaption = about->windowTitle();
                aboutHeading = about->Heading()->text();
                aboutText = about->Credits()->toPlainText();
            }
            return int(QDialog::Accepted);
        };
        form = std::make_unique<TForm1>();
        form->show();
        form->FirstPaint();
        form->LeaveIntro();
    }
    void TearDown() override {
        form.reset();
        ResetProgramState();
        SetExecutableFolderOverride(QString());
    }
    QAction* Item(const char* name) {
        for (QAction* action : form->PopupMenu1()->actions())
            if (action->objectName() == QLatin1String(name)) return action;
        return nullptr;
    }
    QString Shown() const { return form->HelpViewer()->Browser()->source().toLocalFile(); }

    QTemporaryDir folder;
    testing::TestServices services;
    std::unique_ptr<TForm1> form;
    std::vector<QDialog*> modals;
    QString aboutCaption, aboutHeading, aboutText;
};

TEST_F(Form1HelpTest, TheMenusHelpOpensTheRulesContentsAndTheBookItsOwn) {
    Start(true);
    ASSERT_TRUE(form->MenuShown());
    QAction* help = Item("Help");
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isEnabled());
    EXPECT_EQ(form->CurrentHelpTopic(), HelpTopicContents);
    help->trigger();
    ASSERT_NE(form->HelpViewer(), nullptr);
    EXPECT_TRUE(form->HelpViewer()->isVisible());
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("/help/en/index.html"))) << Shown().toStdString();
    EXPECT_TRUE(services.messages.empty()) << "English opens without an excuse";

    Item("Book")->trigger();
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("/help/en/book.html"))) << Shown().toStdString();
    form->OpenHelp(15);
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("/help/en/exchange.html")));
    EXPECT_EQ(form->HelpViewer()->Browser()->source().fragment(), QStringLiteral("discard"));
}

// The menu's help icon opens the rules or the commentary, each at its beginning, by chance.
TEST_F(Form1HelpTest, TheMenusHelpIconOpensTheRulesOrTheBook) {
    Start(true);
    ASSERT_TRUE(form->MenuShown());
    QSet<QString> opened;
    for (int click = 0; click < 64 && opened.size() < 2; ++click) {
        emit form->Menu().helpIconClicked();
        ASSERT_NE(form->HelpViewer(), nullptr);
        EXPECT_TRUE(form->HelpViewer()->isVisible());
        opened.insert(QFileInfo(Shown()).fileName());
    }
    EXPECT_EQ(opened, (QSet<QString>{QStringLiteral("index.html"), QStringLiteral("book.html")}));
}

// At the table the help opens at the step the table waits for.
TEST_F(Form1HelpTest, AtTheTableTheHelpOpensAtTheCurrentStep) {
    Start(true);
    TableOpening opening;
    opening.personName = "Tester";
    form->StartTable(opening);
    ASSERT_TRUE(form->TableShown());
    form->table().g.Phase = PhaseFor(SeatCall::Discard, 4);
    Item("Help")->trigger();
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("/help/en/exchange.html"))) << Shown().toStdString();
    EXPECT_EQ(form->HelpViewer()->Browser()->source().fragment(), QStringLiteral("discard"));
    form->table().g.Phase = PhaseBetweenDeals;
    form->HelpViewer()->close();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_TRUE(form->HelpViewer()->isVisible()) << "F1 opens the help again";
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("/help/en/settlement.html"))) << Shown().toStdString();
    EXPECT_EQ(form->HelpViewer()->Browser()->source().fragment(), QStringLiteral("shares"));
}

TEST_F(Form1HelpTest, RussianOpensTheRussianPagesWhenThereAreAny) {
    Start(true);
    CurrentSettings().Language = 1;
    form->OpenHelp(HelpTopicContents);
    const QString expected = QFileInfo::exists(QStringLiteral(VARDLE_HELP_SOURCE "/ru/index.html"))
                                 ? QStringLiteral("/help/ru/index.html")
                                 : QStringLiteral("/help/en/index.html");
    EXPECT_TRUE(Shown().endsWith(expected)) << Shown().toStdString();
    CurrentSettings().Language = 0;
}

TEST_F(Form1HelpTest, AboutShowsTheVersionUnderItsLanguageRow) {
    Start(true);
    Item("About")->trigger();
    ASSERT_EQ(modals.size(), 1u);
    EXPECT_EQ(aboutCaption, QStringLiteral("About"));
    EXPECT_TRUE(aboutHeading.contains(QStringLiteral("V 5.7f")));
    EXPECT_TRUE(aboutText.contains(QStringLiteral("Tigullio International")));
}

TEST_F(Form1HelpTest, MissingHelpFilesBringAMessageAndAnExplainingWindow) {
    Start(false);
    Item("Help")->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].kind, MessageKind::Attention);
    EXPECT_EQ(services.messages[0].text, QStringLiteral("Can`t find the file help/en/index.html"));
    ASSERT_NE(form->HelpViewer(), nullptr);
    EXPECT_TRUE(form->HelpViewer()->Browser()->toPlainText().contains(QStringLiteral("Help not found")));
}

}  // namespace
}  // namespace vardle
