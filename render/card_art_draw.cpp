// Painting one card, one back, one of the special cards, and scaled card pictures.
#include "render/card_art.h"

#include "render/bilinear_resize.h"
#include "render/card_art_pixels.h"

#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace vardle {
namespace {

// Links a two-letter special code to the names of its small and large pictures. DrawSpecial takes
// `small` when the art size is Small and `large` otherwise.
struct SpecialPicture {
    const char* code;
    const char* small;
    const char* large;
};
// DrawSpecial searches this table in order, but only after it has handled "##", "No" and "--". A
// code missing here falls through to the 'X' check.
constexpr SpecialPicture SpecialPictures[] = {
    {"Fr", "GCard0Sm", "GCard0Bg"},
    {"KY", "GKnockYSm", "GKnockYBg"},
    {"KN", "GKnockNSm", "GKnockNBg"},
};

struct ColouredCard {
    char letter;
    const char* name;
};
// The letter after 'X' picks the name fragment of a coloured card. DrawSpecial builds the picture
// name as "GCard" + fragment + "Sm" or "Bg", so "Xr" in a large size loads "GCardRedBg".
constexpr ColouredCard ColouredCards[] = {{'b', "Black"}, {'r', "Red"},    {'n', "Navy"},   {'g', "Green"},
                                          {'y', "Yellow"}, {'v', "Violet"}, {'a', "Aqua"}, {'o', "Orang"}};

// Linear search over the eight letters. An unknown letter gives nullptr, which DrawSpecial reports
// before drawing nothing.
const char* ColouredName(char letter) {
    for (const ColouredCard& c : ColouredCards)
        if (c.letter == letter) return c.name;
    return nullptr;
}

// Cache key made of the tag, the image's cache key, the size and the rounding flag. ScaledCached
// and BilinearCached share scaledCards_, so their tags "png" and "bilinear" keep their entries for
// the same image and size apart.
QString SizeKey(const char* tag, qint64 imageKey, int w, int h, bool round) {
    return QStringLiteral("%1:%2:%3x%4:%5").arg(QLatin1String(tag)).arg(imageKey).arg(w).arg(h).arg(round ? 1 : 0);
}

}  // namespace

// Needs w and h of at least 4. The two outermost pixels at each end of every side stay unpainted,
// and the picture later drawn at (x + 1, y + 1) fills the inside.
void CardArt::DrawSmallOutline(QPainter& painter, int x, int y, int w, int h) const {
    // Four one-pixel lines that leave the corner pixels open, so the card looks rounded.
    const QColor black(0, 0, 0);
    painter.fillRect(x + 2, y, w - 4, 1, black);
    painter.fillRect(x + 2, y + h - 1, w - 4, 1, black);
    painter.fillRect(x, y + 2, 1, h - 4, black);
    painter.fillRect(x + w - 1, y + 2, 1, h - 4, black);
}

// The picture at w x h pixels of the table, held at device pixels.
const QImage& CardArt::ScaledCached(const QImage& image, int w, int h, bool roundCorners) const {
    // Keyed by the image's cacheKey, so a picture that is loaded again gets entries of its own
    // instead of reusing a stale scaled copy.
    const QString key = SizeKey("png", image.cacheKey(), w, h, roundCorners);
    auto it = scaledCards_.constFind(key);
    if (it != scaledCards_.constEnd()) return *it;
    // Scales to device pixels: a 142-pixel width at ratio 2 becomes 284. The image is converted to
    // premultiplied first, so RoundCorners finds it already in the format it works in.
    QImage scaled = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                        .scaled(qRound(w * pixelRatio_), qRound(h * pixelRatio_), Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // The corner radius is 8 design pixels scaled to the table, then taken to device pixels.
    if (roundCorners) RoundCorners(scaled, qRound(Scaled(8) * pixelRatio_));
    // With the ratio set, the painter draws the device-pixel image over w x h table pixels.
    scaled.setDevicePixelRatio(pixelRatio_);
    return *scaledCards_.insert(key, scaled);
}

void CardArt::DrawScaledPng(QPainter& painter, int x, int y, const QImage& image, bool roundCorners, int w,
                            int h) const {
    if (image.isNull() || w <= 0 || h <= 0) return;
    // An image that already has the wanted device size and ratio is drawn as it is, without adding
    // a cache entry.
    const bool fits = image.devicePixelRatio() == pixelRatio_ && image.width() == qRound(w * pixelRatio_) &&
                      image.height() == qRound(h * pixelRatio_);
    painter.drawImage(x, y, fits ? image : ScaledCached(image, w, h, roundCorners));
}

// The special pictures and coloured cards go through the program's own bilinear resize.
static const QImage& BilinearCached(QHash<QString, QImage>& cache, const QImage& picture, int w, int h) {
    // Same cache and key scheme as ScaledCached, under a different tag.
    const QString key = SizeKey("bilinear", picture.cacheKey(), w, h, false);
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    // When the bilinear resize fails, the failure is logged and Qt's smooth scaling produces the
    // picture instead, so a card is still drawn.
    BilinearResult resized = ResizePngBilinear(picture.convertToFormat(QImage::Format_ARGB32), w, h);
    if (!resized.ok()) {
        qWarning("Card picture not resized: %s", qPrintable(resized.error));
        resized.image = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return *cache.insert(key, resized.image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Any value IsCard rejects draws nothing. Only values other than EmptyCard also log a warning.
void CardArt::DrawCard(QPainter& painter, int x, int y, Card card) const {
    if (!IsCard(card)) {
        if (card != EmptyCard)
            qWarning("Not a card: bytes %d %d; nothing drawn", int(card.face), int(card.suit));
        return;
    }
    // The faces are indexed by card number 1..36, and slot 0 stays unused.
    const QImage& face = faces_[CardNumber(card)];
    // In the small size the face is drawn unscaled inside a 71 x 96 outline. The other sizes scale
    // it to the card cell with rounded corners.
    if (artSize_ == CardArtSize::Small) {
        DrawSmallOutline(painter, x, y, 71, 96);
        painter.drawImage(x + 1, y + 1, face);
    } else {
        DrawScaledPng(painter, x, y, face, true, cardWidth_, cardHeight_);
    }
}

// The code must be exactly two characters. "##" draws nothing at all, not even an outline. Every
// other code first gets the outline in the small size.
void CardArt::DrawSpecial(QPainter& painter, int x, int y, const char* code) const {
    if (code == nullptr || std::strlen(code) != 2) {
        qWarning("Unknown special card code; nothing drawn");
        return;
    }
    const bool small = artSize_ == CardArtSize::Small;
    if (std::strcmp(code, "##") == 0) return;
    if (small) DrawSmallOutline(painter, x, y, 71, 96);
    if (std::strcmp(code, "No") == 0) {
        // "No" draws only in the small size, where it adds four dots at the inner corners of the
        // outline.
        if (!small) return;
        for (QPoint p : {QPoint(x + 1, y + 1), QPoint(x + 69, y + 1), QPoint(x + 1, y + 94), QPoint(x + 69, y + 94)})
            painter.fillRect(p.x(), p.y(), 1, 1, Qt::black);
        return;
    }
    // "--" leaves just the small outline, and nothing in the larger sizes.
    if (std::strcmp(code, "--") == 0) return;
    for (const SpecialPicture& sp : SpecialPictures)
        if (std::strcmp(code, sp.code) == 0) {
            // In the small size the special picture is drawn unscaled inside the outline. In
            // larger sizes the large picture is resized bilinearly to the card cell.
            if (small)
                painter.drawImage(x + 1, y + 1, Picture(QString::fromLatin1(sp.small)));
            else
                painter.drawImage(x, y, BilinearCached(scaledCards_, Picture(QString::fromLatin1(sp.large)),
                                                       cardWidth_, cardHeight_));
            return;
        }
    if (code[0] == 'X') {
        // "X#" draws nothing beyond the small outline.
        if (code[1] == '#') return;
        const char* colour = ColouredName(code[1]);
        if (colour == nullptr) {
            qWarning("Unknown card colour %c; nothing drawn", code[1]);
            return;
        }
        const QString name = QStringLiteral("GCard") + QLatin1String(colour) + (small ? "Sm" : "Bg");
        // In the small size the picture is shrunk by one pixel per side to fit inside the outline;
        // a 71 x 96 cell gives 69 x 94.
        const int w = small ? cardWidth_ - 2 : cardWidth_, h = small ? cardHeight_ - 2 : cardHeight_;
        painter.drawImage(small ? x + 1 : x, small ? y + 1 : y, BilinearCached(scaledCards_, Picture(name), w, h));
        return;
    }
    qWarning("Unknown special card code %s; nothing drawn", code);
}

void CardArt::DrawCardBack(QPainter& painter, int x, int y, bool turned) const {
    // Keeps the index among the loaded backs. A backIndex_ of 0 draws back 1, and 9 with only 7
    // backs draws back 7.
    const int index = std::clamp(backIndex_, 1, backCount_);
    const QImage& back = turned ? turnedBacks_[index] : backs_[index];
    if (artSize_ == CardArtSize::Small) {
        // A turned back swaps width and height, so the small outline becomes 96 x 71.
        DrawSmallOutline(painter, x, y, turned ? 96 : 71, turned ? 71 : 96);
        painter.drawImage(x + 1, y + 1, back);
    } else {
        DrawScaledPng(painter, x, y, back, true, turned ? cardHeight_ : cardWidth_, turned ? cardWidth_ : cardHeight_);
    }
}

}  // namespace vardle
