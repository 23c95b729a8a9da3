#include "table/element_image.h"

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

void ElementImage::Place(const QRect& rect) {
    setGeometry(rect);
    if (picture_.size() != rect.size()) {
        picture_ = QImage(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);  // opaque: shown by copying
        picture_.fill(Qt::transparent);
    }
}

void ElementImage::paintEvent(QPaintEvent* event) {
    // The picture already holds the table under it: copied as it is, only where asked.
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect area = event->rect().intersected(picture_.rect());
    painter.drawImage(area.topLeft(), picture_, area);
}

void ElementImage::mouseReleaseEvent(QMouseEvent* event) { emit MouseUp(event->button(), event->position().toPoint()); }
void ElementImage::mouseMoveEvent(QMouseEvent* event) { emit MouseMoved(event->position().toPoint()); }
void ElementImage::enterEvent(QEnterEvent*) { emit Entered(); }
void ElementImage::leaveEvent(QEvent*) { emit Left(); }

}  // namespace vardle
