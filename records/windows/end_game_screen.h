#pragma once
// TFormEndGame: the modal ranks screen at the end of a cycle. It tells the best, a good and a poor
// result apart by the place reached, plays the matching sound, runs the matching animation, shows
// the place as a medal and the kind of club as an emblem. "Ok" stops both animations and closes.
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QStringList>

#include "records/windows/end_game.h"

class QLabel;
class QPainter;
class QMovie;
class QTimer;

namespace vardle {

class TQelCardsButton;

// One text line of the screen as drawn on Image1.
struct RanksLine {
    QString text;
    int pixelHeight = 28;
    int y = 0;
    QColor colour;
};
// The four lines (the fourth may be empty) of an outcome in the plain or the purple design.
QList<RanksLine> RanksLines(const RanksInput& ranks, bool purple);
// The title of the best outcome: rows 61, 65 or 66, or none for a local game while logged in.
QString RanksTitle(const RanksInput& ranks);
// "WFiBest", "WFiGood" or "WFiBads".
Wave RanksWave(RanksOutcome outcome);
// The animation's resource name, whether it loops, and where it stops or stands.
struct RanksAnimation {
    const char* name = "";
    bool loops = false;
    int stopFrame = -1;  // -1 for a looping animation
    int stillFrame = 0;
};
RanksAnimation RanksAnimationOf(const RanksInput& ranks);
// The club emblem: "GClubB" (rated), "GClubF" (local while logged out), "GClubG" (LAN) or empty.
QString RanksEmblem(const RanksInput& ranks);

// The animation area: a GIF of the program's resources when there is one, otherwise the
// program's own drawn frames. Runs only while GifAnimationOn is set.
// The "Please, wait..." plate (row 153) shown while the end of a game is worked out: 350 x 80,
// centred on the window's client area, each corner to the nearest pixel.
QRect WaitPlateRect(const QSize& client);
// Draws the plate: the program's "AdvBar3" picture when it has one, else a drawn bar, and the text
// in red, centred across the plate with its top at y 22.
void PaintWaitPlate(QPainter& painter, const QRect& plate);

class RanksAnimationView : public QWidget {
    Q_OBJECT
public:
    RanksAnimationView(const RanksAnimation& animation, bool animate, QWidget* parent);
    int CurrentFrame() const { return frame_; }
    int FrameCount() const;
    bool Running() const;
    void Stop();
    // Moves to the next frame as the timer does (tests step it by hand).
    void Advance();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowFrame(int frame);

    RanksAnimation animation_;
    QMovie* movie_ = nullptr;
    QTimer* timer_ = nullptr;
    int frame_ = 0;
};

class TFormEndGame : public QDialog {
    Q_OBJECT
public:
    TFormEndGame(QWidget* parent, const RanksInput& ranks);

    RanksOutcome Outcome() const { return outcome_; }
    const QList<RanksLine>& Lines() const { return lines_; }
    QLabel* Image1() const { return image1_; }
    RanksAnimationView* RxGIFAn1() const { return animation_; }
    QWidget* RxGIFAn2() const { return emblem_; }
    TQelCardsButton* Button1() const { return button1_; }
    bool MedalShown() const { return medalShown_; }
    bool PurpleDesign() const { return purple_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    QPixmap PaintImage1();
    void PlaceControls();

    RanksInput ranks_;
    RanksOutcome outcome_;
    bool purple_ = false;
    QImage purpleGround_, purpleHeading_;  // the purple design's pictures from QelCGraph1
    QList<RanksLine> lines_;
    bool soundPlayed_ = false;
    bool medalShown_ = false;
    QLabel* image1_ = nullptr;
    RanksAnimationView* animation_ = nullptr;
    QWidget* emblem_ = nullptr;
    TQelCardsButton* button1_ = nullptr;
};

}  // namespace vardle
