#include "flags.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace vardle::art {
namespace {

void stripes(QPainter &p, const QRectF &r, std::initializer_list<std::pair<QColor, double>> bands, bool vertical) {
    double total = 0;
    for (const auto &band : bands) total += band.second;
    double at = 0;
    for (const auto &[colour, share] : bands) {
        const double from = at / total, to = (at + share) / total;
        const QRectF part = vertical ? QRectF(r.left() + from * r.width(), r.top(), (to - from) * r.width(), r.height())
                                     : QRectF(r.left(), r.top() + from * r.height(), r.width(), (to - from) * r.height());
        p.fillRect(part, colour);
        at += share;
    }
}

QPolygonF star(QPointF centre, double outer, double turn) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 ? outer * 0.382 : outer;
        const double angle = turn - M_PI / 2 + i * M_PI / 5;
        points << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

void unionFlag(QPainter &p, const QRectF &r) {
    p.fillRect(r, QColor(1, 33, 105));
    const double w = r.width(), h = r.height(), unit = h / 30.0;
    p.save();
    p.setClipRect(r);
    for (const auto &[colour, width] : {std::pair{QColor(255, 255, 255), 6 * unit}, std::pair{QColor(200, 16, 46), 2 * unit}}) {
        p.setPen(QPen(colour, width));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    }
    p.fillRect(QRectF(r.left() + w / 2 - 5 * unit, r.top(), 10 * unit, h), Qt::white);
    p.fillRect(QRectF(r.left(), r.top() + h / 2 - 5 * unit, w, 10 * unit), Qt::white);
    p.fillRect(QRectF(r.left() + w / 2 - 3 * unit, r.top(), 6 * unit, h), QColor(200, 16, 46));
    p.fillRect(QRectF(r.left(), r.top() + h / 2 - 3 * unit, w, 6 * unit), QColor(200, 16, 46));
    p.restore();
}

void chinaFlag(QPainter &p, const QRectF &r) {
    p.fillRect(r, QColor(222, 41, 16));
    const double u = r.height() / 20.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 222, 0));
    p.drawPolygon(star(r.topLeft() + QPointF(5 * u, 5 * u), 3 * u, 0));
    const QPointF small[4] = {{10, 2}, {12, 4}, {12, 7}, {10, 9}};
    for (const QPointF &at : small) p.drawPolygon(star(r.topLeft() + at * u, 1.0 * u, 0.3));
}

void czechFlag(QPainter &p, const QRectF &r) {
    stripes(p, r, {{QColor(255, 255, 255), 1}, {QColor(215, 20, 26), 1}}, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(17, 69, 126));
    p.drawPolygon(QPolygonF({r.topLeft(), QPointF(r.left() + r.width() / 2, r.center().y()), r.bottomLeft()}));
}

void japanFlag(QPainter &p, const QRectF &r) {
    p.fillRect(r, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(188, 0, 45));
    const double radius = r.height() * 0.3;
    p.drawEllipse(r.center(), radius, radius);
}

void koreaFlag(QPainter &p, const QRectF &r) {
    p.fillRect(r, Qt::white);
    const QPointF c = r.center();
    const double radius = r.height() * 0.25;
    p.setPen(Qt::NoPen);
    // The red half above, the blue below, with the two small half-discs that make the swirl.
    p.setBrush(QColor(0, 71, 160));
    p.drawEllipse(c, radius, radius);
    p.setBrush(QColor(205, 46, 58));
    p.drawPie(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), 0, 180 * 16);
    p.drawEllipse(QPointF(c.x() - radius / 2, c.y()), radius / 2, radius / 2);
    p.setBrush(QColor(0, 71, 160));
    p.drawEllipse(QPointF(c.x() + radius / 2, c.y()), radius / 2, radius / 2);
    // The four trigrams, as short black bars at the corners.
    p.setPen(QPen(Qt::black, std::max(1.0, r.height() / 16.0)));
    const double dx = r.width() * 0.3, dy = r.height() * 0.3, len = r.height() * 0.12;
    for (const QPointF &corner : {QPointF(-dx, -dy), QPointF(dx, dy), QPointF(dx, -dy), QPointF(-dx, dy)}) {
        const QPointF at = c + corner;
        const QPointF along = corner.x() * corner.y() > 0 ? QPointF(len, -len) : QPointF(len, len);
        for (int bar = -1; bar <= 1; ++bar) {
            const QPointF shift = QPointF(-along.y(), along.x()) * (bar * 0.35);
            p.drawLine(at + shift - along * 0.5, at + shift + along * 0.5);
        }
    }
}

}  // namespace

QStringList flagCodes() {
    return {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor"};
}

QImage renderFlag(const QString &code, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size.width(), size.height());
    if (code == "Eng") unionFlag(p, r);
    else if (code == "Rus") stripes(p, r, {{Qt::white, 1}, {QColor(0, 57, 166), 1}, {QColor(213, 43, 30), 1}}, false);
    else if (code == "Deu") stripes(p, r, {{Qt::black, 1}, {QColor(221, 0, 0), 1}, {QColor(255, 206, 0), 1}}, false);
    else if (code == "Fra") stripes(p, r, {{QColor(0, 35, 149), 1}, {Qt::white, 1}, {QColor(237, 41, 57), 1}}, true);
    else if (code == "Spa") stripes(p, r, {{QColor(170, 21, 27), 1}, {QColor(241, 191, 0), 2}, {QColor(170, 21, 27), 1}}, false);
    else if (code == "Chi") chinaFlag(p, r);
    else if (code == "Ita") stripes(p, r, {{QColor(0, 146, 70), 1}, {Qt::white, 1}, {QColor(206, 43, 55), 1}}, true);
    else if (code == "Cze") czechFlag(p, r);
    else if (code == "Jap") japanFlag(p, r);
    else if (code == "Kor") koreaFlag(p, r);
    // A thin frame keeps the white flags apart from a white list.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

} // namespace vardle::art
