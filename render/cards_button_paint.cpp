/*
 * Paints the program's push button from recoloured pictures and computed colours, holding no
 * widget state of its own. PaintButtonFace chooses the picture set for the height, draws the left
 * and right caps, then the middle: a picture, or, for a classic-style button at exactly 30, 45 or
 * 60 pixels in any scheme but DCards, one-pixel rows from the line tables recoloured to the
 * scheme. The glyph and a fitted caption follow. PaintFocusMark is drawn after the face, as a
 * contour or two dots. Recoloured pictures and smooth cap resizes sit in two function-local caches
 * shared by every button.
 */
#include "render/cards_button_paint.h"

#include "render/bilinear_resize.h"
#include "render/button_pictures.h"
#include "render/rounding.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace vardle {
namespace {

// The classic middle at height 30, row by row: dark top edge, a soft highlight falling towards the
// centre, a seam, then the body red rising to the bottom edge.
const std::vector<QRgb> kLines30 = {
    qRgb(128, 0, 0),     qRgb(17, 0, 0),      qRgb(135, 91, 91),   qRgb(232, 173, 173), qRgb(223, 163, 163),
    qRgb(215, 153, 153), qRgb(207, 145, 145), qRgb(200, 136, 136), qRgb(194, 127, 127), qRgb(188, 117, 117),
    qRgb(184, 108, 108), qRgb(180, 99, 99),   qRgb(178, 89, 89),   qRgb(176, 80, 80),   qRgb(152, 36, 36),
    qRgb(136, 0, 0),     qRgb(144, 0, 0),     qRgb(153, 0, 0),     qRgb(161, 0, 0),     qRgb(170, 0, 0),
    qRgb(178, 0, 0),     qRgb(187, 0, 0),     qRgb(195, 0, 0),     qRgb(204, 0, 0),     qRgb(212, 0, 0),
    qRgb(221, 0, 0),     qRgb(229, 0, 0),     qRgb(238, 0, 0),     qRgb(128, 0, 0)};

// Linear step rounded half to even: Fade(239, 175, 5, 10) is 239 - 32 = 207. steps must be
// nonzero, and BuildLines passes shineRows - 1, so a band needs at least two shine rows.
int Fade(int from, int to, int step, int steps) { return RoundHalfEven(from + double(to - from) * step / steps); }

// Fields follow the order in which BuildLines emits rows; the brace initialisers of kLines45 and
// kLines60 depend on this order.
struct BandProfile {
    int edge;           // row 2, the dark line under the top edge
    int shadeRed, shadeGrey;  // row 3
    int shineFromRed, shineFromGrey, shineToRed, shineToGrey, shineRows;
    int seamRed, seamGrey;
    int bodyFrom, bodyTo, bodyRows;
};

// Emits 3 + shineRows + 1 + bodyRows + 1 rows: 44 for kLines45 and 59 for kLines60, one fewer than
// the height like the 29 rows of kLines30, because the face covers rows 0 .. height-2.
std::vector<QRgb> BuildLines(const BandProfile& b) {
    std::vector<QRgb> lines = {qRgb(128, 0, 0), qRgb(b.edge, 0, 0), qRgb(b.shadeRed, b.shadeGrey, b.shadeGrey)};
    // The taller bands fade their highlight evenly, as their cap pictures do, so caps and middle
    // meet without a seam.
    for (int i = 0; i < b.shineRows; ++i) {
        const int red = Fade(b.shineFromRed, b.shineToRed, i, b.shineRows - 1);
        const int grey = Fade(b.shineFromGrey, b.shineToGrey, i, b.shineRows - 1);
        lines.push_back(qRgb(red, grey, grey));
    }
    lines.push_back(qRgb(b.seamRed, b.seamGrey, b.seamGrey));
    // The body red rises in equal steps, truncated, exactly like the 30 band's 136, 144, 153, 161 ...
    for (int k = 0; k < b.bodyRows; ++k)
        lines.push_back(qRgb(b.bodyFrom + k * (b.bodyTo - b.bodyFrom) / (b.bodyRows - 1), 0, 0));
    lines.push_back(qRgb(128, 0, 0));
    return lines;
}

const std::vector<QRgb> kLines45 = BuildLines({11, 132, 93, 239, 180, 175, 74, 19, 153, 34, 136, 244, 20});
const std::vector<QRgb> kLines60 = BuildLines({9, 131, 94, 243, 183, 172, 71, 26, 150, 33, 132, 246, 28});
// Returned for every other height. PaintButtonFace never reaches the classic middle at such
// heights, since a free height takes the middle picture.
const std::vector<QRgb> kNoLines;

// Indexed by ButtonExactState. Exact heights use fixed insets; a free height scales the cap, e.g.
// cap 9 gives round(14.4) = 14.
int GlyphInset(int state, int cap) {
    constexpr int exact[] = {0, 15, 18, 20};
    return state == 0 ? RoundHalfEven(1.6 * cap) : exact[state];
}

// Distance from the button's edge to a left- or right-aligned caption. A 16-pixel glyph at height
// 45 gives 16 + 28 = 44; at a free height with cap 12 it gives 16 + 22 = 38.
int CaptionShift(int state, int cap, int glyphWidth) {
    constexpr int exact[] = {0, 25, 28, 30};
    return glyphWidth + (state == 0 ? cap + 10 : exact[state]);
}

// The dots sit 10, 13 or 15 pixels in at exact heights, or one cap width in otherwise.
int DotInset(int state, int cap) {
    constexpr int exact[] = {0, 10, 13, 15};
    return state == 0 ? cap : exact[state];
}

// Buttons repaint on every hover and caption change: their recoloured and resized pictures are kept,
// a few hundred at most (a window has a handful of button sizes and schemes).
class PictureCache {
public:
    // Returns a reference into the hash. Reaching 256 entries clears every picture at once, so the
    // reference from one Get must be used before the next Get on the same cache.
    template <typename Make>
    const QImage& Get(const QString& key, Make make) {
        auto it = images_.constFind(key);
        if (it != images_.constEnd()) return *it;
        if (images_.size() >= 256) images_.clear();
        return *images_.insert(key, make());
    }

private:
    QHash<QString, QImage> images_;
};

// The key holds every input of the recolour, so each scheme, style and light gets its own entry.
// The red scheme at light 0 keeps the picture as loaded and skips the recolour.
const QImage& SchemePicture(const QString& set, ButtonPiece piece, const ButtonLook& look) {
    static PictureCache cache;
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(set)
                            .arg(int(piece))
                            .arg(int(look.scheme))
                            .arg(look.newStyle ? 1 : 0)
                            .arg(look.light);
    return cache.Get(key, [&] {
        QImage image = ButtonPicture(set, piece);
        if (look.scheme != DRed || look.light != 0) RecolourPng(image, look.scheme, look.newStyle, look.light);
        return image;
    });
}

// The smooth resize of a cap, or a null image when it cannot be made at that size.
const QImage& SmoothCap(const QImage& cap, QSize size) {
    static PictureCache cache;
    // cacheKey identifies the source image, so a given cap is resized once per target size.
    const QString key = QStringLiteral("%1/%2x%3").arg(cap.cacheKey()).arg(size.width()).arg(size.height());
    return cache.Get(key, [&] {
        const BilinearResult resized = ResizePngBilinear(cap, size.width(), size.height());
        // A result of the wrong size counts as a failure. The null image is cached as well, so a
        // failing size is not retried and DrawCap falls back to stretching.
        if (resized.ok() && resized.image.size() == size) return resized.image;
        // Logs only the first failure that carries an error text, so repaints do not repeat the
        // warning.
        static bool warned = false;
        if (!warned && !resized.ok()) {
            warned = true;
            qWarning("Button cap not resized smoothly: %s", qPrintable(resized.error));
        }
        return QImage();
    });
}

// A cap fitted to q x (height - 1): exact states stretch (the pictures already fit), free heights
// use the smooth resize when asked for.
void DrawCap(QPainter& p, const QImage& cap, const QRect& target, int state, bool smooth) {
    // Only free heights are resized smoothly; exact heights, smooth off, or a null resize fall
    // through to drawImage stretching the cap into target.
    if (state == 0 && smooth) {
        const QImage& resized = SmoothCap(cap, target.size());
        if (!resized.isNull()) {
            p.drawImage(target.topLeft(), resized);
            return;
        }
    }
    p.drawImage(target, cap);
}

// Each line colour fills one row across the span between the caps. At width 100 and height 30 the
// span is 100 - 16 - 1 = 83 pixels, ending where the right cap starts. When the caps meet or
// overlap, nothing is drawn.
void DrawClassicMiddle(QPainter& p, QSize size, const ButtonLook& look, int cap) {
    const std::vector<QRgb>& lines = ClassicMiddleLines(size.height());
    const int length = size.width() - 2 * cap - 1;
    if (length <= 0) return;
    for (int r = 1; r <= int(lines.size()); ++r)
        p.fillRect(QRect(cap, r - 1, length, 1), QColor(RecolourColour(lines[r - 1], look.scheme, look.light)));
}

// The glyph is centred vertically in height - 1 rows: height 30 with a 16-pixel glyph gives 6.5,
// rounded half to even to 6. blGlyphBottom centres it horizontally at that same row, and
// blGlyphTop draws nothing.
void DrawGlyph(QPainter& p, QSize size, const ButtonLook& look, int state, int cap) {
    if (look.glyph.isNull() || look.layout == blGlyphTop) return;
    const int y = RoundHalfEven((size.height() - look.glyph.height() - 1) / 2.0);
    int x = 0;
    switch (look.layout) {
    case blGlyphLeft: x = GlyphInset(state, cap); break;
    case blGlyphRight: x = size.width() - look.glyph.width() - GlyphInset(state, cap); break;
    case blGlyphBottom: x = RoundHalfEven((size.width() - look.glyph.width()) / 2.0); break;
    case blGlyphTop: return;
    }
    p.drawPixmap(x, y, look.glyph);
}

// The text box moves one pixel right and down when pressed, following the face's translation, and
// one pixel up in the new style. Margin -1 centres the caption over the whole button. Any other
// margin left-aligns it past the glyph by CaptionShift; blGlyphRight only pulls in the right edge.
void DrawCaption(QPainter& p, QSize size, const ButtonLook& look, const ButtonItemState& state, int exact,
                 int cap) {
    QRect text(QPoint(0, 0), size);
    if (state.selected) text.translate(1, 1);
    if (look.newStyle) text.translate(0, -1);
    int flags = Qt::TextSingleLine;
    if (look.margin == -1) {
        flags |= Qt::AlignCenter;
    } else {
        flags |= Qt::AlignLeft | Qt::AlignVCenter;
        const int glyphWidth = look.glyph.isNull() ? 0 : look.glyph.width();
        if (look.layout == blGlyphLeft) text.setLeft(text.left() + CaptionShift(exact, cap, glyphWidth));
        if (look.layout == blGlyphRight) text.setRight(text.right() - CaptionShift(exact, cap, glyphWidth));
    }
    // A long caption (a long translation, a small window) is set smaller rather than running
    // over the rounded caps.
    p.setFont(FitCaptionFont(look.font, look.caption, CaptionArea(size, look).size()));
    // The colour follows CaptionColour: disabled first, then the mouse light, then the own colour.
    p.setPen(CaptionColour(look, state));
    p.drawText(text, flags, look.caption);
}

// At free heights the vertical inset b steps with the height, and dx is 0.8 cap. At height 40 the
// cap is 12, so dx = round(9.6) = 10, dy = 5 and the corner 10. o is 1 when pressed, keeping the
// mark on the shifted face.
void DrawContour(QPainter& p, QSize size, const ButtonLook& look, int state, int cap, int o) {
    int dx, dy, ellipse;
    if (state == 0) {
        const int h = size.height();
        const int b = h <= 20 ? 3 : h <= 30 ? 4 : h <= 60 ? 5 : 6;
        dx = RoundHalfEven(0.8 * cap);
        dy = b;
        ellipse = 2 * b;
    } else {
        constexpr int insetX[] = {0, 7, 9, 11}, insetY[] = {0, 4, 5, 6}, corner[] = {0, 7, 9, 11};
        dx = insetX[state];
        dy = insetY[state];
        ellipse = corner[state];
    }
    // The outline covers (left, top) .. (right - 1, bottom - 1) of the corner points below.
    const QRect outline(QPoint(o + dx, o + dy), QPoint(size.width() + o - dx - 1, size.height() + o - dy - 1));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(FocusContourColour(look.scheme)), 1));
    // With a one-pixel pen and no antialiasing the outline reaches one pixel past the rect's right
    // and bottom, hence the -1 adjustment. The radius is half the corner value.
    p.drawRoundedRect(outline.adjusted(0, 0, -1, -1), ellipse / 2.0, ellipse / 2.0);
}

// Two round dots, vertically centred and inset equally from both ends. At height 30, d = 4 and top
// = round(15 - 2) = 13; with inset 10 the dots start at x 10 and width - 14.
void DrawDots(QPainter& p, QSize size, const ButtonLook& look, int state, int cap, int o) {
    const int d = FocusDotSize(size.height());
    const int top = o + RoundHalfEven(size.height() / 2.0 - d / 2.0);
    const int inset = DotInset(state, cap);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(FocusDotColour(look.scheme)));
    p.drawEllipse(QRect(o + inset, top, d, d));
    p.drawEllipse(QRect(size.width() + o - inset - d, top, d, d));
}

}  // namespace

// The value after the switch only serves a value outside the enum.
int HeightOf(THeightSB h) {
    switch (h) {
    case D30: return 30;
    case D45: return 45;
    case D60: return 60;
    }
    return 30;
}

int ButtonExactState(int height) {
    switch (height) {
    case 30: return 1;
    case 45: return 2;
    case 60: return 3;
    default: return 0;
    }
}

// A glyph width of 0 gives the bare indent: 25 at height 30, and 12 + 10 = 22 at height 40.
int CaptionIndent(int height) { return CaptionShift(ButtonExactState(height), CapWidth(height), 0); }

// Three bands, each scaled from its top height: height 20 gives round(5.33) = 5, 40 gives
// round(11.56) = 12, and 80 gives round(22.67) = 23.
int CapWidth(int height) {
    if (height <= 30) return RoundHalfEven(8.0 * height / 30);
    if (height <= 45) return RoundHalfEven(13.0 * height / 45);
    return RoundHalfEven(17.0 * height / 60);
}

const std::vector<QRgb>& ClassicMiddleLines(int height) {
    switch (height) {
    case 30: return kLines30;
    case 45: return kLines45;
    case 60: return kLines60;
    default: return kNoLines;
    }
}

QRgb FocusContourColour(TColorSB scheme) {
    switch (scheme) {
    case DRed:
    case DYellow: return qRgb(255, 200, 200);
    case DGreen: return qRgb(200, 200, 255);
    case DBlue:
    case DNavy: return qRgb(200, 255, 200);
    case DViolet: return qRgb(255, 255, 200);
    case DOrang: return qRgb(255, 128, 64);
    case DCards: return qRgb(200, 175, 50);
    }
    return qRgb(255, 200, 200);
}

QRgb FocusDotColour(TColorSB scheme) {
    switch (scheme) {
    case DRed: return qRgb(255, 255, 0);
    case DYellow: return qRgb(255, 0, 0);
    case DGreen:
    case DBlue: return qRgb(0, 0, 255);
    case DNavy: return qRgb(0, 255, 0);
    case DViolet:
    case DOrang: return qRgb(255, 255, 255);
    case DCards: return qRgb(220, 180, 255);
    }
    return qRgb(255, 255, 0);
}

int FocusDotSize(int height) {
    if (height < 21) return 3;
    if (height <= 30) return 4;
    if (height <= 45) return 5;
    if (height <= 60) return 6;
    return 7;
}

// A disabled caption ignores the mouse; without grayDis it keeps its own colour. The mouse colour
// is used only with lightFont.
QColor CaptionColour(const ButtonLook& look, const ButtonItemState& state) {
    if (state.disabled) return look.grayDis ? QColor(192, 192, 192) : look.fontColour;
    if (look.lightFont && state.mouseInside) return look.mouseColour;
    return look.fontColour;
}

// Corners are inclusive. At width 100 and height 30 (cap 8) the area spans columns 10..88 and rows
// 1..27. A glyph can only narrow it, through max and min. max(left, right) keeps the width from
// going negative on a narrow button.
QRect CaptionArea(QSize size, const ButtonLook& look) {
    const int h = size.height();
    const int exact = ButtonExactState(h), cap = CapWidth(h);
    // One pixel for the pressed shift and one of air on each side.
    constexpr int spare = 2;
    int left = cap + spare, right = size.width() - cap - 1 - spare;
    if (look.margin != -1) {
        const int glyphWidth = look.glyph.isNull() ? 0 : look.glyph.width();
        if (look.layout == blGlyphLeft) left = std::max(left, CaptionShift(exact, cap, glyphWidth));
        if (look.layout == blGlyphRight) right = std::min(right, size.width() - CaptionShift(exact, cap, glyphWidth));
    }
    return QRect(QPoint(left, 1), QPoint(std::max(left, right) - 1, std::max(1, h - 3)));
}

// Starts from the pixel size, or for a point-sized font the size QFontInfo resolves. It then
// lowers it one pixel at a time until both advance and ink fit and ascent plus descent exceeds the
// area by at most 4. It stops at 1 pixel even if the caption still does not fit. An empty caption
// or area returns the font unchanged.
QFont FitCaptionFont(const QFont& font, const QString& caption, QSize area) {
    if (caption.isEmpty() || area.isEmpty()) return font;
    QFont fitted = font;
    int px = fitted.pixelSize() > 0 ? fitted.pixelSize() : QFontInfo(fitted).pixelSize();
    // The ink, not only the advance: a bold or slanted last letter may reach past its advance.
    const auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        const QRect ink = m.boundingRect(caption);
        return std::max(m.horizontalAdvance(caption), ink.width()) <= area.width() && ink.height() <= area.height() &&
               m.ascent() + m.descent() <= area.height() + 4;
    };
    while (px > 1 && !fits(fitted)) fitted.setPixelSize(--px);
    return fitted;
}

// Nothing is drawn without width or below 2 pixels of height. Caps and middle are height - 1 tall,
// leaving the bottom row untouched. The first save/restore undoes the pressed translation before
// DrawCaption applies its own shift. The second keeps the caption's font and pen out of the
// painter.
void PaintButtonFace(QPainter& p, QSize size, const ButtonLook& look, const ButtonItemState& state) {
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 1) return;
    const int exact = ButtonExactState(h);
    const int cap = CapWidth(h);
    const QString set = ButtonPictureSet(h, look.newStyle);

    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (state.selected) p.translate(1, 1);
    DrawCap(p, SchemePicture(set, ButtonPiece::LeftCap, look), QRect(0, 0, cap, h - 1), exact, look.smooth);
    DrawCap(p, SchemePicture(set, ButtonPiece::RightCap, look), QRect(w - cap - 1, 0, cap, h - 1), exact,
            look.smooth);
    // The middle picture covers free heights, the DCards scheme and the new style; every other
    // case is built row by row.
    if (exact == 0 || look.scheme == DCards || look.newStyle)
        p.drawImage(QRect(cap, 0, w - 2 * cap, h - 1), SchemePicture(set, ButtonPiece::Middle, look));
    else
        DrawClassicMiddle(p, size, look, cap);
    DrawGlyph(p, size, look, exact, cap);
    p.restore();

    p.save();
    DrawCaption(p, size, look, state, exact, cap);
    p.restore();
}

// Drawn only when focused, default and kontur are all set. It runs outside the face's translation,
// so o repeats the pressed shift.
void PaintFocusMark(QPainter& p, QSize size, const ButtonLook& look, const ButtonItemState& state) {
    if (!(state.focused && state.isDefault && look.kontur)) return;
    const int exact = ButtonExactState(size.height());
    const int cap = CapWidth(size.height());
    const int o = state.selected ? 1 : 0;
    p.save();
    if (look.newStyle)
        DrawDots(p, size, look, exact, cap, o);
    else
        DrawContour(p, size, look, exact, cap, o);
    p.restore();
}

}  // namespace vardle
