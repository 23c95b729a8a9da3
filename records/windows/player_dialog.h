#pragma once
// TFormPassword ("Welcome!"): who is about to play. A club member types their password; a new
// player types a name and a password twice.
//
//   TFormPassword dialog(window);
//   dialog.OpenForMember(slot);          // or OpenForNewPlayer()
//   if (Services().RunModal(dialog) == QDialog::Accepted) use dialog.Choice();
//
// A confirmed dialog (purpose Play) also sets PlayerSlot, MemberName and MemberCode of
// CurrentClubPlayer(). In a LAN game the LAN set-up continues inside the dialog: see
// SetLanContinuation.
#include <QDialog>
#include <QString>

#include <functional>

#include "records/club.h"

class QLabel;
class QLineEdit;

namespace vardle {

class ClubHeading;
class LanFields;
class TQelCardsButton;

// What a confirmed dialog decided.
struct PlayerChoice {
    int Slot = SlotNew;
    QString Name;          // as typed (a member: characters 1-20 of the line)
    QByteArray Code;       // the 15-character password code
    QString CycleDeals;    // 3 characters: "  0" for a new player, characters 35-37 for a member
    QString Score;         // 6 characters: "     0" for a new player, characters 39-44 for a member
};

class TFormPassword : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Play, ChangeName };

    explicit TFormPassword(QWidget* parent = nullptr);

    // Fills the fields; call one of them before showing the dialog.
    void OpenForMember(int slot);
    void OpenForNewPlayer(Purpose purpose = Purpose::Play);

    // Runs after the checks in a LAN game (NetworkMode on, purpose Play): the IP and port checks,
    // the sockets and the waiting dialog. Returning false keeps the dialog open. Without one the
    // dialog closes with success at once.
    using LanContinuation = std::function<bool(TFormPassword& dialog)>;
    static void SetLanContinuation(LanContinuation continuation);

    // The "OK" press: the checks in order; accepts when they pass.
    void OkClick();

    const PlayerChoice& Choice() const { return choice_; }
    int Slot() const { return slot_; }
    Purpose CurrentPurpose() const { return purpose_; }

    QLineEdit* NameEdit() const { return nameEdit_; }
    QLineEdit* PasswordEdit() const { return passwordEdit_; }
    QLineEdit* RepeatEdit() const { return repeatEdit_; }
    QLabel* NameLabel() const { return nameLabel_; }
    QLabel* PasswordLabel() const { return passwordLabel_; }
    QLabel* RepeatLabel() const { return repeatLabel_; }
    TQelCardsButton* OkButton() const { return okButton_; }
    TQelCardsButton* CancelButton() const { return cancelButton_; }
    ClubHeading* Heading() const { return heading_; }
    // The LAN part (role, server address and port), shown in a LAN game.
    LanFields* Lan() const { return lanFields_; }

    // The name typed last in this run (the next new player's default).
    static QString LastTypedName();
    static void ForgetLastTypedName();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void ApplyTexts();
    void SetMemberLayout(bool member);
    bool CheckName();
    bool CheckPasswords();
    bool CheckServer();
    void ShowLanFields(bool shown);
    void Succeed();
    void Refuse(int row, QLineEdit* focus);

    int slot_ = SlotNew;
    Purpose purpose_ = Purpose::Play;
    QByteArray memberLine_;
    PlayerChoice choice_;
    QWidget* focusOnShow_ = nullptr;

    ClubHeading* heading_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* passwordLabel_ = nullptr;
    QLabel* repeatLabel_ = nullptr;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QLineEdit* repeatEdit_ = nullptr;
    TQelCardsButton* okButton_ = nullptr;
    TQelCardsButton* cancelButton_ = nullptr;
    LanFields* lanFields_ = nullptr;
};

// The menu's "To change a name": the player dialog as for a new player, the change, the
// information box; true when the name changed.
bool ChangeNameAction(QWidget* parent);

}  // namespace vardle
