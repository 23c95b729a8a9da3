/*
 * Places and paints the plate shown over the table while a recording is written. GifPlateRect
 * centres a 175 x 40 rectangle on a client size, and the constructor sizes the widget to it from
 * its parent, so `parent` must not be null. Each paint layers the ground picture or a dark green
 * fill, then the AdvBar3 picture or a drawn bar, then the red text.
 */
#include "records/windows/gif_plate.h"

#include <QFile>
#include <QPainter>

#include <cmath>

#include "records/settings.h"
#include "records/windows/history_heading.h"
#include "records/windows/presentation.h"
#include "render/table_painter.h"

namespace vardle {
namespace {

constexpr int CreatingGifRow = 297;

}  // namespace

// std::nearbyint rounds halves to even under the default rounding mode, so a client 800 wide gives
// 312.5, which becomes 312.
QRect GifPlateRect(const QSize& client) {
    const int left = static_cast<int>(std::nearbyint(client.width() / 2.0 - 87.5));
    const int top = static_cast<int>(std::nearbyint(client.height() / 2.0 - 20));
    return QRect(left, top, 175, 40);
}

GifPlate::GifPlate(const QImage& ground, QWidget* parent) : QWidget(parent), ground_(ground) {
    setObjectName(QStringLiteral("GifPlate"));
    setGeometry(GifPlateRect(parent->size()));
    // Clicks and moves pass through to the widgets beneath the plate.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GifPlate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!ground_.isNull())
        painter.drawImage(0, 0, ground_);
    else
        painter.fillRect(rect(), QColor(0, 100, 0));
    const QString barPath = QStringLiteral(":/art/AdvBar3.png");
    // The bar picture is stretched over the whole plate; without it a rounded bar is inset by 1 px
    // so the 2 px pen is not clipped.
    if (QFile::exists(barPath)) {
        painter.drawImage(rect(), QImage(barPath));
    } else {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(255, 250, 220));
        painter.setPen(QPen(QColor(128, 0, 0), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    const QString text = UiText(CreatingGifRow);
    // The font shrinks until the text fits with 4 px spare on each side.
    painter.setFont(FittedFont(RoleFont(roles, FontRole::Decor, FontSize(20, FontRole::Serif, roles)), text, width() - 8));
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QRect(0, 10, width(), height() - 10), Qt::AlignHCenter | Qt::AlignTop, text);
}

}  // namespace vardle
