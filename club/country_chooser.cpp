#include "club/country_chooser.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

#include "club/account_fields.h"
#include "club/club_pictures.h"
#include "records/settings.h"

namespace vardle::club {

CountryChooser::CountryChooser(QWidget* parent) : QWidget(parent) {
    regions_ = new QComboBox(this);
    regions_->setObjectName(QStringLiteral("Regions"));
    for (int region = 1; region <= RegionCount; ++region) regions_->addItem(UiText(RegionRow(region)));
    countries_ = new QComboBox(this);
    countries_->setObjectName(QStringLiteral("Countries"));
    countries_->setMinimumContentsLength(16);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(regions_);
    row->addWidget(countries_, 1);
    connect(regions_, &QComboBox::activated, this, &CountryChooser::RegionChosen);
    connect(countries_, &QComboBox::activated, this, &CountryChooser::CountryChosen);
    SetCode(code_);
}

void CountryChooser::FillCountries(int region) {
    const QSignalBlocker blocker(countries_);
    countries_->clear();
    const std::vector<Country>& list = RegionCountries(region);
    for (int index = 0; index < static_cast<int>(list.size()); ++index)
        countries_->addItem(QIcon(CountryFlagPicture(CountryCode(region, index))), QString::fromLatin1(list[index].display));
}

void CountryChooser::SetCode(const QString& code) {
    const CountryRef ref = ParseCountryCode(code);
    const int region = ref.valid ? ref.region : 1;
    const int index = ref.valid ? ref.index : 0;
    code_ = CountryCode(region, index);
    const QSignalBlocker blocker(regions_);
    regions_->setCurrentIndex(region - 1);
    FillCountries(region);
    countries_->setCurrentIndex(index);
}

QString CountryChooser::ShortName() const { return CountryShortName(code_); }

void CountryChooser::RegionChosen(int row) {
    const int region = row + 1;
    FillCountries(region);
    countries_->setCurrentIndex(0);
    code_ = CountryCode(region, 0);
    emit CodeChanged(code_);
}

void CountryChooser::CountryChosen(int row) {
    code_ = CountryCode(regions_->currentIndex() + 1, row);
    emit CodeChanged(code_);
}

}  // namespace vardle::club
