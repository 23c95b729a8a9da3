#pragma once
// What the settings ask of the presentation: the art, the fonts, the flights and the cursors take
// plain option values; these read them from the settings (and store what the art falls back to).
#include "render/card_art.h"
#include "render/sprites.h"
#include "render/table_painter.h"

class QWidget;

namespace vardle {

struct Settings;

ArtSelection ArtSelectionFrom(const Settings& settings);
// The art's selection after fall-backs, written back so that the file keeps what is shown.
void StoreArtSelection(const ArtSelection& selection, Settings& settings);
FontRoles FontRolesFrom(const Settings& settings);
FlightOptions FlightOptionsFrom(const Settings& settings);
FlightOptions CurrentFlightOptions();
// The program's cursor set follows RedCursor.
void ApplyCursorSettings(const Settings& settings);

// The flight-speed dialog over `parent`; the slider stores FlightSpeed in the current settings at
// once.
void ShowSpeedDialog(QWidget* parent);

}  // namespace vardle
