#pragma once
// The "Creating a GIF..." plate shown over the table while a deal's recording is written.
#include <QImage>
#include <QWidget>

namespace vardle {

// 175 x 40, centred on the client area (each corner to the nearest pixel).
QRect GifPlateRect(const QSize& client);

class GifPlate : public QWidget {
public:
    // `ground` is the table picture under the plate (null: the plate's own colour).
    GifPlate(const QImage& ground, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage ground_;
};

}  // namespace vardle
