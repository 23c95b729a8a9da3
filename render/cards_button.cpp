/*
 * TQelCardsButton keeps its appearance in look_; each setter stores the value and schedules a
 * repaint, and some skip the repaint when nothing changed. paintEvent paints the face from a copy
 * of look_ with the current caption and font added, lets the optional onDrawButton_ callback draw
 * on top, then adds the focus mark. Hover is tracked by enter and leave events, plus a 250 ms
 * timer and a check on hide that clear the hover when the cursor has gone without a leave event. A
 * process-wide callback supplies the new-buttons setting, and ApplyNewButtons pushes it to every
 * such button in a window.
 */
#include "render/cards_button.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace vardle {

TQelCardsButton::TQelCardsButton(QWidget* owner) : QPushButton(owner) {
    resize(100, 30);
    setAttribute(Qt::WA_Hover);
    // Started on enter and stopped on leave. While it runs, RecheckMouse polls whether the cursor
    // is really still over the button.
    hoverCheck_.setInterval(250);
    connect(&hoverCheck_, &QTimer::timeout, this, &TQelCardsButton::RecheckMouse);
}

TQelCardsButton::TQelCardsButton(const QString& caption, QWidget* owner) : TQelCardsButton(owner) {
    setText(caption);
}

// Shared by the boolean setters: repaints only when the value actually changes.
void TQelCardsButton::SetAndRedraw(bool& field, bool value) {
    if (field == value) return;
    field = value;
    update();
}

void TQelCardsButton::SetColorSB(TColorSB scheme) {
    if (look_.scheme == scheme) return;
    look_.scheme = scheme;
    update();
}

void TQelCardsButton::SetColorMouse(const QColor& colour) {
    look_.mouseColour = colour;
    update();
}

void TQelCardsButton::SetLightFont(bool on) { SetAndRedraw(look_.lightFont, on); }
void TQelCardsButton::SetGrayDis(bool on) { SetAndRedraw(look_.grayDis, on); }
void TQelCardsButton::SetKontur(bool on) { SetAndRedraw(look_.kontur, on); }
void TQelCardsButton::SetSmooth(bool on) { SetAndRedraw(look_.smooth, on); }
void TQelCardsButton::SetNata(bool on) { SetAndRedraw(look_.newStyle, on); }

// Resizes and updates the geometry even when the height setting is unchanged, but repaints only on
// a change.
void TQelCardsButton::SetHeightSB(THeightSB height) {
    const bool changed = heightSB_ != height;
    heightSB_ = height;
    resize(width(), HeightOf(height));
    updateGeometry();
    if (changed) update();
}

// Clamped before the comparison, so 150 is stored as 100 and a second call with 150 then does
// nothing.
void TQelCardsButton::SetKLightSB(int percent) {
    percent = std::clamp(percent, 0, 100);
    if (look_.light == percent) return;
    look_.light = percent;
    update();
}

void TQelCardsButton::SetGlyph(const QPixmap& glyph) {
    look_.glyph = glyph;
    update();
}

void TQelCardsButton::SetLayout(TButtonLayout layout) {
    look_.layout = layout;
    update();
}

void TQelCardsButton::SetMargin(int margin) {
    look_.margin = margin;
    update();
}

void TQelCardsButton::SetFontColor(const QColor& colour) {
    look_.fontColour = colour;
    update();
}

void TQelCardsButton::SetButtonStyle(bool isDefault) { SetAndRedraw(defaultStyle_, isDefault); }

QSize TQelCardsButton::sizeHint() const {
    const int h = HeightOf(heightSB_);
    const int glyph = look_.glyph.isNull() ? 0 : look_.glyph.width() + 6;
    // Width is the text advance, the glyph width plus 6, two caps and 16 more, with a floor of
    // 100.
    const int caption = QFontMetrics(font()).horizontalAdvance(text()) + glyph + 2 * CapWidth(h) + 16;
    return {std::max(100, caption), h};
}

// The minimum width uses the current height for the caps, while the minimum height comes from the
// height setting.
QSize TQelCardsButton::minimumSizeHint() const { return {2 * CapWidth(height()) + 4, HeightOf(heightSB_)}; }

ButtonItemState TQelCardsButton::CurrentState() const {
    ButtonItemState state;
    state.selected = isDown();
    state.disabled = !isEnabled();
    state.focused = hasFocus();
    state.isDefault = defaultStyle_;
    state.mouseInside = mouseInside_;
    return state;
}

void TQelCardsButton::paintEvent(QPaintEvent*) {
    ButtonLook look = look_;
    look.caption = text();
    look.font = font();
    const ButtonItemState state = CurrentState();
    QPainter painter(this);
    PaintButtonFace(painter, size(), look, state);
    // The callback runs between save and restore, so pen or brush changes it makes do not leak
    // into the focus mark.
    if (onDrawButton_) {
        painter.save();
        onDrawButton_(this, painter, rect(), state);
        painter.restore();
    }
    PaintFocusMark(painter, size(), look, state);
}

void TQelCardsButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    mouseInside_ = true;
    hoverCheck_.start();
    update();
    emit OnMouseEnter();
}

void TQelCardsButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    hoverCheck_.stop();
    mouseInside_ = false;
    update();
    emit OnMouseLeave();
}

// A hidden button may never receive a leave event, so the hover is checked here instead.
void TQelCardsButton::hideEvent(QHideEvent* event) {
    QPushButton::hideEvent(event);
    RecheckMouse();
}

void TQelCardsButton::RecheckMouse() {
    if (!mouseInside_) return;
    // While the button is visible and still under the cursor, the hover and the timer stay as they
    // are.
    if (isVisible() && rect().contains(mapFromGlobal(QCursor::pos()))) return;
    hoverCheck_.stop();
    mouseInside_ = false;
    update();
    emit OnMouseLeave();
}

void TQelCardsButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // A focused button is drawn in the default style. On losing focus it goes back to whatever
    // isDefault() says.
    SetButtonStyle(true);
    update();
}

void TQelCardsButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    SetButtonStyle(isDefault());
    update();
}

void TQelCardsButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // Repaints on enable and font changes, since both the state and the caption font feed the
    // painted face.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) update();
}

namespace {
std::function<bool()>& NewButtonsSource() {
    // Empty until SetNewButtonsSource is called, and NewButtonsSetting reports false while it
    // stays empty.
    static std::function<bool()> source;
    return source;
}
}  // namespace

void SetNewButtonsSource(std::function<bool()> source) { NewButtonsSource() = std::move(source); }

bool NewButtonsSetting() { return NewButtonsSource() ? NewButtonsSource()() : false; }

void ApplyNewButtons(QWidget* window) {
    if (!window) return;
    const bool newStyle = NewButtonsSetting();
    // findChildren searches recursively, so buttons inside nested widgets are included. The
    // explicit update also repaints buttons whose setting did not change.
    for (TQelCardsButton* button : window->findChildren<TQelCardsButton*>()) {
        button->SetNata(newStyle);
        button->update();
    }
}

}  // namespace vardle
