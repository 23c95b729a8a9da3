// The main menu on the main window: its elements at the window sizes and in both designs, the
// calendar and what it moves, the sirens, the caption's tint, the GIFs with animation off, the
// flames on the menu tick, and what the icons do when clicked or pointed at.
#include "table/main_menu.h"
#include "club/club_session.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/library_pictures.h"
#include "platform/paths.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/gif_encoder.h"
#include "render/menu_balloon.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

// The calendar and the purple design's pictures, as a library that holds every picture asked for.
bool AnyLibraryPicture(const QString&, const QString& resource, QImage& image) {
    image = QImage(resource == QLatin1String("BGLilu") ? QSize(760, 500) : QSize(60, 100), QImage::Format_RGB32);
    image.fill(QColor(90, 40, 140));
    return true;
}

QByteArray Animation(int frames) {
    GifEncoder encoder(QSize(16, 20));
    QImage previous;
    for (int k = 0; k < frames; ++k) {
        QImage frame(16, 20, QImage::Format_RGB32);
        frame.fill(QColor(k * 5, 100, 200 - k * 3));
        encoder.AddFrame(frame, previous, 80);
        previous = frame;
    }
    return encoder.Finish();
}

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };  // no library
        form = std::make_unique<TForm1>();
        form->show();
        form->FirstPaint();
        form->LeaveIntro();
    }
    void TearDown() override {
        Settings& s = CurrentSettings();
        s.MainMenuDesign = 0;
        s.TableDesign = 0;
        s.CaptionTint = 1;
        s.GifAnimationOn = 1;
        s.WindowSizeMode = 1;
    }

    template <typename T = ElementImage>
    T* Element(const char* name) {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    MainMenu& menu() { return form->Menu(); }

    testing::TestServices services;
    std::unique_ptr<TForm1> form;
};

TEST_F(MainMenuTest, ButtonsAndPicturesStandByTheLayoutAtEachSize) {
    form->ApplyWindowSize(5);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(form->MenuButton(QStringLiteral("Button%1").arg(k))->geometry(), QRect(360, 530 + 60 * (k - 1), 800, 60));
    EXPECT_EQ(form->MenuButton("Button6")->geometry(), QRect(560, 850, 400, 60));
    EXPECT_EQ(form->MenuButton("Button11")->geometry(), QRect(660, 930, 200, 60));
    auto* heading = Element<TQelCardsButton>("Panel4");
    EXPECT_EQ(heading->geometry(), QRect(360, 450, 800, 60));
    EXPECT_TRUE(heading->isVisible());
    EXPECT_EQ(Element("RxGIFAn1")->geometry(), QRect(94, 680, 160, 200));
    EXPECT_EQ(Element("ImageSvLeft")->geometry(), QRect(170, 160, 100, 200));
    EXPECT_EQ(Element("ImAc")->geometry(), QRect(1467, 164, 48, 48));
    for (const char* shown : {"ImTitle", "ImCaption", "ImElite", "RxGIFAn2", "ImageSvRight", "ImClock1", "ImClock2",
                              "ImRadio", "ImNews", "RxGIFAnNews", "RxGIFAnChat", "ImHp", "ImTR", "ImAc"})
        EXPECT_TRUE(Element(shown)->isVisible()) << shown;
    EXPECT_FALSE(Element("ImageAdvL3")->isVisible()) << "no store address was given";

    form->ApplyWindowSize(3);
    EXPECT_EQ(form->MenuButton("Button1")->geometry(), QRect(234, 344, 520, 39));
    EXPECT_EQ(form->MenuButton("Button9")->geometry(), QRect(52, 292, 130, 39));
    for (const char* hidden : {"ImClock1", "ImClock2", "ImRadio", "ImNews", "RxGIFAnNews", "RxGIFAnChat", "ImCalL"})
        EXPECT_FALSE(Element(hidden)->isVisible()) << hidden;
    menu().States().storeAddress = true;
    menu().DrawSideIcons();
    EXPECT_TRUE(Element("ImageAdvL3")->isVisible()) << "from scale 1.3 with an address";
    form->ApplyWindowSize(1);
    EXPECT_FALSE(Element("ImageAdvL3")->isVisible()) << "too small a window";
}

TEST_F(MainMenuTest, TheButtonsTakeTheColoursOfTheMenuDesign) {
    EXPECT_EQ(form->MenuButton("Button1")->ColorSB(), DNavy);
    EXPECT_EQ(form->MenuButton("Button1")->FontColor(), QColor(0, 255, 255));
    EXPECT_EQ(form->MenuButton("Button9")->ColorSB(), DRed);
    EXPECT_EQ(form->MenuButton("Button9")->FontColor(), QColor(Qt::white));
    EXPECT_EQ(Element<TQelCardsButton>("Panel4")->ColorSB(), DBlue);
    EXPECT_EQ(Element<TQelCardsButton>("Panel4")->KLightSB(), 0);
    services.libraryPicture = AnyLibraryPicture;
    CurrentSettings().MainMenuDesign = 1;
    form->ApplyWindowSize(1);
    for (const char* name : {"Button1", "Button5", "Button6", "Button9", "Button11", "BMode"}) {
        EXPECT_EQ(form->MenuButton(name)->ColorSB(), DCards) << name;
        EXPECT_EQ(form->MenuButton(name)->FontColor(), QColor(200, 175, 50)) << name;
        EXPECT_EQ(form->MenuButton(name)->ColorMouse(), QColor(255, 255, 0)) << name;
    }
    EXPECT_EQ(Element<TQelCardsButton>("Panel4")->FontColor(), QColor(128, 50, 50));
    EXPECT_EQ(Element<TQelCardsButton>("Panel4")->KLightSB(), 50);
}

TEST_F(MainMenuTest, WithoutTheCalendarLibraryThereIsNoCalendar) {
    form->ApplyWindowSize(5);
    EXPECT_FALSE(menu().CalendarShown());
    EXPECT_FALSE(Element("ImCalL")->isVisible());
    EXPECT_FALSE(Element("ImCalR")->isVisible());
    EXPECT_EQ(Element("ImageSvLeft")->x(), 170);
    EXPECT_EQ(Element("ImClock1")->x(), 163);
}

TEST_F(MainMenuTest, TheCalendarShowsAndTheCandlesticksMoveOut) {
    services.libraryPicture = AnyLibraryPicture;
    form->ApplyWindowSize(5);
    ASSERT_TRUE(menu().CalendarShown());
    EXPECT_TRUE(Element("ImCalL")->isVisible());
    EXPECT_EQ(Element("ImCalL")->geometry(), QRect(330, 240, 60, 100));
    EXPECT_EQ(Element("ImCalR")->geometry(), QRect(1130, 240, 60, 100));
    EXPECT_EQ(Element("ImCalL")->toolTip(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(Element("ImageSvLeft")->x(), 130);
    EXPECT_EQ(Element("ImageSvRight")->x(), 1290);
    EXPECT_EQ(Element("ImClock1")->x(), 123) << "the clock follows its candlestick";
    EXPECT_EQ(Element("ImClock2")->x(), 1283);
    // The right picture turns every tick through the day's holidays (pictures 2 onwards), then
    // starts again at the first of them; a day without holidays leaves it empty.
    int pictures = 1;
    while (!menu().CalendarHint(pictures + 1).isEmpty()) ++pictures;
    QStringList expected, seen;
    for (int k = 2; k <= pictures; ++k) expected << menu().CalendarHint(k);
    if (expected.isEmpty()) expected << QString();
    seen << Element("ImCalR")->toolTip();
    for (int tick = 0; tick < 2 * pictures + 2; ++tick) {
        menu().TimerCalTick(QDate::currentDate());
        if (!seen.contains(Element("ImCalR")->toolTip())) seen << Element("ImCalR")->toolTip();
    }
    seen.sort();
    expected.sort();
    EXPECT_EQ(seen, expected);
    // A new day builds the calendar again.
    menu().TimerCalTick(QDate::currentDate().addDays(1));
    EXPECT_EQ(menu().CalendarPosition(), 3);
    // The library gone: the next build shows none, and the candlesticks come back.
    services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };
    form->ApplyWindowSize(5);
    EXPECT_FALSE(Element("ImCalL")->isVisible());
    EXPECT_EQ(Element("ImageSvLeft")->x(), 170);
}

TEST_F(MainMenuTest, BesideNewPlayerASirenShowsOnlyWhilePending) {
    struct Case {
        int mode;
        bool news, chat;
    };
    for (const Case c : {Case{3, false, false}, Case{3, true, false}, Case{3, false, true}, Case{1, true, true}}) {
        form->ApplyWindowSize(c.mode);
        menu().DrawNewsShelf(c.news, c.chat);
        EXPECT_EQ(Element("RxGIFAnNews")->isVisible(), c.news) << c.mode << c.news << c.chat;
        EXPECT_EQ(Element("RxGIFAnChat")->isVisible(), c.chat) << c.mode << c.news << c.chat;
        EXPECT_FALSE(Element("ImNews")->isVisible());
    }
    form->ApplyWindowSize(3);
    menu().DrawNewsShelf(true, true);
    EXPECT_EQ(Element("RxGIFAnNews")->geometry(), QRect(669, 578, 30, 33));
    EXPECT_EQ(Element("RxGIFAnChat")->geometry(), QRect(709, 578, 30, 33));
    // On the shelf both always stand.
    form->ApplyWindowSize(5);
    menu().DrawNewsShelf(false, false);
    EXPECT_TRUE(Element("RxGIFAnNews")->isVisible());
    EXPECT_TRUE(Element("RxGIFAnChat")->isVisible());
    EXPECT_EQ(Element("RxGIFAnChat")->geometry(), QRect(1142, 907, 30, 33));
}

TEST_F(MainMenuTest, ClickingTheCaptionStepsItsTintAndKeepsItInTheSettings) {
    auto* caption = Element("ImCaption");
    CurrentSettings().CaptionTint = 1;
    menu().DrawCaption();
    const QImage first = caption->Picture();
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(CurrentSettings().CaptionTint, 2);
    EXPECT_NE(caption->Picture(), first);
    CurrentSettings().CaptionTint = 7;
    QTest::mouseClick(caption, Qt::LeftButton);
    EXPECT_EQ(CurrentSettings().CaptionTint, 1);
    EXPECT_EQ(caption->Picture(), first) << "tint 1 draws the caption as stored";
}

TEST_F(MainMenuTest, WithAnimationOffTheGifsStandOnTheFramesOfThatMoment) {
    MenuGifs& gifs = menu().Gifs();
    ASSERT_TRUE(gifs.First().LoadData(Animation(50)));
    ASSERT_TRUE(gifs.Second().LoadData(Animation(50)));
    gifs.Play();
    for (int k = 0; k < 12; ++k) gifs.First().Advance();
    const QImage shown = Element("RxGIFAn1")->Picture();
    CurrentSettings().GifAnimationOn = 0;
    menu().AnimationChanged(false);
    form->ApplyWindowSize(1);  // the menu is drawn again
    EXPECT_FALSE(gifs.First().Running());
    EXPECT_FALSE(gifs.Second().Running());
    EXPECT_EQ(gifs.First().Frame(), 12);
    EXPECT_EQ(Element("RxGIFAn1")->Picture(), shown);
    CurrentSettings().GifAnimationOn = 1;
    menu().AnimationChanged(true);
    EXPECT_TRUE(gifs.First().Running());
    EXPECT_EQ(gifs.First().Frame(), 0);
}

TEST_F(MainMenuTest, TheMenuTickTurnsTheFlames) {
    auto* candle = Element("ImageSvLeft");
    const int phase = menu().FlamePhase();
    form->Timer1Timer();  // draws the present phase, then steps
    EXPECT_EQ(menu().FlamePhase(), (phase + 1) % 6);
    const QImage before = candle->Picture().copy();
    form->Timer1Timer();
    EXPECT_NE(candle->Picture(), before);
    for (int tick = 0; tick < 4; ++tick) form->Timer1Timer();
    EXPECT_EQ(menu().FlamePhase(), phase) << "six phases, then the first again";
    // Only the flames change: below them the candlestick stays as it was.
    EXPECT_EQ(candle->Picture().copy(0, 60, 100, 140), before.copy(0, 60, 100, 140));
}

TEST_F(MainMenuTest, IconsOpenWhatExistsAndTellTheRest) {
    int help = 0;
    QStringList others;
    QObject::connect(&menu(), &MainMenu::helpIconClicked, [&help] { ++help; });
    QObject::connect(&menu(), &MainMenu::iconClicked, [&others](const QString& name) { others << name; });
    QTest::mouseClick(Element("ImHp"), Qt::LeftButton);
    EXPECT_EQ(help, 1);
    const auto base = services.MessageTexts().size();  // the help's own window may have spoken
    QTest::mouseClick(Element("ImTR"), Qt::LeftButton);
    ASSERT_EQ(services.MessageTexts().size(), base + 1);
    EXPECT_EQ(services.MessageTexts().back(), UiText(1044)) << "the tournament needs an account";
    QTest::mouseClick(Element("ImageAdvL2"), Qt::LeftButton);
    EXPECT_EQ(services.MessageTexts().back(), "\"Vardle\" " + UiText(145));
    QTest::mouseClick(Element("ImageAdvR2"), Qt::LeftButton);
    QTest::mouseClick(Element("ImAc"), Qt::LeftButton);
    EXPECT_EQ(others, (QStringList{"ImageAdvR2", "ImAc"}));
    EXPECT_EQ(services.MessageTexts().size(), base + 2);
    EXPECT_TRUE(services.waves.contains("WOpenFo")) << services.waves.join(' ').toStdString();
}

// The account icon opens the account dialog and the globe the World Top Ten, unless the club's
// directory has paused the world tables; what the account becomes shows on the account icon.
TEST_F(MainMenuTest, TheAccountAndGlobeIconsOpenTheClubsWindows) {
    QStringList opened;
    services.runModal = [&opened](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(Element("ImAc"), Qt::LeftButton);
    QTest::mouseClick(Element("ImageAdvR2"), Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{"vardle::club::TFAcc1", "vardle::club::TFormServerRead"}));
    EXPECT_EQ(menu().States().accountState, 1);

    form->Club().session.addresses.worldTablesPaused = true;
    const auto before = services.MessageTexts().size();
    QTest::mouseClick(Element("ImageAdvR2"), Qt::LeftButton);
    form->Club().session.addresses.worldTablesPaused = false;
    EXPECT_EQ(opened.size(), 2) << "no window while the world tables are paused";
    ASSERT_EQ(services.MessageTexts().size(), before + 1);
    EXPECT_EQ(services.MessageTexts().back(), UiText(154));
}

// With an account logged in the fifth member button is the account's: it opens the account dialog,
// where the person may choose a game for the world rating; a network game keeps the member's line.
TEST_F(MainMenuTest, WithAnAccountLoggedInTheFifthMemberButtonOpensTheAccount) {
    QStringList opened;
    services.runModal = [&opened](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    };
    form->Club().session.accountState = club::LoggedIn;
    QTest::mouseClick(form->MenuButton(QStringLiteral("Button5")), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"vardle::club::TFAcc1"});
    EXPECT_TRUE(form->MenuShown()) << "the dialog was closed: no game";
    CurrentSettings().NetworkMode = 1;
    opened.clear();
    QTest::mouseClick(form->MenuButton(QStringLiteral("Button5")), Qt::LeftButton);
    EXPECT_FALSE(opened.contains("vardle::club::TFAcc1"));
    CurrentSettings().NetworkMode = 0;
}

TEST_F(MainMenuTest, PointingAtAnIconOpensItsBalloon) {
    auto* balloon = form->findChild<MenuBalloon*>("MenuBalloon");
    ASSERT_TRUE(balloon);
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(Element("ImTR"), &enter);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->Title(), UiText(1051));
    EXPECT_EQ(balloon->Text(), UiText(1046));
    QApplication::sendEvent(Element("ImTR"), &leave);
    EXPECT_FALSE(balloon->isVisible());
    menu().States().nick = "Bob";
    for (int state : {1, 2, 3, 9}) {
        menu().States().accountState = state;
        QApplication::sendEvent(Element("ImAc"), &enter);
        const int shown = state == 9 ? 1 : state;
        EXPECT_EQ(balloon->Title(), UiText(shown == 1 ? 193 : shown == 2 ? 194 : 190)) << state;
        EXPECT_EQ(balloon->Text(), shown == 1 ? UiText(198) + " / " + UiText(222) : QString("Bob")) << state;
    }
    QApplication::sendEvent(form->MenuButton("Button9"), &enter);
    EXPECT_EQ(balloon->Title(), UiText(89) + ":");
    EXPECT_EQ(balloon->Text(), "300");
}

TEST_F(MainMenuTest, TheAccountIconTreatsAnUnknownStateAsLoggedOut) {
    auto* icon = Element("ImAc");
    menu().DrawAccountIcon(1);
    const QImage loggedOut = icon->Picture();
    menu().DrawAccountIcon(0);
    EXPECT_EQ(icon->Picture(), loggedOut);
    menu().DrawAccountIcon(3);
    EXPECT_NE(icon->Picture(), loggedOut);
}

TEST_F(MainMenuTest, LeavingForTheTableHidesTheMenu) {
    form->ApplyWindowSize(5);
    form->StartTable(TableOpening{});
    for (const char* hidden : {"ImTitle", "RxGIFAn1", "ImageSvLeft", "ImRadio", "ImAc", "RxGIFAnNews"})
        EXPECT_FALSE(Element(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(menu().Shown());
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

// Pictures of the menu at every window size, in both designs and in two languages, for a person to
// look at (only when VARDLE_SCREENSHOT_DIR names a folder; full screen is the screen's size).
TEST_F(MainMenuTest, PicturesOfTheMenuAtEverySize) {
    if (vardle::testing::ScreenshotFolder().isEmpty()) GTEST_SKIP() << "no screenshot folder";
    // The built purple design, and a calendar page of a plain sheet.
    services.libraryPicture = [](const QString& library, const QString& resource, QImage& image) {
        if (library != QLatin1String("QelCalendar01")) return ReadLibraryPicture(library, resource, image);
        if (resource == QLatin1String("R_BASE")) {
            image = QImage(CalendarPictureSize, QImage::Format_ARGB32);
            image.fill(QColor(250, 245, 230));
        }
        return true;
    };
    QFile::copy(QStringLiteral(VARDLE_APP_FOLDER "/QelCGraph1.rcc"), ProgramFile(QStringLiteral("QelCGraph1.rcc")));
    for (int design : {0, 1})
        for (int language : {0, 1, 5}) {  // English, Russian, Chinese
            CurrentSettings().Language = static_cast<Small>(language);
            form->ApplyLanguage();
            for (int mode = 1; mode <= 5; ++mode) {
                CurrentSettings().MainMenuDesign = static_cast<Small>(design);
                form->ApplyWindowSize(mode);
                menu().DrawNewsShelf(true, mode == 3);
                for (int tick = 0; tick < 3; ++tick) form->Timer1Timer();
                vardle::testing::Screenshot(*form, QStringLiteral("menu-mode%1-design%2-%3.png").arg(mode).arg(design).arg(language == 0 ? "eng" : language == 1 ? "rus" : "chi"));
            }
        }
    CurrentSettings().Language = 0;
    form->ApplyLanguage();
    CurrentSettings().MainMenuDesign = 0;
    form->ApplyWindowSize(3);
    CurrentSettings().CaptionTint = 5;
    menu().DrawCaption();
    menu().DrawElite(false);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(Element("ImTR"), &enter);
    QTest::qWait(MenuBalloon::OpeningMs + 100);  // the balloon opens
    vardle::testing::Screenshot(*form, QStringLiteral("menu-balloon-tint5.png"));
    QFile::remove(ProgramFile(QStringLiteral("QelCGraph1.rcc")));
}

}  // namespace
}  // namespace vardle

namespace vardle {
namespace {

// With the purple menu and the green table, each screen shows its own picture.
TEST_F(MainMenuTest, TheMenuAndTheTableKeepTheirOwnDesigns) {
    services.libraryPicture = AnyLibraryPicture;
    CurrentSettings().MainMenuDesign = 1;
    CurrentSettings().TableDesign = 0;
    form->ApplyWindowSize(1);
    const QColor purple(90, 40, 140);
    EXPECT_EQ(form->art().TableBackground().pixelColor(5, 5), purple);
    form->StartTable(TableOpening{});
    EXPECT_NE(form->art().TableBackground().pixelColor(5, 5), purple);
    form->ShowMainMenu();
    EXPECT_EQ(form->art().TableBackground().pixelColor(5, 5), purple);
}

}  // namespace
}  // namespace vardle
