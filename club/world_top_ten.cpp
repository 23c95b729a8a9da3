#include "club/world_top_ten.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "club/account_fields.h"
#include "club/club_http.h"
#include "club/club_pictures.h"
#include "club/club_requests.h"
#include "club/club_session.h"
#include "club/passport_dialog.h"
#include "club/tournament_top_ten.h"
#include "platform/window_services.h"
#include "records/club.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

constexpr int RowPaused = 154, RowUnableToWrite = 156, RowSend = 158, RowClose = 159, RowYourScore = 160,
              RowYourPlace = 161, RowNumberOfGames = 162, RowPassport = 163, RowNick = 164, RowCountry = 165,
              RowCity = 166, RowRefresh = 254, RowScore = 1054, RowRating = 1055, RowGames = 1056;
constexpr int LineHeight = 22;
constexpr int RefreshShowsAgainMs = 10000;
const char* const WorldTopTenCaption = "World Top Ten";

QString Text(const char* latin) { return QString::fromLatin1(latin); }

QList<WorldLine> ServerLines(const RecordRows& rows, int table) {
    QList<WorldLine> lines;
    for (const TQelRecord& row : rows) {
        if (row.Empty()) continue;
        WorldLine line;
        line.place = QString::number(row.Place) + u'.';
        if (table == 3) line.flag = CountryFlagPicture(row.Country);
        line.face = FacePicture(row.R07);
        line.nick = row.Nick;
        line.where = table == 3 ? row.City : row.City + QStringLiteral(", ") + row.Country;
        line.value = QString::number(row.Score);
        lines.append(line);
    }
    return lines;
}

QList<WorldLine> OwnLines(const RecordRows& rows, const QString& nick) {
    QList<WorldLine> lines;
    for (const TQelRecord& row : rows) {
        if (row.Empty() || lines.size() == 5) continue;
        lines.append({QString::number(row.Place) + u'.', {}, {}, nick, {}, QString::number(row.Score)});
    }
    return lines;
}

}  // namespace

QString WorldTableHeading(int table) {
    static const char* const headings[WorldTableCount] = {
        "ACCOUNT. RATING. ALL GAMES",     "ACCOUNT. SCORE. GAMES IN CYCLE", "WINDOWS. SCORE. GAMES IN CYCLE",
        "ANDROID. SCORE. GAMES IN CYCLE", "WINDOWS. ONLINE TOURNAMENT",     "WINDOWS. LOCAL GAMES WITH PC",
        "WINDOWS. NET GAMES"};
    return table >= 1 && table <= WorldTableCount ? Text(headings[table - 1]) : QString();
}

int ServerTableOf(int viewTable) {
    switch (viewTable) {
    case 2: return AccountTable;
    case 3: return WindowsTable;
    case 4: return AndroidTable;
    default: return 0;
    }
}

// ---- WorldLines ---------------------------------------------------------------------------------

WorldLines::WorldLines(int rows, QWidget* parent, bool podium) : QWidget(parent), rows_(rows), podium_(podium) {}

void WorldLines::SetLines(const QList<WorldLine>& lines) {
    lines_ = lines;
    noConnect_ = false;
    update();
}

void WorldLines::SetNoConnect() {
    lines_.clear();
    noConnect_ = true;
    update();
}

QSize WorldLines::sizeHint() const { return QSize(560, rows_ * LineHeight + 4); }

void WorldLines::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont font = this->font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    if (noConnect_) {
        p.setPen(QColor(220, 30, 30));
        p.drawText(rect(), Qt::AlignCenter, Text(NoConnectText));
        return;
    }
    const QColor text = AuxTextColour();
    const int w = width();
    for (int i = 0; i < lines_.size(); ++i) {
        const WorldLine& line = lines_[i];
        const int y = i * LineHeight + 2;
        p.setPen(podium_ && i < 3 ? QColor(220, 30, 30) : text);
        p.drawText(QRect(0, y, 40, LineHeight), Qt::AlignRight | Qt::AlignVCenter, line.place);
        int x = 48;
        if (!line.flag.isNull()) p.drawPixmap(x, y + (LineHeight - line.flag.height()) / 2, line.flag);
        x += 20;
        if (!line.face.isNull()) p.drawPixmap(x, y + (LineHeight - line.face.height()) / 2, line.face);
        x += 22;
        p.drawText(QRect(x, y, 150, LineHeight), Qt::AlignLeft | Qt::AlignVCenter, line.nick);
        p.drawText(QRect(x + 155, y, w - x - 155 - 90, LineHeight), Qt::AlignLeft | Qt::AlignVCenter, line.where);
        p.drawText(QRect(w - 90, y, 86, LineHeight), Qt::AlignRight | Qt::AlignVCenter, line.value);
    }
}

// ---- TFormServerRead ----------------------------------------------------------------------------

TFormServerRead::TFormServerRead(QWidget* parent, ClubSession& session, ClubHttp& http, int table)
    : QDialog(parent), session_(session), http_(http) {
    setModal(true);
    setWindowTitle(Text(WorldTopTenCaption));
    ApplyAuxDesign(this);
    heading_ = new ClubHeading(this);
    heading_->SetTitle(Text(WorldTopTenCaption));

    // Seven tables in the purple design; the compact grey layout chooses among the three server
    // tables (Windows, Android, Account).
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(12, 6, 12, 0);
    const bool purple = CurrentSettings().AuxDesignPurple != 0;
    const QList<std::pair<int, QString>> offered =
        purple ? QList<std::pair<int, QString>>{{1, QStringLiteral("1")}, {2, QStringLiteral("2")}, {3, QStringLiteral("3")},
                                                {4, QStringLiteral("4")}, {5, QStringLiteral("5")}, {6, QStringLiteral("6")},
                                                {7, QStringLiteral("7")}}
               : QList<std::pair<int, QString>>{{3, QStringLiteral("Windows")}, {4, QStringLiteral("Android")},
                                                {2, QStringLiteral("Account")}};
    for (const auto& [number, caption] : offered) {
        TQelCardsButton* button = ClubButton(caption, this);
        button->setToolTip(WorldTableHeading(number));
        connect(button, &QPushButton::clicked, this, [this, number] { ShowTable(number); });
        choices->addWidget(button);
        tableButtons_.append(button);
    }

    auto* measures = new QHBoxLayout;
    measures->setContentsMargins(12, 4, 12, 0);
    const std::pair<TourMeasure, int> measureRows[] = {{TourMeasure::Score, RowScore}, {TourMeasure::Rating, RowRating},
                                                       {TourMeasure::Games, RowGames}};
    for (const auto& [measure, row] : measureRows) {
        TQelCardsButton* button = ClubButton(UiText(row), this);
        connect(button, &QPushButton::clicked, this, [this, m = measure] {
            session_.tourMeasure = m;
            ShowTable(5);
        });
        measures->addWidget(button);
        measureButtons_.append(button);
    }

    title_ = ClubLabel(this, QString(), 16, true);
    title_->setAlignment(Qt::AlignCenter);
    rows_ = new WorldLines(TopTenLines, this);
    count_ = ClubLabel(this, QString(), 14, true);
    ownTitle_ = ClubLabel(this, QString(), 14, true);
    own_ = new WorldLines(5, this, false);

    refresh_ = ClubButton(UiText(RowRefresh), this);
    passport_ = ClubButton(UiText(RowPassport), this);
    close_ = ClubButton(UiText(RowClose), this);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(RefreshShowsAgainMs);
    connect(refreshTimer_, &QTimer::timeout, refresh_, &QWidget::show);
    refreshTimer_->start();
    connect(refresh_, &QPushButton::clicked, this, &TFormServerRead::RefreshClick);
    connect(passport_, &QPushButton::clicked, this, &TFormServerRead::OpenPassport);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 4, 12, 12);
    buttons->addWidget(refresh_);
    buttons->addStretch();
    buttons->addWidget(passport_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading_);
    layout->addLayout(choices);
    layout->addLayout(measures);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 6, 16, 0);
    body->addWidget(title_);
    body->addWidget(rows_);
    body->addWidget(count_);
    body->addWidget(ownTitle_);
    body->addWidget(own_);
    layout->addLayout(body);
    layout->addLayout(buttons);
    ShowTable(table);
}

void TFormServerRead::ShowTable(int table) {
    table_ = table >= 1 && table <= WorldTableCount ? table : 3;
    session_.worldTable = table_;
    for (int i = 0; i < tableButtons_.size(); ++i) tableButtons_[i]->setDown(false);
    title_->setText(WorldTableHeading(table_));
    count_->clear();
    ownTitle_->clear();
    own_->SetLines({});
    own_->setVisible(ServerTableOf(table_) != 0);
    for (TQelCardsButton* b : measureButtons_) b->setVisible(table_ == 5);
    switch (table_) {
    case 1: ShowTopTen(); break;
    case 5: ShowTournament(); break;
    case 6: ShowLocalClub(false); break;
    case 7: ShowLocalClub(true); break;
    default: ShowServerTable(table_); break;
    }
}

void TFormServerRead::ShowServerTable(int table) {
    ClubRequests requests = RequestsFor(session_, http_);
    const int gid = ServerTableOf(table);
    RecordRows rows;
    if (requests.ReadRecordTable(gid, rows)) rows_->SetLines(ServerLines(rows, table));
    else rows_->SetNoConnect();
    const std::optional<qint64> count = requests.ReadRecordCount(gid);
    count_->setText(UiText(RowNumberOfGames) + QStringLiteral(": ") + (count ? QString::number(*count) : QString()));
    const Settings& s = CurrentSettings();
    const QString nick = table == 2 ? session_.user.Nick : s.ClubNick;
    const QString city = table == 2 ? session_.user.City : s.ClubCity;
    ownTitle_->setText(nick);
    RecordRows own;
    if (requests.ReadOwnRecords(gid, nick, city, own)) own_->SetLines(OwnLines(own, nick));
    else own_->SetNoConnect();
}

void TFormServerRead::ShowTopTen() {
    ClubRequests requests = RequestsFor(session_, http_);
    session_.topTenRead = requests.ReadTopTen(session_.topTen);
    if (!session_.topTenRead) {
        rows_->SetNoConnect();
        return;
    }
    QList<WorldLine> lines;
    for (int i = 0; i < TopTenLines; ++i) {
        const TQelTop10& line = session_.topTen[i];
        if (line.Nick.isEmpty()) continue;
        lines.append({QString::number(i + 1) + u'.', CountryFlagPicture(line.Country), FacePicture(line.Sex), line.Nick,
                      line.City, RatingText(line.Rating)});
    }
    rows_->SetLines(lines);
}

void TFormServerRead::ShowTournament() {
    RecordRows rows;
    if (TournamentRequests(http_, session_.addresses.tournament).ReadTourTopTen(session_.tourMeasure, rows))
        rows_->SetLines(TourTopTenLines(rows));
    else
        rows_->SetNoConnect();
}

void TFormServerRead::ShowLocalClub(bool lanClub) {
    const ClubRead read = ReadClubFile(lanClub ? NetClubFilePath() : LocalClubFilePath());
    if (read.outcome != ClubRead::Outcome::Sound) {
        rows_->SetLines({});
        return;
    }
    QList<WorldLine> lines;
    for (int place = 1; place <= ClubTopTenCount; ++place) {
        const QByteArray& line = read.lines[ClubMemberCount + place - 1];
        lines.append({QString::number(place) + u'.', {}, {}, TopTenNameOf(line).trimmed(), {},
                      QString::fromLatin1(line.mid(20, 6)).trimmed()});
    }
    rows_->SetLines(lines);
}

void TFormServerRead::RefreshClick() {
    refresh_->hide();
    Refresh();
}

void TFormServerRead::OpenPassport() {
    TFormServerInfo passport(this);
    Services().RunModal(passport);
    Refresh();
}

// ---- TFormServerWrite ---------------------------------------------------------------------------

TFormServerWrite::TFormServerWrite(QWidget* parent, ClubSession& session, ClubHttp& http, int score)
    : QDialog(parent), session_(session), http_(http), score_(score) {
    setModal(true);
    setWindowTitle(Text(WorldTopTenCaption));
    ApplyAuxDesign(this);
    auto* heading = new ClubHeading(this);
    heading->SetTitle(Text(WorldTopTenCaption));
    nickLine_ = ClubLabel(this, QString(), 15, true);
    face_ = new QLabel(this);
    cityLine_ = ClubLabel(this, QString(), 15, true);
    flag_ = new QLabel(this);
    auto* scoreLine = ClubLabel(this, UiText(RowYourScore) + QStringLiteral(": ") + QString::number(score_), 18, true);
    placeLine_ = ClubLabel(this, QString(), 18, true);
    passportButton_ = ClubButton(UiText(RowPassport), this);
    send_ = ClubButton(UiText(RowSend), this);
    close_ = ClubButton(UiText(RowClose), this);
    connect(passportButton_, &QPushButton::clicked, this, &TFormServerWrite::EditPassport);
    connect(send_, &QPushButton::clicked, this, &TFormServerWrite::SendClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 10, 16, 6);
    grid->addWidget(nickLine_, 0, 0);
    grid->addWidget(face_, 0, 1);
    grid->addWidget(cityLine_, 1, 0);
    grid->addWidget(flag_, 1, 1);
    grid->addWidget(scoreLine, 2, 0, 1, 2);
    grid->addWidget(placeLine_, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 14);
    buttons->addWidget(passportButton_);
    buttons->addStretch();
    buttons->addWidget(send_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    Redraw();
}

bool TFormServerWrite::SendAllowed() const {
    const Settings& s = CurrentSettings();
    const FieldCheck nick = CheckPassportField(s.ClubNick, AccountField::Nick);
    const FieldCheck city = CheckPassportField(s.ClubCity, AccountField::City);
    const bool nickGood = passportEdited_ ? nick == FieldCheck::Valid : nick != FieldCheck::Invalid;
    return !sent_ && nickGood && city != FieldCheck::Invalid;
}

void TFormServerWrite::Redraw() {
    const Settings& s = CurrentSettings();
    nickLine_->setText(UiText(RowNick) + QStringLiteral(": ") + s.ClubNick);
    face_->setPixmap(FacePicture(s.ClubSex));
    cityLine_->setText(UiText(RowCountry) + QStringLiteral(" & ") + UiText(RowCity) + QStringLiteral(": ") + s.ClubCity);
    flag_->setPixmap(CountryFlagPicture(s.ClubCountryCode, QSize(28, 24)));
    placeLine_->setText(place_ >= 0 ? UiText(RowYourPlace) + QStringLiteral(": ") + QString::number(place_) : QString());
    send_->setEnabled(SendAllowed());
}

void TFormServerWrite::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (CurrentSettings().ClubNick == QLatin1String("Incognito")) QTimer::singleShot(0, this, &TFormServerWrite::EditPassport);
}

void TFormServerWrite::EditPassport() {
    TFormServerInfo passport(this);
    if (Services().RunModal(passport) == QDialog::Accepted) passportEdited_ = true;
    Redraw();
}

void TFormServerWrite::SendClick() {
    if (!SendAllowed()) return;
    const Settings& s = CurrentSettings();
    ClubRequests requests = RequestsFor(session_, http_);
    const std::optional<int> place = requests.PostRecord(WindowsTable, s.ClubNick, s.ClubCity, s.ClubCountryCode, score_, s.ClubSex);
    if (place) {
        place_ = *place;
        sent_ = true;
    } else {
        Services().ShowMessage(MessageKind::Attention, UiText(RowUnableToWrite), this);
    }
    Redraw();
}

// ---- Entry points -------------------------------------------------------------------------------

void OpenWorldTopTenOn(QWidget* window, ClubSession& session, ClubHttp& http, int table) {
    TFormServerRead view(window, session, http, table);
    Services().RunModal(view);
}

void OpenWorldTopTen(QWidget* window, ClubSession& session, ClubHttp& http) {
    Services().PlayWave(Wave::Attention, false);
    if (session.addresses.worldTablesPaused) {
        Services().ShowMessage(MessageKind::Attention, UiText(RowPaused), window);
        return;
    }
    const int chosen = session.worldTable;
    OpenWorldTopTenOn(window, session, http, chosen >= 2 && chosen <= 4 ? chosen : 3);
}

void PostCycleResult(QWidget* window, ClubSession& session, ClubHttp& http, int totalScore) {
    TFormServerWrite dialog(window, session, http, totalScore);
    Services().RunModal(dialog);
}

}  // namespace vardle::club
