#pragma once
// TFormTopTen: the club's Top Ten (main menu "Top Ten") and, below it, the members as the main
// menu's club table shows them (heading row 7 or 8 by ClubTableMode).
//
//   TFormTopTen dialog(window);   // the club file in use (Vardle.net when NetworkMode is on)
//   Services().RunModal(dialog);
// With AuxDesignPurple set the main window opens the World Top Ten instead of this window.
#include <QDialog>
#include <QList>

#include "records/club.h"

class QLabel;

namespace vardle {

class ClubAnimation;
class ClubHeading;
class TQelCardsButton;

class TFormTopTen : public QDialog {
    Q_OBJECT
public:
    // `path` empty: the club file in use; `lanClub` then follows NetworkMode.
    explicit TFormTopTen(QWidget* parent = nullptr, const QString& path = QString());
    TFormTopTen(QWidget* parent, const QString& path, bool lanClub);

    QLabel* RussianHeading() const { return russianHeading_; }  // hidden when the language has no text
    QLabel* TopTenCaption() const { return topTenCaption_; }    // row 3
    QLabel* ScoreCaption() const { return scoreCaption_; }      // row 19
    // Ten rows of place, name and score.
    QList<QLabel*> Places() const { return places_; }
    QList<QLabel*> Names() const { return names_; }
    QList<QLabel*> Scores() const { return scores_; }
    QLabel* MembersHeading() const { return membersHeading_; }  // row 6 + ClubTableMode
    QList<QLabel*> Members() const { return members_; }
    ClubHeading* Heading() const { return heading_; }
    ClubAnimation* Animation() const { return animation_; }
    TQelCardsButton* OkButton() const { return ok_; }
    bool FileSound() const { return sound_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build(const QString& path, bool lanClub);

    QLabel* russianHeading_ = nullptr;
    QLabel* topTenCaption_ = nullptr;
    QLabel* scoreCaption_ = nullptr;
    QList<QLabel*> places_, names_, scores_;
    QLabel* membersHeading_ = nullptr;
    QList<QLabel*> members_;
    ClubHeading* heading_ = nullptr;
    ClubAnimation* animation_ = nullptr;
    TQelCardsButton* ok_ = nullptr;
    bool sound_ = false;
};

}  // namespace vardle
