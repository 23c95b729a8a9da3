#include "club/account_dialog.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "club/account_fields.h"
#include "club/club_http.h"
#include "club/club_pictures.h"
#include "club/club_session.h"
#include "club/country_chooser.h"
#include "club/passport_dialog.h"
#include "club/rated_game.h"
#include "club/user_file.h"
#include "club/world_top_ten.h"
#include "platform/window_services.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

enum Row : int {
    RowMyAccount = 196, RowMyResults = 197, RowLogin = 198, RowSignOut = 199, RowAccountTitle = 200, RowNick = 201, RowPassword = 202,
    RowCountry = 203, RowCity = 204, RowSex = 205, RowRegistration = 206, RowHidePassword = 207, RowPlayRated = 208,
    RowMembers = 209, RowCreated = 210, RowNickTaken = 211, RowNotCreated = 212, RowLoginFailed = 213,
    RowGamesTitle = 214, RowGame = 215, RowPlayer = 216, RowRating = 217, RowPlace = 218, RowPlayedGames = 219,
    RowBest = 220, RowTopTenTitle = 221, RowCreate = 222, RowSave = 223, RowDelete = 224, RowCycles = 225,
    RowCurrentDeal = 226, RowCurrentScore = 227, RowAboutMe = 251, RowPresident = 253, RowRefresh = 254,
    RowCopied = 255, RowLeaderTitle = 257, RowFirstInfoCaption = 258, RowBadPhoto = 272, RowUploadFailed = 273,
    RowVisible = 274, RowUpdateInfo = 275, RowRefreshPhoto = 276, RowMale = 174, RowFemale = 175,
};

const char* const GameName = "Vardle";
constexpr QSize PhotoSize(200, 250);

bool Good(FieldCheck check) { return check == FieldCheck::Cyrillic || check == FieldCheck::Valid; }

QString NoConnect() { return QString::fromLatin1(NoConnectText); }

// Leader lines from About on: the first five are copied, the rest opened as addresses.
constexpr int LeaderLineCount = 12;
constexpr int CopiedLines = 5;
QString TInfo14::*const LeaderOrder[LeaderLineCount] = {
    &TInfo14::About, &TInfo14::Telephone, &TInfo14::EMailO, &TInfo14::Skype,    &TInfo14::Telegram, &TInfo14::WebSite,
    &TInfo14::OK,    &TInfo14::VK,        &TInfo14::FaceBook, &TInfo14::Twitter, &TInfo14::Instagramm, &TInfo14::YouTube};

QString InfoText(const TInfo14& info) {
    QStringList lines;
    const auto& fields = InfoFields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const QString value = info.*fields[i].field;
        if (!value.isEmpty() && value != QLatin1String("#")) lines << UiText(RowFirstInfoCaption + i) + QStringLiteral(": ") + value;
    }
    return lines.join(u'\n');
}

QString ShownValue(const QString& value) { return value == QLatin1String("#") ? QString() : value; }

}  // namespace

// ---- TFAcc1 -------------------------------------------------------------------------------------

TFAcc1::TFAcc1(QWidget* parent, ClubSession& session, ClubHttp& http, bool ratedEntry)
    : QDialog(parent), session_(session), http_(http), ratedEntry_(ratedEntry) {
    setModal(true);
    setWindowTitle(UiText(RowMyAccount));
    ApplyAuxDesign(this);
    auto* heading = new ClubHeading(this);
    heading->SetTitle(UiText(RowMyAccount));
    pages_ = new QTabWidget(this);
    // Short tab names; each page carries its full title.
    const QList<std::pair<int, void (TFAcc1::*)(QWidget*)>> pages = {
        {RowMyAccount, &TFAcc1::BuildAccountPage}, {RowMyResults, &TFAcc1::BuildGamePage},
        {RowRating, &TFAcc1::BuildTopTenPage},     {RowAboutMe, &TFAcc1::BuildOwnPage},
        {RowPresident, &TFAcc1::BuildLeaderPage}};
    for (const auto& [row, build] : pages) {
        auto* page = new QWidget(pages_);
        (this->*build)(page);
        pages_->addTab(page, UiText(row));
    }
    TQelCardsButton* ok = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(pages_);
    layout->addLayout(OkButtonRow(this, ok));
    ReadOnOpening();
    ShowIdentity();
    save_->setEnabled(session_.accountState != LoggedOut && !session_.userFileSaved);
    delete_->setEnabled(session_.userFileSaved);
    building_ = false;
    Redraw();
}

void TFAcc1::BuildAccountPage(QWidget* page) {
    nick_ = new QLineEdit(page);
    nick_->setObjectName(QStringLiteral("Nick"));
    pw_ = new QLineEdit(page);
    pw_->setObjectName(QStringLiteral("Password"));
    city_ = new QLineEdit(page);
    city_->setObjectName(QStringLiteral("City"));
    email_ = new QLineEdit(page);
    email_->setObjectName(QStringLiteral("EMail"));
    const QList<std::pair<QLineEdit*, AccountField>> edits = {
        {nick_, AccountField::Nick}, {pw_, AccountField::Password}, {city_, AccountField::City}, {email_, AccountField::EMail}};
    for (const auto& [edit, kind] : edits) {
        edit->setMaxLength(FieldLimit(kind));
        FilterTyping(edit, kind);
        connect(edit, &QLineEdit::textChanged, this, &TFAcc1::Recheck);
        lamps_.append(new QLabel(page));
    }
    connect(nick_, &QLineEdit::textEdited, this, [this] {
        if (!building_) save_->setEnabled(true);
    });
    country_ = new CountryChooser(page);
    countryName_ = new QLineEdit(page);
    countryName_->setReadOnly(true);
    connect(country_, &CountryChooser::CodeChanged, this, [this] { countryName_->setText(country_->ShortName()); });
    sex_ = new QComboBox(page);
    sex_->addItem(QIcon(FacePicture(QStringLiteral("M"))), UiText(RowMale));
    sex_->addItem(QIcon(FacePicture(QStringLiteral("W"))), UiText(RowFemale));
    dateR_ = ClubLabel(page, QString(), 14);
    hidePw_ = new QCheckBox(UiText(RowHidePassword), page);
    hidePw_->setChecked(true);
    pw_->setEchoMode(QLineEdit::Password);
    pw_->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));  // masked with "#"
    connect(hidePw_, &QCheckBox::toggled, this, [this](bool on) { pw_->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); });
    rated_ = new QCheckBox(UiText(RowPlayRated), page);
    connect(rated_, &QCheckBox::toggled, this, [this](bool on) {
        if (building_ || session_.accountState == LoggedOut) return;
        session_.accountState = on ? PlayingRated : LoggedIn;
        Redraw();
    });
    create_ = ClubButton(UiText(RowCreate), page);
    login_ = ClubButton(UiText(RowLogin), page);
    save_ = ClubButton(UiText(RowSave), page);
    delete_ = ClubButton(UiText(RowDelete), page);
    connect(create_, &QPushButton::clicked, this, &TFAcc1::CreateClick);
    connect(login_, &QPushButton::clicked, this, &TFAcc1::LoginClick);
    connect(save_, &QPushButton::clicked, this, &TFAcc1::SaveClick);
    connect(delete_, &QPushButton::clicked, this, &TFAcc1::DeleteClick);
    members_ = ClubLabel(page, QString(), 14, true);

    auto* grid = new QGridLayout(page);
    grid->addWidget(ClubLabel(page, UiText(RowAccountTitle), 16, true), 0, 0, 1, 3);
    const QList<std::tuple<QString, QWidget*, QLabel*>> lines = {
        {UiText(RowNick), nick_, lamps_[0]},       {UiText(RowPassword), pw_, lamps_[1]},
        {UiText(RowCountry), country_, nullptr},   {QString(), countryName_, nullptr},
        {UiText(RowCity), city_, lamps_[2]},       {UiText(RowSex), sex_, nullptr},
        {QStringLiteral("E-Mail:"), email_, lamps_[3]}, {UiText(RowRegistration), dateR_, nullptr}};
    int row = 1;
    for (const auto& [caption, field, lamp] : lines) {
        QLabel* label = ClubLabel(page, caption, 14, true);
        if (field == dateR_) dateCaption_ = label;
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (lamp) grid->addWidget(lamp, row, 2);
        ++row;
    }
    grid->addWidget(hidePw_, row++, 0, 1, 3);
    grid->addWidget(rated_, row++, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    for (TQelCardsButton* b : {create_, login_, save_, delete_}) buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 3);
    grid->addWidget(members_, row++, 0, 1, 3);
    grid->setRowStretch(row, 1);
}

void TFAcc1::BuildGamePage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->addWidget(ClubLabel(page, UiText(RowGamesTitle), 16, true), 0, 0, 1, 2);
    const int rows[] = {RowGame, RowPlayer, RowRating, RowPlace, RowPlayedGames, RowBest, RowCycles, RowCurrentDeal,
                        RowCurrentScore};
    int line = 1;
    for (int row : rows) {
        grid->addWidget(ClubLabel(page, UiText(row), 14, true), line, 0);
        QLabel* value = ClubLabel(page, QString(), 14, true);
        gameValues_.append(value);
        grid->addWidget(value, line++, 1);
    }
    gameNoConnect_ = ClubLabel(page, NoConnect(), 16, true);
    gameNoConnect_->setStyleSheet(QStringLiteral("color: rgb(220,30,30)"));
    grid->addWidget(gameNoConnect_, line++, 0, 1, 2);
    TQelCardsButton* refresh = ClubButton(UiText(RowRefresh), page);
    connect(refresh, &QPushButton::clicked, this, [this] {
        ClubRequests requests = RequestsFor(session_, http_);
        session_.gameRead = requests.ReadGameRecord(session_.user, session_.game);
        session_.placeRead = requests.ReadRatingPlace(session_.game);
        RedrawGame();
    });
    grid->addWidget(refresh, line++, 0, Qt::AlignLeft);
    grid->setRowStretch(line, 1);
}

void TFAcc1::BuildTopTenPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ClubLabel(page, UiText(RowTopTenTitle), 16, true));
    topTen_ = new WorldLines(TopTenLines, page);
    layout->addWidget(topTen_);
    TQelCardsButton* refresh = ClubButton(UiText(RowRefresh), page);
    connect(refresh, &QPushButton::clicked, this, [this] {
        ClubRequests requests = RequestsFor(session_, http_);
        session_.topTenRead = requests.ReadTopTen(session_.topTen);
        RedrawTopTen();
    });
    layout->addWidget(refresh, 0, Qt::AlignLeft);
    layout->addStretch();
}

void TFAcc1::BuildOwnPage(QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    ownPhoto_ = new QLabel(page);
    ownInfo_ = ClubLabel(page, QString(), 13);
    ownInfo_->setWordWrap(true);
    auto* right = new QVBoxLayout;
    right->addWidget(ownInfo_, 1);
    TQelCardsButton* edit = ClubButton(UiText(RowRefresh), page);
    connect(edit, &QPushButton::clicked, this, &TFAcc1::OpenInfoPage);
    right->addWidget(edit, 0, Qt::AlignLeft);
    layout->addWidget(ownPhoto_, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
}

void TFAcc1::BuildLeaderPage(QWidget* page) {
    auto* layout = new QHBoxLayout(page);
    leaderPhoto_ = new QLabel(page);
    auto* right = new QVBoxLayout;
    right->addWidget(ClubLabel(page, UiText(RowLeaderTitle), 16, true));
    leaderName_ = ClubLabel(page, QString(), 14, true);
    right->addWidget(leaderName_);
    for (int i = 0; i < LeaderLineCount; ++i) {
        QLabel* line = ClubLabel(page, QString(), 13);
        line->setCursor(Qt::PointingHandCursor);
        line->installEventFilter(this);
        leaderLines_.append(line);
        right->addWidget(line);
    }
    right->addStretch();
    layout->addWidget(leaderPhoto_, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
}

void TFAcc1::ReadOnOpening() {
    ClubRequests requests = RequestsFor(session_, http_);
    session_.topTenRead = requests.ReadTopTen(session_.topTen);
    const bool loggedIn = session_.accountState != LoggedOut;
    if (loggedIn) {
        session_.gameRead = requests.ReadGameRecord(session_.user, session_.game);
        session_.placeRead = requests.ReadRatingPlace(session_.game);
    }
    session_.memberCount = requests.ReadMemberCount();
    if (loggedIn) {
        const std::optional<QImage> photo = requests.LoadPhoto(session_.user.Nick);
        session_.ownPhoto = photo.value_or(QImage());
        session_.ownPhotoLoaded = photo.has_value();
        session_.ownInfoRead = requests.ReadInfo(session_.user.Nick, session_.user.Info);
    }
    ReadLeader(session_, requests);
}

void TFAcc1::ShowIdentity() {
    const bool building = building_;
    building_ = true;
    TQelUser& u = session_.user;
    if (session_.accountState == LoggedOut) {
        u.City.clear();
        u.Country2 = QStringLiteral("1-001");
        u.Country1 = QStringLiteral("Russia");
        u.Sex = QStringLiteral("M");
        u.EMail.clear();
        u.DateR = QStringLiteral("00.00.0000");
    }
    nick_->setText(u.Nick);
    pw_->setText(u.Pw);
    city_->setText(ShownValue(u.City));
    email_->setText(ShownValue(u.EMail));
    country_->SetCode(u.Country2);
    countryName_->setText(ShownValue(u.Country1));
    sex_->setCurrentIndex(u.Sex == QLatin1String("W") ? 1 : 0);
    dateR_->setText(u.DateR);
    building_ = building;
}

// The player's fields as typed, into the account record.
void TFAcc1::TakeFields() {
    TQelUser& u = session_.user;
    u.Nick = nick_->text();
    u.Pw = pw_->text();
    u.City = city_->text();
    u.EMail = email_->text();
    u.Country2 = country_->Code();
    u.Country1 = country_->ShortName();
    u.Sex = sex_->currentIndex() == 1 ? QStringLiteral("W") : QStringLiteral("M");
}

void TFAcc1::Recheck() {
    const FieldCheck nick = CheckAccountField(nick_->text(), AccountField::Nick);
    const FieldCheck pw = CheckAccountField(pw_->text(), AccountField::Password);
    const FieldCheck city = CheckAccountField(city_->text(), AccountField::City);
    const FieldCheck email = CheckAccountField(email_->text(), AccountField::EMail);
    const FieldCheck checks[] = {nick, pw, city, email};
    for (int i = 0; i < 4; ++i) lamps_[i]->setPixmap(LampPicture(checks[i]));
    const int state = session_.accountState;
    const bool running = session_.ratedGameRunning;
    create_->setEnabled(!running && state == LoggedOut && Good(nick) && Good(city) && pw == FieldCheck::Valid && email == FieldCheck::Valid);
    login_->setEnabled(!running && (state != LoggedOut || (Good(nick) && pw == FieldCheck::Valid)));
    login_->setText(UiText(state != LoggedOut ? RowSignOut : RowLogin));
}

void TFAcc1::Redraw() {
    const int state = session_.accountState;
    const bool loggedIn = state != LoggedOut;
    const bool running = session_.ratedGameRunning;
    for (QWidget* w : std::initializer_list<QWidget*>{nick_, pw_, city_, email_, country_, sex_})
        w->setEnabled(!running && !loggedIn);
    dateR_->setVisible(loggedIn);
    dateCaption_->setVisible(loggedIn);
    hidePw_->setEnabled(!running);
    {
        const bool building = building_;
        building_ = true;
        rated_->setEnabled(!running && ratedEntry_ && loggedIn);
        rated_->setChecked(state == PlayingRated);
        building_ = building;
    }
    if (running) save_->setEnabled(false), delete_->setEnabled(false);
    members_->setText(session_.memberCount ? UiText(RowMembers) + QString::number(*session_.memberCount) : QString());
    Recheck();
    RedrawGame();
    RedrawTopTen();
    RedrawOwn();
    RedrawLeader();
}

void TFAcc1::RedrawGame() {
    const bool shown = session_.accountState != LoggedOut && session_.gameRead;
    const TQelGame& g = session_.game;
    const QStringList values = {QString::fromLatin1(GameName),
                                session_.user.Nick,
                                RatingText(g.Rating),
                                session_.placeRead ? QString::number(g.Place) : QString(),
                                QString::number(g.Kon),
                                QString::number(g.Best),
                                QString::number(g.Sessions),
                                QString::number(g.KonL),
                                QString::number(g.Score)};
    for (int i = 0; i < gameValues_.size(); ++i) gameValues_[i]->setText(shown ? values[i] : QString());
    gameNoConnect_->setVisible(!shown);
}

void TFAcc1::RedrawTopTen() {
    if (!session_.topTenRead) {
        topTen_->SetNoConnect();
        return;
    }
    QList<WorldLine> lines;
    for (int i = 0; i < TopTenLines; ++i) {
        const TQelTop10& line = session_.topTen[i];
        if (line.Nick.isEmpty()) continue;
        lines.append({QStringLiteral("№ %1").arg(i + 1), {}, FacePicture(line.Sex), line.Nick, line.City, RatingText(line.Rating)});
    }
    topTen_->SetLines(lines);
}

void TFAcc1::RedrawOwn() {
    const bool loggedIn = session_.accountState != LoggedOut;
    ownPhoto_->setPixmap(FramedPhoto(loggedIn && session_.ownPhotoLoaded ? session_.ownPhoto : QImage(), session_.user.Sex));
    ownInfo_->setText(loggedIn ? session_.user.Nick + u'\n' + InfoText(session_.user.Info) : QString());
}

void TFAcc1::RedrawLeader() {
    const TQelTop10& leader = session_.topTen[0];
    const bool known = session_.topTenRead && !leader.Nick.isEmpty();
    leaderPhoto_->setPixmap(FramedPhoto(known ? session_.leaderPhoto : QImage(), leader.Sex));
    const TInfo14& info = session_.leaderInfo;
    leaderName_->setText(!known ? NoConnect()
                                : QStringList{ShownValue(info.Name1), ShownValue(info.Name2), QStringLiteral("(") + leader.Nick + u')'}
                                      .join(u' ')
                                      .trimmed());
    for (int i = 0; i < LeaderLineCount; ++i)
        leaderLines_[i]->setText(known && session_.leaderInfoRead ? ShownValue(info.*LeaderOrder[i]) : QString());
}

bool TFAcc1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const int line = leaderLines_.indexOf(qobject_cast<QLabel*>(watched));
        if (line >= 0) {
            LeaderLineClicked(line);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFAcc1::LeaderLineClicked(int line) {
    const QString value = leaderLines_[line]->text();
    if (value.isEmpty()) return;
    if (line < CopiedLines) {
        QApplication::clipboard()->setText(value);
        Services().ShowMessage(MessageKind::Attention, UiText(RowCopied), this);
        return;
    }
    const QUrl url = QUrl::fromUserInput(value);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

void TFAcc1::CreateClick() {
    TakeFields();
    TQelUser& u = session_.user;
    u.DateR = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    u.R01 = u.R02 = u.R03 = QStringLiteral("xxx");
    u.R04 = u.R05 = u.R06 = 0;
    ClubRequests requests = RequestsFor(session_, http_);
    const RegisterResult result = requests.RegisterAccount(u);
    const int rows[] = {RowCreated, RowNickTaken, RowNotCreated};
    Services().ShowMessage(MessageKind::Attention, UiText(rows[int(result)]), this);
    if (result == RegisterResult::Created) {
        session_.accountState = rated_->isChecked() ? PlayingRated : LoggedIn;
        session_.memberCount = requests.ReadMemberCount();
        requests.Login(u);
        u.PwC = EncipherPassword(u.Pw);
        session_.gameRead = requests.ReadGameRecord(u, session_.game);
        session_.placeRead = requests.ReadRatingPlace(session_.game);
        session_.ownPhotoLoaded = false;
        session_.ownInfoRead = requests.ReadInfo(u.Nick, u.Info);
        save_->setEnabled(!session_.userFileSaved);
    } else {
        session_.accountState = LoggedOut;
        u.DateR = QStringLiteral("00.00.0000");
    }
    ShowIdentity();
    Redraw();
}

void TFAcc1::LoginClick() {
    if (session_.accountState != LoggedOut) {
        Logout(session_);
        Redraw();
        return;
    }
    TakeFields();
    ClubRequests requests = RequestsFor(session_, http_);
    if (!requests.Login(session_.user)) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowLoginFailed), this);
        session_.gameRead = false;
        session_.memberCount.reset();
        ShowIdentity();
        Redraw();
        return;
    }
    session_.accountState = rated_->isEnabled() && rated_->isChecked() ? PlayingRated : LoggedIn;
    session_.user.PwC = EncipherPassword(session_.user.Pw);
    ReadAccountPages(session_, requests);
    save_->setEnabled(!session_.userFileSaved);
    delete_->setEnabled(session_.userFileSaved);
    ShowIdentity();
    Redraw();
}

void TFAcc1::SaveClick() {
    if (session_.user.PwC.isEmpty()) session_.user.PwC = EncipherPassword(session_.user.Pw);
    if (!WriteUserFile(UserFilePath(), {session_.user.Nick, session_.user.PwC})) return;  // Save stays enabled
    session_.userFileSaved = true;
    save_->setEnabled(false);
    delete_->setEnabled(true);
}

void TFAcc1::DeleteClick() {
    if (!DeleteUserFile(UserFilePath())) return;
    session_.userFileSaved = false;
    save_->setEnabled(true);
    delete_->setEnabled(false);
}

void TFAcc1::OpenInfoPage() {
    if (session_.accountState == LoggedOut) return;
    TFAcc2 info(this, session_, http_);
    Services().RunModal(info);
    ClubRequests requests = RequestsFor(session_, http_);
    ReadLeader(session_, requests);
    Redraw();
}

// ---- TFAcc2 -------------------------------------------------------------------------------------

TFAcc2::TFAcc2(QWidget* parent, ClubSession& session, ClubHttp& http) : QDialog(parent), session_(session), http_(http) {
    setModal(true);
    setWindowTitle(UiText(RowMyAccount));
    ApplyAuxDesign(this);
    auto* heading = new ClubHeading(this);
    heading->SetTitle(UiText(RowMyAccount));
    auto* grid = new QGridLayout;
    const auto& infoFields = InfoFields();
    for (int i = 0; i < static_cast<int>(infoFields.size()); ++i) {
        auto* edit = new QLineEdit(session_.user.Info.*infoFields[i].field, this);
        edit->setObjectName(QString::fromLatin1(infoFields[i].name));
        edit->setMaxLength(infoFields[i].limit);
        fields_.append(edit);
        grid->addWidget(ClubLabel(this, UiText(RowFirstInfoCaption + i), 12, true), (i / 2) * 2, i % 2);
        grid->addWidget(edit, (i / 2) * 2 + 1, i % 2);
    }
    photo_ = new QLabel(this);
    photo_->setPixmap(FramedPhoto(session_.ownPhotoLoaded ? session_.ownPhoto : QImage(), session_.user.Sex));
    photo_->setCursor(Qt::PointingHandCursor);
    photo_->installEventFilter(this);
    infoButton_ = ClubButton(UiText(RowUpdateInfo), this);
    photoButton_ = ClubButton(UiText(RowRefreshPhoto), this);
    photoButton_->setEnabled(false);
    connect(infoButton_, &QPushButton::clicked, this, &TFAcc2::InfoClick);
    connect(photoButton_, &QPushButton::clicked, this, &TFAcc2::PhotoClick);
    for (QLineEdit* edit : fields_) connect(edit, &QLineEdit::textEdited, infoButton_, [this] { infoButton_->setEnabled(true); });

    auto* left = new QVBoxLayout;
    left->addWidget(photo_);
    left->addWidget(photoButton_);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    QLabel* visible = ClubLabel(this, UiText(RowVisible), 12);
    visible->setWordWrap(true);
    right->addWidget(visible);
    right->addWidget(infoButton_, 0, Qt::AlignLeft);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 12, 0);
    body->addLayout(left);
    body->addLayout(right, 1);
    TQelCardsButton* ok = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(body);
    layout->addLayout(OkButtonRow(this, ok));
}

bool TFAcc2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == photo_ && event->type() == QEvent::MouseButtonRelease) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("JPEG (*.jpg *.jpeg)"));
        if (!path.isEmpty()) ChoosePhotoFile(path);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TFAcc2::ChoosePhotoFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= MostAnswerBytes) bytes = file.readAll();
    QImage photo;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "JPEG");
    const bool jpeg = !bytes.isEmpty() && reader.size() == PhotoSize && reader.read(&photo) && photo.size() == PhotoSize;
    if (!jpeg) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowBadPhoto), this);
        return false;
    }
    chosenJpeg_ = bytes;
    photo_->setPixmap(FramedPhoto(photo, session_.user.Sex));
    photoButton_->setEnabled(true);
    return true;
}

void TFAcc2::InfoClick() {
    TInfo14& info = session_.user.Info;
    const auto& infoFields = InfoFields();
    for (int i = 0; i < fields_.size(); ++i) {
        QString value = fields_[i]->text();
        value.replace(u'$', u' ').replace(u'~', u' ');
        info.*infoFields[i].field = value;
    }
    ClubRequests requests = RequestsFor(session_, http_);
    if (!requests.SaveInfo(session_.user, info)) return;
    infoButton_->setEnabled(false);
    session_.ownInfoRead = requests.ReadInfo(session_.user.Nick, info);
}

void TFAcc2::PhotoClick() {
    ClubRequests requests = RequestsFor(session_, http_);
    if (chosenJpeg_.isEmpty() || !requests.UploadPhoto(session_.user, chosenJpeg_)) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowUploadFailed), this);
        return;
    }
    const std::optional<QImage> photo = requests.LoadPhoto(session_.user.Nick);
    session_.ownPhoto = photo.value_or(QImage());
    session_.ownPhotoLoaded = photo.has_value();
    photo_->setPixmap(FramedPhoto(session_.ownPhoto, session_.user.Sex));
    photoButton_->setEnabled(false);
}

// ---- Entry points -------------------------------------------------------------------------------

bool OpenAccountDialog(QWidget* window, ClubSession& session, ClubHttp& http, bool ratedEntry) {
    const int state = session.accountState;
    const QString nick = session.user.Nick;
    TFAcc1 dialog(window, session, http, ratedEntry);
    Services().RunModal(dialog);
    return session.accountState != state || session.user.Nick != nick;
}

bool StartRatedGame(QWidget* window, ClubSession& session, ClubHttp& http, bool* changed) {
    const int state = session.accountState;
    const QString nick = session.user.Nick;
    OpenAccountDialog(window, session, http, true);
    bool started = false;
    if (session.accountState == PlayingRated) {
        ClubRequests requests = RequestsFor(session, http);
        started = BeginRatedGame(session, requests, DesktopRatedGameServices(window));
    }
    if (changed) *changed = session.accountState != state || session.user.Nick != nick;
    return started;
}

}  // namespace vardle::club
