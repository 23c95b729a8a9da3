#pragma once
// Pieces shared by the club's windows: the heading strip of the auxiliary-window design, the
// program buttons in that design, and the club's own pictures (emblems, lamp, trophy).
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "records/club.h"

class QDialog;
class QTimer;

class QDialog;
class QHBoxLayout;
class QLabel;

namespace vardle {

class TQelCardsButton;

// The strip at the top of an auxiliary window; its height and look follow AuxDesignPurple and
// AuxDesignGray as they are when it is made.
class ClubHeading : public QWidget {
    Q_OBJECT
public:
    explicit ClubHeading(QWidget* parent = nullptr);
    void SetTitle(const QString& title);
    QString Title() const { return title_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    bool purple_ = false;
    int gray_ = 2;
};

// The window ground and palette of the auxiliary-window design.
void ApplyAuxDesign(QDialog* dialog);
// A program button in the auxiliary-window design: red with white text, or card colours in the
// purple design.
TQelCardsButton* MakeAuxButton(const QString& caption, QWidget* parent);
// The centred "Ok" row that closes a club window; `ok` receives its button.
QHBoxLayout* OkButtonRow(QDialog* dialog, TQelCardsButton*& ok);
// Text colour of ordinary labels in the current design.
QColor AuxTextColour();
// A label of plain text (never read as markup) in `colour`, at `pixels` high.
QLabel* AuxLabel(QWidget* parent, const QString& text, const QColor& colour, int pixels, bool bold);

// Which club a game belongs to, drawn as an emblem.
QPixmap ClubEmblemPicture(ClubGameKind kind, int size);
// The account lamp: 1 red (logged out), 2 yellow (logged in), 3 green (playing for the rating).
QPixmap AccountLampPicture(int accountState, int diameter);

// A small looping picture drawn by the program: a cup (Top Ten) or a score board (general
// score). It runs only while GifAnimationOn is set; otherwise it shows one still frame.
class ClubAnimation : public QWidget {
    Q_OBJECT
public:
    enum class Kind { TopTen, GeneralScore };
    ClubAnimation(Kind kind, QWidget* parent = nullptr);
    bool Running() const;
    int Frame() const { return frame_; }
    QSize sizeHint() const override { return QSize(96, 96); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    int frame_ = 0;
    QTimer* timer_ = nullptr;
};

}  // namespace vardle
