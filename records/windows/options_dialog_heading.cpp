/*
 * Paints the options dialog's heading strip in one of four looks, with an animated four-suit
 * emblem at its right end. SetDesign picks the look and fixes the widget height through
 * HeadingStripHeight. SetTitle and SetPictures only store data and schedule a repaint. paintEvent
 * draws the background and title first, then the emblem over them. Two timers owned by the widget
 * drive the animation: one steps emblemFrame_ through EmblemFrameCount frames, and the other
 * cycles purplePhase_ through 0..99 and runs only while the purple design is set.
 */
#include "records/windows/options_dialog_heading.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <QtMath>

#include <array>

namespace vardle {
namespace {

constexpr int kEmblemMargin = 6;
constexpr int kTitleLeft = 14;
constexpr int kMinimumWidth = 320;

const QColor kYellow(255, 255, 0);
const QColor kPurple(120, 0, 200);

// The four suit marks of the program's own art, or nothing when they are not compiled in.
const std::array<QImage, 4>& SuitMarks() {
    // Built once, on the first call, and kept for the rest of the program; an image whose resource
    // is absent stays null, which tells DrawSuit to fall back to a text glyph.
    static const std::array<QImage, 4> marks = [] {
        std::array<QImage, 4> images;
        const char* names[] = {"CherB", "BubiB", "KresB", "PikiB"};
        for (int i = 0; i < 4; ++i) images[i] = QImage(QStringLiteral(":/art/%1.png").arg(QLatin1String(names[i])));
        return images;
    }();
    return marks;
}

// Draws suit 0..3 into box. If the resource picture loaded, it is stretched to the box; otherwise
// a glyph sized to the box height (at least 6 px) is drawn, red for suits 0 and 1 and near-black
// for 2 and 3. suit must lie in 0..3 because it indexes both arrays directly.
void DrawSuit(QPainter& painter, int suit, const QRectF& box) {
    const QImage& mark = SuitMarks()[suit];
    if (!mark.isNull()) {
        painter.drawImage(box, mark);
        return;
    }
    static const QChar glyphs[] = {QChar(0x2665), QChar(0x2666), QChar(0x2663), QChar(0x2660)};
    QFont font = painter.font();
    font.setPixelSize(qMax(6, int(box.height())));
    painter.setFont(font);
    painter.setPen(suit < 2 ? QColor(200, 0, 0) : QColor(20, 20, 20));
    painter.drawText(box, Qt::AlignCenter, QString(glyphs[suit]));
}

}  // namespace

// The purple flag outranks gray, and any gray value other than 1 or 3 gets the middle height of
// 64.
int HeadingStripHeight(AuxDesign design) {
    if (design.purple) return 60;
    switch (design.gray) {
    case 1: return 48;
    case 3: return 90;
    default: return 64;
    }
}

OptionsHeading::OptionsHeading(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OptionsHeading"));
    emblemTimer_ = new QTimer(this);
    emblemTimer_->setInterval(EmblemFrameMs);
    connect(emblemTimer_, &QTimer::timeout, this, &OptionsHeading::NextEmblemFrame);
    purpleTimer_ = new QTimer(this);
    purpleTimer_->setInterval(PurpleHeadingMs);
    // Wraps at 100 so that PaintPurple's t = phase/100 stays in [0, 0.99]; at 60 ms a step, one
    // round trip of the glow takes 6 s.
    connect(purpleTimer_, &QTimer::timeout, this, [this] {
        purplePhase_ = (purplePhase_ + 1) % 100;
        update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OptionsHeading::SetDesign(AuxDesign design) {
    design_ = design;
    // Only the purple look animates its background, so its timer runs just while that design is
    // set.
    if (design_.purple)
        purpleTimer_->start();
    else
        purpleTimer_->stop();
    // The fixed height plus updateGeometry makes the surrounding layout re-read the new sizeHint.
    setFixedHeight(HeadingStripHeight(design_));
    updateGeometry();
    update();
}

void OptionsHeading::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void OptionsHeading::SetPictures(const QImage& ribbon, const QImage& languageHeading, const QImage& cap) {
    ribbon_ = ribbon;
    languageHeading_ = languageHeading;
    cap_ = cap;
    update();
}

void OptionsHeading::SetAnimated(bool on) {
    // Starting resumes from the current frame, which is EmblemStillFrame at construction and after
    // any stop.
    if (on) {
        emblemTimer_->start();
    } else {
        emblemTimer_->stop();
        // Resetting here makes a stopped emblem look the same wherever the animation halted.
        emblemFrame_ = EmblemStillFrame;
    }
    update();
}

bool OptionsHeading::Animated() const { return emblemTimer_->isActive(); }
bool OptionsHeading::PurpleTimerRunning() const { return purpleTimer_->isActive(); }

void OptionsHeading::NextEmblemFrame() {
    // Frame 47 wraps to 0, so a full turn takes 48 ticks, or 4.8 s at EmblemFrameMs.
    emblemFrame_ = (emblemFrame_ + 1) % EmblemFrameCount;
    update();
}

QSize OptionsHeading::sizeHint() const { return QSize(kMinimumWidth, HeadingStripHeight(design_)); }

void OptionsHeading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (design_.purple)
        PaintPurple(painter);
    else
        PaintGray(painter);
    // The emblem is painted last so it sits above the background and the title.
    PaintEmblem(painter);
}

void OptionsHeading::PaintGray(QPainter& painter) {
    const QRect strip = rect();
    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    // gray 1: a plain window-coloured strip with a dark bottom rule and the title in the palette's
    // text colour.
    if (design_.gray == 1) {
        painter.fillRect(strip, palette().window());
        painter.setPen(QColor(90, 90, 90));
        painter.drawLine(strip.bottomLeft(), strip.bottomRight());
        painter.setPen(palette().windowText().color());
        painter.drawText(strip.adjusted(kTitleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
        return;
    }
    // gray 2: the cap picture stretched over the whole strip, or a dark red vertical gradient
    // without it, and the title in yellow capitals.
    if (design_.gray == 2) {
        if (!cap_.isNull()) {
            painter.drawImage(strip, cap_);
        } else {
            QLinearGradient band(0, 0, 0, strip.height());
            band.setColorAt(0, QColor(150, 20, 20));
            band.setColorAt(1, QColor(70, 0, 0));
            painter.fillRect(strip, band);
        }
        painter.setPen(kYellow);
        painter.drawText(strip.adjusted(kTitleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_.toUpper());
        return;
    }
    // Grey with red ribbons.
    QLinearGradient band(0, 0, 0, strip.height());
    band.setColorAt(0, QColor(225, 225, 225));
    band.setColorAt(1, QColor(160, 160, 160));
    painter.fillRect(strip, band);
    // A ribbon picture is drawn at its own size from the top-left corner; without one, two 12 px
    // red bars at x 18 and 40 stand in.
    if (!ribbon_.isNull()) {
        painter.drawImage(QPoint(0, 0), ribbon_);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(190, 0, 0));
        for (int x : {18, 40}) {
            QPainterPath ribbon;
            ribbon.addRect(x, 0, 12, strip.height());
            painter.drawPath(ribbon);
        }
    }
    // The title starts right of the ribbons: at 70 px after the drawn bars, else at the picture
    // width plus 8, so a 56 px ribbon puts it at 64.
    const int left = ribbon_.isNull() ? 70 : ribbon_.width() + 8;
    // A language heading picture replaces the title text and is centred vertically: in a 90 px
    // strip, a 30 px tall picture lands at y 30.
    if (!languageHeading_.isNull()) {
        painter.drawImage(QPoint(left, (strip.height() - languageHeading_.height()) / 2), languageHeading_);
        return;
    }
    painter.setPen(QColor(120, 0, 0));
    painter.drawText(strip.adjusted(left, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
}

void OptionsHeading::PaintPurple(QPainter& painter) {
    const QRect strip = rect();
    painter.fillRect(strip, Qt::black);
    // A soft purple light drifts across the strip and back.
    const double t = purplePhase_ / 100.0;
    // Triangle wave: x runs from 0 to the full width over phases 0..50 and back, so phases 25 and
    // 75 both put the glow at mid-width.
    const double x = strip.width() * (t < 0.5 ? 2 * t : 2 - 2 * t);
    QRadialGradient glow(QPointF(x, strip.height() / 2.0), strip.height() * 2.0);
    glow.setColorAt(0, kPurple);
    glow.setColorAt(1, Qt::black);
    painter.fillRect(strip, glow);
    // As in the grey looks, a language heading picture takes the title's place.
    if (!languageHeading_.isNull()) {
        painter.drawImage(QPoint(kTitleLeft, (strip.height() - languageHeading_.height()) / 2), languageHeading_);
        return;
    }
    QFont font = this->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(235, 200, 255));
    painter.drawText(strip.adjusted(kTitleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
}

// Four suit marks circling a centre: the frame sets the angle, so frame 35 is always the same still.
void OptionsHeading::PaintEmblem(QPainter& painter) {
    // The square fits the strip height minus the margins, so a 48 px strip gives side 36; strips
    // under 28 px leave no room and the emblem is skipped.
    const int side = height() - 2 * kEmblemMargin;
    if (side < 16) return;
    const QRectF box(width() - side - kEmblemMargin, kEmblemMargin, side, side);
    if (design_.purple) {  // the black marks need a light ground on the black strip
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(235, 220, 255));
        painter.drawEllipse(box);
    }
    // Marks take 36% of the side and orbit at a radius that keeps them inside the square: side 36
    // gives mark 12.96 and radius 11.52.
    const double mark = side * 0.36;
    const double radius = (side - mark) / 2.0;
    // The frame sets the ring's rotation and the suits sit 90° apart from it, so frame 12 of 48
    // turns the ring a quarter.
    const double turn = 2 * M_PI * emblemFrame_ / EmblemFrameCount;
    for (int suit = 0; suit < 4; ++suit) {
        const double angle = turn + suit * M_PI / 2;
        const QPointF centre = box.center() + QPointF(radius * qCos(angle), radius * qSin(angle));
        DrawSuit(painter, suit, QRectF(centre.x() - mark / 2, centre.y() - mark / 2, mark, mark));
    }
}

}  // namespace vardle
