// The options dialog: its pages in several languages, each control's setting and the window's
// callback, the fallbacks when resource libraries are missing, and how it closes.
#include "records/options_dialog.h"

#include "assets/art_resources.h"
#include "extras/language.h"
#include "records/options_dialog_heading.h"
#include "records/options_dialog_tables.h"
#include "records/settings.h"
#include "render/cards_button.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

QApplication& App() {
    static int argc = 1;
    static char name[] = "records_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);  // lives until the process ends
    return *app;
}

// A stand-in for the main window: records which callbacks ran, and answers the library questions
// from the files and pictures a test declares present.
struct FakeWindow {
    std::vector<std::string> calls;
    QSet<QString> presentFiles;
    QSet<QString> pictures;  // resources of the graphics library that load
    QSize screen{1920, 1200};
    QStringList notices;
    QStringList waves;
    std::function<void(ArtChange)> artFallback;  // what the window's art does on a reload
    std::function<bool(const QString&)> download;

    OptionsHooks Hooks() {
        OptionsHooks h;
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        h.languageChanged = record("language");
        h.windowSizeChanged = record("windowSize");
        h.artChanged = [this](ArtChange change) {
            static const char* names[] = {"art:faces", "art:backs", "art:background"};
            calls.push_back(names[int(change)]);
            if (artFallback) artFallback(change);
        };
        h.fontsChanged = record("fonts");
        h.gameOptionsChanged = record("gameOptions");
        h.soundChanged = record("sound");
        h.musicChanged = record("music");
        h.animationChanged = record("animation");
        h.flightChanged = record("flight");
        h.cursorChanged = record("cursor");
        h.buttonsChanged = record("buttons");
        h.networkModeChanged = record("network");
        h.designChanged = record("design");
        h.gifRecordingChanged = record("gif");
        h.radioListChanged = record("radioList");
        h.openSpeedDialog = [this] {
            calls.push_back("speed");
            CurrentSettings().FlightSpeed = 2;
        };
        h.openPassport = record("passport");
        h.playWave = [this](const QString& wave) { waves << wave; };
        h.playSalute = [] {};
        h.notice = [this](const QString& text) { notices << text; };
        h.libraryPicture = [this](const QString& library, const QString& resource, QImage& image) {
            if (library != GraphicsLibraryFile || !pictures.contains(resource)) return false;
            image = QImage(40, 20, QImage::Format_ARGB32);
            image.fill(Qt::darkMagenta);
            return true;
        };
        h.libraryPresent = [this](const QString& file) { return presentFiles.contains(file); };
        h.screenSize = [this] { return screen; };
        if (download) h.downloadLibrary = download;
        return h;
    }
};

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        initArtResources();
        saved_ = CurrentSettings();
        CurrentSettings() = Settings();
        TFormOptions::SetRememberedPage(TFormOptions::PageGeneral);
    }
    void TearDown() override { CurrentSettings() = saved_; }

    // The graphics library with every picture the dialog asks for.
    void GiveGraphicsLibrary() {
        window.presentFiles << GraphicsLibraryFile;
        window.pictures = {QStringLiteral("GFormOpt"), QStringLiteral("GIcon48Opt"), QStringLiteral("BGLilu")};
    }

    std::unique_ptr<TFormOptions> Open() {
        auto dialog = std::make_unique<TFormOptions>(window.Hooks());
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

}  // namespace
}  // namespace vardle
