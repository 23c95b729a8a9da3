#include "card_faces.h"

#include "court_figures.h"
#include "paint_util.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <vector>

namespace vardle::art {
namespace {

const QColor CardWhite(255, 255, 255);
const QColor OutlineInk(24, 24, 24);

// Pixel measures of one card size. Positions are cell pixels; the layout is point-symmetric
// about the cell centre, so every lower element is its upper twin turned by a half turn.
struct FaceLayout {
    double indexCentreX;   // centre of the corner index column
    int indexTop;          // top of the rank's ink
    int capHeight;         // ink height of the rank letters
    int indexSuitSize;
    int indexGap;          // between rank and suit mark
    double pipSize;
    double pipColumn;      // distance of the pip columns from the centre line
    double pipTop;         // centre of the top pip row
    double aceSize;
    QRectF courtFrame;     // outer edge of the picture frame, on pixel centres
    double cornerRadius;   // large cards only
};

const FaceLayout &layoutFor(CardSize size) {
    static const FaceLayout small{7.5, 4, 9, 9, 3, 13, 12, 18.5, 35, QRectF(15.5, 5.5, 40, 85), 0};
    static const FaceLayout large{15.5, 8, 19, 17, 5, 26, 25, 37, 71, QRectF(31.5, 10.5, 83, 177), 7};
    return size == CardSize::Small ? small : large;
}

QSize cellSize(CardSize size) { return size == CardSize::Small ? QSize(71, 96) : QSize(146, 198); }

QFont indexFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStretch(QFont::SemiCondensed);
    f.setBold(true);
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Largest font whose capitals stay within the wanted ink height: the heaviest strokes that fit.
QFont fontForCapHeight(int capHeight) {
    QFont best = indexFont(5);
    for (int px = 5; px < 200; ++px) {
        QFont f = indexFont(px);
        if (QFontMetrics(f).tightBoundingRect(QStringLiteral("K")).height() > capHeight) break;
        best = f;
    }
    return best;
}

// Draws the rank with its ink's top at top, centred on centreX. Each character is placed by its
// own ink box, so "10" closes up to a fixed gap and keeps the font's hinted strokes.
void drawRank(QPainter &p, const QString &label, const QFont &font, double centreX, int top, int gap) {
    const QFontMetrics metrics(font);
    std::vector<QRect> inks;
    int width = 0;
    for (const QChar ch : label) {
        inks.push_back(metrics.tightBoundingRect(QString(ch)));
        width += inks.back().width();
    }
    width += gap * (static_cast<int>(label.size()) - 1);
    int x = static_cast<int>(std::lround(centreX - width / 2.0));
    p.setFont(font);
    for (int i = 0; i < label.size(); ++i) {
        p.drawText(QPointF(x - inks[i].left(), top - inks[i].top()), QString(label[i]));
        x += inks[i].width() + gap;
    }
}

// The top-left index (rank over suit) on its own transparent tile.
QImage renderIndexTile(Suit suit, Rank rank, const FaceLayout &lay) {
    const int width = static_cast<int>(2 * lay.indexCentreX);
    const int suitTop = lay.indexTop + lay.capHeight + lay.indexGap;
    const int height = suitTop + lay.indexSuitSize + 1;
    QImage tile = blankImage(QSize(width, height));
    QPainter p(&tile);
    prepare(p);
    p.setPen(suitInk(suit));
    drawRank(p, rankLabel(rank), fontForCapHeight(lay.capHeight), lay.indexCentreX, lay.indexTop,
             lay.capHeight >= 15 ? 2 : 1);
    drawSuit(p, suit, QPointF(lay.indexCentreX, suitTop + lay.indexSuitSize / 2.0), lay.indexSuitSize);
    return tile;
}

void drawIndices(QPainter &p, const CardCell &cell, Suit suit, Rank rank, const FaceLayout &lay) {
    const QImage tile = renderIndexTile(suit, rank, lay);
    p.drawImage(0, 0, tile);
    const QSizeF tileSize = tile.deviceIndependentSize();
    p.drawImage(QPointF(cell.cell.width() - tileSize.width(), cell.cell.height() - tileSize.height()), turnHalf(tile));
}

// Pip centres of the upper half as fractions down the pip column (0 top row, 0.5 middle);
// column -1 left, 0 centre, 1 right. Each pip says how its point-mirrored twin is drawn.
enum class Twin { Turned, Upright, None };
struct Pip { int column; double row; Twin twin; };

std::vector<Pip> upperPips(Rank rank) {
    const std::vector<Pip> corners{{-1, 0, Twin::Turned}, {1, 0, Twin::Turned}};
    std::vector<Pip> pips = corners;
    auto add = [&pips](std::initializer_list<Pip> more) { pips.insert(pips.end(), more); };
    switch (rank) {
    case Rank::Six: add({{-1, 0.5, Twin::Upright}}); break;
    case Rank::Seven: add({{-1, 0.5, Twin::Upright}, {0, 0.25, Twin::None}}); break;
    case Rank::Eight: add({{-1, 0.5, Twin::Upright}, {0, 0.25, Twin::Turned}}); break;
    case Rank::Nine: add({{-1, 1.0 / 3, Twin::Turned}, {1, 1.0 / 3, Twin::Turned}, {0, 0.5, Twin::None}}); break;
    case Rank::Ten: add({{-1, 1.0 / 3, Twin::Turned}, {1, 1.0 / 3, Twin::Turned}, {0, 1.0 / 6, Twin::Turned}}); break;
    default: return {};
    }
    return pips;
}

// Odd-sized shapes sit crisply on half-pixel centres, even-sized ones on whole pixels.
double snapCentre(double v, double size) {
    return static_cast<int>(size) % 2 ? std::floor(v) + 0.5 : std::round(v);
}

void drawPips(QPainter &p, const CardCell &cell, Suit suit, Rank rank, const FaceLayout &lay) {
    const double cx = cell.cell.width() / 2.0, cy = cell.cell.height() / 2.0;
    const double span = 2 * (cy - lay.pipTop);
    for (const Pip &pip : upperPips(rank)) {
        const QPointF at(cx + pip.column * lay.pipColumn, snapCentre(lay.pipTop + pip.row * span, lay.pipSize));
        drawSuit(p, suit, at, lay.pipSize);
        if (pip.twin != Twin::None)
            drawSuit(p, suit, QPointF(2 * cx - at.x(), 2 * cy - at.y()), lay.pipSize, pip.twin == Twin::Turned);
    }
}

void drawAce(QPainter &p, const CardCell &cell, Suit suit, const FaceLayout &lay) {
    const QPointF centre(cell.cell.width() / 2.0, cell.cell.height() / 2.0);
    drawSuit(p, suit, centre, lay.aceSize);
    if (cell.small) return;
    // A fine ring of the suit colour gives the large ace its traditional weight.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(suitInk(suit), 1.2));
    p.drawEllipse(centre, lay.aceSize * 0.74, lay.aceSize * 0.74);
    p.setPen(QPen(suitInk(suit), 0.8));
    p.drawEllipse(centre, lay.aceSize * 0.78, lay.aceSize * 0.78);
    p.restore();
}

void drawCourt(QPainter &p, const CardCell &cell, Suit suit, Rank rank, const FaceLayout &lay) {
    const QRectF frame = lay.courtFrame;
    // The inner picture spans the pixels inside the 1-pixel frame line; each half is one figure.
    const QRect inner(static_cast<int>(frame.left() + 0.5), static_cast<int>(frame.top() + 0.5),
                      static_cast<int>(frame.width()) - 1, static_cast<int>(frame.height()) - 1);
    const QImage half = renderCourtHalf(suit, rank, QSize(inner.width(), inner.height() / 2), cell.s);
    p.drawImage(inner.topLeft(), half);
    p.drawImage(QPointF(inner.left(), inner.bottom() + 1 - half.deviceIndependentSize().height()), turnHalf(half));
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(suitInk(suit), 1));
    p.drawRect(frame);
    if (!cell.small) p.drawRect(frame.adjusted(2, 2, -2, -2));
    p.restore();
}

void paintFace(QPainter &p, const CardCell &cell, Suit suit, Rank rank, CardSize size) {
    const FaceLayout &lay = layoutFor(size);
    switch (rank) {
    case Rank::Jack:
    case Rank::Queen:
    case Rank::King: drawCourt(p, cell, suit, rank, lay); break;
    case Rank::Ace: drawAce(p, cell, suit, lay); break;
    default: drawPips(p, cell, suit, rank, lay); break;
    }
    drawIndices(p, cell, suit, rank, lay);
}

// A small picture lies inside the table's outline; its corner pixels close the outline's cut corners.
QImage finishSmall(const QImage &cellImage) {
    QImage face = cellImage.copy(1, 1, 69, 94);
    const QRgb ink = qRgb(0, 0, 0);
    for (QPoint corner : {QPoint(0, 0), QPoint(68, 0), QPoint(0, 93), QPoint(68, 93)})
        face.setPixel(corner, ink);
    return face;
}

} // namespace

QSize cardPictureSize(CardSize size) { return size == CardSize::Small ? QSize(69, 94) : QSize(146, 198); }

QString cardKey(Suit suit, Rank rank) {
    static const char *values[] = {"06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
    return suitKey(suit) + QString::fromLatin1(values[static_cast<int>(rank)]);
}

QString rankLabel(Rank rank) {
    static const char *labels[] = {"6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return QString::fromLatin1(labels[static_cast<int>(rank)]);
}

QImage renderCard(CardSize size, const std::function<void(QPainter &, const CardCell &)> &fill) {
    const CardCell cell{cellSize(size), cellSize(size).width() / 71.0, size == CardSize::Small};
    const double radius = layoutFor(size).cornerRadius;
    QImage img = blankImage(cell.cell);
    QPainter p(&img);
    prepare(p);
    const QPainterPath body = cell.small ? QPainterPath() : pixelRoundedRect(QRectF(QPointF(0, 0), cell.cell), radius);
    if (cell.small) {
        img.fill(CardWhite);
        p.setClipRect(QRect(1, 1, 69, 94));
    } else {
        p.fillPath(body, CardWhite);
        p.setClipPath(body);
    }
    fill(p, cell);
    p.setClipping(false);
    if (!cell.small) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(OutlineInk, 1));
        p.drawPath(body);
    }
    p.end();
    return cell.small ? finishSmall(img) : img;
}

QImage renderFace(Suit suit, Rank rank, CardSize size) {
    return renderCard(size, [&](QPainter &p, const CardCell &cell) { paintFace(p, cell, suit, rank, size); });
}

QImage renderBlankCard(CardSize size) {
    return renderCard(size, [](QPainter &p, const CardCell &cell) {
        // A faint inner line tells an empty card from a hole in the table.
        const double m = 4 * cell.s;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 200, 200), 1));
        p.drawRoundedRect(QRectF(QPointF(0, 0), cell.cell).adjusted(m + 0.5, m + 0.5, -m - 0.5, -m - 0.5), 3 * cell.s,
                          3 * cell.s);
    });
}

QImage renderKnockCard(bool yes, CardSize size) {
    return renderCard(size, [yes](QPainter &p, const CardCell &cell) {
        const double w = cell.cell.width(), h = cell.cell.height(), s = cell.s;
        const QColor ink = yes ? QColor(0, 150, 40) : QColor(210, 20, 20);
        QPen pen(ink, 7 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(w / 2, h / 2), 25 * s, 25 * s);
        pen.setWidthF(8 * s);
        p.setPen(pen);
        if (yes) {
            QPainterPath tick;
            tick.moveTo(w / 2 - 13 * s, h / 2 + 1 * s);
            tick.lineTo(w / 2 - 4 * s, h / 2 + 10 * s);
            tick.lineTo(w / 2 + 13 * s, h / 2 - 10 * s);
            p.drawPath(tick);
        } else {
            p.drawLine(QPointF(w / 2 - 10 * s, h / 2 - 10 * s), QPointF(w / 2 + 10 * s, h / 2 + 10 * s));
            p.drawLine(QPointF(w / 2 + 10 * s, h / 2 - 10 * s), QPointF(w / 2 - 10 * s, h / 2 + 10 * s));
        }
    });
}

QImage renderColourCard(const QColor &colour, CardSize size) {
    return renderCard(size, [colour](QPainter &p, const CardCell &cell) {
        const QRectF all(QPointF(0, 0), cell.cell);
        QLinearGradient shade(all.topLeft(), all.bottomRight());
        shade.setColorAt(0, mix(colour, Qt::white, 0.25));
        shade.setColorAt(1, mix(colour, Qt::black, 0.2));
        p.fillRect(all, shade);
        const double m = 5 * cell.s;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(mix(colour, Qt::white, 0.6), std::max(1.0, cell.s)));
        p.drawRoundedRect(all.adjusted(m + 0.5, m + 0.5, -m - 0.5, -m - 0.5), 3 * cell.s, 3 * cell.s);
    });
}

} // namespace vardle::art
