// QelRadio.ini and the station list (Windows-1251, CR LF), the country table and the volume steps.
#include "records/radio.h"

#include <QDir>

#include "platform/atomic_file.h"
#include "platform/bounded_read.h"
#include "platform/paths.h"
#include "records/ansi_text.h"

namespace vardle {
namespace {

constexpr qint64 MostSettingsBytes = 64 * 1024;
constexpr int SettingsLineCount = 7;
constexpr int CodeLength = 7;
constexpr int StationFieldCount = 6;  // country code, station code, name, country, address, logo

// A settings line must not break the file's line structure.
QString OneLine(QString value) { return value.replace(u'\r', u' ').replace(u'\n', u' '); }

std::optional<int> ReadNumber(const QString& line) {
    bool ok = false;
    const int value = line.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

TRadio DefaultRadio() {
    TRadio radio;
    radio.Name = QStringLiteral("Авторадио Moscow");
    // The maker's own default stream is not known here; the station chosen in the window (or the
    // first of the country list when the name is not listed) takes its place.
    radio.URL = QString();
    radio.Country = QStringLiteral("Russian Federation");
    radio.Resurs = QStringLiteral("RRADIO_LOGO_AVTORADIO");
    return radio;
}

const std::array<RadioCountry, RadioCountryCount>& RadioCountries() {
    static const std::array<RadioCountry, RadioCountryCount> countries{{
        {"Russian Federation", "RUS"}, {"Ukraine", "UA0"},    {"Belarus", "BEL"},        {"Moldova", "MOL"},
        {"Estonia", "EST"},            {"Latvia", "LAT"},     {"Lithuania", "LIT"},      {"Armenia", "ARM"},
        {"Georgia", "GEO"},            {"Azerbaijan", "AZE"}, {"Kazakhstan", "KZ0"},     {"Uzbekistan", "UZ0"},
        {"USA", "USA"},                {"Canada", "CAN"},     {"United Kingdom", "UK0"}, {"Australia", "AUS"},
        {"Deutschland", "DE0"},        {"France", "FRA"},     {"Italy", "ITA"},          {"Netherlands", "NED"},
        {"Sweden", "SWE"},             {"Czech Republic", "CZ0"}, {"Spain", "ESP"},      {"Brazil", "BRA"},
        {"India", "IND"},              {"China", "CHI"},      {"Japan", "JAP"},          {"South Korea", "SK0"},
    }};
    return countries;
}

std::optional<int> RadioCountryIndex(QStringView code) {
    for (int i = 0; i < RadioCountryCount; ++i)
        if (code == QLatin1String(RadioCountries()[std::size_t(i)].code)) return i;
    return std::nullopt;
}

QString RadioFolder() { return SharedFolder(); }
QString RadioFile(const QString& name) { return SharedFile(name); }
QString StationListPath(bool fromServer) {
    return RadioFile(fromServer ? RadioServerListFileName : RadioDiskListFileName);
}

// --- Settings file --------------------------------------------------------------------------------

QByteArray RadioSettingsText(const TRadio& radio) {
    const bool complete = !radio.Name.isEmpty() && !radio.URL.isEmpty() && !radio.Country.isEmpty() && !radio.Resurs.isEmpty();
    const TRadio& r = complete ? radio : DefaultRadio();
    const QStringList lines{OneLine(r.Name), OneLine(r.URL), OneLine(r.Country), OneLine(r.Resurs),
                            r.Enabled ? QStringLiteral("1") : QStringLiteral("0"), QString::number(r.Volume),
                            QString::number(r.KakStations)};
    QByteArray text;
    for (const QString& line : lines) text += EncodeAnsi(line) + "\r\n";
    return text;
}

TRadio ReadRadioSettings(const QByteArray& text, TRadio radio) {
    const QStringList lines = StationListLines(text);
    const auto line = [&lines](int k) { return k < lines.size() ? std::optional<QString>(lines[k]) : std::nullopt; };
    if (auto v = line(0)) radio.Name = *v;
    if (auto v = line(1)) radio.URL = *v;
    if (auto v = line(2)) radio.Country = *v;
    if (auto v = line(3)) radio.Resurs = *v;
    if (auto v = line(4)) radio.Enabled = *v == QLatin1String("1");
    if (auto v = line(5))
        if (auto volume = ReadNumber(*v); volume && *volume >= 0 && *volume <= MostRadioVolume)
            radio.Volume = *volume / RadioVolumeStep * RadioVolumeStep;
    if (auto v = line(6))
        if (auto country = ReadNumber(*v); country && *country >= 0 && *country < RadioCountryCount)
            radio.KakStations = *country;
    return radio;
}

TRadio LoadRadioSettings(const QString& path) {
    const BoundedRead read = ReadFileBounded(path, MostSettingsBytes);
    if (read.outcome != BoundedRead::Outcome::Read) return DefaultRadio();
    return ReadRadioSettings(read.bytes, DefaultRadio());
}

bool SaveRadioSettings(const QString& path, const TRadio& radio) {
    return ReplaceFileAtomically(path, RadioSettingsText(radio));
}

// --- Station list ---------------------------------------------------------------------------------

QStringList StationListLines(const QByteArray& file) {
    QStringList lines = DecodeAnsi(file).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r')) line.chop(1);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::optional<QStringList> ReadStationList(const QString& path) {
    const BoundedRead read = ReadFileBounded(path, MostStationListBytes);
    if (read.outcome != BoundedRead::Outcome::Read) return std::nullopt;
    return StationListLines(read.bytes);
}

std::optional<StationLine> ParseStationLine(const QString& line) {
    if (line.isEmpty() || line.startsWith(u'#')) return std::nullopt;
    // "CCC#SSSSSSS#name#country#address#logo#": the fixed positions are checked before they are
    // read, so a short or damaged line is passed over.
    const QStringList fields = line.split(u'#');
    if (fields.size() <= StationFieldCount) return std::nullopt;  // the sixth "#" is missing
    if (fields[0].size() != 3 || fields[1].size() != CodeLength) return std::nullopt;
    return StationLine{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
}

std::vector<StationLine> StationsOfCountry(const QStringList& lines, int filter) {
    std::vector<StationLine> stations;
    if (filter < 1 || filter > RadioCountryCount) return stations;
    const QLatin1String code(RadioCountries()[std::size_t(filter - 1)].code);
    for (const QString& line : lines)
        if (auto station = ParseStationLine(line); station && station->countryCode == code) stations.push_back(*station);
    return stations;
}

std::optional<StationLine> StationByCode(const QStringList& lines, const QString& code) {
    std::optional<StationLine> found;
    for (const QString& line : lines)
        if (auto station = ParseStationLine(line); station && station->code == code) found = station;
    return found;
}

void TuneRadio(TRadio& radio, const QStringList& lines, const QString& code) {
    radio.Resurs = UnknownStationLogo;
    if (auto station = StationByCode(lines, code)) {
        radio.Name = station->name;
        radio.URL = station->url;
        radio.Country = station->country;
        radio.Resurs = station->logo;
    }
}

// --- Volume ---------------------------------------------------------------------------------------

int VolumeUp(int volume) { return volume < MostRadioVolume ? std::min(MostRadioVolume, volume + RadioVolumeStep) : volume; }
int VolumeDown(int volume) { return volume > 0 ? std::max(0, volume - RadioVolumeStep) : volume; }

QString VolumePictureName(int volume) {
    const int step = std::clamp((std::clamp(volume, 0, MostRadioVolume) + RadioVolumeStep - 1) / RadioVolumeStep, 0, 10);
    return QStringLiteral("RRADIO_VOLUME%1").arg(step, 2, 10, QLatin1Char('0'));
}

bool RadioCanUse(const RadioSources& sources) {
    return sources.libraryFound && (sources.fromServer ? sources.downloaded : sources.diskListFound);
}

}  // namespace vardle
