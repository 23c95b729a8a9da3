// Two windows at one LAN table over 127.0.0.1: the player dialogs and the waiting dialog set the
// game up, both people play a deal with the mouse, the chat line carries texts both ways, and the
// host's leaving shows the client the lost-game message.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

#include "lan/client.h"
#include "lan/host.h"
#include "platform/paths.h"
#include "records/settings.h"
#include "records/windows/lan_windows.h"
#include "records/windows/player_dialog.h"
#include "render/cards_button.h"
#include "render/table_painter.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "table/lan_session.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

quint16 FreePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// Lets the event loop run until `done` or the time is up (bounded by count too).
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 100000 && !done(); ++i) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(5);
    }
    return done();
}

QImage SideBySide(QWidget& left, QWidget& right) {
    const QImage a = left.grab().toImage(), b = right.grab().toImage();
    QImage both(a.width() + b.width() + 8, std::max(a.height(), b.height()), QImage::Format_RGB32);
    both.fill(Qt::darkGray);
    QPainter p(&both);
    p.drawImage(0, 0, a);
    p.drawImage(a.width() + 8, 0, b);
    return both;
}

void Save(const QImage& image, const QString& name) {
    const QString folder = testing::ScreenshotFolder();
    if (!folder.isEmpty()) image.save(folder + u'/' + name);
}

struct LanServices : testing::TestServices {
    std::function<int(QDialog&)> answer;
    QStringList errors;
    void ShowMessage(MessageKind kind, const QString& text, QWidget* over) override {
        TestServices::ShowMessage(kind, text, over);
        errors << text;
    }
    int RunModal(QDialog& dialog) override { return answer ? answer(dialog) : int(QDialog::Rejected); }
};

class LanTable : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* form : {&host, &client}) {
            *form = std::make_unique<TForm1>();
            (*form)->show();
            (*form)->FirstPaint();
            (*form)->LeaveIntro();
        }
        client->move(host->width() + 10, 0);
        host->ListenForLanOn(QHostAddress::LocalHost);
        // The host deals the same decks every run: a deal that comes to trick play.
        SeedShuffle(host->table().g, 7);
        Settings& s = CurrentSettings();
        s.NetworkMode = 1;
        s.SaluteButtons = s.SaluteCards = s.AnimateCards = 0;
        s.ServerPort = QString::number(FreePort());
        services.answer = [this](QDialog& d) { return Answer(d); };
    }
    void TearDown() override {
        CurrentSettings().NetworkMode = 0;
        client.reset();
        host.reset();
    }

    int Answer(QDialog& dialog) {
        if (auto* password = qobject_cast<TFormPassword*>(&dialog)) {
            const bool forHost = password->parent() == host.get();
            password->NameEdit()->setText(forHost ? QStringLiteral("Anna") : QStringLiteral("Boris"));
            password->PasswordEdit()->setText(QStringLiteral("1"));
            password->RepeatEdit()->setText(QStringLiteral("1"));
            if (!forHost) {
                password->Lan()->ClientChoice()->click();
                password->Lan()->AddressEdit()->setText(QStringLiteral("127.0.0.1"));
            }
            password->OkClick();
            return password->result();
        }
        if (auto* wait = qobject_cast<TFormWait*>(&dialog)) {
            wait->show();
            if (wait->parentWidget()->parentWidget() == host.get()) {
                // The host waits; the second person opens the game on the other window meanwhile.
                client->OpenTableForNewPlayer();
                RunUntil([wait] { return wait->OkButton()->isEnabled(); });
                waitShot = wait->grab().toImage();
                Save(waitShot, QStringLiteral("lan-wait.png"));
                wait->OkButton()->click();
            } else {
                RunUntil([wait] { return wait->result() == QDialog::Accepted; });
            }
            return wait->result();
        }
        return QDialog::Rejected;
    }

    // One step a person at `form` would take now, if any: the first press, a shared step, a pass,
    // the first legal card.
    static bool PersonActs(TForm1& form) {
        Table& t = form.table();
        const GameState& g = t.g;
        if (!g.GameOn) return false;
        TQelCardsButton* action = form.Button7();
        TQelCardsButton* pass = form.Button8();
        const int phase = g.Phase;
        if (phase == PhaseFor(SeatCall::Trick, 4) && g.Bid[4] != BidNone) {
            for (int slot = 1; slot <= g.HandCount[4]; ++slot)
                if (CheckFollow(g, slot) == 0) {
                    const auto x = HandFan(g.HandCount[4], form.art());
                    QTest::mouseClick(form.ImageCards(4), Qt::LeftButton, {}, QPoint(x[slot] + 3, 10));
                    return true;
                }
        }
        if (phase == PhaseBetweenDeals) return false;
        if (action->isVisible() && action->isEnabled()) {
            if (phase == PhaseFor(SeatCall::Exchange, 4) || phase == PhaseFor(SeatCall::Discard, 4) ||
                IsSharedActionPhase(phase) || g.DealStarted == 1) {
                QTest::mouseClick(action, Qt::LeftButton);
                return true;
            }
        }
        if (pass->isVisible() && pass->isEnabled()) {
            QTest::mouseClick(pass, Qt::LeftButton);
            return true;
        }
        return false;
    }

    // The host opens a game, the client joins in the waiting dialog, the host deals.
    void OpenBoth() {
        host->OpenTableForNewPlayer();
        ASSERT_FALSE(waitShot.isNull()) << "the host's waiting dialog showed";
        ASSERT_NE(host->Lan().Host(), nullptr);
        ASSERT_TRUE(RunUntil([this] { return client->table().g.GameOn == 1; })) << "the deal reached the client";
    }

    LanServices services;
    std::unique_ptr<TForm1> host, client;
    QImage waitShot;
};

TEST_F(LanTable, TwoPeoplePlayADealAndChat) {
    OpenBoth();
    const GameState& h = host->table().g;
    const GameState& c = client->table().g;
    EXPECT_EQ(c.NetSeat, 2);
    EXPECT_EQ(c.SeatName[2], "Anna");
    EXPECT_EQ(h.SeatName[2], "Bori");
    EXPECT_EQ(c.Hand[4], h.Hand[2]) << "the client holds what the host dealt to its seat";
    EXPECT_TRUE(client->Chat()->isVisible());
    for (TForm1* form : {host.get(), client.get()})
        for (const char* menuPicture : {"ImTitle", "ImageSvLeft", "RxGIFAn1", "ImAc"})
            EXPECT_FALSE(form->findChild<QWidget*>(QString::fromLatin1(menuPicture))->isVisible()) << menuPicture;

    // Both people play until the first trick is on the table.
    bool trickShown = false;
    const bool dealt = RunUntil([&] {
        if (!trickShown && h.Phase >= 81 && h.Phase <= 85 && h.TrickStep >= 2) {
            trickShown = true;
            Save(SideBySide(*host, *client), QStringLiteral("lan-two-windows.png"));
            client->Chat()->Edit1()->setText(QStringLiteral("Hello from Boris"));
            QTest::mouseClick(client->Chat()->BitBtn1(), Qt::LeftButton);
            host->Chat()->Edit1()->setText(QStringLiteral("Good luck!"));
            QTest::keyClick(host->Chat()->Edit1(), Qt::Key_Return);
        }
        PersonActs(*host);
        PersonActs(*client);
        return h.Phase == PhaseBetweenDeals && c.Phase == PhaseBetweenDeals;
    }, 60000);
    ASSERT_TRUE(dealt) << "host phase " << int(h.Phase) << ", client phase " << int(c.Phase);
    EXPECT_TRUE(trickShown);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(c.Score[OwnSeatOfHostSeat(2, s)], h.Score[s]) << "seat " << s;
    EXPECT_EQ(c.Bank, h.Bank);
    ASSERT_TRUE(RunUntil([this] { return host->Chat()->Lines().size() == 2 && client->Chat()->Lines().size() == 2; }));
    // Each machine shows its own text at once and the other's when it arrives.
    EXPECT_EQ(host->Chat()->Lines(), (QStringList{"Good luck!", "Hello from Boris"}));
    EXPECT_EQ(client->Chat()->Lines(), (QStringList{"Hello from Boris", "Good luck!"}));
    Save(SideBySide(*host, *client), QStringLiteral("lan-chat.png"));
}

// Every file below the program folder with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) files[f.fileName()] = f.readAll();
    }
    return files;
}

TEST_F(LanTable, TheHostLeavingDuringTheFirstDealSendsTheClientToTheMenu) {
    OpenBoth();
    ASSERT_EQ(client->table().g.Kon, 1);
    const auto filesBefore = FilesBelow(ProgramFolder());
    host.reset();
    ASSERT_TRUE(RunUntil([this] { return client->MenuShown(); }));
    ASSERT_FALSE(services.errors.isEmpty());
    EXPECT_EQ(services.errors.back(), "One of player has interrupted game!\nPress OK for exit to the main menu...");
    EXPECT_EQ(FilesBelow(ProgramFolder()), filesBefore) << "no club or history file was touched";
    EXPECT_FALSE(client->Chat()->isVisible());
    EXPECT_TRUE(client->findChild<QWidget*>(QStringLiteral("ImTitle"))->isVisible()) << "the menu is drawn again";
}

// A port another program holds: the reason is shown, no game opens, and the window is left out of
// any network game.
TEST_F(LanTable, AHostWhosePortIsTakenShowsWhyAndStaysOutOfANetworkGame) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, CurrentSettings().ServerPort.toUShort()));
    int waits = 0;
    services.answer = [this, &waits](QDialog& d) {
        if (qobject_cast<TFormWait*>(&d)) ++waits;
        return qobject_cast<TFormPassword*>(&d) ? Answer(d) : int(QDialog::Rejected);
    };
    host->OpenTableForNewPlayer();
    EXPECT_EQ(services.errors.size(), 1);
    EXPECT_EQ(waits, 0) << "no waiting for players who cannot reach this host";
    EXPECT_FALSE(host->Lan().Active());
    EXPECT_FALSE(host->TableShown());
    EXPECT_EQ(host->table().g.NetworkMode, 0);
}

TEST_F(LanTable, TheDialogRefusesABadAddressAndPort) {
    struct Case {
        QString address, port, message;
    };
    const Case cases[] = {
        {"10.0.0", "25666", "Incorrect IP-address!"},
        {"10.0.0.1.", "25666", "Incorrect IP-address!"},
        {"10.0.0.1", "", "Incorrect Port!"},
    };
    for (const Case& c : cases) {
        TFormPassword dialog(client.get());
        dialog.OpenForNewPlayer();
        dialog.NameEdit()->setText(QStringLiteral("Boris"));
        dialog.Lan()->ClientChoice()->click();
        dialog.Lan()->AddressEdit()->setText(c.address);
        dialog.Lan()->PortEdit()->setText(c.port);
        services.errors.clear();
        dialog.OkClick();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(services.errors.size(), 1);
        EXPECT_EQ(services.errors[0], c.message);
    }
    EXPECT_TRUE(IsServerAddress(QStringLiteral("10.0.0.1")));
}

TEST_F(LanTable, TheAddressAndPortFieldsTakeDigitsOnly) {
    TFormPassword dialog(client.get());
    dialog.OpenForNewPlayer();
    LanFields& lan = *dialog.Lan();
    EXPECT_TRUE(lan.IsHost());
    EXPECT_FALSE(lan.AddressEdit()->isEnabled());
    lan.ClientChoice()->click();
    EXPECT_EQ(lan.AddressEdit()->text(), CurrentSettings().ServerIP);
    lan.AddressEdit()->clear();
    QTest::keyClicks(lan.AddressEdit(), QStringLiteral("192.168.1.9"));
    EXPECT_EQ(CurrentSettings().ServerIP, "192.168.1.9");
    QTest::keyClicks(lan.AddressEdit(), QStringLiteral("x"));
    EXPECT_EQ(lan.AddressEdit()->text(), "192.168.1.9") << "a letter brings the last address back";
    const QString port = lan.PortEdit()->text();
    QTest::keyClicks(lan.PortEdit(), QStringLiteral("a"));
    EXPECT_EQ(lan.PortEdit()->text(), port);
    lan.AddressesButton()->click();
    QStringList shown;
    for (QLineEdit* field : lan.AddressFields()) shown << field->text();
    EXPECT_TRUE(shown.contains("127.0.0.1"));
    lan.ServerChoice()->click();
    EXPECT_TRUE(lan.AddressEdit()->text().isEmpty());
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

TEST(ChatLineMemo, KeepsTheLastFourTextsAndShortensWideOnes) {
    testing::EnsureWidgetApplication();
    ChatLine chat;
    chat.resize(130, 90);
    for (int i = 1; i <= 6; ++i) chat.Show(i % 4 + 1, QStringLiteral("line %1").arg(i));
    EXPECT_EQ(chat.Lines(), (QStringList{"line 3", "line 4", "line 5", "line 6"}));
    const QString wide = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    chat.Show(2, wide);
    const QString shown = chat.Lines().back();
    EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
    EXPECT_GE(shown.size() - 3, wide.size() - 12) << "at most twelve characters go";
    EXPECT_TRUE(wide.startsWith(shown.chopped(3)));
    QString sent;
    QObject::connect(&chat, &ChatLine::textEntered, [&sent](QString text) { sent = text; });
    QTest::mouseClick(chat.BitBtn1(), Qt::LeftButton);
    EXPECT_TRUE(sent.isEmpty()) << "an empty line is not sent";
    chat.Edit1()->setText("hi");
    QTest::keyClick(chat.Edit1(), Qt::Key_Return);
    EXPECT_EQ(sent, "hi");
    EXPECT_TRUE(chat.Edit1()->text().isEmpty());
}

}  // namespace
}  // namespace vardle
