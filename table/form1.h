#pragma once
// The main window: the intro card, the menu and the card table. It owns the table state, every
// element of the table, the two action buttons and Timer1, and shows what the rules do; it holds no
// rules of its own.
#include <QBasicTimer>
#include <QHash>
#include <QImage>
#include <QHostAddress>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/table.h"
#include "render/card_art.h"
#include "records/radio.h"
#include "render/table_painter.h"
#include "table/move_clock.h"

class QMenu;
class QPainter;
class QAction;
class QTranslator;
class QDialog;
class QLabel;

namespace vardle {
namespace lan {
class LanHost;
class LanClient;
class Link;
class TournamentClient;
}  // namespace lan

class ChatLine;
class ElementImage;
class GifRecorder;
class MusicPlayer;
class PlayerButton;
class PlaylistPlayer;
class RadioPlayer;
class TFormPassword;
class IntroAnimation;
class PictureBalloon;
class MainMenu;
class LanSession;
class TournamentSession;
class SoundBoard;
namespace club {
struct ClubContext;
class ClubNews;
class ChatNewsWatch;
class TFTour4;
}
class MenuClock;
class TQelCardsButton;
class TFormOptions;
class THelpViewer;
struct GameEndInput;
struct EndGameSteps;
struct TournamentResult;

class TForm1 : public QWidget, public TableView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    bool IntroShown() const { return introShown_; }
    bool MenuShown() const { return menuShown_; }
    bool TableShown() const { return table_.g.GameOn != 0; }
    // The club chat and news as this run holds them (form1_chat.cpp).
    club::ClubNews& ChatNews();
    // The chat and news polls of one calendar tick.
    void ChatNewsTick();

    // The first paint's work: settings, window size, intro. Runs once.
    void FirstPaint();
    void LeaveIntro();
    // The animated intro card, run by Timer1 until a click or key leaves it.
    void StartIntro();
    void PaintIntroArea(QPainter& p, const QRect& area);
    void ShowMainMenu();
    // A member button 1..5 or "New player" (6): the player dialog, then the table.
    void OpenTableFor(int slot);
    void OpenTableForNewPlayer() { OpenTableFor(6); }
    // Opens the table from the menu as the player dialog would have (benchmarks and tests).
    void StartTable(const TableOpening& opening);
    // The menu's club table: heading and member buttons from the club file in use.
    void RefreshClubTable();
    TQelCardsButton* MenuButton(const QString& name) const;
    MainMenu& Menu() const { return *mainMenu_; }
    // "Exit to menu" from the popup menu; true when the table was left.
    bool QuitClick();

    // LAN play: the connection the player dialog sets up, the chat line.
    LanSession& Lan() const { return *lan_; }
    ChatLine* Chat() const { return chat_; }  // null until a LAN game is played
    // Where a LAN game this window hosts listens: every IPv4 interface, so that other machines can
    // join; tests keep it to the loopback.
    void ListenForLanOn(const QHostAddress& address) { lanListenAddress_ = address; }
    // The player dialog's LAN continuation: connects as host or client and shows the waiting
    // dialog; true when the game can start.
    bool ConnectLan(TFormPassword& dialog);

    // The online tournament (form1_tournament.cpp): the lobby from the menu's tournament icon, the
    // connection of a taken seat, the move clock. Tests give the connection links of their own and
    // a shorter clock.
    using TournamentLinkMaker = std::function<std::unique_ptr<lan::Link>(const QString& host, quint16 port)>;
    void UseTournamentLinks(TournamentLinkMaker maker);
    void SetMoveSeconds(int seconds) { moveClock_.SetFullSeconds(seconds); }
    void OpenTournamentLobby();
    club::TFTour4* TournamentLobby() const { return tourLobby_; }
    void ConnectTournament(const QString& host, quint16 port, int table, int seat);
    lan::TournamentClient* TournamentClient() const;
    // One second of the move clock (the clock's timer calls it; tests may too).
    void TimerTimer();
    bool MoveClockRunning() const { return moveClockTimer_.isActive(); }
    int MoveClockSeat() const { return moveClock_.Seat(); }
    int MoveClockSeconds() const { return moveClock_.Seconds(); }
    ElementImage* ImageTimer(int seat) const { return imageTimer_[seat]; }
    // A tournament seat's picture beside its say bubble while the pointer is over it (null when none).
    PictureBalloon* SeatPictureBalloon() const { return seatBalloon_; }

    Table& table() { return table_; }
    const CardArt& art() const { return art_; }
    const TableLayout& layout() const { return layout_; }
    ElementImage* ImageCards(int seat) const { return imageCards_[seat]; }
    ElementImage* ImageTab(int seat) const { return imageTab_[seat]; }
    ElementImage* ImageSay(int seat) const { return imageSay_[seat]; }
    ElementImage* ImageKoloda() const { return imageKoloda_; }
    ElementImage* ImageStol() const { return imageStol_; }
    ElementImage* ImageKon() const { return imageKon_; }
    TQelCardsButton* Button7() const { return button7_; }
    TQelCardsButton* Button8() const { return button8_; }
    QMenu* PopupMenu1();
    bool TimerRunning() const { return timer1_.isActive(); }
    int TimerInterval() const { return timerInterval_; }

    // The hand slot under x inside a seat's hand element, 0 for none.
    int HandCardAt(int seat, int x) const;
    // One tick of Timer1 (the timer calls it; tests may too).
    void Timer1Timer();
    void Button7Click();
    void Button8Click();
    void ImageCards4MouseUp(Qt::MouseButton button, QPoint position);
    // The background music this window plays around the menus (the program gives it FluidSynth;
    // without one the window is silent).
    void UseMusic(std::unique_ptr<MusicPlayer> music);
    // The program's sound effects, which the sound setting turns on and off (not owned; the program
    // gives the board its services play through; without one only the setting is kept).
    void UseSounds(SoundBoard* sounds);
    // The club this window and its dialogs talk to: its session and its transport.
    club::ClubContext& Club() const { return *club_; }
    MusicPlayer* Music() const { return music_.get(); }
    // Timer2: once a second the music starts again when it stopped in the intro or the menu.
    void Timer2Timer();
    GifRecorder& Recorder() const { return *gifRecorder_; }
    // The web playlist (the window takes it over); its list is fetched after the first paint.
    void UsePlaylist(PlaylistPlayer* playlist);
    PlaylistPlayer* Playlist() const { return playlist_; }
    PlayerButton* PlayerButtonOf(int kind) const { return playerButtons_[kind]; }
    // Draws one of the playlist's buttons (1 play/pause, 2 next, 3 volume), or hides it where the
    // buttons do not show.
    void DrawPlayerButton(int kind, bool pressed);
    // A right-click on a card of the table: speaks the card under `position` of `element`.
    void SpeakCardAt(ElementImage* element, QPoint position);
    // Changes the window size and lays the table out again.
    void ApplyWindowSize(int windowSizeMode);
    // Sets every caption from the language table (at once when the language changes).
    void ApplyLanguage();
    // The help viewer at a topic of the rules or the commentary (platform/help_files.h), the
    // commentary's contents, and the About window. F1 opens the help at CurrentHelpTopic().
    void OpenHelp(int topic);
    void OpenBook();
    void AboutClick();
    int CurrentHelpTopic() const;
    THelpViewer* HelpViewer() const { return helpViewer_; }  // null until the help is first opened

    // The internet radio (table/form1_radio.cpp). Its station list is fetched from the club's server
    // (UseClubServerForRadio, the program) or from another server (tests); with neither, a list
    // from the server is never found.
    void UseClubServerForRadio();
    void UseRadioListServer(const QUrl& address);
    void RadioInit();
    void RadioSave();
    void RadioAfterIntro();
    void ImRadioMouseDown(Qt::MouseButton button);
    void MRadioClick();
    TRadio& RadioRecord() { return radio_; }
    RadioPlayer& Radio();
    QAction* RadioItem() const { return radioAction_; }

    // TableView
    void DrawHand(int seat, bool faceUp) override;
    void DrawDeck() override;
    void DrawDealPanel() override;
    void DrawSeatPlates() override;
    void Say(int seat, Text text, SayColour colour) override;
    void SayName(int seat) override;
    void CardToTable(int seat, Card card, int trickStep) override;
    void CardFromDeck(int seat, Card card, int deckPosition) override;
    void CollectTrick(int winner, int firstSeat, int playersInDeal) override;
    void Pause(int milliseconds) override;
    void Inform(Notice notice) override;
    bool Ask(Question question) override;
    Byte ChooseTrump() override;
    void SetButton(Button which, Text caption, bool enabled) override;
    void EnableButton(Button which, bool enabled) override;
    void SetTimer(bool on, int intervalMs) override;
    void PlayWave(Wave wave, bool wait) override;
    void Send(const NetMessage& message) override;
    void DealShown() override;
    void PlayStarted() override;
    void DealEnded() override;
    void GameEnded(const GameEnd& end) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateElements();
    void CreateMenuButtons();
    void LayoutMenu();
    void GeneralScoreClick();
    void FollowOptions(TFormOptions& dialog);
    // The online club (form1_club.cpp): its server and the automatic login at the first paint,
    // the options that concern it, and the end-of-game steps that talk to it.
    void StartClub();
    // The radio's start-up and the club's, once, after the intro's first paint.
    void StartOnlineServices();
    // The menu's account and World Top Ten icons, and what the menu shows of the account.
    void WireClubIcons();
    void ShowClubOnMenu();
    void AccountIconClick();
    void WorldTopTenIconClick();
    // While an account is logged in (and no network game is chosen) the fifth member button plays
    // for the account's world rating.
    bool AccountPlaysFromTheMenu() const;
    void OpenRatedGame();
    static TableOpening OpeningWithSettings(Byte slot, std::int32_t kon, std::int32_t score, std::string name);
    void FollowClubOptions(TFormOptions& dialog);
    void WireClubSteps(GameEndInput& input, EndGameSteps& steps);
    void ChangeNameClick();
    void LeaveGameMidway();
    void StartLanTable(const TableOpening& opening);
    void WireSessions();
    void LanStepArrived();
    void LanInterrupted();
    void LanChatArrived(int digit, const QByteArray& text);
    void SendChat(const QString& text);
    void CloseLan();
    ChatLine& LanChat();
    void HoldLan(bool held);
    void WireTournamentClient(lan::TournamentClient* client);
    void LeaveTournamentSeat();
    void CloseTournament();
    void TournamentDealComing(bool first);
    void TournamentDealArrived(bool first);
    void NameTournamentSeats();
    void ShowSeatPicture(int seat);
    void HideSeatPicture();
    QString SeatNameOf(int ownSeat) const;
    void RestartMoveClock();
    void FollowOwnStepWithClock();
    void StopMoveClock();
    void DrawClock(int seat, int seconds);
    QRect MoveClockRect(int seat) const;
    void OwnTimeRanOut();
    void OfferExitFromTournament();
    void TournamentGameEnded();
    void EndTournamentEarly(Wave wave, const QString& message);
    void TournamentConnectionLost();
    void LeaveTournamentTable();
    std::optional<TournamentResult> PostTournamentResult() const;
    void ReopenTournamentLobby();
    void CreatePopupMenu();
    void CreateRadioItem();
    // The club chat, the news and the world statistics (form1_chat.cpp).
    void CreateChatItem();
    club::ChatNewsWatch& ChatWatch();
    void StartChatNews();
    void ShowStartupNotice();
    void ReadNews();
    void ReadChat();
    void ChatRead(bool pending);
    void OpenClubChat();
    void OpenClubNews();
    void OpenWorldStatistics();
    void ShowPendingOnMenu();
    QUrl RadioListAddress() const;
    void RadioStateChanged();
    void ShowRadioMissing();
    void OpenRadioWindow();
    void WireHelpItems();
    void LayoutElements();
    // The faces and backs, loaded when a table first needs them.
    void PrepareCardPictures();
    void ShowTableElements(bool visible);
    void ShowMenuButtons(bool visible);
    // The menu's buttons, pictures, clock and tick make way for a table.
    void LeaveMenu();
    void LoadBackgroundFor(bool table);
    void PaintTrick();
    void PaintPlate(int seat, bool full);
    // The seat to act changes with every step: its plate shows the pointer.
    void AfterStep();
    void ImageCards4MouseMove(QPoint position);
    void ImageKonMouseEnter();
    bool AskLeaving(int questionRow, const QString& separator);
    void SaveSettingsOnClose();
    void PrepareMusic();
    void CreatePlayerButtons();
    void DrawPlayerButtons();
    void ShowSongHint();
    void StartGifRecording();
    void FinishGifRecording();
    // The card shown under a point of the deck, the table centre or a hand; EmptyCard for none.
    Card CardUnder(ElementImage* element, QPoint position) const;
    void ApplyQtTranslation();
    // While a modal question, a pause or a step runs, input and ticks wait their turn.
    // Messages from other machines wait as well: they are steps too.
    struct Busy {
        explicit Busy(TForm1& f) : form(f) {
            if (form.busy_++ == 0) form.HoldLan(true);
        }
        ~Busy() {
            if (--form.busy_ == 0) form.HoldLan(false);
        }
        TForm1& form;
    };

    Table table_;
    CardArt art_;
    TableLayout layout_;
    FontRoles fonts_;
    std::array<ElementImage*, 5> imageCards_{}, imageTab_{}, imageSay_{};
    ElementImage* imageKoloda_ = nullptr;
    ElementImage* imageStol_ = nullptr;
    ElementImage* imageKon_ = nullptr;
    TQelCardsButton* button7_ = nullptr;
    TQelCardsButton* button8_ = nullptr;
    std::array<TQelCardsButton*, 6> memberButtons_{};  // Button1..Button5
    std::vector<TQelCardsButton*> menuButtons_;        // every button of the menu
    TQelCardsButton* clubHeading_ = nullptr;  // Panel4
    MenuClock* menuClock_ = nullptr;  // the clock and statistics panel of the large windows
    MainMenu* mainMenu_ = nullptr;    // the menu's pictures and animations
    QMenu* popupMenu_ = nullptr;           // made when first shown
    std::vector<QAction*> popupActions_;  // its items, in order
    QAction* quitAction_ = nullptr;
    QAction* generalScoreAction_ = nullptr;
    QAction* changeNameAction_ = nullptr;
    bool clubFilesSound_ = true;
    bool waitPlate_ = false;
    std::array<bool, 5> handFaceUp_{};
    QBasicTimer timer1_;
    QBasicTimer timer2_;
    std::unique_ptr<MusicPlayer> music_;
    SoundBoard* sounds_ = nullptr;
    std::unique_ptr<club::ClubContext> club_;
    GifRecorder* gifRecorder_ = nullptr;
    PlaylistPlayer* playlist_ = nullptr;
    std::array<PlayerButton*, 4> playerButtons_{};
    int timerInterval_ = 20;
    bool firstPaintDone_ = false;
    bool onlineServicesStarted_ = false;  // the station list and the club's directory and login
    bool introShown_ = true;
    bool menuShown_ = false;
    bool gameStarted_ = false;  // a game of this run has chosen its card back
    bool declarerShown_ = false;
    int busy_ = 0;
    std::array<Text, 2> captions_{TextNone, TextNone};
    std::unique_ptr<QTranslator> qtTranslator_;
    std::unique_ptr<LanSession> lan_;
    std::unique_ptr<TournamentSession> tour_;
    club::TFTour4* tourLobby_ = nullptr;  // while the lobby is open
    std::array<ElementImage*, 5> imageTimer_{};
    QBasicTimer moveClockTimer_;  // TimerTimer
    MoveClock moveClock_;
    PictureBalloon* seatBalloon_ = nullptr;
    ChatLine* chat_ = nullptr;
    QHostAddress lanListenAddress_{QHostAddress::AnyIPv4};
    std::unique_ptr<IntroAnimation> intro_;  // while the intro shows
    THelpViewer* helpViewer_ = nullptr;      // made when the help is first opened
    TRadio radio_;
    RadioPlayer* radioPlayer_ = nullptr;  // made when a stream is first started
    QAction* radioAction_ = nullptr;
    QAction* chatAction_ = nullptr;
    std::shared_ptr<club::ClubNews> chatNews_;
    club::ChatNewsWatch* chatWatch_ = nullptr;
    bool chatOpen_ = false;
    QUrl radioListServer_;
    bool radioListFromClub_ = false;
    bool radioInitDone_ = false;
};

}  // namespace vardle
