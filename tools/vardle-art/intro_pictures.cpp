#include "intro_pictures.h"

#include "paint_util.h"
#include "suit_shapes.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace vardle::art {

QImage renderIntroSprite(int index) {
    QImage img = blankImage(QSize(60, 70));
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    prepare(p);
    // A small card, tilted a little, with a shadow on the silver.
    p.translate(30, 35);
    p.rotate(index % 2 == 0 ? -8 : 8);
    const QRectF card(-19, -27, 38, 54);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(card.translated(2, 2), 5, 5);
    QLinearGradient face(card.topLeft(), card.bottomRight());
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(228, 228, 236));
    p.setPen(QPen(QColor(40, 40, 48), 1));
    p.setBrush(face);
    p.drawRoundedRect(card, 5, 5);
    const Suit suit = AllSuits[index % 4];
    drawSuit(p, suit, QPointF(0, 2), 26);
    drawSuit(p, suit, QPointF(-12, -19), 8);
    drawSuit(p, suit, QPointF(12, 23), 8, true);
    return img;
}

QImage renderIntroLogo() {
    QImage img = blankImage(QSize(36, 36));
    QPainter p(&img);
    prepare(p);
    // The coin sits in the lower right, clear of the date line that passes over the picture's top.
    QRadialGradient gold(QPointF(20, 19), 16);
    gold.setColorAt(0, QColor(255, 240, 150));
    gold.setColorAt(0.7, QColor(222, 170, 30));
    gold.setColorAt(1, QColor(150, 100, 10));
    p.setPen(QPen(QColor(120, 20, 20), 2));
    p.setBrush(gold);
    p.drawEllipse(QRectF(10, 10, 25, 25));
    drawSuit(p, Suit::Spades, QPointF(22.5, 22.5), 14);
    return img;
}

} // namespace vardle::art
