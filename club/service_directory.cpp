#include "club/service_directory.h"
#include <QStringList>

#include "club/club_http.h"
#include "records/text_cipher.h"

namespace vardle::club {
namespace {

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

void TakeAddress(QUrl& address, const QString& text, const char* key, const QUrl& base) {
    const std::optional<QString> value = DirectoryValue(text, QString::fromLatin1(key));
    if (!value || value->trimmed().isEmpty()) return;
    if (const std::optional<QUrl> url = AddressFromValue(*value, base)) address = *url;
}

}  // namespace

ClubAddresses DefaultAddresses(const QUrl& directory) {
    ClubAddresses a;
    a.directory = directory;
    a.account = directory.resolved(QUrl(QStringLiteral("account")));
    a.records = directory.resolved(QUrl(QStringLiteral("records")));
    a.statistics = directory.resolved(QUrl(QStringLiteral("statistics")));
    a.photos = directory.resolved(QUrl(QStringLiteral("photos/")));
    a.photoUpload = directory.resolved(QUrl(QStringLiteral("photo-upload")));
    a.news = directory.resolved(QUrl(QStringLiteral("news")));
    a.tournament = directory.resolved(QUrl(QStringLiteral("tournament.php")));
    a.ownAddress = directory.resolved(QUrl(QStringLiteral("get_ip.php")));
    return a;
}

std::optional<QString> DirectoryValue(const QString& text, const QString& key) {
    const qsizetype at = text.indexOf(key);
    if (at < 0) return std::nullopt;
    const qsizetype start = at + key.size() + 1;
    if (start > text.size()) return QString();
    const qsizetype end = text.indexOf(u'#', start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

std::optional<QUrl> AddressFromValue(const QString& value, const QUrl& base) {
    const QString trimmed = value.trimmed();
    const QString plain = DecipherText(trimmed).value_or(trimmed);
    const QUrl url(plain, QUrl::StrictMode);
    if (!url.isValid() || plain.isEmpty()) return std::nullopt;
    if (url.isRelative()) {
        const QUrl resolved = base.resolved(url);
        if (IsWebAddress(resolved)) return resolved;
        return std::nullopt;
    }
    if (IsWebAddress(url)) return url;
    return std::nullopt;
}

void ApplyDirectory(ClubAddresses& a, const QString& text) {
    const QUrl& base = a.directory;
    TakeAddress(a.account, text, "AccPath", base);
    TakeAddress(a.statistics, text, "StatPath", base);
    TakeAddress(a.photos, text, "PhotoPath", base);
    TakeAddress(a.photoUpload, text, "PhotoUpload", base);
    TakeAddress(a.news, text, "NewsPath", base);
    TakeAddress(a.tournament, text, "TourPath", base);
    TakeAddress(a.ownAddress, text, "IpPath", base);
    a.notice = StartupNoticeOf(text);
    const std::optional<QString> records = DirectoryValue(text, QStringLiteral("WTGamesPatt"));
    if (records && records->trimmed() == QLatin1String("pause")) a.worldTablesPaused = true;
    else if (records && records->trimmed() != QLatin1String("old")) TakeAddress(a.records, text, "WTGamesPatt", base);
    if (text.contains(QLatin1String("WTGamesPause"))) a.worldTablesPaused = true;
    if (text.contains(QLatin1String("CTGamesPause"))) a.chatPaused = true;
    if (const auto link = DirectoryValue(text, QStringLiteral("DownLoad_Link_Vardle")); link && !link->trimmed().isEmpty())
        if (const auto url = AddressFromValue(*link, base)) a.downloadLink = url->toString();
    if (const auto link = DirectoryValue(text, QStringLiteral("Google_Play_Link_Vardle")); link && !link->trimmed().isEmpty())
        if (const auto url = AddressFromValue(*link, base)) a.storeLink = url->toString();
}

StartupNotice StartupNoticeOf(const QString& text) {
    static const QString key = QStringLiteral("NewsVardle5.3");
    StartupNotice notice;
    const qsizetype at = text.indexOf(key);
    if (at < 0) return notice;
    const QStringList fields = text.mid(at + key.size() + 1).split(QLatin1Char('#'));
    if (fields.size() < 5) return notice;  // four fields, each ended by "#"
    notice.text1 = fields[1];
    notice.text2 = fields[2];
    notice.address = fields[3];
    notice.show = fields[0] == QLatin1String("Y");
    return notice;
}

bool ReadServiceDirectory(ClubHttp& http, ClubAddresses& addresses) {
    const std::optional<QByteArray> answer = http.Get(addresses.directory);
    if (!answer) return false;
    ApplyDirectory(addresses, QString::fromUtf8(*answer));
    return true;
}

}  // namespace vardle::club
