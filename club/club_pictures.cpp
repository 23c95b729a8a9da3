#include "club/club_pictures.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include "club/account_fields.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

const QColor RegionColours[RegionCount + 1] = {QColor(128, 128, 128), QColor(40, 80, 190), QColor(200, 40, 40),
                                               QColor(30, 140, 60),   QColor(230, 160, 20), QColor(20, 160, 180),
                                               QColor(120, 60, 30)};

// Initials of a country's short name: "United_Kingdom" gives "UK".
QString Initials(const QString& shortName) {
    QString initials;
    for (const QString& part : shortName.split(QRegularExpression(QStringLiteral("[_ .-]")), Qt::SkipEmptyParts))
        initials += part[0].toUpper();
    if (initials.size() < 2) initials = shortName.left(2).toUpper();
    return initials.left(2);
}

}  // namespace

QPixmap FacePicture(const QString& sex, int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const bool man = sex == QLatin1String("M");
    p.setPen(QPen(man ? QColor(20, 60, 160) : QColor(180, 30, 110), 1));
    p.setBrush(man ? QColor(140, 190, 255) : QColor(255, 170, 210));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const double eye = size / 10.0;
    p.drawEllipse(QPointF(size * 0.35, size * 0.4), eye, eye);
    p.drawEllipse(QPointF(size * 0.65, size * 0.4), eye, eye);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(size * 0.3, size * 0.45, size * 0.4, size * 0.3), 200 * 16, 140 * 16);
    return picture;
}

QPixmap CountryFlagPicture(const QString& code, QSize size) {
    QPixmap picture(size);
    const CountryRef ref = ParseCountryCode(code);
    picture.fill(RegionColours[ref.valid ? ref.region : 0]);
    QPainter p(&picture);
    p.setPen(Qt::white);
    QFont font;
    font.setPixelSize(std::max(6, size.height() - 4));
    font.setBold(true);
    p.setFont(font);
    const QString text = ref.valid && ref.index > 0 ? Initials(CountryShortName(code)) : QStringLiteral("?");
    p.drawText(picture.rect(), Qt::AlignCenter, text);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}

QPixmap NoPhotoPicture(const QString& sex, QSize size) {
    QPixmap picture(size);
    picture.fill(QColor(225, 225, 230));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const bool man = sex != QLatin1String("W");
    p.setPen(Qt::NoPen);
    p.setBrush(man ? QColor(150, 165, 190) : QColor(200, 160, 180));
    const double w = size.width(), h = size.height();
    p.drawEllipse(QPointF(w / 2, h * 0.36), w * 0.2, w * 0.22);
    QPainterPath body;
    body.moveTo(w * 0.15, h);
    body.cubicTo(w * 0.15, h * 0.6, w * 0.85, h * 0.6, w * 0.85, h);
    p.drawPath(body);
    return picture;
}

QPixmap FramedPhoto(const QImage& photo, const QString& sex) {
    constexpr int border = 8;
    QPixmap framed(200 + 2 * border, 250 + 2 * border);
    QPainter p(&framed);
    QLinearGradient gold(0, 0, framed.width(), framed.height());
    gold.setColorAt(0, QColor(200, 160, 60));
    gold.setColorAt(0.5, QColor(250, 220, 120));
    gold.setColorAt(1, QColor(160, 120, 40));
    p.fillRect(framed.rect(), gold);
    const QRect inner(border, border, 200, 250);
    if (photo.isNull()) p.drawPixmap(inner, NoPhotoPicture(sex));
    else p.drawImage(inner, photo.scaled(inner.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return framed;
}

QPixmap LampPicture(int state, int size) { return AccountLampPicture(state, size); }

QPixmap LampPicture(FieldCheck check, int size) {
    const int lamp = check == FieldCheck::Valid ? 3 : check == FieldCheck::Cyrillic ? 2 : 1;
    return AccountLampPicture(lamp, size);
}

TQelCardsButton* ClubButton(const QString& caption, QWidget* parent) {
    TQelCardsButton* button = MakeAuxButton(caption, parent);
    button->SetGrayDis(true);
    return button;
}

QLabel* ClubLabel(QWidget* parent, const QString& text, int pixels, bool bold) {
    return AuxLabel(parent, text, AuxTextColour(), pixels, bold);
}

}  // namespace vardle::club
