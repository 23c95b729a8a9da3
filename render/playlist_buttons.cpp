#include "render/playlist_buttons.h"

#include <QMouseEvent>
#include <QPainter>

namespace vardle {

QRect PlayerButtonRect(PlayerButtonKind kind, const QSize& client) {
    static const int lefts[4] = {0, 10, 75, 140};
    return QRect(lefts[static_cast<int>(kind)], client.height() - 70, 61, 61);
}

bool PlayerButtonsShown(double scale, bool introShown) { return scale >= 1.5 && !introShown; }

PlayerButton::PlayerButton(PlayerButtonKind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(QStringLiteral("ImageMP%1").arg(static_cast<int>(kind)));
    setCursor(Qt::PointingHandCursor);
    hide();
}

void PlayerButton::Draw(const QImage& ground, const QImage& picture, bool pressed, int volume, const QFont& decor) {
    face_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    face_.fill(QColor(0, 100, 0));
    QPainter p(&face_);
    if (!ground.isNull()) p.drawImage(0, 0, ground);
    const int shift = pressed ? 1 : 0;
    p.drawImage(shift, shift, picture);
    if (kind_ == PlayerButtonKind::Volume && volume >= 0) {
        QFont font = decor;
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(QColor(255, 255, 0));
        p.drawText(QRect(shift, 23 + shift, width(), 20), Qt::AlignHCenter | Qt::AlignTop, QString::number(volume));
    }
    p.end();
    update();
}

void PlayerButton::paintEvent(QPaintEvent*) {
    if (!face_.isNull()) QPainter(this).drawImage(0, 0, face_);
}

void PlayerButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Pressed();
}

void PlayerButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Released(event->position().toPoint());
}

void PlayerButton::enterEvent(QEnterEvent*) { emit Entered(); }

void PlayerButton::leaveEvent(QEvent*) { emit Left(); }

}  // namespace vardle
