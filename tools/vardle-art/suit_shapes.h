#pragma once
// The four suit marks as vector shapes, drawn fresh at every size so small marks stay sharp.
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

class QPainter;

namespace vardle::art {

enum class Suit { Hearts, Diamonds, Clubs, Spades };
constexpr Suit AllSuits[] = {Suit::Hearts, Suit::Diamonds, Suit::Clubs, Suit::Spades};

// Outline in a unit box centred on the origin (x and y within -0.5 .. 0.5), point of a heart down.
QPainterPath suitPath(Suit suit);

QColor suitInk(Suit suit);          // card red or card black
bool isRedSuit(Suit suit);

// Resource key prefix of a card ("Ch", "Bu", "Kr", "Pi") and the suit mark name ("Cher" ...).
QString suitKey(Suit suit);
QString suitMarkName(Suit suit);

// Fills the suit shape of the given height centred on centre; upsideDown turns it by a half turn.
void drawSuit(QPainter &p, Suit suit, QPointF centre, double size, bool upsideDown = false);
void drawSuit(QPainter &p, Suit suit, QPointF centre, double size, const QColor &ink, bool upsideDown = false);

} // namespace vardle::art
