/*
 * Runs a modal dialog where a slider from 1 to 6 picks the card flight speed and reports each move
 * through speedChanged, while an icon animates at a pace set by that speed. The constructor builds
 * background_ first, from library pictures in the purple design or else painted by
 * PlainBackground. It copies background_ into picture_, then adds the prompt, the slider with its
 * number labels, the Ok button and the icon timer. Each timer tick has AnimateIcon redraw one 48 x
 * 48 patch of picture_ from background_ and the strip, and paintEvent copies the exposed part of
 * picture_ to the screen.
 */
#include "render/speed_dialog.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QtMath>

#include <algorithm>

#include "extras/language.h"
#include "platform/library_pictures.h"
#include "platform/window_services.h"
#include "render/cards_button.h"
#include "render/salute.h"
#include "render/sprites.h"
#include "render/table_painter.h"

namespace vardle {
namespace {

// Row numbers passed to LangText: the window caption, which PlainBackground also paints in
// capitals, and the prompt.
constexpr int CaptionRow = 299;
constexpr int PromptRow = 300;
constexpr int DialogWidth = 300, DialogHeight = 250;
constexpr int HeadingHeight = 56;
// Both the slider's geometry and PlaceTickLabels use this rectangle, so the number labels line up
// with the slider's values.
const QRect SliderRect(115, 140, 170, 26);

// Used when the purple design is off or its library picture is missing: a grey gradient, a dark
// red heading band with the caption in gold, and a well for the icon.
QImage PlainBackground(const QString& caption, int language) {
    QImage picture(DialogWidth, DialogHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&picture);
    QLinearGradient ground(0, 0, 0, DialogHeight);
    ground.setColorAt(0, QColor(236, 236, 236));
    ground.setColorAt(1, QColor(200, 200, 208));
    p.fillRect(picture.rect(), ground);
    QLinearGradient band(0, 0, 0, HeadingHeight);
    band.setColorAt(0, QColor(170, 0, 0));
    band.setColorAt(1, QColor(90, 0, 0));
    p.fillRect(QRect(0, 0, DialogWidth, HeadingHeight), band);
    QFont font(LanguageFace(QStringLiteral("Comic Sans MS"), language));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 215, 0));
    p.drawText(QRect(0, 0, DialogWidth, HeadingHeight), Qt::AlignCenter, caption.toUpper());
    // The icon sits in a sunken well.
    p.setPen(QColor(150, 150, 160));
    p.setBrush(QColor(220, 220, 228));
    // The well is the 48-pixel icon frame plus 6 pixels on each side, starting 6 pixels up and
    // left of the icon.
    p.drawRoundedRect(QRect(TFSpeed::IconX - 6, TFSpeed::IconY - 6, 60, 60), 8, 8);
    return picture;
}

}  // namespace

int SpeedIconIntervalMs(int speed) {
    // Indexed by the validated speed, so index 0 is never read and a speed outside 1..6 gets the
    // 80 ms of speed 4.
    static const int intervals[7] = {0, 110, 95, 80, 65, 40, 25};
    return intervals[ValidFlightSpeed(speed)];
}

// Draws IconFrames frames of IconFrameSize side by side, each clipped to its own square. It is
// used when the library has no strip of fitting size.
QImage OwnSpeedIconStrip() {
    const int size = IconFrameSize;
    QImage strip(size * TFSpeed::IconFrames, size, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < TFSpeed::IconFrames; ++f) {
        // save and restore undo each frame's translation, clip and rotation, so every frame starts
        // from the strip's coordinates.
        p.save();
        p.translate(f * size, 0);
        p.setClipRect(0, 0, size, size);
        // A card crosses the frame from left to right, tilting as it goes; speed lines trail it.
        const double t = double(f) / TFSpeed::IconFrames;
        const double x = t * 34;
        // With 10 frames t runs from 0 to 0.9, so frame 0 puts the card at x 0, y 30 and frame 5
        // at x 17, y 16, the top of the arc.
        const double y = 30 - 14 * std::sin(t * M_PI);
        p.setPen(QPen(QColor(255, 160, 0), 2, Qt::SolidLine, Qt::RoundCap));
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(x - 14 + line * 2, y - 4 + line * 6), QPointF(x - 3, y - 4 + line * 6));
        // Moving to the card's centre before rotating turns the card in place, from -20 degrees at
        // frame 0 to +16 at frame 9.
        p.translate(x + 8, y);
        p.rotate(-20 + 40 * t);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-8, -11, 16, 22), 2.5, 2.5);
        QPainterPath heart;
        heart.moveTo(0, 5);
        heart.cubicTo(-7, -1, -3, -7, 0, -3);
        heart.cubicTo(3, -7, 7, -1, 0, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 0, 0));
        p.drawPath(heart);
        p.restore();
    }
    return strip;
}

TFSpeed::TFSpeed(QWidget* parent, const SpeedDialogLook& look, int speed) : QDialog(parent), look_(look) {
    setObjectName(QStringLiteral("FSpeed"));
    const int language = look_.language;
    setWindowTitle(LangText(CaptionRow, language));
    setFixedSize(DialogWidth, DialogHeight);
    setModal(true);
    BuildPicture();
    // From here on only the icon patch of picture_ changes.
    picture_ = background_;

    const bool purple = look_.purple;
    prompt_ = new QLabel(LangText(PromptRow, language), this);
    prompt_->setGeometry(10, HeadingHeight + 10, DialogWidth - 20, 50);
    prompt_->setAlignment(Qt::AlignCenter);
    prompt_->setWordWrap(true);
    prompt_->setStyleSheet(purple ? QStringLiteral("color: white") : QStringLiteral("color: black"));

    trackBar1_ = new QSlider(Qt::Horizontal, this);
    trackBar1_->setObjectName(QStringLiteral("TrackBar1"));
    trackBar1_->setGeometry(SliderRect);
    // The range matches ValidFlightSpeed, and setValue takes the validated speed, so a bad speed
    // opens at 4.
    trackBar1_->setRange(1, 6);
    trackBar1_->setPageStep(1);
    trackBar1_->setTickInterval(1);
    trackBar1_->setTickPosition(QSlider::TicksBelow);
    trackBar1_->setValue(ValidFlightSpeed(speed));
    PlaceTickLabels();
    // This is connected after setValue, so setting the opening speed emits no speedChanged.
    connect(trackBar1_, &QSlider::valueChanged, this, &TFSpeed::TrackBar1Change);

    button1_ = new TQelCardsButton(QStringLiteral("Ok"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(100, 205, 100, 30);
    button1_->SetColorSB(purple ? DCards : DRed);
    button1_->SetFontColor(purple ? QColor(200, 175, 50) : QColor(255, 255, 255));
    button1_->SetColorMouse(QColor(255, 255, 0));
    button1_->setDefault(true);
    connect(button1_, &QPushButton::clicked, this, &TFSpeed::Button1Click);

    timer1_ = new QTimer(this);
    // The icon's pace starts from the slider's value.
    timer1_->setInterval(SpeedIconIntervalMs(trackBar1_->value()));
    connect(timer1_, &QTimer::timeout, this, &TFSpeed::Timer1Timer);
    Timer1Timer();  // the first frame shows at once
    timer1_->start();
}

// In the purple design the GFormSpeed picture is stretched to the dialog. A picture with the
// language's suffix is then drawn over it as the heading. If the ground is missing, or the design
// is plain, PlainBackground is used instead.
void TFSpeed::BuildPicture() {
    const QString caption = LangText(CaptionRow, look_.language);
    background_ = QImage();
    if (look_.purple) {
        QImage ground, heading;
        if (HeldLibraryPicture(GraphicsLibrary, QStringLiteral("GFormSpeed"), ground)) {
            background_ = ground.scaled(DialogWidth, DialogHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QString name = QStringLiteral("GFormSpeed") + LanguageSuffix(look_.language);
            if (HeldLibraryPicture(GraphicsLibrary, name, heading)) QPainter(&background_).drawImage(0, 0, heading);
        }
    }
    if (background_.isNull()) background_ = PlainBackground(caption, look_.language);
    QImage strip;
    // A library strip is used only when it is at least IconFrames frames wide and one frame high;
    // otherwise OwnSpeedIconStrip is drawn.
    libraryIcon_ = HeldLibraryPicture(GraphicsLibrary, QStringLiteral("GIcon48Speed"), strip) &&
                   strip.width() >= IconFrames * IconFrameSize && strip.height() >= IconFrameSize;
    strip_ = libraryIcon_ ? strip : OwnSpeedIconStrip();
}

// The handle length comes from the slider's style, and sliderPositionFromValue maps each value to
// 0..span. Half a handle is added because the handle's centre marks the value. With a 20-pixel
// handle the span is 150, so label 1 centres at 125 and label 6 at 275.
void TFSpeed::PlaceTickLabels() {
    QStyleOptionSlider option;
    option.initFrom(trackBar1_);
    option.orientation = Qt::Horizontal;
    option.minimum = 1;
    option.maximum = 6;
    const int handle = trackBar1_->style()->pixelMetric(QStyle::PM_SliderLength, &option, trackBar1_);
    const int span = SliderRect.width() - handle;
    for (int value = 1; value <= 6; ++value) {
        auto* label = new QLabel(QString::number(value), this);
        label->setObjectName(QStringLiteral("SpeedLabel%1").arg(value));
        const int centre = SliderRect.x() + handle / 2 + QStyle::sliderPositionFromValue(1, 6, value, span);
        label->setGeometry(centre - 8, SliderRect.bottom() + 2, 16, 16);
        label->setAlignment(Qt::AlignCenter);
    }
}

void TFSpeed::TrackBar1Change(int value) {
    // The icon takes the new pace from its next tick, and the emitted speed is already validated.
    timer1_->setInterval(SpeedIconIntervalMs(value));
    emit speedChanged(ValidFlightSpeed(value));
}

void TFSpeed::Timer1Timer() {
    // AnimateIcon advances iconCounter_ and rebuilds only the icon patch from background_, so
    // frames never pile up. Only that box is repainted.
    AnimateIcon(picture_, IconX, IconY, strip_, background_, IconFrames, iconCounter_);
    update(QRect(IconX, IconY, IconFrameSize, IconFrameSize));
}

void TFSpeed::Button1Click() {
    if (look_.salute) PlaySalute();
    accept();
}

void TFSpeed::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // picture_ has the dialog's size, so the exposed rectangle maps onto the same rectangle of the
    // picture.
    p.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace vardle
