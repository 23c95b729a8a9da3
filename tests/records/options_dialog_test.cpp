// The options dialog: its pages in several languages, each control's setting and the window's
// callback, the fallbacks when resource libraries are missing, and how it closes.
#include "records/windows/options_dialog.h"

#include "assets/art_resources.h"
#include "extras/language.h"
#include "records/windows/options_dialog_heading.h"
#include "records/windows/options_dialog_tables.h"
#include "records/settings.h"
#include "platform/library_pictures.h"
#include "platform/paths.h"
#include "render/cards_button.h"
#include "render/speed_dialog.h"
#include "tests/support/gui_app.h"
#include "tests/support/test_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vardle {
namespace {

// A stand-in for the main window and its services: records which of the dialog's signals came,
// and answers the library questions from the files and pictures a test declares present.
struct FakeWindow : testing::TestServices {
    std::vector<std::string> calls;
    QSet<QString> presentFiles;
    QSet<QString> pictures;  // resources of the graphics library that load
    QStringList notices;
    int salutes = 0;         // firework strips asked for
    std::function<void(ArtChange)> artFallback;  // what the window's art does on a reload
    std::function<void()> onWindowSize;          // what the window does on a new size

    FakeWindow() {
        libraryPicture = [this](const QString& library, const QString& resource, QImage& image) {
            if (resource == QLatin1String("GTouch")) ++salutes;
            if (library != GraphicsLibrary || !pictures.contains(resource)) return false;
            image = QImage(40, 20, QImage::Format_ARGB32);
            image.fill(Qt::darkMagenta);
            return true;
        };
        libraryPresent = [this](const QString& file) { return presentFiles.contains(file); };
        runModal = [this](QDialog& dialog) {
            auto* speed = qobject_cast<TFSpeed*>(&dialog);
            if (!speed) return int(QDialog::Rejected);
            calls.push_back("speed");
            speed->TrackBar1()->setValue(2);
            return int(QDialog::Accepted);
        };
    }
    void ShowMessage(MessageKind, const QString& text, QWidget*) override { notices << text; }

    // Connects every signal of `dialog` to the record.
    void Follow(TFormOptions& dialog) {
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        QObject::connect(&dialog, &TFormOptions::languageChanged, record("language"));
        QObject::connect(&dialog, &TFormOptions::windowSizeChanged, [this] {
            calls.push_back("windowSize");
            if (onWindowSize) onWindowSize();
        });
        QObject::connect(&dialog, &TFormOptions::artChanged, [this](ArtChange change) {
            static const char* names[] = {"art:faces", "art:backs", "art:background"};
            calls.push_back(names[int(change)]);
            if (artFallback) artFallback(change);
        });
        QObject::connect(&dialog, &TFormOptions::fontsChanged, record("fonts"));
        QObject::connect(&dialog, &TFormOptions::gameOptionsChanged, record("gameOptions"));
        QObject::connect(&dialog, &TFormOptions::soundChanged, record("sound"));
        QObject::connect(&dialog, &TFormOptions::musicChanged, record("music"));
        QObject::connect(&dialog, &TFormOptions::animationChanged, record("animation"));
        QObject::connect(&dialog, &TFormOptions::flightChanged, record("flight"));
        QObject::connect(&dialog, &TFormOptions::cursorChanged, record("cursor"));
        QObject::connect(&dialog, &TFormOptions::buttonsChanged, record("buttons"));
        QObject::connect(&dialog, &TFormOptions::networkModeChanged, record("network"));
        QObject::connect(&dialog, &TFormOptions::designChanged, record("design"));
        QObject::connect(&dialog, &TFormOptions::gifRecordingChanged, record("gif"));
        QObject::connect(&dialog, &TFormOptions::radioListChanged, record("radioList"));
        QObject::connect(&dialog, &TFormOptions::passportRequested, record("passport"));
        QObject::connect(&dialog, &TFormOptions::clubServerChanged, record("clubServer"));
    }
};

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::EnsureWidgetApplication();
        initArtResources();
        saved_ = CurrentSettings();
        CurrentSettings() = Settings();
        TFormOptions::SetRememberedPage(TFormOptions::PageGeneral);
    }
    void TearDown() override { CurrentSettings() = saved_; }

    // The graphics library with every picture the dialog asks for.
    void GiveGraphicsLibrary() {
        window.presentFiles << GraphicsLibrary;
        window.pictures = {QStringLiteral("GFormOpt"), QStringLiteral("GIcon48Opt"), QStringLiteral("BGLilu")};
    }

    std::unique_ptr<TFormOptions> Open() {
        auto dialog = std::make_unique<TFormOptions>();
        window.Follow(*dialog);
        dialog->show();
        window.calls.clear();
        return dialog;
    }

    FakeWindow window;
    Settings saved_;
};

// Texts that are cut show a size hint wider than the room they were given.
QStringList CutTexts(QWidget* page) {
    QStringList cut;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page)) continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) text = l->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) text = c->currentText();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
        else continue;
        if (text.isEmpty()) continue;
        if (w->width() < w->sizeHint().width()) cut << QStringLiteral("%1 (%2 < %3)").arg(text).arg(w->width()).arg(w->sizeHint().width());
    }
    return cut;
}

TEST_F(OptionsDialogTest, EveryPageShowsItsTextsWholeInEveryLanguage) {
    const QString shots = qEnvironmentVariable("VARDLE_OPTIONS_SHOTS");
    static constexpr int pageRows[TFormOptions::PageCount] = {30, 38, 39, 516, 40, 362, 292, 0, 382};
    for (int language = 0; language < LanguageCount; ++language) {
        CurrentSettings().Language = static_cast<Small>(language);
        auto dialog = Open();
        QApplication::processEvents();
        for (int page = 0; page < TFormOptions::PageCount; ++page) {
            dialog->Pages()->setCurrentIndex(page);
            QApplication::processEvents();
            const QString expectedTitle = page == TFormOptions::PageDll ? QStringLiteral("DLL")
                                                                        : LangText(pageRows[page], language);
            EXPECT_EQ(dialog->Pages()->tabText(page), expectedTitle);
            EXPECT_EQ(CutTexts(dialog->Pages()->widget(page)), QStringList())
                << "language " << language << " page " << page;
            const QImage shot = dialog->grab().toImage();
            ASSERT_FALSE(shot.isNull());
            if (!shots.isEmpty())
                shot.save(QDir(shots).filePath(QStringLiteral("options-%1-%2.png").arg(language).arg(page)));
        }
        // The tab bar holds every page title without scrolling or eliding.
        EXPECT_GE(dialog->Pages()->width(), dialog->Pages()->tabBar()->sizeHint().width()) << "language " << language;
        EXPECT_EQ(dialog->windowTitle(), LangText(2, language));
    }
}


// One control of each kind: what it does to the dialog, the setting it must store and the one
// window callback it must make (none for settings the window reads only later).
struct ControlCase {
    const char* name;
    std::function<void(TFormOptions&)> act;
    const char* hook;  // "" when no callback is due
    std::function<bool(const Settings&, TFormOptions&)> holds;
};

const std::vector<ControlCase>& ControlCases() {
    static const std::vector<ControlCase> cases = {
        {"sound", [](TFormOptions& d) { d.SoundBox()->click(); }, "sound",
         [](const Settings& s, TFormOptions&) { return s.SoundOn == 0; }},
        {"music", [](TFormOptions& d) { d.MusicBox()->click(); }, "music",
         [](const Settings& s, TFormOptions&) { return s.MusicOn == 0; }},
        {"gif animation", [](TFormOptions& d) { d.AnimationBox()->click(); }, "animation",
         [](const Settings& s, TFormOptions& d) {
             return s.GifAnimationOn == 0 && !d.Heading()->Animated() && d.Heading()->EmblemFrame() == EmblemStillFrame;
         }},
        {"fly", [](TFormOptions& d) { d.FlyBox()->click(); }, "flight",
         [](const Settings& s, TFormOptions&) { return s.AnimateCards == 0; }},
        {"red cursor", [](TFormOptions& d) { d.RedCursorBox()->click(); }, "cursor",
         [](const Settings& s, TFormOptions& d) { return s.RedCursor == 0 && d.cursor().shape() == Qt::ArrowCursor; }},
        {"new buttons", [](TFormOptions& d) { d.NewButtonsBox()->click(); }, "buttons",
         [](const Settings& s, TFormOptions& d) {
             for (TQelCardsButton* b : d.findChildren<TQelCardsButton*>())
                 if (!b->Nata()) return false;
             return s.NewButtons == 1;
         }},
        {"multiplayer", [](TFormOptions& d) { d.MultiplayerBox()->click(); }, "network",
         [](const Settings& s, TFormOptions&) { return s.NetworkMode == 1; }},
        {"language", [](TFormOptions& d) { d.LanguageList()->setCurrentIndex(LangGerman); }, "language",
         [](const Settings& s, TFormOptions& d) { return s.Language == LangGerman && d.windowTitle() == "Optionen"; }},
        {"window size", [](TFormOptions& d) { d.WindowSizeList()->setCurrentIndex(1); }, "windowSize",
         [](const Settings& s, TFormOptions&) { return s.WindowSizeMode == 2; }},
        {"face style", [](TFormOptions& d) { d.FaceList()->setCurrentIndex(5); }, "art:faces",
         [](const Settings& s, TFormOptions&) { return s.CardFaceStyle == 5; }},
        {"back style", [](TFormOptions& d) { d.BackList()->setCurrentIndex(3); }, "art:backs",
         [](const Settings& s, TFormOptions&) { return s.CardBackStyle == 3; }},
        {"back mode", [](TFormOptions& d) { d.BackModeButton(1)->click(); }, "",
         [](const Settings& s, TFormOptions&) { return s.BackChangeMode == 1; }},
        {"not open a trump", [](TFormOptions& d) { d.GameOptionBox(0)->click(); }, "gameOptions",
         [](const Settings& s, TFormOptions&) { return s.ClosedTrump == 1 && s.PlayAllSingleBank == 0; }},
        {"play all", [](TFormOptions& d) { d.GameOptionBox(1)->click(); }, "gameOptions",
         [](const Settings& s, TFormOptions&) { return s.PlayAllSingleBank == 1 && s.ClosedTrump == 0; }},
        {"guard", [](TFormOptions& d) { d.GameOptionBox(2)->click(); }, "gameOptions",
         [](const Settings& s, TFormOptions&) { return s.GuardCasual == 1; }},
        {"show cards", [](TFormOptions& d) { d.GameOptionBox(3)->click(); }, "gameOptions",
         [](const Settings& s, TFormOptions&) { return s.ShowCardsAtEnd == 0; }},
        {"font face",
         [](TFormOptions& d) {
             d.FontSlotList()->setCurrentIndex(1);
             d.FontFaceList()->setCurrentIndex(d.FontFaceList()->findText("DejaVu Sans Mono"));
         },
         "fonts",
         [](const Settings& s, TFormOptions&) {
             return s.FontSmallName == "DejaVu Sans Mono" && s.FontLargeName == Settings().FontLargeName;
         }},
        {"font scale",
         [](TFormOptions& d) {
             d.FontSlotList()->setCurrentIndex(2);
             d.FontScaleBox()->setValue(120);
         },
         "fonts", [](const Settings& s, TFormOptions&) { return s.FontSpecial1Scale == 120 && s.FontLargeScale == 100; }},
        {"background", [](TFormOptions& d) { d.BackgroundList()->setCurrentIndex(4); }, "art:background",
         [](const Settings& s, TFormOptions&) { return s.TableBackground == 5; }},
        {"tint", [](TFormOptions& d) { d.TintList()->setCurrentIndex(2); }, "art:background",
         [](const Settings& s, TFormOptions&) { return s.TableBackgroundTint == 2; }},
        {"gif recording", [](TFormOptions& d) { d.GifRecordBox()->click(); }, "gif",
         [](const Settings& s, TFormOptions& d) { return s.GifRecordOn == 1 && d.GifDelayBox()->isEnabled(); }},
        {"gif source", [](TFormOptions& d) { d.GifSourceList()->setCurrentIndex(1); }, "gif",
         [](const Settings& s, TFormOptions&) { return s.GifCaptureSource == 2; }},
        {"gif delay", [](TFormOptions& d) { d.GifDelayBox()->setValue(250); }, "gif",
         [](const Settings& s, TFormOptions&) { return s.GifFrameDelay == 250; }},
        {"radio list", [](TFormOptions& d) { d.RadioListButton(1)->click(); }, "radioList",
         [](const Settings& s, TFormOptions&) { return s.RadioListFromServer == 0; }},
        {"main menu design", [](TFormOptions& d) { d.MainMenuDesignList()->setCurrentIndex(1); }, "design",
         [](const Settings& s, TFormOptions&) { return s.MainMenuDesign == 1; }},
        {"table design", [](TFormOptions& d) { d.TableDesignList()->setCurrentIndex(1); }, "design",
         [](const Settings& s, TFormOptions&) { return s.TableDesign == 1; }},
        {"auxiliary design", [](TFormOptions& d) { d.AuxDesignList()->setCurrentIndex(1); }, "",
         [](const Settings& s, TFormOptions& d) {
             return s.AuxDesignPurple == 0 && s.AuxDesignGray == 1 && d.Heading()->height() == 48;
         }},
        {"salute buttons", [](TFormOptions& d) { d.SaluteButtonsBox()->click(); }, "",
         [](const Settings& s, TFormOptions&) { return s.SaluteButtons == 0 && s.SaluteCards == 1; }},
        {"speed", [](TFormOptions& d) { d.SpeedButton()->click(); }, "speed",
         [](const Settings&, TFormOptions& d) { return d.SpeedButton()->text() == "Speed=2"; }},
        {"passport", [](TFormOptions& d) { d.PassportButton()->click(); }, "passport",
         [](const Settings&, TFormOptions&) { return true; }},
    };
    return cases;
}

TEST_F(OptionsDialogTest, EachControlStoresItsSettingAndCallsItsHookAtOnce) {
    GiveGraphicsLibrary();
    for (const ControlCase& c : ControlCases()) {
        SCOPED_TRACE(c.name);
        CurrentSettings() = Settings();
        auto dialog = Open();
        c.act(*dialog);
        const std::vector<std::string> expected = *c.hook ? std::vector<std::string>{c.hook} : std::vector<std::string>{};
        EXPECT_EQ(window.calls, expected);
        EXPECT_TRUE(c.holds(CurrentSettings(), *dialog));
    }
}

// The club server's address is stored enciphered when it is a web address; anything else brings
// the stored one back.
TEST_F(OptionsDialogTest, ClubServerFieldTakesOnlyWebAddresses) {
    auto dialog = Open();
    QLineEdit* edit = dialog->ClubServerEdit();
    EXPECT_EQ(edit->text(), QStringLiteral("http://127.0.0.1:8066/directory"));
    edit->setText(QStringLiteral("http://127.0.0.1:9100/directory"));
    emit edit->editingFinished();
    EXPECT_EQ(ClubServerUrl(CurrentSettings()), QStringLiteral("http://127.0.0.1:9100/directory"));
    EXPECT_NE(CurrentSettings().ClubServerAddress, QStringLiteral("http://127.0.0.1:9100/directory"));
    EXPECT_EQ(window.calls, std::vector<std::string>{"clubServer"});
    for (const char* bad : {"ftp://127.0.0.1/x", "not an address", "", "http://"}) {
        edit->setText(QString::fromLatin1(bad));
        emit edit->editingFinished();
        EXPECT_EQ(edit->text(), QStringLiteral("http://127.0.0.1:9100/directory")) << bad;
    }
    EXPECT_EQ(window.calls.size(), 1u);
}

TEST_F(OptionsDialogTest, WindowSizeListOffersOnlyWhatTheScreenHolds) {
    struct Screen {
        QSize size;
        std::vector<int> modes;
    };
    const Screen screens[] = {
        {{1280, 800}, {1, 2, 3}},      {{989, 800}, {1, 2}},          {{1366, 669}, {1, 2}},
        {{1290, 869}, {1, 2, 3}},      {{1290, 870}, {1, 2, 3, 4}},   {{1920, 1019}, {1, 2, 3, 4}},
        {{1520, 1020}, {1, 2, 3, 4, 5}}, {{800, 600}, {1, 2}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.size.width()).arg(screen.size.height()).toStdString());
        EXPECT_EQ(OfferedWindowSizes(screen.size), screen.modes);
        window.screen = screen.size;
        auto dialog = Open();
        std::vector<int> listed;
        for (int i = 0; i < dialog->WindowSizeList()->count(); ++i)
            listed.push_back(dialog->WindowSizeList()->itemData(i).toInt());
        EXPECT_EQ(listed, screen.modes);
    }
    window.screen = QSize(1280, 800);
    auto dialog = Open();
    QStringList names;
    for (int i = 0; i < dialog->WindowSizeList()->count(); ++i) names << dialog->WindowSizeList()->itemText(i);
    EXPECT_EQ(names, QStringList({"Small window", "Full screen", "Average window 1"}));
    EXPECT_EQ(dialog->WindowSizeList()->itemData(2, Qt::ToolTipRole).toString(), "990 x 650");
    dialog->WindowSizeList()->setCurrentIndex(2);
    EXPECT_EQ(CurrentSettings().WindowSizeMode, 3);
}

TEST_F(OptionsDialogTest, AverageWindowClearsAndDisablesGifRecording) {
    CurrentSettings().GifRecordOn = 1;
    auto dialog = Open();
    EXPECT_TRUE(dialog->GifRecordBox()->isEnabled());
    EXPECT_TRUE(dialog->GifRecordBox()->isChecked());
    dialog->WindowSizeList()->setCurrentIndex(dialog->WindowSizeList()->findData(3));
    EXPECT_EQ(CurrentSettings().GifRecordOn, 0);
    EXPECT_FALSE(dialog->GifRecordBox()->isChecked());
    EXPECT_FALSE(dialog->GifRecordBox()->isEnabled());
    EXPECT_FALSE(dialog->GifDelayBox()->isEnabled());
    EXPECT_EQ(window.calls, (std::vector<std::string>{"windowSize", "gif"}));

    dialog->WindowSizeList()->setCurrentIndex(dialog->WindowSizeList()->findData(1));
    EXPECT_TRUE(dialog->GifRecordBox()->isEnabled());
    EXPECT_FALSE(dialog->GifRecordBox()->isChecked());
}

TEST_F(OptionsDialogTest, RandomBackStylesSelectRandomAndLeavingThemSelectsToChangeDecks) {
    CurrentSettings().BackChangeMode = 1;
    auto dialog = Open();
    EXPECT_TRUE(dialog->BackModeButton(1)->isChecked());
    EXPECT_FALSE(dialog->BackModeButton(2)->isEnabled());

    dialog->BackList()->setCurrentIndex(9);
    EXPECT_TRUE(dialog->BackModeButton(2)->isChecked());
    EXPECT_TRUE(dialog->BackModeButton(2)->isEnabled());
    EXPECT_FALSE(dialog->BackModeButton(0)->isEnabled());
    EXPECT_FALSE(dialog->BackModeButton(1)->isEnabled());
    EXPECT_EQ(CurrentSettings().BackChangeMode, 0);

    dialog->BackList()->setCurrentIndex(3);
    EXPECT_TRUE(dialog->BackModeButton(0)->isChecked());
    EXPECT_TRUE(dialog->BackModeButton(1)->isEnabled());
    EXPECT_FALSE(dialog->BackModeButton(2)->isEnabled());

    // Between two styles that are not random the chosen mode stays.
    dialog->BackModeButton(1)->click();
    dialog->BackList()->setCurrentIndex(4);
    EXPECT_TRUE(dialog->BackModeButton(1)->isChecked());
    EXPECT_EQ(CurrentSettings().BackChangeMode, 1);
}

TEST_F(OptionsDialogTest, RandomShownAtOpeningBecomesToChangeDecksOnAnotherStyle) {
    CurrentSettings().CardBackStyle = 9;
    CurrentSettings().BackChangeMode = 1;  // kept from the file; a random style ignores it
    auto dialog = Open();
    EXPECT_TRUE(dialog->BackModeButton(2)->isChecked());
    dialog->BackList()->setCurrentIndex(3);
    EXPECT_TRUE(dialog->BackModeButton(0)->isChecked());
    EXPECT_EQ(CurrentSettings().BackChangeMode, 0);
}

// The window's art falls back when a library is missing; the lists must show what it fell back to.
TEST_F(OptionsDialogTest, ListsFollowTheArtFallbacks) {
    window.artFallback = [](ArtChange change) {
        Settings& s = CurrentSettings();
        if (change == ArtChange::Faces) s.CardFaceStyle = 0;
        if (change == ArtChange::Backs) s.CardBackStyle = 0;
        if (change == ArtChange::Background) {
            s.TableBackground = 2;
            s.TableBackgroundTint = 0;
        }
    };
    auto dialog = Open();
    const QImage ownFaces = dialog->Preview()->pixmap().toImage();
    dialog->FaceList()->setCurrentIndex(33);
    EXPECT_EQ(dialog->FaceList()->currentIndex(), 0);
    EXPECT_EQ(dialog->Preview()->pixmap().toImage(), ownFaces);
    dialog->BackList()->setCurrentIndex(10);
    EXPECT_EQ(dialog->BackList()->currentIndex(), 0);
    EXPECT_TRUE(dialog->BackModeButton(0)->isChecked());
    dialog->BackgroundList()->setCurrentIndex(6);
    dialog->TintList()->setCurrentIndex(3);
    EXPECT_EQ(dialog->BackgroundList()->currentIndex(), 1);
    EXPECT_EQ(dialog->TintList()->currentIndex(), 0);
    EXPECT_TRUE(window.notices.isEmpty());  // the art layer tells the player, not the dialog

    // A size that cannot show the chosen style falls back too.
    CurrentSettings().CardFaceStyle = 0;
    window.artFallback = nullptr;
    dialog->FaceList()->setCurrentIndex(40);
    window.onWindowSize = [] { CurrentSettings().CardFaceStyle = 0; };
    TFormOptions second;
    window.Follow(second);
    second.FaceList()->setCurrentIndex(40);
    second.WindowSizeList()->setCurrentIndex(1);
    EXPECT_EQ(second.FaceList()->currentIndex(), 0);
}

TEST_F(OptionsDialogTest, BackgroundListsFollowTheDesigns) {
    GiveGraphicsLibrary();
    CurrentSettings().TableBackground = 0;
    auto dialog = Open();
    EXPECT_EQ(dialog->BackgroundList()->currentIndex(), -1);
    EXPECT_TRUE(dialog->BackgroundList()->isEnabled());
    EXPECT_FALSE(dialog->TintList()->isEnabled());
    dialog->BackgroundList()->setCurrentIndex(0);
    EXPECT_TRUE(dialog->TintList()->isEnabled());

    dialog->MainMenuDesignList()->setCurrentIndex(1);
    EXPECT_TRUE(dialog->BackgroundList()->isEnabled());
    dialog->TableDesignList()->setCurrentIndex(1);
    EXPECT_FALSE(dialog->BackgroundList()->isEnabled());
    EXPECT_FALSE(dialog->TintList()->isEnabled());
    dialog->MainMenuDesignList()->setCurrentIndex(0);
    EXPECT_TRUE(dialog->BackgroundList()->isEnabled());
}

TEST_F(OptionsDialogTest, TypedFontScaleOutsideItsRangeChangesNothing) {
    struct Typed {
        const char* text;
        int stored;
        bool reported;
    };
    for (const Typed& typed : {Typed{"40", 100, false}, Typed{"160", 100, false}, Typed{"120", 120, true}}) {
        SCOPED_TRACE(typed.text);
        CurrentSettings() = Settings();
        auto dialog = Open();
        auto* edit = dialog->FontScaleBox()->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, typed.text);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(CurrentSettings().FontLargeScale, typed.stored);
        EXPECT_EQ(dialog->FontScaleBox()->value(), typed.stored);
        EXPECT_EQ(window.calls, typed.reported ? std::vector<std::string>{"fonts"} : std::vector<std::string>{});
    }
}

TEST_F(OptionsDialogTest, DefaultButtonRestoresAllFourFontSlots) {
    Settings& s = CurrentSettings();
    s.FontLargeName = "DejaVu Serif";
    s.FontSpecial2Name = "Not Installed Here";
    s.FontSmallScale = 60;
    s.FontSpecial1Scale = 150;
    auto dialog = Open();
    dialog->FontSlotList()->setCurrentIndex(3);
    EXPECT_EQ(dialog->FontFaceList()->currentText(), "Not Installed Here");  // shown as stored
    dialog->FontDefaultButton()->click();
    const Settings defaults;
    EXPECT_EQ(s.FontLargeName, defaults.FontLargeName);
    EXPECT_EQ(s.FontSmallName, defaults.FontSmallName);
    EXPECT_EQ(s.FontSpecial1Name, "FixedSys");
    EXPECT_EQ(s.FontSpecial2Name, "Courier New");
    for (int scale : {s.FontLargeScale, s.FontSmallScale, s.FontSpecial1Scale, s.FontSpecial2Scale}) EXPECT_EQ(scale, 100);
    EXPECT_EQ(dialog->FontFaceList()->currentText(), "Courier New");
    EXPECT_EQ(window.calls, std::vector<std::string>{"fonts"});
}

TEST_F(OptionsDialogTest, WithoutTheGraphicsLibraryDesignsFallBackWithAMessage) {
    Settings& s = CurrentSettings();
    s.AuxDesignPurple = 1;
    s.AuxDesignGray = 3;
    auto dialog = Open();
    // The heading picture is missing, so the dialog is dressed grey.
    EXPECT_EQ(s.AuxDesignPurple, 0);
    EXPECT_EQ(s.AuxDesignGray, 2);
    EXPECT_EQ(dialog->AuxDesignList()->currentIndex(), 0);
    EXPECT_FALSE(dialog->SaluteButtonsBox()->isEnabled());
    EXPECT_FALSE(dialog->SaluteButtonsBox()->isChecked());
    EXPECT_FALSE(dialog->SaluteCardsBox()->isChecked());
    EXPECT_EQ(s.SaluteButtons, 0);
    EXPECT_EQ(s.SaluteCards, 0);

    struct Choice {
        const char* name;
        std::function<QComboBox*(TFormOptions&)> list;
        int item;
    };
    const Choice choices[] = {{"purple auxiliary", [](TFormOptions& d) { return d.AuxDesignList(); }, 3},
                              {"concise auxiliary", [](TFormOptions& d) { return d.AuxDesignList(); }, 1},
                              {"purple table", [](TFormOptions& d) { return d.TableDesignList(); }, 1}};
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.name);
        window.notices.clear();
        window.calls.clear();
        s.MainMenuDesign = 0;
        choice.list(*dialog)->setCurrentIndex(choice.item);
        EXPECT_EQ(window.notices, QStringList{"Can`t find the file QelCGraph1.rcc"});
        EXPECT_EQ(dialog->MainMenuDesignList()->currentIndex(), 0);
        EXPECT_EQ(dialog->TableDesignList()->currentIndex(), 0);
        EXPECT_EQ(dialog->AuxDesignList()->currentIndex(), 0);
        EXPECT_EQ(s.TableDesign, 0);
        EXPECT_EQ(s.AuxDesignPurple, 0);
        EXPECT_EQ(s.AuxDesignGray, 2);
        EXPECT_EQ(window.calls, std::vector<std::string>{"design"});
    }
    // The purple main menu needs its picture; without it the choice quietly stays customizable.
    window.notices.clear();
    dialog->MainMenuDesignList()->setCurrentIndex(1);
    EXPECT_EQ(s.MainMenuDesign, 0);
    EXPECT_EQ(dialog->MainMenuDesignList()->currentIndex(), 0);
    EXPECT_TRUE(window.notices.isEmpty());
}

// The libraries vardle-libraries builds beside the program hold only some of the graphics
// library's pictures; the purple designs are chosen with them all the same, read the way the
// program reads them.
TEST_F(OptionsDialogTest, ThePurpleDesignsAreChosenWithTheBuiltLibraries) {
    const QString folder = QStringLiteral(VARDLE_LIBRARY_FOLDER);
    if (!QFileInfo::exists(folder + "/QelCGraph1.rcc")) GTEST_SKIP() << "QelCGraph1.rcc has not been built";
    SetExecutableFolderOverride(folder);
    window.libraryPicture = ReadLibraryPicture;
    window.libraryPresent = ResourceLibraryPresent;
    Settings& s = CurrentSettings();
    auto dialog = Open();
    dialog->TableDesignList()->setCurrentIndex(1);
    dialog->MainMenuDesignList()->setCurrentIndex(1);
    dialog->AuxDesignList()->setCurrentIndex(3);
    SetExecutableFolderOverride(QString());
    EXPECT_TRUE(window.notices.isEmpty()) << window.notices.join(" | ").toStdString();
    EXPECT_EQ(s.TableDesign, 1);
    EXPECT_EQ(s.MainMenuDesign, 1);
    EXPECT_EQ(s.AuxDesignPurple, 1);
    EXPECT_EQ(dialog->TableDesignList()->currentIndex(), 1);
    EXPECT_EQ(dialog->AuxDesignList()->currentIndex(), 3);
    EXPECT_TRUE(dialog->SaluteButtonsBox()->isEnabled());
}

// The calendar's library is built beside the program too: its download buttons show it is here.
TEST_F(OptionsDialogTest, TheBuiltCalendarLibraryIsFound) {
    const QString folder = QStringLiteral(VARDLE_LIBRARY_FOLDER);
    if (!QFileInfo::exists(folder + "/QelCalendar01.rcc")) GTEST_SKIP() << "QelCalendar01.rcc has not been built";
    SetExecutableFolderOverride(folder);
    window.libraryPresent = ResourceLibraryPresent;
    auto dialog = Open();
    SetExecutableFolderOverride(QString());
    int found = 0;
    for (auto& [button, name] : dialog->DownloadButtons())
        if (name == "QelCalendar01.dll") {
            ++found;
            EXPECT_FALSE(button->isEnabled());
            EXPECT_EQ(button->KLightSB(), 50);
        }
    EXPECT_GE(found, 1);
}

// Longer captions or a new window size move the dialog: it stays centred on the main window, never
// wider or taller than the screen, and as narrow as the smallest window in every language.
TEST_F(OptionsDialogTest, StaysCentredOnTheMainWindowAndWithinTheScreen) {
    QWidget owner;
    owner.setGeometry(200, 150, 760, 500);
    owner.show();
    window.onWindowSize = [&owner] {
        owner.resize(CurrentSettings().WindowSizeMode == 1 ? QSize(760, 500) : QSize(1520, 1000));
    };
    auto dialog = std::make_unique<TFormOptions>(&owner);
    window.Follow(*dialog);
    dialog->show();
    const auto expectPlaced = [&] {
        const QRect box = dialog->geometry();
        EXPECT_LE(box.width(), window.screen.width());
        EXPECT_LE(box.width(), 760) << "wider than the smallest window";
        EXPECT_LE(box.height(), window.screen.height());
        EXPECT_GE(box.left(), 0);
        EXPECT_GE(box.top(), 0);
        EXPECT_LE(box.right(), window.screen.width() - 1);
        EXPECT_LE(box.bottom(), window.screen.height() - 1);
        // Centred, unless the screen's edge holds it back.
        const QPoint centre = owner.geometry().center();
        if (box.left() > 0 && box.right() < window.screen.width() - 1) {
            EXPECT_LE(std::abs(box.center().x() - centre.x()), 1);
        }
        if (box.top() > 0 && box.bottom() < window.screen.height() - 1) {
            EXPECT_LE(std::abs(box.center().y() - centre.y()), 1);
        }
    };
    expectPlaced();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"Russian", [&] { dialog->LanguageList()->setCurrentIndex(LangRussian); }},
        {"large window", [&] { dialog->WindowSizeList()->setCurrentIndex(dialog->WindowSizeList()->findData(2)); }},
        {"small window", [&] { dialog->WindowSizeList()->setCurrentIndex(dialog->WindowSizeList()->findData(1)); }},
        {"Chinese", [&] { dialog->LanguageList()->setCurrentIndex(LangChinese); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        expectPlaced();
    }
    for (int language = 0; language < LanguageCount; ++language) {
        SCOPED_TRACE(::testing::Message() << "language " << language);
        dialog->LanguageList()->setCurrentIndex(language);
        expectPlaced();
    }
}

// Every language, and through it every deck's country, has its own flag; a few telling points of
// each are checked for the flag's colours.
TEST_F(OptionsDialogTest, EachLanguageShowsItsOwnFlag) {
    struct Probe {
        int language;
        QPointF at;  // fraction of width and height
        QColor colour;
    };
    const QColor red(210, 30, 40), blue(10, 50, 150), white(255, 255, 255), black(0, 0, 0), yellow(250, 200, 0),
        green(0, 146, 70);
    const Probe probes[] = {
        {LangEnglish, {0.5, 0.5}, red},      {LangEnglish, {0.25, 0.04}, blue},
        {LangRussian, {0.5, 0.15}, white},   {LangRussian, {0.5, 0.5}, blue},     {LangRussian, {0.5, 0.85}, red},
        {LangGerman, {0.5, 0.15}, black},    {LangGerman, {0.5, 0.5}, red},       {LangGerman, {0.5, 0.85}, yellow},
        {LangFrench, {0.15, 0.5}, blue},     {LangFrench, {0.5, 0.5}, white},     {LangFrench, {0.85, 0.5}, red},
        {LangSpanish, {0.5, 0.1}, red},      {LangSpanish, {0.5, 0.5}, yellow},
        {LangChinese, {0.8, 0.8}, red},      {LangChinese, {0.25, 0.25}, yellow},
        {LangItalian, {0.15, 0.5}, green},   {LangItalian, {0.85, 0.5}, red},
        {LangCzech, {0.8, 0.2}, white},      {LangCzech, {0.8, 0.8}, red},        {LangCzech, {0.12, 0.5}, blue},
        {LangJapanese, {0.5, 0.5}, red},     {LangJapanese, {0.12, 0.2}, white},
        {LangKorean, {0.5, 0.35}, red},      {LangKorean, {0.5, 0.65}, blue},     {LangKorean, {0.5, 0.1}, white},
    };
    const auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 150;
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(::testing::Message() << "language " << probe.language << " at " << probe.at.x() << ","
                                          << probe.at.y());
        const QImage flag = LanguageFlagImage(probe.language);
        ASSERT_FALSE(flag.isNull());
        const QPoint at(int(probe.at.x() * (flag.width() - 1) + 0.5), int(probe.at.y() * (flag.height() - 1) + 0.5));
        const QColor seen = flag.pixelColor(at);
        EXPECT_TRUE(near(seen, probe.colour)) << seen.name().toStdString();
    }
    // No two flags are alike.
    for (int a = 0; a < LanguageCount; ++a)
        for (int b = a + 1; b < LanguageCount; ++b) EXPECT_NE(LanguageFlagImage(a), LanguageFlagImage(b)) << a << " " << b;
}

TEST_F(OptionsDialogTest, AuxiliaryDesignDressesTheDialog) {
    GiveGraphicsLibrary();
    auto dialog = Open();
    struct Look {
        int item;
        int purple, gray, stripHeight;
        TColorSB buttons;
    };
    for (const Look& look : {Look{3, 1, 2, 60, DCards}, Look{2, 0, 3, 90, DRed}, Look{1, 0, 1, 48, DRed},
                             Look{0, 0, 2, 64, DRed}}) {
        SCOPED_TRACE(look.item);
        dialog->AuxDesignList()->setCurrentIndex(look.item);
        EXPECT_EQ(CurrentSettings().AuxDesignPurple, look.purple);
        EXPECT_EQ(CurrentSettings().AuxDesignGray, look.gray);
        EXPECT_EQ(dialog->Heading()->height(), look.stripHeight);
        EXPECT_EQ(dialog->Heading()->PurpleTimerRunning(), look.purple == 1);
        EXPECT_EQ(dialog->OkButton()->ColorSB(), look.buttons);
        const QImage shot = dialog->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        const QString shots = qEnvironmentVariable("VARDLE_OPTIONS_SHOTS");
        if (!shots.isEmpty()) shot.save(QDir(shots).filePath(QStringLiteral("design-%1.png").arg(look.item)));
    }
    EXPECT_TRUE(window.notices.isEmpty());
}

TEST_F(OptionsDialogTest, LanguageChangeRecaptionsTheDialogAtOnce) {
    auto dialog = Open();
    dialog->LanguageList()->setCurrentIndex(LangRussian);
    EXPECT_EQ(window.calls, std::vector<std::string>{"language"});
    EXPECT_EQ(dialog->windowTitle(), LangText(2, LangRussian));
    EXPECT_EQ(dialog->Pages()->tabText(TFormOptions::PageGeneral), LangText(30, LangRussian));
    EXPECT_EQ(dialog->Pages()->tabText(TFormOptions::PageDll), "DLL");
    EXPECT_EQ(dialog->SoundBox()->text(), LangText(33, LangRussian));
    EXPECT_EQ(dialog->FaceList()->itemText(47), LangText(351, LangRussian));
    EXPECT_EQ(dialog->WindowSizeList()->currentText(), LangText(44, LangRussian));
    EXPECT_TRUE(dialog->SpeedButton()->text().startsWith(LangText(298, LangRussian) + "="));
    // The font note keeps its line break and loses the carriage return.
    auto* note = dialog->Pages()->widget(TFormOptions::PageFonts)->findChildren<QLabel*>().last();
    EXPECT_TRUE(note->text().contains('\n'));
    EXPECT_FALSE(note->text().contains('\r'));
}

TEST_F(OptionsDialogTest, DownloadButtonsOfferOnlyMissingFiles) {
    window.presentFiles << "QelCards06A.dll";
    bool served = true;
    window.download = [this, &served](const QString& file) {
        window.calls.push_back(("download:" + file).toStdString());
        if (served) window.presentFiles << file;
        return served;
    };
    auto dialog = Open();
    auto buttonsFor = [&](const QString& file) {
        std::vector<TQelCardsButton*> found;
        for (auto& [button, name] : dialog->DownloadButtons())
            if (name == file) found.push_back(button);
        return found;
    };
    ASSERT_EQ(buttonsFor("QelCards06A.dll").size(), 2u);  // on the Cards page and the DLL page
    for (TQelCardsButton* b : buttonsFor("QelCards06A.dll")) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->KLightSB(), 50);
    }
    TQelCardsButton* radio = buttonsFor("QelRadio02.dll").at(0);
    EXPECT_TRUE(radio->isEnabled());
    EXPECT_EQ(radio->text(), "QelRadio02");

    served = false;
    radio->click();
    EXPECT_TRUE(radio->isEnabled());
    EXPECT_EQ(window.waves, QStringList{"WWrongs"});
    served = true;
    radio->click();
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_EQ(window.waves, QStringList({"WWrongs", "WToMenK"}));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"download:QelRadio02.dll", "radioList",
                                                      "download:QelRadio02.dll", "radioList"}));
}

TEST_F(OptionsDialogTest, DownloadButtonsDoNothingUntilDownloadsExist) {
    auto dialog = Open();
    dialog->DownloadButtons().front().first->click();
    EXPECT_TRUE(window.calls.empty());
    EXPECT_TRUE(window.waves.isEmpty());
    EXPECT_TRUE(dialog->DownloadButtons().front().first->isEnabled());
}

// Ok, Escape and the close box all close the dialog; what was changed stays, and the next opening
// shows the page that was open.
TEST_F(OptionsDialogTest, ClosingKeepsChangesAndRemembersThePage) {
    struct Closer {
        const char* name;
        std::function<void(TFormOptions&)> close;
        int result;
    };
    const Closer closers[] = {
        {"Ok", [](TFormOptions& d) { d.OkButton()->click(); }, QDialog::Accepted},
        {"Escape", [](TFormOptions& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"close box", [](TFormOptions& d) { d.close(); }, QDialog::Rejected},
    };
    int page = TFormOptions::PageFonts;
    for (const Closer& closer : closers) {
        SCOPED_TRACE(closer.name);
        CurrentSettings() = Settings();
        TFormOptions dialog;
        window.Follow(dialog);
        const testing::ModalAnswer answer(testing::AnswerFor<TFormOptions>([&](TFormOptions& shown) {
            EXPECT_EQ(shown.Pages()->currentIndex(), TFormOptions::RememberedPage());
            shown.Pages()->setCurrentIndex(page);
            shown.SoundBox()->click();
            closer.close(shown);
        }));
        EXPECT_EQ(dialog.exec(), closer.result);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(CurrentSettings().SoundOn, 0);
        EXPECT_EQ(TFormOptions::RememberedPage(), page);
        EXPECT_FALSE(dialog.Heading()->Animated());
        page = (page + 2) % TFormOptions::PageCount;
    }
}

TEST_F(OptionsDialogTest, OpeningPlaysItsSoundAndTheSaluteWhenChosen) {
    for (int salute : {1, 0}) {
        SCOPED_TRACE(salute);
        CurrentSettings().SaluteButtons = static_cast<Flag>(salute);
        window.waves.clear();
        window.salutes = 0;
        bool shown = false;
        window.runModal = [&shown](QDialog& dialog) {
            shown = qobject_cast<TFormOptions*>(&dialog) != nullptr;
            return int(QDialog::Accepted);
        };
        OpenOptionsDialog(nullptr, {});
        EXPECT_TRUE(shown);
        EXPECT_EQ(window.waves, QStringList{"WOpenFo"});
        EXPECT_EQ(window.salutes, salute);
    }
}

}  // namespace
}  // namespace vardle
