// The options dialog: its pages and controls, their captions, and how they show the settings.
#include "records/windows/options_dialog.h"

#include "extras/language.h"
#include "game/cards.h"
#include "platform/window_services.h"
#include "platform/window_services.h"
#include "records/windows/options_dialog_heading.h"
#include "records/windows/options_dialog_tables.h"
#include "records/windows/presentation.h"
#include "records/settings.h"
#include "records/text_cipher.h"
#include "render/card_art.h"
#include "render/cards_button.h"
#include "render/cursors.h"
#include "render/table_painter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QUrl>
#include <QLineEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vardle {

// The smallest main window's width: the dialog fits inside it.
constexpr int SmallWindowWidth = 760;

namespace {

int rememberedPage = TFormOptions::PageGeneral;

QComboBox* NewList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setIconSize(QSize(14, 12));
    list->setMaxVisibleItems(16);
    return list;
}

void RenameRows(QComboBox* list, const int* rows, int count) {
    for (int i = 0; i < count && i < list->count(); ++i) list->setItemText(i, UiText(rows[i]));
}

QGroupBox* NewGroup(QWidget* parent, QLayout* inside) {
    auto* group = new QGroupBox(parent);
    group->setLayout(inside);
    return group;
}

void SelectQuietly(QComboBox* list, int item) {
    const QSignalBlocker hold(list);
    list->setCurrentIndex(item);
}

void CheckQuietly(QAbstractButton* box, bool on) {
    const QSignalBlocker hold(box);
    box->setChecked(on);
}

void SetQuietly(QSpinBox* box, int value) {
    const QSignalBlocker hold(box);
    box->setValue(value);
}

}  // namespace

int TFormOptions::RememberedPage() { return rememberedPage; }
void TFormOptions::SetRememberedPage(int page) { rememberedPage = page; }

TFormOptions::TFormOptions(QWidget* parent) : QDialog(parent), previewArt_(std::make_unique<CardArt>()) {
    setObjectName(QStringLiteral("FormOptions"));
    setModal(true);
    previewArt_->libraryPictures = [](const QString& library, const QString& resource, QImage& image) {
        return HeldLibraryPicture(library, resource, image);
    };
    previewArt_->notice = [](const QString&) {};  // the main window has already told the player

    // Without the heading picture the decorated designs cannot be drawn.
    QImage heading;
    if (!GraphicsPicture(QStringLiteral("GFormOpt"), heading)) {
        CurrentSettings().AuxDesignPurple = 0;
        CurrentSettings().AuxDesignGray = 2;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    heading_ = new OptionsHeading(this);
    layout->addWidget(heading_);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(BuildGeneralPage(), QString());
    pages_->addTab(BuildCardsPage(), QString());
    pages_->addTab(BuildDecksPage(), QString());
    pages_->addTab(BuildGamePage(), QString());
    pages_->addTab(BuildFontsPage(), QString());
    pages_->addTab(BuildBackgroundPage(), QString());
    pages_->addTab(BuildSaveGamesPage(), QString());
    pages_->addTab(BuildDllPage(), QString());
    pages_->addTab(BuildDesignPage(), QString());
    pages_->tabBar()->setExpanding(false);
    pages_->setUsesScrollButtons(false);
    auto* pagesRow = new QHBoxLayout;
    pagesRow->setContentsMargins(8, 4, 8, 0);
    pagesRow->addWidget(pages_);
    layout->addLayout(pagesRow);

    okButton_ = NewButton(QStringLiteral("Ok"), this);
    okButton_->setObjectName(QStringLiteral("ButtonOk"));
    okButton_->setDefault(true);
    okButton_->setMinimumWidth(110);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addStretch();
    bottom->addWidget(okButton_);
    layout->addLayout(bottom);

    FillWindowSizes();
    Retranslate();
    ShowSettings();
    ConnectControls();
}

TFormOptions::~TFormOptions() = default;

TQelCardsButton* TFormOptions::NewButton(const QString& caption, QWidget* parent) {
    auto* button = new TQelCardsButton(caption, parent);
    button->SetSmooth(true);
    return button;
}

TQelCardsButton* TFormOptions::NewDownloadButton(const QString& fileName, const QString& caption,
                                                 QWidget* parent) {
    TQelCardsButton* button = NewButton(caption, parent);
    button->setObjectName(QStringLiteral("Download_") + DownloadCaption(fileName));
    connect(button, &QPushButton::clicked, this, [this, fileName] { DownloadClick(fileName); });
    downloads_.emplace_back(button, fileName);
    return button;
}

QCheckBox* TFormOptions::NewFlagBox(std::uint8_t Settings::*field, const std::function<void()>& after,
                                    QWidget* parent) {
    auto* box = new QCheckBox(parent);
    connect(box, &QCheckBox::toggled, this, [this, field, after](bool on) {
        if (showingSettings_) return;
        CurrentSettings().*field = on ? 1 : 0;
        if (after) after();
    });
    return box;
}

void TFormOptions::ClubServerEdited() {
    const QString text = clubServerEdit_->text().trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (!web) {
        clubServerEdit_->setText(ClubServerUrl(CurrentSettings()));  // anything else keeps the stored one
        return;
    }
    if (text == ClubServerUrl(CurrentSettings())) return;
    CurrentSettings().ClubServerAddress = EncipherText(text);
    emit clubServerChanged();
}

QWidget* TFormOptions::BuildGeneralPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    languageList_ = NewList(page);
    languageList_->setObjectName(QStringLiteral("ComboLanguage"));
    for (int language = 0; language < LanguageCount; ++language)
        languageList_->addItem(QPixmap::fromImage(LanguageFlagImage(language)), LanguageListName(language));
    windowSizeList_ = NewList(page);
    windowSizeList_->setObjectName(QStringLiteral("ComboWindowSize"));
    multiplayerBox_ = NewFlagBox(&Settings::NetworkMode, [this] { emit networkModeChanged(); }, page);

    clubServerEdit_ = new QLineEdit(ClubServerUrl(CurrentSettings()), page);
    clubServerEdit_->setObjectName(QStringLiteral("EditClubServer"));
    clubServerEdit_->setMaxLength(200);
    clubServerEdit_->setToolTip(QStringLiteral("http://127.0.0.1:8066/directory"));
    connect(clubServerEdit_, &QLineEdit::editingFinished, this, &TFormOptions::ClubServerEdited);

    auto* left = new QVBoxLayout;
    left->addWidget(languageList_);
    left->addWidget(windowSizeList_);
    left->addSpacing(12);
    left->addWidget(multiplayerBox_);
    // The club server: where the account, the World Top Ten and the club's figures are asked.
    left->addWidget(new QLabel(QStringLiteral("Club server:"), page));
    left->addWidget(clubServerEdit_);
    left->addStretch();
    grid->addLayout(left, 0, 0);

    auto* media = new QVBoxLayout;
    soundBox_ = NewFlagBox(&Settings::SoundOn, [this] { emit soundChanged(); }, page);
    musicBox_ = NewFlagBox(&Settings::MusicOn, [this] { emit musicChanged(); }, page);
    animationBox_ = NewFlagBox(&Settings::GifAnimationOn, [this] { AnimationBoxClick(); }, page);
    flyBox_ = NewFlagBox(&Settings::AnimateCards, [this] { emit flightChanged(); }, page);
    redCursorBox_ = NewFlagBox(&Settings::RedCursor, [this] { RedCursorBoxClick(); }, page);
    newButtonsBox_ = NewFlagBox(&Settings::NewButtons, [this] { NewButtonsBoxClick(); }, page);
    for (QCheckBox* box : {soundBox_, musicBox_, animationBox_, flyBox_, redCursorBox_, newButtonsBox_})
        media->addWidget(box);
    speedButton_ = NewButton(QString(), page);
    passportButton_ = NewButton(QString(), page);
    connect(speedButton_, &QPushButton::clicked, this, &TFormOptions::SpeedButtonClick);
    connect(passportButton_, &QPushButton::clicked, this, [this] {
        emit passportRequested();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(speedButton_);
    buttons->addWidget(passportButton_);
    media->addLayout(buttons);
    multimediaGroup_ = NewGroup(page, media);
    grid->addWidget(multimediaGroup_, 0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TFormOptions::BuildCardsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    faceList_ = NewList(page);
    faceList_->setObjectName(QStringLiteral("ComboFaces"));
    for (int style = 0; style < FaceStyleCount; ++style)
        faceList_->addItem(QPixmap::fromImage(LanguageFlagImage(FaceStyleFlagLanguage(style))), QString());
    preview_ = new QLabel(page);
    preview_->setObjectName(QStringLiteral("ImagePreview"));
    preview_->setFixedSize(PreviewSize);
    auto* downloads = new QHBoxLayout;
    for (const char* file : {"QelCards06A.dll", "QelCards06B.dll", "QelCards06C.dll"}) {
        const QString name = QLatin1String(file);
        downloads->addWidget(NewDownloadButton(name, name.mid(8, 3), page));
    }
    downloads->addStretch();
    column->addWidget(faceList_, 0, Qt::AlignLeft);
    column->addWidget(preview_, 0, Qt::AlignLeft);
    column->addLayout(downloads);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildDecksPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    backList_ = NewList(page);
    backList_->setObjectName(QStringLiteral("ComboBacks"));
    for (int row : BackStyleRows) backList_->addItem(UiText(row));
    auto* modes = new QVBoxLayout;
    auto* group = new QButtonGroup(page);
    for (int item = 0; item < 3; ++item) {
        backMode_[item] = new QRadioButton(page);
        group->addButton(backMode_[item], item);
        modes->addWidget(backMode_[item]);
    }
    connect(group, &QButtonGroup::idClicked, this, &TFormOptions::BackModeClick);
    backModeGroup_ = NewGroup(page, modes);
    column->addWidget(backList_, 0, Qt::AlignLeft);
    column->addWidget(backModeGroup_);
    column->addWidget(NewDownloadButton(QStringLiteral("QelCards06B.dll"), QStringLiteral("QelCards06B"), page), 0,
                      Qt::AlignLeft);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildGamePage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    static constexpr std::uint8_t Settings::*fields[4] = {&Settings::ClosedTrump, &Settings::PlayAllSingleBank,
                                                           &Settings::GuardCasual, &Settings::ShowCardsAtEnd};
    auto* mainRules = new QVBoxLayout;
    auto* minorRules = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        gameBoxes_[i] = NewFlagBox(fields[i], [this] { emit gameOptionsChanged(); }, page);
        (i < 2 ? mainRules : minorRules)->addWidget(gameBoxes_[i]);
    }
    mainRulesGroup_ = NewGroup(page, mainRules);
    minorRulesGroup_ = NewGroup(page, minorRules);
    column->addWidget(mainRulesGroup_);
    column->addWidget(minorRulesGroup_);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildFontsPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    fontSlotList_ = NewList(page);
    fontSlotList_->addItems({QString(), QString(), QString(), QString()});
    fontFaceList_ = NewList(page);
    fontFaceList_->setObjectName(QStringLiteral("ComboFontFace"));
    fontFaceList_->addItems(QFontDatabase::families());
    fontScaleLabel_ = new QLabel(page);
    fontScaleBox_ = new QSpinBox(page);
    fontScaleBox_->setRange(FontScaleMin, FontScaleMax);
    fontDefaultButton_ = NewButton(QString(), page);
    fontNote_ = new QLabel(page);
    fontNote_->setWordWrap(true);
    fontNote_->setMinimumWidth(300);
    QFont bold = fontNote_->font();
    bold.setBold(true);
    fontNote_->setFont(bold);
    fontNote_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0)"));
    grid->addWidget(fontSlotList_, 0, 0, 1, 2);
    grid->addWidget(fontFaceList_, 1, 0, 1, 2);
    grid->addWidget(fontScaleLabel_, 2, 0);
    grid->addWidget(fontScaleBox_, 3, 0);
    grid->addWidget(fontDefaultButton_, 3, 1, Qt::AlignLeft);
    grid->addWidget(fontNote_, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TFormOptions::BuildBackgroundPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    backgroundList_ = NewList(page);
    backgroundList_->setObjectName(QStringLiteral("ComboBackground"));
    for (int row : BackgroundRows) backgroundList_->addItem(UiText(row));
    tintList_ = NewList(page);
    tintList_->setObjectName(QStringLiteral("ComboTint"));
    for (int row : TintRows) tintList_->addItem(UiText(row));
    auto* lists = new QVBoxLayout;
    lists->addWidget(backgroundList_, 0, Qt::AlignLeft);
    lists->addWidget(tintList_, 0, Qt::AlignLeft);
    backgroundGroup_ = NewGroup(page, lists);
    column->addWidget(backgroundGroup_);
    column->addWidget(NewDownloadButton(QStringLiteral("QelBackG03.dll"), QStringLiteral("QelBackG03"), page), 0,
                      Qt::AlignLeft);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildSaveGamesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* inside = new QVBoxLayout;
    gifRecordBox_ = new QCheckBox(page);
    gifSourceList_ = NewList(page);
    gifSourceList_->addItems({QString(), QString()});
    gifDelayLabel_ = new QLabel(page);
    gifDelayBox_ = new QSpinBox(page);
    gifDelayBox_->setRange(GifDelayMin, GifDelayMax);
    inside->addWidget(gifRecordBox_);
    inside->addWidget(gifSourceList_, 0, Qt::AlignLeft);
    inside->addWidget(gifDelayLabel_);
    inside->addWidget(gifDelayBox_, 0, Qt::AlignLeft);
    saveGamesGroup_ = NewGroup(page, inside);
    column->addWidget(saveGamesGroup_);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildDllPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    const auto& files = DownloadFiles();
    for (int i = 0; i < int(files.size()); ++i)
        grid->addWidget(NewDownloadButton(files[i], DownloadCaption(files[i]), page), i / 3, i % 3);
    auto* sources = new QVBoxLayout;
    auto* group = new QButtonGroup(page);
    for (int item = 0; item < 2; ++item) {
        radioList_[item] = new QRadioButton(page);
        group->addButton(radioList_[item], item);
        sources->addWidget(radioList_[item]);
    }
    connect(group, &QButtonGroup::idClicked, this, &TFormOptions::RadioListClick);
    radioListGroup_ = NewGroup(page, sources);
    column->addLayout(grid);
    column->addWidget(radioListGroup_);
    column->addStretch();
    return page;
}

QWidget* TFormOptions::BuildDesignPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    auto groupWithList = [page](QComboBox*& list) {
        list = NewList(page);
        auto* inside = new QVBoxLayout;
        inside->addWidget(list);
        return NewGroup(page, inside);
    };
    menuDesignGroup_ = groupWithList(menuDesignList_);
    tableDesignGroup_ = groupWithList(tableDesignList_);
    auxDesignGroup_ = groupWithList(auxDesignList_);
    menuDesignList_->addItems({QString(), QString()});
    tableDesignList_->addItems({QString(), QString()});
    auxDesignList_->addItems({QString(), QString(), QString(), QString()});
    saluteButtonsBox_ = NewFlagBox(&Settings::SaluteButtons, nullptr, page);
    saluteCardsBox_ = NewFlagBox(&Settings::SaluteCards, nullptr, page);
    auto* salute = new QVBoxLayout;
    salute->addWidget(saluteButtonsBox_);
    salute->addWidget(saluteCardsBox_);
    saluteGroup_ = NewGroup(page, salute);
    grid->addWidget(menuDesignGroup_, 0, 0);
    grid->addWidget(tableDesignGroup_, 1, 0);
    grid->addWidget(auxDesignGroup_, 2, 0);
    grid->addWidget(saluteGroup_, 0, 1, 2, 1, Qt::AlignTop);
    grid->addWidget(NewDownloadButton(GraphicsLibrary, GraphicsLibrary, page), 2, 1,
                    Qt::AlignLeft | Qt::AlignBottom);
    grid->setRowStretch(3, 1);
    return page;
}

void TFormOptions::ConnectControls() {
    using Index = void (QComboBox::*)(int);
    const Index changed = &QComboBox::currentIndexChanged;
    connect(languageList_, changed, this, &TFormOptions::LanguageListChange);
    connect(windowSizeList_, changed, this, &TFormOptions::WindowSizeListChange);
    connect(faceList_, changed, this, &TFormOptions::FaceListChange);
    connect(backList_, changed, this, &TFormOptions::BackListChange);
    connect(fontSlotList_, changed, this, &TFormOptions::FontSlotListChange);
    connect(fontFaceList_, changed, this, &TFormOptions::FontFaceListChange);
    connect(fontScaleBox_, &QSpinBox::valueChanged, this, &TFormOptions::FontScaleBoxChange);
    connect(fontDefaultButton_, &QPushButton::clicked, this, &TFormOptions::FontDefaultButtonClick);
    connect(backgroundList_, changed, this, &TFormOptions::BackgroundListChange);
    connect(tintList_, changed, this, &TFormOptions::TintListChange);
    connect(gifRecordBox_, &QCheckBox::clicked, this, &TFormOptions::GifRecordBoxClick);
    connect(gifSourceList_, changed, this, &TFormOptions::GifSourceListChange);
    connect(gifDelayBox_, &QSpinBox::valueChanged, this, &TFormOptions::GifDelayBoxChange);
    connect(menuDesignList_, changed, this, &TFormOptions::MenuDesignListChange);
    connect(tableDesignList_, changed, this, &TFormOptions::TableDesignListChange);
    connect(auxDesignList_, changed, this, &TFormOptions::AuxDesignListChange);
}

void TFormOptions::Retranslate() {
    setWindowTitle(UiText(RowOptions));
    heading_->SetTitle(UiText(RowOptions));
    static constexpr int pageRows[PageCount] = {30, 38, 39, 516, 40, 362, 292, 0, 382};
    for (int page = 0; page < PageCount; ++page)
        pages_->setTabText(page, page == PageDll ? QStringLiteral("DLL") : UiText(pageRows[page]));

    multimediaGroup_->setTitle(UiText(RowMultimedia));
    soundBox_->setText(UiText(RowSound));
    musicBox_->setText(UiText(RowMusic));
    animationBox_->setText(UiText(RowGifAnimation));
    flyBox_->setText(UiText(RowFlyCards));
    redCursorBox_->setText(UiText(RowRedCursor));
    newButtonsBox_->setText(UiText(RowNewButtons));
    passportButton_->setText(UiText(RowPassport));
    multiplayerBox_->setText(UiText(RowMultiplayer));
    ShowSpeedCaption();
    for (int item = 0; item < windowSizeList_->count(); ++item)
        windowSizeList_->setItemText(item, UiText(WindowSizeRow(windowSizeList_->itemData(item).toInt())));

    for (int style = 0; style < FaceStyleCount; ++style) faceList_->setItemText(style, UiText(FirstFaceRow + style));
    RenameRows(backList_, BackStyleRows, BackStyleCount);
    backModeGroup_->setTitle(UiText(RowBackModification));
    for (int item = 0; item < 3; ++item) backMode_[item]->setText(UiText(RowFirstBackMode + item));

    mainRulesGroup_->setTitle(UiText(RowMainRules));
    minorRulesGroup_->setTitle(UiText(RowMinorRules));
    static constexpr int gameRows[4] = {521, 522, 523, 835};
    for (int i = 0; i < 4; ++i) gameBoxes_[i]->setText(UiText(gameRows[i]));

    fontSlotList_->setItemText(0, UiText(RowLargeFont));
    fontSlotList_->setItemText(1, UiText(RowSmallFont));
    fontSlotList_->setItemText(2, UiText(RowSpecialFont) + QStringLiteral(" 1"));
    fontSlotList_->setItemText(3, UiText(RowSpecialFont) + QStringLiteral(" 2"));
    fontScaleLabel_->setText(UiText(RowFontScale));
    fontDefaultButton_->setText(UiText(RowFontDefault));
    fontNote_->setText(DisplayText(UiText(RowFontNote)));

    backgroundGroup_->setTitle(UiText(RowBackground));
    RenameRows(backgroundList_, BackgroundRows, BackgroundCount);
    RenameRows(tintList_, TintRows, TintCount);

    saveGamesGroup_->setTitle(UiText(RowSaveGames));
    gifRecordBox_->setText(UiText(RowSaveAsGifs));
    gifSourceList_->setItemText(0, UiText(RowSaveMainWindow));
    gifSourceList_->setItemText(1, UiText(RowSaveScreen));
    gifDelayLabel_->setText(UiText(RowFrameDelay));

    radioListGroup_->setTitle(UiText(RowRadioList));
    radioList_[0]->setText(UiText(RowRadioFromServer));
    radioList_[1]->setText(UiText(RowRadioFromDisk));

    menuDesignGroup_->setTitle(UiText(RowMenuDesign));
    tableDesignGroup_->setTitle(UiText(RowTableDesign));
    auxDesignGroup_->setTitle(UiText(RowAuxDesign));
    RenameRows(menuDesignList_, DesignRows, 2);
    RenameRows(tableDesignList_, DesignRows, 2);
    RenameRows(auxDesignList_, AuxDesignRows, 4);
    saluteGroup_->setTitle(UiText(RowSalute));
    saluteButtonsBox_->setText(UiText(RowSaluteButtons));
    saluteCardsBox_->setText(UiText(RowSaluteCards));

    for (auto& [button, file] : downloads_) button->setToolTip(UiText(RowDownload) + QStringLiteral(": ") + file);
    ApplyDesign();  // the heading picture carries the language
    FitTabsToWindow();
    adjustSize();
    PlaceOverOwner();
}

void TFormOptions::PlaceOverOwner() {
    const QSize screen = Services().ScreenSize();
    setMaximumSize(screen);
    // The dialog takes the size its contents ask for now, smaller too (a shorter caption).
    const QSize size = sizeHint().expandedTo(minimumSizeHint()).boundedTo(screen);
    if (size != this->size()) resize(size);
    // move() places the window frame; the centring is of the inner areas.
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QPoint topLeft = geometry().topLeft();
    if (owner) {
        const QRect area = owner->geometry();
        topLeft = area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
    }
    topLeft.setX(std::clamp(topLeft.x(), frameOffset.x(), std::max(frameOffset.x(), screen.width() - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), frameOffset.y(), std::max(frameOffset.y(), screen.height() - size.height())));
    move(topLeft - frameOffset);
}

void TFormOptions::FillWindowSizes() {
    const QSignalBlocker hold(windowSizeList_);
    windowSizeList_->clear();
    const QSize screen = Services().ScreenSize();
    for (int mode : OfferedWindowSizes(screen)) {
        windowSizeList_->addItem(UiText(WindowSizeRow(mode)), mode);
        const QString hint = WindowSizeHint(mode);
        if (!hint.isEmpty()) windowSizeList_->setItemData(windowSizeList_->count() - 1, hint, Qt::ToolTipRole);
    }
}

void TFormOptions::ShowSettings() {
    showingSettings_ = true;
    const Settings& s = CurrentSettings();
    SelectQuietly(languageList_, s.Language);
    SelectQuietly(windowSizeList_, windowSizeList_->findData(int(s.WindowSizeMode)));
    CheckQuietly(soundBox_, s.SoundOn);
    CheckQuietly(musicBox_, s.MusicOn);
    CheckQuietly(animationBox_, s.GifAnimationOn);
    CheckQuietly(flyBox_, s.AnimateCards);
    CheckQuietly(redCursorBox_, s.RedCursor);
    CheckQuietly(newButtonsBox_, s.NewButtons);
    CheckQuietly(multiplayerBox_, s.NetworkMode);
    clubServerEdit_->setText(ClubServerUrl(s));
    ShowSpeedCaption();

    SelectQuietly(faceList_, s.CardFaceStyle);
    DrawPreview();
    SelectQuietly(backList_, s.CardBackStyle);
    ShowBackMode();

    const std::uint8_t options[4] = {s.ClosedTrump, s.PlayAllSingleBank, s.GuardCasual, s.ShowCardsAtEnd};
    for (int i = 0; i < 4; ++i) CheckQuietly(gameBoxes_[i], options[i]);
    ShowFontSlot();

    SelectQuietly(backgroundList_, s.TableBackground - 1);  // 0 (none) selects nothing
    SelectQuietly(tintList_, s.TableBackgroundTint);
    EnableBackgroundLists();

    CheckQuietly(gifRecordBox_, s.GifRecordOn);
    SelectQuietly(gifSourceList_, s.GifCaptureSource - 1);
    SetQuietly(gifDelayBox_, s.GifFrameDelay);
    EnableGifControls();

    CheckQuietly(radioList_[0], s.RadioListFromServer);
    CheckQuietly(radioList_[1], !s.RadioListFromServer);

    SelectQuietly(menuDesignList_, s.MainMenuDesign);
    SelectQuietly(tableDesignList_, s.TableDesign);
    SelectQuietly(auxDesignList_, AuxDesignItem(s.AuxDesignPurple, s.AuxDesignGray));
    CheckQuietly(saluteButtonsBox_, s.SaluteButtons);
    CheckQuietly(saluteCardsBox_, s.SaluteCards);
    showingSettings_ = false;

    EnableSaluteBoxes();
    RefreshDownloadButtons();
    ApplyCursors();
    ApplyButtonStyle();
    ApplyInterfaceFonts();
    heading_->SetAnimated(s.GifAnimationOn);
}

void TFormOptions::ShowSpeedCaption() {
    speedButton_->setText(UiText(RowSpeed) + QLatin1Char('=') + QString::number(CurrentSettings().FlightSpeed));
}

void TFormOptions::ShowBackMode() {
    const Settings& s = CurrentSettings();
    const bool random = IsRandomBackStyle(s.CardBackStyle);
    backMode_[0]->setEnabled(!random);
    backMode_[1]->setEnabled(!random);
    backMode_[2]->setEnabled(random);
    CheckQuietly(backMode_[random ? 2 : (s.BackChangeMode == 1 ? 1 : 0)], true);
}

void TFormOptions::ShowFontSlot() {
    const int slot = qMax(0, fontSlotList_->currentIndex());
    SelectQuietly(fontSlotList_, slot);
    const Settings& s = CurrentSettings();
    const QString& name = s.*FontNameFields[slot];
    int item = fontFaceList_->findText(name);
    if (item < 0) {  // a face not installed here is still the setting; show it as it is
        const QSignalBlocker hold(fontFaceList_);
        fontFaceList_->insertItem(0, name);
        item = 0;
    }
    SelectQuietly(fontFaceList_, item);
    SetQuietly(fontScaleBox_, s.*FontScaleFields[slot]);
}

void TFormOptions::DrawPreview() {
    const int style = CurrentSettings().CardFaceStyle;
    if (style == previewStyle_) return;
    previewStyle_ = style;
    ArtSelection selection;
    selection.CardFaceStyle = style;
    selection.TableBackground = 0;
    selection.Language = CurrentSettings().Language;
    previewArt_->ApplyWindowSize(selection);
    QImage picture(PreviewSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (int i = 0; i < 4; ++i) previewArt_->DrawCard(painter, PreviewCardX[i], 0, MakeCard(PreviewCardValues[i], i + 1));
    painter.end();
    preview_->setPixmap(QPixmap::fromImage(picture));
}

void TFormOptions::EnableBackgroundLists() {
    const Settings& s = CurrentSettings();
    const bool purpleEverywhere = s.MainMenuDesign == 1 && s.TableDesign == 1;
    backgroundList_->setEnabled(!purpleEverywhere);
    tintList_->setEnabled(!purpleEverywhere && s.TableBackground != 0);
}

void TFormOptions::EnableGifControls() {
    const Settings& s = CurrentSettings();
    gifRecordBox_->setEnabled(s.WindowSizeMode == 1);
    gifSourceList_->setEnabled(s.GifRecordOn);
    gifDelayBox_->setEnabled(s.GifRecordOn);
    gifDelayLabel_->setEnabled(s.GifRecordOn);
}

void TFormOptions::EnableSaluteBoxes() {
    const bool present = LibraryPresent(GraphicsLibrary);
    for (QCheckBox* box : {saluteButtonsBox_, saluteCardsBox_}) {
        box->setEnabled(present);
        if (!present) box->setChecked(false);  // clears the setting too
    }
}

void TFormOptions::RefreshDownloadButtons() {
    for (auto& [button, file] : downloads_) {
        const bool missing = !LibraryPresent(file);
        button->setEnabled(missing);
        button->SetKLightSB(missing ? 0 : 50);  // a library already here is drawn lighter
    }
}

void TFormOptions::ApplyDesign() {
    const Settings& s = CurrentSettings();
    const AuxDesign design{s.AuxDesignPurple, s.AuxDesignGray};
    heading_->SetDesign(design);
    QImage ribbon, languageHeading, cap;
    if (design.purple || design.gray == 3) {
        GraphicsPicture(QStringLiteral("GLenta280x090"), ribbon);
        GraphicsPicture(LanguageResourceName(QStringLiteral("GFormOpt"), s.Language), languageHeading);
    } else if (design.gray == 2) {
        GraphicsPicture(QStringLiteral("GCap300"), cap);
    }
    heading_->SetPictures(ribbon, languageHeading, cap);

    // The purple design frames the pages in black; the pages keep the system colours so that
    // their texts stay readable.
    QPalette palette = QApplication::palette();
    if (design.purple) palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    pages_->setPalette(QApplication::palette());
    for (TQelCardsButton* button : findChildren<TQelCardsButton*>()) {
        button->SetColorSB(design.purple ? DCards : DRed);
        button->SetFontColor(design.purple ? QColor(200, 175, 50) : QColor(255, 255, 255));
        button->SetColorMouse(QColor(255, 255, 0));
    }
    layout()->activate();  // the strip height follows the design
}

// The program's cursor table switches every window that uses it, this dialog among them.
void TFormOptions::ApplyCursors() {
    TProgramCursors& cursors = TProgramCursors::Instance();
    ApplyCursorSettings(CurrentSettings());
    cursors.Use(this, CursorRole::Arrow);
    for (TQelCardsButton* button : findChildren<TQelCardsButton*>()) cursors.Use(button, CursorRole::HandPoint);
}

void TFormOptions::ApplyButtonStyle() {
    const bool newStyle = CurrentSettings().NewButtons;
    for (TQelCardsButton* button : findChildren<TQelCardsButton*>()) {
        button->SetNata(newStyle);
        button->update();
    }
}

void TFormOptions::ApplyInterfaceFonts() {
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    okButton_->setFont(RoleFont(roles, FontRole::Decor, FontSize(18, FontRole::Decor, roles), true));
    const QFont small = RoleFont(roles, FontRole::Decor, FontSize(14, FontRole::Decor, roles));
    for (TQelCardsButton* button : findChildren<TQelCardsButton*>())
        if (button != okButton_) button->setFont(small);
    heading_->setFont(RoleFont(roles, FontRole::Decor, FontSize(24, FontRole::Decor, roles), true));
    FitTabsToWindow();
    layout()->activate();  // grow at once when the new fonts need more room
}

// The nine page captions of a long language (Russian) made the dialog wider than the smallest
// window: their font gives up a pixel at a time, a few at most, until the dialog fits that window
// (at every window size, so that the dialog looks the same at each).
void TFormOptions::FitTabsToWindow() {
    ensurePolished();  // the style decides the tab bar's room only once polished
    const FontRoles roles = FontRolesFrom(CurrentSettings());
    QFont font = RoleFont(roles, FontRole::Decor, FontSize(15, FontRole::Decor, roles));
    const int room = std::min(SmallWindowWidth, Services().ScreenSize().width());
    const int least = font.pixelSize() - 4;
    for (;;) {
        pages_->tabBar()->setFont(font);
        // The tab widget keeps its old size hint when only its captions change: measure afresh.
        pages_->updateGeometry();
        layout()->invalidate();
        layout()->activate();
        if (sizeHint().width() <= room || font.pixelSize() <= std::max(least, 9)) break;
        font.setPixelSize(font.pixelSize() - 1);
    }
}

// A picture counts only when the library opened and held it.
bool TFormOptions::GraphicsPicture(const QString& resource, QImage& image) const {
    return HeldLibraryPicture(GraphicsLibrary, resource, image);
}

bool TFormOptions::LibraryPresent(const QString& fileName) const { return Services().LibraryPresent(fileName); }

}  // namespace vardle
