#pragma once
// Drawing of the program's push button, kept apart from the widget so that every state can be
// painted and checked without focus or mouse: the face (caps, middle, glyph, caption) and the
// focus mark of the default button.
#include "render/recolour.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRgb>
#include <QString>
#include <vector>

class QPainter;

namespace vardle {

enum THeightSB { D30, D45, D60 };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

int HeightOf(THeightSB h);  // 30, 45, 60

// 1, 2, 3 at exactly 30, 45, 60 pixels (the pictures fit without scaling); 0 at any other height.
int ButtonExactState(int height);

// Width of each cap at a height: 8, 13, 17 at the band heights, scaled within the band otherwise.
int CapWidth(int height);

// Where a left-aligned caption (a margin other than -1, no glyph) starts in a button of this height.
int CaptionIndent(int height);

// Colours of rows 1 .. height-1 of the classic middle at heights 30, 45, 60; empty otherwise.
const std::vector<QRgb>& ClassicMiddleLines(int height);

QRgb FocusContourColour(TColorSB scheme);  // classic style
QRgb FocusDotColour(TColorSB scheme);      // new style
int FocusDotSize(int height);

struct ButtonLook {
    TColorSB scheme = DRed;
    int light = 0;  // KLightSB, percent
    bool smooth = true;
    bool newStyle = false;  // Nata
    bool kontur = true;
    bool lightFont = false;
    bool grayDis = false;
    QColor fontColour = Qt::black;
    QColor mouseColour = QColor(255, 255, 0);
    QFont font;
    QString caption;
    QPixmap glyph;
    TButtonLayout layout = blGlyphLeft;
    int margin = -1;
};

struct ButtonItemState {
    bool selected = false;  // pressed
    bool disabled = false;
    bool focused = false;
    bool isDefault = false;
    bool mouseInside = false;
};

QColor CaptionColour(const ButtonLook& look, const ButtonItemState& state);

// Where a caption may be drawn in a button of `size`: inside the rounded caps, past the glyph of a
// left- or right-aligned caption, with a pixel to spare for the pressed shift.
QRect CaptionArea(QSize size, const ButtonLook& look);
// `font`, made smaller only as far as needed for `caption` to lie whole inside `area`.
QFont FitCaptionFont(const QFont& font, const QString& caption, QSize area);

// Caps, middle, glyph and caption over whatever the painter already holds in (0,0)-size.
void PaintButtonFace(QPainter& painter, QSize size, const ButtonLook& look, const ButtonItemState& state);

// Contour (classic) or two dots (new style) when focused, default and `kontur` is set.
void PaintFocusMark(QPainter& painter, QSize size, const ButtonLook& look, const ButtonItemState& state);

}  // namespace vardle
