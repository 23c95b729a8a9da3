#pragma once
// TFormServerInfo, "My Passport": the nick, country, city and sex under which World Top Ten
// results are posted, kept in the settings. The nick and city take Cyrillic letters; the dialog
// stores and closes only while both check valid, and otherwise puts the focus on the first that
// does not.
#include <QDialog>

#include "club/account_fields.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

class CountryChooser;

class TFormServerInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormServerInfo(QWidget* parent = nullptr);
    QLineEdit* NickEdit() const { return nick_; }
    QLineEdit* CityEdit() const { return city_; }
    CountryChooser* Country() const { return country_; }
    QComboBox* SexList() const { return sex_; }
    TQelCardsButton* OkButton() const { return ok_; }
    // Stores the passport when both fields check valid; false (focus on the field) otherwise.
    bool Store();
    FieldCheck NickCheck() const;
    FieldCheck CityCheck() const;

private:
    void Recheck();

    QLineEdit* nick_ = nullptr;
    QLineEdit* city_ = nullptr;
    QLabel* nickLamp_ = nullptr;
    QLabel* cityLamp_ = nullptr;
    CountryChooser* country_ = nullptr;
    QComboBox* sex_ = nullptr;
    TQelCardsButton* ok_ = nullptr;
};

// The typing filter of a field: characters that may not enter it are dropped as typed.
void FilterTyping(QLineEdit* edit, AccountField kind);

}  // namespace vardle::club
