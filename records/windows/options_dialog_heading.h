#pragma once
// The heading strip of the options dialog and the small pictures the dialog draws for itself.
#include <QImage>
#include <QString>
#include <QWidget>

class QTimer;

namespace vardle {

// How an auxiliary window is dressed: the purple design, or one of the three grey ones.
struct AuxDesign {
    int purple = 0;  // AuxDesignPurple
    int gray = 2;    // AuxDesignGray 1..3
};

// Height of the heading strip of a design: 48, 64 or 90 for the grey designs, 60 for purple.
int HeadingStripHeight(AuxDesign design);

// Frames of the dialog's animated emblem, and the frame it rests on when animation is off.
constexpr int EmblemFrameCount = 48;
constexpr int EmblemStillFrame = 35;
constexpr int EmblemFrameMs = 100;
constexpr int PurpleHeadingMs = 60;

// The strip above the pages: the title in the design's look, the library pictures when they
// could be loaded, and the animated emblem at its right end.
class OptionsHeading : public QWidget {
    Q_OBJECT
public:
    explicit OptionsHeading(QWidget* parent = nullptr);

    void SetDesign(AuxDesign design);
    AuxDesign Design() const { return design_; }
    void SetTitle(const QString& title);
    // Pictures from the interface-graphics library; null ones are drawn without.
    void SetPictures(const QImage& ribbon, const QImage& languageHeading, const QImage& cap);
    // Runs or stops the emblem; stopped, it shows EmblemStillFrame.
    void SetAnimated(bool on);
    bool Animated() const;
    int EmblemFrame() const { return emblemFrame_; }
    bool PurpleTimerRunning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGray(QPainter& painter);
    void PaintPurple(QPainter& painter);
    void PaintEmblem(QPainter& painter);
    void NextEmblemFrame();

    AuxDesign design_;
    QString title_;
    QImage ribbon_, languageHeading_, cap_;
    QTimer* emblemTimer_ = nullptr;
    QTimer* purpleTimer_ = nullptr;
    int emblemFrame_ = EmblemStillFrame;
    int purplePhase_ = 0;
};

}  // namespace vardle
