#include "render/menu_pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "render/main_menu_layout.h"
#include "render/table_painter.h"

namespace vardle {
namespace {

QString OwnPicturePath(const QString& name) { return QStringLiteral(":/art/") + name + QStringLiteral(".png"); }

const QColor PlateGround(20, 20, 40, 150);
const QColor PlateEdge(200, 175, 50);

QFont PlaceholderFont(const QString& text, QSize size, bool bold) {
    QFont font(ResolveFontFace(QStringLiteral("Comic Sans MS")));
    font.setBold(bold);
    int pixels = std::max(6, size.height() * 2 / 3);
    font.setPixelSize(pixels);
    while (pixels > 6 && QFontMetrics(font).horizontalAdvance(text) > size.width() - 8) font.setPixelSize(--pixels);
    return font;
}

QImage StandIn(const QString& name, QSize size, const QString& text, QRgb colour) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (!text.isEmpty()) {
        // A title without its picture still reads as the title, in the picture's colours.
        p.setFont(PlaceholderFont(text, size, true));
        p.setPen(QColor::fromRgb(colour));
        p.drawText(image.rect(), Qt::AlignCenter, text);
        return image;
    }
    p.setPen(QPen(PlateEdge, 1));
    p.setBrush(PlateGround);
    p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setFont(PlaceholderFont(name, QSize(size.width(), std::min(size.height(), 14)), false));
    p.setPen(PlateEdge);
    p.drawText(image.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWrapAnywhere, name);
    return image;
}

}  // namespace

QImage MenuPicture(const QString& name, QSize size, const QString& text, QRgb colour) {
    static QHash<QString, QImage> loaded;
    const QString key = name + QLatin1Char('|') + text;
    auto it = loaded.constFind(key);
    if (it != loaded.constEnd()) return *it;
    QImage image(OwnPicturePath(name));
    if (image.isNull()) image = StandIn(name, size, text, colour);
    return *loaded.insert(key, image.convertToFormat(QImage::Format_ARGB32));
}

QImage TitlePicture() { return MenuPicture(QStringLiteral("GTitle"), QSize(600, 180), QStringLiteral("Vardle"), qRgb(230, 190, 40)); }

QImage CaptionPicture(int language, int tint) {
    QImage picture = MenuPicture(QStringLiteral("Cap") + MenuPictureLanguageCode(language), QSize(800, 140),
                                 QStringLiteral("Vardle"), qRgb(200, 20, 30));
    TintPng(picture, tint);
    return picture;
}

QImage ElitePicture(int language, bool networkMode, int tint) {
    const QString name = (networkMode ? QStringLiteral("Net__") : QStringLiteral("Elite")) + MenuPictureLanguageCode(language);
    QImage picture = MenuPicture(name, QSize(700, 80), networkMode ? QStringLiteral("Network club") : QStringLiteral("Elite club"),
                                 qRgb(200, 20, 30));
    TintPng(picture, tint);
    return picture;
}

QImage FlamePicture(int frame) {
    static QHash<int, QImage> keyed;
    auto it = keyed.constFind(frame);
    if (it != keyed.constEnd()) return *it;
    QImage picture(OwnPicturePath(QStringLiteral("Flame%1").arg(frame)));
    if (picture.isNull()) {
        // A small flame of its own, flickering by its height, on the key colour.
        picture = QImage(FlameSize, QImage::Format_ARGB32);
        picture.fill(FlameKeyColour);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const double h = 18 + (frame * 7) % 10;
        QPainterPath flame;
        flame.moveTo(10, 30 - h);
        flame.cubicTo(16, 30 - h * 0.5, 15, 28, 10, 29);
        flame.cubicTo(5, 28, 4, 30 - h * 0.5, 10, 30 - h);
        p.fillPath(flame, QColor(255, 170, 30));
        p.setBrush(QColor(255, 240, 150));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(10, 24), 2.5, 4);
    }
    return *keyed.insert(frame, KeyedFlame(picture));
}

QImage CandlestickPicture(bool right) {
    const QString name = right ? QStringLiteral("SvRight") : QStringLiteral("SvLeft");
    QImage picture(OwnPicturePath(name));
    if (!picture.isNull()) return picture.convertToFormat(QImage::Format_ARGB32);
    // Brass arms and three white candles whose tops stand under the flame points.
    picture = QImage(CandlestickSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor brass(190, 150, 60), candle(245, 240, 220);
    p.setPen(QPen(brass, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(26, 120, 76, 120);
    p.drawLine(51, 100, 51, 185);
    p.drawLine(26, 105, 26, 120);
    p.drawLine(76, 105, 76, 120);
    p.setBrush(brass);
    p.drawEllipse(QPointF(51, 188), 22, 6);
    p.setPen(Qt::NoPen);
    for (const QPoint& flame : FlamePoints) {
        const int top = flame.y() + FlameSize.height(), bottom = flame.x() == 41 ? 100 : 105;
        p.setBrush(candle);
        p.drawRect(QRect(flame.x() + 5, top, 10, bottom - top));
        p.setBrush(brass);
        p.drawRect(QRect(flame.x() + 2, bottom - 4, 16, 5));
    }
    p.end();
    return picture.convertToFormat(QImage::Format_ARGB32);
}

int AccountStateShown(int state) { return state >= 1 && state <= 3 ? state : 1; }

QString AccountLampName(int state) {
    static const char* const Lamps[] = {"LampR24", "LampY24", "LampG24"};
    return QString::fromLatin1(Lamps[AccountStateShown(state) - 1]);
}

int AccountHintRow(int state) {
    static constexpr int Rows[] = {193, 194, 190};
    return Rows[AccountStateShown(state) - 1];
}

QImage AccountIconPicture(int state) {
    QImage icon(MenuIconSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.drawImage(QPoint(0, 0), MenuPicture(QStringLiteral("Account48"), MenuIconSize));
    const QString lamp = AccountLampName(state);
    QImage picture(OwnPicturePath(lamp));
    if (picture.isNull()) {
        static const QColor Colours[] = {QColor(230, 30, 30), QColor(240, 210, 30), QColor(40, 210, 60)};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Colours[AccountStateShown(state) - 1]);
        p.drawEllipse(QRectF(27.5, 3.5, 17, 17));
    } else {
        p.drawImage(QPoint(24, 0), picture);
    }
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

QString RadioOverlayName(RadioState state) {
    switch (state) {
        case RadioState::On: return QStringLiteral("GRadioG");
        case RadioState::Off: return QStringLiteral("GRadioR");
        case RadioState::Unavailable: break;
    }
    return QStringLiteral("GRadioB");
}

namespace {

QImage Shelf() {
    QImage shelf(MenuShelfSize, QImage::Format_ARGB32_Premultiplied);
    shelf.fill(Qt::transparent);
    QPainter p(&shelf);
    p.drawImage(QPoint(0, 71), MenuPicture(QStringLiteral("GPolkaNw"), QSize(220, 54)));
    return shelf;
}

}  // namespace

QImage RadioShelfPicture(RadioState state) {
    QImage shelf = Shelf();
    QPainter p(&shelf);
    p.drawImage(QPoint(37, 6), MenuPicture(QStringLiteral("GRadioA"), QSize(146, 70)));
    const QString overlay = RadioOverlayName(state);
    QImage picture(OwnPicturePath(overlay));
    if (picture.isNull()) {
        static const QColor Lamps[] = {QColor(40, 40, 40), QColor(220, 30, 30), QColor(40, 220, 60)};
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Lamps[int(state)]);
        p.drawEllipse(QPointF(37 + 126, 6 + 18), 6, 6);
    } else {
        p.drawImage(QPoint(37, 6), picture);
    }
    p.end();
    return shelf.convertToFormat(QImage::Format_ARGB32);
}

QImage NewsShelfPicture() {
    QImage shelf = Shelf();
    QPainter p(&shelf);
    p.drawImage(QPoint(30, 20), MenuPicture(QStringLiteral("GNews072"), QSize(72, 54)));
    p.drawImage(QPoint(107, 22), MenuPicture(QStringLiteral("GChat072"), QSize(72, 54)));
    p.end();
    return shelf.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace vardle
