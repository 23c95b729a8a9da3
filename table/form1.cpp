#include "table/form1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QLibraryInfo>
#include <random>

#include "assets/art_resources.h"
#include "records/settings.h"
#include "render/attention.h"
#include "render/cards_button.h"
#include "render/salute.h"
#include "table/element_image.h"
#include "table/table_texts.h"
#include "table/trump_dialog.h"

namespace vardle {
namespace {

constexpr int NewPlayerRow = 0;
constexpr int ExitRow = 4;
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
constexpr int LanguageCountOfTable = 10;
const char* const VersionText = "V 5.7f";

char ColourLetter(SayColour colour) {
    switch (colour) {
    case SayColour::Red: return 'r';
    case SayColour::Blue: return 'b';
    case SayColour::Green: return 'g';
    case SayColour::Name: return 'y';
    }
    return 'y';
}

bool SeatActs(const GameState& g, int seat) {
    const int call = g.Phase / 10;
    const bool seatPhase = (call <= 6 && g.Phase % 10 >= 1 && g.Phase % 10 <= 4) || (g.Phase >= 81 && g.Phase <= 84);
    return seatPhase && g.Phase % 10 == seat && g.DealStarted == 2;
}

bool IsOpponentBid(Byte bid) { return bid == BidHelp || bid == BidSad || bid == BidFive; }

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), table_(*this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vardle"));
    setMouseTracking(true);
    setFixedSize(760, 500);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    initArtResources();
    CreateElements();
    CreateMenuButtons();
    CreatePopupMenu();
    DefaultPrompts();
    art_.notice = [this](const QString& text) { prompts_.attention(text, QString()); };
    SeedShuffle(table_.g, std::random_device{}() ^ static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
}

TForm1::~TForm1() = default;

void TForm1::CreateElements() {
    for (int s = 1; s <= 4; ++s) {
        imageCards_[s] = new ElementImage(QStringLiteral("ImageCards%1").arg(s), this);
        imageTab_[s] = new ElementImage(QStringLiteral("ImageTab%1").arg(s), this);
        imageSay_[s] = new ElementImage(QStringLiteral("ImageSay%1").arg(s), this);
    }
    imageKoloda_ = new ElementImage(QStringLiteral("ImageKoloda"), this);
    imageStol_ = new ElementImage(QStringLiteral("ImageStol"), this);
    imageKon_ = new ElementImage(QStringLiteral("ImageKon"), this);
    connect(imageCards_[4], &ElementImage::MouseUp, this, &TForm1::ImageCards4MouseUp);
    connect(imageCards_[4], &ElementImage::MouseMoved, this, &TForm1::ImageCards4MouseMove);
    connect(imageKon_, &ElementImage::Entered, this, &TForm1::ImageKonMouseEnter);

    button7_ = new TQelCardsButton(this);
    button7_->setObjectName(QStringLiteral("Button7"));
    button8_ = new TQelCardsButton(this);
    button8_->setObjectName(QStringLiteral("Button8"));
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
    newPlayerButton_ = new TQelCardsButton(this);
    newPlayerButton_->setObjectName(QStringLiteral("Button6"));
    exitButton_ = new TQelCardsButton(this);
    exitButton_->setObjectName(QStringLiteral("Button11"));
    for (TQelCardsButton* b : {newPlayerButton_, exitButton_}) {
        b->SetLightFont(true);
        b->SetGrayDis(true);
        b->SetColorMouse(QColor(255, 255, 0));
        b->SetFontColor(Qt::white);
        b->SetHeightSB(D45);
        b->hide();
    }
    exitButton_->SetColorSB(DNavy);
    connect(newPlayerButton_, &QPushButton::clicked, this, [this] {
        if (CurrentSettings().SaluteButtons) PlaySalute();
        OpenTableForNewPlayer();
    });
    connect(exitButton_, &QPushButton::clicked, this, [this] {
        if (CurrentSettings().SaluteButtons) PlaySalute();
        close();
    });
}

void TForm1::CreatePopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    auto add = [this](const char* name, int row) {
        QAction* action = popupMenu_->addAction(UiText(row));
        action->setObjectName(QString::fromLatin1(name));
        action->setData(row);
        action->setEnabled(false);  // each item is enabled by the feature that serves it
        return action;
    };
    add("GenCount", GeneralScoreRow);
    quitAction_ = add("Quit", ExitToMenuRow);
    add("ChangeName", ChangeNameRow);
    popupMenu_->addSeparator();
    add("Help", HelpRow);
    add("Book", CommentRow);
    add("About", AboutRow);
    connect(quitAction_, &QAction::triggered, this, &TForm1::QuitClick);
}

void TForm1::DefaultPrompts() {
    prompts_.askYesNo = [this](const QString& question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    prompts_.inform = [this](const QString& message) { QMessageBox::information(this, windowTitle(), message); };
    prompts_.attention = [this](const QString& t1, const QString& t2) { ShowAttention(this, t1, t2); };
    prompts_.chooseTrump = [this] { return ChooseTrumpSuit(this); };
}

// --- Start-up, intro, menu -------------------------------------------------------------------------

void TForm1::FirstPaint() {
    if (firstPaintDone_) return;
    firstPaintDone_ = true;
    LoadOptions();
    fonts_ = FontRolesFrom(CurrentSettings());
    ApplyLanguage();
    ApplyWindowSize(CurrentSettings().WindowSizeMode);
    update();
}

void TForm1::LeaveIntro() {
    if (!introShown_) return;
    timer1_.stop();
    introShown_ = false;
    ShowMainMenu();
}

void TForm1::ShowMainMenu() {
    timer1_.stop();
    table_.g.GameOn = 0;
    table_.g.TimerOn = 0;
    introShown_ = false;
    menuShown_ = true;
    ShowTableElements(false);
    ShowMenuButtons(true);
    quitAction_->setEnabled(false);
    update();
}

void TForm1::OpenTableForNewPlayer() {
    const Settings& settings = CurrentSettings();
    GameState& g = table_.g;
    g.ClosedTrump = settings.ClosedTrump;
    g.PlayAllSingleBank = settings.PlayAllSingleBank;
    g.GuardCasual = settings.GuardCasual;
    g.ShowCardsAtEnd = settings.ShowCardsAtEnd;
    g.NetworkMode = 0;
    g.PlayerSlot = SlotNewPlayer;
    g.OpeningKon = 0;
    g.OpeningScore = 0;
    g.PersonName = settings.PlayerName.toStdString();
    menuShown_ = false;
    ShowMenuButtons(false);
    art_.ChooseCardBack(QDate::currentDate());
    quitAction_->setEnabled(true);
    NewDeal(table_, 0);
    update();
}

void TForm1::ShowMenuButtons(bool visible) {
    newPlayerButton_->setVisible(visible);
    exitButton_->setVisible(visible);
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
}

// Qt's own words (Yes, No, Cancel in message boxes) follow the language too.
void TForm1::ApplyQtTranslation() {
    static const char* const QtCodes[LanguageCountOfTable] = {"en", "ru", "de", "fr", "es",
                                                              "zh_CN", "it", "cs", "ja", "ko"};
    const int language = CurrentSettings().Language;
    if (qtTranslator_) {
        QApplication::removeTranslator(qtTranslator_.get());
        qtTranslator_.reset();
    }
    if (language <= 0 || language >= LanguageCountOfTable) return;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + QString::fromLatin1(QtCodes[language]),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator.get());
        qtTranslator_ = std::move(translator);
    }
}

void TForm1::ApplyLanguage() {
    ApplyQtTranslation();
    setWindowTitle(QStringLiteral("Vardle"));
    newPlayerButton_->setText(UiText(NewPlayerRow));
    exitButton_->setText(UiText(ExitRow));
    for (QAction* action : popupMenu_->actions())
        if (action->data().isValid()) action->setText(UiText(action->data().toInt()));
    button7_->setText(CaptionText(captions_[0]));
    button8_->setText(CaptionText(captions_[1]));
    if (TableShown()) {
        DrawDealPanel();
        for (int s = 1; s <= 4; ++s) SayName(s);
    }
}

void TForm1::ApplyWindowSize(int windowSizeMode) {
    Settings& settings = CurrentSettings();
    settings.WindowSizeMode = static_cast<Small>(windowSizeMode);
    QSize fullScreen(760, 500);
    if (windowSizeMode == 2 && screen()) fullScreen = screen()->size();
    art_.ApplyWindowSize(ArtSelectionFrom(settings), fullScreen);
    StoreArtSelection(art_.Selection(), settings);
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

void TForm1::LayoutElements() {
    layout_ = LayoutTable(art_, IsLanGame(table_.g));
    for (int s = 1; s <= 4; ++s) {
        imageCards_[s]->Place(layout_.hand[s]);
        imageTab_[s]->Place(layout_.plate[s]);
        imageSay_[s]->Place(layout_.say[s]);
    }
    imageKoloda_->Place(layout_.deck);
    imageStol_->Place(layout_.trickArea);
    imageKon_->Place(layout_.panel);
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
    const int w = art_.Scaled(220), h = art_.Scaled(45);
    const int x = (art_.ClientSize().width() - w) / 2;
    const int y = art_.ClientSize().height() / 2;
    newPlayerButton_->setGeometry(x, y - h - art_.Scaled(10), w, h);
    exitButton_->setGeometry(x, y + art_.Scaled(10), w, h);
    newPlayerButton_->setFont(fonts.menuButton);
    exitButton_->setFont(fonts.menuButton);
    if (TableShown()) {
        for (int s = 1; s <= 4; ++s) {
            DrawHand(s, s == 4 ? !table_.g.DarkDeal || table_.g.DealStarted == 2 : false);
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

void TForm1::paintEvent(QPaintEvent*) {
    if (!firstPaintDone_) QTimer::singleShot(0, this, &TForm1::FirstPaint);
    QPainter p(this);
    const QImage& background = art_.TableBackground();
    if (!introShown_ && !background.isNull())
        p.drawImage(0, 0, background);
    else
        p.fillRect(rect(), introShown_ ? QColor(0, 100, 0) : art_.TableColour());
    if (introShown_ || menuShown_) {
        QFont title(ResolveFontFace(QStringLiteral("Comic Sans MS")));
        title.setPixelSize(art_.Scaled(introShown_ ? 72 : 48));
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(255, 215, 0));
        const int top = introShown_ ? height() / 3 : art_.Scaled(40);
        p.drawText(QRect(0, top, width(), art_.Scaled(90)), Qt::AlignCenter, QStringLiteral("Vardle"));
        if (introShown_) {
            QFont version = title;
            version.setPixelSize(art_.Scaled(20));
            p.setFont(version);
            p.setPen(Qt::white);
            p.drawText(QRect(0, top + art_.Scaled(100), width(), art_.Scaled(30)), Qt::AlignCenter,
                       QString::fromLatin1(VersionText));
        }
    }
}

void TForm1::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer1_.timerId()) Timer1Timer();
}

void TForm1::Timer1Timer() {
    if (busy_ || !TableShown()) return;
    Busy busy(*this);
    if (TimerTick(table_)) AfterStep();
}

void TForm1::AfterStep() {
    if (!TableShown()) return;
    for (int s = 1; s <= 4; ++s) PaintPlate(s, false);
}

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

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Over the own hand, the table centre and the deck a right-click speaks a card instead.
    QWidget* under = childAt(event->pos());
    if (under == imageCards_[4] || under == imageStol_ || under == imageKoloda_) return;
    if (!introShown_) popupMenu_->popup(event->globalPos());
}

bool TForm1::AskLeaving(int questionRow, const QString& separator) {
    PlayWave("WOpenFo", false);
    Busy busy(*this);
    return prompts_.askYesNo(DisplayText(UiText(questionRow) + separator + UiText(DataLostRow)));
}

bool TForm1::QuitClick() {
    if (introShown_ || menuShown_ || busy_) return false;
    if (!AskLeaving(LeaveToMenuRow, QStringLiteral("\n\r"))) return false;
    ShowMainMenu();
    return true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (TableShown() && (busy_ || !AskLeaving(LeaveGameRow, QStringLiteral(" ")))) {
        event->ignore();
        return;
    }
    timer1_.stop();
    SaveSettingsOnClose();
    event->accept();
}

void TForm1::SaveSettingsOnClose() {
    if (!SaveOptions()) prompts_.attention(UiText(CantSaveOptionsRow), QString());
}

// --- The person's input ------------------------------------------------------------------------------

void TForm1::Button7Click() {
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
    if (slot == 0 || button != Qt::LeftButton) return;  // spoken card names come with the voices
    Busy busy(*this);
    const GameState& g = table_.g;
    const bool choosing = (g.Phase == 54 || g.Phase == 64 || g.Phase == 84) && g.DealStarted == 2;
    if (choosing && CurrentSettings().SaluteCards) PlaySalute();
    const HandClick click = ClickOwnCard(table_, slot);
    if (click == HandClick::Marked || click == HandClick::Released) {
        MarkCard(imageCards_[4]->Picture(), art_, 4, slot, g.HandCount[4], g);
        imageCards_[4]->Refresh();
    }
    if (click == HandClick::Played) AfterStep();
}

void TForm1::ImageCards4MouseMove(QPoint position) {
    const GameState& g = table_.g;
    const int slot = HandCardAt(4, position.x());
    bool pointing = false;
    if (slot && g.DealStarted == 2 && g.GameOn) {
        if (g.Phase == 54 && g.Bid[4] != BidNone) pointing = true;
        if (g.Phase == 84 && g.Bid[4] != BidNone) pointing = g.TrickStep == 1 || CheckFollow(g, slot) == 0;
    }
    imageCards_[4]->setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm1::ImageKonMouseEnter() {
    const GameState& g = table_.g;
    if (!TableShown()) return;
    const int inCycle = g.Kon % LocalCycle == 0 ? LocalCycle : g.Kon % LocalCycle;
    const int inSession = g.Kon % ShortCycle == 0 ? ShortCycle : g.Kon % ShortCycle;
    const QString cycleLine = UiText(RoundInCycleRow) + " " + QString::number(inCycle) + " / 300";
    const QString sessionLine = UiText(RoundInSessionRow) + " " + QString::number(inSession) + " / 30";
    QStringList lines{UiText(GeneralNumberRow) + " " + QString::number(g.Kon)};
    if (IsTournament(g)) {
        lines << sessionLine;
    } else {
        lines << cycleLine;
        if (g.PlayerSlot == SlotAccount || IsLanGame(g)) lines << sessionLine;
    }
    const QString text = "<b>" + UiText(CurrentGameRow).toHtmlEscaped() + "</b><br>" + lines.join("<br>").toHtmlEscaped();
    QToolTip::showText(imageKon_->mapToGlobal(QPoint(imageKon_->width() / 2, imageKon_->height())), text, imageKon_,
                       QRect(), 5000);
}

// --- What the rules show -----------------------------------------------------------------------------

void TForm1::DrawHand(int seat, bool faceUp) {
    ElementImage* element = imageCards_[seat];
    vardle::DrawHand(element->Picture(), element->pos(), art_, table_.g, seat, faceUp, false);
    const GameState& g = table_.g;
    if (seat == 4 && (g.Phase == 54 || g.Phase == 64))
        for (int i = 1; i <= 3; ++i)
            if (g.Selected[i]) MarkCard(element->Picture(), art_, 4, g.Selected[i], g.HandCount[4], g);
    element->Refresh();
}

void TForm1::DrawDeck() {
    vardle::DrawDeck(imageKoloda_->Picture(), imageKoloda_->pos(), art_, table_.g);
    imageKoloda_->Refresh();
}

void TForm1::DrawDealPanel() {
    const GameState& g = table_.g;
    vardle::DrawDealPanel(imageKon_->Picture(), imageKon_->pos(), art_, fonts_, g, g.Kon - g.KonAtOpen,
                          CurrentSettings().Language);
    imageKon_->Refresh();
}

void TForm1::PaintPlate(int seat, bool full) {
    const GameState& g = table_.g;
    const bool declarer = declarerShown_ && seat == g.Declarer;
    const bool opponent = IsOpponentBid(g.Bid[seat]) && (g.DeclarationsSettled || g.Bid[seat] == BidFive);
    const int star = declarer ? StarRed : opponent ? StarYellow : StarNone;
    const bool inPlay = (g.Phase >= 81 && g.Phase <= 90) || (g.Phase == 91 && declarerShown_);
    const int tricks = inPlay && g.Bid[seat] != BidNone ? g.Tricks[seat] : PlateErase;
    const int score = seat == 4 ? g.TotalScore : g.Score[seat];
    ElementImage* element = imageTab_[seat];
    DrawSeatPlate(element->Picture(), element->pos(), art_, fonts_, seat,
                  SeatActs(g, seat) ? PlatePointerOn : PlatePointerOff, full, tricks, score, star);
    element->Refresh();
}

void TForm1::DrawSeatPlates() {
    for (int s = 1; s <= 4; ++s) PaintPlate(s, true);
}

void TForm1::Say(int seat, Text text, SayColour colour) {
    if (colour == SayColour::Red) declarerShown_ = true;
    ElementImage* element = imageSay_[seat];
    vardle::Say(element->Picture(), element->pos(), art_, fonts_, CaptionText(text), ColourLetter(colour));
    element->Refresh();
}

void TForm1::SayName(int seat) {
    ElementImage* element = imageSay_[seat];
    vardle::Say(element->Picture(), element->pos(), art_, fonts_,
                QString::fromStdString(table_.g.SeatName[seat]), 'y');
    element->Refresh();
}

void TForm1::PaintTrick() {
    const GameState& g = table_.g;
    Card cards[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
    int first = g.Leader;
    if (g.Phase == 85 || g.Phase == 90) {
        first = g.LastTrickLeader;
        for (int i = 1; i <= 4; ++i) cards[SeatAfter(first, i - 1)] = g.LastTrick[i];
    } else if (g.Phase >= 81 && g.Phase <= 84) {
        // Cards not yet played are empty; the card just played is already in its place.
        for (int i = 1; i <= 4; ++i) cards[SeatAfter(first, i - 1)] = g.TrickCard[i];
    }
    DrawTrickArea(imageStol_->Picture(), imageStol_->pos(), art_, cards, first);
    imageStol_->Refresh();
}

void TForm1::CardToTable(int, Card, int) { PaintTrick(); }

void TForm1::CollectTrick(int, int, int) {
    const Card none[5] = {EmptyCard, EmptyCard, EmptyCard, EmptyCard, EmptyCard};
    DrawTrickArea(imageStol_->Picture(), imageStol_->pos(), art_, none, 1);
    imageStol_->Refresh();
}

void TForm1::Pause(int milliseconds) {
    Busy busy(*this);
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::Inform(Notice notice) {
    Busy busy(*this);
    prompts_.inform(DisplayText(NoticeText(notice)));
}

bool TForm1::Ask(Question question) {
    Busy busy(*this);
    return prompts_.askYesNo(DisplayText(QuestionText(question)));
}

Byte TForm1::ChooseTrump() {
    Busy busy(*this);
    return prompts_.chooseTrump();
}

void TForm1::SetButton(Button which, Text caption, bool enabled) {
    TQelCardsButton* button = which == Button::Action ? button7_ : button8_;
    captions_[which == Button::Action ? 0 : 1] = caption;
    button->setText(CaptionText(caption));
    button->setEnabled(enabled);
}

void TForm1::EnableButton(Button which, bool enabled) {
    (which == Button::Action ? button7_ : button8_)->setEnabled(enabled);
}

void TForm1::SetTimer(bool on, int intervalMs) {
    timerInterval_ = intervalMs;
    if (on)
        timer1_.start(intervalMs, this);
    else
        timer1_.stop();
}

void TForm1::DealShown() {
    declarerShown_ = false;
    ShowTableElements(true);
    PaintTrick();
    DrawSeatPlates();
    DrawDealPanel();
}

void TForm1::GameEnded(std::int32_t, std::int32_t) {
    // The end-of-game records (rating, history, club line, ranks screen) join here when they exist.
    ShowMainMenu();
}

}  // namespace vardle
