#pragma once
// The flight-speed dialog: a slider 1..6 that sets the card flight speed at once, and an animated
// icon whose pace follows the chosen speed.
#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QSlider;
class QTimer;

namespace vardle {

struct Settings;
class TQelCardsButton;

// Reads picture `resource` of resource library `library`; false when the library cannot be opened
// or lacks the picture.
using LibraryPictureReader = std::function<bool(const QString& library, const QString& resource, QImage& image)>;

// Icon step of the dialog's animation at each speed: 110, 95, 80, 65, 40, 25 ms.
int SpeedIconIntervalMs(int speed);
// The program's own stand-in for the icon strip "GIcon48Speed": ten 48 x 48 frames of a card in flight.
QImage OwnSpeedIconStrip();

class TFSpeed : public QDialog {
    Q_OBJECT
public:
    static constexpr int IconFrames = 10;
    static constexpr int IconX = 55, IconY = 138;

    // `settings` receives the speed as the slider moves; `library` reads the dialog's pictures from
    // the interface-graphics library (unset: the "QelCGraph1.rcc" bundle beside the program).
    explicit TFSpeed(QWidget* parent = nullptr, Settings* settings = nullptr, LibraryPictureReader library = {});

    QSlider* TrackBar1() const { return trackBar1_; }
    TQelCardsButton* Button1() const { return button1_; }
    QTimer* Timer1() const { return timer1_; }
    int IconCounter() const { return iconCounter_; }
    const QImage& Picture() const { return picture_; }
    // True when the icon strip came from the library rather than the program's stand-in.
    bool LibraryIcon() const { return libraryIcon_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildPicture(const LibraryPictureReader& library);
    void PlaceTickLabels();
    void TrackBar1Change(int value);
    void Timer1Timer();
    void Button1Click();

    Settings& settings_;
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

// Opens the dialog modally over `parent`; FlightSpeed in the current settings holds the choice.
void ShowSpeedDialog(QWidget* parent);

}  // namespace vardle
