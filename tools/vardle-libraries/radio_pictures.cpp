#include "radio_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vardle::libraries {
namespace {

const QSize PlaySize(145, 90), VolumeSize(78, 30), FrameSize(180, 180), LogoSize(150, 150);

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The play button: a little valve radio set whose dial glows green while it plays and red while off.
QImage PlayButton(bool playing) {
    QImage image = Blank(PlaySize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body(4, 4, 137, 82);
    QLinearGradient wood(0, body.top(), 0, body.bottom());
    wood.setColorAt(0, QColor(150, 92, 46));
    wood.setColorAt(1, QColor(92, 52, 22));
    p.setPen(QPen(QColor(60, 32, 12), 2));
    p.setBrush(wood);
    p.drawRoundedRect(body, 14, 14);
    // The speaker cloth with its grille.
    const QRectF cloth(14, 14, 62, 62);
    p.setPen(QPen(QColor(70, 40, 16), 1.5));
    p.setBrush(QColor(214, 196, 150));
    p.drawRoundedRect(cloth, 8, 8);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    for (int k = 1; k < 8; ++k) p.drawLine(QPointF(cloth.left() + 4, cloth.top() + k * 7.7), QPointF(cloth.right() - 4, cloth.top() + k * 7.7));
    // The dial lamp and its word.
    const QColor lamp = playing ? QColor(40, 230, 60) : QColor(230, 40, 30);
    QRadialGradient glow(QPointF(108, 34), 18);
    glow.setColorAt(0, lamp.lighter(160));
    glow.setColorAt(0.6, lamp);
    glow.setColorAt(1, lamp.darker(250));
    p.setPen(QPen(QColor(40, 24, 8), 2));
    p.setBrush(glow);
    p.drawEllipse(QPointF(108, 34), 17, 17);
    // A triangle while off (press to play), two bars while playing (press to stop).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    if (playing) {
        p.drawRect(QRectF(101, 26, 5, 16));
        p.drawRect(QRectF(110, 26, 5, 16));
    } else {
        QPainterPath play;
        play.moveTo(102, 25);
        play.lineTo(117, 34);
        play.lineTo(102, 43);
        play.closeSubpath();
        p.drawPath(play);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(playing ? QColor(200, 255, 200) : QColor(255, 210, 200));
    p.drawText(QRectF(84, 56, 50, 20), Qt::AlignCenter, playing ? QStringLiteral("ON AIR") : QStringLiteral("OFF"));
    return image;
}

// Ten bars rising left to right; the first `lit` of them shine.
QImage VolumePicture(int lit) {
    QImage image = Blank(VolumeSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(QRectF(0.5, 0.5, 77, 29), 4, 4);
    for (int k = 0; k < 10; ++k) {
        const double height = 4 + k * 2.2;
        const QRectF bar(4 + k * 7.2, 26 - height, 5.4, height);
        const QColor on = k < 6 ? QColor(60, 220, 60) : k < 8 ? QColor(240, 210, 40) : QColor(240, 60, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(k < lit ? on : QColor(70, 70, 70));
        p.drawRect(bar);
    }
    return image;
}

// A gilt frame around the logo's 150 x 150 window at 15, 15.
QImage Frame() {
    QImage image = Blank(FrameSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    ring.addRoundedRect(QRectF(1, 1, 178, 178), 12, 12);
    ring.addRect(QRectF(15, 15, 150, 150));
    QLinearGradient gilt(0, 0, 180, 180);
    gilt.setColorAt(0, QColor(250, 226, 140));
    gilt.setColorAt(0.5, QColor(180, 130, 40));
    gilt.setColorAt(1, QColor(110, 70, 20));
    p.setPen(QPen(QColor(90, 56, 10), 1.5));
    p.setBrush(gilt);
    p.drawPath(ring);
    p.setPen(QPen(QColor(255, 240, 190), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(12.5, 12.5, 155, 155));
    return image;
}

struct StationLogo {
    const char* resource;
    const char* lettering;  // up to two short lines, "\n" between
    QColor ground, ink;
};

// The stations of the shipped list, each drawn as a round badge with its initials.
const StationLogo StationLogos[] = {
    {"RRADIO_LOGO_RUDOROG", "Дорожное\nрадио", QColor(200, 30, 40), Qt::white},
    {"RRADIO_LOGO_RUCHANS", "Шансон", QColor(40, 30, 90), QColor(250, 200, 60)},
    {"RRADIO_LOGO_RUVESTI", "Вести\nFM", QColor(20, 90, 170), Qt::white},
    {"RRADIO_LOGO_UALVIVF", "Lviv\nWave", QColor(0, 87, 183), QColor(255, 215, 0)},
    {"RRADIO_LOGO_BYRACYJ", "Рацыя", QColor(200, 49, 62), Qt::white},
    {"RRADIO_LOGO_BYHUMOR", "Юмор\nFM", QColor(250, 180, 20), QColor(90, 30, 10)},
    {"RRADIO_LOGO_SOMAGRS", "Groove\nSalad", QColor(60, 130, 60), QColor(230, 255, 210)},
    {"RRADIO_LOGO_SOMASEA", "Secret\nAgent", QColor(25, 25, 30), QColor(220, 220, 230)},
    {"RRADIO_LOGO_DE1LIVE", "1LIVE", QColor(240, 0, 110), Qt::white},
    {"RRADIO_LOGO_FRINTER", "France\nInter", QColor(230, 40, 50), Qt::white},
    {"RRADIO_LOGO_FRFIPRA", "FIP", QColor(230, 0, 120), Qt::white},
    {"RRADIO_LOGO_FRCULTU", "France\nCulture", QColor(120, 30, 110), Qt::white},
    {"RRADIO_LOGO_NLNPOR1", "NPO\nRadio 1", QColor(20, 60, 140), Qt::white},
    {"RRADIO_LOGO_NLNPOR4", "NPO\nRadio 4", QColor(160, 20, 40), Qt::white},
    {"RRADIO_LOGO_CZCRO1R", "ČRo\n1", QColor(200, 20, 30), Qt::white},
    {"RRADIO_LOGO_CZCRO2D", "ČRo\n2", QColor(100, 40, 140), Qt::white},
    {"RRADIO_LOGO_RADIOUN", "?", QColor(120, 120, 120), Qt::white},
};

QImage Logo(const StationLogo& logo) {
    QImage image(LogoSize, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 150);
    ground.setColorAt(0, QColor(250, 248, 240));
    ground.setColorAt(1, QColor(215, 210, 196));
    p.fillRect(QRect(QPoint(0, 0), LogoSize), ground);
    QRadialGradient badge(QPointF(62, 58), 80);
    badge.setColorAt(0, logo.ground.lighter(130));
    badge.setColorAt(1, logo.ground.darker(130));
    p.setPen(QPen(logo.ground.darker(200), 3));
    p.setBrush(badge);
    p.drawEllipse(QPointF(75, 75), 64, 64);
    // Radio waves above the lettering.
    p.setPen(QPen(logo.ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int k = 1; k <= 3; ++k) p.drawArc(QRectF(75 - 8 * k, 34 - 8 * k, 16 * k, 16 * k), 45 * 16, 90 * 16);
    const QString text = QString::fromUtf8(logo.lettering);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(text.contains(u'\n') ? 22 : (text.size() <= 4 ? 40 : 26));
    while (font.pixelSize() > 10 && QFontMetrics(font).boundingRect(QRect(0, 0, 200, 200), 0, text).width() > 112)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(logo.ink);
    p.drawText(QRectF(15, 50, 120, 70), Qt::AlignCenter, text);
    return image;
}

}  // namespace

QMap<QString, QImage> RadioLibraryPictures() {
    QMap<QString, QImage> pictures;
    pictures.insert(QStringLiteral("RRADIO_MAING"), PlayButton(true));
    pictures.insert(QStringLiteral("RRADIO_MAINR"), PlayButton(false));
    for (int step = 0; step <= 10; ++step)
        pictures.insert(QStringLiteral("RRADIO_VOLUME%1").arg(step, 2, 10, QLatin1Char('0')), VolumePicture(step));
    pictures.insert(QStringLiteral("RRADIO_RAMKA"), Frame());
    for (const StationLogo& logo : StationLogos) pictures.insert(QString::fromLatin1(logo.resource), Logo(logo));
    return pictures;
}

void AddRadioPictures(LibraryContent& content) {
    const QMap<QString, QImage> pictures = RadioLibraryPictures();
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) content.AddPng(it.key(), it.value());
}

}  // namespace vardle::libraries
