/*
 * Runs the modal dialog that identifies who is about to play or renames the current player, and
 * the menu action built on it. The caller fills the dialog with OpenForMember or OpenForNewPlayer
 * and then runs it. OK, or Enter in any field, goes through OkClick, which checks the name, the
 * passwords and, in LAN play, the server fields in that order before Succeed records the
 * PlayerChoice. With purpose Play, Succeed also updates the current club player and, in a LAN
 * game, hands over to a continuation shared by every instance, which can keep the dialog open.
 */
#include "records/windows/player_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "extras/language.h"
#include "lan/addresses.h"
#include "platform/window_services.h"
#include "records/windows/club_widgets.h"
#include "records/windows/lan_windows.h"
#include "records/settings.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

constexpr int RowWelcome = 70;
constexpr int RowEnterName = 71;
constexpr int RowEnterPassword = 72;
constexpr int RowRepeat = 73;
constexpr int RowMrX = 74;
constexpr int RowCancel = 75;
constexpr int RowIncorrectName = 67;
constexpr int RowPasswordsDiffer = 68;
constexpr int RowWrongPassword = 69;
constexpr int RowNameChanged = 76;
constexpr int RowIncorrectAddress = 77;
constexpr int RowIncorrectPort = 78;

// One name shared by every dialog instance for the rest of the run; OkClick stores it and
// OpenForNewPlayer reads it back.
QString& RememberedName() {
    static QString name;
    return name;
}

// A single continuation for all dialogs; it stays set until SetLanContinuation replaces it.
TFormPassword::LanContinuation& Continuation() {
    static TFormPassword::LanContinuation continuation;
    return continuation;
}

bool LanGame() { return CurrentSettings().NetworkMode != 0; }

// Pads with spaces or cuts to exactly width characters.
QString Padded(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

}  // namespace

TFormPassword::TFormPassword(QWidget* parent) : QDialog(parent) {
    setModal(true);
    BuildControls();
    ApplyTexts();
}

void TFormPassword::BuildControls() {
    ApplyAuxDesign(this);
    heading_ = new ClubHeading(this);
    nameLabel_ = new QLabel(this);
    passwordLabel_ = new QLabel(this);
    repeatLabel_ = new QLabel(this);
    nameEdit_ = new QLineEdit(this);
    passwordEdit_ = new QLineEdit(this);
    repeatEdit_ = new QLineEdit(this);
    nameEdit_->setMaxLength(ClubNameWidth);
    for (QLineEdit* edit : {passwordEdit_, repeatEdit_}) {
        edit->setMaxLength(ClubPasswordLength);
        edit->setEchoMode(QLineEdit::Password);
    }
    for (QLineEdit* edit : {nameEdit_, passwordEdit_, repeatEdit_}) {
        edit->setMinimumWidth(220);
        connect(edit, &QLineEdit::returnPressed, this, &TFormPassword::OkClick);
    }
    okButton_ = MakeAuxButton(QStringLiteral("OK"), this);
    cancelButton_ = MakeAuxButton(QString(), this);
    // Neither button may become the default, so Enter in a field reaches OkClick only through
    // returnPressed.
    okButton_->setAutoDefault(false);
    cancelButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &TFormPassword::OkClick);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QGridLayout;
    fields->setContentsMargins(16, 10, 16, 6);
    fields->setVerticalSpacing(4);
    fields->addWidget(nameLabel_, 0, 0);
    fields->addWidget(nameEdit_, 1, 0);
    fields->addWidget(passwordLabel_, 2, 0);
    fields->addWidget(passwordEdit_, 3, 0);
    fields->addWidget(repeatLabel_, 4, 0);
    fields->addWidget(repeatEdit_, 5, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 6, 16, 14);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The fixed size follows the layout, so the dialog grows and shrinks as the LAN fields are
    // shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(heading_);
    layout->addLayout(fields);
    lanFields_ = new LanFields(this);
    lanFields_->hide();
    connect(lanFields_->AddressesButton(), &QPushButton::clicked, this,
            [this] { lanFields_->ShowAddresses(lan::LocalAddresses()); });
    layout->addWidget(lanFields_);
    layout->addLayout(buttons);
}

void TFormPassword::ShowLanFields(bool shown) {
    lanFields_->setVisible(shown);
    if (shown) lanFields_->Open();
}

void TFormPassword::ApplyTexts() {
    const QString welcome = UiText(RowWelcome);
    setWindowTitle(welcome);
    heading_->SetTitle(welcome);
    nameLabel_->setText(UiText(RowEnterName));
    passwordLabel_->setText(UiText(RowEnterPassword));
    repeatLabel_->setText(UiText(RowRepeat));
    cancelButton_->setText(UiText(RowCancel));
    for (QLabel* label : {nameLabel_, passwordLabel_, repeatLabel_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AuxTextColour());
        label->setPalette(palette);
    }
}

// A member's name is fixed and their password is typed once, so the name and repeat rows are
// disabled; both password fields are cleared on every open.
void TFormPassword::SetMemberLayout(bool member) {
    for (QWidget* w : std::initializer_list<QWidget*>{nameEdit_, nameLabel_, repeatEdit_, repeatLabel_})
        w->setEnabled(!member);
    passwordEdit_->clear();
    repeatEdit_->clear();
}

void TFormPassword::OpenForMember(int slot) {
    // Texts are set again on each open, so a language change since construction shows up.
    ApplyTexts();
    slot_ = slot;
    purpose_ = Purpose::Play;
    // The member's stored line supplies both the displayed name and the code that CheckPasswords
    // compares against.
    memberLine_ = ReadMemberLine(ClubFileInUse(), slot);
    SetMemberLayout(true);
    ShowLanFields(LanGame());
    nameEdit_->setText(MemberNameOf(memberLine_).trimmed());
    // Focus asked for before the dialog is shown may not hold, so showEvent sets it again on
    // focusOnShow_.
    focusOnShow_ = passwordEdit_;
    passwordEdit_->setFocus();
}

void TFormPassword::OpenForNewPlayer(Purpose purpose) {
    ApplyTexts();
    slot_ = SlotNew;
    purpose_ = purpose;
    memberLine_.clear();
    SetMemberLayout(false);
    ShowLanFields(LanGame() && purpose == Purpose::Play);
    const QString remembered = RememberedName();
    // The remembered name is offered only outside LAN play and only when it fits ClubNameWidth;
    // otherwise the localized default name is used.
    const bool useRemembered = !LanGame() && !remembered.isEmpty() && remembered.size() <= ClubNameWidth;
    nameEdit_->setText(useRemembered ? remembered : UiText(RowMrX));
    focusOnShow_ = nameEdit_;
    nameEdit_->setFocus();
}

void TFormPassword::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ApplyNewButtons(this);
    if (focusOnShow_) focusOnShow_->setFocus();
}

void TFormPassword::SetLanContinuation(LanContinuation continuation) { Continuation() = std::move(continuation); }

QString TFormPassword::LastTypedName() { return RememberedName(); }
void TFormPassword::ForgetLastTypedName() { RememberedName().clear(); }

void TFormPassword::Refuse(int row, QLineEdit* focus) {
    Services().ShowMessage(MessageKind::Attention, DisplayText(UiText(row)), this);
    focus->setFocus();
}

bool TFormPassword::CheckName() {
    // A name made only of whitespace counts as empty, but the name is stored untrimmed.
    if (!nameEdit_->text().trimmed().isEmpty()) return true;
    Refuse(RowIncorrectName, nameEdit_);
    return false;
}

bool TFormPassword::CheckPasswords() {
    // A member slot checks the typed password against the code in its line; a new player only
    // needs both fields equal, which two empty fields satisfy.
    const bool member = slot_ >= SlotMemberFirst && slot_ <= SlotMemberLast;
    if (!member && passwordEdit_->text() != repeatEdit_->text()) {
        Refuse(RowPasswordsDiffer, passwordEdit_);
        return false;
    }
    // Compared as codes: what the file can hold of the typed password.
    if (member && PasswordCode(passwordEdit_->text()) != MemberCodeOf(memberLine_)) {
        Refuse(RowWrongPassword, passwordEdit_);
        return false;
    }
    return true;
}

void TFormPassword::OkClick() {
    // Stored before the checks, so even a refused name becomes the next default; a member's
    // disabled name is never stored.
    if (nameEdit_->isEnabled()) RememberedName() = nameEdit_->text();
    // The checks stop at the first failure, and each failure has already shown its message and
    // moved focus.
    if (!CheckName() || !CheckPasswords() || !CheckServer()) return;
    Succeed();
}

// A client's server address and the port; both are remembered for the next game.
bool TFormPassword::CheckServer() {
    if (!(LanGame() && purpose_ == Purpose::Play)) return true;
    QLineEdit* address = lanFields_->AddressEdit();
    QLineEdit* port = lanFields_->PortEdit();
    // A host needs no server address, so only a client's address is checked and saved; the port
    // only has to be non-empty.
    if (!lanFields_->IsHost() && !IsServerAddress(address->text())) {
        Refuse(RowIncorrectAddress, address);
        return false;
    }
    if (port->text().isEmpty()) {
        Refuse(RowIncorrectPort, port);
        return false;
    }
    // Settings are written here, before Succeed, so they persist even if the continuation later
    // keeps the dialog open.
    Settings& settings = CurrentSettings();
    if (!lanFields_->IsHost()) settings.ServerIP = address->text();
    settings.ServerPort = port->text();
    return true;
}

void TFormPassword::Succeed() {
    const bool member = slot_ >= SlotMemberFirst && slot_ <= SlotMemberLast;
    choice_.Slot = slot_;
    choice_.Name = nameEdit_->text();
    if (member) {
        choice_.Code = MemberCodeOf(memberLine_);
        // mid takes 0-based offsets: 34 with length 3 gives characters 35-37 of the line, and 38
        // with length 6 gives 39-44.
        choice_.CycleDeals = QString::fromLatin1(memberLine_.mid(34, 3));
        choice_.Score = QString::fromLatin1(memberLine_.mid(38, 6));
    } else {
        choice_.Code = PasswordCode(passwordEdit_->text());
        choice_.CycleDeals = QStringLiteral("  0");
        choice_.Score = QStringLiteral("     0");
    }
    if (purpose_ == Purpose::Play) {
        ClubPlayer& player = CurrentClubPlayer();
        player.PlayerSlot = slot_;
        // A member keeps the name from the file; a new player's typed name is padded or cut to
        // ClubNameWidth.
        player.MemberName = Padded(member ? MemberNameOf(memberLine_) : choice_.Name, ClubNameWidth);
        player.MemberCode = choice_.Code;
        // A false continuation returns without accept, leaving the dialog open with choice_ and
        // the club player already updated.
        if (LanGame() && Continuation() && !Continuation()(*this)) return;
    }
    accept();
}

// ---- "To change a name" ------------------------------------------------------------------------

bool ChangeNameAction(QWidget* parent) {
    TFormPassword dialog(parent);
    dialog.OpenForNewPlayer(TFormPassword::Purpose::ChangeName);
    if (Services().RunModal(dialog) != QDialog::Accepted) return false;
    const PlayerChoice& choice = dialog.Choice();
    ClubPlayer& player = CurrentClubPlayer();
    // Only a club member's record is rewritten in the file; a non-member's name changes only in
    // memory.
    if (player.PlayerSlot >= SlotMemberFirst && player.PlayerSlot <= SlotMemberLast) {
        ClubWrite outcome = ClubWrite::Unchanged;
        const int newSlot = ChangeMemberName(ClubFileInUse(), player.PlayerSlot, choice.Name, choice.Code, &outcome);
        // After a disk error the in-memory player stays unchanged. A positive slot returned by
        // ChangeMemberName replaces the player's slot.
        if (outcome == ClubWrite::DiskError) return false;
        if (outcome == ClubWrite::Written && newSlot > 0) player.PlayerSlot = newSlot;
    }
    player.MemberName = Padded(choice.Name, ClubNameWidth);
    player.MemberCode = choice.Code;
    // The localized text is followed directly by the new name, with no separator added.
    Services().ShowMessage(MessageKind::Information, DisplayText(UiText(RowNameChanged) + choice.Name), parent);
    return true;
}

}  // namespace vardle
