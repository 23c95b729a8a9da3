#pragma once
// The menu's clock and statistics panel as two elements of the main window (ImClock1, ImClock2).
// While shown they follow the time on a 20 ms tick of their own; the clock's picture is redrawn
// only when its face changes, the panel once a minute.
#include <QBasicTimer>
#include <QObject>
#include <QTime>

#include <memory>
#include <vector>

#include "render/card_art.h"
#include "render/clock_panel.h"

namespace vardle {

class ElementImage;

class MenuClock : public QObject {
    Q_OBJECT
public:
    // `art` lives as long as the window; `club` answers the panel's requests.
    MenuClock(QWidget* window, const CardArt& art, std::unique_ptr<ClubFigures> club);

    // Places the two elements for the window's present size (under the candlesticks, which stand
    // further out while the calendar shows) and shows them when the menu is shown and the window
    // is large enough.
    void Show(bool menuShown, bool calendarShown = false);
    bool Shown() const;
    // One menu tick (the timer calls it; tests may too).
    void Tick(QTime now);
    const QString& PanelHint() const { return panelHint_; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void DrawClockAt(QTime now);
    void DrawPanel(int kind);
    void Compose(ElementImage* element, const QImage& picture);

    const CardArt& art_;
    std::unique_ptr<ClubFigures> club_;
    ClockPictures pictures_;
    StatPanelRotation rotation_;
    ElementImage* clock_ = nullptr;
    ElementImage* panel_ = nullptr;
    std::vector<PlacedPicture> faceShown_;
    QString panelHint_;
    int panelKind_ = 0;
    QBasicTimer tick_;
};

}  // namespace vardle
