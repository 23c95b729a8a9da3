#pragma once
// The radio window: the play button, the station's logo in its frame, the country and station
// lists and the volume. It works on the radio record and the stream player the main window owns,
// and tells the main window when the radio was switched or retuned.
#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>

#include "records/radio.h"
#include "records/windows/options_dialog_heading.h"

class QComboBox;

namespace vardle {

class RadioPlayer;
class TQelCardsButton;

// The window's client height and how far its controls move up, by design.
struct RadioWindowShape {
    int height = 320;
    int shift = 0;       // controls move up by this much
    int stripHeight = 0; // the heading strip, 0 for none
};
RadioWindowShape RadioShapeFor(AuxDesign design);

class TFormRadio : public QDialog {
    Q_OBJECT
public:
    // `fromServer`: which station list is in use (RadioListFromServer).
    TFormRadio(TRadio& radio, RadioPlayer& player, bool fromServer, AuxDesign design, int language,
               QWidget* parent = nullptr);

    // Fills the station list with country `filter` (1..28); false when the list could not be read
    // (the lists then keep what they hold).
    bool FillStationList(int filter);
    void TuneSelectedStation();
    // The play button and the shelf's left click.
    void PlayClick();
    void ButtonPlusClick();
    void ButtonMinusClick();

    QComboBox* ComboBox1() const { return countries_; }
    QComboBox* ComboBox2() const { return stations_; }
    TQelCardsButton* Button1() const { return ok_; }
    const QStringList& StationCodes() const { return stationCodes_; }
    AuxDesign Design() const { return design_; }
    // Where the controls lie (tests and screenshots).
    QRect PlayButtonRect() const;
    QRect LogoRect() const;
    QRect VolumeRect() const;

signals:
    // The radio was switched on or off here.
    void radioSwitched();
    // Another station plays (or will when the radio is on): the shelf's hint changes.
    void stationChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildControls(int language);
    void PlaceControls();
    void FillCountries();
    void CountryChosen(int index);
    void LoadPictures();
    QImage Picture(const QString& name) const;
    void PaintHeading(QPainter& painter);
    void PaintPictures(QPainter& painter);
    QRect Shifted(int x, int y, int w, int h) const;

    TRadio& radio_;
    RadioPlayer& player_;
    bool fromServer_;
    AuxDesign design_;
    RadioWindowShape shape_;
    QComboBox* countries_ = nullptr;
    QComboBox* stations_ = nullptr;
    TQelCardsButton* minus_ = nullptr;
    TQelCardsButton* plus_ = nullptr;
    TQelCardsButton* ok_ = nullptr;
    QStringList stationCodes_;
    QImage background_, headingPicture_, ribbon_, cap_;
    QImage playOn_, playOff_;
    bool filling_ = false;  // the lists change under the program's hand: no choice is made
};

// Opens the radio window modally over `parent`.
void ShowRadioWindow(TRadio& radio, RadioPlayer& player, bool fromServer, QWidget* parent,
                     const std::function<void(TFormRadio&)>& follow);

}  // namespace vardle
