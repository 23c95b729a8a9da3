#pragma once
// The fixed lists of the options dialog: language rows of its list items, ranges and the
// mapping between list items and settings.
#include "platform/library_pictures.h"
#include "records/windows/options_dialog_heading.h"
#include "records/settings.h"

#include <QSize>
#include <QString>

namespace vardle {

// Language rows of the dialog's own texts.
enum OptionsRow : int {
    RowOptions = 2,
    RowMultimedia = 32,
    RowSound = 33,
    RowMusic = 34,
    RowMainRules = 42,
    RowMinorRules = 43,
    RowMultiplayer = 104,
    RowDownload = 144,
    RowPassport = 163,
    RowBackModification = 278,
    RowGifAnimation = 282,
    RowFlyCards = 283,
    RowRedCursor = 284,
    RowNewButtons = 285,
    RowLargeFont = 286,
    RowSmallFont = 287,
    RowSpecialFont = 288,
    RowFontScale = 289,
    RowFontDefault = 290,
    RowFontNote = 291,
    RowSaveGames = 292,
    RowSaveAsGifs = 293,
    RowSaveMainWindow = 294,
    RowSaveScreen = 295,
    RowFrameDelay = 296,
    RowSpeed = 298,
    RowRadioList = 301,
    RowRadioFromServer = 302,
    RowRadioFromDisk = 303,
    RowBackground = 363,
    RowMenuDesign = 383,
    RowTableDesign = 384,
    RowAuxDesign = 385,
    RowSalute = 391,
    RowSaluteButtons = 392,
    RowSaluteCards = 393,
    RowFirstBackMode = 279,  // 279..281: change decks, one back, random backs
};

constexpr int FaceStyleCount = 48;
constexpr int FirstFaceRow = 304;  // rows 304..351 name the face styles in list order

// Language whose flag stands before a face style in the list.
constexpr int FaceStyleFlagLanguage(int style) {
    if (style <= 28) return 0;   // English
    if (style <= 31) return 2;   // German
    if (style <= 39) return 1;   // Russian
    if (style == 40) return 3;   // French
    if (style <= 44) return 4;   // Spanish
    return style - 40;           // 45 Chinese, 46 Italian, 47 Czech
}

constexpr int BackStyleCount = 13;
constexpr int BackStyleRows[BackStyleCount] = {304, 305, 327, 357, 358, 359, 360, 361, 352, 353, 356, 354, 355};
// Back styles 8..11 always show a random back.
constexpr bool IsRandomBackStyle(int style) { return style >= 8 && style <= 11; }

constexpr int BackgroundCount = 10;
constexpr int BackgroundRows[BackgroundCount] = {365, 366, 367, 368, 369, 370, 371, 372, 373, 374};
constexpr int TintCount = 7;
constexpr int TintRows[TintCount] = {375, 376, 377, 379, 380, 381, 378};

constexpr int DesignRows[2] = {386, 387};             // "Customizable", "Purple"
constexpr int AuxDesignRows[4] = {389, 388, 390, 387};  // aristocratic, concise, red ribbons, purple

// Item of the auxiliary design list for the settings, and the settings for an item.
constexpr int AuxDesignItem(int purple, int gray) {
    if (purple) return 3;
    return gray == 1 ? 1 : gray == 3 ? 2 : 0;
}
constexpr AuxDesign AuxDesignOfItem(int item) {
    switch (item) {
    case 1: return {0, 1};
    case 2: return {0, 3};
    case 3: return {1, 2};
    default: return {0, 2};
    }
}

// Row of a window size mode's name in the list, and its size hint ("" for full screen).
constexpr int WindowSizeRow(int mode) {
    constexpr int rows[6] = {44, 44, 48, 45, 46, 47};
    return mode >= 1 && mode <= 5 ? rows[mode] : 44;
}
inline QString WindowSizeHint(int mode) {
    switch (mode) {
    case 1: return QStringLiteral("760 x 500");
    case 3: return QStringLiteral("990 x 650");
    case 4: return QStringLiteral("1290 x 850");
    case 5: return QStringLiteral("1520 x 1000");
    default: return QString();
    }
}

constexpr int FontScaleMin = 50, FontScaleMax = 150;
constexpr int GifDelayMin = 10, GifDelayMax = 5000;

// The four font slots in list order.
inline constexpr QString Settings::*FontNameFields[4] = {&Settings::FontLargeName, &Settings::FontSmallName,
                                                         &Settings::FontSpecial1Name, &Settings::FontSpecial2Name};
inline constexpr int Settings::*FontScaleFields[4] = {&Settings::FontLargeScale, &Settings::FontSmallScale,
                                                      &Settings::FontSpecial1Scale, &Settings::FontSpecial2Scale};

// Card preview: jack of hearts, queen of diamonds, king of clubs, ace of spades in small cards.
constexpr QSize PreviewSize(260, 96);
constexpr int PreviewCardX[4] = {0, 63, 126, 189};
constexpr int PreviewCardValues[4] = {6, 7, 8, 9};

}  // namespace vardle
