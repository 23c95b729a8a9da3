#pragma once
// The internet radio's records: the radio settings file, the station list and its countries, the
// volume steps and the rule that decides whether the radio can be used. Qt Core only; the stream
// player is in sound/, the window in records/windows/ and the wiring in table/.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace vardle {

struct TRadio {
    bool CanUse = false;
    QString Name;
    QString URL;
    QString Country;
    QString Resurs;  // logo picture in the radio library
    bool Enabled = false;
    int Volume = 30;  // 0..100 in steps of 10
    int KakStations = 0;  // country index 0..27
};

// The record as it is before any settings file is read.
TRadio DefaultRadio();

constexpr int RadioCountryCount = 28;
constexpr int MostRadioVolume = 100;
constexpr int RadioVolumeStep = 10;

struct RadioCountry {
    const char* name;  // as the country list shows it
    const char* code;  // the three characters a station line begins with
};
const std::array<RadioCountry, RadioCountryCount>& RadioCountries();
// Index of a country code in the table; none for a code not in it.
std::optional<int> RadioCountryIndex(QStringView code);

// Files of the radio, all in the radio folder.
inline const QString RadioSettingsFileName = QStringLiteral("QelRadio.ini");
inline const QString RadioDiskListFileName = QStringLiteral("QelRadio.rad");
inline const QString RadioServerListFileName = QStringLiteral("QelRadio.ser");
inline const QString RadioLibraryName = QStringLiteral("QelRadio02");
inline const QString RadioLibraryFileName = QStringLiteral("QelRadio02.dll");
inline const QString UnknownStationLogo = QStringLiteral("RRADIO_LOGO_RADIOUN");
// Where the club's web server keeps the station list.
inline const QString RadioListServerPath = QStringLiteral("/downloads/progr/cards/QelRadio.rad");

// The radio's files lie in the shared folder, one above the program's own.
QString RadioFolder();
QString RadioFile(const QString& name);
// The station list in use: the downloaded copy or the one on disk.
QString StationListPath(bool fromServer);

// --- Settings file --------------------------------------------------------------------------------

// The seven lines (CR LF) of the settings file for `radio`; a record with an empty name, address,
// country or logo is written as the defaults.
QByteArray RadioSettingsText(const TRadio& radio);
// `radio` with the settings read from `text` over it. Lines that are missing keep their values; a
// number that does not read, a country out of the table or a volume out of range keeps the value
// it had, and a volume between the steps is taken to the step below.
TRadio ReadRadioSettings(const QByteArray& text, TRadio radio);
// Reads the file over the defaults (missing or unreadable: the defaults stay).
TRadio LoadRadioSettings(const QString& path);
// Writes the file in one step; false when it could not be written.
bool SaveRadioSettings(const QString& path, const TRadio& radio);

// --- Station list ---------------------------------------------------------------------------------

struct StationLine {
    QString countryCode;  // characters 1..3
    QString code;         // characters 5..11
    QString name, country, url, logo;
};
// One line of the list; none for a comment, an empty line, or a line too short or without its
// separators to hold a station.
std::optional<StationLine> ParseStationLine(const QString& line);
// The lines of a station list file (Windows-1251, CR LF or LF).
QStringList StationListLines(const QByteArray& file);
// The largest station list read.
constexpr qint64 MostStationListBytes = 4 << 20;
// Reads a station list file; none when it cannot be opened.
std::optional<QStringList> ReadStationList(const QString& path);

// The stations of country `filter` (1..28) in file order. Lines whose code is not in the country
// table are not shown in any list.
std::vector<StationLine> StationsOfCountry(const QStringList& lines, int filter);
// The last station line carrying `code`; none when no line does.
std::optional<StationLine> StationByCode(const QStringList& lines, const QString& code);
// The radio tuned to the station of `code`: its name, address, country and logo from the last
// line of that code, or the unknown-station logo alone when there is none.
void TuneRadio(TRadio& radio, const QStringList& lines, const QString& code);

// --- Volume ---------------------------------------------------------------------------------------

int VolumeUp(int volume);
int VolumeDown(int volume);
// "RRADIO_VOLUME00" for 0, "...01" for 1..10, and so on to "...10" for 91..100.
QString VolumePictureName(int volume);

// --- Whether the radio can be used ----------------------------------------------------------------

struct RadioSources {
    bool libraryFound = false;
    bool fromServer = false;
    bool downloaded = false;     // the list came from the club's server
    bool diskListFound = false;  // QelRadio.rad exists
};
// The library and the list of the chosen source are needed; one source never stands in for the
// other.
bool RadioCanUse(const RadioSources& sources);

}  // namespace vardle
