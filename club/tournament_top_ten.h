#pragma once
// The tournament's top ten (TFormTourTop10, "Tournament Top Ten"): the ten best by score, rating
// or games, and the player's own place, with a medal for the first ten.
#include <QDialog>
#include <QList>

#include "club/tournament_requests.h"

class QLabel;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

struct ClubSession;
struct WorldLine;
class WorldLines;

// The lines of a tournament top ten; rows without a nick are left out.
QList<WorldLine> TourTopTenLines(const RecordRows& rows);
// The own value by a measure.
std::int32_t OwnTourValue(const TQelClient& own, TourMeasure measure);

class TFormTourTop10 : public QDialog {
    Q_OBJECT
public:
    TFormTourTop10(QWidget* parent, ClubSession& session, ClubHttp& http, const TQelClient& own);
    void ShowMeasure(TourMeasure measure);
    WorldLines* Rows() const { return rows_; }
    QLabel* Medal() const { return medal_; }
    QLabel* PlacePlate() const { return plate_; }
    QLabel* PlaceLine() const { return placeLine_; }
    TQelCardsButton* MeasureButton(TourMeasure measure) const;

private:
    ClubSession& session_;
    ClubHttp& http_;
    TQelClient own_;
    WorldLines* rows_ = nullptr;
    QLabel* medal_ = nullptr;
    QLabel* plate_ = nullptr;
    QLabel* placeLine_ = nullptr;
    QList<TQelCardsButton*> measureButtons_;
};

}  // namespace vardle::club
