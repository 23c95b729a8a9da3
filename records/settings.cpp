#include "records/settings.h"

#include "extras/language.h"
#include "platform/paths.h"
#include "records/program_state.h"
#include "records/text_cipher.h"

namespace vardle {
namespace {

constexpr int PlayerNameRow = 74;

// Built-in addresses of our club service, kept enciphered like the copies in the file.
const char* const BuiltInTopTenAddress =
    "QZTDZLKPNVLFFMKZCDMKLTVDCVPZXDBMLPVTKCTTRWPBTNMXXDFLZRLZZFMLZWTLSVXDZSTDMMTZT";
const char* const BuiltInStatsAddress =
    "QZTDZLKPNVLFFMKZCDMKLTVDCVPZXDBMLPVTKCTTRWPBTNMXXDFLZRLZZFWMWWPCVPMTCDLPPCB";

QString Deciphered(const QString& form) { return DecipherText(form).value_or(QString()); }

}  // namespace

QString DefaultPlayerName() { return LangText(PlayerNameRow, DefaultLanguage); }
QString DefaultTopTenServiceAddress() { return QString::fromLatin1(BuiltInTopTenAddress); }
QString DefaultStatsServiceAddress() { return QString::fromLatin1(BuiltInStatsAddress); }

QString DefaultClubServerAddress() {
    static const QString form = EncipherText(QStringLiteral("http://127.0.0.1:8066/directory"));
    return form;
}

QString TopTenServiceUrl(const Settings& settings) { return Deciphered(settings.TopTenServiceAddress); }
QString StatsServiceUrl(const Settings& settings) { return Deciphered(settings.StatsServiceAddress); }
QString ClubServerUrl(const Settings& settings) { return Deciphered(settings.ClubServerAddress); }

int CountryIndexLimit(int continent) {
    static const int limits[] = {48, 51, 35, 14, 23, 54};
    return continent >= 1 && continent <= 6 ? limits[continent - 1] : 0;
}

bool IsValidCountryCode(const QString& code) {
    if (code.size() != 5 || code[1] != u'-') return false;
    const int continent = code[0].digitValue();
    if (continent < 1 || continent > 6) return false;
    for (QChar c : QStringView(code).mid(2))
        if (c < u'0' || c > u'9') return false;
    return QStringView(code).mid(2).toInt() <= CountryIndexLimit(continent);
}

QString SettingsFilePath() { return ProgramFile(QStringLiteral("Vardle.ini")); }

LoadReport LoadOptions() {
    const LoadReport report = LoadOptions(CurrentSettings(), SettingsFilePath());
    Program().settingsFileKept = report.fileKept;
    return report;
}

bool SaveOptions() { return Program().settingsFileKept || SaveOptions(CurrentSettings(), SettingsFilePath()); }

bool SettingsFileKept() { return Program().settingsFileKept; }

QString UiText(int row) { return LangText(row, CurrentSettings().Language); }

}  // namespace vardle
