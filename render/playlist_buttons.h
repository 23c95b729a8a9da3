#pragma once
// The web playlist's three picture buttons in the bottom-left corner of the main window.
#include <QImage>
#include <QWidget>

namespace vardle {

enum class PlayerButtonKind { PlayPause = 1, Next = 2, Volume = 3 };

// 61 x 61 at left 10, 75 or 140 and top = client height - 70.
QRect PlayerButtonRect(PlayerButtonKind kind, const QSize& client);
// The buttons show from a table scale of 1.5 up, and never over the intro.
bool PlayerButtonsShown(double scale, bool introShown);

class PlayerButton : public QWidget {
    Q_OBJECT
public:
    PlayerButton(PlayerButtonKind kind, QWidget* parent);
    PlayerButtonKind Kind() const { return kind_; }
    // Draws `picture` over `ground` (the table picture under the button), one pixel down and right
    // when pressed; the volume button writes `volume` over its picture in yellow.
    void Draw(const QImage& ground, const QImage& picture, bool pressed, int volume, const QFont& decor);
    const QImage& Face() const { return face_; }

signals:
    void Pressed();
    void Released(QPoint position);
    void Entered();
    void Left();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    PlayerButtonKind kind_;
    QImage face_;
};

}  // namespace vardle
