#include "render/cursors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QtMath>

#include <algorithm>


namespace vardle {
namespace {

constexpr int CursorSize = 32;
constexpr int AnimationTickMs = 20;
const QColor CursorRed(220, 0, 0);
const QColor Outline(0, 0, 0);

QPixmap BlankCursor() {
    QPixmap picture(CursorSize, CursorSize);
    picture.fill(Qt::transparent);
    return picture;
}

QPixmap ArrowPicture() {
    QPixmap picture = BlankCursor();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 22);
    arrow.lineTo(6, 17);
    arrow.lineTo(10, 26);
    arrow.lineTo(14, 24);
    arrow.lineTo(10, 16);
    arrow.lineTo(17, 16);
    arrow.closeSubpath();
    p.setPen(QPen(Outline, 1.2));
    p.setBrush(CursorRed);
    p.drawPath(arrow);
    return picture;
}

// A gloved hand pointing up, the fingertip at (11, 1); a gold spark at the tip grows and shrinks.
QPixmap HandPicture(int frame, int frames) {
    QPixmap picture = BlankCursor();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 1, 5, 16), 2.5, 2.5);      // index finger
    hand.addRoundedRect(QRectF(13, 10, 4.5, 9), 2.2, 2.2);     // middle finger
    hand.addRoundedRect(QRectF(17, 11, 4.5, 8.5), 2.2, 2.2);   // ring finger
    hand.addRoundedRect(QRectF(21, 12.5, 4, 7.5), 2, 2);       // little finger
    hand.addRoundedRect(QRectF(8.5, 16, 17, 12), 4, 4);         // palm
    QPainterPath thumb;
    thumb.moveTo(9, 18);
    thumb.lineTo(4, 14);
    thumb.quadTo(2, 13, 3, 16);
    thumb.lineTo(9, 25);
    hand = hand.united(thumb).simplified();
    p.setPen(QPen(Outline, 1.1));
    p.setBrush(CursorRed);
    p.drawPath(hand);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawLine(QPointF(11, 4), QPointF(11, 13));
    // The spark: a four-pointed star whose size follows the frame.
    const double phase = double(frame) / frames;
    const double r = 1.5 + 2.5 * std::sin(phase * M_PI);
    const QPointF c(4.5, 4.5);
    QPainterPath star;
    star.moveTo(c.x(), c.y() - r);
    star.lineTo(c.x() + r / 3, c.y() - r / 3);
    star.lineTo(c.x() + r, c.y());
    star.lineTo(c.x() + r / 3, c.y() + r / 3);
    star.lineTo(c.x(), c.y() + r);
    star.lineTo(c.x() - r / 3, c.y() + r / 3);
    star.lineTo(c.x() - r, c.y());
    star.lineTo(c.x() - r / 3, c.y() - r / 3);
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(star);
    return picture;
}

// The four suits as small marks of size s centred on c.
QPainterPath SuitMark(int suit, QPointF c, double s) {
    QPainterPath path;
    const double h = s / 2;
    switch (suit) {
    case 0:  // heart
        path.moveTo(c.x(), c.y() + h);
        path.cubicTo(c.x() - s, c.y() - h * 0.1, c.x() - h * 0.6, c.y() - s * 0.9, c.x(), c.y() - h * 0.35);
        path.cubicTo(c.x() + h * 0.6, c.y() - s * 0.9, c.x() + s, c.y() - h * 0.1, c.x(), c.y() + h);
        break;
    case 1:  // diamond
        path.moveTo(c.x(), c.y() - h);
        path.lineTo(c.x() + h * 0.75, c.y());
        path.lineTo(c.x(), c.y() + h);
        path.lineTo(c.x() - h * 0.75, c.y());
        path.closeSubpath();
        break;
    case 2:  // club
        path.addEllipse(QPointF(c.x(), c.y() - h * 0.45), h * 0.42, h * 0.42);
        path.addEllipse(QPointF(c.x() - h * 0.48, c.y() + h * 0.1), h * 0.42, h * 0.42);
        path.addEllipse(QPointF(c.x() + h * 0.48, c.y() + h * 0.1), h * 0.42, h * 0.42);
        path.addRect(QRectF(c.x() - h * 0.12, c.y(), h * 0.24, h));
        break;
    default:  // spade
        path.moveTo(c.x(), c.y() - h);
        path.cubicTo(c.x() + s, c.y() + h * 0.1, c.x() + h * 0.5, c.y() + s * 0.7, c.x(), c.y() + h * 0.3);
        path.cubicTo(c.x() - h * 0.5, c.y() + s * 0.7, c.x() - s, c.y() + h * 0.1, c.x(), c.y() - h);
        path.addRect(QRectF(c.x() - h * 0.12, c.y() + h * 0.2, h * 0.24, h * 0.8));
        break;
    }
    return path.simplified();
}

// Busy: the four suits circle round a red ring, one eighth of a turn per frame.
QPixmap WaitPicture(int frame, int frames) {
    QPixmap picture = BlankCursor();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(16, 16);
    p.setPen(QPen(CursorRed, 2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(centre, 6, 6);
    const double turn = 2 * M_PI * frame / frames;
    for (int suit = 0; suit < 4; ++suit) {
        const double angle = turn + suit * M_PI / 2;
        const QPointF at = centre + QPointF(10.5 * std::cos(angle), 10.5 * std::sin(angle));
        p.setPen(QPen(Qt::white, 0.8));
        p.setBrush(suit % 2 == 0 ? CursorRed : QColor(20, 20, 20));
        p.drawPath(SuitMark(suit == 0 ? 0 : suit == 1 ? 3 : suit == 2 ? 1 : 2, at, 9));
    }
    return picture;
}

// Text beam: a red I whose glow brightens and fades.
QPixmap EditPicture(int frame, int frames) {
    QPixmap picture = BlankCursor();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * frame / frames);
    QPainterPath beam;
    beam.addRect(QRectF(11, 4, 10, 2.5));
    beam.addRect(QRectF(11, 25.5, 10, 2.5));
    beam.addRect(QRectF(14.75, 5, 2.5, 22));
    p.setPen(QPen(QColor(255, 220, 0, int(80 + 150 * glow)), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(beam.simplified());
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(QColor(int(180 + 75 * glow), 0, 0));
    p.drawPath(beam.simplified());
    return picture;
}

template <typename Paint>
AnimatedCursor Animated(int frames, QPoint hotSpot, int intervalMs, Paint paint) {
    AnimatedCursor cursor;
    cursor.hotSpot = hotSpot;
    cursor.intervalMs = intervalMs;
    for (int f = 0; f < frames; ++f) cursor.frames.push_back(paint(f, frames));
    return cursor;
}

int RoleIndex(CursorRole role) { return static_cast<int>(role); }

}  // namespace

int AnimatedCursor::FrameAt(std::int64_t elapsedMs) const {
    if (frames.size() <= 1 || intervalMs <= 0) return 0;
    return static_cast<int>((std::max<std::int64_t>(0, elapsedMs) / intervalMs) % std::int64_t(frames.size()));
}

QCursor AnimatedCursor::Frame(int index) const {
    if (frames.empty()) return QCursor();
    return QCursor(frames[std::clamp<std::size_t>(index, 0, frames.size() - 1)], hotSpot.x(), hotSpot.y());
}

AnimatedCursor LoadAnimatedCursor(const QString& name) {
    if (name == QLatin1String("CURARROW")) {
        AnimatedCursor arrow;
        arrow.frames.push_back(ArrowPicture());
        arrow.hotSpot = QPoint(1, 1);
        return arrow;
    }
    if (name == QLatin1String("CURHAND")) return Animated(8, QPoint(11, 1), 90, HandPicture);
    if (name == QLatin1String("CURWAIT")) return Animated(8, QPoint(16, 16), 100, WaitPicture);
    if (name == QLatin1String("CUREDIT")) return Animated(6, QPoint(16, 16), 120, EditPicture);
    return AnimatedCursor();
}

Qt::CursorShape StandardShape(CursorRole role) {
    switch (role) {
    case CursorRole::Arrow: return Qt::ArrowCursor;
    case CursorRole::HandPoint: return Qt::PointingHandCursor;
    case CursorRole::Wait: return Qt::WaitCursor;
    case CursorRole::IBeam: return Qt::IBeamCursor;
    }
    return Qt::ArrowCursor;
}

TProgramCursors& TProgramCursors::Instance() {
    static TProgramCursors* cursors = new TProgramCursors;  // lives as long as the program
    return *cursors;
}

TProgramCursors::TProgramCursors() {
    timer_.setInterval(AnimationTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        static QElapsedTimer clock;
        if (!clock.isValid()) clock.start();
        AdvanceTo(clock.elapsed());
    });
}

void TProgramCursors::RegisterCursors() { registered_ = true; }

// Each cursor's frames are drawn when it is first shown: the program starts with the arrow only.
const AnimatedCursor& TProgramCursors::Cursor(int i) const {
    static const char* const names[4] = {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT"};
    if (!drawn_[i]) {
        cursors_[i] = LoadAnimatedCursor(QLatin1String(names[i]));
        drawn_[i] = true;
    }
    return cursors_[i];
}

const AnimatedCursor* TProgramCursors::ScreenCursor(int index) const {
    if (!registered_ || index < CursorArrowIndex || index > CursorEditIndex) return nullptr;
    return &Cursor(index - CursorArrowIndex);
}

const AnimatedCursor& TProgramCursors::OfRole(CursorRole role) const { return Cursor(RoleIndex(role)); }

QCursor TProgramCursors::Current(CursorRole role) const {
    const AnimatedCursor& own = OfRole(role);
    if (!red_ || own.IsNull()) return QCursor(StandardShape(role));
    return own.Frame(frame_[RoleIndex(role)]);
}

void TProgramCursors::SetRedCursor(bool on) {
    RegisterCursors();
    red_ = on;
    ShowFrames();
    UpdateTimer();
}


void TProgramCursors::Use(QWidget* widget, CursorRole role) {
    if (!widget) return;
    RegisterCursors();
    auto same = [widget](const auto& entry) { return entry.first == widget || entry.first.isNull(); };
    widgets_.erase(std::remove_if(widgets_.begin(), widgets_.end(), same), widgets_.end());
    widgets_.emplace_back(widget, role);
    widget->setCursor(Current(role));
    UpdateTimer();
}

void TProgramCursors::BeginWait() {
    RegisterCursors();
    if (waitDepth_++ == 0)
        QApplication::setOverrideCursor(Current(CursorRole::Wait));
    UpdateTimer();
}

void TProgramCursors::EndWait() {
    if (waitDepth_ == 0) return;
    if (--waitDepth_ == 0) QApplication::restoreOverrideCursor();
    UpdateTimer();
}

void TProgramCursors::AdvanceTo(std::int64_t elapsedMs) {
    elapsedMs_ = elapsedMs;
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        const int frame = drawn_[i] ? cursors_[i].FrameAt(elapsedMs) : 0;
        changed |= frame != frame_[i];
        frame_[i] = frame;
    }
    if (changed && red_) ShowFrames();
}

void TProgramCursors::ShowFrames() {
    widgets_.erase(std::remove_if(widgets_.begin(), widgets_.end(), [](const auto& e) { return e.first.isNull(); }),
                   widgets_.end());
    for (const auto& [widget, role] : widgets_) widget->setCursor(Current(role));
    if (waitDepth_ > 0) QApplication::changeOverrideCursor(Current(CursorRole::Wait));
}

void TProgramCursors::UpdateTimer() {
    bool animated = waitDepth_ > 0;
    for (const auto& [widget, role] : widgets_) animated |= !widget.isNull() && role != CursorRole::Arrow;
    if (red_ && animated) {
        if (!timer_.isActive()) timer_.start();
    } else {
        timer_.stop();
    }
}

}  // namespace vardle
