// The radio on the main window and in its own window: when it can be used, the notice when it
// cannot, the shelf's clicks, the start after the intro (the music stops), the settings written at
// exit, and the radio window's lists, play button and volume in its three designs.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/library_pictures.h"
#include "platform/paths.h"
#include "records/ansi_text.h"
#include "records/radio.h"
#include "records/settings.h"
#include "records/windows/radio_window.h"
#include "render/cards_button.h"
#include "sound/radio_player.h"
#include "table/element_image.h"
#include "table/form1.h"
#include "table/main_menu.h"
#include "tests/support/gui_app.h"
#include "tests/support/local_web_server.h"
#include "tests/support/test_services.h"

namespace vardle {
namespace {

using testing::LocalWebServer;

// Serves the station list at the club's download path and counts the requests for each stream,
QByteArray TestList(const QString& root) {
    return EncodeAnsi(QStringLiteral("# stations of the test\r\n"
                                     "RUS#RUFIRST#First#Russian Federation#%1/first.mp3#RRADIO_LOGO_RUDOROG#\r\n"
                                     "RUS#RUSECON#Second#Russian Federation#%1/second.mp3#RRADIO_LOGO_RUVESTI#\r\n"
                                     "RUS#RUSHORT\r\n"
                                     "USA#USFIRST#Yankee#USA#%1/yankee.mp3#RRADIO_LOGO_SOMAGRS#\r\n"
                                     "UA0#UABOTH1#Both#Ukraine#%1/both-ua.mp3#RRADIO_LOGO_UALVIVF#\r\n"
                                     "USA#USBOTH1#Both#USA#%1/both-us.mp3#RRADIO_LOGO_SOMASEA#\r\n")
                          .arg(root));
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class RadioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(web.Start());
        list = TestList(web.Root());
        web.files["/downloads/progr/cards/QelRadio.rad"] = list;
        web.silentOtherwise = true;  // a station is asked for and never answers: each start is one request
        services.libraryPresent = [this](const QString& name) { return name != RadioLibraryFileName || libraryThere; };
        // The radio's pictures come from the library built beside the program; the decorated
        // window's background and headings from a stand-in for the interface-graphics library.
        services.libraryPicture = [](const QString& library, const QString& resource, QImage& image) {
            if (library == QLatin1String("QelCGraph1")) return StandInGraphics(resource, image);
            return ReadLibraryPicture(library, resource, image);
        };
        QFile::remove(ProgramFile(QStringLiteral("QelRadio02.rcc")));
        QFile::copy(QStringLiteral(VARDLE_APP_FOLDER "/QelRadio02.rcc"), ProgramFile(QStringLiteral("QelRadio02.rcc")));
        Clear();
    }
    void TearDown() override {
        Clear();
        CurrentSettings() = Settings{};
    }
    static void Clear() {
        for (const QString& name : {RadioSettingsFileName, RadioDiskListFileName, RadioServerListFileName})
            QFile::remove(RadioFile(name));
    }
    static bool StandInGraphics(const QString& resource, QImage& image) {
        const QSize size = resource == QLatin1String("GFormRadio") ? QSize(340, 320)
                           : resource == QLatin1String("GCap300")   ? QSize(340, 64)
                           : resource == QLatin1String("GFormRadioL") ? QSize(200, 90)
                                                                      : QSize(50, 90);
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        QLinearGradient g(0, 0, size.width(), size.height());
        g.setColorAt(0, resource == QLatin1String("GFormRadio") ? QColor(70, 0, 80) : QColor(150, 20, 30));
        g.setColorAt(1, resource == QLatin1String("GFormRadio") ? QColor(10, 0, 20) : QColor(60, 0, 10));
        QPainter p(&image);
        p.fillRect(image.rect(), g);
        if (resource == QLatin1String("GFormRadioL")) {
            p.setPen(QColor(255, 220, 40));
            QFont f;
            f.setPixelSize(40);
            f.setBold(true);
            p.setFont(f);
            p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("RADIO"));
        }
        return true;
    }

    std::unique_ptr<TForm1> OpenForm(bool fromServer, bool leaveIntro = true) {
        auto form = std::make_unique<TForm1>();
        form->UseRadioListServer(listServer.isEmpty() ? QUrl(web.Root() + QStringLiteral("/top10.php")) : listServer);
        form->show();
        form->FirstPaint();
        CurrentSettings().RadioListFromServer = fromServer;
        CurrentSettings().WindowSizeMode = 4;  // the shelf shows from scale 1.6
        form->ApplyWindowSize(4);
        form->RadioInit();
        if (leaveIntro) form->LeaveIntro();
        return form;
    }

    ElementImage* Shelf(TForm1& form) { return form.findChild<ElementImage*>(QStringLiteral("ImRadio")); }

    testing::TestServices services;
    LocalWebServer web;
    QByteArray list;
    QUrl listServer;  // empty: the test's own server
    bool libraryThere = true;
};

// An address where nothing listens.
QUrl DeadServer() {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
}

TEST_F(RadioTest, TheRadioNeedsItsLibraryAndTheListOfTheChosenSource) {
    const struct {
        bool library, fromServer, serverAnswers, diskList, canUse;
    } cases[] = {
        {true, false, false, true, true},  {true, false, true, false, false}, {true, true, true, false, true},
        {true, true, false, true, false},  {false, false, false, true, false}, {false, true, true, true, false},
    };
    for (const auto& c : cases) {
        Clear();
        libraryThere = c.library;
        if (c.diskList) WriteFile(RadioFile(RadioDiskListFileName), list);
        listServer = c.serverAnswers ? QUrl() : DeadServer();
        auto form = OpenForm(c.fromServer);
        EXPECT_EQ(form->RadioRecord().CanUse, c.canUse)
            << c.library << c.fromServer << c.serverAnswers << c.diskList;
        EXPECT_EQ(form->Menu().States().radio, c.canUse ? RadioState::Off : RadioState::Unavailable);
        if (c.fromServer && c.serverAnswers) {
            EXPECT_TRUE(QFile::exists(RadioFile(RadioServerListFileName))) << "the download is kept as QelRadio.ser";
        }
    }
}

TEST_F(RadioTest, AnUnavailableRadioNamesTheMissingFiles) {
    libraryThere = false;
    auto form = OpenForm(false);
    ASSERT_FALSE(form->RadioRecord().CanUse);
    ASSERT_TRUE(Shelf(*form)->isVisible());
    QTest::mouseClick(Shelf(*form), Qt::LeftButton);
    form->MRadioClick();
    ASSERT_EQ(services.messages.size(), 2u);
    for (const auto& message : services.messages) {
        EXPECT_EQ(message.kind, MessageKind::Attention);
        EXPECT_EQ(message.text, QStringLiteral("Can`t find QelRadio.rad + QelRadio02.dll"));
    }
    EXPECT_FALSE(form->RadioRecord().Enabled);
}

TEST_F(RadioTest, TheShelfSwitchesTheRadioAndItsRightButtonOpensTheWindow) {
    WriteFile(RadioFile(RadioDiskListFileName), list);
    TRadio saved = DefaultRadio();
    saved.Name = QStringLiteral("Second");
    saved.URL = web.Root() + QStringLiteral("/second.mp3");
    ASSERT_TRUE(SaveRadioSettings(RadioFile(RadioSettingsFileName), saved));
    auto form = OpenForm(false);
    ASSERT_EQ(form->RadioRecord().Name, QStringLiteral("Second"));
    EXPECT_EQ(form->Menu().States().station, QStringLiteral("Second"));

    QTest::mouseClick(Shelf(*form), Qt::LeftButton);
    EXPECT_TRUE(form->RadioRecord().Enabled);
    EXPECT_EQ(form->Menu().States().radio, RadioState::On);
    EXPECT_TRUE(form->Radio().Started());
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.Requests("/second.mp3") == 1; }, 5000));

    QTest::mouseClick(Shelf(*form), Qt::LeftButton);
    EXPECT_FALSE(form->RadioRecord().Enabled);
    EXPECT_EQ(form->Menu().States().radio, RadioState::Off);
    EXPECT_FALSE(form->Radio().Started());

    // The list's file goes while the radio plays: the radio becomes unavailable and falls silent.
    QTest::mouseClick(Shelf(*form), Qt::LeftButton);
    ASSERT_TRUE(form->Radio().Started());
    QFile::remove(RadioFile(RadioDiskListFileName));
    form->RadioInit();
    EXPECT_EQ(form->Menu().States().radio, RadioState::Unavailable);
    EXPECT_FALSE(form->RadioRecord().Enabled);
    EXPECT_FALSE(form->Radio().Started()) << "no stream plays that no click could stop";
    WriteFile(RadioFile(RadioDiskListFileName), list);
    form->RadioInit();

    QStringList opened;
    services.runModal = [&](QDialog& dialog) {
        opened << dialog.objectName();
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(Shelf(*form), Qt::RightButton);
    EXPECT_EQ(opened, QStringList{"FormRadio"});
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(RadioTest, APlayingRadioStartsAfterTheIntroAndTheMusicStops) {
    WriteFile(RadioFile(RadioDiskListFileName), list);
    TRadio saved = DefaultRadio();
    saved.Name = QStringLiteral("First");
    saved.URL = web.Root() + QStringLiteral("/first.mp3");
    saved.Enabled = true;
    saved.Volume = 60;
    ASSERT_TRUE(SaveRadioSettings(RadioFile(RadioSettingsFileName), saved));
    auto form = OpenForm(false, false);
    CurrentSettings().MusicOn = 1;
    ASSERT_TRUE(form->RadioRecord().Enabled);
    EXPECT_FALSE(form->Radio().Started()) << "not while the intro shows";
    EXPECT_FALSE(form->RadioItem()->isEnabled());
    form->LeaveIntro();
    EXPECT_TRUE(form->RadioItem()->isEnabled());
    EXPECT_EQ(CurrentSettings().MusicOn, 0);
    EXPECT_TRUE(form->Radio().Started());
    EXPECT_EQ(form->Radio().Volume(), 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.Requests("/first.mp3") == 1; }, 5000));

    form->close();  // the radio was on: it is written on
    EXPECT_EQ(LoadRadioSettings(RadioFile(RadioSettingsFileName)).Enabled, true);
    EXPECT_FALSE(form->Radio().Started());
}

TEST_F(RadioTest, AnOffRadioLeavesTheMusicOnAndAnIncompleteRecordIsSavedAsDefaults) {
    WriteFile(RadioFile(RadioDiskListFileName), list);
    WriteFile(RadioFile(RadioSettingsFileName), "\r\nhttp://127.0.0.1:9/x.mp3\r\nUSA\r\nL\r\n0\r\n50\r\n12\r\n");
    auto form = OpenForm(false, false);
    CurrentSettings().MusicOn = 1;
    form->LeaveIntro();
    EXPECT_EQ(CurrentSettings().MusicOn, 1);
    EXPECT_FALSE(form->Radio().Started());
    EXPECT_EQ(form->RadioRecord().Volume, 50);
    form->close();
    QFile file(RadioFile(RadioSettingsFileName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), RadioSettingsText(DefaultRadio()));
}

TEST_F(RadioTest, TheBuiltLibraryHoldsEveryPictureTheWindowAsksFor) {
    const auto shipped = ReadStationList(QStringLiteral(VARDLE_APP_FOLDER "/../QelRadio.rad"));
    ASSERT_TRUE(shipped) << "the shipped list lies beside the program's folder";
    QMap<QString, QSize> wanted{{"RRADIO_MAING", {145, 90}}, {"RRADIO_MAINR", {145, 90}}, {"RRADIO_RAMKA", {180, 180}},
                                {UnknownStationLogo, {150, 150}}};
    for (int volume = 0; volume <= 100; volume += 10) wanted.insert(VolumePictureName(volume), QSize(78, 30));
    for (int country = 1; country <= RadioCountryCount; ++country)
        for (const StationLine& station : StationsOfCountry(*shipped, country)) wanted.insert(station.logo, QSize(150, 150));
    EXPECT_GT(wanted.size(), 15);
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        QImage image;
        EXPECT_TRUE(ReadLibraryPicture(RadioLibraryName, it.key(), image) && !image.isNull()) << it.key().toStdString();
        EXPECT_EQ(image.size(), it.value()) << it.key().toStdString();
    }
}

// --- The radio window ----------------------------------------------------------------------------------

class RadioWindowTest : public RadioTest {
protected:
    void SetUp() override {
        RadioTest::SetUp();
        WriteFile(RadioFile(RadioDiskListFileName), list);
        radio = DefaultRadio();
        radio.CanUse = true;
    }
    std::unique_ptr<TFormRadio> Open(AuxDesign design = AuxDesign{0, 2}) {
        auto window = std::make_unique<TFormRadio>(radio, player, false, design, 0);
        window->show();
        return window;
    }
    QStringList Items(QComboBox* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
        return items;
    }
    TRadio radio;
    RadioPlayer player;
};

TEST_F(RadioWindowTest, ListsTheCountriesAndTheChosenCountrysStations) {
    radio.Name = QStringLiteral("Second");
    auto window = Open();
    ASSERT_EQ(window->ComboBox1()->count(), 28);
    EXPECT_EQ(window->ComboBox1()->itemText(0), "Russian Federation");
    EXPECT_EQ(window->ComboBox1()->itemText(27), "South Korea");
    EXPECT_FALSE(window->ComboBox1()->itemIcon(5).isNull()) << "each country shows its flag";
    EXPECT_EQ(Items(window->ComboBox2()), (QStringList{"First", "Second"}));
    EXPECT_EQ(window->StationCodes(), (QStringList{"RUFIRST", "RUSECON"}));
    EXPECT_EQ(window->ComboBox2()->currentText(), "Second") << "the station of the record is chosen";
    EXPECT_EQ(window->ComboBox2()->toolTip(), "Second");
    EXPECT_EQ(window->focusWidget(), window->Button1());
    window->ComboBox1()->showPopup();
    EXPECT_EQ(window->ComboBox1()->view()->sizeHintForRow(0), 15) << "the countries' rows";
    EXPECT_EQ(window->ComboBox2()->view()->sizeHintForRow(0), std::max(13, window->ComboBox2()->fontMetrics().height()));
    testing::Screenshot(*window->ComboBox1()->view()->window(), QStringLiteral("radio_country_list.png"));
    window->ComboBox1()->hidePopup();
}

TEST_F(RadioWindowTest, AnUnlistedStationGivesWayToTheCountrysFirst) {
    radio.Enabled = true;  // the record's station is not in the list: the first one plays
    auto window = Open();
    EXPECT_EQ(radio.Name, "First");
    EXPECT_EQ(radio.URL, web.Root() + "/first.mp3");
    EXPECT_EQ(radio.Resurs, "RRADIO_LOGO_RUDOROG");
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.Requests("/first.mp3") == 1; }, 5000));

    window->ComboBox1()->setCurrentIndex(12);  // USA: "First" is not there, so "Yankee" plays at once
    EXPECT_EQ(radio.KakStations, 12);
    EXPECT_EQ(Items(window->ComboBox2()), (QStringList{"Yankee", "Both"}));
    EXPECT_EQ(radio.Name, "Yankee");
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.Requests("/yankee.mp3") == 1; }, 5000));

    window->ComboBox2()->setCurrentIndex(1);  // a station chosen by hand
    EXPECT_EQ(radio.URL, web.Root() + "/both-us.mp3");
    EXPECT_TRUE(QTest::qWaitFor([&] { return web.Requests("/both-us.mp3") == 1; }, 5000));

    window->ComboBox1()->setCurrentIndex(1);  // Ukraine lists a station of the same name: it keeps playing
    EXPECT_EQ(window->ComboBox2()->currentText(), "Both");
    EXPECT_EQ(radio.URL, web.Root() + "/both-us.mp3");
    QTest::qWait(300);
    EXPECT_EQ(web.Requests("/both-ua.mp3"), 0);
    EXPECT_EQ(web.Requests("/both-us.mp3"), 1) << "the playing station was not started again";

    window->ComboBox1()->setCurrentIndex(2);  // Belarus has no station: the list is empty, the station plays on
    EXPECT_EQ(window->ComboBox2()->count(), 0);
    EXPECT_TRUE(window->StationCodes().isEmpty());
    EXPECT_EQ(radio.Name, "Both");
    EXPECT_EQ(radio.Resurs, "RRADIO_LOGO_SOMASEA");
    QTest::qWait(300);
    EXPECT_EQ(web.Requests("/both-us.mp3"), 1);
}

TEST_F(RadioWindowTest, AnUnreadableListLeavesTheListsAsTheyWere) {
    auto window = Open();
    const QStringList before = Items(window->ComboBox2());
    ASSERT_FALSE(before.isEmpty());
    QFile::remove(RadioFile(RadioDiskListFileName));
    EXPECT_FALSE(window->FillStationList(13));
    EXPECT_EQ(Items(window->ComboBox2()), before);
    const TRadio kept = radio;
    window->TuneSelectedStation();
    EXPECT_EQ(radio.Name, kept.Name);
}

TEST_F(RadioWindowTest, ThePlayButtonSwitchesAndTheVolumeStepsByTen) {
    radio.Name = QStringLiteral("First");
    auto window = Open();
    int switched = 0;
    QObject::connect(window.get(), &TFormRadio::radioSwitched, [&] { ++switched; });
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->PlayButtonRect().center());
    EXPECT_TRUE(radio.Enabled);
    EXPECT_TRUE(player.Started());
    EXPECT_EQ(switched, 1);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->LogoRect().center());
    EXPECT_TRUE(radio.Enabled) << "only the play button switches";

    auto* plus = window->findChild<TQelCardsButton*>("ButtonPlus");
    auto* minus = window->findChild<TQelCardsButton*>("ButtonMinus");
    ASSERT_TRUE(plus && minus);
    for (int k = 0; k < 9; ++k) QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(radio.Volume, 100) << "stops at 100";
    EXPECT_EQ(player.Volume(), 100);
    for (int k = 0; k < 12; ++k) QTest::mouseClick(minus, Qt::LeftButton);
    EXPECT_EQ(radio.Volume, 0) << "stops at 0";
    EXPECT_EQ(player.Volume(), 0);

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, window->PlayButtonRect().center());
    EXPECT_FALSE(radio.Enabled);
    EXPECT_FALSE(player.Started());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(RadioWindowTest, TheThreeGreyDesignsAndThePurpleOneTakeTheirShapes) {
    radio.Name = QStringLiteral("Second");
    radio.Resurs = QStringLiteral("RRADIO_LOGO_RUVESTI");
    radio.Enabled = false;
    const struct {
        AuxDesign design;
        int height, playTop;
        const char* shot;
    } cases[] = {
        {{0, 1}, 279, 59, "radio_window_gray1.png"},
        {{0, 2}, 295, 75, "radio_window_gray2.png"},
        {{0, 3}, 325, 105, "radio_window_gray3.png"},
        {{1, 2}, 320, 105, "radio_window_purple.png"},
    };
    for (const auto& c : cases) {
        auto window = Open(c.design);
        EXPECT_EQ(window->size(), QSize(340, c.height)) << c.shot;
        EXPECT_EQ(window->PlayButtonRect(), QRect(5, c.playTop, 145, 90)) << c.shot;
        EXPECT_EQ(window->ComboBox1()->geometry().topLeft(), QPoint(5, c.playTop + 100)) << c.shot;
        EXPECT_EQ(window->Button1()->geometry().topLeft(), QPoint(5, c.playTop + 185)) << c.shot;
        const QImage shot = testing::Screenshot(*window, QString::fromLatin1(c.shot));
        EXPECT_FALSE(shot.isNull());
    }
    radio.Enabled = true;
    testing::Screenshot(*Open(AuxDesign{0, 3}), QStringLiteral("radio_window_playing.png"));
}

TEST_F(RadioWindowTest, WithoutTheDecoratedBackgroundTheWindowIsGreyAristocratic) {
    services.libraryPicture = [](const QString&, const QString&, QImage&) { return false; };
    auto window = Open(AuxDesign{1, 3});
    EXPECT_EQ(window->Design().purple, 0);
    EXPECT_EQ(window->Design().gray, 2);
    EXPECT_EQ(window->height(), 295);
    CurrentSettings().AuxDesignPurple = 1;
    ShowRadioWindow(radio, player, false, nullptr, {});
    EXPECT_EQ(CurrentSettings().AuxDesignPurple, 0) << "the settings fall back with the window";
    EXPECT_EQ(CurrentSettings().AuxDesignGray, 2);
    const QImage shot = testing::Screenshot(*window, QStringLiteral("radio_window_no_libraries.png"));
    // Missing pictures are shown as placeholders, never left blank: a red mark in the logo frame.
    const QColor mark = shot.pixelColor(window->LogoRect().topLeft() + QPoint(2, 0));
    EXPECT_GT(mark.red(), 150);
}

TEST_F(RadioTest, TheShelfShowsItsThreeStates) {
    libraryThere = false;
    auto form = OpenForm(false);
    const auto shelfShot = [&](const QString& name) {
        QImage image = Shelf(*form)->Picture();
        if (!testing::ScreenshotFolder().isEmpty()) image.save(testing::ScreenshotFolder() + QLatin1Char('/') + name);
        return image;
    };
    const QImage unavailable = shelfShot(QStringLiteral("radio_shelf_unavailable.png"));
    libraryThere = true;
    WriteFile(RadioFile(RadioDiskListFileName), list);
    form->RadioInit();
    const QImage off = shelfShot(QStringLiteral("radio_shelf_off.png"));
    QTest::mouseClick(Shelf(*form), Qt::LeftButton);
    const QImage on = shelfShot(QStringLiteral("radio_shelf_on.png"));
    EXPECT_NE(unavailable, off);
    EXPECT_NE(off, on);
    EXPECT_NE(unavailable, on);
    if (!testing::ScreenshotFolder().isEmpty()) testing::Screenshot(*form, QStringLiteral("radio_menu_on.png"));
}

}  // namespace
}  // namespace vardle
