#pragma once
// TQelCardsButton: the glossy push button used by every window of the program. It paints itself
// from three small pictures recoloured into one of eight schemes, lights its caption while the
// mouse is over it and marks the focused default button.
#include "render/cards_button_paint.h"

#include <QPushButton>
#include <QTimer>
#include <functional>

namespace vardle {

class TQelCardsButton;

// Called after the button has drawn its face, before the focus mark.
using TDrawButtonEvent =
    std::function<void(TQelCardsButton* sender, QPainter& painter, const QRect& rect, const ButtonItemState& state)>;

class TQelCardsButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor ColorMouse READ ColorMouse WRITE SetColorMouse)
    Q_PROPERTY(bool LightFont READ LightFont WRITE SetLightFont)
    Q_PROPERTY(bool GrayDis READ GrayDis WRITE SetGrayDis)
    Q_PROPERTY(int KLightSB READ KLightSB WRITE SetKLightSB)
    Q_PROPERTY(bool Kontur READ Kontur WRITE SetKontur)
    Q_PROPERTY(bool Smooth READ Smooth WRITE SetSmooth)
    Q_PROPERTY(bool Nata READ Nata WRITE SetNata)

public:
    explicit TQelCardsButton(QWidget* owner = nullptr);
    TQelCardsButton(const QString& caption, QWidget* owner = nullptr);

    void SetOnDrawButton(TDrawButtonEvent handler) { onDrawButton_ = std::move(handler); }

    TColorSB ColorSB() const { return look_.scheme; }
    void SetColorSB(TColorSB scheme);
    QColor ColorMouse() const { return look_.mouseColour; }
    void SetColorMouse(const QColor& colour);
    bool LightFont() const { return look_.lightFont; }
    void SetLightFont(bool on);
    bool GrayDis() const { return look_.grayDis; }
    void SetGrayDis(bool on);
    THeightSB HeightSB() const { return heightSB_; }
    void SetHeightSB(THeightSB height);
    int KLightSB() const { return look_.light; }
    void SetKLightSB(int percent);  // clamped to 0..100
    bool Kontur() const { return look_.kontur; }
    void SetKontur(bool on);
    bool Smooth() const { return look_.smooth; }
    void SetSmooth(bool on);
    bool Nata() const { return look_.newStyle; }
    void SetNata(bool on);

    // The bitmap-button part: a glyph beside the caption, its side and the caption margin
    // (-1 centres the caption).
    QPixmap Glyph() const { return look_.glyph; }
    void SetGlyph(const QPixmap& glyph);
    TButtonLayout Layout() const { return look_.layout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return look_.margin; }
    void SetMargin(int margin);

    // The caption's own colour (used unless lit by the mouse or greyed out).
    QColor FontColor() const { return look_.fontColour; }
    void SetFontColor(const QColor& colour);

    // The button acts as the window's default: set while it holds the focus, otherwise follows
    // QPushButton::isDefault().
    void SetButtonStyle(bool isDefault);
    bool IsDefaultStyle() const { return defaultStyle_; }
    bool MouseInside() const { return mouseInside_; }
    // Drops the mouse light when the pointer is no longer over the button: a leave that never came
    // (the button hidden, moved or covered while the pointer stood on it) must not keep it lit.
    void RecheckMouse();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ButtonItemState CurrentState() const;
    void SetAndRedraw(bool& field, bool value);

    ButtonLook look_;
    THeightSB heightSB_ = D30;
    bool mouseInside_ = false;
    QTimer hoverCheck_;  // runs while lit, to catch a missed leave
    bool defaultStyle_ = false;
    TDrawButtonEvent onDrawButton_;
};

// Where dialogs read the "new buttons" setting when they are shown; the main window installs the
// settings' reader (without one the classic style is used).
void SetNewButtonsSource(std::function<bool()> source);
bool NewButtonsSetting();

// Sets Nata of every program button inside `window` to the current setting and redraws them;
// each dialog calls it when it is shown.
void ApplyNewButtons(QWidget* window);

}  // namespace vardle
