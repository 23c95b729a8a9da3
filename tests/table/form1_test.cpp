// The person at the table: whole deals clicked through the window as a player would, the layout of
// the elements at two window sizes, and the guard questions.
#include <QAction>
#include <QFile>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRawFont>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>

#include "records/club.h"
#include "records/program_state.h"
#include "platform/paths.h"
#include "records/windows/count_dialog.h"
#include "records/windows/gif_plate.h"
#include "records/history.h"
#include "records/windows/player_dialog.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/gif_recorder.h"
#include "render/playlist_buttons.h"
#include "sound/playlist.h"
#include "render/sprites.h"
#include "sound/music.h"
#include "sound/sound_board.h"
#include "tests/support/gui_app.h"
#include "table/element_image.h"
#include "club/club_session.h"
#include "club/user_file.h"
#include "records/text_cipher.h"
#include "table/form1.h"
#include "tests/club/fake_club_server.h"
#include "table/trump_dialog.h"
#include "tests/support/gui_app.h"
#include "tests/sound/silent_sound_server.h"
#include "tests/support/test_services.h"
#include "platform/paths.h"

namespace vardle {
namespace {

std::array<Card, 37> DeckOf(const std::string& text) {
    std::array<Card, 37> deck{};
    std::istringstream in(text);
    std::string token;
    for (int position = 1; in >> token && position <= 36; ++position) deck[position] = *CardFromUtf8(token);
    return deck;
}

// Deal 1: the person holds the ace and nine of hearts (trumps), declares "I vardle", discards two
// cards by clicking them; seat 1 goes in five cards and loses every trick.
const char* const FirstDeck =
    "Тч 9ч 6б 7к 6п 7п 8п 9п 6к 8к 9к 1к 7б 8б 9б 1б Кч Дч 6ч Вк Дк Кк Тк 7ч 1ч Вч Вб Дб Кб Тб 1п Вп Дп Кп Тп 8ч";
// Deal 2: seat 3 declares "I vardle" with three diamonds, nobody helps, the person goes in five
// cards, gives one card back by clicking it and must follow suit.
const char* const SecondDeck =
    "6п 7п 8п 9п 6ч 7ч 8ч 9ч 1ч Вч 7к 8к Тб Кб 9б 6к 7б 6б Вк Дк Тк 1п Дч Кч Тч 1б Вб Дб 9к 1к Кк Вп Дп Кп Тп 8б";

// The window's services as the tests answer them: questions and messages are noted, the trump
// dialog is answered by a suit (0: closed without one), other dialogs by the test.
struct TableServices : vardle::testing::TestServices {
    QStringList shown;
    SoundBoard* sounds = nullptr;  // set: the waves are heard too, through a real sound output
    std::function<Byte()> chooseTrump = [] { return SuitSpades; };
    std::function<int(QDialog&)> answerDialog;

    void ShowMessage(MessageKind kind, const QString& text, QWidget* over) override {
        TestServices::ShowMessage(kind, text, over);
        shown << text;
    }
    void PlayWave(Wave wave, bool wait) override {
        TestServices::PlayWave(wave, wait);
        if (sounds) sounds->PlayWave(wave, wait);
    }
    int RunModal(QDialog& dialog) override {
        if (auto* trump = qobject_cast<TFMast*>(&dialog)) {
            trump->show();
            const int suit = SuitIndex(chooseTrump());
            if (suit)
                trump->SuitButton(suit)->click();
            else
                trump->Abort();
            return trump->result();
        }
        return answerDialog ? answerDialog(dialog) : int(QDialog::Rejected);
    }
};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.answerDialog = [this](QDialog& dialog) { return AnswerDialog(dialog); };
        form = std::make_unique<TForm1>();
        form->show();
        form->FirstPaint();  // reads the (missing) settings file: defaults
        CurrentSettings().SaluteButtons = 0;
        CurrentSettings().SaluteCards = 0;
        CurrentSettings().AnimateCards = 0;  // flights have their own test below
        form->LeaveIntro();
    }

    GameState& g() { return form->table().g; }

    // The player dialog is filled in as a person would; other windows are just closed.
    int AnswerDialog(QDialog& dialog) {
        dialogs << dialog.objectName();
        if (auto* password = qobject_cast<TFormPassword*>(&dialog)) {
            if (password->NameEdit()->isEnabled()) password->NameEdit()->setText(playerName);
            password->PasswordEdit()->setText(playerPassword);
            if (password->RepeatEdit()->isVisible() || password->RepeatEdit()->isEnabled())
                password->RepeatEdit()->setText(playerPassword);
            password->OkClick();
            return password->result();
        }
        return QDialog::Accepted;
    }

    void Press(TQelCardsButton* button) {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString() << " \"" << button->text().toStdString()
                                         << "\" in phase " << int(g().Phase);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void ClickCard(int slot) {
        const auto cardX = HandFan(g().HandCount[4], form->art());
        QTest::mouseClick(form->ImageCards(4), Qt::LeftButton, {}, QPoint(cardX[slot] + 3, 10));
    }

    int SlotOf(const char* card) {
        const Card wanted = *CardFromUtf8(card);
        for (int slot = 1; slot <= 5; ++slot)
            if (g().Hand[4][slot] == wanted) return slot;
        return 0;
    }

    // Lets the timer work until the person must act or a shared step waits for the action button.
    void RunTimer() {
        for (int i = 0; i < 200; ++i) {
            const Byte phase = g().Phase;
            if (SeatAsked(phase) == 4 || (phase >= PhasePersonPlayAllChoice && phase <= PhasePersonPlayAllOffer)) {
                const Byte bid = g().Bid[4];
                const bool automatic = (phase == PhaseFor(SeatCall::Discard, 4) && OutOrFive(bid)) ||
                                       (phase == PhaseFor(SeatCall::Exchange, 4) && !TakesFive(bid)) ||
                                       (phase == PhaseFor(SeatCall::Trick, 4) && bid == BidNone);
                if (!automatic) return;
            }
            if (IsSharedActionPhase(g().Phase)) return;
            form->Timer1Timer();
        }
        FAIL() << "the timer stopped in phase " << int(g().Phase);
    }

    // How many card faces the trick area shows: white card bodies at the four trick positions.
    int TrickAreaCards() {
        const QImage& area = form->ImageStol()->Picture();
        int cards = 0;
        for (int seat = 1; seat <= 4; ++seat) {
            const QPoint corner = form->layout().trickCard[seat];
            const QColor inside = area.pixelColor(corner + QPoint(form->art().CardWidth() / 2, 3));
            cards += inside.lightness() > 200;
        }
        return cards;
    }

    // Plays the rest of the deal as a careful person would: passes every offer, discards nothing,
    // gives back the first card when asked, and plays the first legal card; until the deal ends, or
    // until `stopAt` comes.
    void PlayOutAsPerson(int stopAt = PhaseBetweenDeals) {
        for (int guard = 0; guard < 100 && g().Phase != stopAt; ++guard) {
            RunTimer();
            const int phase = g().Phase;
            if (phase == stopAt || phase == PhaseBetweenDeals) break;
            if (phase == PhaseFor(SeatCall::Trick, 4)) {
                for (int slot = 1; slot <= g().HandCount[4]; ++slot)
                    if (CheckFollow(g(), slot) == 0 && CheckPlayAllLead(g(), slot) == 0) {
                        ClickCard(slot);
                        break;
                    }
            } else if (phase == PhaseFor(SeatCall::Exchange, 4)) {
                ClickCard(1);
                Press(form->Button7());
            } else if (phase == PhaseFor(SeatCall::Discard, 4)) {
                if (g().Bid[4] == BidAmuse || g().Bid[4] == BidSad)
                    for (int slot = 1; slot <= 3; ++slot) ClickCard(slot);
                Press(form->Button7());
            } else if (IsSharedActionPhase(phase)) {
                Press(form->Button7());
            } else {
                Press(form->Button8());
            }
        }
        ASSERT_EQ(g().Phase, stopAt);
    }

    TableServices services;
    std::unique_ptr<TForm1> form;
    QStringList& questions = services.questions;
    QStringList& messages = services.shown;
    QStringList dialogs;
    bool& answerYes = services.answerYes;
    QString playerName = QStringLiteral("Mr.X");
    QString playerPassword = QStringLiteral("12345");
};

TEST_F(TableTest, APersonPlaysTwoWholeDealsWithTheMouse) {
    PresetNextDeck(g(), DeckOf(FirstDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    ASSERT_TRUE(form->TableShown());
    EXPECT_EQ(form->Button7()->text(), "To Begin");
    EXPECT_FALSE(form->Button8()->isEnabled());

    Press(form->Button7());  // "To Begin"
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Declaration, 4));
    EXPECT_EQ(form->Button7()->text(), "I vardle");
    EXPECT_EQ(form->Button8()->text(), "Pass");
    Press(form->Button7());
    EXPECT_EQ(g().Declarer, 4);
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseNobodyAnswered) << "nobody helps the person";
    Press(form->Button7());  // "OK": the five-card call; seat 1 goes in five cards
    RunTimer();
    EXPECT_EQ(g().Bid[1], BidFive);
    ASSERT_EQ(form->Button7()->text(), "Drift of cards");
    Press(form->Button7());
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Discard, 4));
    EXPECT_EQ(form->Button7()->text(), "Is ready");

    // Discard the two cards that are not hearts by clicking them; a click releases a mark again.
    const QImage before = form->ImageCards(4)->Picture();
    ClickCard(SlotOf("6б"));
    EXPECT_NE(form->ImageCards(4)->Picture(), before) << "the selected card is marked";
    ClickCard(SlotOf("6б"));
    EXPECT_EQ(form->ImageCards(4)->Picture(), before) << "a second click removes the mark";
    ClickCard(SlotOf("6б"));
    ClickCard(SlotOf("7к"));
    Press(form->Button7());
    EXPECT_EQ(g().HandCount[4], 2);
    // The cards that moved into the marked slots are not drawn marked: the hand is as a fresh
    // drawing of it.
    const QImage afterDiscard = form->ImageCards(4)->Picture();
    form->DrawHand(4, true);
    EXPECT_EQ(form->ImageCards(4)->Picture(), afterDiscard) << "a card is left marked after the discard";
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseDrawDue);
    Press(form->Button7());  // "To take from a pack"
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseExchangeDue);
    Press(form->Button7());  // "To communicate cards": seat 1 gives one back
    RunTimer();
    ASSERT_EQ(g().Phase, PhasePlayDue);
    EXPECT_EQ(form->Button7()->text(), "Game");
    Press(form->Button7());
    for (int trick = 1; trick <= 4; ++trick) {
        RunTimer();
        ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Trick, 4)) << "trick " << trick;
        const Card led = g().Hand[4][1];
        ClickCard(1);  // the person leads each trick with the lowest trump
        RunTimer();
        ASSERT_TRUE(g().Phase == PhaseTrickComplete || g().Phase == PhaseAllTricksPlayed) << int(g().Phase);
        EXPECT_EQ(TrickAreaCards(), 2) << "the lead and seat 1's card lie on the table, trick " << trick;
        EXPECT_EQ(g().LastTrick[1], led);
        Press(form->Button7());
    }
    ASSERT_EQ(g().Phase, PhaseBetweenDeals);
    EXPECT_EQ(g().Tricks[4], 4);
    EXPECT_EQ(g().TotalScore, 12);
    EXPECT_EQ(form->Button7()->text(), "Next game");
    EXPECT_EQ(form->Button8()->text(), "Exit to menu");
    EXPECT_FALSE(form->Button8()->isEnabled()) << "the lost deal left money in the bank";
    // The hands shown at the end stay shown when the table is laid out again.
    const QImage shownHand = form->ImageCards(1)->Picture();
    form->ApplyWindowSize(1);
    EXPECT_EQ(form->ImageCards(1)->Picture(), shownHand);

    PresetNextDeck(g(), DeckOf(SecondDeck));
    Press(form->Button7());  // "Next game"
    Press(form->Button7());  // "To Begin"
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Help, 4)) << "seat 3 declared, the person is asked to help";
    EXPECT_EQ(g().Declarer, 3);
    Press(form->Button8());
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseNobodyAnswered);
    Press(form->Button7());
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::InFive, 4));
    EXPECT_EQ(form->Button7()->text(), "I go in 5 cards");
    Press(form->Button7());
    EXPECT_EQ(g().Bid[4], BidFive);
    Press(form->Button7());  // "Drift of cards"
    RunTimer();              // the person's whole hand is thrown in without a click
    ASSERT_EQ(g().Phase, PhaseDrawDue);
    EXPECT_EQ(g().HandCount[4], 0);
    Press(form->Button7());
    ASSERT_EQ(g().HandCount[4], 5);
    Press(form->Button7());  // "To communicate cards"
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Exchange, 4));
    EXPECT_FALSE(form->Button7()->isEnabled()) << "nothing selected yet";
    ClickCard(SlotOf("1п"));
    EXPECT_TRUE(form->Button7()->isEnabled());
    ClickCard(SlotOf("Вк"));  // a second card is refused
    EXPECT_EQ(g().Selected[1], SlotOf("1п"));
    Press(form->Button7());
    EXPECT_EQ(g().HandCount[4], 4);
    const QImage afterExchange = form->ImageCards(4)->Picture();
    form->DrawHand(4, true);
    EXPECT_EQ(form->ImageCards(4)->Picture(), afterExchange) << "a card is left marked after the exchange";
    RunTimer();
    Press(form->Button7());  // "Game"
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Trick, 4));
    ASSERT_EQ(g().TrickCard[1], *CardFromUtf8("Тб"));
    ClickCard(SlotOf("Вк"));  // must follow with the trump
    EXPECT_EQ(g().Phase, PhaseFor(SeatCall::Trick, 4)) << "an illegal card stays in the hand";
    EXPECT_EQ(g().HandCount[4], 4);
    ClickCard(SlotOf("6б"));
    EXPECT_EQ(g().HandCount[4], 3);
    for (int guard = 0; guard < 20 && g().Phase != PhaseBetweenDeals; ++guard) {
        RunTimer();
        if (g().Phase == PhaseFor(SeatCall::Trick, 4)) {
            for (int slot = 1; slot <= g().HandCount[4]; ++slot)
                if (CheckFollow(g(), slot) == 0) {
                    ClickCard(slot);
                    break;
                }
        } else if (IsSharedActionPhase(g().Phase)) {
            Press(form->Button7());
        }
    }
    ASSERT_EQ(g().Phase, PhaseBetweenDeals);
    EXPECT_EQ(g().Tricks[3], 4);
    EXPECT_EQ(g().TotalScore, -4);
    EXPECT_EQ(CheckConsistency(g()), "");
}

// Closed trump: nobody else can declare; the person passes "Play all"-less offers down to "I vardle",
// names spades in the trump dialog, and plays the deal out.
TEST_F(TableTest, ClosedTrumpDeclarationNamesTheSuitInTheTrumpDialog) {
    CurrentSettings().ClosedTrump = 1;
    PresetNextDeck(g(), DeckOf("Тп 9п 6ч 7ч 6к 7к 8ч 9ч 8к 9к 6б 7б 8б 9б 1ч Вч "
                               "Дч Кч Тч 1б Вб Дб Кб Тб 1к Вк Дк Кк Тк 6п 7п 8п 1п Вп Дп Кп"));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    EXPECT_EQ(g().Trump, NoSuit);
    Press(form->Button7());  // "To Begin"
    RunTimer();
    ASSERT_EQ(g().Phase, PhasePersonVardleChoice);
    EXPECT_EQ(form->Button7()->text(), "I vardle");
    int dialogs = 0;
    services.chooseTrump = [&dialogs] {
        ++dialogs;
        return SuitSpades;
    };
    Press(form->Button7());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(g().Trump, SuitSpades);
    EXPECT_EQ(g().Declarer, 4);
    EXPECT_EQ(g().Bid[4], BidVardle);
    PlayOutAsPerson();
    EXPECT_EQ(CheckConsistency(g()), "");
    EXPECT_EQ(g().Tricks[1] + g().Tricks[2] + g().Tricks[3] + g().Tricks[4], 4);
}

// A trump dialog closed without a choice declares nothing; the person may choose again.
TEST_F(TableTest, TrumpDialogWithoutAChoiceDeclaresNothing) {
    CurrentSettings().ClosedTrump = 1;
    PresetNextDeck(g(), DeckOf("Тп 9п 6ч 7ч 6к 7к 8ч 9ч 8к 9к 6б 7б 8б 9б 1ч Вч "
                               "Дч Кч Тч 1б Вб Дб Кб Тб 1к Вк Дк Кк Тк 6п 7п 8п 1п Вп Дп Кп"));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    Press(form->Button7());
    RunTimer();
    ASSERT_EQ(g().Phase, PhasePersonVardleChoice);
    services.chooseTrump = [] { return Byte{0}; };
    Press(form->Button7());
    EXPECT_EQ(g().Phase, PhasePersonVardleChoice);
    EXPECT_EQ(g().Declarer == 4 && g().Bid[4] == BidVardle, false);
    EXPECT_TRUE(form->Button7()->isEnabled());
    Press(form->Button8());  // on to "I amuse"
    EXPECT_EQ(g().Phase, PhasePersonAmuseChoice);
    EXPECT_EQ(form->Button7()->text(), "I amuse");
}

TEST_F(TableTest, GuardAsksBeforeAnImplausibleHelpAndNotTwice) {
    CurrentSettings().GuardCasual = 1;
    PresetNextDeck(g(), DeckOf(SecondDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    Press(form->Button7());
    RunTimer();
    ASSERT_EQ(g().Phase, PhaseFor(SeatCall::Help, 4));
    answerYes = false;
    Press(form->Button7());  // "I help" without a trump
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], "You really want to help (sad)?");
    EXPECT_EQ(g().Phase, PhaseFor(SeatCall::Help, 4)) << "No: nothing was answered";
    EXPECT_TRUE(form->Button7()->isEnabled());
    EXPECT_TRUE(form->Button8()->isEnabled());
    Press(form->Button7());  // the same button again answers without asking
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(g().Bid[4], BidHelp);
}

TEST_F(TableTest, ElementsSitWhereTheLayoutPutsThem) {
    struct Case {
        int mode;
        QRect hand1, plate4, say2, trickArea, deck, panel, action, pass;
    };
    const Case cases[] = {
        {1, {10, 178, 190, 96}, {123, 402, 155, 95}, {299, 108, 160, 20}, {264, 150, 232, 200}, {598, 3, 100, 170},
         {10, 5, 110, 160}, {570, 400, 170, 30}, {570, 430, 170, 30}},
        // The top speech box hangs 8 px (4 scaled) under the 198 px cards of that hand.
        {5, {20, 356, 380, 198}, {246, 804, 310, 190}, {598, 222, 320, 40}, {528, 300, 464, 400}, {1196, 6, 200, 340},
         {20, 10, 220, 320}, {1140, 800, 340, 60}, {1140, 860, 340, 60}},
    };
    for (const Case& c : cases) {
        form->ApplyWindowSize(c.mode);
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(form->ImageCards(1)->geometry(), c.hand1);
        EXPECT_EQ(form->ImageTab(4)->geometry(), c.plate4);
        EXPECT_EQ(form->ImageSay(2)->geometry(), c.say2);
        EXPECT_EQ(form->ImageStol()->geometry(), c.trickArea);
        EXPECT_EQ(form->ImageKoloda()->geometry(), c.deck);
        EXPECT_EQ(form->ImageKon()->geometry(), c.panel);
        EXPECT_EQ(form->Button7()->geometry(), c.action);
        EXPECT_EQ(form->Button8()->geometry(), c.pass);
        EXPECT_EQ(form->size(), c.mode == 1 ? QSize(760, 500) : QSize(1520, 1000));
    }
}

// The intro animates on Timer1 (the sprites move, the title's colours turn) until a key leaves it
// for the menu, which animates on it as well.
TEST_F(TableTest, TheIntroAnimatesUntilAKeyLeavesIt) {
    TForm1 intro;
    intro.show();
    intro.FirstPaint();
    ASSERT_TRUE(intro.IntroShown());
    EXPECT_TRUE(intro.TimerRunning());
    const QImage first = intro.grab().toImage();
    for (int tick = 0; tick < 12; ++tick) intro.Timer1Timer();
    const QImage later = intro.grab().toImage();
    EXPECT_NE(later, first);
    EXPECT_EQ(later.size(), intro.size());
    QTest::keyClick(&intro, Qt::Key_Space);
    EXPECT_FALSE(intro.IntroShown());
    EXPECT_TRUE(intro.MenuShown());
    EXPECT_TRUE(intro.TimerRunning()) << "the menu's flames run on the same timer";
    EXPECT_EQ(intro.TimerInterval(), 20);
}

// The clock and the statistics panel stand in the menu of the large windows, without a club
// connection saying so in the panel's hint, and leave with the menu.
TEST_F(TableTest, TheLargeMenuShowsTheClockAndTheStatisticsPanel) {
    ASSERT_TRUE(form->MenuShown());
    auto* clock = form->findChild<ElementImage*>("ImClock1");
    auto* panel = form->findChild<ElementImage*>("ImClock2");
    ASSERT_TRUE(clock && panel);
    form->ApplyWindowSize(1);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(panel->isVisible());
    form->ApplyWindowSize(5);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(clock->geometry(), QRect(163, 369, 115, 64));
    EXPECT_EQ(panel->geometry(), QRect(1243, 369, 115, 64));
    // The club is asked without waiting: "No Connect" shows once nobody answered.
    EXPECT_TRUE(QTest::qWaitFor([panel] { return panel->toolTip().endsWith("NO CONNECT"); }, 10000))
        << panel->toolTip().toStdString();
    vardle::testing::Screenshot(*form, "menu-1520x1000-clock.png");
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    ASSERT_TRUE(form->TableShown());
    EXPECT_FALSE(clock->isVisible());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(TableTest, ExitToMenuAsksAndNoKeepsTheGame) {
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    answerYes = false;
    EXPECT_FALSE(form->QuitClick());
    EXPECT_TRUE(form->TableShown());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], "You want to leave in the main menu?\nAll datas for want of it will be lost!");
    answerYes = true;
    EXPECT_TRUE(form->QuitClick());
    EXPECT_TRUE(form->MenuShown());
    EXPECT_FALSE(form->TableShown());
    EXPECT_FALSE(form->QuitClick()) << "nothing to leave in the menu";
}

// The sounds reach the window services as named waves: none is lost on the way.
TEST_F(TableTest, TheTableAsksForItsSoundsAndLeavingClosesIt) {
    QStringList& waves = services.waves;
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    ASSERT_TRUE(form->TableShown());
    EXPECT_EQ(waves, QStringList({"WOpenFo", "WTasoKo"})) << "the menu button, then the deal";
    Press(form->Button7());  // "To Begin"
    waves.clear();
    ASSERT_TRUE(form->QuitClick());
    EXPECT_EQ(waves, QStringList({"WOpenFo"})) << "the question before leaving";
    EXPECT_FALSE(form->TableShown());
    EXPECT_EQ(g().TimerOn, 0);
    EXPECT_FALSE(TimerTick(form->table())) << "a closed table takes no step";
}

TEST_F(TableTest, ClosingAtTheTableAsksFirst) {
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    answerYes = false;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->TableShown());
    EXPECT_EQ(questions.value(0), "You want to leave from game? All datas for want of it will be lost!");
}

// With card flights on, a played card, the drawn cards and the collected trick fly across the table
// while the window keeps painting, and the deal still ends as without them.
TEST_F(TableTest, CardsFlyWhenFlightsAreOn) {
    PresetNextDeck(g(), DeckOf(FirstDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    Press(form->Button7());  // "To Begin"
    CurrentSettings().AnimateCards = 1;
    CurrentSettings().FlightSpeed = 6;
    int frames = 0;
    services.flightFrame = [&frames](QWidget*, int, int) { ++frames; };
    PlayOutAsPerson();
    services.flightFrame = nullptr;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(CheckConsistency(g()), "");
}

// A new player plays until a deal pays out the bank and leaves: the history file gets the game's
// line and the player joins the club. Back as member 1 the player finds the deals carried in, and
// the general score counts on from them.
TEST_F(TableTest, AClubMembersGameIsRecordedWhenTheyLeave) {
    const QString clubFile = LocalClubFilePath();
    const QString historyFolder = HistoryFolder();
    QFile::remove(clubFile);
    QDir(historyFolder).removeRecursively();
    ASSERT_TRUE(CheckClubFiles(form.get()));
    form->RefreshClubTable();
    playerName = QStringLiteral("Anna");
    SeedShuffle(g(), 2024);
    QTest::mouseClick(form->MenuButton("Button6"), Qt::LeftButton);
    ASSERT_TRUE(form->TableShown());
    Press(form->Button7());  // "To Begin"
    for (int deal = 1; deal <= 60; ++deal) {
        PlayOutAsPerson();
        if (g().BankEmptied) break;
        Press(form->Button7());  // "Next game"
        Press(form->Button7());  // "To Begin"
    }
    ASSERT_TRUE(g().BankEmptied) << "no deal paid out the bank";
    const int deals = g().Kon;
    const int score = g().Score[4];
    ASSERT_TRUE(form->Button8()->isEnabled());
    EXPECT_EQ(form->Button8()->text(), "Exit to menu");
    Press(form->Button8());
    EXPECT_TRUE(form->MenuShown());

    const HistoryFileCheck history = CheckHistoryFile(historyFolder, 1);
    ASSERT_TRUE(history.valid) << history.problem.toStdString();
    ASSERT_EQ(history.recordLines.size(), 1);
    const HistoryEntry entry = ParseHistoryLine(history.recordLines[0]);
    EXPECT_EQ(entry.player, "Anna");
    EXPECT_EQ(entry.deals.trimmed().toInt(), deals);
    EXPECT_EQ(entry.kind, QChar('L'));

    const QByteArray member = ReadMemberLine(clubFile, 1);
    EXPECT_TRUE(member.startsWith("Anna")) << member.toStdString();
    EXPECT_EQ(member.mid(30, 7).trimmed().toInt(), deals) << member.toStdString();
    EXPECT_EQ(member.mid(38, 6).trimmed().toInt(), score) << member.toStdString();
    EXPECT_TRUE(form->MenuButton("Button1")->text().startsWith("Anna"));
    EXPECT_TRUE(form->MenuButton("Button1")->isEnabled());
    QTest::mouseClick(form->MenuButton("Button2"), Qt::LeftButton);
    EXPECT_TRUE(form->MenuShown()) << "an empty member line does nothing";
    EXPECT_TRUE(form->MenuButton("Button2")->text().startsWith("####")) << form->MenuButton("Button2")->text().toStdString();

    // Back as member 1: the player dialog asks for the password, the deals are carried in.
    QTest::mouseClick(form->MenuButton("Button1"), Qt::LeftButton);
    ASSERT_TRUE(form->TableShown());
    EXPECT_EQ(g().PlayerSlot, 1);
    EXPECT_EQ(g().Kon, deals + 1);
    EXPECT_EQ(g().BaseScore, score);
    QStringList shown;
    services.answerDialog = [&shown](QDialog& dialog) {
        if (auto* count = qobject_cast<TFormCount*>(&dialog))
            for (QLabel* value : count->Values()) shown << value->text().trimmed();
        return int(QDialog::Accepted);
    };
    const QList<QAction*> items = form->PopupMenu1()->actions();
    const auto generalScore = std::find_if(items.begin(), items.end(), [](QAction* a) { return a->objectName() == "GenCount"; });
    ASSERT_NE(generalScore, items.end());
    (*generalScore)->trigger();
    ASSERT_EQ(shown.size(), 7);
    EXPECT_EQ(shown[0], QString::number(deals + 1)) << "general number of games";
    EXPECT_EQ(shown[2], QString::number(score)) << "the initial score";
}

// The settings are read at the first paint and written when the window closes.
TEST_F(TableTest, SettingsAreWrittenOnCloseAndReadAtTheFirstPaint) {
    QFile::remove(SettingsFilePath());
    CurrentSettings().Language = 2;
    CurrentSettings().PlayerName = QStringLiteral("Борис");
    EXPECT_TRUE(form->close());
    ASSERT_TRUE(QFile::exists(SettingsFilePath()));
    CurrentSettings() = Settings{};
    TForm1 again;
    again.FirstPaint();
    EXPECT_EQ(CurrentSettings().Language, 2);
    EXPECT_EQ(CurrentSettings().PlayerName, QStringLiteral("Борис"));
    QFile::remove(SettingsFilePath());
}

TEST_F(TableTest, LanguageChangesTheCaptionsAtOnce) {
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    CurrentSettings().Language = 1;
    form->ApplyLanguage();
    EXPECT_EQ(form->Button7()->text(), UiText(413));
    EXPECT_NE(form->Button7()->text(), "To Begin");
    // The buttons change their face with the language: every letter of the caption is in it.
    for (int language : {int(LangChinese), int(LangKorean)}) {
        CurrentSettings().Language = static_cast<Small>(language);
        form->ApplyLanguage();
        for (TQelCardsButton* button : {form->Button7(), form->Button8(), form->MenuButton("Button9")}) {
            const QRawFont raw = QRawFont::fromFont(button->font());
            for (char32_t c : button->text().toUcs4())
                if (c != ' ') {
                    EXPECT_TRUE(raw.supportsCharacter(c))
                        << button->text().toStdString() << " in " << raw.familyName().toStdString();
                }
        }
    }
    CurrentSettings().Language = LangEnglish;
}

// A damaged club file ends the program at start-up with its message, and the settings file is left
// as it was: the program does not run on, nor write what it never fully read.
TEST(TableStartUp, ADamagedClubFileEndsTheProgramWithoutWritingTheSettings) {
    const QString programFolder = ProgramFolder();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetExecutableFolderOverride(folder.path());
    ResetProgramState();
    ClubLines club = InitialClubLines();
    RecomputeCheck(club);
    QByteArray bytes = ClubFileBytes(club);
    bytes[3] = bytes[3] == 'x' ? 'y' : 'x';  // one byte changed: the guard sums no longer hold
    const QString clubPath = LocalClubFilePath();
    {
        QFile file(clubPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QByteArray settings = "a settings file the program must not replace\r\n";
    {
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }

    TableServices services;
    {
        TForm1 form;
        form.show();
        form.FirstPaint();
        for (int i = 0; i < 200 && form.isVisible(); ++i) QTest::qWait(5);
        EXPECT_FALSE(form.isVisible()) << "the program ends";
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(services.messages[0].text.startsWith("The incorrect file")) << services.messages[0].text.toStdString();
    QFile file(SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), settings);
    QFile damaged(clubPath);
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), bytes) << "the damaged club file is kept for the player to look at";
    ResetProgramState();
    SetExecutableFolderOverride(programFolder);
}

// A table picture library cut short (as a failed copy leaves it): the window starts, tells that
// the library is missing and shows the program's own picture; an intact copy brings no notice.
TEST_F(TableTest, ACutTablePictureLibraryStartsTheWindowWithTheNotice) {
    QFile built(QStringLiteral(VARDLE_APP_FOLDER "/QelBackG03.rcc"));
    if (!built.open(QIODevice::ReadOnly)) GTEST_SKIP() << "the built libraries are not there";
    const QByteArray whole = built.readAll();
    const QString library = ProgramFile(QStringLiteral("QelBackG03.rcc"));
    Settings chosen;
    chosen.TableBackground = 1;  // picture 1 in green: from the library
    ASSERT_TRUE(SaveOptions(chosen, SettingsFilePath()));
    for (const qsizetype cut : {qsizetype(300), qsizetype(0)}) {
        QFile copy(library);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(copy.write(whole.left(whole.size() - cut)), whole.size() - cut);
        copy.close();
        QStringList& notices = messages;
        notices.clear();
        TForm1 again;
        again.FirstPaint();
        if (cut > 0) {
            EXPECT_EQ(notices, QStringList{UiText(CantFindFileRow) + " QelBackG03.rcc"});
            EXPECT_EQ(CurrentSettings().TableBackground, 2) << "the program's own picture";
        } else {
            EXPECT_TRUE(notices.isEmpty()) << notices.join("; ").toStdString();
            EXPECT_EQ(CurrentSettings().TableBackground, 1);
        }
    }
    QFile::remove(library);
    QFile::remove(SettingsFilePath());
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

// --- Spoken cards, music and GIF recording at the window ------------------------------------------

// The first paint asks the club server the settings name for its directory, then logs in with
// the user file beside the program's folder.
TEST_F(TableTest, TheFirstPaintReadsTheClubDirectoryAndLogsIn) {
    testing::FakeClubServer server;
    server.answerFor = [&server](const testing::SeenRequest& r) -> QByteArray {
        if (r.path == "/directory") return "AccPath=" + server.Url(QStringLiteral("/acc")).toString().toUtf8() + "#WTGamesPause#";
        if (r.path == "/acc") return "$ Riga Latvia 1-026 W ann@lv.lv 01.02.2020 xxx xxx xxx 0 0 0";
        return QByteArray();
    };
    Settings chosen;
    chosen.ClubServerAddress = EncipherText(server.Url(QStringLiteral("/directory")).toString());
    ASSERT_TRUE(SaveOptions(chosen, SettingsFilePath()));
    ASSERT_TRUE(club::WriteUserFile(club::UserFilePath(), {QStringLiteral("Ann"), club::EncipherPassword(QStringLiteral("pw12"))}));
    {
        TForm1 again;
        again.FirstPaint();
        // They are asked once the intro has painted.
        EXPECT_TRUE(server.Requests().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Requests().size() >= 3; }, 5000));
        EXPECT_EQ(again.Club().session.accountState, club::LoggedIn);
        EXPECT_EQ(again.Club().session.user.City, QStringLiteral("Riga"));
        EXPECT_TRUE(again.Club().session.addresses.worldTablesPaused);
    }
    ASSERT_EQ(server.Requests().size(), 3);
    EXPECT_EQ(server.Requests()[0].path, "/directory");
    EXPECT_EQ(server.Requests()[1].body, "nick=Ann&pw=pw12&label0=0");
    // Then the start is counted (the installation was counted before: InstallReported is set).
    EXPECT_EQ(server.Requests()[2].path, "/statistics");
    EXPECT_EQ(server.Requests()[2].body, "gid=4&stat1=1&stat2=0");
    club::DeleteUserFile(club::UserFilePath());
    QFile::remove(SettingsFilePath());
}

TEST_F(TableTest, ARightClickSpeaksTheCardUnderThePointerEvenWithTheSoundOff) {
    CurrentSettings().SoundOn = 0;
    CurrentSettings().Language = 8;
    PresetNextDeck(g(), DeckOf(FirstDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    Press(form->Button7());  // "To Begin"
    RunTimer();
    QStringList& spoken = services.spoken;
    const auto cardX = HandFan(g().HandCount[4], form->art());
    QTest::mouseClick(form->ImageCards(4), Qt::RightButton, {}, QPoint(cardX[2] + 3, 10));
    EXPECT_EQ(spoken, QStringList{VoiceClipName(g().Hand[4][2], 8)});
    EXPECT_EQ(g().Selected[1], 0) << "a right-click marks no card";

    // The turned trump on the deck.
    spoken.clear();
    const QPoint trumpAt(form->art().Scaled(12) + form->art().Scaled(form->art().FaceShift()) + 5, form->art().Scaled(70) + 5);
    QTest::mouseClick(form->ImageKoloda(), Qt::RightButton, {}, trumpAt);
    ASSERT_EQ(g().TrumpTurn, 1);
    EXPECT_EQ(spoken, QStringList{VoiceClipName(g().TrumpCard[1], 8)});

    // The other seats' hands lie face down: nothing is said, and the button brings the menu.
    spoken.clear();
    const auto rightPress = [](QWidget* element, QPoint at) {
        // The press asks for the context menu; the release speaks.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, element->mapToGlobal(at));
        QApplication::sendEvent(element, &menu);
        QTest::mouseClick(element, Qt::RightButton, {}, at);
    };
    const QPoint onFirstCard(HandFan(g().HandCount[2], form->art())[1] + 3, 10);
    rightPress(form->ImageCards(2), onFirstCard);
    EXPECT_TRUE(form->PopupMenu1()->isVisible());
    form->PopupMenu1()->hide();
    QTest::mouseClick(form->ImageStol(), Qt::RightButton, {}, QPoint(5, 5));  // an empty table centre
    EXPECT_TRUE(spoken.isEmpty());

    // At the end of a deal the hands lie open: the card is spoken and no menu comes.
    form->DrawHand(2, true);
    rightPress(form->ImageCards(2), onFirstCard);
    EXPECT_FALSE(form->PopupMenu1()->isVisible());
    EXPECT_EQ(spoken, QStringList{VoiceClipName(g().Hand[2][1], 8)});
    CurrentSettings().SoundOn = 1;
    CurrentSettings().Language = 0;
}

// What a sound server that takes the connection and never answers costs the window: its first paint
// with the effects and the song set up, and the computers' turns up to the person's first choice
// (with the clips the game waits for), against no sound server at all.
TEST_F(TableTest, ASilentSoundServerDelaysNeitherThePaintNorTheComputersTurns) {
    struct Costs {
        qint64 paintMs = 0, turnsMs = 0;
    };
    const auto measure = [this](bool silent) {
        std::optional<testing::SilentSoundServer> server;
        if (silent)
            server.emplace();
        else
            qputenv("PULSE_SERVER", "unix:/nonexistent/vardle-test");
        Costs costs;
        QElapsedTimer clock;
        clock.start();
        SoundBoard board(MakeSoundServerSink("Vardle test"));
        {
            TForm1 window;
            window.UseMusic(std::make_unique<MusicPlayer>(MakeFluidSynthSong()));
            window.show();
            window.FirstPaint();
            window.repaint();
            QApplication::processEvents();  // the song's set-up, queued behind the paint
            costs.paintMs = clock.elapsed();
        }
        QTest::qWait(2000);  // the person looks at the menu a moment before the first deal
        services.sounds = &board;
        services.waves.clear();
        PresetNextDeck(g(), DeckOf(FirstDeck));
        QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
        clock.start();
        Press(form->Button7());  // "To Begin"
        RunTimer();
        costs.turnsMs = clock.elapsed();
        services.sounds = nullptr;
        EXPECT_TRUE(services.waves.filter(QStringLiteral(" wait")).size() >= 2) << "no clip was waited for: nothing measured";
        EXPECT_EQ(g().Phase, PhaseFor(SeatCall::Declaration, 4));
        if (!silent) qunsetenv("PULSE_SERVER");
        return costs;
    };
    const Costs none = measure(false);
    form.reset();
    SetUp();  // a fresh window at the menu
    const Costs silent = measure(true);
    std::cout << "first paint: " << none.paintMs << " ms without a sound server, " << silent.paintMs
              << " ms with a silent one; computers' turns: " << none.turnsMs << " / " << silent.turnsMs << " ms\n";
    RecordProperty("silent_paint_ms", int(silent.paintMs));
    RecordProperty("silent_turns_ms", int(silent.turnsMs));
    EXPECT_LT(silent.paintMs, none.paintMs + 500) << "the window waited for the sound server before it painted";
    EXPECT_LT(silent.turnsMs, none.turnsMs + 1000) << "the game waited for clips nobody can hear";
}

// A song that only notes what it is told.
struct SongState {
    bool playing = false;
    int plays = 0;
};
class NotingSong : public SongBackend {
public:
    explicit NotingSong(SongState& state) : state_(state) {}
    bool Load(const QString&) override { return true; }
    void Play() override {
        state_.playing = true;
        ++state_.plays;
    }
    void Stop() override { state_.playing = false; }
    bool Playing() const override { return state_.playing; }

private:
    SongState& state_;
};

TEST_F(TableTest, TheMusicStopsWhenADealStartsAndPlaysAgainInTheMenu) {
    QTemporaryDir temporary;
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    SongState song;
    auto fresh = std::make_unique<TForm1>();
    fresh->UseMusic(std::make_unique<MusicPlayer>(std::make_unique<NotingSong>(song)));
    fresh->show();
    fresh->FirstPaint();
    QTRY_VERIFY_WITH_TIMEOUT(fresh->Music()->Loaded(), 5000);
    EXPECT_TRUE(QFile::exists(temporary.filePath(QStringLiteral("temp4_25.mid"))));
    EXPECT_TRUE(song.playing) << "the intro plays the song";
    fresh->LeaveIntro();
    EXPECT_TRUE(song.playing);

    QTest::mouseClick(fresh->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    ASSERT_TRUE(fresh->TableShown());
    EXPECT_FALSE(song.playing) << "a deal stops the song";
    fresh->Timer2Timer();
    EXPECT_FALSE(song.playing) << "the tick does not start it at the table";
    ASSERT_TRUE(fresh->QuitClick());
    EXPECT_TRUE(song.playing) << "back in the menu the song goes on";

    song.playing = false;  // the song came to its end
    fresh->Timer2Timer();
    EXPECT_TRUE(song.playing) << "the tick starts it again in the menu";

    CurrentSettings().MusicOn = 0;
    song.playing = false;
    fresh->Timer2Timer();
    EXPECT_FALSE(song.playing) << "with the music off the tick leaves it";
    CurrentSettings().MusicOn = 1;
    fresh->close();
    EXPECT_FALSE(QFile::exists(temporary.filePath(QStringLiteral("temp4_25.mid")))) << "the song file goes at exit";
    qunsetenv("TMPDIR");
}

TEST_F(TableTest, EachDealIsRecordedAsAGifWhenTheOptionIsOn) {
    const QString folder = ProgramFile(QStringLiteral("GIFGame"));
    QDir(folder).removeRecursively();
    CurrentSettings().GifRecordOn = 1;
    CurrentSettings().GifFrameDelay = 100;
    CurrentSettings().AnimateCards = 1;
    CurrentSettings().FlightSpeed = 3;
    PresetNextDeck(g(), DeckOf(FirstDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    EXPECT_TRUE(form->Recorder().Recording()) << "the deal's recording starts with it";
    Press(form->Button7());  // "To Begin"
    PlayOutAsPerson();
    EXPECT_FALSE(form->Recorder().Recording()) << "the end of the deal writes the recording";
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.gif")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d-\\d\\d\\.\\d\\d\\.\\d\\d\\.gif$")).match(files[0]).hasMatch());
    QFile gif(QDir(folder).filePath(files[0]));
    ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
    const QByteArray bytes = gif.readAll();
    EXPECT_TRUE(bytes.startsWith("GIF89a"));
    EXPECT_EQ(uchar(bytes[6]) | (uchar(bytes[7]) << 8), form->width());
    if (!vardle::testing::ScreenshotFolder().isEmpty()) {
        QFile::remove(vardle::testing::ScreenshotFolder() + QStringLiteral("/deal.gif"));
        gif.copy(vardle::testing::ScreenshotFolder() + QStringLiteral("/deal.gif"));
    }
    QDir(folder).removeRecursively();
    CurrentSettings().GifRecordOn = 0;
    CurrentSettings().AnimateCards = 0;
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

TEST_F(TableTest, ThePlaylistsButtonsShowAtLargeSizesAndSteerThePlayer) {
    auto* playlist = new PlaylistPlayer;
    playlist->choose = [](int) { return 3; };
    form->UsePlaylist(playlist);
    for (int kind = 1; kind <= 3; ++kind) EXPECT_FALSE(form->PlayerButtonOf(kind)->isVisible()) << "no list yet";
    std::vector<Song> songs;
    for (int i = 1; i <= 5; ++i)
        songs.push_back({QStringLiteral("http://127.0.0.1:9/musik/%1.mp3").arg(i), QStringLiteral("Band %1").arg(i),
                         QStringLiteral("Song %1").arg(i)});
    playlist->TakePlaylist(songs);
    form->ApplyWindowSize(1);
    EXPECT_FALSE(form->PlayerButtonOf(1)->isVisible()) << "the small window has no room for them";
    form->ApplyWindowSize(5);
    for (int kind = 1; kind <= 3; ++kind) {
        PlayerButton* button = form->PlayerButtonOf(kind);
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(button->geometry(), QRect(10 + 65 * (kind - 1), form->height() - 70, 61, 61));
    }
    EXPECT_EQ(form->PlayerButtonOf(1)->toolTip(), QStringLiteral("Band 3  :  Song 3"));
    QTest::mouseClick(form->PlayerButtonOf(3), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(playlist->Volume(), 55);
    QTest::mouseClick(form->PlayerButtonOf(3), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(playlist->Volume(), 55) << "the middle of the button changes nothing";
    const QImage paused = form->PlayerButtonOf(1)->Face();
    QTest::mouseClick(form->PlayerButtonOf(1), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_TRUE(playlist->Playing());
    EXPECT_NE(form->PlayerButtonOf(1)->Face(), paused) << "play turns into pause";
    vardle::testing::Screenshot(*form, QStringLiteral("playlist-buttons.png"));
    QTest::mouseClick(form->PlayerButtonOf(1), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(playlist->Playing());
    form->ApplyWindowSize(1);
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

TEST_F(TableTest, TheGifPlateSitsInTheMiddleOverTheTable) {
    form->ApplyWindowSize(1);
    const QImage& ground = form->art().TableBackground();
    GifPlate plate(ground.copy(GifPlateRect(form->size())), form.get());
    EXPECT_EQ(plate.geometry(), QRect(292, 230, 175, 40));
    plate.show();
    const QImage picture = vardle::testing::Screenshot(*form, QStringLiteral("gif-plate.png"));
    int red = 0;
    for (int y = 230; y < 270; ++y)
        for (int x = 292; x < 467; ++x) {
            const QColor c = picture.pixelColor(x, y);
            red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_GT(red, 50) << "the red words \"Creating a GIF...\"";
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

TEST_F(TableTest, ARightClickOnTheTableCentreSpeaksTheTricksCardOnTop) {
    PresetNextDeck(g(), DeckOf(FirstDeck));
    QTest::mouseClick(form->findChild<TQelCardsButton*>("Button6"), Qt::LeftButton);
    Press(form->Button7());  // "To Begin"
    PlayOutAsPerson(PhaseTrickComplete);
    ASSERT_EQ(TrickAreaShows(g()), TrickArea::Last) << "the trick lies on the table until it is taken";
    int top = 4;
    while (top > 1 && !IsCard(g().LastTrick[top])) --top;
    ASSERT_GT(top, 1);
    const int seat = SeatAfter(g().LastTrickLeader, top - 1);
    services.spoken.clear();
    QTest::mouseClick(form->ImageStol(), Qt::RightButton, {}, form->layout().trickCard[seat] + QPoint(20, 40));
    EXPECT_EQ(services.spoken, QStringList{VoiceClipName(g().LastTrick[top], 0)});
}

}  // namespace
}  // namespace vardle
