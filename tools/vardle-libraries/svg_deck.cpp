#include "svg_deck.h"

#include <QDir>
#include <QPainter>
#include <QFile>
#include <QSvgRenderer>

namespace vardle::libraries {

QString DeckEntry(const QString& indexFile, const QString& key) {
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString prefix = key + QLatin1Char('=');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(prefix)) return line.mid(prefix.size());
    }
    return {};
}

SvgDeck::SvgDeck() = default;
SvgDeck::~SvgDeck() = default;

bool SvgDeck::Load(const QString& deckFolder) {
    const QDir folder(deckFolder);
    const QString svg = DeckEntry(folder.filePath(QStringLiteral("index.desktop")), QStringLiteral("SVG"));
    if (svg.isEmpty()) return false;
    auto renderer = std::make_unique<QSvgRenderer>(folder.filePath(svg));
    if (!renderer->isValid()) return false;
    renderer_ = std::move(renderer);
    return true;
}

bool SvgDeck::Has(const QString& element) const { return renderer_ && renderer_->elementExists(element); }

QImage SvgDeck::Render(const QString& element, QSize size, const QRectF& target, bool onWhite) const {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(onWhite ? Qt::white : Qt::transparent);
    if (!Has(element)) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer_->render(&p, element, target);
    return image;
}

QImage SvgDeck::RenderFitted(const QString& element, int side) const {
    const QRectF bounds = Has(element) ? renderer_->boundsOnElement(element) : QRectF();
    if (bounds.isEmpty()) return QImage();
    const double scale = side / std::max(bounds.width(), bounds.height());
    const QSizeF fitted = bounds.size() * scale;
    const QRectF target((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted.width(), fitted.height());
    return Render(element, QSize(side, side), target, false);
}

QString CardElement(int value, int suitIndex) {
    static const char* values[10] = {"", "6", "7", "8", "9", "10", "jack", "queen", "king", "1"};
    return QString::fromLatin1(values[value]) + QLatin1Char('_') + SuitElement(suitIndex);
}

QString SuitElement(int suitIndex) {
    static const char* suits[5] = {"", "heart", "diamond", "club", "spade"};
    return QString::fromLatin1(suits[suitIndex]);
}

}  // namespace vardle::libraries
