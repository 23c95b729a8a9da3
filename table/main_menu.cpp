#include "table/main_menu.h"

#include <QEvent>
#include <QPainter>
#include <QTime>
#include <QTimerEvent>

#include "extras/holiday_calendar.h"
#include "game/waves.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "render/cards_button.h"
#include "render/cursors.h"
#include "render/menu_balloon.h"
#include "table/element_image.h"
#include "table/menu_clock.h"

namespace vardle {
namespace {

const QString CalendarLibrary = QStringLiteral("QelCalendar01");
const QString GameTitle = QStringLiteral("Vardle");
constexpr int TimerCalMs = 10000;
constexpr int GamesInCycleText = 300;

// The shortcut icons in their places: left edge top to bottom, then right edge.
struct IconSpec {
    const char* element;
    const char* picture;
};
constexpr IconSpec Icons[] = {{"ImageAdvL1", "AdvGiftR"},   {"ImageAdvL2", "Android"},  {"ImHp", "HelpIcon48"},
                              {"ImTR", "Tour48"},           {"ImageAdvL3", "GooglePlay"}, {"ImageAdvR1", "AdvGiftG"},
                              {"ImageAdvR2", "Earth48"},    {"ImageAdvR3", "Stats"},    {"ImAc", "Account48"}};
constexpr int StoreIcon = 4;
constexpr int AccountIcon = 8;

enum Row {
    NewPlayerRow = 0,
    HelpRow = 27,
    GamesInCycleRow = 89,
    ThanksRow = 132,
    OtherGamesRow = 140,
    MoreGamesRow = 141,
    SupportRow = 142,
    OnGooglePlayRow = 143,
    DownloadRow = 144,
    ApkUnavailableRow = 145,
    StatisticsRow = 182,
    LoginRow = 198,
    CreateAccountRow = 222,
    RadioRow = 1017,
    LogInFirstRow = 1044,
    TakePlaceRow = 1046,
    TournamentRow = 1051,
};

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

MainMenu::MainMenu(QWidget* window, const CardArt& art, const FontRoles& fonts, MenuClock& clock)
    : QObject(window), window_(window), art_(art), fonts_(fonts), clock_(clock) {
    title_ = NewElement(QStringLiteral("ImTitle"));
    caption_ = NewElement(QStringLiteral("ImCaption"));
    elite_ = NewElement(QStringLiteral("ImElite"));
    connect(caption_, &ElementImage::MouseUp, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton) CaptionClick();
    });
    for (int k = 0; k < 2; ++k) {
        gifElements_[k] = NewElement(QStringLiteral("RxGIFAn%1").arg(k + 1));
        GifPlayer& player = k == 0 ? gifs_.First() : gifs_.Second();
        connect(&player, &GifPlayer::frameChanged, this, [this, k] { DrawGif(k); });
    }
    candleLeft_ = NewElement(QStringLiteral("ImageSvLeft"));
    candleRight_ = NewElement(QStringLiteral("ImageSvRight"));
    calendarLeft_ = NewElement(QStringLiteral("ImCalL"));
    calendarRight_ = NewElement(QStringLiteral("ImCalR"));
    for (const IconSpec& icon : Icons) {
        ElementImage* element = NewElement(QString::fromLatin1(icon.element));
        connect(element, &ElementImage::MouseUp, this, [this, element](Qt::MouseButton button) {
            if (button == Qt::LeftButton) IconClick(element->objectName());
        });
        icons_.push_back(element);
    }
    radio_ = NewElement(QStringLiteral("ImRadio"));
    news_ = NewElement(QStringLiteral("ImNews"));
    for (int k = 0; k < 2; ++k) {
        sirens_[k] = NewElement(k == 0 ? QStringLiteral("RxGIFAnNews") : QStringLiteral("RxGIFAnChat"));
        connect(&sirenPlayers_[k], &GifPlayer::frameChanged, this, [this, k] { DrawSiren(k); });
    }
    connect(radio_, &ElementImage::MouseUp, this, &MainMenu::radioShelfClicked);
    for (ElementImage* siren : sirens_)
        connect(siren, &ElementImage::MouseUp, this, [this, siren] { IconClick(siren->objectName()); });
    balloon_ = new MenuBalloon(window_);
}

ElementImage* MainMenu::NewElement(const QString& name) {
    auto* element = new ElementImage(name, window_);
    element->installEventFilter(this);
    elements_.push_back(element);
    return element;
}

QString MainMenu::LanguageText(int row) const { return UiText(row); }

// The element shows the table under it with `picture` over it, resized to `pictureSize` (the
// element's size when empty).
void MainMenu::ComposeOnGround(ElementImage* element, const QImage& picture, QSize pictureSize) {
    QPainter painter(&element->Picture());
    art_.DrawTable(painter, QPoint(0, 0), element->geometry());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(QPoint(0, 0), pictureSize.isEmpty() ? element->size() : pictureSize), picture);
    painter.end();
    element->Refresh();
}

// --- Building the menu -------------------------------------------------------------------------------

// The animations are decoded when the menu is first drawn, not while the window starts.
void MainMenu::LoadAnimations() {
    if (animationsLoaded_) return;
    animationsLoaded_ = true;
    if (gifs_.First().FrameCount() == 0) gifs_.First().Load(QStringLiteral(":/art/GifMenu1.gif"));
    if (gifs_.Second().FrameCount() == 0) gifs_.Second().Load(QStringLiteral(":/art/GifMenu2.gif"));
    sirenPlayers_[0].Load(QStringLiteral(":/art/GSirenaB.gif"));
    sirenPlayers_[1].Load(QStringLiteral(":/art/GSirenaR.gif"));
}

void MainMenu::DrawMainMenu() {
    shown_ = true;
    LoadAnimations();
    places_ = PlaceMainMenu(art_, false);
    ColourButtons();
    PlaceButtons();
    title_->Place(places_.title, art_.PixelRatio());
    DrawTitle();
    caption_->Place(places_.caption, art_.PixelRatio());
    elite_->Place(places_.elite, art_.PixelRatio());
    DrawCaption();
    DrawElite(CurrentSettings().NetworkMode != 0);
    PlaceGifs();
    const bool calendar = PlaceCalendar();
    places_ = PlaceMainMenu(art_, calendar);
    PlaceCandles();
    clock_.Show(true, calendar);
    DrawSideIcons();
    DrawRadioShelf();
    // The pending flags are kept in the states; the news and chat service sets them as it reads.
    DrawNewsShelf(states_.newsPending, states_.chatPending);
    for (ElementImage* element : {title_, caption_, elite_}) element->show();
}

void MainMenu::Hide() {
    shown_ = false;
    for (GifPlayer* player : {&gifs_.First(), &gifs_.Second(), &sirenPlayers_[0], &sirenPlayers_[1]}) player->Stop();
    timerCal_.stop();
    balloon_->Close();
    for (ElementImage* element : elements_) element->hide();
}

void MainMenu::ColourButtons() {
    const bool cards = CurrentSettings().MainMenuDesign == 1;
    const bool newButtons = CurrentSettings().NewButtons != 0;
    auto colour = [this](const char* name, TColorSB scheme, QColor text) {
        auto* button = window_->findChild<TQelCardsButton*>(QString::fromLatin1(name));
        if (!button) return;
        button->SetColorSB(scheme);
        button->SetFontColor(text);
        button->SetColorMouse(QColor(255, 255, 0));
    };
    const QColor gold(200, 175, 50);
    for (const char* name : {"Button1", "Button2", "Button3", "Button4", "Button6"})
        colour(name, cards ? DCards : DNavy, cards ? gold : QColor(0, 255, 255));
    colour("Button5", cards ? DCards : DNavy, cards ? gold : QColor(0, 255, 255));
    for (const char* name : {"Button9", "Button10", "Button11", "BHistory", "BMode"})
        colour(name, cards ? DCards : DRed, cards ? gold : QColor(Qt::white));
    if (auto* heading = window_->findChild<TQelCardsButton*>(QStringLiteral("Panel4"))) {
        heading->SetColorSB(cards ? DCards : DBlue);
        heading->SetKLightSB(cards ? 50 : 0);
        const QColor blue = newButtons ? QColor(0, 0, 255) : QColor(200, 255, 255);
        heading->SetFontColor(cards ? QColor(128, 50, 50) : blue);
        heading->SetColorMouse(QColor(255, 255, 0));
    }
}

void MainMenu::PlaceButtons() {
    auto place = [this](const char* name, const QRect& rect) {
        if (auto* widget = window_->findChild<QWidget*>(QString::fromLatin1(name))) widget->setGeometry(rect);
    };
    place("Panel4", places_.heading);
    for (int k = 1; k <= 5; ++k) place(QStringLiteral("Button%1").arg(k).toLatin1().constData(), places_.members[k]);
    place("Button6", places_.newPlayer);
    place("Button9", places_.topTen);
    place("BHistory", places_.history);
    place("Button10", places_.options);
    place("BMode", places_.mode);
    place("Button11", places_.exit);
    if (auto* topTen = window_->findChild<QWidget*>(QStringLiteral("Button9"))) topTen->installEventFilter(this);
}

// --- Title pictures ----------------------------------------------------------------------------------

void MainMenu::DrawTitle() { ComposeOnGround(title_, TitlePicture()); }

void MainMenu::DrawCaption() {
    ComposeOnGround(caption_, CaptionPicture(CurrentSettings().Language, CurrentSettings().CaptionTint));
}

void MainMenu::DrawElite(bool networkMode) {
    ComposeOnGround(elite_, ElitePicture(CurrentSettings().Language, networkMode, CurrentSettings().CaptionTint));
}

void MainMenu::CaptionClick() {
    Services().PlayWave(Wave::Attention, false);
    Settings& settings = CurrentSettings();
    settings.CaptionTint = static_cast<Small>(NextCaptionTint(settings.CaptionTint));
    DrawCaption();
    DrawElite(settings.NetworkMode != 0);
}

// --- The animated pictures ---------------------------------------------------------------------------

void MainMenu::PlaceGifs() {
    for (int k = 0; k < 2; ++k) {
        ElementImage* element = gifElements_[k];
        element->Place(k == 0 ? places_.gif1 : places_.gif2, art_.PixelRatio());
        // The still under the GIF shows where its frames leave the ground free.
        QImage ground(element->Picture().size(), QImage::Format_RGB32);
        ground.setDevicePixelRatio(art_.PixelRatio());
        QPainter painter(&ground);
        PaintUnderGifs(painter, element->geometry());
        painter.end();
        gifGround_[k] = ground;
        element->show();
    }
    if (CurrentSettings().GifAnimationOn)
        gifs_.Play();
    else
        gifs_.ShowStill();
    DrawGif(0);
    DrawGif(1);
}

void MainMenu::PaintUnderGifs(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.translate(-area.topLeft());
    art_.DrawTable(painter, area.topLeft(), area);
    if (!art_.TableBackground().isNull()) {
        painter.drawImage(places_.gif1.topLeft(), MenuPicture(QStringLiteral("PngMenu1"), MenuGifSize));
        painter.drawImage(places_.gif2.topLeft(), MenuPicture(QStringLiteral("PngMenu2"), MenuGifSize));
    }
    painter.restore();
}

void MainMenu::DrawGif(int which) {
    ElementImage* element = gifElements_[which];
    if (gifGround_[which].isNull()) return;
    GifPlayer& player = which == 0 ? gifs_.First() : gifs_.Second();
    QPainter painter(&element->Picture());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), gifGround_[which]);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QImage frame = player.CurrentImage();
    if (!frame.isNull()) painter.drawImage(QRect(QPoint(0, 0), MenuGifSize), frame);
    painter.end();
    element->Refresh();
}

void MainMenu::AnimationChanged(bool on) {
    if (!on) gifs_.StoreFrames();
    if (!shown_) return;
    if (on)
        gifs_.Play();
    else
        gifs_.ShowStill();
}

// --- Candlesticks ------------------------------------------------------------------------------------

void MainMenu::PlaceCandles() {
    candleLeft_->Place(places_.candleLeft, art_.PixelRatio());
    candleRight_->Place(places_.candleRight, art_.PixelRatio());
    ComposeOnGround(candleLeft_, CandlestickPicture(false));
    ComposeOnGround(candleRight_, CandlestickPicture(true));
    candleLeftBase_ = candleLeft_->Picture().copy();
    candleRightBase_ = candleRight_->Picture().copy();
    DrawFlames(candleLeft_, candleLeftBase_, 0);
    DrawFlames(candleRight_, candleRightBase_, 3);
    candleLeft_->show();
    candleRight_->show();
}

// Each flame is drawn on the candlestick's picture as composed, so only its 20 x 30 changes.
void MainMenu::DrawFlames(ElementImage* candle, const QImage& base, int firstSlot) {
    QPainter painter(&candle->Picture());
    for (int k = 0; k < 3; ++k) {
        const QRect flame(FlamePoints[k], FlameSize);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(flame), base, InDevicePixels(flame, base.devicePixelRatio()));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(flame, FlamePicture(FlameFrame(flamePhase_, firstSlot + k)));
        candle->update(flame);
    }
}

void MainMenu::MainMenuTick() {
    if (!shown_) return;
    DrawFlames(candleLeft_, candleLeftBase_, 0);
    DrawFlames(candleRight_, candleRightBase_, 3);
    flamePhase_ = (flamePhase_ + 1) % FlameFrameCount;
}

// --- Calendar ----------------------------------------------------------------------------------------

bool MainMenu::PlaceCalendar() {
    calendarLeft_->Place(places_.calendarLeft, art_.PixelRatio());
    calendarRight_->Place(places_.calendarRight, art_.PixelRatio());
    bool libraryOpened = true;
    const CalendarPictureSource source = [&libraryOpened](const QString& key) {
        QImage picture;
        if (libraryOpened && !Services().LibraryPicture(CalendarLibrary, key, picture)) libraryOpened = false;
        return picture;
    };
    const QDate today = QDate::currentDate();
    QFont dayFont(ResolveFontFace(QStringLiteral("Comic Sans MS")));
    dayFont.setBold(true);
    CalendarPictures pictures = DrawCalendar(BuildCalendarDay(today, CurrentSettings().Language), source, dayFont);
    calendarShown_ = libraryOpened && !pictures.pictures.empty();
    if (!calendarShown_) {
        calendarLeft_->hide();
        calendarRight_->hide();
        timerCal_.stop();
        return false;
    }
    calendar_ = std::move(pictures);
    calendarDay_ = today;
    ShowCalendarPicture(calendarLeft_, 1);
    ShowCalendarPicture(calendarRight_, 2);
    calendarPosition_ = 3;
    timerCal_.start(TimerCalMs, this);
    calendarLeft_->show();
    calendarRight_->show();
    return true;
}

const QString& MainMenu::CalendarHint(int picture) const {
    static const QString none;
    return picture >= 1 && picture <= calendar_.hints.size() ? calendar_.hints[picture - 1] : none;
}

// Picture 1 is the page, 2 onwards the day's holidays; a day without one leaves the right empty.
void MainMenu::ShowCalendarPicture(ElementImage* element, int picture) {
    const bool exists = picture >= 1 && picture <= int(calendar_.pictures.size());
    ComposeOnGround(element, exists ? calendar_.pictures[size_t(picture - 1)] : QImage());
    element->setToolTip(CalendarHint(picture));
}

void MainMenu::TimerCalTick(QDate today) {
    if (!shown_ || !calendarShown_) return;
    if (today != calendarDay_) {
        // A new day (the clock passed midnight, or the machine slept over it): a new page.
        DrawMainMenu();
        return;
    }
    ShowCalendarPicture(calendarRight_, calendarPosition_);
    ++calendarPosition_;
    if (calendarPosition_ > int(calendar_.pictures.size())) calendarPosition_ = 2;
}

void MainMenu::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timerCal_.timerId()) TimerCalTick(QDate::currentDate());
}

// --- Shortcut icons ----------------------------------------------------------------------------------

void MainMenu::DrawSideIcons() {
    for (int k = 0; k < int(icons_.size()); ++k) {
        ElementImage* icon = icons_[size_t(k)];
        icon->Place(k < LeftIconCount ? places_.leftIcons[size_t(k)] : places_.rightIcons[size_t(k - LeftIconCount)],
                    art_.PixelRatio());
        TProgramCursors::Instance().Use(icon, CursorRole::HandPoint);
        if (k == AccountIcon) {
            DrawAccountIcon(states_.accountState);
        } else {
            ComposeOnGround(icon, MenuPicture(QString::fromLatin1(Icons[k].picture), MenuIconSize));
        }
        icon->show();
    }
    ElementImage* store = icons_[StoreIcon];
    store->setToolTip(Quoted(GameTitle) + QLatin1Char(' ') + LanguageText(OnGooglePlayRow));
    store->setVisible(art_.Scale() >= StoreIconFromScale && states_.storeAddress);
}

void MainMenu::DrawAccountIcon(int state) {
    ElementImage* icon = icons_[AccountIcon];
    ComposeOnGround(icon, AccountIconPicture(state), MenuIconSize);
    icon->setToolTip(QString());
    icon->setProperty("hintRow", AccountHintRow(state));
}

void MainMenu::IconClick(const QString& element) {
    Services().PlayWave(Wave::Attention, false);
    if (element == QLatin1String("ImHp")) {
        emit helpIconClicked();
    } else if (element == QLatin1String("ImTR") && AccountStateShown(states_.accountState) == 1) {
        Services().ShowMessage(MessageKind::Attention, LanguageText(LogInFirstRow), window_);
    } else if (element == QLatin1String("ImageAdvL2") && !states_.downloadAddress) {
        Services().ShowMessage(MessageKind::Attention, Quoted(GameTitle) + QLatin1Char(' ') + LanguageText(ApkUnavailableRow),
                               window_);
    } else {
        emit iconClicked(element);
    }
}

// --- Balloons ----------------------------------------------------------------------------------------

void MainMenu::OpenBalloon(QWidget* element) {
    const QString name = element->objectName();
    QString title, text;
    if (name == QLatin1String("ImTR")) {
        title = LanguageText(TournamentRow), text = LanguageText(TakePlaceRow);
    } else if (name == QLatin1String("ImHp")) {
        title = LanguageText(HelpRow), text = QStringLiteral("Online-") + LanguageText(HelpRow);
    } else if (name == QLatin1String("ImAc")) {
        const int state = AccountStateShown(states_.accountState);
        title = LanguageText(AccountHintRow(state));
        text = state == 1 ? LanguageText(LoginRow) + QStringLiteral(" / ") + LanguageText(CreateAccountRow) : states_.nick;
    } else if (name == QLatin1String("ImageAdvR2")) {
        title = QStringLiteral("World Top 10"), text = QStringLiteral("Windows / Android / Account");
    } else if (name == QLatin1String("ImageAdvR3")) {
        title = LanguageText(StatisticsRow), text = QStringLiteral("World-") + LanguageText(StatisticsRow);
    } else if (name == QLatin1String("ImageAdvR1")) {
        title = LanguageText(SupportRow), text = LanguageText(ThanksRow);
    } else if (name == QLatin1String("ImageAdvL1")) {
        title = LanguageText(MoreGamesRow), text = LanguageText(OtherGamesRow);
    } else if (name == QLatin1String("ImageAdvL2")) {
        title = LanguageText(DownloadRow), text = Quoted(GameTitle + QStringLiteral(".apk"));
    } else if (name == QLatin1String("Button9")) {
        title = LanguageText(GamesInCycleRow) + QLatin1Char(':'), text = QString::number(GamesInCycleText);
    } else if (name == QLatin1String("ImRadio")) {
        title = LanguageText(RadioRow) + QLatin1Char(':'), text = states_.station;
    } else {
        return;  // the others show their hint as a tooltip
    }
    balloon_->Open(element, title, text, RoleFont(fonts_, FontRole::Decor, 12));
}

bool MainMenu::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && shown_ && event->type() == QEvent::Enter) OpenBalloon(widget);
    if (widget && event->type() == QEvent::Leave && balloon_->isVisible()) balloon_->Close();
    return QObject::eventFilter(watched, event);
}

// --- Shelves -----------------------------------------------------------------------------------------

void MainMenu::DrawRadioShelf() {
    if (!places_.radioShelf) return radio_->hide();
    radio_->Place(*places_.radioShelf, art_.PixelRatio());
    ComposeOnGround(radio_, RadioShelfPicture(states_.radio), MenuShelfSize);
    TProgramCursors::Instance().Use(radio_, CursorRole::HandPoint);
    radio_->show();
}

void MainMenu::DrawNewsShelf(bool newsPending, bool chatPending) {
    states_.newsPending = newsPending;
    states_.chatPending = chatPending;
    if (places_.newsShelf) {
        news_->Place(*places_.newsShelf, art_.PixelRatio());
        ComposeOnGround(news_, NewsShelfPicture(), MenuShelfSize);
        news_->show();
    } else {
        news_->hide();
    }
    PlaceSirens();
}

// On the shelf both sirens always stand and turn only while something is pending; without the
// shelf a siren shows only while it has something to say.
void MainMenu::PlaceSirens() {
    const std::array<bool, 2> pending{states_.newsPending, states_.chatPending};
    const std::array<QRect, 2> places{places_.newsSiren, places_.chatSiren};
    const std::array<QString, 2> hints{QStringLiteral("Qel News!"), QStringLiteral("Qel Chat!")};
    for (int k = 0; k < 2; ++k) {
        ElementImage* siren = sirens_[size_t(k)];
        GifPlayer& player = sirenPlayers_[size_t(k)];
        const bool shown = places_.newsShelf.has_value() || pending[size_t(k)];
        if (!shown) {
            player.Stop();
            siren->hide();
            continue;
        }
        siren->Place(places[size_t(k)], art_.PixelRatio());
        siren->setToolTip(hints[size_t(k)]);
        TProgramCursors::Instance().Use(siren, CursorRole::HandPoint);
        if (pending[size_t(k)])
            player.Start();
        else
            player.Stop();
        DrawSiren(k);
        siren->show();
        siren->raise();
    }
}

void MainMenu::DrawSiren(int which) {
    ElementImage* siren = sirens_[size_t(which)];
    const QImage frame = sirenPlayers_[size_t(which)].CurrentImage();
    ComposeOnGround(siren, frame.isNull() ? MenuPicture(which == 0 ? QStringLiteral("GSirenaB") : QStringLiteral("GSirenaR"), SirenSize)
                                          : frame,
                    SirenSize);
}

}  // namespace vardle
