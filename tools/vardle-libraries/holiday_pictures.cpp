// The holidays' pictures: 60 x 100 each on a transparent ground (the menu shows them over the
// table's own background).
#include "calendar_drawing.h"

#include <QFont>
#include <QtMath>

namespace vardle::libraries {
namespace {

const QColor Gold(250, 200, 40), GoldEdge(170, 110, 10), Brown(120, 75, 30), Leaf(40, 140, 50), LeafEdge(20, 85, 30);

QPainterPath Path(QPointF start) { return QPainterPath(start); }

QPainterPath Segment(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath Quad(QPointF a, QPointF control, QPointF b) {
    QPainterPath path(a);
    path.quadTo(control, b);
    return path;
}

QPainterPath Curve(QPointF a, QPointF c1, QPointF c2, QPointF b) {
    QPainterPath path(a);
    path.cubicTo(c1, c2, b);
    return path;
}

QRadialGradient Glow(QPointF centre, qreal radius, const QColor& colour) {
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    QColor clear = colour;
    clear.setAlpha(0);
    glow.setColorAt(1, clear);
    return glow;
}

QLinearGradient Shaded(QPointF from, QPointF to, const QColor& light, const QColor& dark) {
    QLinearGradient g(from, to);
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    return g;
}

// Text as a shape, so it takes a fill and an outline like the rest.
QPainterPath TextPath(const QString& text, const QRectF& box, int pixelSize, const QString& family = QStringLiteral("DejaVu Sans")) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    return path.translated(box.center() - bounds.center());
}

void NewYear(QPainter& p) {
    Kit kit{p, Ink(QColor(15, 70, 25), 1)};
    kit.Box({26, 82, 8, 10}, Brown);
    const QPointF tiers[3][3] = {{{30, 38}, {5, 86}, {55, 86}}, {{30, 22}, {11, 60}, {49, 60}}, {{30, 8}, {17, 38}, {43, 38}}};
    for (const auto& t : tiers) {
        kit.outline = Ink(QColor(15, 70, 25), 1);
        kit.Poly({t[0], t[1], t[2]}, Shaded({0, t[0].y()}, {0, t[1].y()}, QColor(60, 170, 80), QColor(20, 110, 45)));
        // Snow along the tier's lower edge.
        const qreal y = t[1].y(), half = (t[2].x() - t[1].x()) / 2;
        QPainterPath snow(t[1]);
        for (int i = 1; i <= 4; ++i) snow.quadTo({t[1].x() + half * (i - 0.5) / 2, y - 4}, {t[1].x() + half * i / 2, y});
        snow.closeSubpath();
        kit.outline = Ink(QColor(170, 190, 210), 0.5);
        kit.Fill(snow, QColor(250, 252, 255));
    }
    kit.Stroke(Curve({16, 52}, {24, 58}, {36, 58}, {45, 51}) , QColor(255, 215, 60), 1.2);
    kit.outline = Ink(QColor(60, 40, 40), 0.6);
    const struct { QPointF at; QColor colour; } balls[] = {{{24, 31}, {220, 30, 40}}, {{36, 33}, {40, 90, 220}}, {{19, 50}, {250, 190, 30}},
                                                           {{40, 54}, {220, 30, 40}}, {{30, 65}, {40, 90, 220}}, {{14, 78}, {220, 30, 40}},
                                                           {{45, 79}, {250, 190, 30}}, {{29, 46}, {240, 110, 190}}};
    for (const auto& b : balls) kit.Oval(b.at, 2.7, 2.7, b.colour);
    kit.outline = Ink(GoldEdge, 0.8);
    kit.Fill(StarPath({30, 8}, 7, 3, 5), Gold);
    kit.outline = Ink(QColor(90, 20, 20), 0.8);
    kit.Box({4, 86, 14, 10}, QColor(210, 40, 50), 1);
    kit.Box({42, 84, 14, 12}, QColor(40, 110, 200), 1);
    for (qreal x : {11.0, 49.0}) kit.Line({x, 84}, {x, 96}, Gold, 1.5);
}

void Christmas(QPainter& p) {
    Kit kit{p};
    kit.Oval({30, 26}, 26, 26, Glow({30, 26}, 26, QColor(255, 235, 140, 200)));
    QPolygonF star;
    const qreal outer[8] = {16, 7, 16, 7, 24, 7, 16, 7};  // up, right, down (the long tail), left
    for (int i = 0; i < 16; ++i) {
        const qreal angle = -M_PI / 2 + i * M_PI / 8;
        const qreal r = i % 2 ? 3.2 : outer[i / 2];
        star << QPointF(30 + r * std::cos(angle), 26 + r * std::sin(angle));
    }
    QPainterPath starPath;
    starPath.addPolygon(star);
    starPath.closeSubpath();
    kit.outline = Ink(GoldEdge, 0.8);
    kit.Fill(starPath, Shaded({30, 6}, {30, 50}, QColor(255, 245, 170), Gold));
    // A candle in fir sprigs with holly berries.
    kit.outline = Ink(QColor(150, 120, 80), 0.7);
    kit.Box({25.5, 62, 9, 22}, Shaded({25, 0}, {35, 0}, QColor(255, 250, 235), QColor(225, 210, 180)), 1);
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({30, 56.5}, 3.2, 5.5, Glow({30, 57}, 6, QColor(255, 160, 20)));
    kit.Oval({30, 57}, 1.8, 3.8, QColor(255, 220, 80));
    kit.Line({30, 62}, {30, 59.5}, QColor(60, 40, 20), 0.8);
    for (qreal side : {-1.0, 1.0}) {
        const QPointF root(30, 88), tip(30 + side * 27, 74);
        kit.Line(root, tip, QColor(90, 60, 30), 1.2);
        for (int i = 1; i <= 8; ++i) {
            const QPointF at = root + (tip - root) * (i / 9.0);
            kit.Line(at, at + QPointF(side * 2, -5), Leaf, 1.3);
            kit.Line(at, at + QPointF(side * 4, 3), LeafEdge, 1.3);
        }
    }
    kit.outline = Ink(QColor(110, 0, 0), 0.6);
    for (const QPointF& at : {QPointF(27, 87), QPointF(33, 87), QPointF(30, 91)}) kit.Oval(at, 2.6, 2.6, QColor(210, 20, 30));
}

void Knowledge(QPainter& p) {
    Kit kit{p, Ink(QColor(70, 50, 40), 0.9)};
    kit.Poly({{3, 62}, {57, 62}, {57, 92}, {3, 92}}, QColor(140, 30, 40));
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath page = Path({30, 64});
        page.cubicTo({30 + side * 10, 58}, {30 + side * 20, 58}, {30 + side * 25, 60});
        page.lineTo(30 + side * 25, 88);
        page.cubicTo({30 + side * 20, 86}, {30 + side * 10, 86}, {30, 91});
        page.closeSubpath();
        kit.Fill(page, QColor(252, 249, 236));
        for (int line = 0; line < 5; ++line)
            kit.Line({30 + side * 5, 68.0 + line * 4}, {30 + side * 21, 66.5 + line * 4}, QColor(160, 160, 170), 0.7);
    }
    kit.outline = Ink(QColor(10, 10, 20), 0.8);
    QPainterPath cap = Path({14, 28});
    cap.lineTo(46, 28);
    cap.lineTo(44, 43);
    cap.cubicTo({38, 47}, {22, 47}, {16, 43});
    cap.closeSubpath();
    kit.Fill(cap, QColor(40, 40, 55));
    kit.Poly({{2, 24}, {30, 13}, {58, 24}, {30, 35}}, Shaded({30, 13}, {30, 35}, QColor(80, 80, 100), QColor(25, 25, 35)));
    kit.Stroke(Curve({30, 24}, {40, 25}, {48, 25}, {50, 30}), Gold, 1.4);
    kit.Line({50, 30}, {50, 44}, Gold, 1.4);
    kit.outline = Ink(GoldEdge, 0.6);
    kit.Poly({{48, 43}, {52, 43}, {53.5, 52}, {46.5, 52}}, Gold);
    kit.Oval({30, 24}, 2, 1.4, Gold);
}

void Order(QPainter& p) {
    Kit kit{p, Ink(QColor(90, 10, 10), 0.8)};
    kit.Poly({{17, 4}, {43, 4}, {43, 20}, {30, 28}, {17, 20}}, QColor(175, 25, 30));
    p.fillRect(QRectF(27, 4.4, 6, 19), QColor(120, 10, 20));
    kit.outline = Ink(QColor(120, 90, 20), 0.8);
    kit.Oval({30, 31}, 2.6, 2.6, Qt::NoBrush);
    // Gold rays in five bundles, the red star over them and the centre.
    kit.outline = Ink(GoldEdge, 0.7);
    kit.Fill(StarPath({30, 63}, 27, 13, 5), Shaded({10, 40}, {50, 90}, QColor(255, 235, 130), QColor(210, 150, 20)));
    for (int i = 0; i < 40; ++i) {
        const qreal a = -M_PI / 2 + i * 2 * M_PI / 40;
        kit.Line({30 + 9 * std::cos(a), 63 + 9 * std::sin(a)}, {30 + 15 * std::cos(a), 63 + 15 * std::sin(a)}, QColor(200, 140, 20, 160), 0.5);
    }
    kit.outline = Ink(QColor(110, 0, 0), 0.8);
    kit.Fill(StarPath({30, 63}, 19, 7.5, 5), Shaded({20, 45}, {40, 80}, QColor(240, 60, 60), QColor(170, 0, 10)));
    kit.outline = Ink(GoldEdge, 0.8);
    kit.Oval({30, 63.5}, 6.5, 6.5, Shaded({25, 58}, {35, 69}, QColor(255, 240, 160), QColor(220, 160, 30)));
    kit.Fill(StarPath({30, 63.5}, 4, 1.6, 5), QColor(200, 20, 30));
}

void Love(QPainter& p) {
    Kit kit{p, Ink(QColor(110, 0, 20), 1)};
    kit.Line({8, 84}, {52, 28}, QColor(140, 90, 40), 2);
    kit.Fill(HeartPath({6, 30, 48, 44}), Shaded({10, 30}, {50, 74}, QColor(245, 70, 90), QColor(180, 0, 30)));
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({18, 42}, 5, 3, QColor(255, 255, 255, 140), -40);
    kit.outline = Ink(QColor(80, 60, 60), 0.7);
    kit.Poly({{55, 24}, {50.5, 33}, {47, 29}}, QColor(190, 190, 200));
    kit.outline = Ink(QColor(120, 0, 30), 0.6);
    kit.Poly({{9, 83}, {3, 83}, {1, 89}, {6, 87}}, QColor(240, 80, 110));
    kit.Poly({{9, 83}, {9, 90}, {4, 93}, {5, 86}}, QColor(200, 40, 70));
    kit.outline = Ink(QColor(150, 30, 70), 0.8);
    kit.Fill(HeartPath({38, 4, 16, 14}), QColor(250, 140, 180));
    kit.Fill(HeartPath({6, 8, 11, 10}), QColor(250, 170, 200));
}

// Clears a swallowtail notch into a ribbon's end, `along` pointing into the ribbon.
void Notch(QPainter& p, QPointF end, QPointF along, qreal width) {
    const qreal length = std::hypot(along.x(), along.y());
    const QPointF d = along / length, side(-d.y(), d.x());
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    Kit{p}.Poly({end + d * width * 0.45, end + side * width - d, end - side * width - d}, Qt::black);
    p.restore();
}

void StGeorgeRibbon(QPainter& p) {
    auto ribbon = [&](const QPainterPath& path) {
        const struct { qreal width; QColor colour; } layers[] = {{13, QColor(245, 140, 20)}, {11.6, QColor(20, 20, 20)},
                                                                 {7, QColor(245, 140, 20)},  {2.4, QColor(20, 20, 20)}};
        for (const auto& l : layers) {
            p.setPen(QPen(l.colour, l.width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    };
    QPainterPath loop = Path({14, 95});
    loop.lineTo(36, 46);
    loop.cubicTo({44, 28}, {43, 9}, {30, 9});
    loop.cubicTo({17, 9}, {16, 28}, {24, 46});
    ribbon(loop);
    ribbon(Segment({24, 46}, {46, 95}));
    Notch(p, {14, 95}, {22, -49}, 6.5);
    Notch(p, {46, 95}, {-22, -49}, 6.5);
}

void Tulip(const Kit& kit, QPointF c, const QColor& colour) {
    QPainterPath head(QPointF(-7, -6));
    head.lineTo(-3.5, -1.5);
    head.lineTo(0, -8);
    head.lineTo(3.5, -1.5);
    head.lineTo(7, -6);
    head.cubicTo({7.5, 6}, {3, 9}, {0, 9});
    head.cubicTo({-3, 9}, {-7.5, 6}, {-7, -6});
    head.closeSubpath();
    QTransform place;
    place.translate(c.x(), c.y());
    place.scale(1.35, 1.35);
    kit.Fill(place.map(head), Shaded(c + QPointF(-9, 0), c + QPointF(9, 0), colour.lighter(130), colour));
    kit.Line(c + QPointF(0, -1), c + QPointF(0, 10), colour.darker(125), 0.8);
}

void WomensDay(QPainter& p) {
    Kit kit{p, Ink(LeafEdge, 0.8)};
    const QPointF tie(30, 74);
    const struct { QPointF head; QColor colour; } tulips[] = {{{14, 30}, {240, 110, 160}}, {{46, 32}, {250, 200, 30}}, {{30, 19}, {225, 30, 50}}};
    QPainterPath leftLeaf = Path({28, 92});
    leftLeaf.cubicTo({16, 70}, {6, 58}, {4, 44});
    leftLeaf.cubicTo({14, 56}, {24, 68}, {31, 80});
    kit.Fill(leftLeaf, Leaf);
    QPainterPath rightLeaf = Path({32, 92});
    rightLeaf.cubicTo({44, 72}, {54, 62}, {57, 50});
    rightLeaf.cubicTo({46, 60}, {36, 70}, {29, 80});
    kit.Fill(rightLeaf, Leaf);
    for (const auto& t : tulips) kit.Stroke(Quad(t.head + QPointF(0, 8), {t.head.x(), 60}, tie), QColor(50, 150, 60), 2);
    for (const QPointF& end : {QPointF(26, 96), QPointF(30, 97), QPointF(34, 96)}) kit.Line(tie, end, QColor(50, 150, 60), 2);
    kit.outline = Ink(QColor(110, 0, 30), 0.8);
    for (const auto& t : tulips) Tulip(kit, t.head, t.colour);
    // The bow with an "8" on its knot.
    kit.outline = Ink(QColor(100, 20, 90), 0.8);
    const QColor bow(190, 60, 170);
    kit.Poly({tie, {19, 70}, {18, 79}}, bow);
    kit.Poly({tie, {41, 70}, {42, 79}}, bow);
    kit.Poly({tie, {22, 90}, {26, 91}}, bow);
    kit.Poly({tie, {38, 90}, {34, 91}}, bow);
    kit.Oval(tie, 4.5, 5, bow.lighter(120));
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(TextPath(QStringLiteral("8"), QRectF(25, 69, 10, 10), 9), QColor(255, 240, 250));
}

void Shamrock(QPainter& p) {
    Kit kit{p, Ink(LeafEdge, 1)};
    const QPointF centre(30, 42);
    kit.Stroke(Curve(centre, {32, 60}, {38, 78}, {44, 92}), QColor(50, 130, 50), 3);
    for (qreal angle : {0.0, 120.0, -120.0}) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(angle);
        QPainterPath leaf = turn.map(HeartPath({-13, -26, 26, 26}));
        kit.Fill(leaf, Shaded(turn.map(QPointF(0, -26)), centre, QColor(90, 190, 80), QColor(30, 130, 45)));
        kit.Line(centre, turn.map(QPointF(0, -18)), QColor(150, 220, 130), 0.9);
    }
}

void FoolsDay(QPainter& p) {
    Kit kit{p, Ink(QColor(60, 20, 40), 0.9)};
    QPainterPath left = Path({12, 76});
    left.cubicTo({10, 58}, {4, 46}, {5, 33});
    left.cubicTo({14, 44}, {22, 56}, {27, 74});
    kit.Fill(left, Shaded({5, 30}, {25, 76}, QColor(240, 70, 70), QColor(180, 20, 30)));
    QPainterPath right = Path({48, 76});
    right.cubicTo({50, 58}, {56, 46}, {55, 33});
    right.cubicTo({46, 44}, {38, 56}, {33, 74});
    kit.Fill(right, Shaded({55, 30}, {35, 76}, QColor(90, 200, 90), QColor(30, 130, 50)));
    QPainterPath middle = Path({17, 76});
    middle.cubicTo({19, 50}, {25, 30}, {30, 12});
    middle.cubicTo({35, 30}, {41, 50}, {43, 76});
    middle.closeSubpath();
    kit.Fill(middle, Shaded({22, 20}, {40, 76}, QColor(255, 225, 80), QColor(225, 160, 10)));
    kit.Box({9, 72, 42, 12}, QColor(120, 40, 160), 3);
    kit.outline = Ink(QColor(70, 20, 90), 0.6);
    for (int i = 0; i < 5; ++i) {
        const qreal x = 13 + i * 8.5;
        kit.Poly({{x, 73}, {x + 3, 78}, {x, 83}, {x - 3, 78}}, i % 2 ? QColor(255, 215, 60) : QColor(240, 240, 255));
    }
    kit.outline = Ink(GoldEdge, 0.8);
    for (const QPointF& tip : {QPointF(5, 31), QPointF(55, 31), QPointF(30, 10)}) {
        kit.Oval(tip, 4.2, 4.2, Shaded(tip - QPointF(3, 3), tip + QPointF(3, 3), QColor(255, 245, 170), QColor(220, 160, 20)));
        kit.Line(tip + QPointF(-1.5, 1.2), tip + QPointF(1.5, 1.2), QColor(120, 70, 0), 0.8);
    }
}

void LabourDay(QPainter& p) {
    Kit kit{p, Ink(QColor(70, 40, 40), 0.9)};
    const QPointF knot(30, 84);
    const struct { QPointF at; QColor colour; qreal tilt; } balloons[] = {
        {{16, 34}, {250, 200, 40}, -15}, {{44, 32}, {60, 120, 220}, 15}, {{30, 24}, {220, 30, 40}, 0}};
    for (const auto& b : balloons) kit.Stroke(Quad(b.at + QPointF(0, 14), {b.at.x(), 70}, knot), QColor(110, 110, 110), 0.7);
    kit.Line(knot, {28, 97}, QColor(110, 110, 110), 0.7);
    for (const auto& b : balloons) {
        kit.Oval(b.at, 10, 13, Shaded(b.at - QPointF(8, 10), b.at + QPointF(8, 12), b.colour.lighter(140), b.colour), b.tilt);
        kit.Poly({b.at + QPointF(0, 12.5), b.at + QPointF(-2, 15.5), b.at + QPointF(2, 15.5)}, b.colour);
        QPen none(Qt::NoPen);
        Kit{p, none}.Oval(b.at + QPointF(-4, -5), 2, 3.5, QColor(255, 255, 255, 150), -25);
    }
    kit.outline = Ink(QColor(130, 0, 0), 0.6);
    kit.Fill(TextPath(QStringLiteral("1"), QRectF(24, 16, 12, 16), 17), QColor(255, 250, 240));
    kit.outline = Ink(QColor(90, 0, 40), 0.6);
    kit.Poly({knot, {24, 80}, {24, 88}}, QColor(220, 30, 40));
    kit.Poly({knot, {36, 80}, {36, 88}}, QColor(220, 30, 40));
}

void Rattle(QPainter& p) {
    Kit kit{p, Ink(QColor(120, 40, 80), 1)};
    QPainterPath ring;
    ring.addEllipse(QPointF(30, 80), 13, 13);
    ring.addEllipse(QPointF(30, 80), 8, 8);
    kit.Fill(ring, Shaded({17, 67}, {43, 93}, QColor(255, 160, 200), QColor(220, 80, 150)));
    kit.Box({26.5, 44, 7, 24}, Shaded({26, 0}, {34, 0}, QColor(255, 250, 200), QColor(230, 200, 80)), 2);
    QRadialGradient head(QPointF(24, 22), 24);
    head.setColorAt(0, QColor(200, 230, 255));
    head.setColorAt(1, QColor(70, 140, 230));
    kit.Oval({30, 30}, 19, 19, head);
    kit.outline = Ink(QColor(150, 100, 0), 0.7);
    kit.Box({11.5, 27, 37, 6}, QColor(255, 215, 60), 3);
    kit.outline = Ink(QColor(150, 30, 60), 0.6);
    for (const QPointF& dot : {QPointF(22, 18), QPointF(38, 18), QPointF(30, 13), QPointF(22, 41), QPointF(38, 41), QPointF(30, 45)})
        kit.Oval(dot, 2.2, 2.2, QColor(245, 90, 140));
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({22, 20}, 4, 2.5, QColor(255, 255, 255, 160), -35);
    kit.outline = Ink(QColor(150, 100, 0), 0.6);
    kit.Oval({30, 64}, 6, 2.5, QColor(255, 215, 60));
}

QPainterPath NoteHead(QPointF c) {
    QPainterPath head;
    head.addEllipse(QPointF(0, 0), 4.6, 3.3);
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(-25);
    return turn.map(head);
}

void Music(QPainter& p) {
    Kit kit{p};
    for (int i = 0; i < 5; ++i) {
        const qreal y = 40 + i * 6;
        kit.Stroke(Curve({2, y + 3}, {20, y - 4}, {40, y + 8}, {58, y}), QColor(120, 120, 150), 0.9);
    }
    const QColor ink(25, 30, 90);
    kit.Fill(NoteHead({13, 64}), ink);
    kit.Fill(NoteHead({30, 56}), ink);
    kit.Line({17, 63}, {17, 30}, ink, 1.6);
    kit.Line({34, 55}, {34, 22}, ink, 1.6);
    kit.Poly({{16.2, 30}, {34.8, 21}, {34.8, 27}, {16.2, 36}}, ink);
    const QColor red(200, 30, 50);
    kit.Fill(NoteHead({45, 82}), red);
    kit.Line({49, 81}, {49, 50}, red, 1.6);
    kit.Fill(Thick(Curve({49, 50}, {50, 56}, {57, 58}, {55, 68}), 2.2), red);
    const QColor blue(30, 90, 200);
    kit.Fill(NoteHead({10, 20}), blue);
    kit.Line({14, 19}, {14, 4}, blue, 1.4);
    kit.Fill(Thick(Curve({14, 4}, {15, 9}, {21, 10}, {19, 17}), 2), blue);
}

void Firework(const Kit& kit, QPointF c, qreal r, const QColor& colour) {
    for (int i = 0; i < 14; ++i) {
        const qreal a = i * 2 * M_PI / 14;
        const QPointF d(std::cos(a), std::sin(a));
        kit.Line(c + d * r * 0.3, c + d * r * 0.85, colour, 1.1);
        kit.Oval(c + d * r, 1.3, 1.3, colour.lighter(130));
    }
    kit.Oval(c, 1.6, 1.6, QColor(255, 250, 220));
}

void IndependenceDay(QPainter& p) {
    Kit kit{p};
    Firework(kit, {17, 22}, 14, QColor(220, 30, 50));
    Firework(kit, {44, 17}, 12, QColor(40, 80, 220));
    Firework(kit, {40, 46}, 13, QColor(235, 170, 20));
    Firework(kit, {14, 52}, 8, QColor(220, 30, 50));
    kit.outline = Ink(QColor(90, 60, 20), 0.7);
    kit.Box({10.5, 64, 3, 34}, QColor(190, 150, 80), 1);
    kit.Oval({12, 63.5}, 2.3, 2.3, Gold);
    DrawFlag(p, Flag::Usa, QRectF(13.5, 66, 38, 20));
}

void Elvis(QPainter& p) {
    Kit kit{p, Ink(QColor(60, 25, 5), 0.9)};
    kit.Fill(TextPath(QStringLiteral("E"), QRectF(2, 4, 26, 34), 34, QStringLiteral("DejaVu Serif")),
             Shaded({4, 4}, {26, 38}, QColor(255, 235, 120), QColor(210, 150, 20)));
    p.save();
    p.translate(32, 60);
    p.rotate(25);
    QPainterPath body;
    body.addEllipse(QPointF(0, 16), 14, 15);
    body.addEllipse(QPointF(0, -3), 10.5, 11);
    body = body.simplified();
    QRadialGradient burst(QPointF(0, 10), 20);
    burst.setColorAt(0, QColor(250, 180, 60));
    burst.setColorAt(0.7, QColor(200, 90, 20));
    burst.setColorAt(1, QColor(110, 35, 10));
    kit.Fill(body, burst);
    kit.Box({-2.6, -50, 5.2, 40}, QColor(90, 50, 20));
    kit.Poly({{-4.5, -50}, {4.5, -50}, {5.5, -62}, {-5.5, -62}}, QColor(60, 30, 10));
    for (int i = 0; i < 3; ++i)
        for (qreal side : {-1.0, 1.0}) kit.Oval({side * 6.5, -59.0 + i * 3.5}, 1.2, 0.9, QColor(220, 220, 220));
    kit.Oval({0, 0}, 5, 5, QColor(40, 15, 5));
    kit.Box({-7, 22, 14, 3}, QColor(50, 20, 5), 1);
    for (qreal x : {-1.8, -0.6, 0.6, 1.8}) kit.Line({x, 23}, {x, -58}, QColor(235, 235, 225), 0.35);
    p.restore();
}

void Dove(QPainter& p) {
    Kit kit{p, Ink(QColor(100, 120, 150), 1.1)};
    QPainterPath body = Path({13, 42});
    body.cubicTo({20, 55}, {36, 60}, {46, 57});
    body.lineTo(58, 66);
    body.lineTo(59, 55);
    body.lineTo(49, 50);
    body.cubicTo({38, 42}, {28, 35}, {18, 34});
    body.closeSubpath();
    QPainterPath head;
    head.addEllipse(QPointF(14, 38), 6.2, 6);
    const QBrush white = Shaded({10, 30}, {50, 60}, QColor(255, 255, 255), QColor(215, 225, 240));
    kit.Fill(body.united(head), white);
    QPainterPath wing = Path({24, 42});
    wing.cubicTo({22, 26}, {30, 12}, {46, 5});
    wing.cubicTo({42, 14}, {46, 18}, {53, 16});
    wing.cubicTo({48, 24}, {50, 28}, {55, 28});
    wing.cubicTo({46, 38}, {40, 44}, {33, 47});
    wing.closeSubpath();
    kit.Fill(wing, white);
    kit.Stroke(Curve({30, 40}, {34, 30}, {40, 22}, {47, 17}), QColor(170, 185, 205), 0.8);
    kit.Stroke(Curve({33, 44}, {39, 36}, {45, 31}, {52, 28}), QColor(170, 185, 205), 0.8);
    kit.outline = Ink(QColor(160, 90, 0), 0.6);
    kit.Poly({{8.5, 37}, {3, 39.5}, {8.5, 41}}, QColor(250, 170, 40));
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({13, 36.5}, 1.1, 1.1, QColor(30, 30, 40));
    // The olive twig in its beak.
    kit.Stroke(Curve({5, 40}, {4, 48}, {8, 56}, {14, 64}), QColor(110, 80, 30), 1);
    kit.outline = Ink(QColor(40, 80, 20), 0.5);
    const struct { QPointF at; qreal angle; } leaves[] = {{{3, 46}, 70}, {{8, 47}, 120}, {{6, 54}, 60}, {{12, 56}, 130}, {{10, 62}, 50}};
    for (const auto& l : leaves) kit.Oval(l.at, 4, 1.6, QColor(110, 150, 50), l.angle);
    kit.Oval({15, 65}, 1.7, 1.7, QColor(60, 80, 40));
}

void Programmers(QPainter& p) {
    Kit kit{p, Ink(QColor(30, 30, 35), 1)};
    kit.Box({4, 16, 52, 40}, Shaded({4, 16}, {56, 56}, QColor(120, 120, 135), QColor(60, 60, 70)), 3);
    kit.Box({8, 20, 44, 31}, QColor(10, 35, 20), 1);
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(TextPath(QStringLiteral("256"), QRectF(8, 22, 44, 22), 17, QStringLiteral("DejaVu Sans Mono")), QColor(80, 250, 110));
    kit.Box({40, 45, 6, 2}, QColor(80, 250, 110));
    kit.Box({10, 45, 10, 1.2}, QColor(80, 200, 110, 160));
    kit.outline = Ink(QColor(30, 30, 35), 0.9);
    kit.Poly({{25, 56}, {35, 56}, {38, 64}, {22, 64}}, QColor(90, 90, 100));
    kit.Poly({{7, 70}, {53, 70}, {57, 84}, {3, 84}}, Shaded({0, 70}, {0, 84}, QColor(215, 215, 225), QColor(170, 170, 185)));
    kit.outline = QPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col) {
            const qreal y = 72 + row * 4, shift = (y - 70) / 14 * 4;
            kit.Box({7 - shift + col * (46 + 2 * shift) / 10 + 0.6, y, (46 + 2 * shift) / 10 - 1.4, 2.6}, QColor(90, 90, 105), 0.5);
        }
    kit.outline = Ink(QColor(30, 30, 35), 0.8);
    kit.Oval({50, 92}, 4.5, 5.5, QColor(200, 200, 210));
    kit.Stroke(Curve({50, 86.5}, {50, 80}, {56, 82}, {57, 86}), QColor(60, 60, 70), 0.8);
}

void OlderPersons(QPainter& p) {
    Kit kit{p, Ink(QColor(70, 40, 20), 0.9)};
    // Round spectacles.
    for (qreal x : {17.0, 43.0}) {
        kit.outline = QPen(Qt::NoPen);
        kit.Oval({x, 22}, 9, 9, QColor(190, 225, 250, 140));
        QPainterPath rim;
        rim.addEllipse(QPointF(x, 22), 9, 9);
        kit.Stroke(rim, QColor(90, 50, 20), 2.2);
    }
    kit.Stroke(Quad({26, 21}, {30, 16}, {34, 21}), QColor(90, 50, 20), 2);
    kit.Line({8, 20}, {2, 17}, QColor(90, 50, 20), 1.6);
    kit.Line({52, 20}, {58, 17}, QColor(90, 50, 20), 1.6);
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({13, 18}, 2.5, 1.5, QColor(255, 255, 255, 200), -30);
    kit.Oval({39, 18}, 2.5, 1.5, QColor(255, 255, 255, 200), -30);
    // A walking stick.
    QPainterPath stick = Segment({48, 97}, {48, 50});
    stick.cubicTo({48, 38}, {34, 38}, {34, 48});
    kit.Stroke(stick, QColor(100, 60, 25), 4);
    kit.Stroke(stick, QColor(160, 105, 50), 1.6);
    // A ball of wool with its needles.
    kit.outline = Ink(QColor(120, 20, 40), 0.9);
    kit.Line({6, 64}, {34, 94}, QColor(170, 170, 180), 1.5);
    kit.Oval({20, 80}, 12, 12, Shaded({10, 70}, {30, 92}, QColor(245, 110, 130), QColor(190, 30, 60)));
    for (int i = 0; i < 4; ++i)
        kit.Stroke(Quad({10.0, 74.0 + i * 4}, {20, 68.0 + i * 7}, {31.0, 75.0 + i * 4}), QColor(150, 20, 50), 0.7);
    kit.Line({4, 92}, {32, 66}, QColor(170, 170, 180), 1.5);
    kit.Stroke(Curve({31, 86}, {38, 92}, {30, 97}, {40, 97}), QColor(200, 50, 80), 1);
}

void Teacher(QPainter& p) {
    Kit kit{p, Ink(QColor(40, 30, 30), 0.9)};
    const struct { QRectF box; QColor colour; } books[] = {{{6, 86, 48, 9}, {40, 90, 170}}, {{9, 77, 44, 9}, {170, 40, 40}}, {{5, 68, 46, 9}, {50, 140, 70}}};
    for (const auto& b : books) {
        kit.Box(b.box, b.colour, 1.5);
        kit.Box({b.box.right() - 4, b.box.top() + 1.5, 3, b.box.height() - 3}, QColor(245, 240, 225), 0.5);
        kit.Line({b.box.left() + 5, b.box.center().y()}, {b.box.left() + 20, b.box.center().y()}, Gold, 1);
    }
    kit.Poly({{22, 68}, {38, 68}, {34, 64}, {26, 64}}, QColor(120, 80, 40));
    kit.Line({30, 64}, {30, 60}, QColor(120, 80, 40), 2.5);
    QRadialGradient sea(QPointF(24, 28), 26);
    sea.setColorAt(0, QColor(140, 200, 255));
    sea.setColorAt(1, QColor(30, 90, 190));
    kit.Oval({30, 36}, 19, 19, sea);
    kit.outline = Ink(QColor(30, 90, 30), 0.6);
    QPainterPath land = Path({18, 22});
    land.cubicTo({24, 18}, {30, 22}, {28, 28});
    land.cubicTo({26, 34}, {32, 38}, {28, 44});
    land.cubicTo({24, 48}, {18, 40}, {20, 34});
    land.cubicTo({14, 30}, {14, 24}, {18, 22});
    kit.Fill(land, QColor(90, 175, 70));
    QPainterPath land2 = Path({34, 24});
    land2.cubicTo({40, 20}, {46, 26}, {44, 32});
    land2.cubicTo({48, 38}, {42, 46}, {38, 42});
    land2.cubicTo({36, 36}, {32, 32}, {34, 24});
    kit.Fill(land2, QColor(200, 180, 90));
    kit.Oval({39, 50}, 4, 2, QColor(90, 175, 70), -20);
    QPainterPath meridian;
    meridian.arcMoveTo(QRectF(8, 14, 44, 44), 100);
    meridian.arcTo(QRectF(8, 14, 44, 44), 100, 190);
    kit.Stroke(meridian, QColor(180, 130, 30), 2);
    kit.outline = Ink(QColor(120, 0, 0), 0.7);
    kit.Oval({48, 60}, 4.5, 4.2, Shaded({44, 56}, {52, 64}, QColor(255, 90, 80), QColor(190, 10, 20)));
    kit.Line({48, 56}, {49, 53}, QColor(90, 60, 20), 0.9);
    kit.Oval({51, 54}, 2, 1, Leaf, -20);
}

void Pumpkin(QPainter& p) {
    Kit kit{p, Ink(QColor(150, 60, 0), 1)};
    // A bat above the lantern.
    kit.outline = QPen(Qt::NoPen);
    QPainterPath bat = Path({30, 13});
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath wing = Path({30 + side * 2, 11});
        wing.cubicTo({30 + side * 8, 5}, {30 + side * 16, 5}, {30 + side * 22, 9});
        wing.cubicTo({30 + side * 18, 11}, {30 + side * 18, 14}, {30 + side * 17, 17});
        wing.cubicTo({30 + side * 14, 14}, {30 + side * 11, 14}, {30 + side * 9, 17});
        wing.cubicTo({30 + side * 7, 14}, {30 + side * 4, 14}, {30 + side * 2, 16});
        wing.closeSubpath();
        kit.Fill(wing, QColor(30, 20, 40));
        kit.Poly({{30 + side * 0.5, 9}, {30 + side * 2.5, 6}, {30 + side * 2.8, 10}}, QColor(30, 20, 40));
    }
    kit.Oval({30, 12}, 3, 4.5, QColor(30, 20, 40));
    kit.outline = Ink(QColor(150, 60, 0), 1);
    kit.Stroke(Curve({32, 38}, {36, 30}, {42, 32}, {44, 28}), LeafEdge, 1.2);
    kit.outline = Ink(QColor(60, 50, 10), 0.8);
    kit.Poly({{27, 40}, {28, 31}, {33, 30}, {33, 40}}, QColor(100, 120, 30));
    kit.outline = Ink(QColor(150, 60, 0), 1);
    const QBrush orange = Shaded({0, 36}, {0, 86}, QColor(255, 160, 40), QColor(215, 90, 10));
    for (const auto& rib : {std::pair{14.0, 12.0}, std::pair{46.0, 12.0}, std::pair{22.0, 13.0}, std::pair{38.0, 13.0}, std::pair{30.0, 13.0}})
        kit.Oval({rib.first, 62}, rib.second, 23, orange);
    kit.outline = Ink(QColor(120, 50, 0), 0.7);
    const QColor light(255, 225, 70);
    kit.Poly({{15, 56}, {26, 56}, {20.5, 47}}, light);
    kit.Poly({{34, 56}, {45, 56}, {39.5, 47}}, light);
    kit.Poly({{28, 63}, {32, 63}, {30, 59}}, light);
    kit.Poly({{12, 68}, {18, 72}, {21, 68}, {24, 73}, {28, 69}, {32, 74}, {36, 69}, {39, 73}, {42, 68}, {48, 68},
              {44, 77}, {39, 79}, {36, 76}, {33, 81}, {29, 77}, {25, 81}, {22, 77}, {18, 79}},
             light);
}

void Thanksgiving(QPainter& p) {
    Kit kit{p, Ink(QColor(70, 35, 10), 0.9)};
    const QPointF centre(30, 60);
    const QColor feathers[] = {{160, 60, 20}, {230, 140, 30}, {200, 40, 30}, {250, 200, 60}, {200, 40, 30}, {230, 140, 30}, {160, 60, 20}};
    for (int i = 0; i < 7; ++i) {
        const qreal angle = -75 + i * 25;
        const qreal a = qDegreesToRadians(angle - 90);
        kit.Oval(centre + QPointF(std::cos(a), std::sin(a)) * 20, 6.5, 17, feathers[i], angle);
    }
    kit.Oval({30, 64}, 15, 18, Shaded({18, 48}, {42, 82}, QColor(170, 105, 55), QColor(105, 60, 25)));
    kit.Oval({30, 68}, 9, 11, QColor(140, 85, 40));
    kit.Line({25, 81}, {23, 93}, QColor(230, 150, 30), 1.6);
    kit.Line({35, 81}, {37, 93}, QColor(230, 150, 30), 1.6);
    for (qreal x : {23.0, 37.0})
        for (qreal dx : {-3.0, 0.0, 3.0}) kit.Line({x, 93}, {x + dx, 96}, QColor(230, 150, 30), 1.2);
    kit.Oval({30, 42}, 7.5, 8, QColor(175, 115, 65));
    kit.outline = Ink(QColor(110, 0, 0), 0.6);
    kit.Fill(Thick(Curve({32, 45}, {34, 50}, {31, 53}, {32, 56}), 3), QColor(220, 30, 40));
    kit.outline = Ink(QColor(140, 80, 0), 0.6);
    kit.Poly({{29, 44}, {35, 44}, {32, 48}}, QColor(250, 190, 40));
    kit.outline = QPen(Qt::NoPen);
    for (qreal x : {27.0, 34.0}) {
        kit.Oval({x, 40}, 2, 2, Qt::white);
        kit.Oval({x + 0.4, 40.3}, 1, 1, Qt::black);
    }
}

QPainterPath Egg(QPointF c, qreal rx, qreal ry) {
    QPainterPath egg = Path(c + QPointF(0, -ry));
    egg.cubicTo(c + QPointF(rx * 0.75, -ry), c + QPointF(rx, ry * 0.15), c + QPointF(rx, ry * 0.3));
    egg.cubicTo(c + QPointF(rx, ry * 0.8), c + QPointF(rx * 0.55, ry), c + QPointF(0, ry));
    egg.cubicTo(c + QPointF(-rx * 0.55, ry), c + QPointF(-rx, ry * 0.8), c + QPointF(-rx, ry * 0.3));
    egg.cubicTo(c + QPointF(-rx, ry * 0.15), c + QPointF(-rx * 0.75, -ry), c + QPointF(0, -ry));
    egg.closeSubpath();
    return egg;
}

void Easter(QPainter& p) {
    Kit kit{p, Ink(QColor(100, 55, 15), 0.9)};
    QPainterPath cake = Path({15, 40});
    cake.lineTo(15, 84);
    cake.cubicTo({22, 88}, {38, 88}, {45, 84});
    cake.lineTo(45, 40);
    cake.closeSubpath();
    kit.Fill(cake, Shaded({15, 0}, {45, 0}, QColor(235, 175, 80), QColor(170, 100, 30)));
    QPainterPath icing = Path({13, 44});
    icing.cubicTo({12, 22}, {48, 22}, {47, 44});
    const qreal drips[] = {47, 53, 46, 50, 45, 55, 46};
    for (int i = 0; i < 7; ++i) {
        const qreal x = 47 - (i + 1) * 34.0 / 8;
        icing.quadTo({x + 2.1, drips[i] + 1}, {x, drips[i]});
    }
    icing.quadTo({14, 48}, {13, 44});
    kit.outline = Ink(QColor(170, 160, 150), 0.8);
    kit.Fill(icing, Shaded({0, 26}, {0, 55}, QColor(255, 255, 255), QColor(235, 232, 225)));
    kit.outline = QPen(Qt::NoPen);
    const struct { QPointF at; QColor colour; } sprinkles[] = {{{22, 33}, {230, 40, 60}}, {{30, 30}, {40, 120, 220}}, {{38, 34}, {250, 190, 30}},
                                                               {{26, 39}, {60, 180, 80}}, {{35, 40}, {230, 40, 60}}, {{19, 41}, {250, 190, 30}},
                                                               {{31, 36}, {240, 110, 190}}, {{41, 41}, {60, 180, 80}}};
    for (const auto& s : sprinkles) kit.Oval(s.at, 1.3, 1.3, s.colour);
    kit.outline = Ink(QColor(60, 30, 30), 0.8);
    const struct { QPointF at; QColor colour; } eggs[] = {{{11, 84}, {220, 40, 40}}, {{49, 84}, {50, 110, 220}}, {{30, 88}, {250, 200, 40}}};
    for (const auto& e : eggs) {
        kit.Fill(Egg(e.at, 8, 10), Shaded(e.at - QPointF(6, 8), e.at + QPointF(6, 8), e.colour.lighter(140), e.colour));
        QPainterPath zigzag = Path(e.at + QPointF(-7.5, 0));
        for (int i = 1; i <= 6; ++i) zigzag.lineTo(e.at + QPointF(-7.5 + i * 2.5, i % 2 ? -2.5 : 0.5));
        kit.Stroke(zigzag, QColor(255, 255, 255, 220), 1.2);
    }
}

// The cross as one shape of bars, each bar a centre line and a thickness.
QPainterPath Bars(std::initializer_list<std::pair<QLineF, qreal>> bars) {
    QPainterPath cross;
    for (const auto& [line, width] : bars) {
        QPainterPath bar(line.p1());
        bar.lineTo(line.p2());
        cross = cross.united(Thick(bar, width, Qt::FlatCap));
    }
    return cross.simplified();
}

void OrthodoxCross(QPainter& p) {
    Kit kit{p};
    kit.Oval({30, 36}, 28, 28, Glow({30, 36}, 28, QColor(255, 230, 130, 190)));
    kit.outline = Ink(GoldEdge, 1);
    // The footrest's raised end is on the viewer's left.
    kit.Fill(Bars({{QLineF(30, 4, 30, 96), 6.5}, {QLineF(21, 16, 39, 16), 5}, {QLineF(9, 34, 51, 34), 6}, {QLineF(18, 68, 42, 78), 5.5}}),
             Shaded({10, 10}, {50, 90}, QColor(255, 235, 130), QColor(205, 140, 20)));
}

void CatholicCross(QPainter& p) {
    Kit kit{p};
    for (int i = 0; i < 16; ++i) {
        const qreal a = i * 2 * M_PI / 16;
        kit.Line({30 + 6 * std::cos(a), 32 + 6 * std::sin(a)}, {30 + 27 * std::cos(a), 32 + 27 * std::sin(a)}, QColor(250, 210, 90, 150),
                 i % 2 ? 1.2 : 2.2);
    }
    kit.outline = Ink(QColor(90, 45, 10), 1);
    kit.Fill(Bars({{QLineF(30, 6, 30, 96), 8}, {QLineF(11, 32, 49, 32), 8}}), Shaded({22, 0}, {38, 0}, QColor(200, 135, 70), QColor(130, 70, 25)));
    kit.outline = Ink(GoldEdge, 0.7);
    kit.Oval({30, 32}, 3, 3, Gold);
}

void RussianFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::Russia); }
void UsaFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::Usa); }
void FrenchFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::France); }
void SpanishFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::Spain); }
void GermanFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::Germany); }
void BritishFlag(QPainter& p) { DrawFlagOnStaff(p, Flag::UnitedKingdom); }

const NamedPicture Holidays[] = {
    {"R_NEWYEAR", NewYear},       {"R_ROGDEST", Christmas},       {"R_RUSZNAN", Knowledge},    {"R_RUSORDN", Order},
    {"R_LOVE000", Love},          {"R_RUSGEOR", StGeorgeRibbon},  {"R_8MARCH0", WomensDay},    {"R_USAPATR", Shamrock},
    {"R_1April0", FoolsDay},      {"R_1May000", LabourDay},       {"R_BABY000", Rattle},       {"R_FRAMUS0", Music},
    {"R_USA4JUL", IndependenceDay}, {"R_USAELVI", Elvis},         {"R_WAR0000", Dove},         {"R_ALLPROG", Programmers},
    {"R_OLD0000", OlderPersons},  {"R_TEACHER", Teacher},         {"R_HALLO00", Pumpkin},      {"R_USABLAG", Thanksgiving},
    {"R_PASHA00", Easter},        {"R_PRAKRES", OrthodoxCross},   {"R_KATKRES", CatholicCross}, {"R_RUSFLAG", RussianFlag},
    {"R_USAFLAG", UsaFlag},       {"R_FRAFLAG", FrenchFlag},      {"R_ISPFLAG", SpanishFlag},  {"R_DEUFLAG", GermanFlag},
    {"R_ENGFLAG", BritishFlag},
};

}  // namespace

std::span<const NamedPicture> HolidayPictures() { return Holidays; }

}  // namespace vardle::libraries
