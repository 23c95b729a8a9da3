#include "menu_icons.h"

#include "paint_util.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace vardle::art {
namespace {

constexpr QSize IconSize(48, 48);

QLinearGradient verticalShade(const QRectF &r, const QColor &c) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, c.lighter(140));
    g.setColorAt(1, c.darker(130));
    return g;
}

void drawDownArrow(QPainter &p, QPointF tip, double size, const QColor &colour) {
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-size * 0.6, -size * 0.55));
    arrow.lineTo(tip + QPointF(-size * 0.25, -size * 0.55));
    arrow.lineTo(tip + QPointF(-size * 0.25, -size));
    arrow.lineTo(tip + QPointF(size * 0.25, -size));
    arrow.lineTo(tip + QPointF(size * 0.25, -size * 0.55));
    arrow.lineTo(tip + QPointF(size * 0.6, -size * 0.55));
    arrow.closeSubpath();
    p.setPen(QPen(colour.darker(180), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(colour);
    p.drawPath(arrow);
}

} // namespace

QImage renderGiftIcon(const QColor &box) {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    const QColor ribbon(250, 210, 60), edge = box.darker(200);
    const QRectF body(7, 21, 34, 24), lid(4, 14, 40, 9);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(verticalShade(body, box));
    p.drawRect(body);
    p.setBrush(verticalShade(lid, box.lighter(115)));
    p.drawRect(lid);
    p.setPen(QPen(ribbon.darker(150), 1));
    p.setBrush(ribbon);
    p.drawRect(QRectF(21, 14, 6, 31));
    // The bow: two loops above the lid.
    p.drawEllipse(QRectF(11, 4, 13, 10));
    p.drawEllipse(QRectF(24, 4, 13, 10));
    p.setBrush(ribbon.darker(120));
    p.drawEllipse(QRectF(21, 8, 6, 6));
    return img;
}

QImage renderPhoneIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    const QRectF body(10, 2, 26, 44);
    p.setPen(QPen(QColor(20, 20, 28), 1.5));
    p.setBrush(verticalShade(body, QColor(70, 74, 86)));
    p.drawRoundedRect(body, 5, 5);
    const QRectF screen(13, 8, 20, 30);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(150, 220, 255));
    glass.setColorAt(1, QColor(40, 110, 190));
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRect(screen);
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(QRectF(20.5, 40, 5, 4));
    drawDownArrow(p, QPointF(36, 44), 20, QColor(70, 200, 60));
    return img;
}

QImage renderStoreIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    // Handle, then the bag, then a play triangle on it.
    p.setPen(QPen(QColor(60, 60, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(15, 4, 18, 18), 0, 180 * 16);
    const QRectF bag(6, 13, 36, 32);
    p.setPen(QPen(QColor(30, 70, 140), 1.5));
    p.setBrush(verticalShade(bag, QColor(60, 130, 220)));
    p.drawRoundedRect(bag, 4, 4);
    QPainterPath play;
    play.moveTo(18, 20);
    play.lineTo(34, 29);
    play.lineTo(18, 38);
    play.closeSubpath();
    QLinearGradient g(QPointF(18, 20), QPointF(34, 38));
    g.setColorAt(0, QColor(110, 230, 120));
    g.setColorAt(0.5, QColor(250, 210, 50));
    g.setColorAt(1, QColor(240, 70, 60));
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(play);
    return img;
}

QImage renderGlobeIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    const QRectF ball(3, 3, 42, 42);
    QRadialGradient sea(QPointF(17, 15), 34);
    sea.setColorAt(0, QColor(140, 200, 255));
    sea.setColorAt(1, QColor(20, 70, 170));
    p.setPen(QPen(QColor(10, 40, 100), 1.5));
    p.setBrush(sea);
    p.drawEllipse(ball);
    // Land masses, clipped to the ball.
    QPainterPath clip;
    clip.addEllipse(ball);
    p.setClipPath(clip);
    p.setPen(QPen(QColor(30, 100, 30), 1));
    p.setBrush(QColor(90, 180, 70));
    QPainterPath land;
    land.moveTo(8, 14);
    land.cubicTo(14, 6, 24, 8, 24, 14);
    land.cubicTo(22, 20, 16, 18, 18, 26);
    land.cubicTo(19, 32, 12, 34, 9, 28);
    land.closeSubpath();
    land.moveTo(28, 20);
    land.cubicTo(34, 16, 44, 20, 42, 28);
    land.cubicTo(40, 36, 34, 42, 30, 38);
    land.cubicTo(28, 32, 26, 26, 28, 20);
    land.closeSubpath();
    p.drawPath(land);
    // Meridians and parallels.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(14, 3, 20, 42));
    p.drawLine(QPointF(24, 3), QPointF(24, 45));
    for (double y : {14.0, 24.0, 34.0}) p.drawLine(QPointF(3, y), QPointF(45, y));
    return img;
}

QImage renderChartIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    const QColor bars[] = {QColor(220, 50, 50), QColor(240, 180, 30), QColor(60, 170, 60), QColor(50, 110, 220)};
    const double heights[] = {16, 26, 20, 36};
    for (int i = 0; i < 4; ++i) {
        const QRectF bar(6 + i * 9.5, 42 - heights[i], 8, heights[i]);
        QLinearGradient g(bar.topLeft(), bar.topRight());
        g.setColorAt(0, bars[i].lighter(140));
        g.setColorAt(1, bars[i].darker(120));
        p.setPen(QPen(bars[i].darker(200), 1));
        p.setBrush(g);
        p.drawRect(bar);
    }
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(3, 44));
    p.drawLine(QPointF(3, 44), QPointF(45, 44));
    return img;
}

QImage renderHelpIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    QRadialGradient blue(QPointF(18, 16), 32);
    blue.setColorAt(0, QColor(120, 180, 255));
    blue.setColorAt(1, QColor(10, 60, 170));
    p.setPen(QPen(QColor(5, 30, 100), 1.5));
    p.setBrush(blue);
    p.drawEllipse(QRectF(2.5, 2.5, 43, 43));
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(34);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath mark;
    mark.addText(0, 0, font, QStringLiteral("?"));
    const QRectF b = mark.boundingRect();
    mark.translate(24 - b.center().x(), 24.5 - b.center().y());
    p.setPen(QPen(QColor(5, 30, 100), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(mark);
    return img;
}

QImage renderCupIcon() {
    QImage img = blankImage(IconSize);
    QPainter p(&img);
    prepare(p);
    QLinearGradient gold(QPointF(8, 0), QPointF(40, 0));
    gold.setColorAt(0, QColor(170, 110, 10));
    gold.setColorAt(0.35, QColor(255, 236, 140));
    gold.setColorAt(1, QColor(180, 120, 10));
    const QPen edge(QColor(110, 66, 0), 1.5);
    // Handles first, so the bowl covers their ends.
    p.setPen(QPen(QColor(200, 150, 30), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 7, 14, 16), 90 * 16, 180 * 16);
    p.drawArc(QRectF(31, 7, 14, 16), -90 * 16, 180 * 16);
    QPainterPath bowl;
    bowl.moveTo(10, 4);
    bowl.lineTo(38, 4);
    bowl.cubicTo(38, 22, 32, 28, 24, 29);
    bowl.cubicTo(16, 28, 10, 22, 10, 4);
    p.setPen(edge);
    p.setBrush(gold);
    p.drawPath(bowl);
    p.drawRect(QRectF(21, 29, 6, 7));
    p.drawRoundedRect(QRectF(13, 36, 22, 5), 1.5, 1.5);
    p.drawRect(QRectF(10, 41, 28, 5));
    p.setPen(QPen(QColor(255, 250, 210), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 8), QPointF(16, 18));
    return img;
}

QImage renderLamp(const QColor &light) {
    QImage img = blankImage(QSize(24, 24));
    QPainter p(&img);
    prepare(p);
    // A soft glow, a dark metal rim and the lit glass with a highlight.
    QRadialGradient glow(QPointF(12, 12), 12);
    glow.setColorAt(0.6, QColor(light.red(), light.green(), light.blue(), 120));
    glow.setColorAt(1, QColor(light.red(), light.green(), light.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, 24, 24));
    p.setBrush(QColor(60, 60, 66));
    p.drawEllipse(QRectF(3, 3, 18, 18));
    QRadialGradient glass(QPointF(10, 9), 9);
    glass.setColorAt(0, light.lighter(170));
    glass.setColorAt(0.5, light);
    glass.setColorAt(1, light.darker(160));
    p.setBrush(glass);
    p.drawEllipse(QRectF(4.5, 4.5, 15, 15));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QRectF(7.5, 7, 4, 3));
    return img;
}

} // namespace vardle::art
