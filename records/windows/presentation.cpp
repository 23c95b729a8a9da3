#include "records/windows/presentation.h"

#include "platform/window_services.h"
#include "records/settings.h"
#include "render/cursors.h"
#include "render/speed_dialog.h"

namespace vardle {

ArtSelection ArtSelectionFrom(const Settings& s) {
    ArtSelection a;
    a.CardFaceStyle = s.CardFaceStyle;
    a.CardBackStyle = s.CardBackStyle;
    a.BackChangeMode = s.BackChangeMode;
    a.TableBackground = s.TableBackground;
    a.TableBackgroundTint = s.TableBackgroundTint;
    a.WindowSizeMode = s.WindowSizeMode;
    a.MainMenuDesign = s.MainMenuDesign;
    a.TableDesign = s.TableDesign;
    a.AuxDesignPurple = s.AuxDesignPurple;
    a.Language = s.Language;
    return a;
}

void StoreArtSelection(const ArtSelection& a, Settings& s) {
    s.CardFaceStyle = static_cast<Small>(a.CardFaceStyle);
    s.CardBackStyle = static_cast<Small>(a.CardBackStyle);
    // Mode 2 is only the dialog's name for the random back styles; the file keeps a flag.
    s.BackChangeMode = a.BackChangeMode == 1 ? 1 : 0;
    s.TableBackground = a.TableBackground;
    s.TableBackgroundTint = a.TableBackgroundTint;
    s.WindowSizeMode = static_cast<Small>(a.WindowSizeMode);
    s.MainMenuDesign = static_cast<Small>(a.MainMenuDesign);
    s.TableDesign = static_cast<Small>(a.TableDesign);
    s.AuxDesignPurple = static_cast<Flag>(a.AuxDesignPurple);
}

FontRoles FontRolesFrom(const Settings& s) {
    FontRoles r;
    r.face = {s.FontLargeName, s.FontSmallName, s.FontSpecial1Name, s.FontSpecial2Name};
    r.percent = {s.FontLargeScale, s.FontSmallScale, s.FontSpecial1Scale, s.FontSpecial2Scale};
    r.language = s.Language;
    return r;
}

FlightOptions FlightOptionsFrom(const Settings& settings) {
    return FlightOptions{settings.AnimateCards != 0, ValidFlightSpeed(settings.FlightSpeed)};
}

FlightOptions CurrentFlightOptions() { return FlightOptionsFrom(CurrentSettings()); }

void ApplyCursorSettings(const Settings& settings) {
    TProgramCursors::Instance().SetRedCursor(settings.RedCursor != 0);
}

void ShowSpeedDialog(QWidget* parent) {
    Settings& settings = CurrentSettings();
    const SpeedDialogLook look{settings.Language, settings.AuxDesignPurple != 0, settings.SaluteButtons != 0};
    TFSpeed dialog(parent, look, settings.FlightSpeed);
    QObject::connect(&dialog, &TFSpeed::speedChanged,
                     [&settings](int speed) { settings.FlightSpeed = static_cast<Small>(speed); });
    Services().RunModal(dialog);
}

}  // namespace vardle
