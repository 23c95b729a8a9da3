#pragma once
// "Choice trump": the modal question for the suit of a closed-trump declaration. It closes only
// through one of its four suit buttons (or, on a lost connection, by Abort without a choice).
#include <QDialog>

#include "game/cards.h"

namespace vardle {

class TQelCardsButton;

class TFMast : public QDialog {
    Q_OBJECT
public:
    explicit TFMast(QWidget* parent);
    // The suit byte chosen, 0 when the dialog was closed without a choice.
    Byte Chosen() const { return chosen_; }
    TQelCardsButton* SuitButton(int suitIndex) const { return buttons_[suitIndex]; }
    // Closes the dialog without a choice (the network connection was lost).
    void Abort();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Byte chosen_ = 0;
    bool aborting_ = false;
    TQelCardsButton* buttons_[5] = {};
};

// Shows the dialog and returns the chosen suit byte (0 without a choice).
Byte ChooseTrumpSuit(QWidget* parent);

}  // namespace vardle
