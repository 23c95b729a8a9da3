// The main window's radio: whether it can be used, its settings at start and exit, the start after
// the intro, the menu's shelf and the popup item "Radio".
#include <QAction>
#include <QFileInfo>

#include "platform/window_services.h"
#include "records/radio.h"
#include "records/settings.h"
#include "records/windows/radio_window.h"
#include "sound/music.h"
#include "sound/radio_player.h"
#include "sound/station_download.h"
#include "table/form1.h"
#include "table/main_menu.h"

namespace vardle {
namespace {

constexpr int RadioItemRow = 1016;
constexpr int RadioTitleRow = 1017;
constexpr int CannotFindRow = 1018;

RadioState ShelfState(const TRadio& radio) {
    if (!radio.CanUse) return RadioState::Unavailable;
    return radio.Enabled ? RadioState::On : RadioState::Off;
}

}  // namespace

void TForm1::CreateRadioItem() {
    radioAction_ = new QAction(UiText(RadioItemRow), this);
    radioAction_->setObjectName(QStringLiteral("MRadio"));
    radioAction_->setData(RadioItemRow);
    radioAction_->setEnabled(false);  // until the intro ends
    popupActions_.push_back(radioAction_);
    connect(radioAction_, &QAction::triggered, this, &TForm1::MRadioClick);
}

RadioPlayer& TForm1::Radio() {
    if (!radioPlayer_) radioPlayer_ = new RadioPlayer(this);
    return *radioPlayer_;
}

void TForm1::UseClubServerForRadio() { radioListFromClub_ = true; }
void TForm1::UseRadioListServer(const QUrl& address) { radioListServer_ = address; }

QUrl TForm1::RadioListAddress() const {
    const QUrl server = radioListFromClub_ ? QUrl(ClubServerUrl(CurrentSettings())) : radioListServer_;
    return StationListAddress(server, RadioListServerPath);
}

void TForm1::RadioInit() {
    RadioSources sources;
    sources.libraryFound = Services().LibraryPresent(RadioLibraryFileName);
    sources.fromServer = CurrentSettings().RadioListFromServer != 0;
    if (sources.fromServer)
        sources.downloaded = DownloadStationList(RadioListAddress(), RadioFile(RadioServerListFileName));
    // The list is read from the radio folder only, so only a list there makes the radio usable.
    sources.diskListFound = QFileInfo(RadioFile(RadioDiskListFileName)).isFile();
    const bool canUse = RadioCanUse(sources);
    if (canUse) {
        radio_ = LoadRadioSettings(RadioFile(RadioSettingsFileName));
    } else {
        radio_.Enabled = false;
    }
    radio_.CanUse = canUse;
    // A radio shown as off or unavailable plays nothing: else a stream would go on that no click
    // could stop.
    if (!radio_.Enabled && radioPlayer_) radioPlayer_->Stop();
    radioInitDone_ = true;
    RadioStateChanged();
}

void TForm1::RadioSave() {
    if (radioInitDone_) SaveRadioSettings(RadioFile(RadioSettingsFileName), radio_);  // a failure is passed over
}

void TForm1::RadioAfterIntro() {
    radioAction_->setEnabled(true);
    if (!radio_.Enabled) return;
    if (CurrentSettings().MusicOn) {
        CurrentSettings().MusicOn = 0;
        if (music_) music_->SetMusic(false);
    }
    Radio().Start(radio_.URL, radio_.Volume);
}

void TForm1::RadioStateChanged() {
    MenuStates& states = mainMenu_->States();
    states.radio = ShelfState(radio_);
    states.station = radio_.Name;
    if (menuShown_) mainMenu_->DrawRadioShelf();
}

void TForm1::ShowRadioMissing() {
    Services().ShowMessage(MessageKind::Attention,
                           UiText(CannotFindRow) + RadioDiskListFileName + QStringLiteral(" + ") + RadioLibraryFileName, this);
}

void TForm1::ImRadioMouseDown(Qt::MouseButton button) {
    if (!radio_.CanUse) return ShowRadioMissing();
    if (button == Qt::LeftButton) {
        radio_.Enabled = !radio_.Enabled;
        if (radio_.Enabled)
            Radio().Start(radio_.URL, radio_.Volume);
        else
            Radio().Stop();
        RadioStateChanged();
    } else if (button == Qt::RightButton) {
        OpenRadioWindow();
    }
}

void TForm1::MRadioClick() {
    if (!radio_.CanUse) return ShowRadioMissing();
    OpenRadioWindow();
}

void TForm1::OpenRadioWindow() {
    if (busy_) return;
    Busy busy(*this);
    ShowRadioWindow(radio_, Radio(), CurrentSettings().RadioListFromServer != 0, this, [this](TFormRadio& window) {
        connect(&window, &TFormRadio::radioSwitched, this, &TForm1::RadioStateChanged);
        connect(&window, &TFormRadio::stationChanged, this, &TForm1::RadioStateChanged);
    });
    RadioStateChanged();
}

}  // namespace vardle
