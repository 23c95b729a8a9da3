/*
 * Checks the cards-style button in two ways. Pure helpers are called directly: cap width,
 * picture-set names, middle line colours, focus dot size, caption colour and font fitting. Whole
 * faces are either painted into a white image through PaintButtonFace and PaintFocusMark, or
 * grabbed from a live TQelCardsButton and compared pixel by pixel against opaque qRgb colours.
 * Many expectations are derived from the same helpers the widget uses (CapWidth,
 * ClassicMiddleLines, RecolourColour), so changing one of those moves the test's target with it. A
 * few tests change shared state, such as the cursor position or the new-buttons source, and
 * restore it before ending.
 */
#include "render/button_pictures.h"
#include "render/cards_button.h"

#include "render/bilinear_resize.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace vardle {
namespace {

// Converting to ARGB32 makes pixel() return the same packed form as qRgb, so exact comparisons do
// not depend on the widget's native image format.
QImage Grab(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

// Renders a face off-screen on a white background. The focus mark is painted after the face so it
// lies on top, and only when withFocus is set, which lets tests compare marked and unmarked
// results.
QImage Paint(QSize size, const ButtonLook& look, const ButtonItemState& state, bool withFocus = false) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    PaintButtonFace(p, size, look, state);
    if (withFocus) PaintFocusMark(p, size, look, state);
    return image;
}

// ---- geometry rules -------------------------------------------------------------------------

struct CapCase {
    // In the table, exactState is nonzero only at the three band heights (30, 45 and 60 give 1, 2
    // and 3). set is the classic picture-set name expected for that height.
    int height, cap, exactState;
    const char* set;
};

class CapRule : public ::testing::TestWithParam<CapCase> {};

// The table's comments give the unrounded width, which is the height times the band's
// cap-to-height ratio: 40 × 13/45 ≈ 11.56 → 12, and 90 × 17/60 = 25.5 → 26, a tie that goes to the
// even value. Heights up to 30 use the 29 set, 31–45 the 44 set and 46 upward the 59 set.
TEST_P(CapRule, WidthStateAndPictureSetFollowTheHeightBand) {
    const CapCase c = GetParam();
    EXPECT_EQ(CapWidth(c.height), c.cap);
    EXPECT_EQ(ButtonExactState(c.height), c.exactState);
    EXPECT_EQ(ButtonPictureSet(c.height, false), QString::fromLatin1(c.set));
    // The new style keeps the same band with Q in place of R, so R44 becomes Q44.
    EXPECT_EQ(ButtonPictureSet(c.height, true), QString::fromLatin1(c.set).replace('R', 'Q'));
}

INSTANTIATE_TEST_SUITE_P(Heights, CapRule,
                         ::testing::Values(CapCase{20, 5, 0, "R29"},    // 5.33
                                           CapCase{26, 7, 0, "R29"},    // 6.93
                                           CapCase{30, 8, 1, "R29"},
                                           CapCase{31, 9, 0, "R44"},    // 8.96
                                           CapCase{40, 12, 0, "R44"},   // 11.56
                                           CapCase{45, 13, 2, "R44"},
                                           CapCase{46, 13, 0, "R59"},   // 13.03
                                           CapCase{51, 14, 0, "R59"},   // 14.45
                                           CapCase{60, 17, 3, "R59"},
                                           CapCase{75, 21, 0, "R59"},   // 21.25
                                           CapCase{90, 26, 0, "R59"})); // 25.5 -> 26 (even)

// Piece names append _L, _R or _2 to the set name.
TEST(ButtonPictures, NamesPieces) {
    EXPECT_EQ(ButtonPictureName("R29", ButtonPiece::LeftCap), "R29_L");
    EXPECT_EQ(ButtonPictureName("Q44", ButtonPiece::RightCap), "Q44_R");
    EXPECT_EQ(ButtonPictureName("R59", ButtonPiece::Middle), "R59_2");
    for (const char* set : {"R29", "R44", "R59", "Q29", "Q44", "Q59"})
        EXPECT_FALSE(ButtonPicture(set, ButtonPiece::LeftCap).isNull()) << set;  // real or stand-in
}

// A set with no art still yields a non-null, visible image sized by its band, while
// ButtonPictureAvailable reports false, so the two cases can be told apart. The 44 band gives a
// 13×44 cap, the same width CapWidth(45) returns.
TEST(ButtonPictures, AMissingPictureGetsAStandInOfTheBandSize) {
    const QImage left = ButtonPicture("X44", ButtonPiece::LeftCap);
    ASSERT_FALSE(left.isNull());
    EXPECT_EQ(left.size(), QSize(13, 44));
    EXPECT_FALSE(ButtonPictureAvailable("X44", ButtonPiece::LeftCap));
    EXPECT_GT(qAlpha(left.pixel(12, 22)), 0) << "the stand-in is visible";
}

#ifdef VARDLE_HAVE_ASSETS
// Compiled only when the program's pictures are linked in. Every piece of all six sets must then
// exist and share the band height, and each left cap must be exactly 8, 13 or 17 pixels wide by
// 29, 44 or 59 high.
TEST(ButtonPictures, TheProgramsArtIsUsedWhenLinked) {
    struct Band {
        const char* set;
        QSize cap;
    };
    for (const Band b : {Band{"R29", {8, 29}}, Band{"R44", {13, 44}}, Band{"R59", {17, 59}}, Band{"Q29", {8, 29}},
                         Band{"Q44", {13, 44}}, Band{"Q59", {17, 59}}}) {
        for (ButtonPiece piece : {ButtonPiece::LeftCap, ButtonPiece::RightCap, ButtonPiece::Middle}) {
            EXPECT_TRUE(ButtonPictureAvailable(b.set, piece)) << ButtonPictureName(b.set, piece).toStdString();
            EXPECT_EQ(ButtonPicture(b.set, piece).height(), b.cap.height()) << b.set;
        }
        EXPECT_EQ(ButtonPicture(b.set, ButtonPiece::LeftCap).size(), b.cap) << b.set;
    }
}
#endif

// The dot grows by one pixel across each band edge: 20 gives 3, 21–30 give 4, 31–45 give 5, 46–60
// give 6 and 61 gives 7.
TEST(ButtonFocusRule, DotSizeByHeight) {
    const std::pair<int, int> cases[] = {{20, 3}, {21, 4}, {30, 4}, {31, 5}, {45, 5}, {46, 6}, {60, 6}, {61, 7}};
    for (auto [height, dot] : cases) EXPECT_EQ(FocusDotSize(height), dot) << height;
}

// ---- middle lines ---------------------------------------------------------------------------

TEST(ClassicMiddleLines, HaveOneColourPerRowAboveTheBottom) {
    // The table has one colour per row except the bottom one, matching the one-pixel downward
    // shift a pressed face makes (see PressedButton). Heights outside the bands, such as 31, get
    // no table at all.
    EXPECT_EQ(ClassicMiddleLines(30).size(), 29u);
    EXPECT_EQ(ClassicMiddleLines(45).size(), 44u);
    EXPECT_EQ(ClassicMiddleLines(60).size(), 59u);
    EXPECT_TRUE(ClassicMiddleLines(31).empty());
}

// edge is the red of row 2 and shade the colour of row 3. The shine runs from shineFirstRow to
// shineLastRow, and the seam is the row right after it. The body is a pure-red ramp from
// bodyFirstRow to bodyLastRow whose rise per row lies in [stepMin, stepMax].
struct TallBand {
    int height, edge, shadeRed, shadeGrey;
    int shineFirstRow, shineFromRed, shineFromGrey, shineLastRow, shineToRed, shineToGrey;
    int seamRed, seamGrey, bodyFirstRow, bodyFrom, bodyLastRow, bodyTo, stepMin, stepMax;
};

class TallMiddle : public ::testing::TestWithParam<TallBand> {};

// Rows are numbered from 1, so row(r) reads lines[r-1]; the first and last rows are both dark red
// 128,0,0. Within the shine, red may stay level but grey must fall strictly on every row, and
// green must equal blue so the shine stays a neutral tint of red.
TEST_P(TallMiddle, FollowsTheBandProfile) {
    const TallBand b = GetParam();
    const std::vector<QRgb>& lines = ClassicMiddleLines(b.height);
    auto row = [&](int r) { return lines.at(r - 1); };
    EXPECT_EQ(row(1), qRgb(128, 0, 0));
    EXPECT_EQ(row(2), qRgb(b.edge, 0, 0));
    EXPECT_EQ(row(3), qRgb(b.shadeRed, b.shadeGrey, b.shadeGrey));
    EXPECT_EQ(row(b.shineFirstRow), qRgb(b.shineFromRed, b.shineFromGrey, b.shineFromGrey));
    EXPECT_EQ(row(b.shineLastRow), qRgb(b.shineToRed, b.shineToGrey, b.shineToGrey));
    for (int r = b.shineFirstRow + 1; r <= b.shineLastRow; ++r) {
        EXPECT_LE(qRed(row(r)), qRed(row(r - 1))) << r;
        EXPECT_LT(qGreen(row(r)), qGreen(row(r - 1))) << r;
        EXPECT_EQ(qGreen(row(r)), qBlue(row(r))) << r;
    }
    EXPECT_EQ(row(b.shineLastRow + 1), qRgb(b.seamRed, b.seamGrey, b.seamGrey));
    EXPECT_EQ(row(b.bodyFirstRow), qRgb(b.bodyFrom, 0, 0));
    EXPECT_EQ(row(b.bodyLastRow), qRgb(b.bodyTo, 0, 0));
    for (int r = b.bodyFirstRow + 1; r <= b.bodyLastRow; ++r) {
        const int step = qRed(row(r)) - qRed(row(r - 1));
        EXPECT_GE(step, b.stepMin) << r;
        EXPECT_LE(step, b.stepMax) << r;
    }
    EXPECT_EQ(row(b.height - 1), qRgb(128, 0, 0));
}

// At height 45 the shine covers rows 4–22 and the seam is row 23. The body then climbs from 136 at
// row 24 to 244 at row 43: 108 over 19 steps averages about 5.7, hence steps of 5 or 6. At height
// 60 it climbs 114 over 27 steps, hence 4 or 5.
INSTANTIATE_TEST_SUITE_P(Bands, TallMiddle,
                         ::testing::Values(TallBand{45, 11, 132, 93, 4, 239, 180, 22, 175, 74, 153, 34, 24, 136, 43,
                                                    244, 5, 6},
                                           TallBand{60, 9, 131, 94, 4, 243, 183, 29, 172, 71, 150, 33, 31, 132, 58,
                                                    246, 4, 5}));

// The classic middle at the band heights comes from the line table, recoloured; sampled from the
// real widget.
class GrabbedMiddle : public ::testing::TestWithParam<std::tuple<int, TColorSB, int>> {};

// Each row is sampled at three columns: the first column after the left cap, the centre, and the
// last column before the right cap. That last column is width − cap − 2 because the face spans
// width − 1 columns, so each line must reach both caps. The expected colour is passed through
// RecolourColour with the same scheme and lightening as the widget.
TEST_P(GrabbedMiddle, RowsCarryTheLineColours) {
    const auto [height, scheme, light] = GetParam();
    TQelCardsButton button;
    button.resize(120, height);
    button.SetColorSB(scheme);
    button.SetKLightSB(light);
    const QImage image = Grab(button);
    const std::vector<QRgb>& lines = ClassicMiddleLines(height);
    const int cap = CapWidth(height);
    for (int r = 1; r <= height - 1; ++r) {
        const QRgb expected = RecolourColour(lines[r - 1], scheme, light);
        // the ends of the line and a point in the middle; row r is drawn at y = r - 1
        for (int x : {cap, 60, 120 - cap - 2})
            ASSERT_EQ(image.pixel(x, r - 1), expected) << "row " << r << " x " << x;
    }
}

// Covers the three band heights in red, plus other schemes and two lightening values, so both
// recolouring and lightening go through the line-table path.
INSTANTIATE_TEST_SUITE_P(Heights, GrabbedMiddle,
                         ::testing::Values(std::make_tuple(30, DRed, 0), std::make_tuple(45, DRed, 0),
                                           std::make_tuple(60, DRed, 0), std::make_tuple(30, DBlue, 0),
                                           std::make_tuple(45, DOrang, 0), std::make_tuple(60, DViolet, 25),
                                           std::make_tuple(30, DRed, 50)));

// A default button is 100×30, red and unlightened (see CreationDefaults), so its rows must equal
// the 30-pixel table itself. The literal list pins the table's values, so a change to
// ClassicMiddleLines cannot pass unnoticed the way it would in the parameterised test.
TEST(GrabbedMiddle, ThirtyPixelRowsMatchTheTable) {
    const QRgb expected[] = {
        qRgb(128, 0, 0),     qRgb(17, 0, 0),      qRgb(135, 91, 91),   qRgb(232, 173, 173), qRgb(223, 163, 163),
        qRgb(215, 153, 153), qRgb(207, 145, 145), qRgb(200, 136, 136), qRgb(194, 127, 127), qRgb(188, 117, 117),
        qRgb(184, 108, 108), qRgb(180, 99, 99),   qRgb(178, 89, 89),   qRgb(176, 80, 80),   qRgb(152, 36, 36),
        qRgb(136, 0, 0),     qRgb(144, 0, 0),     qRgb(153, 0, 0),     qRgb(161, 0, 0),     qRgb(170, 0, 0),
        qRgb(178, 0, 0),     qRgb(187, 0, 0),     qRgb(195, 0, 0),     qRgb(204, 0, 0),     qRgb(212, 0, 0),
        qRgb(221, 0, 0),     qRgb(229, 0, 0),     qRgb(238, 0, 0),     qRgb(128, 0, 0)};
    TQelCardsButton button;
    const QImage image = Grab(button);
    for (int r = 1; r <= 29; ++r) EXPECT_EQ(image.pixel(50, r - 1), expected[r - 1]) << "row " << r;
}

// Lightening by 50 turns the top row 128,0,0 into 192,128,128. This is consistent with each
// channel moving halfway toward 255 and rounding 191.5 and 127.5 up.
TEST(GrabbedMiddle, LightenedTopRowOfRed) {
    TQelCardsButton button;
    button.SetKLightSB(50);
    EXPECT_EQ(Grab(button).pixel(50, 0), qRgb(192, 128, 128));
}

// DCards, the new style and free heights stretch the middle picture instead of drawing lines.
TEST(PictureMiddle, CardsSchemeAndNewStyleUseThePicture) {
    struct Case {
        TColorSB scheme;
        bool newStyle;
    };
    // Each case avoids the line table: the cards scheme in classic style, and two schemes in the
    // new style.
    for (const Case c : {Case{DCards, false}, Case{DRed, true}, Case{DGreen, true}}) {
        TQelCardsButton button;
        button.SetColorSB(c.scheme);
        button.SetNata(c.newStyle);
        const QImage image = Grab(button);
        QImage middle = ButtonPicture(ButtonPictureSet(30, c.newStyle), ButtonPiece::Middle);
        RecolourPng(middle, c.scheme, c.newStyle, 0);
        ASSERT_EQ(middle.height(), 29);
        // x = 8 is the first column after the 8-pixel cap at height 30. Middle-picture pixels that
        // are not fully opaque are skipped, because on the grab they blend with whatever lies
        // underneath.
        for (int y = 0; y < 29; ++y) {
            const QRgb want = middle.pixel(0, y);
            if (qAlpha(want) != 255) continue;
            EXPECT_EQ(image.pixel(8, y), want) << "scheme " << c.scheme << " row " << y;
        }
    }
}

// ---- caps at free heights -------------------------------------------------------------------

QImage CapAsDrawn(const QImage& cap, QSize target, bool smooth) {
    // Builds the expected cap in the two ways a free-height face can draw it: a bilinear resize
    // drawn unscaled, or QPainter stretching the source into the target rectangle. The white fill
    // matches Paint's background, so translucent edges blend identically.
    QImage expected(target, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    QPainter p(&expected);
    if (smooth)
        p.drawImage(0, 0, ResizePngBilinear(cap, target.width(), target.height()).image);
    else
        p.drawImage(QRect(QPoint(0, 0), target), cap);
    return expected;
}

// At height 26 the cap is 7 wide and the drawn face is 25 rows high, one less than the widget. 26
// still falls in the 29 band, so the R29 left cap is recoloured green and scaled to 7×25. The
// smooth flag selects which drawing path must match.
TEST(FreeHeight, CapsAreResizedSmoothlyOrStretched) {
    for (bool smooth : {true, false}) {
        ButtonLook look;
        look.scheme = DGreen;
        look.smooth = smooth;
        const QImage image = Paint(QSize(100, 26), look, {});
        QImage cap = ButtonPicture("R29", ButtonPiece::LeftCap);
        RecolourPng(cap, DGreen, false, 0);
        const QImage expected = CapAsDrawn(cap, QSize(7, 25), smooth);
        for (int y = 0; y < 25; ++y)
            for (int x = 0; x < 7; ++x)
                ASSERT_EQ(image.pixel(x, y), expected.pixel(x, y)) << "smooth " << smooth << " at " << x << "," << y;
        EXPECT_EQ(image.pixel(3, 25), qRgb(255, 255, 255)) << "the bottom row stays background";
    }
}

// ---- glyph ----------------------------------------------------------------------------------

struct GlyphCase {
    int width, height;
    TButtonLayout layout;
    int x, y;  // expected top-left, x = -1 for "not drawn"
};

class GlyphPlacement : public ::testing::TestWithParam<GlyphCase> {};

// The glyph is pure green and the caption is empty, so the first green pixel in row-major order is
// the glyph's top-left corner. The outer loop stops as soon as one is found.
TEST_P(GlyphPlacement, LandsWhereTheLayoutSays) {
    const GlyphCase c = GetParam();
    QPixmap glyph(10, 10);
    glyph.fill(QColor(0, 255, 0));
    ButtonLook look;
    look.glyph = glyph;
    look.layout = c.layout;
    look.caption = "";
    const QImage image = Paint(QSize(c.width, c.height), look, {});
    const QRgb green = qRgb(0, 255, 0);
    int foundX = -1, foundY = -1;
    for (int y = 0; y < image.height() && foundX < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == green) {
                foundX = x;
                foundY = y;
                break;
            }
    EXPECT_EQ(foundX, c.x);
    if (c.x >= 0) {
        EXPECT_EQ(foundY, c.y);
    }
}

// The comments trace each expected position. y = (height − 10 − 1)/2 with ties rounded to even, so
// 9.5 → 10 and 24.5 → 24. The left inset is 15, 18 or 20 at the band heights and round(1.6 × cap
// width) at free heights, so 26 gives 11. A right glyph ends that far from the right edge. A
// bottom glyph sits at (width − 10)/2, so 45.5 → 46. A top layout draws no glyph.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GlyphPlacement,
    ::testing::Values(GlyphCase{100, 30, blGlyphLeft, 15, 10},    // (30-10-1)/2 = 9.5 -> 10
                      GlyphCase{100, 45, blGlyphLeft, 18, 17},    // 17
                      GlyphCase{100, 60, blGlyphLeft, 20, 24},    // 24.5 -> 24
                      GlyphCase{100, 26, blGlyphLeft, 11, 8},     // round(1.6 * 7) = 11, 7.5 -> 8
                      GlyphCase{100, 30, blGlyphRight, 75, 10},   // 100 - 10 - 15
                      GlyphCase{100, 40, blGlyphRight, 71, 14},   // q 12, round(19.2) = 19, 14.5 -> 14
                      GlyphCase{101, 30, blGlyphBottom, 46, 10},  // 45.5 -> 46
                      GlyphCase{100, 30, blGlyphTop, -1, -1}));

// ---- caption colour -------------------------------------------------------------------------

struct CaptionCase {
    bool lightFont, grayDis, disabled, mouseInside;
    QRgb colour;
};

class CaptionColourRule : public ::testing::TestWithParam<CaptionCase> {};

// The table sets the precedence. A disabled button with grayDis gives silver 192,192,192, whatever
// lightFont or the mouse say. A disabled button never takes the mouse colour, even without
// grayDis. Otherwise the mouse colour is used only when lightFont is set and the mouse is inside,
// and every other case keeps the font colour.
TEST_P(CaptionColourRule, PicksFontMouseOrSilver) {
    const CaptionCase c = GetParam();
    ButtonLook look;
    look.fontColour = QColor(10, 20, 30);
    look.mouseColour = QColor(255, 255, 0);
    look.lightFont = c.lightFont;
    look.grayDis = c.grayDis;
    ButtonItemState state;
    state.disabled = c.disabled;
    state.mouseInside = c.mouseInside;
    EXPECT_EQ(CaptionColour(look, state).rgb(), c.colour);
}

INSTANTIATE_TEST_SUITE_P(States, CaptionColourRule,
                         ::testing::Values(CaptionCase{true, true, false, false, qRgb(10, 20, 30)},
                                           CaptionCase{true, true, false, true, qRgb(255, 255, 0)},
                                           CaptionCase{false, true, false, true, qRgb(10, 20, 30)},
                                           CaptionCase{true, true, true, true, qRgb(192, 192, 192)},
                                           CaptionCase{true, false, true, true, qRgb(10, 20, 30)},
                                           CaptionCase{false, true, true, false, qRgb(192, 192, 192)}));

// Counts exact matches only. The widget tests pair it with a threshold of 20, so antialiased
// edges, which never match exactly, do not affect the result.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

class CaptionOnWidget : public ::testing::Test {
protected:
    // A bold 18-pixel caption of wide letters gives enough solid pixels to clear that threshold.
    // lightFont and grayDis are both on so that either the mouse colour or silver can appear.
    void SetUp() override {
        button.setText("MMMM");
        QFont font = button.font();
        font.setPixelSize(18);
        font.setBold(true);
        button.setFont(font);
        button.resize(140, 30);
        button.SetFontColor(QColor(0, 0, 255));
        button.SetLightFont(true);
        button.SetGrayDis(true);
        button.SetColorMouse(QColor(255, 255, 0));
    }
    // Enter and Leave send their events directly, so the tests need no real pointer crossing the
    // widget.
    void Enter() {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&button, &enter);
    }
    void Leave() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
    }
    TQelCardsButton button;
};

// Each transition must emit its signal exactly once, and while the caption is lit no caption pixel
// may remain blue.
TEST_F(CaptionOnWidget, LightsUpWhileTheMouseIsInside) {
    int entered = 0, left = 0;
    QObject::connect(&button, &TQelCardsButton::OnMouseEnter, [&] { ++entered; });
    QObject::connect(&button, &TQelCardsButton::OnMouseLeave, [&] { ++left; });
    const QRgb blue = qRgb(0, 0, 255), yellow = qRgb(255, 255, 0);
    EXPECT_GT(CountColour(Grab(button), blue), 20);
    Enter();
    EXPECT_TRUE(button.MouseInside());
    const QImage lit = Grab(button);
    EXPECT_GT(CountColour(lit, yellow), 20);
    EXPECT_EQ(CountColour(lit, blue), 0);
    Leave();
    EXPECT_FALSE(button.MouseInside());
    EXPECT_EQ(CountColour(Grab(button), yellow), 0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

// A leave that never arrives (the button hidden, moved or covered under a still pointer) must not
// keep the caption lit once the pointer is elsewhere.
TEST_F(CaptionOnWidget, TheLightGoesOutWhenTheLeaveWasMissed) {
    struct Case {
        const char* name;
        bool hide;           // the button is hidden while lit
        bool pointerAway;    // the pointer has moved off the button
        bool litAfter;
    };
    const Case cases[] = {{"pointer still over it", false, false, true},
                          {"pointer moved away", false, true, false},
                          {"hidden under the pointer", true, false, false}};
    // For each case the button is shown at the same spot with the real cursor over it and then
    // entered. The pointer or the visibility then changes, and RecheckMouse decides. Going dark
    // must emit OnMouseLeave once; staying lit must emit nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int left = 0;
        const auto connection = QObject::connect(&button, &TQelCardsButton::OnMouseLeave, [&] { ++left; });
        button.move(100, 100);
        button.show();
        QCursor::setPos(button.mapToGlobal(QPoint(10, 10)));
        Enter();
        ASSERT_TRUE(button.MouseInside());
        if (c.pointerAway) QCursor::setPos(button.mapToGlobal(QPoint(400, 300)));
        if (c.hide) button.hide();
        button.RecheckMouse();  // what the button's own check does while it is lit
        EXPECT_EQ(button.MouseInside(), c.litAfter);
        EXPECT_EQ(left, c.litAfter ? 0 : 1);
        // A hidden button is not grabbed, so only its state and the signal count are checked.
        if (!c.hide) {
            EXPECT_EQ(CountColour(Grab(button), qRgb(255, 255, 0)) > 20, c.litAfter);
        }
        // Disconnecting before the clean-up Leave keeps that leave out of the count. Hiding the
        // button returns it to the state the next case starts from.
        QObject::disconnect(connection);
        Leave();
        button.hide();
    }
}

// Covers the widget path of the colour rule: setEnabled(false) with grayDis on gives silver even
// after an enter event.
TEST_F(CaptionOnWidget, DisabledWritesSilverEvenUnderTheMouse) {
    button.setEnabled(false);
    Enter();
    const QImage image = Grab(button);
    EXPECT_GT(CountColour(image, qRgb(192, 192, 192)), 20);
    EXPECT_EQ(CountColour(image, qRgb(255, 255, 0)), 0);
}

// ---- pressed offset -------------------------------------------------------------------------

TEST(PressedButton, IsDrawnOnePixelDownAndRightCaptionIncluded) {
    // Both styles are tried at a band height and a free height. Every pixel of the up image,
    // except the last row and column, must reappear one pixel right and down in the down image.
    // The white caption makes sure the caption is part of what moves.
    for (bool newStyle : {false, true}) {
        for (int height : {30, 37}) {
            TQelCardsButton button("Press");
            button.resize(110, height);
            button.SetNata(newStyle);
            button.SetFontColor(Qt::white);
            const QImage up = Grab(button);
            button.setDown(true);
            const QImage down = Grab(button);
            ASSERT_NE(up, down);
            for (int y = 0; y < height - 1; ++y)
                for (int x = 0; x < 109; ++x)
                    ASSERT_EQ(down.pixel(x + 1, y + 1), up.pixel(x, y))
                        << "new style " << newStyle << " height " << height << " at " << x << "," << y;
        }
    }
}

// ---- caption fitting ------------------------------------------------------------------------

// The pixels the caption changes.
QRect CaptionInk(QSize size, ButtonLook look, const ButtonItemState& state) {
    // look is taken by value, so clearing the caption here leaves the caller's copy untouched. The
    // result is the bounding box of every pixel that differs, and it is empty when the caption
    // draws nothing.
    const QImage with = Paint(size, look, state);
    look.caption.clear();
    const QImage without = Paint(size, look, state);
    QRect ink;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    return ink;
}

// inner spans from the end of the left cap to the last middle column, and from the top to the last
// face row; a QRect built from two points includes both corners. Pressed or not, the caption's ink
// must stay inside it. A caption whose natural advance is under half the button width must keep
// its 22-pixel size, while longer ones may be shrunk by FitCaptionFont to the area CaptionArea
// gives.
TEST(CaptionFit, ALongCaptionShrinksInsideTheCapsAShortOneKeepsItsSize) {
    const struct {
        int width, height;
        const char* caption;
        bool bold;
        int margin;
    } cases[] = {
        {170, 30, "OK", false, -1},
        {170, 30, "To communicate cards", false, -1},
        {100, 30, "Bestenliste und noch mehr", true, -1},
        {90, 37, "\u30aa\u30d7\u30b7\u30e7\u30f3", false, -1},
        {120, 45, "A caption far too long for its button", false, 0},
        {60, 30, "WWWWWWWWWWWWWWWW", true, -1},
    };
    for (const auto& c : cases) {
        const QSize size(c.width, c.height);
        ButtonLook look;
        look.fontColour = Qt::black;
        look.font = QFont(QStringLiteral("DejaVu Sans"));
        look.font.setPixelSize(22);
        look.font.setBold(c.bold);
        look.caption = QString::fromUtf8(c.caption);
        look.margin = c.margin;
        const int cap = CapWidth(c.height);
        const QRect inner(QPoint(cap, 0), QPoint(c.width - cap - 2, c.height - 2));
        const QFont fitted = FitCaptionFont(look.font, look.caption, CaptionArea(size, look).size());
        const bool roomy = QFontMetrics(look.font).horizontalAdvance(look.caption) < c.width / 2;
        if (roomy) {
            EXPECT_EQ(fitted.pixelSize(), 22) << c.caption;
        }
        for (bool pressed : {false, true}) {
            ButtonItemState state;
            state.selected = pressed;
            const QRect ink = CaptionInk(size, look, state);
            EXPECT_FALSE(ink.isEmpty()) << c.caption;
            EXPECT_TRUE(inner.contains(ink)) << c.caption << (pressed ? " pressed" : "") << ": ink " << ink.x() << ","
                                             << ink.y() << " " << ink.width() << "x" << ink.height();
        }
    }
}

// Checks the same containment on a live widget: a 24-pixel caption too long for 110 pixels must
// land between the 8-pixel caps.
TEST(CaptionFit, TheWidgetDrawsTheFittedCaption) {
    TQelCardsButton button(QStringLiteral("Nimm eine Karte vom Stapel"));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    button.setFont(font);
    button.resize(110, 30);
    button.SetFontColor(Qt::white);
    const QImage with = Grab(button);
    button.setText(QString());
    const QImage without = Grab(button);
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), CapWidth(30));
    EXPECT_LE(ink.right(), 110 - CapWidth(30) - 2);
}

// ---- focus mark -----------------------------------------------------------------------------

ButtonItemState FocusedDefault(bool pressed = false) {
    // The focus mark needs both focus and the default flag. The pressed argument sets selected so
    // the mark's one-pixel shift can be tested.
    ButtonItemState s;
    s.focused = true;
    s.isDefault = true;
    s.selected = pressed;
    return s;
}

// o is the press shift. At height 30 the contour lies 7 pixels in from each side and 4 from the
// top and bottom. Its right edge is at x = 120 − 7 − 1 = 112 unpressed and 113 pressed. The pixel
// just inside the top line must differ, so the mark is an outline rather than a fill.
TEST(FocusMark, ClassicContourInsetsAtTheBandHeights) {
    struct Case {
        int height, insetX, insetY;
    };
    for (const Case c : {Case{30, 7, 4}, Case{45, 9, 5}, Case{60, 11, 6}}) {
        for (bool pressed : {false, true}) {
            ButtonLook look;
            look.scheme = DGreen;
            const QImage image = Paint(QSize(120, c.height), look, FocusedDefault(pressed), true);
            const QRgb contour = FocusContourColour(DGreen);
            const int o = pressed ? 1 : 0;
            EXPECT_EQ(image.pixel(60, o + c.insetY), contour) << c.height;
            EXPECT_EQ(image.pixel(60, c.height + o - c.insetY - 1), contour) << c.height;
            EXPECT_EQ(image.pixel(o + c.insetX, c.height / 2), contour) << c.height;
            EXPECT_EQ(image.pixel(120 + o - c.insetX - 1, c.height / 2), contour) << c.height;
            EXPECT_NE(image.pixel(60, o + c.insetY + 1), contour) << "outline only";
        }
    }
}

// Height 26 is a free height. With the comment's side inset of 6 and top inset of 4, the contour
// lies at x 6 and 100 − 6 − 1 = 93, and at y 4 and 26 − 4 − 1 = 21.
TEST(FocusMark, ClassicContourAtAFreeHeight) {
    ButtonLook look;
    const QImage image = Paint(QSize(100, 26), look, FocusedDefault(), true);
    // q = 7, g = round(5.6) = 6, b = 4
    EXPECT_EQ(image.pixel(6, 13), FocusContourColour(DRed));
    EXPECT_EQ(image.pixel(93, 13), FocusContourColour(DRed));
    EXPECT_EQ(image.pixel(50, 4), FocusContourColour(DRed));
    EXPECT_EQ(image.pixel(50, 21), FocusContourColour(DRed));
}

// Every scheme is covered. At height 30 FocusDotSize gives 4, and (30 − 4)/2 = 13 is the dots' top
// row. So y 14 with x 11 or 88 lies inside the left and right dots.
TEST(FocusMark, NewStyleDotsInTheSchemeColour) {
    for (int s = 0; s < ColorSchemeCount; ++s) {
        ButtonLook look;
        look.scheme = TColorSB(s);
        look.newStyle = true;
        const QImage image = Paint(QSize(100, 30), look, FocusedDefault(), true);
        // d = 4, top = 13, left dot from x 10, right dot ends at 90
        EXPECT_EQ(image.pixel(11, 14), FocusDotColour(TColorSB(s))) << s;
        EXPECT_EQ(image.pixel(88, 14), FocusDotColour(TColorSB(s))) << s;
    }
}

// Removing any one condition (default, focused, kontur) must leave the image equal to an unmarked
// face; only all three together change it.
TEST(FocusMark, OnlyOnTheFocusedDefaultButtonWithKontur) {
    ButtonLook look;
    const QImage plain = Paint(QSize(100, 30), look, {}, false);
    ButtonItemState notDefault = FocusedDefault();
    notDefault.isDefault = false;
    ButtonItemState notFocused = FocusedDefault();
    notFocused.focused = false;
    EXPECT_EQ(Paint(QSize(100, 30), look, notDefault, true), plain);
    EXPECT_EQ(Paint(QSize(100, 30), look, notFocused, true), plain);
    look.kontur = false;
    EXPECT_EQ(Paint(QSize(100, 30), look, FocusedDefault(), true), plain);
    look.kontur = true;
    EXPECT_NE(Paint(QSize(100, 30), look, FocusedDefault(), true), plain);
}

// ---- the widget -----------------------------------------------------------------------------

TEST(CardsButtonWidget, CreationDefaults) {
    // The grab tests that do no setup rely on these defaults, such as the 30-pixel red table and
    // the 100-pixel width.
    TQelCardsButton button;
    EXPECT_EQ(button.size(), QSize(100, 30));
    EXPECT_EQ(button.ColorSB(), DRed);
    EXPECT_EQ(button.HeightSB(), D30);
    EXPECT_EQ(button.KLightSB(), 0);
    EXPECT_TRUE(button.Kontur());
    EXPECT_TRUE(button.Smooth());
    EXPECT_FALSE(button.Nata());
    EXPECT_FALSE(button.LightFont());
    EXPECT_FALSE(button.GrayDis());
    EXPECT_EQ(button.Margin(), -1);
}

// Setting the band height resizes both the widget and its size hint, but keeps the width.
TEST(CardsButtonWidget, HeightSBSetsTheHeight) {
    TQelCardsButton button;
    button.resize(150, 30);
    const std::pair<THeightSB, int> cases[] = {{D45, 45}, {D60, 60}, {D30, 30}};
    for (auto [height, pixels] : cases) {
        button.SetHeightSB(height);
        EXPECT_EQ(button.height(), pixels);
        EXPECT_EQ(button.width(), 150);
        EXPECT_EQ(button.sizeHint().height(), pixels);
    }
}

// The double-click event stands in for the second press. Two clicks counted show it is handled as
// a press.
TEST(CardsButtonWidget, ADoubleClickIsASecondPress) {
    TQelCardsButton button;
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    const QPointF at(50, 15);
    const QPointF global = button.mapToGlobal(at);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 2);
}

// Values outside 0–100 are clamped to the nearest end.
TEST(CardsButtonWidget, KLightSBIsAPercentage) {
    TQelCardsButton button;
    button.SetKLightSB(150);
    EXPECT_EQ(button.KLightSB(), 100);
    button.SetKLightSB(-5);
    EXPECT_EQ(button.KLightSB(), 0);
}

// The callback receives the sender, the whole widget rectangle and the painter. Its small square
// surviving in the grab shows it runs after the face is drawn.
TEST(CardsButtonWidget, DrawCallbackRunsAfterTheFace) {
    TQelCardsButton button;
    int calls = 0;
    button.SetOnDrawButton([&](TQelCardsButton* sender, QPainter& p, const QRect& rect, const ButtonItemState&) {
        ++calls;
        EXPECT_EQ(sender, &button);
        EXPECT_EQ(rect, QRect(0, 0, 100, 30));
        p.fillRect(QRect(40, 10, 4, 4), QColor(1, 2, 3));
    });
    const QImage image = Grab(button);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(image.pixel(41, 11), qRgb(1, 2, 3));
}

// ApplyNewButtons sets Nata on the buttons under the given window from the source set beforehand,
// and it reads the source again on each call. The test clears the source at the end; with no
// source, NewButtonsSetting reports false.
TEST(CardsButtonWidget, ApplyNewButtonsFollowsTheSetting) {
    QWidget window;
    auto* a = new TQelCardsButton(&window);
    auto* b = new TQelCardsButton(&window);
    bool setting = true;
    SetNewButtonsSource([&] { return setting; });
    ApplyNewButtons(&window);
    EXPECT_TRUE(a->Nata());
    EXPECT_TRUE(b->Nata());
    setting = false;
    ApplyNewButtons(&window);
    EXPECT_FALSE(a->Nata());
    SetNewButtonsSource({});
    EXPECT_FALSE(NewButtonsSetting());
}

// The window must be shown and active for setFocus to take effect, and processEvents delivers the
// focus events. The default style follows focus to the other button. The contour at (50, 4), 4
// rows down as at band height 30, appears only on the focused button.
TEST(CardsButtonWidget, FocusMakesItTheDefaultAndShowsTheContour) {
    QWidget window;
    auto* first = new TQelCardsButton("One", &window);
    auto* second = new TQelCardsButton("Two", &window);
    second->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->IsDefaultStyle());
    EXPECT_FALSE(second->IsDefaultStyle());
    EXPECT_EQ(Grab(*first).pixel(50, 4), FocusContourColour(DRed));
    second->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(first->IsDefaultStyle());
    EXPECT_TRUE(second->IsDefaultStyle());
    EXPECT_NE(Grab(*first).pixel(50, 4), FocusContourColour(DRed));
}

}  // namespace
}  // namespace vardle
