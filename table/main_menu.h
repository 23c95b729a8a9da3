#pragma once
// The main menu's pictures on the main window: the title pictures, the two animated GIFs, the
// candlesticks with their flames, the calendar, the shortcut icons with their balloons, the radio
// shelf and the news and chat shelf with its sirens. The window owns the buttons and the clock; this
// places them and runs the menu's animations on the window's 20 ms tick.
#include <QBasicTimer>
#include <QDate>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

#include "render/calendar_pictures.h"
#include "render/card_art.h"
#include "render/main_menu_layout.h"
#include "render/menu_gifs.h"
#include "render/menu_pictures.h"
#include "render/table_painter.h"

class QPainter;

namespace vardle {

class ElementImage;
class MenuBalloon;
class MenuClock;

// What the menu shows of the other services; they fill it as they come (today: nothing is pending,
// no account is logged in and the service directory gave no store address; the radio fills its own).
struct MenuStates {
    RadioState radio = RadioState::Unavailable;
    QString station;
    bool newsPending = false;
    bool chatPending = false;
    int accountState = 1;
    QString nick;
    bool storeAddress = false;
    bool downloadAddress = false;
};

class MainMenu : public QObject {
    Q_OBJECT
public:
    // `art` and `fonts` live as long as the window.
    MainMenu(QWidget* window, const CardArt& art, const FontRoles& fonts, MenuClock& clock);

    // Builds the whole menu for the window's present size and design, and shows it.
    void DrawMainMenu();
    // Hides every element and stops the animations.
    void Hide();
    bool Shown() const { return shown_; }
    // One animation step (the window's 20 ms tick).
    void MainMenuTick();
    int FlamePhase() const { return flamePhase_; }

    void DrawTitle();
    void DrawCaption();
    void DrawElite(bool networkMode);
    // Places the calendar and shows it when the calendar library is at hand; true when shown.
    bool PlaceCalendar();
    bool CalendarShown() const { return calendarShown_; }
    // TimerCal: the right calendar picture turns; a new day builds the calendar again.
    void TimerCalTick(QDate today);
    int CalendarPosition() const { return calendarPosition_; }
    void DrawSideIcons();
    void DrawAccountIcon(int state);
    void DrawRadioShelf();
    void DrawNewsShelf(bool newsPending, bool chatPending);
    // The caption's click: the next tint, stored in the settings.
    void CaptionClick();
    // GifAnimationOn changed: off keeps the frames shown now.
    void AnimationChanged(bool on);

    MenuStates& States() { return states_; }
    MenuGifs& Gifs() { return gifs_; }
    const MainMenuPlaces& Places() const { return places_; }
    const QString& CalendarHint(int picture) const;

    // The picture under the GIFs, drawn by the window's paint handler.
    void PaintUnderGifs(QPainter& painter, const QRect& area) const;

signals:
    void helpIconClicked();
    // An icon whose window another part of the program opens (its element name).
    void iconClicked(const QString& element);
    // A click on the radio shelf, with its button.
    void radioShelfClicked(Qt::MouseButton button);

protected:
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadAnimations();
    ElementImage* NewElement(const QString& name);
    void ComposeOnGround(ElementImage* element, const QImage& picture, QSize pictureSize = QSize());
    void ColourButtons();
    void PlaceButtons();
    void PlaceGifs();
    void DrawGif(int which);
    void PlaceCandles();
    void DrawFlames(ElementImage* candle, const QImage& base, int firstSlot);
    void ShowCalendarPicture(ElementImage* element, int picture);
    void PlaceSirens();
    void DrawSiren(int which);
    void IconClick(const QString& element);
    void OpenBalloon(QWidget* element);
    QString LanguageText(int row) const;

    QWidget* window_;
    const CardArt& art_;
    const FontRoles& fonts_;
    MenuClock& clock_;
    MainMenuPlaces places_;
    MenuStates states_;
    bool shown_ = false;
    bool animationsLoaded_ = false;

    std::vector<ElementImage*> elements_;  // every element of the menu
    ElementImage* title_ = nullptr;
    ElementImage* caption_ = nullptr;
    ElementImage* elite_ = nullptr;
    std::array<ElementImage*, 2> gifElements_{};
    std::array<QImage, 2> gifGround_;
    MenuGifs gifs_;
    ElementImage* candleLeft_ = nullptr;
    ElementImage* candleRight_ = nullptr;
    QImage candleLeftBase_, candleRightBase_;
    int flamePhase_ = 0;
    ElementImage* calendarLeft_ = nullptr;
    ElementImage* calendarRight_ = nullptr;
    CalendarPictures calendar_;
    QDate calendarDay_;
    bool calendarShown_ = false;
    int calendarPosition_ = 3;
    QBasicTimer timerCal_;
    std::vector<ElementImage*> icons_;  // left edge, then right edge
    ElementImage* radio_ = nullptr;
    ElementImage* news_ = nullptr;
    std::array<ElementImage*, 2> sirens_{};
    std::array<GifPlayer, 2> sirenPlayers_;
    MenuBalloon* balloon_ = nullptr;
};

}  // namespace vardle
