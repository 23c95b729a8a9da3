// The main window's club chat and news: the ten-second polls raise the menu's sirens from what
// the club server says, the chat siren and the popup item open the chat window, and a server that
// is not there raises nothing. A picture of the menu with both sirens goes to
// VARDLE_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "club/chat_news.h"
#include "club/club_session.h"
#include "platform/paths.h"
#include "records/settings.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "table/main_menu.h"
#include "tests/club/fake_club_server.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

using vardle::testing::FakeClubServer;
using vardle::testing::SeenRequest;

class Form1ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentSettings() = Settings();
        services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };
        for (const char* name : {club::NewsFileName, club::ChatFileName}) QFile::remove(SharedFolder() + '/' + name);
        server.answerFor = [this](const SeenRequest& r) -> QByteArray {
            if (r.path == "/news") return "<html>QelNews" + QByteArray::number(newsNumber).rightJustified(5, '0') + "</html>";
            if (r.path == "/records" && r.body == "gid=100")
                return "$ 1 100 " + QByteArray::number(newestMessage) + " Ann 1-001 Riga W 5.7f 10_00_Vardle hello*";
            return "no";
        };
        form = std::make_unique<TForm1>();
        form->show();
        form->FirstPaint();
        form->LeaveIntro();
        form->ApplyWindowSize(3);
        // After the start-up, which asks the program's own club server.
        form->Club().session.addresses = club::DefaultAddresses(server.Url(QStringLiteral("/directory")));
    }
    void TearDown() override {
        form.reset();
        CurrentSettings() = Settings();
    }
    // Ticks of the watch, each with the club's answers to the reads it asked for.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            form->ChatNewsTick();
            ASSERT_TRUE(QTest::qWaitFor([this] { return form->Club().http.Pending() == 0; }, 10000));
        }
    }
    bool Shown(const char* element) {
        auto* found = form->findChild<ElementImage*>(QString::fromLatin1(element));
        return found && found->isVisible();
    }

    testing::TestServices services;
    FakeClubServer server;
    club::ClubAddresses savedAddresses;
    int newsNumber = 4;
    int newestMessage = 6;
    std::unique_ptr<TForm1> form;
};

TEST_F(Form1ChatTest, ThePollsRaiseBothSirensAndTheChatWindowLowersItsOwn) {
    Ticks(2);
    EXPECT_FALSE(Shown("RxGIFAnNews"));
    Ticks(1);  // the third tick asks for the news
    EXPECT_TRUE(Shown("RxGIFAnNews"));
    EXPECT_TRUE(form->Menu().States().newsPending);
    EXPECT_FALSE(Shown("RxGIFAnChat"));
    Ticks(87);  // the 90th asks for the chat
    EXPECT_TRUE(Shown("RxGIFAnChat"));
    EXPECT_TRUE(form->Menu().States().chatPending);
    EXPECT_TRUE(services.waves.join(' ').contains(QStringLiteral("WToMenK")));
    testing::Screenshot(*form, QStringLiteral("menu-both-sirens.png"));

    int chatWindows = 0;
    services.runModal = [&chatWindows](QDialog& dialog) {
        chatWindows += dialog.objectName() == QLatin1String("TFormChat");
        return 0;
    };
    emit form->Menu().iconClicked(QStringLiteral("RxGIFAnChat"));
    EXPECT_EQ(chatWindows, 1);
    EXPECT_FALSE(Shown("RxGIFAnChat"));
    EXPECT_TRUE(Shown("RxGIFAnNews"));
    // Seen now: the next poll keeps it down until a newer message comes.
    Ticks(90);
    EXPECT_FALSE(Shown("RxGIFAnChat"));
    newestMessage = 7;
    Ticks(90);
    EXPECT_TRUE(Shown("RxGIFAnChat"));
    // The popup item opens the same window.
    QAction* item = form->findChild<QAction*>(QStringLiteral("MChat"));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(chatWindows, 2);
}

// The watch's reads are asked without waiting: they come while a game is played, and a club that
// does not answer must hold neither the table nor the person's input.
TEST_F(Form1ChatTest, ASilentClubHoldsNothing) {
    server.behaviour = FakeClubServer::Behaviour::Hold;
    bool waited = false;
    QTimer::singleShot(0, form.get(), [&] { waited = form->Club().http.Waiting(); });
    for (int i = 0; i < 90; ++i) form->ChatNewsTick();
    // Ticks this close ask the news again while the last ask is out (10 s apart, they never do).
    EXPECT_GE(form->Club().http.Pending(), 2) << "the news and the chat were asked";
    QCoreApplication::processEvents();
    EXPECT_FALSE(waited) << "a read was waited for";
}

TEST_F(Form1ChatTest, NoServerRaisesNothing) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    form->Club().session.addresses = club::DefaultAddresses(QUrl(QStringLiteral("http://127.0.0.1:%1/directory").arg(probe.serverPort())));
    probe.close();
    Ticks(90);
    EXPECT_FALSE(Shown("RxGIFAnNews"));
    EXPECT_FALSE(Shown("RxGIFAnChat"));
}

}  // namespace
}  // namespace vardle
