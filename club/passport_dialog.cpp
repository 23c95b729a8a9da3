#include "club/passport_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "club/account_fields.h"
#include "club/club_pictures.h"
#include "club/country_chooser.h"
#include "records/settings.h"
#include "records/windows/club_widgets.h"
#include "render/cards_button.h"

namespace vardle::club {
namespace {

constexpr int RowPassport = 163, RowNick = 164, RowCountry = 165, RowCity = 166, RowSex = 167, RowMale = 174,
              RowFemale = 175;

}  // namespace

void FilterTyping(QLineEdit* edit, AccountField kind) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, kind](const QString& text) {
        QString kept;
        int cursor = edit->cursorPosition();
        for (int i = 0; i < text.size(); ++i) {
            if (TypedCharacterPasses(text[i], kind)) kept += text[i];
            else if (i < cursor) --cursor;
        }
        if (kept == text) return;
        edit->setText(kept);
        edit->setCursorPosition(cursor);
    });
}

TFormServerInfo::TFormServerInfo(QWidget* parent) : QDialog(parent) {
    setModal(true);
    setWindowTitle(QStringLiteral("My Passport"));
    ApplyAuxDesign(this);
    const Settings& s = CurrentSettings();

    auto* heading = new ClubHeading(this);
    heading->SetTitle(UiText(RowPassport));
    nick_ = new QLineEdit(s.ClubNick, this);
    nick_->setObjectName(QStringLiteral("Nick"));
    nick_->setMaxLength(NickLimit);
    FilterTyping(nick_, AccountField::Nick);
    city_ = new QLineEdit(s.ClubCity, this);
    city_->setObjectName(QStringLiteral("City"));
    city_->setMaxLength(CityLimit);
    FilterTyping(city_, AccountField::Nick);
    country_ = new CountryChooser(this);
    country_->SetCode(s.ClubCountryCode);
    sex_ = new QComboBox(this);
    sex_->addItem(QIcon(FacePicture(QStringLiteral("M"))), UiText(RowMale));
    sex_->addItem(QIcon(FacePicture(QStringLiteral("W"))), UiText(RowFemale));
    sex_->setCurrentIndex(s.ClubSex == QLatin1String("W") ? 1 : 0);
    nickLamp_ = new QLabel(this);
    cityLamp_ = new QLabel(this);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(16, 10, 16, 6);
    grid->addWidget(ClubLabel(this, UiText(RowNick), 14, true), 0, 0);
    grid->addWidget(nick_, 0, 1);
    grid->addWidget(nickLamp_, 0, 2);
    grid->addWidget(ClubLabel(this, UiText(RowCountry), 14, true), 1, 0);
    grid->addWidget(country_, 1, 1, 1, 2);
    grid->addWidget(ClubLabel(this, UiText(RowCity), 14, true), 2, 0);
    grid->addWidget(city_, 2, 1);
    grid->addWidget(cityLamp_, 2, 2);
    grid->addWidget(ClubLabel(this, UiText(RowSex), 14, true), 3, 0);
    grid->addWidget(sex_, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addLayout(OkButtonRow(this, ok_));
    // The Ok row closes only through Store().
    disconnect(ok_, nullptr, this, nullptr);
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (Store()) accept();
    });
    connect(nick_, &QLineEdit::textChanged, this, &TFormServerInfo::Recheck);
    connect(city_, &QLineEdit::textChanged, this, &TFormServerInfo::Recheck);
    Recheck();
}

FieldCheck TFormServerInfo::NickCheck() const { return CheckPassportField(nick_->text(), AccountField::Nick); }
FieldCheck TFormServerInfo::CityCheck() const { return CheckPassportField(city_->text(), AccountField::City); }

void TFormServerInfo::Recheck() {
    nickLamp_->setPixmap(LampPicture(NickCheck()));
    cityLamp_->setPixmap(LampPicture(CityCheck()));
}

bool TFormServerInfo::Store() {
    if (NickCheck() == FieldCheck::Invalid) {
        nick_->setFocus();
        return false;
    }
    if (CityCheck() == FieldCheck::Invalid) {
        city_->setFocus();
        return false;
    }
    Settings& s = CurrentSettings();
    s.ClubNick = nick_->text();
    s.ClubCity = city_->text();
    s.ClubCountryCode = country_->Code();
    s.ClubSex = sex_->currentIndex() == 1 ? QStringLiteral("W") : QStringLiteral("M");
    return true;
}

}  // namespace vardle::club
