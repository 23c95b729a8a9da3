#include "face_styles.h"

#include "render/card_art.h"
#include "render/card_art_pixels.h"
#include "svg_deck.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <map>

namespace vardle::libraries {
namespace {

// Which deck draws which style. xskat-german serves two styles: the German-suited skat deck and
// the Czech style, whose pack uses the same German suits (written down in docs/card-decks.md).
struct StyleDeck {
    int style;
    const char* deck;
};
constexpr StyleDeck StyleDecks[] = {
    {1, "nicu-white"},     {2, "standard"},      {3, "ancient-egyptians"}, {4, "nicu-ornamental"},
    {8, "oxygen"},         {14, "jolly-royal"},  {16, "oxygen-white"},     {21, "oxygen-air"},
    {24, "penguins"},      {29, "xskat-german"}, {31, "xskat-french"},     {32, "dondorf"},
    {35, "gm-paris"},      {46, "tigullio-international"},                 {47, "xskat-german"},
};

const char* MarkNames[5] = {"", "Cher", "Bubi", "Kres", "Piki"};

QPainterPath SuitShape(int suitIndex) {
    QPainterPath path;
    switch (suitIndex) {
    case 1:  // heart
        path.moveTo(0, 0.45);
        path.cubicTo(-0.15, 0.25, -0.5, 0.05, -0.45, -0.2);
        path.cubicTo(-0.4, -0.5, -0.05, -0.5, 0, -0.22);
        path.cubicTo(0.05, -0.5, 0.4, -0.5, 0.45, -0.2);
        path.cubicTo(0.5, 0.05, 0.15, 0.25, 0, 0.45);
        break;
    case 2:  // diamond
        path.moveTo(0, -0.48);
        path.quadTo(0.15, -0.2, 0.36, 0);
        path.quadTo(0.15, 0.2, 0, 0.48);
        path.quadTo(-0.15, 0.2, -0.36, 0);
        path.quadTo(-0.15, -0.2, 0, -0.48);
        break;
    case 3:  // club
        path.addEllipse(QPointF(0, -0.22), 0.19, 0.19);
        path.addEllipse(QPointF(-0.23, 0.08), 0.19, 0.19);
        path.addEllipse(QPointF(0.23, 0.08), 0.19, 0.19);
        path.moveTo(-0.05, 0.05);
        path.quadTo(-0.02, 0.35, -0.17, 0.46);
        path.lineTo(0.17, 0.46);
        path.quadTo(0.02, 0.35, 0.05, 0.05);
        path.closeSubpath();
        break;
    default: {  // spade: a heart turned over, with a stem
        QPainterPath heart = SuitShape(1);
        path = QTransform().scale(1, -0.85).translate(0, 0.08).map(heart);
        path.moveTo(-0.05, 0.1);
        path.quadTo(-0.02, 0.35, -0.17, 0.46);
        path.lineTo(0.17, 0.46);
        path.quadTo(0.02, 0.35, 0.05, 0.1);
        path.closeSubpath();
    }
    }
    path.setFillRule(Qt::WindingFill);
    return path;
}

// The deck's own suit signs where it carries all four, else plain shapes.
QImage SuitMark(const SvgDeck& deck, int suitIndex, int side) {
    for (const char* ending : {"", "_lg"}) {
        bool all = true;
        for (int s = 1; s <= 4; ++s) all = all && deck.Has(SuitElement(s) + QLatin1String(ending));
        if (all) return deck.RenderFitted(SuitElement(suitIndex) + QLatin1String(ending), side);
    }
    return PlainSuitMark(suitIndex, side);
}

void AddFaces(LibraryContent& content, int style, const SvgDeck& deck) {
    const bool wide = IsWideFaceStyle(style);
    const QSize large = wide ? QSize(146, 198) : QSize(126, 198);
    const QString own = FaceStyleTag(style);
    for (int n = 1; n <= 36; ++n) {
        const Card card = CardFromNumber(n);
        const int value = CardValue(card);
        const QString tag = value <= 5 ? FacePipTag(style) : value == 9 ? FaceAceTag(style) : own;
        if (tag != own) continue;  // another style lends these pictures
        const QString element = CardElement(value, SuitIndex(card.suit));
        const QString name = CardResourceKey(card) + tag;
        // The small face is the inside of a card whose outline the table draws: the deck's own
        // border is cropped off and its rounded corners show white.
        QImage small = deck.Render(element, QSize(69, 94), QRectF(-1, -1, 71, 96), true);
        BlackenCorners(small);
        const QImage big = deck.Render(element, large, QRectF(QPointF(0, 0), large), false);
        content.AddPng(name, FaceForLibrary(small, true, wide));
        content.AddPng(name + QStringLiteral("B"), FaceForLibrary(big, false, wide));
    }
}

void AddMarks(LibraryContent& content, int style, const SvgDeck& deck) {
    const QString own = FaceStyleTag(style);
    for (int s = 1; s <= 4; ++s) {
        const QString key = QString::fromLatin1(MarkNames[s]);
        if (SuitMarkTag(style) == own) content.AddPng(key + own, SuitMark(deck, s, 20));
        if (FacePipTag(style) == own) content.AddPng(key + own + QStringLiteral("B"), SuitMark(deck, s, 40));
    }
}

}  // namespace

QString DeckOfFaceStyle(int style) {
    for (const StyleDeck& d : StyleDecks)
        if (d.style == style) return QString::fromLatin1(d.deck);
    return {};
}

QImage PlainSuitMark(int suitIndex, int side) {
    QImage mark(side, side, QImage::Format_ARGB32_Premultiplied);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(suitIndex <= 2 ? QColor(206, 0, 0) : QColor(12, 12, 12));
    p.translate(side / 2.0, side / 2.0);
    p.scale(side * 0.92, side * 0.92);
    p.drawPath(SuitShape(suitIndex));
    return mark;
}

QList<int> AddFaceStyles(LibraryContent& content, const Sources& sources) {
    std::map<QString, SvgDeck> decks;
    QList<int> added;
    for (const StyleDeck& d : StyleDecks) {
        if (FaceLibrary(d.style) != content.name + QStringLiteral(".rcc")) continue;
        const QString name = QString::fromLatin1(d.deck);
        SvgDeck& deck = decks[name];
        if (!deck.Has(CardElement(1, 1)) &&
            !deck.Load(QDir(sources.decksFolder).filePath(QStringLiteral("svg-") + name))) {
            std::fprintf(stderr, "vardle-libraries: deck %s not found; face style %d left out\n", d.deck, d.style);
            continue;
        }
        AddFaces(content, d.style, deck);
        AddMarks(content, d.style, deck);
        added << d.style;
    }
    return added;
}

}  // namespace vardle::libraries
