#pragma once
// TFormOptions: the options dialog. Every control writes its setting into CurrentSettings() the
// moment it changes and tells the main window through OptionsHooks, so the table, the art and the
// captions follow at once. Nothing is written to the settings file here; that happens at exit.
#include <QDialog>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;

namespace vardle {

class CardArt;
class TQelCardsButton;
class OptionsHeading;
struct Settings;

// Which part of the art the main window must reload.
enum class ArtChange { Faces, Backs, Background };


// Window size modes offered on a screen of `screen` pixels, in list order (1, 2, 3, 4, 5 at most).
std::vector<int> OfferedWindowSizes(QSize screen);
// The nine files of the download buttons, by button number 1..9.
const std::array<QString, 9>& DownloadFiles();
// File name without its extension, the caption of a download button.
QString DownloadCaption(const QString& fileName);
// "Can`t find the file" in the current language, a space and the file name.
QString MissingFileMessage(const QString& fileName);


// Flag shown before a language or a card-face style: the program's "FlagO.." picture when it has
// one, otherwise a small neutral stand-in. 14 x 12 pixels.
QImage LanguageFlagImage(int language);

class TFormOptions : public QDialog {
    Q_OBJECT
public:
    enum Page { PageGeneral, PageCards, PageDecks, PageGame, PageFonts, PageBackground, PageSaveGames,
                PageDll, PageDesign, PageCount };

    explicit TFormOptions(QWidget* parent = nullptr);
    ~TFormOptions() override;

    // The page shown when the dialog last closed during this run.
    static int RememberedPage();
    static void SetRememberedPage(int page);

    // Controls, for the window and for tests.
    QTabWidget* Pages() const { return pages_; }
    QComboBox* LanguageList() const { return languageList_; }
    QComboBox* WindowSizeList() const { return windowSizeList_; }
    QCheckBox* SoundBox() const { return soundBox_; }
    QCheckBox* MusicBox() const { return musicBox_; }
    QCheckBox* AnimationBox() const { return animationBox_; }
    QCheckBox* FlyBox() const { return flyBox_; }
    QCheckBox* RedCursorBox() const { return redCursorBox_; }
    QCheckBox* NewButtonsBox() const { return newButtonsBox_; }
    QCheckBox* MultiplayerBox() const { return multiplayerBox_; }
    // The club server's directory address, stored enciphered when it is an http(s) address.
    QLineEdit* ClubServerEdit() const { return clubServerEdit_; }
    TQelCardsButton* SpeedButton() const { return speedButton_; }
    TQelCardsButton* PassportButton() const { return passportButton_; }
    QComboBox* FaceList() const { return faceList_; }
    QLabel* Preview() const { return preview_; }
    QComboBox* BackList() const { return backList_; }
    QRadioButton* BackModeButton(int item) const { return backMode_[item]; }
    QCheckBox* GameOptionBox(int index) const { return gameBoxes_[index]; }
    QComboBox* FontSlotList() const { return fontSlotList_; }
    QComboBox* FontFaceList() const { return fontFaceList_; }
    QSpinBox* FontScaleBox() const { return fontScaleBox_; }
    TQelCardsButton* FontDefaultButton() const { return fontDefaultButton_; }
    QComboBox* BackgroundList() const { return backgroundList_; }
    QComboBox* TintList() const { return tintList_; }
    QCheckBox* GifRecordBox() const { return gifRecordBox_; }
    QComboBox* GifSourceList() const { return gifSourceList_; }
    QSpinBox* GifDelayBox() const { return gifDelayBox_; }
    QRadioButton* RadioListButton(int item) const { return radioList_[item]; }
    QComboBox* MainMenuDesignList() const { return menuDesignList_; }
    QComboBox* TableDesignList() const { return tableDesignList_; }
    QComboBox* AuxDesignList() const { return auxDesignList_; }
    QCheckBox* SaluteButtonsBox() const { return saluteButtonsBox_; }
    QCheckBox* SaluteCardsBox() const { return saluteCardsBox_; }
    // Every download button with its file (the nine of the DLL page and those of other pages).
    const std::vector<std::pair<TQelCardsButton*, QString>>& DownloadButtons() const { return downloads_; }
    TQelCardsButton* OkButton() const { return okButton_; }
    OptionsHeading* Heading() const { return heading_; }

    // Sets every caption from the language table in the current language.
    void Retranslate();
    // Sets every control from the settings (signals held back).
    void ShowSettings();
    // Enables each download button whose file is missing.
    void RefreshDownloadButtons();
    // Keeps the dialog within the screen and centred on the main window, which may just have
    // changed its size or the dialog its width with a new language.
    void PlaceOverOwner();

signals:
    // A setting changed and is already stored; the main window (and the sound, radio and club
    // modules) follow it.
    void languageChanged();    // re-caption the main window, redraw its per-language pictures
    // Rebuild the table at the new WindowSizeMode; art fallbacks are written back to the settings.
    void windowSizeChanged();
    // Reload faces, backs or the table picture; a style whose library is missing falls back in the
    // settings (the art layer shows its own notice).
    void artChanged(ArtChange change);
    void fontsChanged();
    void gameOptionsChanged();  // ClosedTrump, PlayAllSingleBank, GuardCasual, ShowCardsAtEnd
    void soundChanged();
    void musicChanged();        // start or stop the background music
    void animationChanged();    // GifAnimationOn: start or stop the window's animations
    void flightChanged();       // AnimateCards
    void cursorChanged();       // RedCursor (the program's cursor table is already switched)
    void buttonsChanged();      // NewButtons: redraw the program buttons
    void networkModeChanged();  // club title picture and club table
    void designChanged();       // MainMenuDesign or TableDesign: redraw menu and table
    void gifRecordingChanged(); // GifRecordOn, GifCaptureSource, GifFrameDelay
    void radioListChanged();    // reload the radio station list
    void passportRequested();   // the club passport, opened over this dialog
    void clubServerChanged();   // ClubServerAddress: the club's services are looked up there

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    QWidget* BuildGeneralPage();
    void ClubServerEdited();
    QWidget* BuildCardsPage();
    QWidget* BuildDecksPage();
    QWidget* BuildGamePage();
    QWidget* BuildFontsPage();
    QWidget* BuildBackgroundPage();
    QWidget* BuildSaveGamesPage();
    QWidget* BuildDllPage();
    QWidget* BuildDesignPage();
    TQelCardsButton* NewButton(const QString& caption, QWidget* parent);
    TQelCardsButton* NewDownloadButton(const QString& fileName, const QString& caption, QWidget* parent);
    QCheckBox* NewFlagBox(std::uint8_t Settings::*field, const std::function<void()>& after, QWidget* parent);
    void ConnectControls();

    // Handlers, named after their control.
    void LanguageListChange(int item);
    void WindowSizeListChange(int item);
    void AnimationBoxClick();
    void RedCursorBoxClick();
    void NewButtonsBoxClick();
    void SpeedButtonClick();
    void FaceListChange(int item);
    void BackListChange(int item);
    void BackModeClick(int item);
    void FontSlotListChange(int slot);
    void FontFaceListChange(int item);
    void FontScaleBoxChange(int value);
    void FontDefaultButtonClick();
    void BackgroundListChange(int item);
    void TintListChange(int item);
    void GifRecordBoxClick();
    void GifSourceListChange(int item);
    void GifDelayBoxChange(int value);
    void RadioListClick(int item);
    void MenuDesignListChange(int item);
    void TableDesignListChange(int item);
    void AuxDesignListChange(int item);
    void DownloadClick(const QString& fileName);

    // Pieces of the dialog's state that follow several settings.
    void ShowBackMode();
    void ShowFontSlot();
    void ShowSpeedCaption();
    void DrawPreview();
    void EnableBackgroundLists();
    void EnableGifControls();
    void EnableSaluteBoxes();
    void ApplyDesign();
    void ApplyCursors();
    void ApplyButtonStyle();
    void ApplyInterfaceFonts();
    void FitTabsToWindow();
    void FillWindowSizes();
    bool GraphicsPicture(const QString& resource, QImage& image) const;
    bool LibraryPresent(const QString& fileName) const;
    void Notice(const QString& text);
    void ResetDesignLists();

    std::unique_ptr<CardArt> previewArt_;
    int previewStyle_ = -1;
    bool showingSettings_ = false;
    bool firstShow_ = true;
    QTabWidget* pages_ = nullptr;
    OptionsHeading* heading_ = nullptr;
    QComboBox* languageList_ = nullptr;
    QLabel* windowSizeLabel_ = nullptr;
    QComboBox* windowSizeList_ = nullptr;
    QGroupBox* multimediaGroup_ = nullptr;
    QCheckBox* soundBox_ = nullptr;
    QCheckBox* musicBox_ = nullptr;
    QCheckBox* animationBox_ = nullptr;
    QCheckBox* flyBox_ = nullptr;
    QCheckBox* redCursorBox_ = nullptr;
    QCheckBox* newButtonsBox_ = nullptr;
    QCheckBox* multiplayerBox_ = nullptr;
    QLineEdit* clubServerEdit_ = nullptr;
    TQelCardsButton* speedButton_ = nullptr;
    TQelCardsButton* passportButton_ = nullptr;
    QComboBox* faceList_ = nullptr;
    QLabel* preview_ = nullptr;
    QComboBox* backList_ = nullptr;
    QGroupBox* backModeGroup_ = nullptr;
    std::array<QRadioButton*, 3> backMode_{};
    QGroupBox* mainRulesGroup_ = nullptr;
    QGroupBox* minorRulesGroup_ = nullptr;
    std::array<QCheckBox*, 4> gameBoxes_{};
    QComboBox* fontSlotList_ = nullptr;
    QComboBox* fontFaceList_ = nullptr;
    QLabel* fontScaleLabel_ = nullptr;
    QSpinBox* fontScaleBox_ = nullptr;
    TQelCardsButton* fontDefaultButton_ = nullptr;
    QLabel* fontNote_ = nullptr;
    QGroupBox* backgroundGroup_ = nullptr;
    QComboBox* backgroundList_ = nullptr;
    QComboBox* tintList_ = nullptr;
    QGroupBox* saveGamesGroup_ = nullptr;
    QCheckBox* gifRecordBox_ = nullptr;
    QComboBox* gifSourceList_ = nullptr;
    QLabel* gifDelayLabel_ = nullptr;
    QSpinBox* gifDelayBox_ = nullptr;
    QGroupBox* radioListGroup_ = nullptr;
    std::array<QRadioButton*, 2> radioList_{};
    QGroupBox* menuDesignGroup_ = nullptr;
    QGroupBox* tableDesignGroup_ = nullptr;
    QGroupBox* auxDesignGroup_ = nullptr;
    QComboBox* menuDesignList_ = nullptr;
    QComboBox* tableDesignList_ = nullptr;
    QComboBox* auxDesignList_ = nullptr;
    QGroupBox* saluteGroup_ = nullptr;
    QCheckBox* saluteButtonsBox_ = nullptr;
    QCheckBox* saluteCardsBox_ = nullptr;
    std::vector<std::pair<TQelCardsButton*, QString>> downloads_;
    TQelCardsButton* okButton_ = nullptr;
};

// Plays the opening sound and salute, then makes the dialog over `parent`, lets `follow` connect
// to its signals, and runs it modally.
void OpenOptionsDialog(QWidget* parent, const std::function<void(TFormOptions&)>& follow);

}  // namespace vardle
