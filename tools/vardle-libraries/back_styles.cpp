#include "back_styles.h"

#include "face_styles.h"
#include "render/card_art.h"
#include "svg_deck.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <map>

namespace vardle::libraries {
namespace {

struct DeckBack {
    const char* deck;
    const char* element;
};

// Back styles 1..3 show the decks' own backs, one a day; the others are drawn patterns.
const DeckBack DeckBacks[4][7] = {
    {},
    {{"nicu-white", "back"}, {"nicu-white", "back_c1"}, {"nicu-white", "back_c5"}, {"nicu-white", "back_c7"},
     {"nicu-white", "back_c8"}, {"nicu-white", "back_c9"}, {"nicu-white", "back_c2"}},
    {{"standard", "back"}, {"jolly-royal", "back"}, {"oxygen", "back"}, {"oxygen-white", "back"},
     {"oxygen-air", "back"}, {"nicu-ornamental", "back"}, {"ancient-egyptians", "back"}},
    {{"penguins", "back"}, {"dondorf", "back"}, {"gm-paris", "back"}, {"xskat-french", "back"},
     {"tigullio-international", "red_back"}, {"tigullio-international", "blue_back"},
     {"tigullio-international", "green_back"}},
};

const QColor Palette[10] = {{24, 44, 120}, {150, 20, 34}, {20, 100, 44},  {92, 32, 122}, {0, 108, 118},
                            {122, 62, 22}, {44, 44, 48},  {196, 92, 0},   {108, 108, 24}, {60, 92, 152}};

struct Sizes {
    QSize size;
    QString suffix;
    bool small;
};
const Sizes AllSizes[] = {{{69, 94}, QString(), true},
                          {{146, 198}, QStringLiteral("B"), false},
                          {{126, 198}, QStringLiteral("U"), false}};

QImage Turned(const QImage& upright) { return upright.transformed(QTransform().rotate(90)); }

void PaintPattern(QPainter& p, int style, const QRectF& area, QColor ink, double unit) {
    const QColor light = ink.lighter(175), pale = QColor(255, 255, 255, 70);
    p.fillRect(area, ink);
    p.save();
    p.setClipRect(area);
    p.setRenderHint(QPainter::Antialiasing);
    const double step = 8 * unit;
    switch (style) {
    case 4:  // cross-hatch
        p.setPen(QPen(light, 1.2 * unit));
        for (double d = -area.height(); d < area.width() + area.height(); d += step / 1.5) {
            p.drawLine(QPointF(area.left() + d, area.top()), QPointF(area.left() + d - area.height(), area.bottom()));
            p.drawLine(QPointF(area.left() + d, area.top()), QPointF(area.left() + d + area.height(), area.bottom()));
        }
        break;
    case 5:  // checks
        for (int row = 0; row * step < area.height(); ++row)
            for (int col = 0; col * step < area.width(); ++col)
                if ((row + col) % 2) p.fillRect(QRectF(area.left() + col * step, area.top() + row * step, step, step), light);
        break;
    case 6:  // diamond lattice
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        for (int row = 0; row * step / 2 < area.height() + step; ++row)
            for (int col = 0; col * step < area.width() + step; ++col) {
                const QPointF c(area.left() + col * step + (row % 2) * step / 2, area.top() + row * step / 2);
                p.drawPolygon(QPolygonF({c + QPointF(0, -step / 3), c + QPointF(step / 4, 0), c + QPointF(0, step / 3),
                                         c + QPointF(-step / 4, 0)}));
            }
        break;
    case 7:  // frames around a spade
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 4; ++i) {
            p.setPen(QPen(i % 2 ? light : pale, 1.5 * unit));
            p.drawRoundedRect(area.adjusted(i * 3 * unit, i * 3 * unit, -i * 3 * unit, -i * 3 * unit), 3 * unit, 3 * unit);
        }
        p.drawImage(QRectF(area.center() - QPointF(14 * unit, 14 * unit), QSizeF(28 * unit, 28 * unit)),
                    PlainSuitMark(4, 64).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        break;
    case 8:  // dots
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        for (int row = 0; row * step < area.height() + step; ++row)
            for (int col = 0; col * step < area.width() + step; ++col)
                p.drawEllipse(QPointF(area.left() + col * step + (row % 2) * step / 2, area.top() + row * step), 1.8 * unit,
                              1.8 * unit);
        break;
    case 9:  // rosettes
        p.setPen(Qt::NoPen);
        for (int row = 0; row * 2 * step < area.height() + step; ++row)
            for (int col = 0; col * 2 * step < area.width() + step; ++col) {
                const QPointF c(area.left() + col * 2 * step + (row % 2) * step, area.top() + row * 2 * step);
                p.setBrush(light);
                for (int petal = 0; petal < 6; ++petal) {
                    const double a = petal * M_PI / 3;
                    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * 3 * unit, 2.2 * unit, 2.2 * unit);
                }
                p.setBrush(QColor(240, 200, 60));
                p.drawEllipse(c, 1.6 * unit, 1.6 * unit);
            }
        break;
    case 10:  // plaid
        for (double x = area.left(); x < area.right(); x += 3 * step) {
            p.fillRect(QRectF(x, area.top(), step, area.height()), QColor(255, 255, 255, 50));
            p.fillRect(QRectF(x + 1.6 * step, area.top(), 0.3 * step, area.height()), QColor(240, 200, 60, 110));
        }
        for (double y = area.top(); y < area.bottom(); y += 3 * step) {
            p.fillRect(QRectF(area.left(), y, area.width(), step), QColor(0, 0, 0, 60));
            p.fillRect(QRectF(area.left(), y + 1.6 * step, area.width(), 0.3 * step), QColor(240, 200, 60, 110));
        }
        break;
    case 11:  // diagonal stripes
        p.setPen(QPen(light, 2.5 * unit));
        for (double d = -area.height(); d < area.width(); d += step)
            p.drawLine(QPointF(area.left() + d, area.bottom()), QPointF(area.left() + d + area.height(), area.top()));
        break;
    default:  // the four suits in rows
        for (int row = 0; row * step * 1.4 < area.height() + step; ++row)
            for (int col = 0; col * step * 1.4 < area.width() + step; ++col) {
                const QImage mark = PlainSuitMark((row + col) % 4 + 1, 32);
                const QPointF c(area.left() + col * step * 1.4 + (row % 2) * step * 0.7, area.top() + row * step * 1.4);
                p.setOpacity(0.55);
                p.drawImage(QRectF(c - QPointF(3 * unit, 3 * unit), QSizeF(6 * unit, 6 * unit)), mark);
                p.setOpacity(1);
            }
        p.setPen(QPen(light, 1.2 * unit));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(2 * unit, 2 * unit, -2 * unit, -2 * unit));
    }
    p.restore();
}

QImage DeckBackPicture(const SvgDeck& deck, const QString& element, const Sizes& s) {
    if (s.small) return deck.Render(element, s.size, QRectF(-1, -1, 71, 96), true);
    return deck.Render(element, s.size, QRectF(QPointF(0, 0), s.size), false);
}

void AddOwnNarrowBacks(LibraryContent& content) {
    for (int i = 1; i <= 7; ++i) {
        const QString name = BackPictureName(i);
        const QImage upright(QStringLiteral(":/art/") + name + QStringLiteral("B.png"));
        const QImage turned(QStringLiteral(":/art/") + name + QStringLiteral("RB.png"));
        if (upright.isNull() || turned.isNull()) {
            std::fprintf(stderr, "vardle-libraries: the program's back %s is missing\n", qPrintable(name));
            continue;
        }
        content.AddPng(name + QStringLiteral("U"), upright.scaled(126, 198, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        content.AddPng(name + QStringLiteral("RU"), turned.scaled(198, 126, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

}  // namespace

QImage PatternBack(int style, int index, QSize size, bool small) {
    QImage back(size, QImage::Format_ARGB32_Premultiplied);
    back.fill(small ? Qt::white : Qt::transparent);
    QPainter p(&back);
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = size.height() / 96.0;
    const QRectF card(0.5, 0.5, size.width() - 1, size.height() - 1);
    if (!small) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 4 * unit, 4 * unit);
    }
    const double margin = (small ? 3 : 4) * unit;
    PaintPattern(p, style, card.adjusted(margin, margin, -margin, -margin), Palette[(index - 1 + style) % 10], unit);
    return back;
}

void AddBackStyles(LibraryContent& content, const Sources& sources) {
    std::map<QString, SvgDeck> decks;
    for (int style = 1; style <= 12; ++style) {
        const QString tag = BackStyleTag(style);
        for (int i = 1; i <= BackCountOfStyle(style); ++i) {
            const DeckBack* source = style <= 3 ? &DeckBacks[style][i - 1] : nullptr;
            SvgDeck* deck = nullptr;
            if (source) {
                deck = &decks[QString::fromLatin1(source->deck)];
                if (!deck->Has(QString::fromLatin1(source->element)))
                    deck->Load(QDir(sources.decksFolder).filePath(QStringLiteral("svg-") + QLatin1String(source->deck)));
                if (!deck->Has(QString::fromLatin1(source->element))) deck = nullptr;  // drawn instead
            }
            for (const Sizes& s : AllSizes) {
                QImage upright = deck ? DeckBackPicture(*deck, QString::fromLatin1(source->element), s)
                                      : PatternBack(style <= 3 ? 4 + style : style, i, s.size, s.small);
                if (s.small) BlackenCorners(upright);
                const QString name = BackPictureName(i) + tag;
                content.AddPng(name + s.suffix, upright);
                content.AddPng(name + QStringLiteral("R") + s.suffix, Turned(upright));
            }
        }
    }
    AddOwnNarrowBacks(content);
}

}  // namespace vardle::libraries
