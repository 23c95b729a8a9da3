#pragma once
// The flight-speed dialog: a slider 1..6 that sets the card flight speed at once, and an animated
// icon whose pace follows the chosen speed.
#include <QDialog>
#include <QImage>

class QLabel;
class QSlider;
class QTimer;

namespace vardle {

class TQelCardsButton;

// How the dialog looks and sounds: the language of its texts, the purple design, the salute of its
// button.
struct SpeedDialogLook {
    int language = 0;
    bool purple = false;
    bool salute = false;
};

// Icon step of the dialog's animation at each speed: 110, 95, 80, 65, 40, 25 ms.
int SpeedIconIntervalMs(int speed);
// The program's own stand-in for the icon strip "GIcon48Speed": ten 48 x 48 frames of a card in flight.
QImage OwnSpeedIconStrip();

class TFSpeed : public QDialog {
    Q_OBJECT
public:
    static constexpr int IconFrames = 10;
    static constexpr int IconX = 55, IconY = 138;

    // Opens at `speed` (a bad one shows 4); the dialog's pictures come from the interface-graphics
    // library through the window services.
    TFSpeed(QWidget* parent, const SpeedDialogLook& look, int speed);

    QSlider* TrackBar1() const { return trackBar1_; }
    TQelCardsButton* Button1() const { return button1_; }
    QTimer* Timer1() const { return timer1_; }
    int IconCounter() const { return iconCounter_; }
    const QImage& Picture() const { return picture_; }
    // True when the icon strip came from the library rather than the program's stand-in.
    bool LibraryIcon() const { return libraryIcon_; }

signals:
    // The slider moved: the flight speed is this from now on.
    void speedChanged(int speed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildPicture();
    void PlaceTickLabels();
    void TrackBar1Change(int value);
    void Timer1Timer();
    void Button1Click();

    SpeedDialogLook look_;
    QSlider* trackBar1_ = nullptr;
    TQelCardsButton* button1_ = nullptr;
    QLabel* prompt_ = nullptr;
    QTimer* timer1_ = nullptr;
    QImage background_;  // the dialog's picture without the icon
    QImage picture_;     // what the dialog shows
    QImage strip_;
    int iconCounter_ = 0;
    bool libraryIcon_ = false;
};

}  // namespace vardle
