#pragma once
// Layout and painters of the card table. Every element of the table is its own image of exactly
// the element's size; a painter fills that image from the game state and never changes the state.
// Before painting, the part of the table picture under the element is copied into it (or the table
// colour when there is no picture), so the elements look transparent on the table.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <vector>

#include "game/state.h"
#include "render/card_art.h"
#include "render/recolour.h"

namespace vardle {


// Where the table's elements sit in the window; index 1..4 is the seat (0 unused).
struct TableLayout {
    std::array<QRect, 5> hand, plate, say;
    QRect trickArea, deck, panel, memo, actionButton, passButton;
    std::array<QPoint, 5> trickCard;  // top-left of each seat's card inside the trick area
};

// Design rectangle (760 x 500 surface) mapped to the window: MapX/MapY for the corner, Scaled sizes.
QRect MapDesignRect(const CardArt& art, int left, int top, int width, int height);
TableLayout LayoutTable(const CardArt& art, bool lanDeck);
// Before the table is shown: when the menu and the table differ in design, the table picture of
// the table's design is loaded. False when its library was missing.
bool ApplyTableDesign(CardArt& art);

// x of hand cards 1..n inside the hand element (index 0 unused).
std::array<int, 6> HandFan(int cardCount, const CardArt& art);

// The four font roles of the interface, each a face and a size percentage.
enum class FontRole { Decor, Serif, Fixed, Conew };
struct FontRoles {
    std::array<QString, 4> face{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Sans MS"),
                                QStringLiteral("FixedSys"), QStringLiteral("Courier New")};
    std::array<int, 4> percent{100, 100, 100, 100};
    int language = 0;  // column of the language table the texts come from
};
// "decor", "serif", "fixed", "conew"; false for any other key.
bool FontRoleByKey(const QString& key, FontRole& role);
int FontSize(double base, FontRole role, const FontRoles& roles);
// A face installed here for a face named in the settings ("FixedSys" -> "DejaVu Sans Mono" ...).
QString ResolveFontFace(const QString& face);
// The face that draws every text of `language` (a column of the language table) whole: `face`
// itself when it holds all their letters, else the installed face that holds them (a rounded
// Cyrillic face, the language's CJK face ...), so that no word mixes two faces.
QString LanguageFace(const QString& face, int language, bool fixedPitch = false);
// `face` itself when it holds every letter of `text`, else an installed face that does (for texts
// that come without their language).
QString TextFace(const QString& face, const QString& text);
// Font of a role with the given pixel size, in the face of the roles' language.
QFont RoleFont(const FontRoles& roles, FontRole role, int pixelSize, bool bold = false);

// Fonts of the window's buttons and lists for the current window size.
struct TableFonts {
    QFont actionButton, passButton, menuButton;
    QFont fixedList;
    QFont waitButtons, waitLabels;
};
TableFonts ApplyFonts(const CardArt& art, const FontRoles& roles);

// Look of the action and pass buttons for the table design (0 red, 1 purple).
struct TableButtonLook {
    TColorSB scheme = DRed;
    QColor text{255, 255, 255};
    QColor mouseText{255, 255, 0};
};
TableButtonLook TableButtons(int tableDesign);

// An element's size in the table's pixels (its picture may hold more device pixels).
inline QSize LogicalSize(const QImage& element) { return element.deviceIndependentSize().toSize(); }

// The table picture under an element at `at`, or the table colour.
void FillWithTable(QImage& element, QPoint at, const CardArt& art);
// The same with `picture` drawn on the table at the element's top-left, in one copy.
void FillWithPictureOnTable(QImage& element, QPoint at, const CardArt& art, const QImage& picture);

void DrawHand(QImage& element, QPoint at, const CardArt& art, const GameState& g, int seat, bool faceUp,
              bool showAll);
// Shows or removes the selection mark of hand card `slot` by inverting its visible part; a second
// call restores the pixels exactly.
void MarkCard(QImage& element, const CardArt& art, int seat, int slot, int cardCount, const GameState& g);

// Remaining stock r = 37 - DeckNext.
int DeckRemaining(const GameState& g);
// Design y of each back layer of the stock, bottom layer first.
std::vector<int> DeckLayers(int remaining);
void DrawDeck(QImage& element, QPoint at, const CardArt& art, const GameState& g);

// Where the deal panel's texts and trump mark go: each line is as tall as its text really is and
// as wide as the panel allows, the font set smaller where a language's words need it.
struct PanelLine {
    QRect box;  // the text's line box inside the panel
    QString text;
    QFont font;
    QColor colour;
};
struct DealPanelPlan {
    std::vector<PanelLine> lines;
    QRect mark;  // the trump's suit mark; empty when none is shown
};
DealPanelPlan PlanDealPanel(QSize panel, const CardArt& art, const FontRoles& roles, const GameState& g,
                            int dealsPlayed, int language);

void DrawDealPanel(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, const GameState& g,
                   int dealsPlayed, int language);

// Special values of the score and tricks arguments of DrawSeatPlate.
constexpr int PlateKeep = -2000000;   // leave the field alone
constexpr int PlateErase = -1000000;  // erase it
enum : int { PlatePointerOn = 1, PlatePointerOff = 2, PlatePointerKeep = 3 };
enum : int { StarRed = 0, StarYellow = 1, StarNone = 2, StarKeep = 3 };
// "+12", "0", "-5".
QString PlateScoreText(int score);
// mode: 1 pointer shown, 2 erased, 3 unchanged; star: 0 red, 1 yellow, 2 none, 3 unchanged.
void DrawSeatPlate(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, int seat, int mode,
                   bool full, int tricks, int score, int star);

// Base size (18, 16 or 14) the speech text is set with.
int SayFontBase(const QString& text, const CardArt& art, const FontRoles& roles);
// Colour letter: "b" blue, "g" green, "r" red, "y" yellow, "o" violet. An empty text only clears.
void Say(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, const QString& text,
         char colour);

// The speech text's font and baseline start inside a speech box of `box` size.
struct SayText {
    QFont font;
    QPoint baseline;
};
SayText PlaceSayText(const QString& text, const CardArt& art, const FontRoles& roles, QSize box);

// Tournament move timer; seconds -1 only clears it.
void DrawMoveTimer(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, int seconds);

// cards[seat] (EmptyCard: nothing) at the trick positions, in playing order from firstSeat.
void DrawTrickArea(QImage& element, QPoint at, const CardArt& art, const Card cards[5], int firstSeat);

}  // namespace vardle
