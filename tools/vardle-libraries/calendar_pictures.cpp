#include "calendar_pictures.h"

#include "calendar_drawing.h"
#include "render/calendar_pictures.h"

#include <QtMath>

namespace vardle::libraries {
namespace {

QPainterPath Curve(QPointF a, QPointF c1, QPointF c2, QPointF b) {
    QPainterPath path(a);
    path.cubicTo(c1, c2, b);
    return path;
}

QLinearGradient Vertical(qreal top, qreal bottom, const QColor& upper, const QColor& lower) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, upper);
    g.setColorAt(1, lower);
    return g;
}

// ---- The page: a tear-off desk calendar sheet on its stack, hung on rings -------------------------

void Page(QPainter& p) {
    Kit kit{p, Ink(QColor(150, 140, 120), 0.6)};
    kit.Box({4, 6, 55.5, 93.5}, QColor(215, 210, 195), 2);
    kit.Box({2.8, 4.8, 55.5, 93.5}, QColor(232, 228, 215), 2);
    kit.outline = Ink(QColor(140, 125, 100), 0.8);
    kit.Box({1.5, 3.5, 55.5, 93.5}, Vertical(3, 97, QColor(255, 253, 246), QColor(246, 241, 226)), 2);
    // The month's band, its frame just outside the month picture.
    const QRectF month = QRectF(CalendarMonthArea).adjusted(-0.5, -0.5, 0.5, 0.5);
    kit.outline = Ink(QColor(150, 40, 40), 0.8);
    kit.Box(month, QColor(235, 228, 210));
    // Fine rules above and below the day's number, and a faint one under the animal.
    for (qreal y : {CalendarDayArea.top() + 1.0, CalendarDayArea.bottom() + 1.5})
        kit.Line({7, y}, {51, y}, QColor(200, 120, 110), 0.6);
    // Punched holes and the wire rings through them.
    for (qreal x : {11.0, 22.0, 36.0, 47.0}) {
        kit.outline = QPen(Qt::NoPen);
        kit.Oval({x, 4.6}, 1.3, 1.0, QColor(70, 60, 50));
        QPainterPath ring(QPointF(x - 0.3, 4.6));
        ring.cubicTo({x - 2.6, 3.5}, {x - 2.4, -0.5}, {x + 0.3, 0.6});
        kit.Stroke(ring, QColor(90, 90, 100), 1.5);
        kit.Stroke(ring, QColor(210, 210, 220), 0.6);
    }
}

// ---- Month pictures: one seasonal motif each on its own sky -------------------------------------

void Sky(QPainter& p, const QColor& top, const QColor& bottom) {
    Kit{p}.Box(QRectF(0, 0, CalendarMonthArea.width(), CalendarMonthArea.height()), Vertical(0, 30, top, bottom));
}

void Ground(QPainter& p, const QColor& colour, qreal height) {
    QPainterPath hill(QPointF(0, 30));
    hill.lineTo(0, 30 - height);
    hill.cubicTo({16, 30 - height - 3}, {34, 30 - height + 2}, {50, 30 - height - 1});
    hill.lineTo(50, 30);
    hill.closeSubpath();
    Kit{p}.Fill(hill, colour);
}

void January(QPainter& p) {
    Sky(p, QColor(150, 195, 240), QColor(225, 240, 255));
    Kit kit{p};
    for (const QPointF& dot : {QPointF(6, 6), QPointF(44, 8), QPointF(9, 22), QPointF(41, 24), QPointF(14, 12), QPointF(37, 15)})
        kit.Oval(dot, 1, 1, Qt::white);
    const QPointF c(25, 15);
    for (const auto& [colour, width] : {std::pair{QColor(60, 110, 190), 3.2}, std::pair{QColor(255, 255, 255), 1.6}})
        for (int arm = 0; arm < 6; ++arm) {
            const qreal a = qDegreesToRadians(arm * 60.0 - 90);
            const QPointF d(std::cos(a), std::sin(a)), side(-d.y(), d.x());
            kit.Line(c, c + d * 12, colour, width);
            for (qreal at : {5.0, 8.5}) {
                kit.Line(c + d * at, c + d * (at + 3) + side * 3, colour, width * 0.8);
                kit.Line(c + d * at, c + d * (at + 3) - side * 3, colour, width * 0.8);
            }
        }
}

void February(QPainter& p) {
    Sky(p, QColor(255, 215, 230), QColor(255, 240, 245));
    Kit kit{p, Ink(QColor(140, 0, 30), 0.8)};
    kit.Fill(HeartPath({6, 9, 9, 8}), QColor(250, 150, 180));
    kit.Fill(HeartPath({36, 5, 8, 7}), QColor(250, 150, 180));
    kit.Fill(HeartPath({38, 18, 7, 6}), QColor(250, 120, 160));
    QLinearGradient red(14, 3, 36, 28);
    red.setColorAt(0, QColor(255, 80, 100));
    red.setColorAt(1, QColor(190, 0, 30));
    kit.Fill(HeartPath({14, 4, 22, 22}), red);
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({19.5, 9.5}, 3, 1.8, QColor(255, 255, 255, 150), -40);
}

void Snowdrop(const Kit& kit, QPointF top, qreal bend) {
    kit.Stroke(Curve(top + QPointF(0, 22), top + QPointF(0, 10), top + QPointF(bend * 0.3, 0), top + QPointF(bend, 1)), QColor(40, 120, 45), 1.4);
    kit.Oval(top + QPointF(bend, 5), 2.6, 4.2, Qt::white);
    kit.Oval(top + QPointF(bend, 1.7), 1.1, 1.1, QColor(90, 170, 80));
}

void March(QPainter& p) {
    Sky(p, QColor(170, 215, 245), QColor(230, 245, 240));
    Kit kit{p, Ink(QColor(120, 150, 170), 0.5)};
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(Curve({4, 26}, {6, 18}, {9, 14}, {10, 9}), QColor(60, 140, 60));
    kit.outline = Ink(QColor(110, 140, 160), 0.5);
    Snowdrop(kit, {14, 6}, 4);
    Snowdrop(kit, {25, 3}, -4);
    Snowdrop(kit, {34, 8}, 4);
    kit.Fill(Curve({12, 30}, {14, 20}, {20, 18}, {18, 30}), QColor(60, 150, 60));
    kit.Fill(Curve({30, 30}, {30, 22}, {36, 18}, {38, 30}), QColor(60, 150, 60));
    kit.outline = QPen(Qt::NoPen);
    QPainterPath snow(QPointF(0, 30));
    snow.lineTo(0, 25);
    snow.cubicTo({10, 22}, {16, 27}, {22, 26});
    snow.lineTo(22, 30);
    snow.closeSubpath();
    kit.Fill(snow, QColor(250, 252, 255));
    kit.Fill(snow.translated(30, 1), QColor(250, 252, 255));
}

void April(QPainter& p) {
    Sky(p, QColor(170, 185, 205), QColor(215, 225, 235));
    Kit kit{p, Ink(QColor(110, 20, 20), 0.7)};
    for (int i = 0; i < 9; ++i) {
        const QPointF drop(4 + i * 5.3, 4 + (i * 7) % 20);
        kit.outline = QPen(Qt::NoPen);
        kit.Poly({drop, drop + QPointF(-1.3, 3), drop + QPointF(1.3, 3)}, QColor(60, 110, 200));
        kit.Oval(drop + QPointF(0, 3.2), 1.3, 1.3, QColor(60, 110, 200));
    }
    kit.outline = Ink(QColor(110, 20, 20), 0.7);
    QPainterPath dome(QPointF(11, 17));
    dome.cubicTo({11, 4}, {39, 4}, {39, 17});
    for (int i = 0; i < 4; ++i) dome.quadTo({39 - i * 7 - 3.5, 14}, {39 - (i + 1) * 7.0, 17});
    kit.Fill(dome, Vertical(5, 17, QColor(250, 80, 70), QColor(200, 20, 30)));
    kit.Stroke(Curve({25, 8}, {25, 16}, {25, 22}, {25, 24}), QColor(70, 40, 20), 1.2);
    kit.Stroke(Curve({25, 24}, {25, 28}, {21, 28}, {21, 25}), QColor(70, 40, 20), 1.2);
    kit.Oval({25, 6.5}, 0.9, 0.9, QColor(70, 40, 20));
}

void Blossom(const Kit& kit, QPointF c, qreal r) {
    for (int i = 0; i < 5; ++i) {
        const qreal a = qDegreesToRadians(i * 72.0 - 90);
        kit.Oval(c + QPointF(std::cos(a), std::sin(a)) * r, r * 0.75, r * 0.75, QColor(255, 200, 220));
    }
    kit.Oval(c, r * 0.45, r * 0.45, QColor(250, 210, 60));
}

void May(QPainter& p) {
    Sky(p, QColor(185, 225, 250), QColor(235, 250, 225));
    Kit kit{p};
    kit.Stroke(Curve({0, 26}, {14, 22}, {30, 12}, {50, 6}), QColor(110, 70, 35), 2.2);
    kit.Stroke(Curve({18, 20}, {22, 24}, {28, 27}, {34, 27}), QColor(110, 70, 35), 1.3);
    kit.outline = Ink(QColor(40, 110, 40), 0.4);
    for (const auto& [at, angle] : {std::pair{QPointF(10, 21), -30.0}, std::pair{QPointF(36, 13), 20.0}, std::pair{QPointF(28, 24), 10.0}})
        kit.Oval(at, 3.5, 1.6, QColor(90, 170, 70), angle);
    kit.outline = Ink(QColor(200, 110, 140), 0.4);
    for (const QPointF& c : {QPointF(16, 15), QPointF(27, 9), QPointF(43, 8), QPointF(38, 22), QPointF(7, 20)}) Blossom(kit, c, 2.6);
}

void June(QPainter& p) {
    Sky(p, QColor(80, 165, 240), QColor(190, 225, 250));
    Ground(p, QColor(90, 175, 60), 6);
    Kit kit{p};
    const QPointF sun(25, 13);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF d(std::cos(a), std::sin(a));
        kit.Line(sun + d * 9, sun + d * 12.5, QColor(255, 190, 20), 1.5);
    }
    kit.outline = Ink(QColor(230, 140, 0), 0.6);
    QRadialGradient disc(sun - QPointF(2, 2), 9);
    disc.setColorAt(0, QColor(255, 250, 170));
    disc.setColorAt(1, QColor(255, 200, 30));
    kit.Oval(sun, 7.5, 7.5, disc);
}

void July(QPainter& p) {
    Sky(p, QColor(255, 240, 170), QColor(255, 250, 220));
    Kit kit{p, Ink(QColor(30, 90, 30), 0.6)};
    const QPointF c(25, 7);
    auto halfDisc = [&](qreal r) {
        QPainterPath path(c + QPointF(-r, 0));
        path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
        path.closeSubpath();
        return path;
    };
    kit.Fill(halfDisc(21), QColor(40, 140, 50));
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(halfDisc(19), QColor(235, 250, 210));
    kit.Fill(halfDisc(17.5), Vertical(7, 25, QColor(250, 70, 80), QColor(220, 30, 50)));
    for (const QPointF& seed : {QPointF(17, 12), QPointF(25, 15), QPointF(33, 12), QPointF(21, 19), QPointF(29, 19), QPointF(25, 10)})
        kit.Oval(seed, 0.8, 1.3, QColor(30, 20, 20));
}

void August(QPainter& p) {
    Sky(p, QColor(120, 185, 240), QColor(210, 235, 250));
    Ground(p, QColor(120, 170, 50), 5);
    Kit kit{p, Ink(QColor(40, 110, 40), 0.5)};
    kit.Line({25, 30}, {25, 17}, QColor(60, 140, 50), 1.8);
    kit.Oval({30, 24}, 4, 1.8, QColor(70, 160, 60), -25);
    kit.Oval({20, 25}, 4, 1.8, QColor(70, 160, 60), 25);
    const QPointF c(25, 12);
    kit.outline = Ink(QColor(200, 130, 0), 0.4);
    for (int i = 0; i < 14; ++i) {
        const qreal angle = i * 360.0 / 14;
        const qreal a = qDegreesToRadians(angle);
        kit.Oval(c + QPointF(std::cos(a), std::sin(a)) * 7, 3.6, 1.5, QColor(255, 205, 30), angle);
    }
    kit.outline = Ink(QColor(60, 30, 10), 0.4);
    kit.Oval(c, 5, 5, QColor(110, 60, 20));
}

void September(QPainter& p) {
    Sky(p, QColor(250, 230, 180), QColor(255, 245, 220));
    Kit kit{p, Ink(QColor(150, 50, 10), 0.7)};
    // A maple leaf: five pointed lobes about its stalk.
    const QPointF half[] = {{0, -13}, {2, -9}, {5, -10}, {4, -5}, {9, -8}, {8.5, -5.5}, {13, -6}, {10, -2}, {12, 0},
                            {6, 3}, {7, 6}, {1, 4.5}, {0.8, 9}};
    QPolygonF leaf;
    for (const QPointF& pt : half) leaf << QPointF(25, 14) + pt;
    for (int i = int(std::size(half)) - 1; i >= 0; --i) leaf << QPointF(25, 14) + QPointF(-half[i].x(), half[i].y());
    QPainterPath path;
    path.addPolygon(leaf);
    path.closeSubpath();
    kit.Fill(path, Vertical(1, 24, QColor(250, 170, 30), QColor(225, 60, 20)));
    kit.Line({25, 18}, {25, 29}, QColor(150, 70, 20), 1);
    for (const QPointF& tip : {QPointF(25, 3), QPointF(36, 9), QPointF(14, 9), QPointF(31, 19), QPointF(19, 19)})
        kit.Line({25, 18}, tip, QColor(190, 80, 20), 0.5);
    kit.outline = Ink(QColor(140, 100, 0), 0.5);
    kit.Oval({8, 24}, 3, 1.6, QColor(240, 200, 60), 30);
    kit.Oval({43, 25}, 3, 1.6, QColor(230, 140, 40), -20);
}

void October(QPainter& p) {
    Sky(p, QColor(200, 190, 160), QColor(235, 225, 200));
    Ground(p, QColor(140, 110, 60), 5);
    Kit kit{p, Ink(QColor(110, 90, 70), 0.6)};
    QPainterPath stem(QPointF(21, 27));
    stem.cubicTo({20, 22}, {21.5, 17}, {22, 14});
    stem.lineTo(28, 14);
    stem.cubicTo({28.5, 17}, {30, 22}, {29, 27});
    stem.closeSubpath();
    kit.Fill(stem, QColor(250, 245, 230));
    kit.outline = Ink(QColor(120, 10, 10), 0.7);
    QPainterPath cap(QPointF(11, 15));
    cap.cubicTo({11, 0}, {39, 0}, {39, 15});
    cap.closeSubpath();
    kit.Fill(cap, Vertical(3, 15, QColor(245, 60, 40), QColor(190, 20, 20)));
    kit.outline = QPen(Qt::NoPen);
    for (const QPointF& dot : {QPointF(18, 8), QPointF(25, 5), QPointF(32, 8), QPointF(22, 12), QPointF(29, 12)}) kit.Oval(dot, 1.4, 1.2, Qt::white);
    kit.outline = Ink(QColor(120, 80, 0), 0.4);
    kit.Oval({40, 26}, 3.5, 1.5, QColor(230, 160, 40), -20);
    kit.Oval({8, 27}, 3.5, 1.5, QColor(200, 90, 30), 15);
}

void November(QPainter& p) {
    Sky(p, QColor(150, 155, 165), QColor(205, 205, 210));
    Ground(p, QColor(120, 100, 80), 4);
    Kit kit{p};
    const QColor bark(70, 50, 40);
    kit.Line({25, 28}, {25, 14}, bark, 2.6);
    const QLineF branches[] = {{25, 16, 16, 6}, {25, 17, 35, 5}, {25, 20, 12, 14}, {25, 19, 39, 13}, {20, 11, 19, 3},
                               {31, 10, 32, 2}, {16, 6, 12, 4}, {35, 5, 39, 3}, {14, 15, 9, 11}, {37, 14, 42, 11}};
    for (int i = 0; i < int(std::size(branches)); ++i) kit.Line(branches[i].p1(), branches[i].p2(), bark, i < 4 ? 1.4 : 0.8);
    kit.outline = Ink(QColor(110, 60, 10), 0.4);
    kit.Oval({42, 20}, 2.6, 1.3, QColor(200, 120, 40), 30);
    kit.Oval({8, 22}, 2.6, 1.3, QColor(180, 90, 30), -20);
    kit.outline = QPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) kit.Line({3.0 + i * 6, 1.0 + (i % 3) * 2}, {1.5 + i * 6, 5.0 + (i % 3) * 2}, QColor(100, 120, 160, 160), 0.6);
}

void December(QPainter& p) {
    Sky(p, QColor(25, 40, 100), QColor(70, 95, 160));
    Ground(p, QColor(245, 248, 255), 5);
    Kit kit{p};
    for (const QPointF& dot : {QPointF(5, 5), QPointF(12, 12), QPointF(40, 4), QPointF(45, 14), QPointF(8, 20), QPointF(38, 19), QPointF(33, 9)})
        kit.Oval(dot, 0.8, 0.8, QColor(255, 255, 255, 220));
    kit.outline = Ink(QColor(10, 60, 30), 0.5);
    for (const auto& [top, base, half] : {std::tuple{2.0, 12.0, 6.0}, std::tuple{7.0, 19.0, 8.5}, std::tuple{12.0, 26.0, 11.0}}) {
        kit.Poly({{25, top}, {25 - half, base}, {25 + half, base}}, Vertical(top, base, QColor(40, 140, 70), QColor(15, 90, 45)));
        kit.outline = QPen(Qt::NoPen);
        kit.Poly({{25 - half, base}, {25 - half * 0.5, base - 1.5}, {25, base}, {25 + half * 0.5, base - 1.5}, {25 + half, base}}, Qt::white);
        kit.outline = Ink(QColor(10, 60, 30), 0.5);
    }
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(StarPath({25, 2.5}, 2.5, 1, 5), QColor(255, 215, 60));
}

const NamedPicture Months[] = {{"R_01", January}, {"R_02", February}, {"R_03", March},     {"R_04", April},
                               {"R_05", May},     {"R_06", June},     {"R_07", July},      {"R_08", August},
                               {"R_09", September}, {"R_10", October}, {"R_11", November}, {"R_12", December}};

// ---- The animals of the eastern years, drawn on a 60 x 50 grid and halved ------------------------

const QPen AnimalEdge = Ink(QColor(40, 25, 15), 1.3);

void Legs(const Kit& kit, std::initializer_list<qreal> xs, qreal top, qreal bottom, const QColor& colour, qreal width = 3.4) {
    for (qreal x : xs) kit.Fill(Thick(Curve({x, top}, {x, top}, {x, bottom}, {x, bottom}), width, Qt::FlatCap), colour);
}

void Eye(const Kit& kit, QPointF at, qreal r = 1.4) {
    Kit{kit.p}.Oval(at, r, r, QColor(20, 15, 10));
}

void Rat(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor fur(135, 135, 145);
    kit.Stroke(Curve({14, 36}, {4, 42}, {2, 30}, {8, 22}), QColor(40, 25, 15), 2.6);
    kit.Stroke(Curve({14, 36}, {4, 42}, {2, 30}, {8, 22}), QColor(230, 160, 170), 1.2);
    Legs(kit, {20, 36}, 36, 45, fur);
    QPainterPath body;
    body.addEllipse(QPointF(28, 33), 16, 11);
    QPainterPath head(QPointF(36, 24));
    head.cubicTo({46, 20}, {54, 28}, {57, 33});
    head.cubicTo({52, 37}, {46, 40}, {38, 40});
    kit.Fill(body.united(head), fur);
    kit.Oval({42, 22}, 5, 5.5, fur);
    kit.Oval({42, 22.5}, 2.8, 3.3, QColor(240, 170, 180));
    kit.Oval({57, 33}, 1.6, 1.6, QColor(230, 120, 140));
    Eye(kit, {49, 29});
    for (qreal dy : {-2.0, 1.0}) kit.Line({54, 32}, {60, 32 + dy * 1.5}, QColor(40, 25, 15), 0.5);
}

void Ox(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor hide(125, 75, 35);
    kit.Stroke(Curve({8, 22}, {4, 26}, {4, 32}, {5, 38}), QColor(40, 25, 15), 1.3);
    kit.Oval({5, 39}, 1.6, 2.4, QColor(50, 30, 15));
    Legs(kit, {12, 18, 36, 42}, 30, 46, hide, 4.2);
    kit.Box({7, 16, 40, 20}, hide, 9);
    kit.Fill(Thick(Curve({44, 14}, {41, 8}, {42, 4}, {46, 3}), 2.6), QColor(240, 230, 200));
    kit.Fill(Thick(Curve({54, 14}, {57, 8}, {56, 4}, {52, 3}), 2.6), QColor(240, 230, 200));
    kit.Box({42, 12, 14, 19}, hide, 6);
    kit.Oval({49, 29}, 6.5, 4.2, QColor(215, 170, 140));
    Eye(kit, {45.5, 19});
    Eye(kit, {52.5, 19});
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({47, 29.5}, 1, 1, QColor(60, 30, 20));
    kit.Oval({51, 29.5}, 1, 1, QColor(60, 30, 20));
}

void Tiger(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor fur(245, 150, 40), stripe(35, 20, 10);
    kit.Fill(Thick(Curve({11, 28}, {2, 26}, {4, 14}, {8, 10}), 3), fur);
    Legs(kit, {13, 19, 33, 39}, 32, 46, fur, 4);
    kit.Oval({26, 29}, 18, 9, fur);
    kit.Oval({46, 22}, 9.5, 9, fur);
    kit.Poly({{39, 16}, {40, 9}, {45, 13.5}}, fur);
    kit.Poly({{53, 16}, {52, 9}, {47, 13.5}}, fur);
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({47, 26}, 5, 3.6, QColor(255, 245, 230));
    for (qreal x : {16.0, 22.0, 28.0, 34.0}) kit.Fill(Thick(Curve({x, 21}, {x + 2, 25}, {x - 1, 29}, {x + 1, 33}), 1.6), stripe);
    kit.Fill(Thick(Curve({44, 14}, {45, 16}, {45, 17}, {44.5, 18}), 1.2), stripe);
    kit.Fill(Thick(Curve({48, 14}, {47, 16}, {47, 17}, {47.5, 18}), 1.2), stripe);
    Eye(kit, {43, 20.5});
    Eye(kit, {50, 20.5});
    kit.Oval({47, 24.5}, 1.5, 1, QColor(60, 30, 20));
    for (qreal y : {5.0, 9.0}) kit.Line({5, y + 6}, {7.5, y + 7}, stripe, 1.2);
}

void Rabbit(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor fur(190, 175, 160);
    kit.Oval({38, 9}, 3.5, 10, fur, -12);
    kit.Oval({45, 10}, 3.5, 10, fur, 14);
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({38, 10}, 1.6, 7, QColor(240, 180, 190), -12);
    kit.Oval({45, 11}, 1.6, 7, QColor(240, 180, 190), 14);
    kit.outline = AnimalEdge;
    kit.Oval({24, 35}, 14, 11, fur);
    kit.Oval({33, 43}, 7, 3.2, fur);
    kit.Oval({41, 25}, 9, 8, fur);
    kit.Oval({10.5, 31}, 4, 4, QColor(250, 250, 250));
    Eye(kit, {44, 23});
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({49.5, 27}, 1.3, 1, QColor(220, 110, 130));
}

// A serpent's body, thick at the head and thin at the tail, as one filled shape.
QPainterPath Serpent(const QPainterPath& spine, qreal head, qreal tail) {
    QPainterPath body;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        const qreal r = (tail + (head - tail) * t) / 2;
        QPainterPath disc;
        disc.addEllipse(spine.pointAtPercent(t), r, r);
        body = body.united(disc);
    }
    return body.simplified();
}

void Dragon(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor scales(50, 160, 70);
    QPainterPath spine(QPointF(3, 30));
    spine.cubicTo({10, 46}, {20, 46}, {24, 32});
    spine.cubicTo({28, 18}, {38, 18}, {42, 22});
    // Spikes along the back.
    for (int i = 2; i < 12; ++i) {
        const qreal t = i / 12.0;
        const QPointF at = spine.pointAtPercent(t);
        const qreal a = qDegreesToRadians(-spine.angleAtPercent(t));
        const QPointF d(std::cos(a), std::sin(a)), up(d.y(), -d.x());
        const qreal r = 2 + t * 3;
        kit.Poly({at - d * 1.6 + up * r * 0.6, at + up * (r + 3), at + d * 1.6 + up * r * 0.6}, QColor(230, 70, 40));
    }
    kit.Fill(Serpent(spine, 8, 2.5), scales);
    // The head with horns, jaw and a tongue of flame.
    kit.Poly({{44, 16}, {42, 7}, {47, 14}}, QColor(240, 220, 150));
    kit.Poly({{47, 15}, {49, 6}, {50, 15}}, QColor(240, 220, 150));
    QPainterPath head(QPointF(38, 18));
    head.cubicTo({42, 12}, {50, 13}, {56, 18});
    head.lineTo(58, 22);
    head.lineTo(50, 23);
    head.lineTo(57, 27);
    head.cubicTo({50, 30}, {42, 29}, {38, 26});
    head.closeSubpath();
    // A flame-red mane behind the head.
    kit.outline = QPen(Qt::NoPen);
    kit.Poly({{41, 17}, {35, 13}, {38, 20}, {33, 23}, {41, 25}}, QColor(240, 110, 40));
    kit.outline = AnimalEdge;
    kit.Fill(head, scales);
    kit.outline = QPen(Qt::NoPen);
    kit.Poly({{55, 24.5}, {60, 23}, {59, 26}}, QColor(250, 120, 30));
    kit.Stroke(Curve({55, 17}, {58, 14}, {56, 10}, {59, 7}), QColor(40, 25, 15), 0.9);
    kit.Oval({47, 18}, 1.8, 1.8, QColor(255, 230, 60));
    kit.Oval({47.3, 18}, 0.8, 1.4, QColor(20, 15, 10));
    kit.Fill(Thick(Curve({44, 24}, {40, 30}, {40, 34}, {36, 36}), 0.9), QColor(40, 25, 15));
    for (qreal x : {18.0, 30.0}) kit.Fill(Thick(Curve({x, 38}, {x - 1, 42}, {x - 3, 44}, {x - 4, 45}), 2.2), scales.darker(130));
}

void Snake(QPainter& p) {
    Kit kit{p, AnimalEdge};
    QPainterPath spine(QPointF(4, 44));
    spine.cubicTo({20, 50}, {34, 44}, {26, 36});
    spine.cubicTo({18, 28}, {30, 18}, {42, 16});
    const QColor skin(130, 175, 40);
    kit.Fill(Serpent(spine, 8, 2), skin);
    kit.outline = QPen(Qt::NoPen);
    for (int i = 2; i < 12; ++i) kit.Oval(spine.pointAtPercent(i / 13.0), 1.4, 1.4, QColor(70, 100, 20));
    kit.outline = AnimalEdge;
    kit.Oval({46, 15}, 7, 5, skin, -10);
    kit.outline = QPen(Qt::NoPen);
    Eye(kit, {48, 12.5}, 1.2);
    kit.Stroke(QPainterPath(QPointF(52.5, 16)), QColor(0, 0, 0), 0);
    QPainterPath tongue(QPointF(52.5, 16));
    tongue.lineTo(57, 17);
    tongue.lineTo(59.5, 15);
    tongue.moveTo(57, 17);
    tongue.lineTo(59.5, 19.5);
    kit.Stroke(tongue, QColor(220, 30, 40), 0.9);
}

void Horse(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor coat(150, 85, 40), mane(50, 30, 15);
    kit.Fill(Thick(Curve({10, 22}, {2, 24}, {2, 34}, {4, 40}), 3.5), mane);
    Legs(kit, {12, 18, 34, 40}, 30, 46, coat, 3.2);
    kit.Oval({25, 27}, 16, 8.5, coat);
    QPainterPath neck(QPointF(32, 22));
    neck.lineTo(42, 7);
    neck.cubicTo({46, 5}, {50, 7}, {57, 14});
    neck.cubicTo({58, 17}, {55, 19}, {52, 17});
    neck.lineTo(47, 15);
    neck.lineTo(41, 30);
    neck.closeSubpath();
    kit.Fill(neck, coat);
    kit.Poly({{42, 7}, {43, 2}, {45, 6}}, coat);
    kit.outline = QPen(Qt::NoPen);
    kit.Fill(Thick(Curve({42, 8}, {38, 12}, {36, 16}, {32, 21}), 3), mane);
    Eye(kit, {47, 10});
    kit.Oval({55, 15}, 0.9, 0.9, QColor(40, 20, 10));
    for (qreal x : {12.0, 18.0, 34.0, 40.0}) kit.Box({x - 2, 45, 4, 2}, QColor(40, 25, 15));
}

void Goat(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor coat(228, 218, 198);
    kit.Poly({{10, 22}, {5, 16}, {11, 19}}, coat);
    Legs(kit, {13, 19, 33, 38}, 30, 46, coat, 3);
    kit.Oval({25, 27}, 15, 8.5, coat);
    kit.Fill(Thick(Curve({44, 13}, {42, 5}, {36, 3}, {33, 8}), 2.4), QColor(110, 100, 90));
    QPainterPath head(QPointF(36, 24));
    head.lineTo(42, 12);
    head.cubicTo({48, 10}, {52, 14}, {56, 22});
    head.cubicTo({56, 25}, {53, 26}, {50, 24});
    head.lineTo(42, 29);
    head.closeSubpath();
    kit.Fill(head, coat);
    kit.Poly({{50, 24}, {53, 25}, {51, 33}}, coat);
    kit.Oval({41, 15}, 4, 1.8, coat, 30);
    Eye(kit, {48, 16});
    kit.outline = QPen(Qt::NoPen);
    for (qreal x : {13.0, 19.0, 33.0, 38.0}) kit.Box({x - 1.7, 45, 3.4, 2}, QColor(60, 50, 40));
}

void Monkey(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor fur(150, 95, 50), face(235, 195, 150);
    kit.Stroke(Curve({36, 40}, {50, 44}, {54, 30}, {48, 26}), QColor(40, 25, 15), 3.4);
    kit.Stroke(Curve({36, 40}, {50, 44}, {54, 30}, {48, 26}), fur, 1.8);
    kit.Oval({28, 34}, 11, 12, fur);
    kit.Oval({28, 37}, 6, 7, face);
    kit.Oval({20, 44}, 5, 3, fur);
    kit.Oval({36, 44}, 5, 3, fur);
    kit.Fill(Thick(Curve({20, 28}, {16, 34}, {18, 40}, {23, 38}), 3.2), fur);
    kit.Fill(Thick(Curve({36, 28}, {40, 34}, {38, 40}, {33, 38}), 3.2), fur);
    kit.Oval({18, 15}, 4, 4, face);
    kit.Oval({38, 15}, 4, 4, face);
    kit.Oval({28, 15}, 10, 10, fur);
    kit.Oval({28, 18}, 7, 6.5, face);
    Eye(kit, {25, 15.5});
    Eye(kit, {31, 15.5});
    kit.Stroke(Curve({25, 21}, {27, 23}, {29, 23}, {31, 21}), QColor(60, 30, 20), 0.9);
}

void Rooster(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor tailColours[] = {{20, 80, 50}, {30, 30, 40}, {200, 70, 20}};
    for (int i = 0; i < 3; ++i)
        kit.Fill(Thick(Curve({20, 28}, {12.0 - i * 2, 12.0 + i * 4}, {4.0 - i, 14.0 + i * 6}, {5, 26.0 + i * 4}), 4 - i * 0.6), tailColours[i]);
    kit.Line({26, 38}, {25, 46}, QColor(220, 160, 30), 1.6);
    kit.Line({33, 38}, {34, 46}, QColor(220, 160, 30), 1.6);
    for (qreal x : {25.0, 34.0})
        for (qreal dx : {-2.5, 0.0, 2.5}) kit.Line({x, 46}, {x + dx, 48}, QColor(220, 160, 30), 1);
    kit.Oval({29, 29}, 12, 10, QColor(210, 90, 30));
    QPainterPath neck(QPointF(33, 22));
    neck.cubicTo({36, 16}, {37, 10}, {41, 8});
    neck.cubicTo({45, 8}, {47, 12}, {46, 16});
    neck.lineTo(40, 30);
    neck.closeSubpath();
    kit.Fill(neck, QColor(235, 150, 40));
    kit.Oval({26, 30}, 7, 4.5, QColor(150, 50, 20), -15);
    kit.outline = Ink(QColor(120, 0, 0), 1);
    kit.Fill(Thick(Curve({38, 7}, {38.5, 4}, {40, 3.5}, {40.5, 5.5}), 3.6).united(Thick(Curve({41, 5.5}, {42, 2.5}, {44, 2.5}, {44.5, 6}), 3.4)),
             QColor(225, 30, 30));
    kit.Oval({44.5, 17}, 1.6, 2.8, QColor(225, 30, 30));
    kit.outline = Ink(QColor(140, 90, 0), 0.8);
    kit.Poly({{46, 11}, {51, 13}, {46, 14.5}}, QColor(250, 200, 40));
    Eye(kit, {43, 10.5}, 1.2);
}

void Dog(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor coat(200, 150, 90), ear(110, 65, 30);
    kit.Fill(Thick(Curve({11, 24}, {6, 20}, {5, 14}, {8, 10}), 3), coat);
    Legs(kit, {14, 19, 32, 37}, 28, 46, coat, 3.4);
    kit.Oval({25, 27}, 15, 8, coat);
    kit.Oval({44, 18}, 8, 7.5, coat);
    kit.Oval({52, 21}, 6, 4, coat);
    kit.Oval({40, 19}, 3, 6.5, ear, 15);
    Eye(kit, {46, 16});
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({57, 19.5}, 1.8, 1.5, QColor(20, 15, 10));
    kit.Oval({24, 26}, 5, 3.5, QColor(225, 185, 130));
}

void Pig(QPainter& p) {
    Kit kit{p, AnimalEdge};
    const QColor skin(245, 170, 180);
    kit.Stroke(Curve({11, 28}, {5, 30}, {4, 24}, {8, 24}), QColor(190, 100, 110), 1.6);
    Legs(kit, {15, 21, 33, 39}, 36, 46, skin, 4);
    kit.Oval({27, 31}, 17, 12, skin);
    kit.Poly({{38, 20}, {41, 12}, {45, 19}}, skin);
    kit.Oval({45, 26}, 9, 8.5, skin);
    kit.Poly({{48, 19}, {53, 13}, {53, 21}}, skin);
    kit.Oval({54, 28}, 3.2, 4, QColor(235, 130, 150));
    kit.outline = QPen(Qt::NoPen);
    kit.Oval({53.8, 26.8}, 0.7, 0.9, QColor(120, 40, 60));
    kit.Oval({53.8, 29.2}, 0.7, 0.9, QColor(120, 40, 60));
    Eye(kit, {47, 23.5}, 1.2);
    for (qreal x : {15.0, 21.0, 33.0, 39.0}) kit.Box({x - 2, 45, 4, 2}, QColor(120, 60, 70));
}

const NamedPicture Animals[] = {{"R_VOSMONK", Monkey}, {"R_VOSPETU", Rooster}, {"R_VOSDOG0", Dog},    {"R_VOSPIG0", Pig},
                                {"R_VOSKRIS", Rat},    {"R_VOSBULL", Ox},      {"R_VOSTIGR", Tiger}, {"R_VOSRABB", Rabbit},
                                {"R_VOSDRAG", Dragon}, {"R_VOSSNAK", Snake},   {"R_VOSHORS", Horse}, {"R_VOSKOZA", Goat}};

}  // namespace

QMap<QString, QImage> CalendarLibraryPictures() {
    QMap<QString, QImage> pictures;
    pictures.insert(QString::fromLatin1(CalendarPagePicture), DrawPicture(CalendarPictureSize, Page));
    for (const NamedPicture& month : Months) pictures.insert(QString::fromLatin1(month.key), DrawPicture(CalendarMonthArea.size(), month.draw));
    const qreal animalScale = CalendarAnimalArea.width() / 60.0;
    for (const NamedPicture& animal : Animals)
        pictures.insert(QString::fromLatin1(animal.key), DrawPicture(CalendarAnimalArea.size(), animal.draw, animalScale));
    for (const NamedPicture& holiday : HolidayPictures())
        pictures.insert(QString::fromLatin1(holiday.key), DrawPicture(CalendarPictureSize, holiday.draw));
    return pictures;
}

void AddCalendarPictures(LibraryContent& content) {
    const QMap<QString, QImage> pictures = CalendarLibraryPictures();
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) content.AddPng(it.key(), it.value());
}

}  // namespace vardle::libraries
