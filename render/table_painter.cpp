// Painters of the hands, the deck, the deal and bank panel and the trick area.
#include "render/table_painter.h"

#include "extras/language.h"
#include "render/card_art_pixels.h"
#include "render/table_text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace vardle {

namespace {

// Qt keeps drawn glyphs up to 64 device pixels; larger ones (the table's numbers at full screen on a
// large display) are filled as outlines on every paint, a millisecond a line. Such a line is drawn
// once into a picture of its own and copied after.
bool GlyphsUncached(const QFont& font, qreal ratio) { return QFontInfo(font).pixelSize() * ratio > 64; }

// A text line drawn once into an image at the device ratio. It is placed by adding fromBaseline to
// the start of the wanted baseline.
struct TextStamp {
    QImage picture;
    QPoint fromBaseline;  // the picture's top-left, from the baseline's start
};

// Stamps are cached under text, font key, colour and ratio. The returned reference points into the
// hash, so DrawTextAt uses it at once, before another call can insert into or clear it.
const TextStamp& StampOf(const QString& text, const QFont& font, const QColor& colour, qreal ratio) {
    static QHash<QString, TextStamp> stamps;
    const QString key = text + QLatin1Char('\n') + font.key() + QLatin1Char('\n') + QString::number(colour.rgba()) +
                        QLatin1Char('\n') + QString::number(ratio);
    auto it = stamps.constFind(key);
    if (it != stamps.constEnd()) return *it;
    // At 512 stamps the whole cache is emptied instead of evicting single entries; the stamp asked
    // for is then made again.
    if (stamps.size() >= 512) stamps.clear();
    const QFontMetrics m(font);
    const int pad = 2 + m.height() / 8;  // room for ink beyond the metrics (italics, accents)
    // boundingRect is relative to the baseline's start, so the ink's top is negative. An
    // 80-pixel-high font pads it by 2 + 10 = 12 on each side.
    const QRect ink = m.boundingRect(text).adjusted(-pad, -pad, pad, pad);
    TextStamp stamp;
    stamp.fromBaseline = ink.topLeft();
    // The image holds ink.size() × ratio device pixels. With its device ratio set, painting into
    // it still uses the ink rectangle's logical units.
    stamp.picture = QImage(ink.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    stamp.picture.setDevicePixelRatio(ratio);
    stamp.picture.fill(Qt::transparent);
    QPainter p(&stamp.picture);
    p.setFont(font);
    p.setPen(colour);
    // Drawing at -ink.topLeft() puts the ink rectangle's top-left at the image's origin.
    p.drawText(-ink.topLeft(), text);
    p.end();
    return *stamps.insert(key, stamp);
}

// Without a device the ratio is 1, i.e. plain table pixels.
qreal PainterRatio(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

}  // namespace

// Both paths start the text at the same baseline, so callers need not know which one was taken.
void DrawTextAt(QPainter& painter, QPoint baseline, const QString& text, const QFont& font, const QColor& colour) {
    const qreal ratio = PainterRatio(painter);
    if (!GlyphsUncached(font, ratio)) {
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(baseline, text);
        return;
    }
    const TextStamp& stamp = StampOf(text, font, colour, ratio);
    painter.drawImage(baseline + stamp.fromBaseline, stamp.picture);
}

void DrawCentredText(QPainter& painter, const QRect& band, const QString& text, const QFont& font,
                     const QColor& colour, TextPlacement placement) {
    // The stamp path centres by metrics itself: in a band 100 wide, text advancing 60 starts 20
    // in. Top keeps the band's top, otherwise the line's height is centred, and the baseline lies
    // one ascent below the top.
    if (GlyphsUncached(font, PainterRatio(painter))) {
        const QFontMetrics m(font);
        const int x = band.left() + (band.width() - m.horizontalAdvance(text)) / 2;
        const int top = placement == TextPlacement::Top ? band.top() : band.top() + (band.height() - m.height()) / 2;
        DrawTextAt(painter, QPoint(x, top + m.ascent()), text, font, colour);
        return;
    }
    painter.setFont(font);
    painter.setPen(colour);
    // A top-placed line may reach below its band; only the horizontal centring is the band's.
    const QRect box = placement == TextPlacement::Top ? QRect(band.left(), band.top(), band.width(), 10000) : band;
    const int vertical = placement == TextPlacement::Top ? Qt::AlignTop : Qt::AlignVCenter;
    painter.drawText(box, Qt::AlignHCenter | vertical | Qt::TextDontClip, text);
}

// Source composition copies the table's pixels, alpha included, over whatever the element held, so
// nothing of the last paint survives.
void FillWithTable(QImage& element, QPoint at, const CardArt& art) {
    QPainter p(&element);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The table area at `at`, of the element's logical size, lands at the element's origin.
    art.DrawTable(p, QPoint(0, 0), QRect(at, LogicalSize(element)));
}

void FillWithPictureOnTable(QImage& element, QPoint at, const CardArt& art, const QImage& picture) {
    QPainter p(&element);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // PictureOnTable supplies the picture already combined with the table under the element.
    p.drawImage(0, 0, art.PictureOnTable(picture, QRect(at, LogicalSize(element))));
}

// ---- Hands ------------------------------------------------------------------------------------

void DrawHand(QImage& element, QPoint at, const CardArt& art, const GameState& g, int seat, bool faceUp,
              bool showAll) {
    // The element is filled first even for an invalid seat, so it is cleared rather than left
    // stale.
    FillWithTable(element, at, art);
    if (seat < 1 || seat > 4) return;
    // The count is clamped so Hand[seat] is read only at slots 1..5.
    const int n = std::clamp<int>(g.HandCount[seat], 0, 5);
    const std::array<int, 6> x = HandFan(n, art);
    // Seat 4 shows faces only when faceUp; the other seats also show them when showAll is set.
    const bool faces = seat == 4 ? faceUp : faceUp || showAll;
    QPainter p(&element);
    // Slot order: a later card overlaps an earlier one.
    for (int k = 1; k <= n; ++k) {
        const Card card = g.Hand[seat][k];
        // Face up, every slot goes to DrawCard; face down, a back is drawn only for a slot that
        // holds a card.
        if (faces)
            art.DrawCard(p, x[k], 0, card);
        else if (card != EmptyCard)
            art.DrawCardBack(p, x[k], 0);
    }
}

namespace {

// Marks are drawn in the table's pixels; an element held at device pixels inverts each pixel's block.
void InvertTablePixel(QImage& image, int x, int y) {
    // At ratio 1.5, table column 0 covers device column 0 and column 1 covers device columns 1 and
    // 2. This is because each block runs from int(x × r) up to int((x + 1) × r), exclusive.
    const qreal r = image.devicePixelRatio();
    if (r == 1.0) return InvertPixel(image, x, y);
    for (int dy = int(y * r); dy < int((y + 1) * r); ++dy)
        for (int dx = int(x * r); dx < int((x + 1) * r); ++dx) InvertPixel(image, dx, dy);
}

// The small art's card is 71 by 96 table pixels. Its first two columns start lower and end higher,
// following the rounded corner. A free card runs to x + 70; an overlapped one stops where the next
// card begins.
void MarkSmallCard(QImage& image, int x, int next, bool overlapped) {
    for (int y = 2; y <= 93; ++y) InvertTablePixel(image, x, y);
    for (int y = 1; y <= 94; ++y) InvertTablePixel(image, x + 1, y);
    const int end = overlapped ? next - 1 : x + 70;
    for (int col = x + 2; col <= end; ++col)
        for (int y = 0; y <= 95; ++y) {
            // The cut corners of a free card show the table; they stay as they are.
            const bool corner = !overlapped && ((col == x + 69 && (y == 0 || y == 95)) ||
                                                (col == x + 70 && (y <= 1 || y >= 94)));
            if (!corner) InvertTablePixel(image, col, y);
        }
    if (overlapped) {
        // The next card's cut corners show this card.
        for (QPoint p : {QPoint(next, 0), QPoint(next, 1), QPoint(next + 1, 0), QPoint(next, 94), QPoint(next, 95),
                         QPoint(next + 1, 95)})
            InvertTablePixel(image, p.x(), p.y());
    }
}

// Large art uses a fixed corner radius of 16, other arts Scaled(8). Every pixel of the card's
// rounded rectangle is inverted, except, when overlapped, those also inside the next card's
// rounded rectangle.
void MarkScaledCard(QImage& image, const CardArt& art, int x, int next, bool overlapped) {
    const int radius = art.ArtSize() == CardArtSize::Large ? 16 : art.Scaled(8);
    const QRect card(x, 0, art.CardWidth(), art.CardHeight());
    const QRect covering(next, 0, art.CardWidth(), art.CardHeight());
    for (int y = card.top(); y <= card.bottom(); ++y)
        for (int px = card.left(); px <= card.right(); ++px)
            if (InsideRoundedRect(px, y, card, radius) && !(overlapped && InsideRoundedRect(px, y, covering, radius)))
                InvertTablePixel(image, px, y);
}

}  // namespace

void MarkCard(QImage& element, const CardArt& art, int /*seat*/, int slot, int cardCount, const GameState& /*g*/) {
    // A count outside 1..5, or a slot outside 1..count, leaves the element untouched.
    if (cardCount < 1 || cardCount > 5 || slot < 1 || slot > cardCount) return;
    // Formats other than these three 32-bit ones are converted to premultiplied ARGB first, and
    // element is replaced by the converted copy.
    if (element.format() != QImage::Format_ARGB32_Premultiplied && element.format() != QImage::Format_RGB32 &&
        element.format() != QImage::Format_ARGB32)
        element = element.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::array<int, 6> x = HandFan(cardCount, art);
    // Small art is taken as 71 wide, whatever CardWidth reports.
    const int cardWidth = art.ArtSize() == CardArtSize::Small ? 71 : art.CardWidth();
    // A card counts as covered when it is not the last one and the element is narrower than all
    // cards side by side. Three cards of 71 need 213, so in an element 190 wide slots 1 and 2 are
    // overlapped.
    const bool overlapped = slot != cardCount && LogicalSize(element).width() < cardCount * cardWidth;
    // next is only read when the card is overlapped, which needs a following slot.
    const int next = slot < cardCount ? x[slot + 1] : 0;
    if (art.ArtSize() == CardArtSize::Small)
        MarkSmallCard(element, x[slot], next, overlapped);
    else
        MarkScaledCard(element, art, x[slot], next, overlapped);
}

// ---- Deck -------------------------------------------------------------------------------------

int DeckRemaining(const GameState& g) { return std::clamp(37 - int(g.DeckNext), 0, 36); }

// Thresholds on the remaining stock pick 0 to 6 layers from the start of ys. Twelve cards give 4
// layers at 45, 42, 39 and 36, and one card gives none.
std::vector<int> DeckLayers(int r) {
    static const int ys[] = {45, 42, 39, 36, 33, 30};
    const int layers = r >= 18 ? 6 : r >= 14 ? 5 : r >= 11 ? 4 : r >= 8 ? 3 : r >= 4 ? 2 : r >= 2 ? 1 : 0;
    return std::vector<int>(ys, ys + layers);
}

namespace {

void DrawTurnedTrumps(QPainter& p, const CardArt& art, const GameState& g) {
    // Row n gives the x of each of n turned trumps; later cards sit further left and are drawn
    // over the earlier ones.
    static const int xs[4][3] = {{}, {12}, {18, 6}, {24, 12, 0}};
    // TrumpTurn is clamped to 1..3, so at least one trump is drawn, starting from TrumpCard[1].
    const int turned = std::clamp<int>(g.TrumpTurn, 1, 3);
    const int shift = art.Scaled(art.FaceShift());
    for (int i = 1; i <= turned; ++i)
        art.DrawCard(p, art.Scaled(xs[turned][i - 1]) + shift, art.Scaled(70), g.TrumpCard[i]);
}

void DrawEmptyDeck(QPainter& p, const CardArt& art, const GameState& g) {
    // A suit index of 0 draws no mark.
    const int suit = SuitIndex(g.Trump);
    // At design size the pictures are drawn unscaled at fixed spots. Otherwise a 60 by 60 design
    // box is scaled, and the large mark is centred in it, one pixel right and down.
    if (art.DesignSize()) {
        p.drawImage(20, 54, art.Picture(QStringLiteral("GKolodaLarge")));
        if (suit) p.drawImage(40, 74, art.SmallSuitMark(suit));
        return;
    }
    const QRect picture(art.Scaled(20), art.Scaled(54), art.Scaled(60), art.Scaled(60));
    p.drawImage(picture.topLeft(), art.PictureAt(QStringLiteral("GKolodaLargeB"), picture.size()));
    if (suit) {
        const QImage& mark = art.LargeSuitMark(suit);
        p.drawImage(picture.center() - QPoint(mark.width() / 2, mark.height() / 2) + QPoint(1, 1), mark);
    }
}

}  // namespace

// The paint order is table, then, with stock left, the small deck picture, the turned trumps, the
// back layers over them and finally the count. An empty stock draws its picture instead.
void DrawDeck(QImage& element, QPoint at, const CardArt& art, const GameState& g) {
    FillWithTable(element, at, art);
    const int r = DeckRemaining(g);
    QPainter p(&element);
    if (r > 0) {
        if (art.DesignSize())
            p.drawImage(20, 1, art.Picture(QStringLiteral("GKolodaSmall")));
        else
            p.drawImage(art.Scaled(20), art.Scaled(1),
                        art.PictureAt(QStringLiteral("GKolodaSmallB"), QSize(art.Scaled(58), art.Scaled(25))));
        DrawTurnedTrumps(p, art, g);
    }
    // DeckLayers is empty below 2 cards, so a single last card shows no back.
    for (int y : DeckLayers(r)) art.DrawCardBack(p, 0, art.Scaled(y), true);
    if (r == 0) {
        // The used-up deck shows its picture and the trump; a lone "0" without its label would
        // float on the table.
        DrawEmptyDeck(p, art, g);
        return;
    }
    QFont font(ResolveFontFace(QStringLiteral("Comic Sans MS")));
    font.setPixelSize(20);
    font.setBold(true);
    const int left = art.Scaled(20), width = art.Scaled(79) - left;
    if (art.DesignSize()) {
        // At design size the count keeps a fixed 20 pixels and is centred across the picture's
        // width from design row 4.
        DrawCentredText(p, QRect(left, art.Scaled(4), width, 0), QString::number(r), font, Qt::blue);
        return;
    }
    // The count grows with the deck picture it sits on and is centred on it by its ink.
    const QRect box(left, art.Scaled(1), width, art.Scaled(25));
    // The size starts at the scaled 20 and drops a pixel at a time until the ink is at most 4
    // pixels shorter than the box, or the size reaches 6. For a box 25 high, that means ink 21
    // high at most.
    font.setPixelSize(art.Scaled(20));
    const QString count = QString::number(r);
    QRect ink = QFontMetrics(font).tightBoundingRect(count);
    while (ink.height() > box.height() - 4 && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        ink = QFontMetrics(font).tightBoundingRect(count);
    }
    p.setFont(font);
    p.setPen(Qt::blue);
    // The tight ink box is relative to the baseline, so subtracting its left and top centres the
    // ink itself rather than the font's line box.
    p.drawText(QPoint(box.left() + (box.width() - ink.width()) / 2 - ink.left(),
                      box.top() + (box.height() - ink.height()) / 2 - ink.top()),
               count);
}

// ---- Deal and bank panel ----------------------------------------------------------------------

constexpr int GameRow = 412;   // "Game", before the number of deals
// These are row numbers of the language table, read with LangText in the panel's language.
constexpr int TrumpRow = 426;  // "Trump:"
constexpr int BankRow = 496;   // "Bank:"

namespace {

// A missing mark image still reserves a Scaled(20) square, so the lines below it keep their place.
QSize SuitMarkSize(const CardArt& art, int suit) {
    const QImage& mark = art.ArtSize() == CardArtSize::Small ? art.SmallSuitMark(suit) : art.LargeSuitMark(suit);
    return mark.isNull() ? QSize(art.Scaled(20), art.Scaled(20)) : mark.size();
}

}  // namespace

// The lines come in order: game and deal count, then the trump line only once declarations are
// settled, the bank label and amount, and the bracketed reserve only when it is not zero.
DealPanelPlan PlanDealPanel(QSize panel, const CardArt& art, const FontRoles& roles, const GameState& g,
                            int dealsPlayed, int language) {
    const QColor brown(128, 64, 0);
    struct Item {
        int designY;  // where the line starts when the text leaves room
        QString text;
        QColor colour;
        bool small;  // the bank's reserve, in the smaller serif face
    };
    std::vector<Item> items;
    items.push_back({15, LangText(GameRow, language) + QLatin1Char(' ') + QString::number(dealsPlayed), Qt::blue, false});
    // Before declarations are settled, suit is 0, so no mark is placed.
    const int suit = g.DeclarationsSettled ? SuitIndex(g.Trump) : 0;
    if (g.DeclarationsSettled) items.push_back({45, LangText(TrumpRow, language), QColor(0, 128, 0), false});
    // markAfter is the bank label's index, so the mark is laid out just before that label.
    const int markAfter = int(items.size());  // the mark follows the "Trump:" line
    items.push_back({95, LangText(BankRow, language), brown, false});
    items.push_back({115, QString::number(g.Bank), brown, false});
    if (g.BankReserve != 0) items.push_back({140, QStringLiteral("(%1)").arg(g.BankReserve), brown, true});

    const QSize markSize = suit ? SuitMarkSize(art, suit) : QSize();
    // The fit test leaves at least 2 pixels of margin on each side, though every line box spans
    // the whole panel.
    const int margin = std::max(2, art.Scaled(4));
    const int width = panel.width() - 2 * margin;
    // Both fonts start from scaled design sizes with the role percentage applied.
    QFont large = RoleFont(roles, FontRole::Decor, FontSize(art.Scaled(24), FontRole::Decor, roles));
    QFont small = RoleFont(roles, FontRole::Serif, FontSize(art.Scaled(16), FontRole::Serif, roles));

    // Lines keep their design rows while the text leaves room and move down by the text's real
    // height when it does not; the font shrinks until every line fits across and all fit down.
    DealPanelPlan plan;
    // Each pass redoes the whole plan. A line sits at its scaled design row unless the previous
    // line or the mark ends lower. For example, a game line ending at 30 leaves the trump line at
    // its row 45, at scale 1.
    for (;;) {
        plan = {};
        int bottom = 0;
        bool fitsAcross = true;
        for (int i = 0; i < int(items.size()); ++i) {
            if (i == markAfter && suit) {
                const int markY = std::max(art.Scaled(70), bottom);
                // Small art puts the mark at a fixed x of 45; other arts put it 20 left of the
                // panel's centre.
                const int markX = art.ArtSize() == CardArtSize::Small ? 45 : panel.width() / 2 - 20;
                plan.mark = QRect(QPoint(markX, markY), markSize);
                bottom = plan.mark.bottom() + 1;
            }
            const Item& item = items[i];
            const QFont& font = item.small ? small : large;
            const QFontMetrics m(font);
            // Width is the larger of advance and ink, so overhanging glyphs count too.
            if (std::max(m.horizontalAdvance(item.text), m.boundingRect(item.text).width()) > width) fitsAcross = false;
            const int top = std::max(art.Scaled(item.designY), bottom);
            plan.lines.push_back({QRect(0, top, panel.width(), m.height()), item.text, font, item.colour});
            bottom = top + m.height();
        }
        // The loop ends when everything fits, or with the last plan once the large font is down to
        // 6, even if that plan still overflows.
        if ((fitsAcross && bottom <= panel.height()) || large.pixelSize() <= 6) break;
        large.setPixelSize(large.pixelSize() - 1);
        // The small font shrinks only while it is above two thirds of the large one, and never
        // below 6. Large 23 allows 15, so a small font of 16 drops to 15.
        if (small.pixelSize() > large.pixelSize() * 2 / 3) small.setPixelSize(std::max(6, small.pixelSize() - 1));
    }
    return plan;
}

void DrawDealPanel(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, const GameState& g,
                   int dealsPlayed, int language) {
    // At design size the frame picture is used as it is; otherwise it is scaled to the element.
    FillWithPictureOnTable(element, at, art,
                           art.DesignSize() ? art.Picture(QStringLiteral("RamkaABSm"))
                                            : art.PictureAt(QStringLiteral("RamkaABBg"), LogicalSize(element)));
    QPainter p(&element);
    // The panel's language overrides the roles' own, so RoleFont looks for a face suited to the
    // panel's language.
    FontRoles panelRoles = roles;
    panelRoles.language = language;
    const DealPanelPlan plan = PlanDealPanel(LogicalSize(element), art, panelRoles, g, dealsPlayed, language);
    for (const PanelLine& line : plan.lines) DrawCentredText(p, line.box, line.text, line.font, line.colour);
    // The mark is drawn with the same art-size choice that SuitMarkSize measured, so it fills its
    // planned rectangle.
    if (!plan.mark.isEmpty()) {
        const int suit = SuitIndex(g.Trump);
        p.drawImage(plan.mark.topLeft(),
                    art.ArtSize() == CardArtSize::Small ? art.SmallSuitMark(suit) : art.LargeSuitMark(suit));
    }
}

// ---- Trick area -------------------------------------------------------------------------------

void DrawTrickArea(QImage& element, QPoint at, const CardArt& art, const Card cards[5], int firstSeat) {
    FillWithTable(element, at, art);
    // Only trickCard is read, and lanDeck does not change it.
    const TableLayout layout = LayoutTable(art, false);
    QPainter p(&element);
    // A firstSeat outside 1..4 starts from seat 1.
    const int first = firstSeat >= 1 && firstSeat <= 4 ? firstSeat : 1;
    // Four cards are drawn, each seat taken from SeatAfter(first, i). Where cards overlap, one
    // drawn later covers one drawn earlier.
    for (int i = 0; i < 4; ++i) {
        const int seat = SeatAfter(first, i);
        art.DrawCard(p, layout.trickCard[seat].x(), layout.trickCard[seat].y(), cards[seat]);
    }
}

}  // namespace vardle
