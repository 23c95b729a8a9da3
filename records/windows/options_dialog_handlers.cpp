// The options dialog's event handlers: each stores its setting at once and tells the window.
#include "records/windows/options_dialog.h"

#include "extras/language.h"
#include "records/windows/options_dialog_heading.h"
#include "records/windows/options_dialog_tables.h"
#include "records/settings.h"
#include "render/attention.h"
#include "render/cards_button.h"
#include "render/cursors.h"
#include "render/salute.h"
#include "platform/library_pictures.h"
#include "platform/resource_library.h"
#include "platform/window_services.h"
#include "records/windows/presentation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace vardle {
namespace {

void SelectQuietly(QComboBox* list, int item) {
    const QSignalBlocker hold(list);
    list->setCurrentIndex(item);
}

}  // namespace

void TFormOptions::showEvent(QShowEvent* event) {
    if (firstShow_) {
        firstShow_ = false;
        pages_->setCurrentIndex(RememberedPage());
        PlaceOverOwner();
    }
    QDialog::showEvent(event);
}

// The captions settle only once the dialog is shown (fonts, the heading), and the dialog grows
// with them: it is placed again whenever its size changes.
void TFormOptions::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) PlaceOverOwner();
}

// Ok, Escape and the window's close box all end here; what was changed stays changed.
void TFormOptions::done(int result) {
    SetRememberedPage(pages_->currentIndex());
    heading_->SetAnimated(false);
    QDialog::done(result);
}

void TFormOptions::LanguageListChange(int item) {
    if (item < 0 || item >= LanguageCount) return;
    CurrentSettings().Language = static_cast<Small>(item);
    Retranslate();
    emit languageChanged();
}

void TFormOptions::WindowSizeListChange(int item) {
    const int mode = windowSizeList_->itemData(item).toInt();
    if (mode < 1 || mode > 5) return;
    Settings& s = CurrentSettings();
    s.WindowSizeMode = static_cast<Small>(mode);
    // Recording a deal is possible only in the smallest window.
    const bool gifCleared = mode != 1 && s.GifRecordOn;
    if (mode != 1) s.GifRecordOn = 0;
    emit windowSizeChanged();
    ShowSettings();  // a style the new size cannot show has fallen back
    PlaceOverOwner();
    if (gifCleared) emit gifRecordingChanged();
}

void TFormOptions::AnimationBoxClick() {
    heading_->SetAnimated(CurrentSettings().GifAnimationOn);
    emit animationChanged();
}

void TFormOptions::RedCursorBoxClick() {
    ApplyCursors();
    emit cursorChanged();
}

void TFormOptions::NewButtonsBoxClick() {
    ApplyButtonStyle();
    emit buttonsChanged();
}

void TFormOptions::SpeedButtonClick() {
    ShowSpeedDialog(this);
    ShowSpeedCaption();
}

void TFormOptions::FaceListChange(int item) {
    if (item < 0) return;
    CurrentSettings().CardFaceStyle = static_cast<Small>(item);
    emit artChanged(ArtChange::Faces);
    ShowSettings();
}

void TFormOptions::BackListChange(int item) {
    if (item < 0) return;
    Settings& s = CurrentSettings();
    const bool wasRandom = backMode_[2]->isChecked();
    s.CardBackStyle = static_cast<Small>(item);
    // "Random" stands for mode 0; leaving a random style selects "To change decks".
    if (IsRandomBackStyle(item) || wasRandom) s.BackChangeMode = 0;
    emit artChanged(ArtChange::Backs);
    ShowSettings();
}

void TFormOptions::BackModeClick(int item) {
    CurrentSettings().BackChangeMode = item == 1 ? 1 : 0;
}

void TFormOptions::FontSlotListChange(int) { ShowFontSlot(); }

void TFormOptions::FontFaceListChange(int item) {
    if (item < 0) return;
    const int slot = qMax(0, fontSlotList_->currentIndex());
    CurrentSettings().*FontNameFields[slot] = fontFaceList_->itemText(item);
    ApplyInterfaceFonts();
    emit fontsChanged();
}

void TFormOptions::FontScaleBoxChange(int value) {
    if (value < FontScaleMin || value > FontScaleMax) return;
    const int slot = qMax(0, fontSlotList_->currentIndex());
    int& scale = CurrentSettings().*FontScaleFields[slot];
    if (scale == value) return;  // the spin box repeats its value when an edit is finished
    scale = value;
    ApplyInterfaceFonts();
    emit fontsChanged();
}

void TFormOptions::FontDefaultButtonClick() {
    const Settings defaults;
    Settings& s = CurrentSettings();
    for (int slot = 0; slot < 4; ++slot) {
        s.*FontNameFields[slot] = defaults.*FontNameFields[slot];
        s.*FontScaleFields[slot] = defaults.*FontScaleFields[slot];
    }
    ShowFontSlot();
    ApplyInterfaceFonts();
    emit fontsChanged();
}

void TFormOptions::BackgroundListChange(int item) {
    if (item < 0) return;
    CurrentSettings().TableBackground = item + 1;
    emit artChanged(ArtChange::Background);
    ShowSettings();  // a picture that cannot be loaded has fallen back to picture 2, tint 0
}

void TFormOptions::TintListChange(int item) {
    if (item < 0) return;
    CurrentSettings().TableBackgroundTint = item;
    emit artChanged(ArtChange::Background);
    ShowSettings();
}

void TFormOptions::GifRecordBoxClick() {
    CurrentSettings().GifRecordOn = gifRecordBox_->isChecked() ? 1 : 0;
    EnableGifControls();
    emit gifRecordingChanged();
}

void TFormOptions::GifSourceListChange(int item) {
    if (item < 0) return;
    CurrentSettings().GifCaptureSource = static_cast<Small>(item + 1);
    emit gifRecordingChanged();
}

void TFormOptions::GifDelayBoxChange(int value) {
    if (value < GifDelayMin || value > GifDelayMax || value == CurrentSettings().GifFrameDelay) return;
    CurrentSettings().GifFrameDelay = value;
    emit gifRecordingChanged();
}

void TFormOptions::RadioListClick(int item) {
    CurrentSettings().RadioListFromServer = item == 0 ? 1 : 0;
    emit radioListChanged();
}

void TFormOptions::MenuDesignListChange(int item) {
    if (item < 0) return;
    Settings& s = CurrentSettings();
    s.MainMenuDesign = static_cast<Small>(item);
    QImage purpleMenu;
    if (item == 1 && !GraphicsPicture(QStringLiteral("BGLilu"), purpleMenu)) {
        s.MainMenuDesign = 0;
        SelectQuietly(menuDesignList_, 0);
    }
    EnableBackgroundLists();
    emit designChanged();
}

void TFormOptions::TableDesignListChange(int item) {
    if (item < 0) return;
    // The purple table is drawn on the library's own table picture: that picture decides.
    QImage ground;
    if (item == 1 && !GraphicsPicture(QStringLiteral("BGLilu"), ground)) {
        ResetDesignLists();
        Notice(MissingFileMessage(ResourceLibraryFileName(GraphicsLibrary)));
        return;
    }
    CurrentSettings().TableDesign = static_cast<Small>(item);
    EnableBackgroundLists();
    emit designChanged();
}

void TFormOptions::AuxDesignListChange(int item) {
    if (item < 0) return;
    // The decorated auxiliary designs draw whatever pictures the library holds and fall back for
    // the others, so only the library itself must be at hand.
    if (item != 0 && !LibraryPresent(GraphicsLibrary)) {
        ResetDesignLists();
        Notice(MissingFileMessage(ResourceLibraryFileName(GraphicsLibrary)));
        return;
    }
    const AuxDesign design = AuxDesignOfItem(item);
    Settings& s = CurrentSettings();
    s.AuxDesignPurple = static_cast<Flag>(design.purple);
    s.AuxDesignGray = static_cast<Small>(design.gray);
    ApplyDesign();
}

// Without the graphics library none of the decorated designs can be drawn.
void TFormOptions::ResetDesignLists() {
    Settings& s = CurrentSettings();
    s.MainMenuDesign = 0;
    s.TableDesign = 0;
    s.AuxDesignPurple = 0;
    s.AuxDesignGray = 2;
    SelectQuietly(menuDesignList_, 0);
    SelectQuietly(tableDesignList_, 0);
    SelectQuietly(auxDesignList_, 0);
    ApplyDesign();
    EnableBackgroundLists();
    emit designChanged();
}

void TFormOptions::DownloadClick(const QString& fileName) {
    if (CurrentSettings().SaluteButtons) PlaySalute();
    Download download = Download::Unavailable;
    {
        const WaitCursorScope busy;
        download = Services().DownloadLibrary(fileName);
    }
    if (download == Download::Unavailable) return;
    Services().PlayWave(download == Download::Done ? Wave::Changed : Wave::Wrong, false);
    RefreshDownloadButtons();
    EnableSaluteBoxes();
    emit radioListChanged();
}

void TFormOptions::Notice(const QString& text) { Services().ShowMessage(MessageKind::Attention, text, this); }

void OpenOptionsDialog(QWidget* parent, const std::function<void(TFormOptions&)>& follow) {
    Services().PlayWave(Wave::Attention, false);
    if (CurrentSettings().SaluteButtons) PlaySalute();
    TFormOptions dialog(parent);
    if (follow) follow(dialog);
    Services().RunModal(dialog);
}

}  // namespace vardle
