#pragma once
// "Choice trump": the modal question for the suit of a closed-trump declaration. It closes only
// through one of its four suit buttons (or, on a lost connection, by Abort without a choice).
#include <QDialog>
#include <QPushButton>

#include "game/cards.h"

namespace vardle {

class TFMast : public QDialog {
    Q_OBJECT
public:
    // `scale` is the window's scale (1 at 760x500): the dialog, its text and suits grow with it.
    explicit TFMast(QWidget* parent, double scale = 1.0);
    // The suit byte chosen, 0 when the dialog was closed without a choice.
    Byte Chosen() const { return chosen_; }
    QPushButton* SuitButton(int suitIndex) const { return buttons_[suitIndex]; }
    // Closes the dialog without a choice (the network connection was lost).
    void Abort();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Byte chosen_ = 0;
    bool aborting_ = false;
    QPushButton* buttons_[5] = {};
};

// Shows the dialog and returns the chosen suit byte (0 without a choice).
Byte ChooseTrumpSuit(QWidget* parent, double scale);

}  // namespace vardle
