#pragma once
// One picture element of the table (a hand, a plate, a speech box, the deck...): a widget that shows
// an image of exactly its own size and reports the mouse.
#include <QImage>
#include <QWidget>

namespace vardle {

class ElementImage : public QWidget {
    Q_OBJECT
public:
    explicit ElementImage(const QString& name, QWidget* parent);

    // Moves and sizes the element; the picture holds `pixelRatio` device pixels to a pixel, and at a
    // new size it is black until painted.
    void Place(const QRect& rect, qreal pixelRatio = 1.0);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    // Shows the picture as it now is.
    void Refresh() { update(); }

signals:
    void MouseUp(Qt::MouseButton button, QPoint position);
    void MouseMoved(QPoint position);
    void Entered();
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage picture_;
};

}  // namespace vardle
