#include "club/tournament_top_ten.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "club/club_pictures.h"
#include "club/club_session.h"
#include "club/tournament_pictures.h"
#include "club/world_top_ten.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

constexpr int RowClose = 159, RowYourPlace = 161, RowScore = 1054, RowRating = 1055, RowGames = 1056;
constexpr TourMeasure Measures[] = {TourMeasure::Score, TourMeasure::Rating, TourMeasure::Games};
const char* const TopTenCaption = "Tournament Top Ten";

int MeasureRow(TourMeasure m) { return m == TourMeasure::Score ? RowScore : m == TourMeasure::Rating ? RowRating : RowGames; }

}  // namespace

QList<WorldLine> TourTopTenLines(const RecordRows& rows) {
    QList<WorldLine> lines;
    for (const TQelRecord& row : rows) {
        if (row.Empty() || row.Nick.isEmpty()) continue;
        lines.append({QString::number(row.Place) + u'.', CountryFlagPicture(row.Country), FacePicture(row.R07), row.Nick,
                      row.City, QString::number(row.Score)});
    }
    return lines;
}

std::int32_t OwnTourValue(const TQelClient& own, TourMeasure measure) {
    switch (measure) {
    case TourMeasure::Rating: return own.Rating;
    case TourMeasure::Games: return own.Kon;
    default: return own.Score;
    }
}

TFormTourTop10::TFormTourTop10(QWidget* parent, ClubSession& session, ClubHttp& http, const TQelClient& own)
    : QDialog(parent), session_(session), http_(http), own_(own) {
    setModal(true);
    setWindowTitle(QString::fromLatin1(TopTenCaption));
    ApplyAuxDesign(this);
    auto* heading = new ClubHeading(this);
    heading->SetTitle(QString::fromLatin1(TopTenCaption));
    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(12, 6, 12, 0);
    for (TourMeasure m : Measures) {
        TQelCardsButton* button = ClubButton(UiText(MeasureRow(m)), this);
        connect(button, &QPushButton::clicked, this, [this, m] { ShowMeasure(m); });
        choices->addWidget(button);
        measureButtons_.append(button);
    }
    rows_ = new WorldLines(TopTenLines, this);
    medal_ = new QLabel(this);
    plate_ = new QLabel(this);
    placeLine_ = ClubLabel(this, QString(), 16, true);
    auto* place = new QHBoxLayout;
    place->setContentsMargins(16, 4, 16, 0);
    place->addStretch();
    place->addWidget(medal_);
    place->addWidget(plate_);
    place->addWidget(placeLine_);
    place->addStretch();
    TQelCardsButton* close = nullptr;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addLayout(choices);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 6, 16, 0);
    body->addWidget(rows_);
    layout->addLayout(body);
    layout->addLayout(place);
    layout->addLayout(OkButtonRow(this, close));
    close->setText(UiText(RowClose));
    ShowMeasure(session_.tourMeasure);
}

TQelCardsButton* TFormTourTop10::MeasureButton(TourMeasure measure) const {
    for (int i = 0; i < 3; ++i)
        if (Measures[i] == measure) return measureButtons_[i];
    return nullptr;
}

void TFormTourTop10::ShowMeasure(TourMeasure measure) {
    session_.tourMeasure = measure;
    for (TQelCardsButton* b : measureButtons_) b->setDown(b == MeasureButton(measure));
    TournamentRequests requests(http_, session_.addresses.tournament);
    RecordRows rows;
    if (requests.ReadTourTopTen(measure, rows)) rows_->SetLines(TourTopTenLines(rows));
    else rows_->SetNoConnect();
    const int place = requests.ReadTourPlace(measure, OwnTourValue(own_, measure));
    const bool medal = place >= 1 && place <= 10;
    medal_->setVisible(medal);
    plate_->setVisible(medal);
    placeLine_->setVisible(!medal);
    if (medal) {
        medal_->setPixmap(TourPicture(QStringLiteral("GMedal"), QSize(40, 56)));
        plate_->setPixmap(TourPicture(PlacePictureName(place), QSize(56, 40)));
    } else {
        placeLine_->setText(UiText(RowYourPlace) + QStringLiteral(": ") +
                            (place >= 0 ? QString::number(place) : QString::fromLatin1(NoConnectText)));
    }
}

}  // namespace vardle::club
