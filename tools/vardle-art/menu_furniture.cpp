#include "menu_furniture.h"

#include "paint_util.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace vardle::art {
namespace {

// Candle tops stand just under the points where the menu puts the flames' lower middle.
struct Candle {
    double x, top;
};
constexpr Candle Candles[] = {{26, 45}, {51, 31}, {76, 45}};
constexpr double CandleWidth = 11;

QLinearGradient brass(double left, double right) {
    QLinearGradient g(QPointF(left, 0), QPointF(right, 0));
    g.setColorAt(0, QColor(120, 80, 20));
    g.setColorAt(0.3, QColor(250, 220, 130));
    g.setColorAt(0.55, QColor(200, 150, 50));
    g.setColorAt(1, QColor(110, 70, 15));
    return g;
}

const QPen BrassEdge(QColor(80, 50, 10), 1.2);

void drawCandle(QPainter &p, const Candle &c, double bottom) {
    const QRectF wax(c.x - CandleWidth / 2, c.top, CandleWidth, bottom - c.top);
    QLinearGradient g(wax.topLeft(), wax.topRight());
    g.setColorAt(0, QColor(220, 210, 190));
    g.setColorAt(0.35, QColor(255, 252, 240));
    g.setColorAt(1, QColor(190, 175, 150));
    p.setPen(QPen(QColor(150, 135, 110), 1));
    p.setBrush(g);
    p.drawRoundedRect(wax, 2, 2);
    // A drop of wax running down, and the wick.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 235));
    p.drawRoundedRect(QRectF(c.x + 1, c.top + 1, 3, 9), 1.5, 1.5);
    p.setPen(QPen(QColor(40, 30, 20), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x, c.top), QPointF(c.x, c.top - 3));
}

// A cup holding a candle, its rim at `y`.
void drawCup(QPainter &p, double x, double y) {
    QPainterPath cup;
    cup.moveTo(x - 10, y);
    cup.lineTo(x + 10, y);
    cup.cubicTo(x + 9, y + 8, x + 4, y + 10, x + 3, y + 12);
    cup.lineTo(x - 3, y + 12);
    cup.cubicTo(x - 4, y + 10, x - 9, y + 8, x - 10, y);
    p.setPen(BrassEdge);
    p.setBrush(brass(x - 10, x + 10));
    p.drawPath(cup);
    p.drawRoundedRect(QRectF(x - 11, y - 2, 22, 4), 2, 2);
}

void drawCandlestickBody(QPainter &p) {
    // Two arms curving from the stem up to the side cups.
    QPainterPath arms;
    arms.moveTo(51, 120);
    arms.cubicTo(30, 122, 26, 118, 26, 108);
    arms.moveTo(51, 120);
    arms.cubicTo(72, 122, 76, 118, 76, 108);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 50, 10), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arms);
    p.setPen(QPen(QColor(215, 170, 70), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arms);
    // Stem with knots, and a wide round foot.
    p.setPen(BrassEdge);
    p.setBrush(brass(46, 56));
    p.drawRect(QRectF(47, 96, 8, 86));
    for (double y : {118.0, 150.0}) {
        p.setBrush(brass(42, 60));
        p.drawEllipse(QRectF(43, y - 5, 16, 10));
    }
    QPainterPath foot;
    foot.moveTo(46, 176);
    foot.cubicTo(40, 186, 22, 188, 18, 194);
    foot.lineTo(84, 194);
    foot.cubicTo(80, 188, 62, 186, 56, 176);
    foot.closeSubpath();
    p.setBrush(brass(18, 84));
    p.drawPath(foot);
    p.drawRoundedRect(QRectF(15, 193, 72, 5), 2, 2);
}

QPainterPath flameShape(double height, double sway, double width) {
    // Base at the bottom middle of the 20 x 30 picture; the tip leans by `sway`.
    const QPointF base(10, 28.5), tip(10 + sway, 28.5 - height);
    QPainterPath f;
    f.moveTo(tip);
    f.cubicTo(tip + QPointF(width * 0.2, height * 0.35), base + QPointF(width * 0.75, -height * 0.25),
              base + QPointF(width * 0.35, 0));
    f.cubicTo(base + QPointF(width * 0.1, 1.2), base + QPointF(-width * 0.1, 1.2), base + QPointF(-width * 0.35, 0));
    f.cubicTo(base + QPointF(-width * 0.75, -height * 0.25), tip + QPointF(-width * 0.2, height * 0.35), tip);
    return f;
}

// Pixels at least half covered take their colour in full, the rest the ground: keying the ground
// out then leaves no green fringe.
QImage onKeyedGround(const QImage &drawn) {
    QImage out = drawn.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xFF000000u) : FlameGround.rgb();
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage renderCandlestick(bool mirrored) {
    QImage img = blankImage(QSize(100, 200));
    QPainter p(&img);
    prepare(p);
    drawCandlestickBody(p);
    drawCup(p, 51, 90);
    drawCup(p, 26, 104);
    drawCup(p, 76, 104);
    drawCandle(p, Candles[0], 103);
    drawCandle(p, Candles[1], 89);
    drawCandle(p, Candles[2], 103);
    p.end();
    // Mirrored about the middle candle, so the flames' points stay the same for both.
    if (!mirrored) return img;
    QImage turned = img.mirrored(true, false);
    QImage shifted = blankImage(img.size());
    QPainter q(&shifted);
    q.drawImage(QPointF(2 * 51 - 100, 0), turned);
    return shifted;
}

QImage renderFlame(int frame) {
    const double heights[FlameFrames] = {24, 26.5, 23, 27.5, 25, 22.5};
    const double sways[FlameFrames] = {0, 1.5, -1.2, 0.6, -1.8, 1.0};
    const double widths[FlameFrames] = {9, 8.5, 9.5, 8, 9, 10};
    const int i = ((frame % FlameFrames) + FlameFrames) % FlameFrames;
    QImage img = blankImage(QSize(20, 30));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    QRadialGradient outer(QPointF(10, 24), heights[i]);
    outer.setColorAt(0, QColor(255, 230, 120));
    outer.setColorAt(0.6, QColor(255, 150, 30));
    outer.setColorAt(1, QColor(220, 70, 10));
    p.setBrush(outer);
    p.drawPath(flameShape(heights[i], sways[i], widths[i]));
    QRadialGradient inner(QPointF(10, 25), heights[i] * 0.55);
    inner.setColorAt(0, QColor(255, 255, 245));
    inner.setColorAt(1, QColor(255, 240, 150));
    p.setBrush(inner);
    p.drawPath(flameShape(heights[i] * 0.55, sways[i] * 0.5, widths[i] * 0.5));
    p.setBrush(QColor(90, 110, 220));
    p.drawEllipse(QRectF(8.3, 26.5, 3.4, 2.5));
    p.end();
    return onKeyedGround(img);
}

QImage renderShelf() {
    QImage img = blankImage(QSize(220, 54));
    QPainter p(&img);
    prepare(p);
    const QPen edge(QColor(60, 30, 10), 1);
    // Brackets below the plank.
    for (double x : {34.0, 186.0}) {
        QPainterPath bracket;
        bracket.moveTo(x - 6, 22);
        bracket.lineTo(x + 6, 22);
        bracket.lineTo(x + 6, 26);
        bracket.cubicTo(x + 2, 34, x + 1, 44, x + 2, 52);
        bracket.lineTo(x - 2, 52);
        bracket.cubicTo(x - 1, 44, x - 2, 34, x - 6, 26);
        bracket.closeSubpath();
        p.setPen(edge);
        p.setBrush(brass(x - 6, x + 6));
        p.drawPath(bracket);
    }
    // The plank's top, seen from above, then its front edge.
    QPainterPath top;
    top.moveTo(8, 2);
    top.lineTo(212, 2);
    top.lineTo(219, 12);
    top.lineTo(1, 12);
    top.closeSubpath();
    QLinearGradient wood(QPointF(0, 2), QPointF(0, 12));
    wood.setColorAt(0, QColor(190, 130, 70));
    wood.setColorAt(1, QColor(160, 100, 50));
    p.setPen(edge);
    p.setBrush(wood);
    p.drawPath(top);
    const QRectF front(1, 12, 218, 11);
    QLinearGradient face(front.topLeft(), front.bottomLeft());
    face.setColorAt(0, QColor(140, 80, 35));
    face.setColorAt(1, QColor(90, 50, 20));
    p.setBrush(face);
    p.drawRect(front);
    // A few grain lines.
    p.setPen(QPen(QColor(120, 70, 30, 120), 0.8));
    for (double y : {5.0, 8.5}) p.drawLine(QPointF(20, y), QPointF(200, y));
    p.drawLine(QPointF(10, 16), QPointF(210, 17));
    return img;
}

namespace {

const QRectF RadioDial(86, 12, 50, 24);
const QPointF RadioLamp(111, 46);
constexpr double RadioLampRadius = 5;

} // namespace

QImage renderRadio() {
    QImage img = blankImage(QSize(146, 70));
    QPainter p(&img);
    prepare(p);
    QPainterPath cabinet;
    cabinet.addRoundedRect(QRectF(2, 2, 142, 64), 12, 12);
    QLinearGradient wood(QPointF(0, 2), QPointF(0, 66));
    wood.setColorAt(0, QColor(170, 100, 45));
    wood.setColorAt(1, QColor(100, 52, 20));
    p.setPen(QPen(QColor(50, 24, 8), 1.5));
    p.setBrush(wood);
    p.drawPath(cabinet);
    // Feet.
    p.setBrush(QColor(40, 20, 8));
    p.drawRect(QRectF(14, 65, 12, 4));
    p.drawRect(QRectF(120, 65, 12, 4));
    // Speaker cloth behind slats.
    const QRectF grille(12, 10, 64, 48);
    p.setBrush(QColor(200, 170, 110));
    p.setPen(QPen(QColor(60, 30, 10), 1.5));
    p.drawRoundedRect(grille, 6, 6);
    p.setPen(QPen(QColor(110, 60, 25), 3));
    for (double x = 20; x < 72; x += 8) p.drawLine(QPointF(x, 12), QPointF(x, 56));
    // Dial window with its scale and needle.
    QLinearGradient glass(RadioDial.topLeft(), RadioDial.bottomLeft());
    glass.setColorAt(0, QColor(255, 245, 200));
    glass.setColorAt(1, QColor(220, 200, 140));
    p.setPen(QPen(QColor(60, 30, 10), 1.5));
    p.setBrush(glass);
    p.drawRoundedRect(RadioDial, 3, 3);
    p.setPen(QPen(QColor(80, 60, 40), 1));
    for (int i = 0; i <= 10; ++i) {
        const double x = RadioDial.left() + 5 + i * 4;
        p.drawLine(QPointF(x, RadioDial.top() + 4), QPointF(x, RadioDial.top() + (i % 5 == 0 ? 12 : 9)));
    }
    p.setPen(QPen(QColor(200, 30, 20), 1.5));
    p.drawLine(QPointF(RadioDial.left() + 30, RadioDial.top() + 3), QPointF(RadioDial.left() + 30, RadioDial.bottom() - 3));
    // Lamp socket and two knobs.
    p.setPen(QPen(QColor(40, 20, 8), 1));
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(RadioLamp, RadioLampRadius + 1.5, RadioLampRadius + 1.5);
    for (double x : {94.0, 128.0}) {
        QRadialGradient knob(QPointF(x - 2, 48), 8);
        knob.setColorAt(0, QColor(240, 230, 210));
        knob.setColorAt(1, QColor(120, 100, 80));
        p.setBrush(knob);
        p.drawEllipse(QPointF(x, 50), 6.5, 6.5);
    }
    return img;
}

QImage renderRadioStatus(RadioStatus status) {
    struct Look {
        QColor dial, lamp;
        bool glow;
    };
    const Look look = status == RadioStatus::On    ? Look{QColor(90, 255, 110, 110), QColor(60, 240, 80), true}
                      : status == RadioStatus::Off ? Look{QColor(120, 0, 0, 70), QColor(220, 30, 20), false}
                                                   : Look{QColor(20, 20, 20, 150), QColor(40, 40, 40), false};
    QImage img = blankImage(QSize(146, 70));
    QPainter p(&img);
    prepare(p);
    p.setPen(Qt::NoPen);
    p.setBrush(look.dial);
    p.drawRoundedRect(RadioDial.adjusted(1, 1, -1, -1), 2.5, 2.5);
    if (look.glow) {
        QRadialGradient glow(RadioLamp, RadioLampRadius * 2.2);
        glow.setColorAt(0.4, QColor(look.lamp.red(), look.lamp.green(), look.lamp.blue(), 150));
        glow.setColorAt(1, QColor(look.lamp.red(), look.lamp.green(), look.lamp.blue(), 0));
        p.setBrush(glow);
        p.drawEllipse(RadioLamp, RadioLampRadius * 2.2, RadioLampRadius * 2.2);
    }
    QRadialGradient lamp(RadioLamp - QPointF(1.5, 1.5), RadioLampRadius * 1.4);
    lamp.setColorAt(0, look.lamp.lighter(160));
    lamp.setColorAt(1, look.lamp.darker(140));
    p.setBrush(lamp);
    p.drawEllipse(RadioLamp, RadioLampRadius, RadioLampRadius);
    return img;
}

QImage renderNewspaper() {
    QImage img = blankImage(QSize(72, 54));
    QPainter p(&img);
    prepare(p);
    // Two layers of paper, the front one folded at its left.
    p.translate(36, 27);
    p.rotate(-6);
    p.translate(-36, -27);
    p.setPen(QPen(QColor(110, 110, 100), 1));
    p.setBrush(QColor(215, 212, 196));
    p.drawRect(QRectF(10, 6, 56, 42));
    QLinearGradient paper(QPointF(6, 0), QPointF(64, 0));
    paper.setColorAt(0, QColor(200, 198, 185));
    paper.setColorAt(0.12, QColor(250, 248, 238));
    paper.setColorAt(1, QColor(236, 233, 220));
    p.setBrush(paper);
    p.drawRect(QRectF(6, 3, 58, 44));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(12, 7, 46, 6));        // the masthead
    p.setBrush(QColor(120, 140, 170));
    p.drawRect(QRectF(12, 17, 18, 14));      // a picture
    p.setBrush(QColor(90, 90, 90));
    for (int row = 0; row < 5; ++row) p.drawRect(QRectF(33, 17.5 + row * 3.2, 25, 1.4));
    for (int row = 0; row < 4; ++row) p.drawRect(QRectF(12, 34 + row * 3.2, 46, 1.4));
    return img;
}

QImage renderChatBubbles() {
    QImage img = blankImage(QSize(72, 54));
    QPainter p(&img);
    prepare(p);
    auto bubble = [&p](const QRectF &r, QPointF tailBase, QPointF tailTip, const QColor &fill) {
        QPainterPath path;
        path.addRoundedRect(r, 9, 9);
        QPainterPath tail;
        tail.moveTo(tailBase - QPointF(5, 0));
        tail.lineTo(tailTip);
        tail.lineTo(tailBase + QPointF(5, 0));
        tail.closeSubpath();
        path = path.united(tail);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, fill.lighter(130));
        g.setColorAt(1, fill);
        p.setPen(QPen(fill.darker(220), 1.5));
        p.setBrush(g);
        p.drawPath(path);
    };
    bubble(QRectF(2, 3, 44, 28), QPointF(14, 30), QPointF(8, 40), QColor(90, 150, 230));
    bubble(QRectF(24, 18, 44, 26), QPointF(56, 43), QPointF(63, 52), QColor(240, 200, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(14 + i * 10, 16), 2.6, 2.6);
    p.setBrush(QColor(110, 70, 10));
    for (int row = 0; row < 2; ++row) p.drawRect(QRectF(32, 25 + row * 7, 28 - row * 8, 2.2));
    return img;
}

} // namespace vardle::art
