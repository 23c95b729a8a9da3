#pragma once
// The region and country lists of the club's windows. Choosing a region makes the code
// "<region>-000" and fills the countries (each with its flag); choosing a country writes its
// three-digit index.
#include <QWidget>

class QComboBox;

namespace vardle::club {

class CountryChooser : public QWidget {
    Q_OBJECT
public:
    explicit CountryChooser(QWidget* parent = nullptr);
    void SetCode(const QString& code);  // a code the table lacks shows "1-000"
    QString Code() const { return code_; }
    QString ShortName() const;
    QComboBox* Regions() const { return regions_; }
    QComboBox* Countries() const { return countries_; }

signals:
    void CodeChanged(const QString& code);

private:
    void FillCountries(int region);
    void RegionChosen(int row);
    void CountryChosen(int row);

    QComboBox* regions_ = nullptr;
    QComboBox* countries_ = nullptr;
    QString code_ = QStringLiteral("1-000");
    bool filling_ = false;
};

}  // namespace vardle::club
