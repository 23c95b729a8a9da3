#include "render/button_pictures.h"

#include <QHash>
#include <QPainter>
#include <QSet>
#include <QtGlobal>

namespace vardle {
namespace {

struct CachedPicture {
    QImage image;
    bool fromResources = false;
};

QHash<QString, CachedPicture>& Cache() {
    static QHash<QString, CachedPicture> cache;
    return cache;
}

// Band pictures are one pixel shorter than the band height (the bottom row stays background) and
// their caps as wide as the band's cap.
QSize StandInSize(const QString& set, ButtonPiece piece) {
    const int rows = set.mid(1).toInt();
    const int cap = rows <= 29 ? 8 : rows <= 44 ? 13 : 17;
    return {piece == ButtonPiece::Middle ? 8 : cap, rows};
}

// A flat, visibly plain piece of a rounded rectangle in the red base colour, so recolouring still
// shows the scheme while the real art is missing.
QImage StandIn(const QString& set, ButtonPiece piece) {
    const QSize size = StandInSize(set, piece);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    const qreal radius = size.width() * 0.8;
    switch (piece) {
    case ButtonPiece::LeftCap:
        p.drawRoundedRect(QRectF(0, 0, size.width() * 2.0, size.height()), radius, radius);
        break;
    case ButtonPiece::RightCap:
        p.drawRoundedRect(QRectF(-size.width(), 0, size.width() * 2.0, size.height()), radius, radius);
        break;
    case ButtonPiece::Middle:
        p.fillRect(image.rect(), QColor(200, 0, 0));
        break;
    }
    return image;
}

CachedPicture Load(const QString& set, ButtonPiece piece) {
    const QString name = ButtonPictureName(set, piece);
    QImage image(QStringLiteral(":/art/") + name + QStringLiteral(".png"));
    if (!image.isNull()) return {image.convertToFormat(QImage::Format_ARGB32), true};
    static QSet<QString> warned;
    if (!warned.contains(name)) {
        warned.insert(name);
        qWarning("Button picture %s is missing from the program's resources; drawing a plain stand-in",
                 qPrintable(name));
    }
    return {StandIn(set, piece), false};
}

const CachedPicture& Cached(const QString& set, ButtonPiece piece) {
    const QString name = ButtonPictureName(set, piece);
    auto it = Cache().find(name);
    if (it == Cache().end()) it = Cache().insert(name, Load(set, piece));
    return *it;
}

}  // namespace

QString ButtonPictureSet(int height, bool newStyle) {
    const QString style = newStyle ? QStringLiteral("Q") : QStringLiteral("R");
    if (height <= 30) return style + QStringLiteral("29");
    if (height <= 45) return style + QStringLiteral("44");
    return style + QStringLiteral("59");
}

QString ButtonPictureName(const QString& set, ButtonPiece piece) {
    switch (piece) {
    case ButtonPiece::LeftCap: return set + QStringLiteral("_L");
    case ButtonPiece::RightCap: return set + QStringLiteral("_R");
    case ButtonPiece::Middle: return set + QStringLiteral("_2");
    }
    return set;
}

QImage ButtonPicture(const QString& set, ButtonPiece piece) { return Cached(set, piece).image; }

bool ButtonPictureAvailable(const QString& set, ButtonPiece piece) {
    return Cached(set, piece).fromResources;
}

}  // namespace vardle
