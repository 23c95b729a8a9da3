#pragma once
// TFormCount: the general score of the game on the table (popup menu "General score").
//
//   TFormCount dialog(window, FillGeneralScore(LocalGeneralScoreInput(Kon, Score[4])),
//                     CurrentClubPlayer().MemberName.trimmed(), kind, AccountState);
//   Services().RunModal(dialog);
#include <QDialog>
#include <QList>

#include "records/club.h"

class QLabel;

namespace vardle {

class ClubAnimation;
class ClubHeading;
class TQelCardsButton;

class TFormCount : public QDialog {
    Q_OBJECT
public:
    // accountState: 1 logged out, 2 logged in, 3 playing for the online rating.
    TFormCount(QWidget* parent, const TCount& count, const QString& playerName,
               ClubGameKind kind = ClubGameKind::Local, int accountState = 1);

    // The seven label pairs in the order shown: caption, value.
    QList<QLabel*> Captions() const { return captions_; }
    QList<QLabel*> Values() const { return values_; }
    ClubHeading* Heading() const { return heading_; }
    TQelCardsButton* OkButton() const { return ok_; }
    ClubAnimation* Animation() const { return animation_; }
    QLabel* Lamp() const { return lamp_; }
    QLabel* Emblem() const { return emblem_; }
    int AccountState() const { return accountState_; }
    ClubGameKind Kind() const { return kind_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QLabel*> captions_;
    QList<QLabel*> values_;
    ClubHeading* heading_ = nullptr;
    TQelCardsButton* ok_ = nullptr;
    ClubAnimation* animation_ = nullptr;
    QLabel* lamp_ = nullptr;
    QLabel* emblem_ = nullptr;
    int accountState_ = 1;
    ClubGameKind kind_ = ClubGameKind::Local;
};

}  // namespace vardle
