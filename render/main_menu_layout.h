#pragma once
// The main menu's geometry at the window's scale: where every element stands, the flame frames of
// the candlesticks, and the recolouring of the red title pictures. Pure functions of the card art's
// scales, testable without a window.
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <optional>

#include "render/card_art.h"
#include "render/clock_panel.h"

namespace vardle {

// A fixed-size element of width w (height h) placed so that its centre lies where the stretched
// layout puts the centre of a design element at x (y) of that size.
int CentreX(const CardArt& art, double x, double w);
int CentreY(const CardArt& art, double y, double h);
// The height of every menu button.
int MenuButtonHeight(const CardArt& art);

constexpr QSize MenuGifSize(160, 200);
constexpr QSize CandlestickSize(100, 200);
constexpr QSize MenuIconSize(48, 48);
constexpr QSize MenuShelfSize(220, 125);
constexpr QSize SirenSize(30, 33);
// How far (design pixels) the candlesticks move outwards while the calendar shows.
constexpr int CandleShiftForCalendar = 20;
constexpr int LeftIconCount = 5;   // ImageAdvL1, ImageAdvL2, ImHp, ImTR, ImageAdvL3
constexpr int RightIconCount = 4;  // ImageAdvR1, ImageAdvR2, ImageAdvR3, ImAc

struct MainMenuPlaces {
    int buttonHeight = 0;
    QRect title, caption, elite;
    QRect heading;                   // Panel4, the club table's heading
    std::array<QRect, 6> members{};  // [1..5]: Button1..Button5
    std::array<QRect, 4> medals{};   // [1..3]: Panel1..Panel3 (kept hidden in the menu)
    QRect newPlayer, topTen, history, options, mode, exit;
    QRect gif1, gif2;
    QRect candleLeft, candleRight;
    QRect calendarLeft, calendarRight;
    std::optional<MenuClockPlaces> clocks;  // only the large windows have them
    std::array<QRect, LeftIconCount> leftIcons{};
    std::array<QRect, RightIconCount> rightIcons{};
    std::optional<QRect> radioShelf;  // none below scale 1.6
    std::optional<QRect> newsShelf;
    // Where the sirens stand: on the news shelf, or beside "New Player" where there is no shelf.
    QRect newsSiren, chatSiren;
};

MainMenuPlaces PlaceMainMenu(const CardArt& art, bool calendarShown);

// The shelves and the store icon need room: below these scales they are left out.
constexpr double ShelvesFromScale = 1.6;
constexpr double StoreIconFromScale = 1.3;

// The three flame points of a candlestick, each the top-left of a 20 x 30 flame.
constexpr std::array<QPoint, 3> FlamePoints{QPoint(16, 15), QPoint(41, 1), QPoint(66, 15)};
constexpr QSize FlameSize(20, 30);
constexpr int FlameFrameCount = 6;
// The flame frame (0..5) shown at `phase` (0..5) by flame `slot`: 0..2 the left candlestick's,
// 3..5 the right one's.
int FlameFrame(int phase, int slot);
// The flames' ground colour, keyed out when they are drawn over a table picture.
constexpr QRgb FlameKeyColour = 0xff008000;
// The frame with its ground colour made transparent.
QImage KeyedFlame(const QImage& frame);

// Recolours a picture for the caption's colour variants 1..7 (1 and anything else: unchanged).
void TintPng(QImage& image, int variant);
// The next caption tint after `tint`: 1..7, then 1 again.
int NextCaptionTint(int tint);

// "Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"; the languages without pictures of their own
// take the English ones.
QString MenuPictureLanguageCode(int language);

}  // namespace vardle
