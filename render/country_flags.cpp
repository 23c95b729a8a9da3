#include "render/country_flags.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace vardle {
namespace {

using Colours = std::initializer_list<QColor>;

void Bands(QPainter& p, const QRectF& r, Colours colours, bool vertical) {
    const double share = 1.0 / double(colours.size());
    int k = 0;
    for (const QColor& c : colours) {
        const QRectF part = vertical ? QRectF(r.left() + k * share * r.width(), r.top(), share * r.width() + 0.5, r.height())
                                     : QRectF(r.left(), r.top() + k * share * r.height(), r.width(), share * r.height() + 0.5);
        p.fillRect(part, c);
        ++k;
    }
}

void NordicCross(QPainter& p, const QRectF& r, QColor field, QColor cross) {
    p.fillRect(r, field);
    p.fillRect(QRectF(4, 0, 2.5, r.height()), cross);
    p.fillRect(QRectF(0, 4.75, r.width(), 2.5), cross);
}

void Disc(QPainter& p, QPointF centre, double radius, QColor colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
}

void Crescent(QPainter& p, QPointF centre, double radius, QColor colour, QColor ground) {
    Disc(p, centre, radius, colour);
    Disc(p, centre + QPointF(radius * 0.35, 0), radius * 0.8, ground);
}

void Canton(QPainter& p, QColor colour, double w, double h) { p.fillRect(QRectF(0, 0, w, h), colour); }

const QColor Red(206, 17, 38), White(255, 255, 255), Blue(0, 56, 168), Green(0, 122, 61), Yellow(252, 209, 22),
    Black(0, 0, 0), Navy(1, 33, 105);

void DrawFlag(QPainter& p, int index, const QRectF& r) {
    switch (index) {
        case 0: return Bands(p, r, {White, QColor(0, 57, 166), QColor(213, 43, 30)}, false);          // Russia
        case 1: return Bands(p, r, {QColor(0, 87, 183), QColor(255, 215, 0)}, false);                   // Ukraine
        case 2:                                                                                         // Belarus
            p.fillRect(r, QColor(200, 49, 62));
            p.fillRect(QRectF(0, 8, r.width(), 4), QColor(0, 151, 57));
            p.fillRect(QRectF(0, 0, 2.5, r.height()), White);
            p.fillRect(QRectF(0.7, 0, 1, r.height()), QColor(200, 49, 62));
            return;
        case 3:                                                                                         // Moldova
            Bands(p, r, {QColor(0, 70, 174), QColor(255, 210, 0), QColor(204, 9, 47)}, true);
            return Disc(p, QPointF(7, 6), 1.6, QColor(143, 91, 45));
        case 4: return Bands(p, r, {QColor(0, 114, 206), Black, White}, false);                         // Estonia
        case 5:                                                                                         // Latvia
            p.fillRect(r, QColor(158, 48, 57));
            p.fillRect(QRectF(0, 4.8, r.width(), 2.4), White);
            return;
        case 6: return Bands(p, r, {QColor(253, 185, 19), QColor(0, 106, 68), QColor(193, 39, 45)}, false);  // Lithuania
        case 7: return Bands(p, r, {QColor(217, 0, 18), QColor(0, 51, 160), QColor(242, 168, 0)}, false);     // Armenia
        case 8:                                                                                         // Georgia
            p.fillRect(r, White);
            p.fillRect(QRectF(5.75, 0, 2.5, r.height()), QColor(255, 0, 0));
            p.fillRect(QRectF(0, 4.75, r.width(), 2.5), QColor(255, 0, 0));
            for (QPointF c : {QPointF(2.5, 2), QPointF(11, 2), QPointF(2.5, 9.5), QPointF(11, 9.5)})
                p.fillRect(QRectF(c.x() - 0.75, c.y() - 0.75, 1.5, 1.5), QColor(255, 0, 0));
            return;
        case 9:                                                                                         // Azerbaijan
            Bands(p, r, {QColor(0, 181, 226), QColor(239, 51, 64), QColor(80, 158, 47)}, false);
            return Crescent(p, QPointF(6.5, 6), 1.8, White, QColor(239, 51, 64));
        case 10:                                                                                        // Kazakhstan
            p.fillRect(r, QColor(0, 175, 202));
            return Disc(p, QPointF(7.5, 5.5), 2.4, QColor(254, 197, 0));
        case 11:                                                                                        // Uzbekistan
            Bands(p, r, {QColor(0, 153, 181), White, QColor(30, 181, 58)}, false);
            p.fillRect(QRectF(0, 3.7, r.width(), 0.6), QColor(206, 17, 38));
            p.fillRect(QRectF(0, 7.7, r.width(), 0.6), QColor(206, 17, 38));
            return Crescent(p, QPointF(2.6, 1.9), 1.4, White, QColor(0, 153, 181));
        case 12:                                                                                        // USA
            for (int k = 0; k < 6; ++k) p.fillRect(QRectF(0, k * 2 + 1, r.width(), 1), White);
            for (int k = 0; k < 6; ++k) p.fillRect(QRectF(0, k * 2, r.width(), 1), QColor(178, 34, 52));
            return Canton(p, QColor(60, 59, 110), 6.5, 6.5);
        case 13: {                                                                                      // Canada
            Bands(p, r, {QColor(216, 6, 33), White, White, QColor(216, 6, 33)}, true);
            QPainterPath leaf;
            leaf.moveTo(7, 2.5);
            leaf.lineTo(9.2, 6.5);
            leaf.lineTo(7.5, 6.5);
            leaf.lineTo(7.5, 9);
            leaf.lineTo(6.5, 9);
            leaf.lineTo(6.5, 6.5);
            leaf.lineTo(4.8, 6.5);
            leaf.closeSubpath();
            p.fillPath(leaf, QColor(216, 6, 33));
            return;
        }
        case 14:                                                                                        // United Kingdom
        case 15: {                                                                                      // Australia
            p.fillRect(r, Navy);
            const QRectF jack = index == 14 ? r : QRectF(0, 0, 7, 6);
            p.save();
            p.setClipRect(jack);
            p.setPen(QPen(White, index == 14 ? 2.4 : 1.4));
            p.drawLine(jack.topLeft(), jack.bottomRight());
            p.drawLine(jack.bottomLeft(), jack.topRight());
            p.setPen(QPen(Red, index == 14 ? 0.9 : 0.6));
            p.drawLine(jack.topLeft(), jack.bottomRight());
            p.drawLine(jack.bottomLeft(), jack.topRight());
            const double arm = index == 14 ? 3.2 : 2;
            p.fillRect(QRectF(jack.center().x() - arm / 2, 0, arm, jack.height()), White);
            p.fillRect(QRectF(0, jack.center().y() - arm / 2, jack.width(), arm), White);
            p.fillRect(QRectF(jack.center().x() - arm / 4, 0, arm / 2, jack.height()), Red);
            p.fillRect(QRectF(0, jack.center().y() - arm / 4, jack.width(), arm / 2), Red);
            p.restore();
            if (index == 15)
                for (QPointF star : {QPointF(3.5, 9), QPointF(10.5, 3), QPointF(12, 6), QPointF(10.5, 10), QPointF(9, 6.5)})
                    Disc(p, star, 0.8, White);
            return;
        }
        case 16: return Bands(p, r, {Black, QColor(221, 0, 0), QColor(255, 206, 0)}, false);             // Germany
        case 17: return Bands(p, r, {QColor(0, 35, 149), White, QColor(237, 41, 57)}, true);             // France
        case 18: return Bands(p, r, {QColor(0, 146, 70), White, QColor(206, 43, 55)}, true);             // Italy
        case 19: return Bands(p, r, {QColor(174, 28, 40), White, QColor(33, 70, 139)}, false);           // Netherlands
        case 20: return NordicCross(p, r, QColor(0, 106, 167), QColor(254, 204, 0));                     // Sweden
        case 21: {                                                                                      // Czech Republic
            Bands(p, r, {White, QColor(215, 20, 26)}, false);
            QPainterPath wedge;
            wedge.moveTo(0, 0);
            wedge.lineTo(7, 6);
            wedge.lineTo(0, 12);
            wedge.closeSubpath();
            p.fillPath(wedge, QColor(17, 69, 126));
            return;
        }
        case 22:                                                                                        // Spain
            p.fillRect(r, QColor(170, 21, 27));
            p.fillRect(QRectF(0, 3, r.width(), 6), QColor(241, 191, 0));
            return;
        case 23: {                                                                                      // Brazil
            p.fillRect(r, QColor(0, 156, 59));
            QPainterPath rhombus;
            rhombus.moveTo(7, 1.2);
            rhombus.lineTo(12.8, 6);
            rhombus.lineTo(7, 10.8);
            rhombus.lineTo(1.2, 6);
            rhombus.closeSubpath();
            p.fillPath(rhombus, QColor(255, 223, 0));
            return Disc(p, QPointF(7, 6), 2.5, QColor(0, 39, 118));
        }
        case 24:                                                                                        // India
            Bands(p, r, {QColor(255, 153, 51), White, QColor(19, 136, 8)}, false);
            p.setPen(QPen(QColor(0, 0, 128), 0.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(7, 6), 1.6, 1.6);
            return;
        case 25:                                                                                        // China
            p.fillRect(r, QColor(238, 28, 37));
            Disc(p, QPointF(3, 3), 1.5, QColor(255, 255, 0));
            for (QPointF star : {QPointF(5.5, 1.3), QPointF(6.3, 2.6), QPointF(6.3, 4.2), QPointF(5.5, 5.4)})
                Disc(p, star, 0.5, QColor(255, 255, 0));
            return;
        case 26:                                                                                        // Japan
            p.fillRect(r, White);
            return Disc(p, QPointF(7, 6), 3.2, QColor(188, 0, 45));
        case 27:                                                                                        // South Korea
            p.fillRect(r, White);
            Disc(p, QPointF(7, 6), 2.8, QColor(205, 46, 58));
            p.save();
            p.setClipRect(QRectF(0, 6, r.width(), 6));
            Disc(p, QPointF(7, 6), 2.8, QColor(0, 71, 160));
            p.restore();
            p.setPen(QPen(Black, 0.7));
            for (QPointF bar : {QPointF(2, 2), QPointF(12, 2), QPointF(2, 10), QPointF(12, 10)}) p.drawPoint(bar);
            return;
        default:
            p.fillRect(r, QColor(214, 214, 214));
    }
}

}  // namespace

QImage CountryFlag(int index) {
    QImage flag(CountryFlagSize, QImage::Format_ARGB32_Premultiplied);
    flag.fill(Qt::transparent);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, CountryFlagSize.width(), CountryFlagSize.height());
    DrawFlag(p, index, r);
    // A thin frame keeps the white flags apart from a white list.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(0, 0), CountryFlagSize - QSize(1, 1)));
    return flag;
}

}  // namespace vardle
