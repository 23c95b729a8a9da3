#pragma once
// One free SVG card deck: its drawing and the element of each card, back and suit sign.
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

namespace vardle::libraries {

class SvgDeck {
public:
    SvgDeck();
    ~SvgDeck();
    // Loads the deck in folder `deckFolder` (the SVG named by its index.desktop); false when absent.
    bool Load(const QString& deckFolder);
    bool Has(const QString& element) const;

    // The element drawn over `size`: a white ground where `onWhite`, the element stretched to
    // `target` (which may reach past the picture to crop the deck's own border).
    QImage Render(const QString& element, QSize size, const QRectF& target, bool onWhite) const;
    // The element kept in proportion and centred in a transparent square of `side` pixels.
    QImage RenderFitted(const QString& element, int side) const;

private:
    std::unique_ptr<QSvgRenderer> renderer_;
};

// Value of `key` in a deck's index.desktop ("SVG", "Name"); empty when absent.
QString DeckEntry(const QString& indexFile, const QString& key);

// Element id of card `value` (1 six .. 9 ace) of suit `suitIndex` (1 hearts .. 4 spades).
QString CardElement(int value, int suitIndex);
// "heart", "diamond", "club", "spade".
QString SuitElement(int suitIndex);

}  // namespace vardle::libraries
