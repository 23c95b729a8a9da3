/*
 * Keeps an off-screen picture the size of the widget in device pixels and copies it to the screen
 * when painted. Callers draw into Picture() and then call Refresh. Mouse releases, moves, entering
 * and leaving are passed on as signals, with points local to the widget.
 */
#include "table/element_image.h"

#include "render/card_art.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vardle {

ElementImage::ElementImage(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void ElementImage::Place(const QRect& rect, qreal pixelRatio) {
    setGeometry(rect);
    // A zero-size rect still gets a 1×1 picture. At ratio 2, a 100×40 rect gives a 200×80 picture.
    // An unchanged size and ratio keep the old picture and its contents.
    const QSize pixels = rect.size().expandedTo(QSize(1, 1)) * pixelRatio;
    if (picture_.size() != pixels || picture_.devicePixelRatio() != pixelRatio) {
        picture_ = QImage(pixels, QImage::Format_RGB32);  // opaque: shown by copying
        picture_.setDevicePixelRatio(pixelRatio);
        picture_.fill(Qt::black);
    }
}

void ElementImage::paintEvent(QPaintEvent* event) {
    // The picture already holds the table under it: copied as it is, only where asked.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area = event->rect().intersected(rect());
    painter.drawImage(QRectF(area), picture_, InDevicePixels(area, picture_.devicePixelRatio()));
}

void ElementImage::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event->button(), event->position().toPoint()); }
void ElementImage::mouseMoveEvent(QMouseEvent* event) { emit MouseMoved(event->position().toPoint()); }
void ElementImage::enterEvent(QEnterEvent*) { emit Entered(); }
void ElementImage::leaveEvent(QEvent*) { emit Left(); }

}  // namespace vardle
