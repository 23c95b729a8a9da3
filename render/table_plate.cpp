// Painters of the seat plates, the speech boxes and the tournament move timers.
#include "render/table_painter.h"

#include "extras/language.h"

#include "render/table_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <QtGlobal>

namespace vardle {
namespace {

// Plate fields in design units inside the 155 x 95 plate.
const QRect ScoreField(15, 15, 125, 31);
const QRect PointerField(15, 50, 35, 31);
const QRect StarField(55, 50, 45, 31);
const QRect TricksField(105, 50, 35, 31);

QRect ScaledRect(const CardArt& art, const QRect& r) {
    return QRect(art.Scaled(r.x()), art.Scaled(r.y()), art.Scaled(r.width()), art.Scaled(r.height()));
}

const QImage& PlatePicture(const CardArt& art, QSize plate) {
    return art.DesignSize() ? art.PictureAt(QStringLiteral("TabloSm"), QSize(155, 95))
                            : art.PictureAt(QStringLiteral("TabloBg"), plate);
}

// Erasing a field puts back the plate as it looks without anything written on it.
void EraseField(QPainter& p, const QImage& element, QPoint at, const CardArt& art, const QRect& field) {
    const QSize size = LogicalSize(element);
    const QImage& blank = art.PictureOnTable(PlatePicture(art, size), QRect(at, size));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QRectF(field), blank, InDevicePixels(field, blank.devicePixelRatio()));
    p.restore();
}

// Where the pointing hand is drawn: the small pictures at their own size, the others stretched.
QRect PointerPlace(const CardArt& art, int seat) {
    const bool upward = seat == 1 || seat == 3;
    if (art.DesignSize()) return upward ? QRect(22, 49, 20, 30) : QRect(18, 54, 30, 20);
    return upward ? QRect(art.Scaled(23), art.Scaled(49), art.Scaled(20), art.Scaled(30))
                  : QRect(art.Scaled(18), art.Scaled(54), art.Scaled(30), art.Scaled(20));
}

void DrawPointer(QPainter& p, const CardArt& art, int seat) {
    const bool upward = seat == 1 || seat == 3;
    const QRect place = PointerPlace(art, seat);
    const QString name = upward ? QStringLiteral("Hand_Up") : QStringLiteral("Hand_Right");
    if (art.DesignSize())
        p.drawImage(place.topLeft(), art.Picture(name + QStringLiteral("Sm")));
    else
        p.drawImage(place.topLeft(), art.PictureAt(name, place.size()));
}

// The upward hand starts a row above the pointer field; erasing takes that row too, so no
// sliver of an old pointer stays on the plate.
QRect PointerErase(const CardArt& art, int seat) {
    return ScaledRect(art, PointerField).united(PointerPlace(art, seat));
}

void DrawStar(QPainter& p, const CardArt& art, int plateWidth, bool red) {
    const double scale = art.Scale();
    const bool big = scale >= 2.0;
    const QString name = QStringLiteral("Zvezda") + (red ? QLatin1Char('R') : QLatin1Char('Y')) +
                         (big ? QString() : QStringLiteral("Sm"));
    QPoint at;
    if (scale == 1.0 || scale == 2.0)
        at = QPoint(art.Scaled(65), art.Scaled(52));
    else if (scale < 2.0)
        at = QPoint(plateWidth / 2 - 12, art.Scaled(65) - 12);
    else
        at = QPoint(plateWidth / 2 - 25, art.Scaled(65) - 25);
    p.drawImage(at, art.Picture(name));
}

}  // namespace

QString PlateScoreText(int score) {
    return score > 0 ? QStringLiteral("+%1").arg(score) : QString::number(score);
}

void DrawSeatPlate(QImage& element, QPoint at, const CardArt& art, const FontRoles& languageRoles, int seat,
                   int mode, bool full, int tricks, int score, int star) {
    // The plate shows only numbers, which the settings' own face holds in every language; a CJK
    // face's taller line would push them off their fields.
    FontRoles roles = languageRoles;
    roles.language = LangEnglish;
    if (full) FillWithPictureOnTable(element, at, art, PlatePicture(art, LogicalSize(element)));
    QPainter p(&element);
    if (mode == PlatePointerOn || mode == PlatePointerOff) EraseField(p, element, at, art, PointerErase(art, seat));
    if (mode == PlatePointerOn) DrawPointer(p, art, seat);
    if (star == StarRed || star == StarYellow || star == StarNone) {
        EraseField(p, element, at, art, ScaledRect(art, StarField));
        if (star != StarNone) DrawStar(p, art, LogicalSize(element).width(), star == StarRed);
    }
    if (score != PlateKeep) {
        EraseField(p, element, at, art, ScaledRect(art, ScoreField));
        if (score != PlateErase)
            DrawCentredText(p, QRect(0, art.Scaled(16), art.Scaled(155), 0), PlateScoreText(score),
                            RoleFont(roles, FontRole::Decor, FontSize(art.Scaled(30), FontRole::Decor, roles)),
                            QColor(255, 0, 255));
    }
    if (tricks != PlateKeep) {
        EraseField(p, element, at, art, ScaledRect(art, TricksField));
        if (tricks != PlateErase) {
            const int left = art.Scaled(105);
            DrawCentredText(p, QRect(left, art.Scaled(54), art.Scaled(142) - left, 0), QString::number(tricks),
                            RoleFont(roles, FontRole::Decor, FontSize(art.Scaled(20), FontRole::Decor, roles)),
                            Qt::blue);
        }
    }
}

// ---- Speech boxes -----------------------------------------------------------------------------

namespace {

QString WithoutTrailingSpaces(const QString& text) {
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.left(end);
}

QFont SayFont(const CardArt& art, const FontRoles& roles, int base) {
    return RoleFont(roles, FontRole::Serif, FontSize(art.Scaled(base), FontRole::Serif, roles), true);
}

const char* BoxName(char colour) {
    switch (colour) {
    case 'b': return "SPBlue";
    case 'g': return "SPGreen";
    case 'r': return "SPRed";
    case 'y': return "SPYellow";
    case 'o': return "SPFiolet";
    default: return nullptr;
    }
}

}  // namespace

int SayFontBase(const QString& text, const CardArt& art, const FontRoles& roles) {
    const QString shown = WithoutTrailingSpaces(text);
    for (int base : {18, 16})
        if (QFontMetrics(SayFont(art, roles, base)).horizontalAdvance(shown) <= art.Scaled(150)) return base;
    // Narrower than base 14 is not set; a longer text is cut by the box.
    return 14;
}

void Say(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, const QString& text, char colour) {
    const QString shown = WithoutTrailingSpaces(text);
    if (shown.isEmpty()) {
        FillWithTable(element, at, art);
        return;
    }
    const char* box = BoxName(colour);
    if (box == nullptr) {
        qWarning("Unknown speech box colour %c; blue is used", colour);
        box = "SPBlue";
    }
    const QString name = QString::fromLatin1(box);
    FillWithPictureOnTable(element, at, art,
                           art.DesignSize() ? art.Picture(name) : art.PictureAt(name + QLatin1Char('B'), LogicalSize(element)));
    QPainter p(&element);
    const SayText placed = PlaceSayText(shown, art, roles, LogicalSize(element));
    DrawTextAt(p, placed.baseline, shown, placed.font, Qt::white);
}

SayText PlaceSayText(const QString& text, const CardArt& art, const FontRoles& roles, QSize box) {
    const QString shown = WithoutTrailingSpaces(text);
    // Tall scripts (CJK) would fill the bubble from edge to edge at the width-chosen size; the
    // letters keep a border of the bubble round them and sit in its middle by their ink.
    QFont font = SayFont(art, roles, SayFontBase(shown, art, roles));
    const int inkHeight = box.height() - 2 * std::max(2, art.Scaled(2));
    QRect ink = QFontMetrics(font).tightBoundingRect(shown);
    while (ink.height() > inkHeight && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        ink = QFontMetrics(font).tightBoundingRect(shown);
    }
    const int advance = QFontMetrics(font).horizontalAdvance(shown);
    return {font, QPoint((art.Scaled(160) - advance) / 2, (box.height() - ink.height()) / 2 - ink.top())};
}

void DrawMoveTimer(QImage& element, QPoint at, const CardArt& art, const FontRoles& roles, int seconds) {
    if (seconds < 0) {
        FillWithTable(element, at, art);
        return;
    }
    const bool hurry = seconds < 8;
    FillWithPictureOnTable(element, at, art,
                           art.PictureAt(hurry ? QStringLiteral("GTimerR") : QStringLiteral("GTimerY"), LogicalSize(element)));
    QPainter p(&element);
    DrawCentredText(p, QRect(QPoint(0, 0), LogicalSize(element)), QString::number(seconds), SayFont(art, roles, 18),
                    hurry ? QColor(255, 255, 0) : QColor(255, 0, 0), TextPlacement::Middle);
}

}  // namespace vardle
