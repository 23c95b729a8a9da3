#pragma once
// Pictures of the card table other than cards: felt, seat plates, speech boxes, deck labels,
// the deal and bank panel, pointing hands and stars. Each is drawn for a design size and a scale
// (1 for the 760 x 500 window, 2 for the large pictures that the table shrinks to fit).
#include <QColor>
#include <QImage>
#include <QString>

namespace vardle::art {

QImage renderFelt(QSize size, quint64 seed);
QImage renderSeatPlate(double scale);                      // 155 x 95 design
QImage renderSpeechBox(const QColor &colour, double scale); // 160 x 20 design
QImage renderDeckLabel(double scale);                      // 58 x 25 design
QImage renderEmptyDeck(double scale);                      // 60 x 60 design
QImage renderDealPanel(double scale);                      // 110 x 160 design
QImage renderPointingHandUp(double scale);                 // 20 x 30 design
QImage renderStar(bool red, int size);
// The tournament's move clock: a brass-rimmed plate, yellow while time is plenty, red when short.
QImage renderMoveTimer(bool hurry, double scale);          // 44 x 30 design
QImage renderSuitMark(int suitIndex, int size);            // 0 hearts .. 3 spades

} // namespace vardle::art
