/*
 * Runs the game's main window, which moves between three screens: the intro, the main menu and a
 * table. Elements, menu buttons and popup actions are all built in the constructor; settings,
 * sounds, language, window size, the club file check and the intro wait for the first paint.
 * introShown_, menuShown_ and TableShown() decide what paintEvent draws, what timer1_ advances and
 * which input counts. Game handlers return while busy_ is set and hold a Busy object, keeping
 * timer steps, clicks and modal dialogs apart. Option changes pass through ApplyLanguage,
 * ApplyWindowSize and LayoutElements, which place elements and redraw the current screen.
 */
#include "table/form1.h"
#include "table/tournament_session.h"
#include "table/lan_session.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QLibraryInfo>
#include <algorithm>
#include <random>

#include "assets/art_resources.h"
#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/paths.h"
#include "platform/program_identity.h"
#include "lan/client.h"
#include "lan/host.h"
#include "lan/tournament_client.h"
#include "club/tournament_lobby.h"
#include "platform/window_services.h"
#include "records/history.h"
#include "records/club.h"
#include "records/windows/count_dialog.h"
#include "records/windows/gif_plate.h"
#include "records/windows/end_game_screen.h"
#include "records/windows/history_window.h"
#include "records/windows/lan_windows.h"
#include "records/windows/options_dialog.h"
#include "records/windows/player_dialog.h"
#include "records/windows/presentation.h"
#include "records/settings.h"
#include "records/windows/top_ten_dialog.h"
#include "render/attention.h"
#include "render/cards_button.h"
#include "render/cursors.h"
#include "render/gif_recorder.h"
#include "render/playlist_buttons.h"
#include "render/intro_animation.h"
#include "render/menu_painter.h"
#include "render/salute.h"
#include "table/element_image.h"
#include "table/main_menu.h"
#include "table/menu_clock.h"
#include "club/club_http.h"
#include "club/club_session.h"
#include "club/online_figures.h"
#include "table/table_texts.h"
#include "table/trump_dialog.h"
#include "sound/music.h"
#include "sound/playlist.h"
#include "sound/radio_player.h"
#include "sound/sound_board.h"

namespace vardle {
namespace {

// Rows passed to UiText for captions and questions in the current language. The popup items also
// keep their row as action data, so ApplyLanguage can re-caption them.
constexpr int NewPlayerRow = 0;
constexpr int OptionsRow = 2;
constexpr int TopTenRow = 3;
constexpr int ExitRow = 4;
constexpr int HistoryRow = 5;
constexpr int ModeRow = 6;
constexpr int SpeedRow = 298;
constexpr int ExitToMenuRow = 21;
constexpr int LeaveToMenuRow = 22;
constexpr int DataLostRow = 23;
constexpr int LeaveGameRow = 24;
constexpr int GeneralScoreRow = 25;
constexpr int ChangeNameRow = 26;
constexpr int HelpRow = 27;
constexpr int CommentRow = 28;
constexpr int AboutRow = 29;
constexpr int GeneralNumberRow = 84;
constexpr int RoundInCycleRow = 85;
constexpr int RoundInSessionRow = 86;
constexpr int CurrentGameRow = 411;
constexpr int CantCreateMusicRow = 98;
constexpr int CreatingGifRow = 297;
// Bounds the language index for the table of Qt translation codes in ApplyQtTranslation.
constexpr int LanguageCountOfTable = 10;
// The menu's timer1_ step in milliseconds, used both as the timer interval and as timerInterval_.
constexpr int MenuTickMs = 20;

}  // namespace

// Everything built here stays hidden or unconfigured until FirstPaint reads the settings. Until
// then the window keeps the fixed 760×500 size and the silver colour set below.
TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      table_(*this),
      club_(std::make_unique<club::ClubContext>()),
      lan_(std::make_unique<LanSession>(table_)),
      tour_(std::make_unique<TournamentSession>(table_, *club_)),
      moveClock_(lan::tour::MoveSeconds) {
    setObjectName(QStringLiteral("Form1"));
    WireSessions();
    setWindowTitle(QStringLiteral("Vardle"));
    setMouseTracking(true);
    // paintEvent covers every pixel it is asked for: Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(760, 500);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    initArtResources();
    TProgramCursors::Instance().RegisterCursors();
    TProgramCursors::Instance().Use(this, CursorRole::Arrow);
    CreateElements();
    CreateMenuButtons();
    CreatePopupMenu();
    gifRecorder_ = new GifRecorder(this);
    CreatePlayerButtons();
    // The art object reports problems and loads library pictures through these callbacks, so it
    // shows messages over this window.
    art_.notice = [this](const QString& text) { Services().ShowMessage(MessageKind::Attention, text, this); };
    art_.libraryPictures = [](const QString& library, const QString& resource, QImage& image) {
        return Services().LibraryPicture(library, resource, image);
    };
    SetNewButtonsSource([] { return CurrentSettings().NewButtons != 0; });
    // The shuffle seed mixes the random device's value with the current milliseconds by exclusive
    // or.
    SeedShuffle(table_.g, std::random_device{}() ^ static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
    // The dialog's own window connects (a test may hold two windows, host and client).
    TFormPassword::SetLanContinuation([](TFormPassword& dialog) {
        // qobject_cast gives null when the dialog's parent is not a TForm1; the continuation then
        // reports false instead of connecting.
        auto* form = qobject_cast<TForm1*>(dialog.parentWidget());
        return form && form->ConnectLan(dialog);
    });
}

TForm1::~TForm1() = default;

void TForm1::CreateElements() {
    // Seats are numbered 1 to 4. The move timers are left out of ShowTableElements, so they stay
    // hidden when the table is shown.
    for (int s = 1; s <= 4; ++s) {
        imageCards_[s] = new ElementImage(QStringLiteral("ImageCards%1").arg(s), this);
        imageTab_[s] = new ElementImage(QStringLiteral("ImageTab%1").arg(s), this);
        imageSay_[s] = new ElementImage(QStringLiteral("ImageSay%1").arg(s), this);
        imageTimer_[s] = new ElementImage(QStringLiteral("ImageTimer%1").arg(s), this);
        imageTimer_[s]->hide();
    }
    imageKoloda_ = new ElementImage(QStringLiteral("ImageKoloda"), this);
    imageStol_ = new ElementImage(QStringLiteral("ImageStol"), this);
    imageKon_ = new ElementImage(QStringLiteral("ImageKon"), this);
    menuClock_ = new MenuClock(this, art_, std::make_unique<club::OnlineClubFigures>(club_->session, club_->http));
    mainMenu_ = new MainMenu(this, art_, fonts_, *menuClock_);
    connect(mainMenu_, &MainMenu::radioShelfClicked, this, &TForm1::ImRadioMouseDown);
    // Only seat 4's hand takes left clicks and pointer moves, since it is the hand the person
    // plays from.
    connect(imageCards_[4], &ElementImage::MouseUp, this, &TForm1::ImageCards4MouseUp);
    connect(imageCards_[4], &ElementImage::MouseMoved, this, &TForm1::ImageCards4MouseMove);
    connect(imageKon_, &ElementImage::Entered, this, &TForm1::ImageKonMouseEnter);
    // Hovering over the speech boxes of seats 1 to 3 shows that seat's picture, and leaving hides
    // it again.
    for (int s = 1; s <= 3; ++s) {
        connect(imageSay_[s], &ElementImage::Entered, this, [this, s] { ShowSeatPicture(s); });
        connect(imageSay_[s], &ElementImage::Left, this, &TForm1::HideSeatPicture);
    }
    // A right click on these elements speaks the card under the pointer. CardUnder gives no card
    // for a hand that is not face up, so nothing is spoken there.
    for (ElementImage* spoken : {imageCards_[1], imageCards_[2], imageCards_[3], imageKoloda_, imageStol_})
        connect(spoken, &ElementImage::MouseUp, this, [this, spoken](Qt::MouseButton button, QPoint position) {
            if (button == Qt::RightButton) SpeakCardAt(spoken, position);
        });

    button7_ = new TQelCardsButton(this);
    button7_->setObjectName(QStringLiteral("Button7"));
    button8_ = new TQelCardsButton(this);
    button8_->setObjectName(QStringLiteral("Button8"));
    // Both table buttons start hidden. LayoutElements later sets their colours and fonts from the
    // table design.
    for (TQelCardsButton* b : {button7_, button8_}) {
        b->SetLightFont(true);
        b->SetGrayDis(true);
        b->SetColorMouse(QColor(255, 255, 0));
        b->hide();
    }
    connect(button7_, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(button8_, &QPushButton::clicked, this, &TForm1::Button8Click);
}

void TForm1::CreateMenuButtons() {
    // Every menu button ignores clicks while busy_ is set, plays the attention sound and, when the
    // setting asks for it, a salute before running its action. All of them go into menuButtons_,
    // which ShowMenuButtons and LayoutMenu walk.
    auto make = [this](const QString& name, TColorSB scheme, std::function<void()> action) {
        auto* b = new TQelCardsButton(this);
        b->setObjectName(name);
        b->SetLightFont(true);
        b->SetGrayDis(true);
        b->SetColorMouse(QColor(255, 255, 0));
        b->SetFontColor(Qt::white);
        b->SetColorSB(scheme);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, action] {
            if (busy_) return;
            PlayWave(Wave::Attention, false);
            if (CurrentSettings().SaluteButtons) PlaySalute();
            action();
        });
        menuButtons_.push_back(b);
        return b;
    };
    // Buttons 1 to 5 are the club members' slots and are also kept in memberButtons_. Button6
    // passes slot 6, which OpenTableFor treats as a new player, because only slots 1 to 5 are
    // members.
    for (int slot = 1; slot <= 5; ++slot)
        memberButtons_[slot] = make(QStringLiteral("Button%1").arg(slot), DCards, [this, slot] { OpenTableFor(slot); });
    make(QStringLiteral("Button6"), DNavy, [this] { OpenTableFor(6); });
    make(QStringLiteral("Button9"), DNavy, [this] {
        TFormTopTen dialog(this);
        Services().RunModal(dialog);
    });
    make(QStringLiteral("Button10"), DNavy, [this] {
        // The Busy object lives for the whole options dialog. The club table is refreshed
        // afterwards because options can change its file and mode.
        Busy busy(*this);
        OpenOptionsDialog(this, [this](TFormOptions& dialog) { FollowOptions(dialog); });
        RefreshClubTable();
    });
    make(QStringLiteral("BHistory"), DNavy, [this] {
        TFHistory dialog(this);
        Services().RunModal(dialog);
    });
    make(QStringLiteral("BMode"), DNavy, [this] {
        SwitchClubTableMode();
        RefreshClubTable();
    });
    make(QStringLiteral("Button11"), DNavy, [this] { close(); });
    // The club table's heading: a button face that does nothing when pressed.
    clubHeading_ = new TQelCardsButton(this);
    clubHeading_->setObjectName(QStringLiteral("Panel4"));
    clubHeading_->SetLightFont(true);
    clubHeading_->setFocusPolicy(Qt::NoFocus);
    clubHeading_->hide();
}

// A linear search by object name; it returns null when no button has the name, and ApplyLanguage
// checks for that.
TQelCardsButton* TForm1::MenuButton(const QString& name) const {
    for (TQelCardsButton* b : menuButtons_)
        if (b->objectName() == name) return b;
    return nullptr;
}

// What the options dialog changes takes effect at once on the window.
void TForm1::FollowOptions(TFormOptions& dialog) {
    // The dialog's signals are tied to this window only while the dialog object exists. Qt drops
    // the connections when the dialog is destroyed.
    const auto resize = [this] { ApplyWindowSize(CurrentSettings().WindowSizeMode); };
    connect(&dialog, &TFormOptions::languageChanged, this, &TForm1::ApplyLanguage);
    // Size, art and design changes all go through ApplyWindowSize, which reloads the art for the
    // mode and lays the window out again.
    connect(&dialog, &TFormOptions::windowSizeChanged, this, resize);
    connect(&dialog, &TFormOptions::artChanged, this, resize);
    connect(&dialog, &TFormOptions::designChanged, this, resize);
    // A font change only needs new font roles and a layout, because the art and window size stay
    // the same.
    connect(&dialog, &TFormOptions::fontsChanged, this, [this] {
        fonts_ = FontRolesFrom(CurrentSettings());
        LayoutElements();
    });
    connect(&dialog, &TFormOptions::buttonsChanged, this, [this] { ApplyNewButtons(this); });
    connect(&dialog, &TFormOptions::networkModeChanged, this, [this] {
        RefreshClubTable();
        // The elite part of the menu is redrawn only when the menu is on screen; otherwise the
        // next DrawMainMenu picks the setting up.
        if (menuShown_) mainMenu_->DrawElite(CurrentSettings().NetworkMode != 0);
    });
    connect(&dialog, &TFormOptions::animationChanged, this,
            [this] { mainMenu_->AnimationChanged(CurrentSettings().GifAnimationOn != 0); });
    FollowClubOptions(dialog);
    connect(&dialog, &TFormOptions::soundChanged, this, [this] { UseSounds(sounds_); });
    connect(&dialog, &TFormOptions::musicChanged, this, [this] {
        if (music_) music_->SetMusic(CurrentSettings().MusicOn);
    });
    connect(&dialog, &TFormOptions::radioListChanged, this, &TForm1::RadioInit);
}

void TForm1::RefreshClubTable() {
    // The club table is part of the menu: measuring its texts is the first use of the fonts, which
    // costs the start-up a quarter when the intro, which shows none, is painted first.
    if (!menuShown_) return;
    // The member lines are read from the club file on each refresh, so an edit to the file shows
    // the next time the menu is drawn.
    const QString path = ClubFileInUse();
    const int mode = CurrentSettings().ClubTableMode;
    clubHeading_->setText(ClubTableHeadingText(QFontMetrics(clubHeading_->font())));
    for (int slot = 1; slot <= 5; ++slot) {
        TQelCardsButton* b = memberButtons_[slot];
        // An empty line shows its "#" placeholders; pressing it does nothing.
        b->setText(ClubTableButtonText(ReadMemberLine(path, slot), mode, b->fontMetrics(), b->width() - 20));
    }
}

void TForm1::LayoutMenu() {
    // The heading and the member lines use club-table fonts. The std::find test below keeps the
    // general menu-button font off the member buttons.
    clubHeading_->setFont(ClubTableFont(art_, true, fonts_.language));
    clubHeading_->SetMargin(0);  // left-aligned over the members' columns
    for (int slot = 1; slot <= 5; ++slot) {
        memberButtons_[slot]->setFont(ClubTableFont(art_, false, fonts_.language));
        memberButtons_[slot]->SetMargin(0);
    }
    const QFont font = ApplyFonts(art_, fonts_).menuButton;
    for (TQelCardsButton* b : menuButtons_)
        if (std::find(memberButtons_.begin(), memberButtons_.end(), b) == memberButtons_.end()) b->setFont(font);
    // DrawMainMenu and the club texts measure with the fonts just set, so they run after the fonts
    // are applied.
    if (menuShown_) mainMenu_->DrawMainMenu();
    RefreshClubTable();
}

// The items live from the start (their states follow the game); the menu that shows them is made
// when first opened, since a menu widget costs the start-up a few milliseconds.
void TForm1::CreatePopupMenu() {
    // Each item stores its row as data. The separator gets none, which is how ApplyLanguage knows
    // to skip it when re-captioning.
    auto add = [this](const char* name, int row) {
        QAction* action = new QAction(UiText(row), this);
        popupActions_.push_back(action);
        action->setObjectName(QString::fromLatin1(name));
        action->setData(row);
        action->setEnabled(false);  // each item is enabled by the feature that serves it
        return action;
    };
    generalScoreAction_ = add("GenCount", GeneralScoreRow);
    quitAction_ = add("Quit", ExitToMenuRow);
    changeNameAction_ = add("ChangeName", ChangeNameRow);
    // The speed item is the only one enabled from the start; the others wait for the feature or
    // the table that serves them.
    QAction* speed = add("MSpeed", SpeedRow);
    speed->setEnabled(true);
    connect(speed, &QAction::triggered, this, [this] {
        if (busy_) return;
        Busy busy(*this);
        ShowSpeedDialog(this);
    });
    QAction* separator = new QAction(this);
    separator->setSeparator(true);
    popupActions_.push_back(separator);
    add("Help", HelpRow);
    add("Book", CommentRow);
    add("About", AboutRow);
    connect(quitAction_, &QAction::triggered, this, &TForm1::QuitClick);
    connect(generalScoreAction_, &QAction::triggered, this, &TForm1::GeneralScoreClick);
    connect(changeNameAction_, &QAction::triggered, this, &TForm1::ChangeNameClick);
    WireHelpItems();
    WireClubIcons();
    CreateRadioItem();
    CreateChatItem();
}

// The menu is built on the first right click, and the actions are added once in their creation
// order. Later state changes act on the shared QAction objects.
QMenu* TForm1::PopupMenu1() {
    if (!popupMenu_) {
        popupMenu_ = new QMenu(this);
        popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
        for (QAction* action : popupActions_) popupMenu_->addAction(action);
    }
    return popupMenu_;
}

// --- Start-up, intro, menu -------------------------------------------------------------------------

void TForm1::FirstPaint() {
    // paintEvent queues FirstPaint until it has run, so several calls may be queued. This flag
    // makes every call after the first return at once.
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    // Saves killed half way leave their temporaries behind; nothing of ours holds them any more.
    RemoveStaleTemporaries(ProgramFolder());
    RemoveStaleTemporaries(HistoryFolder());
    // The settings must be read before sounds, cursors, fonts, language and window size, because
    // each of these takes its value from CurrentSettings.
    const LoadReport settingsRead = LoadOptions();
    UseSounds(sounds_);  // the sound setting was just read
    // The sound font loads when the song first plays: after this first paint, never before it.
    QTimer::singleShot(0, this, &TForm1::PrepareMusic);
    if (playlist_)
        QTimer::singleShot(0, this, [this] { playlist_->Fetch(PlaylistAddress(QUrl(ClubServerUrl(CurrentSettings())))); });
    ApplyCursorSettings(CurrentSettings());
    fonts_ = FontRolesFrom(CurrentSettings());
    ApplyLanguage();
    ApplyWindowSize(CurrentSettings().WindowSizeMode);
    update();
    if (settingsRead.fileKept) Services().ShowMessage(MessageKind::Attention, UnreadableFileText(SettingsFilePath()), this);
    // A damaged club file ends the program, and the settings are not written then.
    clubFilesSound_ = CheckClubFiles(this);
    // Closing is queued, not done here. closeEvent then skips SaveSettingsOnClose because
    // clubFilesSound_ is false.
    if (!clubFilesSound_) QTimer::singleShot(0, this, &QWidget::close);
    ApplyLanguage();  // the club file may have chosen Russian
    StartIntro();
    // The club server is asked for the station list and the account once the intro has painted;
    // the intro runs on while they wait (a waiting request keeps painting and takes no input).
    if (clubFilesSound_) QTimer::singleShot(0, this, &TForm1::StartOnlineServices);
}

// This can be reached from the queued call in FirstPaint and from LeaveIntro, whichever comes
// first; the flag makes the services start only once.
void TForm1::StartOnlineServices() {
    if (onlineServicesStarted_) return;
    onlineServicesStarted_ = true;
    RadioInit();
    StartClub();
    StartChatNews();
}

void TForm1::StartIntro() {
    // Does nothing unless the intro is to be shown. The sprite resources are numbered from 1,
    // while the array is indexed from 0.
    if (!introShown_) return;
    std::array<QImage, IntroSpriteCount> sprites;
    for (int k = 0; k < IntroSpriteCount; ++k)
        sprites[k] = QImage(artResourcePath(QStringLiteral("IntroSprite%1").arg(k + 1)));
    intro_ = std::make_unique<IntroAnimation>(IntroTitle(fonts_.language), fonts_.language, sprites,
                                              QImage(artResourcePath(QStringLiteral("Logo"))),
                                              QString::fromLatin1(ProgramVersionText));
    timer1_.start(20, this);
}

void TForm1::PaintIntroArea(QPainter& p, const QRect& area) {
    // Maps the window area back onto the intro card, which is stretched over the window. If the
    // card were 760×500 and the window 1520×1000, sx and sy would be 2, and area (100,50,40,20)
    // would read card rect (50,25,20,10).
    const double sx = double(width()) / IntroCardSize.width(), sy = double(height()) / IntroCardSize.height();
    p.drawImage(QRectF(area), intro_->Card(), QRectF(area.x() / sx, area.y() / sy, area.width() / sx, area.height() / sy));
}

// --- Music ---------------------------------------------------------------------------------------------

void TForm1::UseMusic(std::unique_ptr<MusicPlayer> music) { music_ = std::move(music); }

void TForm1::UseSounds(SoundBoard* sounds) {
    sounds_ = sounds;
    if (sounds_) sounds_->SetEffectsOn(CurrentSettings().SoundOn);
}

void TForm1::PrepareMusic() {
    // Returns when there is no player or the song is already loaded. Only a failure to write the
    // song file is reported. Music starts only when no table is shown, and timer2_ drives the
    // player's one-second Tick from here on.
    if (!music_ || music_->Loaded()) return;
    if (music_->Prepare(SongFilePath()) == SongFile::CannotWrite)
        Services().ShowMessage(MessageKind::Error, UiText(CantCreateMusicRow), this);
    if (CurrentSettings().MusicOn && !TableShown()) music_->SetMusic(true);
    timer2_.start(1000, this);
}

// --- The web playlist --------------------------------------------------------------------------------

void TForm1::UsePlaylist(PlaylistPlayer* playlist) {
    // The window becomes the playlist's Qt parent, so the playlist is deleted with the window.
    // Each Changed signal redraws the three player buttons.
    playlist_ = playlist;
    playlist_->setParent(this);
    connect(playlist_, &PlaylistPlayer::Changed, this, &TForm1::DrawPlayerButtons);
}

void TForm1::CreatePlayerButtons() {
    // Kinds 1, 2 and 3 are play/pause, next and volume, as the pictures in DrawPlayerButton show.
    // Pressing draws the button pressed; releasing acts and then draws it released.
    for (int kind = 1; kind <= 3; ++kind) {
        auto* button = new PlayerButton(static_cast<PlayerButtonKind>(kind), this);
        playerButtons_[kind] = button;
        connect(button, &PlayerButton::Pressed, this, [this, kind] { DrawPlayerButton(kind, true); });
    }
    connect(playerButtons_[1], &PlayerButton::Released, this, [this] {
        if (playlist_) playlist_->PlayPause();
        DrawPlayerButton(1, false);
    });
    connect(playerButtons_[2], &PlayerButton::Released, this, [this] {
        if (playlist_) playlist_->Next();
        DrawPlayerButtons();
    });
    connect(playerButtons_[3], &PlayerButton::Released, this, [this](QPoint position) {
        if (playlist_) playlist_->VolumeClick(position.x());
        DrawPlayerButton(3, false);
    });
    connect(playerButtons_[1], &PlayerButton::Entered, this, &TForm1::ShowSongHint);
    connect(playerButtons_[1], &PlayerButton::Left, this, [] { QToolTip::hideText(); });
}

void TForm1::DrawPlayerButtons() {
    for (int kind = 1; kind <= 3; ++kind) DrawPlayerButton(kind, false);
}

void TForm1::DrawPlayerButton(int kind, bool pressed) {
    PlayerButton* button = playerButtons_[kind];
    // Each button hides itself when there is no active playlist, or when the scale and the intro
    // state leave no room for the player.
    if (!playlist_ || !playlist_->Active()) return button->hide();
    // The volume button goes with the other two: alone it would steer a player nobody sees.
    if (!PlayerButtonsShown(art_.Scale(), introShown_)) return button->hide();
    const QRect place = PlayerButtonRect(static_cast<PlayerButtonKind>(kind), size());
    button->setGeometry(place);
    const QImage& background = art_.TableBackground();
    // The first button shows Pause while a song plays and Play otherwise.
    const char* picture = kind == 2 ? "MP_Next" : kind == 3 ? "MP_Volume" : playlist_->Playing() ? "MP_Pause" : "MP_Play";
    // The button is drawn over its own patch of the table background. When no background is loaded
    // it gets an empty image instead.
    button->Draw(background.isNull() ? QImage() : background.copy(place), QImage(artResourcePath(QString::fromLatin1(picture))),
                 pressed, kind == 3 ? playlist_->Volume() : -1, RoleFont(fonts_, FontRole::Decor, 14));
    if (kind == 1) button->setToolTip(playlist_->Hint());
    button->show();
    button->raise();
}

void TForm1::ShowSongHint() {
    const Song* song = playlist_ ? playlist_->CurrentSong() : nullptr;
    if (!song) return;
    // The artist and title are escaped before going into the rich-text tooltip, so markup in a
    // song's name is shown as text; the tip lasts five seconds.
    QToolTip::showText(playerButtons_[1]->mapToGlobal(QPoint(30, 0)),
                       "<b>" + song->artist.toHtmlEscaped() + "</b><br>" + song->title.toHtmlEscaped(), playerButtons_[1],
                       QRect(), 5000);
}

void TForm1::Timer2Timer() {
    // The player is told whether music is wanted and whether the intro or menu is on screen, since
    // PrepareMusic plays only away from a table.
    if (music_) music_->Tick(CurrentSettings().MusicOn, introShown_ || menuShown_);
}

void TForm1::LeaveIntro() {
    if (!introShown_) return;
    // The intro timer stops before the intro object is dropped, so no tick reaches a reset intro_.
    // Online services start here if the queued call has not yet run.
    timer1_.stop();
    introShown_ = false;
    intro_.reset();
    if (clubFilesSound_) StartOnlineServices();  // a click may come before they had their turn
    RadioAfterIntro();
    chatAction_->setEnabled(true);
    ShowMainMenu();
}

void TForm1::ShowMainMenu() {
    // Any LAN session and table are closed before the menu takes over. timer1_ then runs the menu
    // at MenuTickMs, and the three table-only popup items are disabled.
    timer1_.stop();
    CloseLan();
    CloseTable(table_);
    introShown_ = false;
    menuShown_ = true;
    ShowTableElements(false);
    ShowMenuButtons(true);
    LoadBackgroundFor(false);
    mainMenu_->DrawMainMenu();
    RefreshClubTable();
    timerInterval_ = MenuTickMs;
    timer1_.start(MenuTickMs, this);
    for (QAction* a : {quitAction_, generalScoreAction_, changeNameAction_}) a->setEnabled(false);
    if (music_ && CurrentSettings().MusicOn) music_->SetMusic(true);
    DrawPlayerButtons();
    update();
}

void TForm1::OpenTableFor(int slot) {
    // Slot 5 opens a rated game when the account plays from the menu, and an empty member slot
    // does nothing. The inner block ends the Busy before the table starts, so the table's own
    // steps are not held off.
    if (!menuShown_ || busy_) return;
    if (slot == 5 && AccountPlaysFromTheMenu()) return OpenRatedGame();
    if (slot >= 1 && slot <= 5 && IsMemberSlotEmpty(ClubFileInUse(), slot)) return;
    TFormPassword dialog(this);
    if (slot >= 1 && slot <= 5)
        dialog.OpenForMember(slot);
    else
        dialog.OpenForNewPlayer();
    {
        Busy busy(*this);
        if (Services().RunModal(dialog) != QDialog::Accepted) return;
    }
    const MemberGameStart start = StartMemberGame(slot);
    // Only members bring a base score; slot 6, the new player, starts at 0.
    const TableOpening opening = OpeningWithSettings(static_cast<Byte>(slot), start.Kon,
                                                     slot <= 5 ? CurrentClubPlayer().BaseScore : 0,
                                                     dialog.Choice().Name.toStdString());
    // A live LAN session sends the opening to the LAN table instead of a local one.
    if (lan_->Active())
        StartLanTable(opening);
    else
        StartTable(opening);
}

// A table's opening with the game options of the settings.
TableOpening TForm1::OpeningWithSettings(Byte slot, std::int32_t kon, std::int32_t score, std::string name) {
    const Settings& settings = CurrentSettings();
    TableOpening opening;
    opening.playerSlot = slot;
    opening.kon = kon;
    opening.score = score;
    opening.personName = std::move(name);
    opening.closedTrump = settings.ClosedTrump;
    opening.playAllSingleBank = settings.PlayAllSingleBank;
    opening.guardCasual = settings.GuardCasual;
    opening.showCardsAtEnd = settings.ShowCardsAtEnd;
    return opening;
}

void TForm1::LeaveMenu() {
    // timer1_ stops here; the table sets it again for its own steps, and the menu's tick must not
    // run under a table.
    menuShown_ = false;
    timer1_.stop();  // the table sets it for its own steps
    ShowMenuButtons(false);
    mainMenu_->Hide();
    menuClock_->Show(false);
    LoadBackgroundFor(true);
}

// The menu and the table may each have their own design: the picture follows the screen shown.
void TForm1::LoadBackgroundFor(bool table) {
    const ArtSelection& s = art_.Selection();
    // With one design for both screens, the loaded picture already fits both, so nothing is
    // reloaded.
    if (s.MainMenuDesign == s.TableDesign) return;
    art_.LoadTableBackground((table ? s.TableDesign : s.MainMenuDesign) == 1);
    StoreArtSelection(art_.Selection(), CurrentSettings());  // a missing library turns both designs back
}

void TForm1::StartTable(const TableOpening& opening) {
    LeaveMenu();
    PrepareCardPictures();
    // gameStarted_ is still false for the first table of this run and true for every later one
    // when the card back is chosen.
    art_.ChooseCardBack(QDate::currentDate(), gameStarted_);
    gameStarted_ = true;
    // These three items are enabled only while a table is shown; ShowMainMenu disables them again.
    for (QAction* a : {quitAction_, generalScoreAction_, changeNameAction_}) a->setEnabled(true);
    OpenTable(table_, opening);
    update();
}

// Leaving in the middle of a game forfeits a member's place in the club.
void TForm1::LeaveGameMidway() {
    // A tournament seat is no member of the local clubs.
    if (!IsTournament(table_.g)) RemoveMember(ClubFileInUse(), CurrentClubPlayer().PlayerSlot);
    CloseTable(table_);
}

void TForm1::GeneralScoreClick() {
    if (!TableShown() || busy_) return;
    Busy busy(*this);
    const GameState& g = table_.g;
    TFormCount dialog(this, FillGeneralScore(LocalGeneralScoreInput(g.Kon, g.Score[4])),
                      QString::fromStdString(g.PersonName));
    Services().RunModal(dialog);
}

void TForm1::ChangeNameClick() {
    if (!TableShown() || busy_) return;
    Busy busy(*this);
    if (!ChangeNameAction(this)) return;
    // The person at the table takes the club player's trimmed member name, but only when
    // ChangeNameAction reports success.
    RenamePerson(table_, CurrentClubPlayer().MemberName.trimmed().toStdString());
}

void TForm1::ShowMenuButtons(bool visible) {
    for (TQelCardsButton* b : menuButtons_) b->setVisible(visible);
    clubHeading_->setVisible(visible);
}

void TForm1::ShowTableElements(bool visible) {
    for (int s = 1; s <= 4; ++s) {
        imageCards_[s]->setVisible(visible);
        imageTab_[s]->setVisible(visible);
        imageSay_[s]->setVisible(visible);
    }
    for (QWidget* w : {static_cast<QWidget*>(imageKoloda_), static_cast<QWidget*>(imageStol_),
                       static_cast<QWidget*>(imageKon_), static_cast<QWidget*>(button7_),
                       static_cast<QWidget*>(button8_)})
        w->setVisible(visible);
    // The chat box hides with the table but is not shown again here; its showing is left to the
    // chat code.
    if (!visible && chat_) chat_->hide();
}

// Qt's own words (Yes, No, Cancel in message boxes) follow the language too.
void TForm1::ApplyQtTranslation() {
    // Index 0 is English and is never loaded: any language of 0 or below, or of 10 or above,
    // leaves Qt's built-in words in place.
    static const char* const QtCodes[LanguageCountOfTable] = {"en", "ru", "de", "fr", "es",
                                                              "zh_CN", "it", "cs", "ja", "ko"};
    const int language = CurrentSettings().Language;
    // The earlier translator is removed first, so at most one is installed. The unique_ptr keeps
    // it alive for as long as Qt uses it.
    if (qtTranslator_) {
        QApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    if (language <= 0 || language >= LanguageCountOfTable) return;
    auto translator = std::make_unique<QTranslator>();
    // When the translation file does not load, no translator stays installed.
    if (translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(QtCodes[language]),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator.get());
        qtTranslator_ = std::move(translator);
    }
}

void TForm1::ApplyLanguage() {
    ApplyQtTranslation();
    // The faces follow the language: each text is drawn in a face that holds all its letters.
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    // The comparison uses the old fonts_ value, so it must come before fonts_ is overwritten.
    const bool facesChange = roles.language != fonts_.language;
    fonts_ = roles;
    setWindowTitle(QStringLiteral("Vardle"));
    const std::pair<const char*, int> captions[] = {{"Button6", NewPlayerRow}, {"Button9", TopTenRow},
                                                    {"Button10", OptionsRow}, {"BHistory", HistoryRow},
                                                    {"BMode", ModeRow},       {"Button11", ExitRow}};
    for (const auto& [name, row] : captions)
        if (TQelCardsButton* b = MenuButton(QString::fromLatin1(name))) b->setText(UiText(row));
    RefreshClubTable();
    // Only items that carry a row as data are re-captioned, which skips the separator.
    for (QAction* action : popupActions_)
        if (action->data().isValid()) action->setText(UiText(action->data().toInt()));
    button7_->setText(CaptionText(captions_[0]));
    button8_->setText(CaptionText(captions_[1]));
    // A new face after the first paint needs a full layout, which redraws the menu or the table
    // itself. Otherwise only the current screen's texts are redrawn.
    if (facesChange && firstPaintDone_) {
        LayoutElements();
    } else if (menuShown_) {
        mainMenu_->DrawMainMenu();  // the title pictures and the calendar's hints are in the language
    } else if (TableShown()) {
        DrawDealPanel();
        for (int s = 1; s <= 4; ++s) SayName(s);
    }
}

void TForm1::ApplyWindowSize(int windowSizeMode) {
    Settings& settings = CurrentSettings();
    // The mode is stored in the settings here. Mode 2 takes the screen's size as its full size;
    // any other mode uses the 760×500 base.
    settings.WindowSizeMode = static_cast<Small>(windowSizeMode);
    QSize fullScreen(760, 500);
    if (windowSizeMode == 2 && screen()) fullScreen = screen()->size();
    art_.SetPixelRatio(devicePixelRatioF());
    // The intro and the menu show no card: the faces and backs wait until a table opens.
    art_.ApplyWindowSize(ArtSelectionFrom(settings), fullScreen,
                         TableShown() ? CardPictures::Now : CardPictures::WhenNeeded);
    StoreArtSelection(art_.Selection(), settings);
    if (TableShown()) LoadBackgroundFor(true);
    // The fixed size is lifted before going full screen, or the window could not grow to the
    // screen. Leaving full screen fixes the size again to the art's client size.
    if (windowSizeMode == 2) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(art_.ClientSize());
        showFullScreen();
    } else {
        if (isFullScreen()) showNormal();
        setFixedSize(art_.ClientSize());
    }
    LayoutElements();
}

void TForm1::PrepareCardPictures() {
    const QSize cell(art_.CardWidth(), art_.CardHeight());
    art_.EnsureCardPictures();
    // A missing face library falls back to the program's own faces, whose cell may be wider.
    StoreArtSelection(art_.Selection(), CurrentSettings());
    // When the fallback faces change the card cell, the elements are laid out again to fit the new
    // card size.
    if (cell != QSize(art_.CardWidth(), art_.CardHeight())) LayoutElements();
}

void TForm1::LayoutElements() {
    // The layout depends on whether the game is a LAN game. Place keeps each picture unless its
    // size or pixel ratio changes, in which case the picture turns black.
    layout_ = LayoutTable(art_, IsLanGame(table_.g));
    for (int s = 1; s <= 4; ++s) {
        imageCards_[s]->Place(layout_.hand[s], art_.PixelRatio());
        imageTab_[s]->Place(layout_.plate[s], art_.PixelRatio());
        imageSay_[s]->Place(layout_.say[s], art_.PixelRatio());
        imageTimer_[s]->Place(MoveClockRect(s), art_.PixelRatio());
    }
    imageKoloda_->Place(layout_.deck, art_.PixelRatio());
    imageStol_->Place(layout_.trickArea, art_.PixelRatio());
    imageKon_->Place(layout_.panel, art_.PixelRatio());
    if (chat_) chat_->setGeometry(layout_.memo);
    button7_->setGeometry(layout_.actionButton);
    button8_->setGeometry(layout_.passButton);
    const TableFonts fonts = ApplyFonts(art_, fonts_);
    const TableButtonLook look = TableButtons(CurrentSettings().TableDesign);
    for (TQelCardsButton* b : {button7_, button8_}) {
        b->SetColorSB(look.scheme);
        b->SetFontColor(look.text);
        b->SetColorMouse(look.mouseText);
    }
    button7_->setFont(fonts.actionButton);
    button8_->setFont(fonts.passButton);
    LayoutMenu();
    DrawPlayerButtons();
    // Pictures that Place cleared to black are redrawn here, but only when a table is shown; the
    // menu redraws through LayoutMenu.
    if (TableShown()) {
        for (int s = 1; s <= 4; ++s) {
            DrawHand(s, handFaceUp_[s]);
            PaintPlate(s, true);
            SayName(s);
        }
        DrawDeck();
        DrawDealPanel();
        PaintTrick();
    }
    update();
}

// --- Painting and input of the window itself -------------------------------------------------------

void TForm1::paintEvent(QPaintEvent* event) {
    // The first paint queues the slow start-up, so the window appears before the settings are
    // read.
    if (!firstPaintDone_) QTimer::singleShot(0, this, &TForm1::FirstPaint);
    QPainter p(this);
    // Only the asked-for area is painted: at full screen the whole window is tens of megabytes.
    const QRect area = event->rect();
    // Outside the intro the table picture fills the area. During the intro only the parts of the
    // region a tick changed are copied. Before the intro object exists the area is black.
    if (!introShown_)
        art_.DrawTable(p, area.topLeft(), area);
    else if (intro_)
        for (const QRect& part : event->region()) PaintIntroArea(p, part);  // a tick changes a few small parts
    else
        p.fillRect(area, Qt::black);
    // The menu and the wait plate are painted over the background, in that order.
    if (menuShown_) mainMenu_->PaintUnderGifs(p, area);
    if (waitPlate_) PaintWaitPlate(p, WaitPlateRect(size()));
}

void TForm1::timerEvent(QTimerEvent* event) {
    // The three ids are checked one after another against the same event, so each timer's handler
    // runs only for its own id.
    if (event->timerId() == timer1_.timerId()) Timer1Timer();
    if (event->timerId() == timer2_.timerId()) Timer2Timer();
    if (event->timerId() == moveClockTimer_.timerId()) TimerTimer();
}

void TForm1::Timer1Timer() {
    // During the intro, only the changed card areas are scaled up to window areas and invalidated.
    // With sx = 2, a changed card rect (10,5,3,3) invalidates (20,10,6,6).
    if (introShown_) {
        if (!intro_) return;
        intro_->Tick();
        // Only what the tick changed is shown again: the card is stretched over the whole window.
        const double sx = double(width()) / IntroCardSize.width(), sy = double(height()) / IntroCardSize.height();
        for (const QRect& changed : intro_->TickAreas())
            update(QRectF(changed.x() * sx, changed.y() * sy, changed.width() * sx, changed.height() * sy).toAlignedRect());
        return;
    }
    // On the menu the tick drives the menu. At a table a step runs only when no handler is busy,
    // and it holds Busy while it runs.
    if (menuShown_) return mainMenu_->MainMenuTick();
    if (busy_ || !TableShown()) return;
    Busy busy(*this);
    if (TimerTick(table_)) AfterStep();
}

void TForm1::AfterStep() {
    if (!TableShown()) return;
    // After a step every plate is repainted, and the move clock follows the person's own step.
    for (int s = 1; s <= 4; ++s) PaintPlate(s, false);
    FollowOwnStepWithClock();
}

// Any key leaves the intro; the mouse does so only with a left release.
void TForm1::keyReleaseEvent(QKeyEvent* event) {
    if (introShown_) {
        LeaveIntro();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    if (introShown_ && event->button() == Qt::LeftButton) {
        LeaveIntro();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event) { QWidget::mouseMoveEvent(event); }

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Over the own hand, a hand shown open, the table centre and the deck a right-click speaks a
    // card instead.
    QWidget* under = childAt(event->pos());
    // Seat 4's hand, the trick area and the deck always belong to speaking cards; seats 1 to 3 do
    // only while their hand is face up.
    if (under == imageCards_[4] || under == imageStol_ || under == imageKoloda_) return;
    for (int seat = 1; seat <= 3; ++seat)
        if (under == imageCards_[seat] && handFaceUp_[seat]) return;
    // No popup during the intro.
    if (!introShown_) PopupMenu1()->popup(event->globalPos());
}

bool TForm1::AskLeaving(int questionRow, const QString& separator) {
    PlayWave(Wave::Attention, false);
    Busy busy(*this);
    // The question is the given row, then the separator, then the data-lost line, so the two
    // callers can join them differently.
    return Services().AskYesNo(DisplayText(UiText(questionRow) + separator + UiText(DataLostRow)), this);
}

bool TForm1::QuitClick() {
    if (introShown_ || menuShown_ || busy_) return false;
    // QuitClick joins its two lines with a line break; closeEvent uses a space.
    if (!AskLeaving(LeaveToMenuRow, QStringLiteral("\n\r"))) return false;
    FinishGifRecording();
    LeaveGameMidway();
    ShowMainMenu();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Only a shown table can refuse the close: a busy table refuses it outright, and otherwise the
    // person is asked first.
    if (TableShown() && (busy_ || !AskLeaving(LeaveGameRow, QStringLiteral(" ")))) {
        event->ignore();
        return;
    }
    // The recording is finished before the game is left, so its last frame still shows the table.
    // The song file is removed after the player is released.
    timer1_.stop();
    FinishGifRecording();
    if (TableShown()) LeaveGameMidway();
    timer2_.stop();
    if (music_) {
        music_->SetMusic(false);
        music_.reset();
        QFile::remove(SongFilePath());
    }
    if (radioPlayer_) radioPlayer_->Stop();
    RadioSave();
    // Settings are not written when the club files were found damaged.
    if (clubFilesSound_) SaveSettingsOnClose();
    event->accept();
}

void TForm1::SaveSettingsOnClose() {
    if (!SaveOptions()) Services().ShowMessage(MessageKind::Attention, UiText(CantSaveOptionsRow), this);
}

// --- The person's input ------------------------------------------------------------------------------

void TForm1::Button7Click() {
    // Both table buttons follow the same path: check, hold Busy, an optional salute, the game
    // action, then AfterStep.
    if (busy_ || !TableShown()) return;
    Busy busy(*this);
    if (CurrentSettings().SaluteButtons) PlaySalute();
    ActionPress(table_);
    AfterStep();
}

void TForm1::Button8Click() {
    if (busy_ || !TableShown()) return;
    Busy busy(*this);
    if (CurrentSettings().SaluteButtons) PlaySalute();
    PassPress(table_);
    AfterStep();
}

// A card's hit area runs from its x to the next card's x, since later cards lie over earlier ones;
// only the last card spans its full width. With cardX 10, 30, 50 and width 71, x 35 gives card 2,
// x 100 gives card 3, and x 5 gives 0.
int TForm1::HandCardAt(int seat, int x) const {
    const int n = table_.g.HandCount[seat];
    const auto cardX = HandFan(n, art_);
    for (int k = 1; k <= n; ++k) {
        const int right = k < n ? cardX[k + 1] : cardX[k] + art_.CardWidth();
        if (x >= cardX[k] && x < right) return k;
    }
    return 0;
}

void TForm1::ImageCards4MouseUp(Qt::MouseButton button, QPoint position) {
    if (busy_ || !TableShown()) return;
    const int slot = HandCardAt(4, position.x());
    // Slot 0 means the pointer is outside every card, so the click is ignored.
    if (slot == 0) return;
    if (button == Qt::RightButton) return SpeakCardAt(imageCards_[4], position);
    if (button != Qt::LeftButton) return;
    Busy busy(*this);
    const GameState& g = table_.g;
    if (PersonChoosesCard(g) && CurrentSettings().SaluteCards) PlaySalute();
    const HandClick click = ClickOwnCard(table_, slot);
    // Marking or releasing a card redraws only the own hand. A played card goes through AfterStep,
    // which updates the plates and the clock.
    if (click == HandClick::Marked || click == HandClick::Released) {
        MarkCard(imageCards_[4]->Picture(), art_, 4, slot, g.HandCount[4], g);
        imageCards_[4]->Refresh();
    }
    if (click == HandClick::Played) AfterStep();
}

void TForm1::ImageCards4MouseMove(QPoint position) {
    // The pointing-hand cursor shows only over a card that SlotInvitesClick allows to be clicked
    // now.
    const bool pointing = SlotInvitesClick(table_.g, HandCardAt(4, position.x()));
    TProgramCursors::Instance().Use(imageCards_[4], pointing ? CursorRole::HandPoint : CursorRole::Arrow);
}

void TForm1::ImageKonMouseEnter() {
    const GameState& g = table_.g;
    if (!TableShown()) return;
    // Numbers within a cycle run from 1 to the cycle's length, not from 0: with a cycle of 20,
    // round 40 is 20 and round 41 is 1.
    const int inCycle = g.Kon % LocalCycle == 0 ? LocalCycle : g.Kon % LocalCycle;
    const int inSession = g.Kon % ShortCycle == 0 ? ShortCycle : g.Kon % ShortCycle;
    const QString cycleLine =
        UiText(RoundInCycleRow) + " " + QString::number(inCycle) + " / " + QString::number(LocalCycle);
    const QString sessionLine =
        UiText(RoundInSessionRow) + " " + QString::number(inSession) + " / " + QString::number(ShortCycle);
    QStringList lines{UiText(GeneralNumberRow) + " " + QString::number(g.Kon)};
    // A tournament shows only its session line. A local game shows the cycle line, and adds the
    // session line for the account slot or a LAN game.
    if (IsTournament(g)) {
        lines << sessionLine;
    } else {
        lines << cycleLine;
        if (g.PlayerSlot == SlotAccount || IsLanGame(g)) lines << sessionLine;
    }
    // Both the title and the lines are escaped before going into the rich-text tooltip.
    const QString text = "<b>" + UiText(CurrentGameRow).toHtmlEscaped() + "</b><br>" + lines.join("<br>").toHtmlEscaped();
    QToolTip::showText(imageKon_->mapToGlobal(QPoint(imageKon_->width() / 2, imageKon_->height())), text, imageKon_,
                       QRect(), 5000);
}

// --- Spoken cards and GIF recording -----------------------------------------------------------------

Card TForm1::CardUnder(ElementImage* element, QPoint position) const {
    const GameState& g = table_.g;
    const QRect card(0, 0, art_.CardWidth(), art_.CardHeight());
    // Turned trumps are tested newest first, because the newest lies on top. With two turned, card
    // 2 sits at scaled offset 6 and card 1 at 18, plus the face shift, at scaled height 70.
    if (element == imageKoloda_) {
        // The turned trumps lie side by side under the deck, the newest on top.
        static const int xs[4][3] = {{}, {12}, {18, 6}, {24, 12, 0}};
        // The turn count is clamped to 1 to 3, so the offset table's rows 1 to 3 are the only ones
        // read.
        const int turned = std::clamp<int>(g.TrumpTurn, 1, 3);
        for (int i = turned; i >= 1; --i) {
            const QPoint at(art_.Scaled(xs[turned][i - 1]) + art_.Scaled(art_.FaceShift()), art_.Scaled(70));
            if (card.translated(at).contains(position) && IsCard(g.TrumpCard[i])) return g.TrumpCard[i];
        }
        return EmptyCard;
    }
    if (element == imageStol_) {
        // The trick area may show the current trick or the last one; each is counted from its own
        // leader.
        const TrickArea shown = TrickAreaShows(g);
        if (shown == TrickArea::Empty) return EmptyCard;
        const int first = shown == TrickArea::Last ? g.LastTrickLeader : g.Leader;
        // Later cards lie over earlier ones: the last one played that is under the pointer.
        for (int i = 4; i >= 1; --i) {
            // Card i was played by the seat i − 1 places after the leader, and each seat's card
            // has its own place in the layout.
            const int seat = SeatAfter(first, i - 1);
            const Card c = shown == TrickArea::Last ? g.LastTrick[i] : g.TrickCard[i];
            if (IsCard(c) && card.translated(layout_.trickCard[seat]).contains(position)) return c;
        }
        return EmptyCard;
    }
    // Only a face-up hand gives a card; a hidden hand, or a point between cards, gives EmptyCard.
    for (int seat = 1; seat <= 4; ++seat) {
        if (element != imageCards_[seat] || !handFaceUp_[seat]) continue;
        const int slot = HandCardAt(seat, position.x());
        return slot ? g.Hand[seat][slot] : EmptyCard;
    }
    return EmptyCard;
}

void TForm1::SpeakCardAt(ElementImage* element, QPoint position) {
    if (!TableShown()) return;
    const Card card = CardUnder(element, position);
    // The card is spoken in the language of the settings.
    if (IsCard(card)) Services().SpeakCard(card, CurrentSettings().Language);
}

void TForm1::StartGifRecording() {
    const Settings& s = CurrentSettings();
    // Capture source 2 records the whole window; any other value records the client area. The
    // frame delay is clamped to 10–5000 ms.
    if (!s.GifRecordOn) return;
    gifRecorder_->Start(s.GifCaptureSource == 2 ? GifSource::WholeWindow : GifSource::ClientArea,
                        std::clamp(s.GifFrameDelay, 10, 5000));
}

void TForm1::FinishGifRecording() {
    // The last frame is captured before the plate appears, so the plate is not in the GIF. repaint
    // draws the plate at once, while Finish runs; afterwards the plate is deleted and the trick is
    // repainted.
    if (!gifRecorder_->Recording()) return;
    gifRecorder_->CaptureFrame();
    const QRect plateRect = GifPlateRect(size());
    const QImage& background = art_.TableBackground();
    auto* plate = new GifPlate(background.isNull() ? QImage() : background.copy(plateRect), this);
    plate->show();
    plate->raise();
    plate->repaint();
    const GifSaved saved = gifRecorder_->Finish(ProgramFile(QStringLiteral("GIFGame")), QDateTime::currentDateTime());
    delete plate;
    PaintTrick();
    // A failed save plays the wrong sound and shows the file's path and the reason.
    if (!saved.written) {
        PlayWave(Wave::Wrong, false);
        Services().ShowMessage(MessageKind::Attention,
                               UiText(CreatingGifRow) + QStringLiteral("\n") + QDir::toNativeSeparators(saved.path) +
                                   QStringLiteral("\n") + saved.reason,
                               this);
    }
}

}  // namespace vardle
