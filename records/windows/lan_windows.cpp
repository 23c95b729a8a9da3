#include "records/windows/lan_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "extras/language.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle {
namespace {

constexpr int RowEnterServer = 105;
constexpr int RowEnterPort = 106;
constexpr int RowServerOrClient = 108;
constexpr int RowServerCreates = 109;
constexpr int RowClientEnters = 110;
constexpr int RowReceiveAddresses = 111;
constexpr int RowPleaseWait = 394;
constexpr int RowWaitForPlayers = 395;
constexpr int RowWaitForGame = 396;
constexpr int RowSecondJoined = 397;
constexpr int RowNoGames = 400;
constexpr int RowCancel = 75;
constexpr int MostChatLines = 4;
constexpr int MostChatCut = 12;

// The labels of a LAN window in the auxiliary windows' text colour.
void ColourLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AuxTextColour());
        label->setPalette(palette);
    }
}

bool OnlyDigitsAndPoints(const QString& text, bool points) {
    for (QChar c : text)
        if (!c.isDigit() && !(points && c == u'.')) return false;
    return true;
}

}  // namespace

bool IsServerAddress(const QString& text) {
    if (text.count(u'.') != 3 || text.endsWith(u'.')) return false;
    for (const QString& group : text.split(u'.'))
        if (group.isEmpty() || group.size() > 3) return false;
    return true;
}

// ---- LanFields ----------------------------------------------------------------------------------

LanFields::LanFields(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 4, 16, 4);
    grid->setVerticalSpacing(3);
    auto* roles = new QLabel(UiText(RowServerOrClient), this);
    serverChoice_ = new QRadioButton(UiText(RowServerCreates), this);
    clientChoice_ = new QRadioButton(UiText(RowClientEnters), this);
    addressEdit_ = new QLineEdit(this);
    portEdit_ = new QLineEdit(this);
    addressEdit_->setMaxLength(15);
    portEdit_->setMaxLength(5);
    addressesButton_ = new QPushButton(UiText(RowReceiveAddresses), this);
    grid->addWidget(roles, 0, 0, 1, 2);
    grid->addWidget(serverChoice_, 1, 0, 1, 2);
    grid->addWidget(clientChoice_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(UiText(RowEnterServer), this), 3, 0);
    grid->addWidget(addressEdit_, 3, 1);
    grid->addWidget(new QLabel(UiText(RowEnterPort), this), 4, 0);
    grid->addWidget(portEdit_, 4, 1);
    grid->addWidget(addressesButton_, 5, 0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        addressFields_[i] = new QLineEdit(this);
        addressFields_[i]->setReadOnly(true);
        grid->addWidget(addressFields_[i], 6 + i / 2, i % 2);
    }
    ColourLabels(this);
    connect(serverChoice_, &QRadioButton::clicked, this, [this] { ChooseRole(true); });
    connect(clientChoice_, &QRadioButton::clicked, this, [this] { ChooseRole(false); });
    connect(addressEdit_, &QLineEdit::textEdited, this, &LanFields::AddressEdited);
    connect(portEdit_, &QLineEdit::textEdited, this, &LanFields::PortEdited);
}

void LanFields::Open() {
    serverChoice_->setChecked(true);
    ChooseRole(true);
    portEdit_->setText(CurrentSettings().ServerPort);
    for (QLineEdit* field : addressFields_) {
        field->clear();
        field->setToolTip(QString());
    }
}

bool LanFields::IsHost() const { return serverChoice_->isChecked(); }

void LanFields::ChooseRole(bool host) {
    addressEdit_->setEnabled(!host);
    addressEdit_->setText(host ? QString() : CurrentSettings().ServerIP);
}

// Digits and points only; anything else brings the last address back.
void LanFields::AddressEdited(const QString& text) {
    Settings& settings = CurrentSettings();
    if (!OnlyDigitsAndPoints(text, true)) {
        addressEdit_->setText(settings.ServerIP);
        return;
    }
    if (!IsHost() && !text.isEmpty()) settings.ServerIP = text;
}

void LanFields::PortEdited(const QString& text) {
    if (!OnlyDigitsAndPoints(text, false)) portEdit_->setText(CurrentSettings().ServerPort);
}

void LanFields::ShowAddresses(const QStringList& local) {
    int i = 0;
    for (const QString& address : local) {
        if (i == 5) break;
        addressFields_[i]->setText(address);
        addressFields_[i++]->setToolTip(QString());
    }
    addressFields_[i]->setText(QStringLiteral("127.0.0.1"));
    addressFields_[i]->setToolTip(QStringLiteral("Loop"));
}

// ---- TFormWait ----------------------------------------------------------------------------------

TFormWait::TFormWait(QWidget* parent) : QDialog(parent) {
    setModal(true);
    ApplyAuxDesign(this);
    setWindowTitle(UiText(RowPleaseWait));
    status_ = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->addWidget(status_);
    for (int k = 0; k < 3; ++k) {
        joined_[k] = new QLabel(UiText(RowSecondJoined + k), this);
        joined_[k]->hide();
        layout->addWidget(joined_[k]);
    }
    ColourLabels(this);
    for (QLabel* label : findChildren<QLabel*>()) label->setMinimumWidth(320);
    ok_ = MakeAuxButton(QStringLiteral("Ok"), this);
    cancel_ = MakeAuxButton(UiText(RowCancel), this);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormWait::WaitForPlayers() {
    status_->setText(UiText(RowWaitForPlayers));
    ok_->setEnabled(false);
    cancel_->setEnabled(true);
}

void TFormWait::WaitForGame() {
    status_->setText(UiText(RowWaitForGame));
    ok_->setEnabled(false);
    cancel_->setEnabled(true);
}

void TFormWait::PlayerJoined(int join) {
    if (join < 2 || join > 4) return;
    joined_[join - 2]->show();
    ok_->setEnabled(true);
    cancel_->setEnabled(false);
}

void TFormWait::NoServer() { status_->setText(UiText(RowNoGames)); }

// ---- ChatLine -----------------------------------------------------------------------------------

ChatLine::ChatLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImageMemo"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    edit_->setMaxLength(60);
    send_ = new QPushButton(QStringLiteral(">"), this);
    send_->setObjectName(QStringLiteral("BitBtn1"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(edit_, 1);
    row->addWidget(send_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addStretch(1);
    layout->addLayout(row);
    connect(edit_, &QLineEdit::returnPressed, this, &ChatLine::SendClick);
    connect(send_, &QPushButton::clicked, this, &ChatLine::SendClick);
}

void ChatLine::SendClick() {
    const QString text = edit_->text();
    if (text.isEmpty()) return;
    edit_->clear();
    emit textEntered(text);
}

void ChatLine::Show(int digit, const QString& text) {
    lines_.emplace_back(digit, text);
    while (lines_.size() > MostChatLines) lines_.pop_front();
    update();
}

void ChatLine::Clear() {
    lines_.clear();
    update();
}

// A text wider than the memo loses up to twelve characters from its end and gets "...".
QString ChatLine::Fitted(const QString& text) const {
    const QFontMetrics metrics(font());
    const int width = this->width() - 8;
    if (metrics.horizontalAdvance(text) <= width) return text;
    QString cut = text;
    for (int n = 0; n < MostChatCut && !cut.isEmpty(); ++n) {
        cut.chop(1);
        if (metrics.horizontalAdvance(cut + QStringLiteral("...")) <= width) break;
    }
    return cut + QStringLiteral("...");
}

QStringList ChatLine::Lines() const {
    QStringList out;
    for (const auto& [digit, text] : lines_) out << Fitted(text);
    return out;
}

void ChatLine::paintEvent(QPaintEvent*) {
    static const QColor Colours[5] = {Qt::black, QColor(0x80, 0, 0), QColor(0, 0, 0x80), QColor(0, 0x80, 0),
                                      QColor(0x80, 0x80, 0)};
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 240));
    p.setPen(QColor(0x80, 0x60, 0x30));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    int y = 4 + metrics.ascent();
    for (const auto& [digit, text] : lines_) {
        p.setPen(Colours[digit >= 1 && digit <= 4 ? digit : 0]);
        p.drawText(4, y, Fitted(text));
        y += metrics.height();
    }
}

}  // namespace vardle
