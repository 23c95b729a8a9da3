/*
 * Answers the club's HTTP requests: form scripts for accounts, world tables and chat, game
 * statistics and the tournament lobby, plus photos, news, the directory and files from two
 * folders. handle routes by path and method, and runScript matches a body's set of field names to
 * one operation and calls its member function with the decoded values. Members prove themselves
 * through signIn, which counts failed guesses per address and per nick in the store and blocks a
 * key with doubling waits. Hashing and verifying are not done inline: without a matching
 * PasswordAnswer on the request, the work is written to passwordWorkNeeded and the handler returns
 * without a result. Each thread reaches its own store through storeOfThread_.
 */
#include "server/club.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "lan/tournament_wire.h"
#include "protocol/club_protocol.h"
#include "server/answers.h"
#include "server/fields.h"
#include "server/jpeg_check.h"

namespace vardle::server {

using protocol::AccountField;
using protocol::CheckAccountField;
using protocol::FieldCheck;
using protocol::GameKey;
using protocol::InfoField;
using protocol::InfoFields;

namespace {

// Longest decoded value in characters; DecodedValue refuses any field longer than this, whatever
// the operation.
constexpr int MostValueLength = 256;

// Script answers are always status 200 in Windows-1251, so the program reads a refusal from the
// body; Refused sends "no" with an HTTP error status as well.
ClubReply Answer(const QByteArray& body) { return {200, "text/plain; charset=windows-1251", body}; }
ClubReply Refused(int status) { return {status, "text/plain; charset=windows-1251", Refusal}; }
ClubReply BadRequest() { return Refused(400); }
ClubReply StoreTrouble() { return Refused(503); }

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

// Any C0 control character or DEL makes the value count as controlled.
bool HasControl(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    }
    return false;
}

// Encoded operations percent-decode first; both forms then read the bytes as Windows-1251. A value
// that fails to decode, exceeds MostValueLength or holds a control character gives nullopt, which
// runScript answers with 400.
std::optional<QString> DecodedValue(const QByteArray& raw, BodyForm form) {
    const std::optional<QByteArray> bytes = form == BodyForm::Encoded ? PercentDecoded(raw) : raw;
    if (!bytes) return std::nullopt;
    const std::optional<QString> text = FromWindows1251(*bytes);
    if (!text || text->size() > MostValueLength || HasControl(*text)) return std::nullopt;
    return text;
}

// Duplicate names collapse into one entry here, so a body that repeats a field still matches an
// operation by its set of names.
QSet<QByteArray> NamesOf(const QList<RawField>& fields) {
    QSet<QByteArray> names;
    for (const RawField& f : fields) names.insert(f.name);
    return names;
}

// The name of one field of this game's record: the protocol's GameKey followed by the given
// suffix.
QByteArray Game(const char* name) { return QByteArray(GameKey) + name; }

// A JPEG of the photo's size that decodes whole.
bool IsJpegPhoto(const QByteArray& bytes) { return IsWholeJpeg(bytes, PhotoWidth, PhotoHeight); }

// The ten words of one world row in the order of the answer: place, gid, score, nick, country,
// city and R7 to R10.
QStringList WorldRowWords(const WorldRow& r) {
    return {QString::number(r.place), QString::number(r.gid), QString::number(r.score), r.nick, r.country,
            r.city, r.r07, r.r08, r.r09, r.r10};
}

// nullopt means the store failed and is answered with 503; an empty list is an ordinary, empty row
// list.
ClubReply WorldRowsAnswer(const std::optional<QList<WorldRow>>& rows) {
    if (!rows) return StoreTrouble();
    QList<QStringList> words;
    for (const WorldRow& row : *rows) words.append(WorldRowWords(row));
    return Answer(RowList(words));
}

// Only the endings servedFile lets through get their own type; any other name falls back to
// octet-stream.
QByteArray ContentTypeOf(const QString& name) {
    if (name.endsWith(QLatin1String(".html"))) return "text/html; charset=utf-8";
    if (name.endsWith(QLatin1String(".mp3"))) return "audio/mpeg";
    if (name.endsWith(QLatin1String(".rad"))) return "text/plain; charset=windows-1251";
    return "application/octet-stream";
}

// The status shape: the program looks after the last "$" for "ok" as the 2nd and 3rd characters.
ClubReply Done() { return Answer("$ ok#"); }

// A game report's totals and their bounds: deals, a completed cycle, the score won, the score lost, a
// hosted network game (30), a tournament game at seat 1; the last six are always 0 today.
struct ReportBound {
    // Inclusive range of one report total.
    qint32 least, most;
    qint32 only = -1;  // when not -1, the one value besides 0 allowed
};
// Entry i bounds report field R(i+1). Example: R5 may be 0 or 30 and nothing else, so 15 fails
// even though it lies within 0..30; R7 to R12 accept only 0.
constexpr ReportBound ReportBounds[StatTotalCount] = {
    {0, 100000}, {0, 1}, {0, 10000000}, {0, 10000000}, {0, 30, 30}, {0, 1},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};

// The range is checked first; when `only` is set, 0 and that one value are the sole values that
// pass.
bool FitsBound(qint32 value, const ReportBound& bound) {
    if (value < bound.least || value > bound.most) return false;
    return bound.only < 0 || value == 0 || value == bound.only;
}

// Store totals are 64-bit while the answer carries 32-bit numbers: 5000000000 is shown as
// 2147483647, and -3 as 0.
qint32 Clamped32(qint64 value) { return qint32(std::clamp<qint64>(value, 0, std::numeric_limits<qint32>::max())); }

// A posted world row's texts, each one word within its limit.
WorldRow PostedRow(const ClubService::Values& v) {
    // Only copies the texts; IsPostedRow checks them, and the caller sets gid and score.
    WorldRow row;
    row.nick = v["nick"];
    row.city = v["city"];
    row.country = v["country"];
    row.r07 = v["R7"];
    row.r08 = v["R8"];
    row.r09 = v["R9"];
    row.r10 = v["R10"];
    return row;
}

// Every text has to be a single word within its length, with its own limit for each field; a nick
// that is "#" alone is refused.
bool IsPostedRow(const WorldRow& row) {
    return IsWord(row.nick, protocol::NickLimit) && row.nick != QLatin1String("#") && IsWord(row.city, protocol::CityLimit) &&
           IsWord(row.country, 15) && IsWord(row.r07, 2) && IsWord(row.r08, 10) && IsWord(row.r09, 40) &&
           IsWord(row.r10, 100);
}

// A chat message's stamp and text, in which the program has already turned every character outside
// the account set into "_".
bool IsChatMessage(const WorldRow& row) {
    // Stamp and text are checked against the account character set, each within its own chat
    // limit.
    return IsAccountText(row.r09, MostChatStampLength) && IsAccountText(row.r10, MostChatTextLength);
}

}  // namespace

// The ServedFile owns the descriptor, so every return after open closes it once the last shared
// reference goes.
ServedFile::~ServedFile() {
    if (descriptor >= 0) ::close(descriptor);
}

// Builds the operation tables. runScript tries them in order, and an operation fits a body only
// when the body's field names are exactly its names. A non-empty selector names a field that must
// carry "0".
ClubService::ClubService(StoreOfThread storeOfThread, ClubOptions options)
    : storeOfThread_(std::move(storeOfThread)), options_(std::move(options)),
      chatPace_(options_.chatPerMinute, options_.chatBurst) {
    // Fourteen fields; registerAccount checks every one of them before anything is stored.
    QList<QByteArray> registration{"nick", "pw", "city", "country1", "country2", "sex", "email", "dater",
                                   "R01", "R02", "R03", "R04", "R05", "R06"};
    QList<QByteArray> saveRecord{"nick", "pw", Game("kon"), Game("best"), Game("rating"), Game("ses"),
                                 Game("konl"), Game("score"), Game("R1"), Game("R2")};
    QList<QByteArray> saveInfoNames{"nick", "pw", "labelinfosave"};
    // saveInfo expects nick, pw and the selector plus exactly one field per InfoFields entry.
    for (const InfoField& f : InfoFields) saveInfoNames.append(f.name);
    accountOperations_ = {
        {registration, BodyForm::Plain, {}, &ClubService::registerAccount},
        {{"nick", "pw", "label0"}, BodyForm::Encoded, "label0", &ClubService::login},
        {{"label1"}, BodyForm::Plain, "label1", &ClubService::memberCount},
        {{Game("kon")}, BodyForm::Encoded, Game("kon"), &ClubService::ratingTopTen},
        {{"nick", "pw", Game("best")}, BodyForm::Encoded, Game("best"), &ClubService::readGameRecord},
        {{Game("rating")}, BodyForm::Plain, {}, &ClubService::ratingPlace},
        {saveRecord, BodyForm::Plain, {}, &ClubService::saveGameRecord},
        {{"nick", "labelinforead"}, BodyForm::Encoded, "labelinforead", &ClubService::readInfo},
        {saveInfoNames, BodyForm::Plain, "labelinfosave", &ClubService::saveInfo},
    };
    // gid plus R1 to R(StatTotalCount), the same fields that ReportBounds and reportGame index.
    QList<QByteArray> gameReport{"gid"};
    for (int i = 1; i <= StatTotalCount; ++i) gameReport.append("R" + QByteArray::number(i));
    statsOperations_ = {
        {{"gid"}, BodyForm::Encoded, {}, &ClubService::readStats},
        {{"gid", "stat1", "stat2"}, BodyForm::Plain, {}, &ClubService::reportStart},
        {{"gid", "stat3", "stat4"}, BodyForm::Plain, {}, &ClubService::reportLike},
        {gameReport, BodyForm::Plain, {}, &ClubService::reportGame},
    };
    tournamentOperations_ = {
        {{"readtable410", "gid"}, BodyForm::Encoded, {}, &ClubService::readTables},
        {{"serverinforead", "gid"}, BodyForm::Encoded, "serverinforead", &ClubService::readServerInfo},
        {{"readrating4", "nick"}, BodyForm::Plain, "readrating4", &ClubService::readOwnTourStats},
    };
    // For each seat s there are two take-seat shapes, client4on s and client3on s, which differ
    // only in their selector, and a readclient s read. The handlers read the seat number back out
    // of the field names.
    for (int seat = 1; seat <= TournamentHall::Seats; ++seat) {
        const QByteArray s = QByteArray::number(seat);
        QList<QByteArray> record{"gid", "num", "can"};
        for (const char* name : {"nick", "score", "kon", "rating", "country", "city", "sex", "ip", "pw"}) {
            record.append(name + s);
        }
        for (const char* form : {"4", "3"}) {
            const QByteArray selector = QByteArray("client") + form + "on" + s;
            tournamentOperations_.append({QList<QByteArray>{selector} + record, BodyForm::Plain, selector,
                                          &ClubService::takeSeat});
        }
        tournamentOperations_.append({{"readclient" + s, "gid", "num"}, BodyForm::Encoded, "readclient" + s,
                                      &ClubService::readSeat});
    }
    // For each of the letters s, r and k: a top ten and a place by score, by rating or by games,
    // with the value for the place sent as score1, rating1 or kon1.
    for (const char* m : {"s", "r", "k"}) {
        const QByteArray top = QByteArray("top10") + m + "4", place = QByteArray("place") + m + "4";
        const QByteArray value = QByteArray(m[0] == 's' ? "score1" : m[0] == 'r' ? "rating1" : "kon1");
        tournamentOperations_.append({{top, "nick"}, BodyForm::Encoded, top, &ClubService::tourTopTen});
        tournamentOperations_.append({{place, value}, BodyForm::Plain, place, &ClubService::tourPlace});
    }
    recordsOperations_ = {
        {{"gid"}, BodyForm::Encoded, {}, &ClubService::readRecordTable},
        {{"rgid"}, BodyForm::Encoded, {}, &ClubService::readRecordCount},
        {{"gid", "nick", "city"}, BodyForm::Plain, {}, &ClubService::readOwnRecords},
        {{"gid", "nick", "city", "country", "score", "R7", "R8", "R9", "R10"}, BodyForm::Plain, {},
         &ClubService::postRecord},
    };
}

// Dereferences this thread's store; handle answers 503 before any operation runs when
// storeOfThread_ gives none.
ClubStore& ClubService::store() const { return *storeOfThread_(); }

// Runs the costly step that one work describes and returns the answer together with that work, so
// passwordMatches and newPasswordHash can recognise their own answer. A hash that fails is left
// empty, and newPasswordHash reads that as failure.
PasswordAnswer ClubService::doPasswordWork(const PasswordWork& work) {
    PasswordAnswer answer;
    answer.work = work;
    if (work.kind == PasswordWork::Kind::Verify) {
        answer.verified = vault_.verify(work.nickKey, work.password, work.storedHash);
    } else {
        answer.hash = vault_.hash(work.password).value_or(QByteArray());
    }
    return answer;
}

ClubReply ClubService::handle(const ClubRequest& request) {
    // No route runs unless the vault is ready and this thread has a store.
    if (!vault_.ready() || !storeOfThread_()) return StoreTrouble();
    const bool post = request.method == "POST";
    // HEAD is answered as GET; the HTTP side leaves the body out.
    const bool get = request.method == "GET" || request.method == "HEAD";
    // The script paths take POST only; any other method is answered with 405.
    if (request.path == QLatin1String("/account.php")) {
        return post ? runScript(accountOperations_, request, request.body) : Refused(405);
    }
    if (request.path == QLatin1String("/records.php")) {
        // The program closes a posted row with "*".
        QByteArray body = request.body;
        // Only a single trailing "*" is removed before the fields are split.
        if (body.endsWith('*')) body.chop(1);
        return post ? runScript(recordsOperations_, request, body) : Refused(405);
    }
    if (request.path == QLatin1String("/stats.php")) {
        return post ? runScript(statsOperations_, request, request.body) : Refused(405);
    }
    // With no tournament configured, this path falls through and ends as 404.
    if (request.path == QLatin1String(TournamentPath) && options_.tournament) {
        return post ? runScript(tournamentOperations_, request, request.body) : Refused(405);
    }
    if (request.path == QLatin1String("/photo-upload")) return post ? uploadPhoto(request) : Refused(405);
    // Every remaining route serves GET or HEAD only; a wrong method on /photos/ is answered with
    // 405, anywhere else with 404.
    if (!get) return Refused(request.path.startsWith(QLatin1String("/photos/")) ? 405 : 404);
    if (request.path == QLatin1String("/directory")) return directory(request);
    // The caller's own address as this server saw it.
    if (request.path == QLatin1String("/get_ip.php")) return Answer(request.address.toLatin1());
    if (request.path.startsWith(QLatin1String("/photos/"))) return photo(request.path);
    if (request.path == QLatin1String(NewsPath)) return news();
    if (request.path.startsWith(QLatin1String(DownloadsPrefix))) {
        const ClubReply file = servedFile(options_.downloadsDir, request.path.mid(qsizetype(strlen(DownloadsPrefix))),
                                          {QStringLiteral(".rcc"), QStringLiteral(".rad")});
        // A station list missing from the downloads folder is served from the built-in copy; every
        // other miss stays 404.
        return file.status == 404 && request.path == QLatin1String(StationListPath) ? stationList() : file;
    }
    if (request.path.startsWith(QLatin1String(MusicPrefix))) {
        return servedFile(options_.musicDir, request.path.mid(qsizetype(strlen(MusicPrefix))),
                          {QStringLiteral(".html"), QStringLiteral(".mp3")});
    }
    return Refused(404);
}

// The page begins with the marker and the number, so the operator's own text cannot shadow them.
ClubReply ClubService::news() {
    const std::optional<News> current = store().news();
    if (!current) return StoreTrouble();
    // Example: news number 42 gives "<!-- ", then NewsMarker, then "00042 -->", the number padded
    // with zeros to five digits.
    const QString marker = QStringLiteral("<!-- %1%2 -->\n").arg(QLatin1String(NewsMarker))
                               .arg(current->number, 5, 10, QLatin1Char('0'));
    return {200, "text/html; charset=utf-8", (marker + current->page).toUtf8()};
}

// One file straight inside the folder: a plain name (no folder part, not hidden) of one of the kinds
// the folder hands out, a regular file that is no link, of a bounded size.
ClubReply ClubService::servedFile(const QString& folder, const QString& name, const QStringList& endings) {
    const auto hasEnding = [&](const QString& ending) { return name.endsWith(ending); };
    // The ending is tested first, so a name of another kind is refused without touching the disk.
    if (std::none_of(endings.begin(), endings.end(), hasEnding)) return Refused(404);
    // The first character is a letter, a digit or an underscore, the whole name is at most 100
    // characters, and it can hold no slash.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.~\\-]{0,99}$"));
    // An empty folder refuses everything; ".." is refused anywhere in the name, as in "a..b.mp3".
    if (folder.isEmpty() || !plainName.match(name).hasMatch() || name.contains(QLatin1String(".."))) {
        return Refused(404);
    }
    const QFileInfo info(QDir(folder).filePath(name));
    // canonicalPath is empty when the folder does not exist. Comparing canonical paths requires
    // the file to sit directly in the folder.
    const QString inside = QDir(folder).canonicalPath();
    if (!info.isFile() || info.isSymLink() || inside.isEmpty() || info.canonicalPath() != inside ||
        info.size() > MostDownloadBytes) {
        return Refused(404);
    }
    // Opened here without following a link, and measured by what was opened.
    const int descriptor = ::open(QFile::encodeName(info.filePath()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return Refused(404);
    // Owned from here on; the size is set only once fstat has confirmed a regular file within the
    // bound.
    auto file = std::make_shared<ServedFile>(descriptor, 0);
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > MostDownloadBytes) {
        return Refused(404);
    }
    file->size = opened.st_size;
    // The reply carries the open file and no body bytes.
    return {200, ContentTypeOf(name), {}, file};
}

// The station list the program ships, for players who read theirs from the club.
ClubReply ClubService::stationList() {
    // The built-in copy from the Qt resource system.
    QFile list(QStringLiteral(":/downloads/QelRadio.rad"));
    if (!list.open(QIODevice::ReadOnly)) return Refused(404);
    return {200, "text/plain; charset=windows-1251", list.readAll()};
}

ClubReply ClubService::runScript(const QList<Operation>& operations, const ClubRequest& request, QByteArray body) {
    // Example: a body named {nick, pw, label0} matches only login; a body with an extra or a
    // missing field matches nothing and gets 400.
    if (body.size() > MostScriptBodyBytes) return Refused(413);
    const std::optional<QList<RawField>> fields = SplitFields(body);
    if (!fields) return BadRequest();
    const QSet<QByteArray> names = NamesOf(*fields);
    for (const Operation& operation : operations) {
        // Operations match by equal name sets, so the first operation with the body's set is the
        // one that runs.
        if (names != QSet<QByteArray>(operation.names.begin(), operation.names.end())) continue;
        Values values;
        for (const RawField& field : *fields) {
            const std::optional<QString> value = DecodedValue(field.value, operation.form);
            // A single bad value refuses the whole request.
            if (!value) return BadRequest();
            values.insert(field.name, *value);
        }
        // The selector field must carry exactly "0"; any other value gets 400.
        if (!operation.selector.isEmpty() && values.value(operation.selector) != QLatin1String("0")) {
            return BadRequest();
        }
        return (this->*operation.run)(values, request);
    }
    return BadRequest();
}

// How clients reach this server: the operator's public address, else the address and port the
// request reached (never the Host header, which anyone can write).
QByteArray ClubService::publicBase(const ClubRequest& request) const {
    // An operator's public URL wins outright and is used as it is.
    if (!options_.publicUrl.isEmpty()) return options_.publicUrl.toLatin1();
    const QHostAddress local(request.localAddress);
    const QString host = local.protocol() == QAbstractSocket::IPv6Protocol ? '[' + request.localAddress + ']'
                                                                            : request.localAddress;
    return (request.secure ? "https://" : "http://") + host.toLatin1() + ':' + QByteArray::number(request.localPort);
}

ClubReply ClubService::directory(const ClubRequest& request) const {
    const QByteArray base = publicBase(request);
    // Each entry is a key, "=" and a URL, closed by "#"; every path is built on the same base.
    QByteArray text = "Vardle club#AccPath=" + base + "/account.php#WTGamesPatt=" + base +
                      "/records.php#PhotoPath=" + base + "/photos/#PhotoUpload=" + base +
                      "/photo-upload#IpPath=" + base + "/get_ip.php#StatPath=" + base + "/stats.php#NewsPath=" +
                      base + NewsPath + "#";
    // The tournament entry is listed only when a tournament hall is configured.
    if (options_.tournament) text += "TourPath=" + base + TournamentPath + "#";
    if (options_.worldTablesPaused) text += "WTGamesPause#";
    if (options_.chatPaused) text += "CTGamesPause#";
    return {200, "text/plain; charset=utf-8", text};
}

ClubReply ClubService::photo(const QString& path) {
    // Example: /photos/ann.jpg asks for the photo of the nick "ann"; the nick must pass the
    // account check before the store is asked.
    QString nick = path.mid(int(QStringLiteral("/photos/").size()));
    if (!nick.endsWith(QLatin1String(".jpg"))) return Refused(404);
    nick.chop(4);
    if (CheckAccountField(nick, AccountField::Nick) != FieldCheck::Valid) return Refused(404);
    const std::optional<QByteArray> jpeg = store().photo(nick);
    // nullopt is a store failure (503); an empty photo means that none was saved (404).
    if (!jpeg) return StoreTrouble();
    if (jpeg->isEmpty()) return Refused(404);
    return {200, "image/jpeg", *jpeg};
}

// The account's nick and password come as HTTP basic authorization (Windows-1251), the JPEG as the body.
ClubReply ClubService::uploadPhoto(const ClubRequest& request) {
    // The size is checked before anything is decoded.
    if (request.body.size() > MostPhotoBytes) return Refused(413);
    if (!request.authorization.startsWith("Basic ")) return Refused(401);
    // Everything after "Basic " must be strict base64. The nick ends at the first colon, so the
    // password may itself contain colons.
    const auto decoded = QByteArray::fromBase64Encoding(request.authorization.mid(6),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (!decoded || colon < 0) return Refused(401);
    const std::optional<QString> nick = FromWindows1251(decoded.decoded.left(colon));
    const QByteArray password = decoded.decoded.mid(colon + 1);
    if (!nick) return Refused(401);
    ClubReply refusal;
    const std::optional<Account> account = signIn(*nick, password, request, &refusal);
    // Every refusal except store trouble becomes 401.
    if (!account) return refusal.status == 503 ? refusal : Refused(401);
    // The account is proven before the JPEG is checked, and the photo is kept only when it decodes
    // whole at the photo size.
    if (!IsJpegPhoto(request.body)) return BadRequest();
    return store().savePhoto(account->id, request.body) ? Answer(Success) : StoreTrouble();
}

namespace {

// Nick counts and address counts share the store's failure records and are kept apart by their
// prefixes.
QString NickFailuresKey(const QString& nick) { return QStringLiteral("nick:") + ClubStore::NickKey(nick); }
QString RegistrationsKey(const QString& address) { return QStringLiteral("register:") + address; }
// One hour.
constexpr qint64 RegistrationWindowMs = 60 * 60 * 1000;
// The first wait past the threshold; it doubles with every further failure, at most this often.
constexpr qint64 FirstBlockMs = 5000;
// Doublings stop at 20, since 5000 ms shifted by 20 is already 5242880000 ms; longestBlockMs caps
// the wait in any case.
constexpr int MostBlockDoublings = 20;

// A key stays slowed until its blockedUntilMs has passed.
bool Slowed(const LoginFailures& failures) { return failures.blockedUntilMs > NowMs(); }

}  // namespace

ClubReply ClubService::registerAccount(const Values& v, const ClubRequest& request) {
    // Example: "3-045" passes, being one digit from 1 to 6, a dash and three digits.
    static const QRegularExpression countryCode(QStringLiteral("^[1-6]-[0-9]{3}$"));
    // One to ten characters drawn from digits, ".", "/" and "-".
    static const QRegularExpression date(QStringLiteral("^[0-9./-]{1,10}$"));
    Account a;
    a.nick = v["nick"];
    a.city = v["city"];
    a.country1 = v["country1"];
    a.country2 = v["country2"];
    a.sex = v["sex"];
    a.email = v["email"];
    a.dateR = v["dater"];
    a.r01 = v["R01"];
    a.r02 = v["R02"];
    a.r03 = v["R03"];
    const auto r04 = Int32Of(v["R04"]), r05 = Int32Of(v["R05"]), r06 = Int32Of(v["R06"]);
    const QString& pw = v["pw"];
    // The city alone passes with any check result but Invalid; the other account fields must be
    // Valid.
    const bool valid = CheckAccountField(a.nick, AccountField::Nick) == FieldCheck::Valid &&
                       CheckAccountField(pw, AccountField::Password) == FieldCheck::Valid &&
                       CheckAccountField(a.city, AccountField::City) != FieldCheck::Invalid &&
                       CheckAccountField(a.email, AccountField::EMail) == FieldCheck::Valid &&
                       IsPlainWord(a.country1, 20) &&
                       countryCode.match(a.country2).hasMatch() && (a.sex == "M" || a.sex == "W") &&
                       date.match(a.dateR).hasMatch() && IsPlainWord(a.r01, 20) && IsPlainWord(a.r02, 20) &&
                       IsPlainWord(a.r03, 20) && r04 && r05 && r06;
    if (!valid) return BadRequest();
    a.r04 = *r04;
    a.r05 = *r05;
    a.r06 = *r06;
    // The cheap refusals come before the costly hash: a taken nick, an address over its pace.
    const std::optional<Account> existing = store().account(a.nick);
    if (!existing) return StoreTrouble();
    // id 0 stands for no account with this nick.
    if (existing->id != 0) return Answer(Taken);
    // Registrations reuse the failure-count records under their own key: failures holds how many
    // were made and lastFailureMs the time of the newest.
    const QString paceKey = RegistrationsKey(CallerKey(request.address));
    const std::optional<LoginFailures> registered = store().loginFailures(paceKey);
    if (!registered) return StoreTrouble();
    const qint64 now = NowMs();
    const bool recent = now - registered->lastFailureMs <= RegistrationWindowMs;
    // Example: with a limit of 3 and three registrations counted, a fourth less than an hour after
    // the last one is answered "no".
    if (recent && registered->failures >= options_.registrationsPerHour) return Answer(Refusal);
    // The hash is made from the Windows-1251 bytes of the password, the same bytes that the
    // sign-ins later verify.
    const std::optional<QByteArray> hash = newPasswordHash(ToWindows1251(pw), request);
    if (!hash) return StoreTrouble();  // or still to be made: the request names the work
    a.passwordHash = *hash;
    // The store may still report the nick as taken when it adds the account; that answer matches
    // the earlier check.
    switch (store().addAccount(a)) {
        case ClubStore::Added::Done:
            // The address may register again once it has made none for the window. The account is
            // made either way, so a count that failed is only reported.
            if (!store().countLoginFailure(paceKey, NowMs(), RegistrationWindowMs)) {
                qWarning("vardle-club: the registration from %s was not counted", qPrintable(paceKey));
            }
            return Answer(Success);
        case ClubStore::Added::Taken: return Answer(Taken);
        case ClubStore::Added::Failed: break;
    }
    return StoreTrouble();
}


// Guesses are counted against the address and against the nick; a success clears only the nick's
// count, so signing in to one's own account never buys more guesses at another's.
std::optional<Account> ClubService::signIn(const QString& nick, const QByteArray& password, const ClubRequest& request,
                                           ClubReply* refusal) {
    *refusal = Answer(Refusal);
    // Failures by address are counted under the caller's key, not the raw address text.
    const QString caller = CallerKey(request.address);
    const std::optional<LoginFailures> byAddress = store().loginFailures(caller);
    // Sets the refusal and returns nullopt in one statement.
    if (!byAddress) return *refusal = StoreTrouble(), std::nullopt;
    if (Slowed(*byAddress)) return std::nullopt;  // slowed: not even looked at
    const std::optional<QString> passwordText = FromWindows1251(password);
    const bool wellFormed = CheckAccountField(nick, AccountField::Nick) == FieldCheck::Valid && passwordText &&
                            CheckAccountField(*passwordText, AccountField::Password) == FieldCheck::Valid;
    // A malformed nick or password is never looked up; it goes on as an unknown account.
    const std::optional<Account> account = wellFormed ? store().account(nick) : Account{};
    if (!account) return *refusal = StoreTrouble(), std::nullopt;
    if (account->id == 0) {
        // An unknown or malformed nick counts only against the address, since there is no account
        // to slow.
        if (!countFailure(caller)) *refusal = StoreTrouble();
        return std::nullopt;
    }
    const QString nickKey = NickFailuresKey(nick);
    const std::optional<LoginFailures> byNick = store().loginFailures(nickKey);
    if (!byNick) return *refusal = StoreTrouble(), std::nullopt;
    // A nick under a block refuses even the right password until its wait ends.
    if (Slowed(*byNick)) return std::nullopt;
    const std::optional<bool> matches = passwordMatches(*account, password, request);
    if (!matches) return std::nullopt;  // the verification is still to be done
    if (!*matches) {
        // Both counts are taken before either result is checked, so a failure of one never skips
        // the other.
        const bool byAddressCounted = countFailure(caller);
        if (!countFailure(nickKey) || !byAddressCounted) *refusal = StoreTrouble();
        return std::nullopt;
    }
    // A count that stays would slow the member's next mistake as if it were a guesser's.
    if (byNick->failures > 0 && !store().clearLoginFailures(nickKey)) {
        qWarning("vardle-club: the sign-in count of %s was not cleared", qPrintable(nickKey));
        // If the count cannot be cleared, the sign-in is refused as store trouble even though the
        // password matched.
        return *refusal = StoreTrouble(), std::nullopt;
    }
    return account;
}

void ClubService::forgetOldCounts() {
    // The cutoff lies the longest of the failure window, the longest block and the registration
    // window before now.
    const qint64 longest = std::max({options_.failureWindowMs, options_.longestBlockMs, RegistrationWindowMs});
    // Old counts slow nobody (their windows are over); failing to forget them costs only room.
    if (!store().purgeLoginFailures(NowMs() - longest)) qWarning("vardle-club: old sign-in counts were not forgotten");
}

std::optional<QByteArray> ClubService::newPasswordHash(const QByteArray& password, const ClubRequest& request) {
    // Hash work has no nick key and no stored hash; an answer is matched to it by kind and
    // password alone.
    PasswordWork work{PasswordWork::Kind::Hash, QString(), password, QByteArray()};
    const std::optional<PasswordAnswer>& answer = request.passwordAnswer;
    if (answer && answer->work.kind == work.kind && answer->work.password == work.password) {
        // An answer with an empty hash is a hash that failed, and the caller answers with store
        // trouble.
        if (answer->hash.isEmpty()) return std::nullopt;
        return answer->hash;
    }
    // request is const here, so passwordWorkNeeded has to be a mutable member of ClubRequest.
    request.passwordWorkNeeded = std::move(work);
    return std::nullopt;
}

std::optional<bool> ClubService::passwordMatches(const Account& account, const QByteArray& password,
                                                 const ClubRequest& request) {
    const QString nickKey = ClubStore::NickKey(account.nick);
    // When the vault remembers this nick, password and stored hash, no verification work is
    // queued.
    if (vault_.remembers(nickKey, password, account.passwordHash)) return true;
    PasswordWork work{PasswordWork::Kind::Verify, nickKey, password, account.passwordHash};
    const std::optional<PasswordAnswer>& answer = request.passwordAnswer;
    // All four parts must match, so an answer made for another password or for a stored hash that
    // has since changed is not reused.
    if (answer && answer->work.kind == work.kind && answer->work.nickKey == work.nickKey &&
        answer->work.password == work.password && answer->work.storedHash == work.storedHash) {
        return answer->verified;
    }
    request.passwordWorkNeeded = std::move(work);
    return std::nullopt;
}

// From the threshold on, every further failure doubles the time the key must wait. A guess the store
// could not count or block is reported, and the caller answers with the store's trouble: an
// unrecorded guess must not pass for an ordinary refusal that left its mark.
bool ClubService::countFailure(const QString& key) {
    const qint64 now = NowMs();
    const std::optional<qint64> failures = store().countLoginFailure(key, now, options_.failureWindowMs);
    if (!failures) {
        qWarning("vardle-club: the failed sign-in of %s was not counted", qPrintable(key));
        return false;
    }
    // Example with failuresBeforeBlock 5: failures 1 to 4 only count; failure 5 gives beyond 0 and
    // a 5000 ms wait, 6 gives 10000 ms and 8 gives 40000 ms, each capped by longestBlockMs.
    const qint64 beyond = *failures - options_.failuresBeforeBlock;
    if (beyond < 0) return true;
    const qint64 waitMs = std::min(FirstBlockMs << std::min<qint64>(beyond, MostBlockDoublings), options_.longestBlockMs);
    // The block runs from now, not from the earlier block's end.
    if (store().blockLogin(key, now + waitMs)) return true;
    qWarning("vardle-club: %s was not slowed after %lld failed sign-ins", qPrintable(key), static_cast<long long>(*failures));
    return false;
}

bool ClubService::chatAllowed(const QString& nick, const QString& address) {
    const qint64 now = NowMs();
    // Both are asked, so neither a nick from many addresses nor many nicks from one address floods.
    return chatPace_.take({QStringLiteral("nick:") + ClubStore::NickKey(nick), QStringLiteral("address:") + CallerKey(address)}, now);
}

ClubReply ClubService::login(const Values& v, const ClubRequest& request) {
    ClubReply refusal;
    // The password is passed as Windows-1251 bytes to match how its hash was made.
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request, &refusal);
    if (!a) return refusal;
    // Twelve words follow the empty word 0, the three numbers last.
    return Answer(WordRecord({a->city, a->country1, a->country2, a->sex, a->email, a->dateR, a->r01, a->r02,
                              a->r03, QString::number(a->r04), QString::number(a->r05), QString::number(a->r06)}));
}

ClubReply ClubService::memberCount(const Values&, const ClubRequest&) {
    const std::optional<qint64> count = store().memberCount();
    return count ? Answer(NumberAnswer(*count)) : StoreTrouble();
}

ClubReply ClubService::ratingTopTen(const Values&, const ClubRequest&) {
    const std::optional<QList<RatingLine>> lines = store().ratingTopTen(GameKey);
    if (!lines) return StoreTrouble();
    QList<QStringList> rows;
    for (const RatingLine& line : *lines) {
        // Places are numbered from 1 in the order the store returns its lines.
        rows.append({QString::number(rows.size() + 1), line.nick, line.city, line.country1, line.country2, line.sex,
                     RealText(line.rating)});
    }
    return Answer(RowList(rows));
}

ClubReply ClubService::readGameRecord(const Values& v, const ClubRequest& request) {
    ClubReply refusal;
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request, &refusal);
    if (!a) return refusal;
    const std::optional<GameRecord> r = store().gameRecord(a->id, GameKey);
    if (!r) return StoreTrouble();
    return Answer(WordRecord({QString::number(r->kon), QString::number(r->best), RealText(r->rating),
                              QString::number(r->sessions), QString::number(r->konL), QString::number(r->score),
                              QString::number(r->r1), r->r2}));
}

ClubReply ClubService::ratingPlace(const Values& v, const ClubRequest&) {
    // A rating that is not a real number gets 400, not a place.
    const std::optional<double> rating = RealOf(v[Game("rating")]);
    if (!rating) return BadRequest();
    const std::optional<qint64> place = store().ratingPlace(GameKey, *rating);
    return place ? Answer(NumberAnswer(*place)) : StoreTrouble();
}

ClubReply ClubService::saveGameRecord(const Values& v, const ClubRequest& request) {
    const auto kon = Int32Of(v[Game("kon")]), best = Int32Of(v[Game("best")]), ses = Int32Of(v[Game("ses")]);
    const auto konL = Int32Of(v[Game("konl")]), score = Int32Of(v[Game("score")]), r1 = Int32Of(v[Game("R1")]);
    const auto rating = RealOf(v[Game("rating")]);
    const QString r2 = v[Game("R2")];
    // Every value is checked before signIn, so a malformed save costs neither password work nor a
    // failure count.
    if (!kon || !best || !ses || !konL || !score || !r1 || !rating || !IsPlainWord(r2, 20) || *kon < 0) {
        return BadRequest();
    }
    ClubReply refusal;
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request, &refusal);
    if (!a) return refusal;
    GameRecord record{*kon, *best, *ses, *konL, *score, *r1, *rating, r2};
    return store().saveGameRecord(a->id, GameKey, record) ? Answer(Success) : StoreTrouble();
}

ClubReply ClubService::readInfo(const Values& v, const ClubRequest&) {
    // A malformed nick is answered "no" like an unknown one, not with 400.
    if (CheckAccountField(v["nick"], AccountField::Nick) != FieldCheck::Valid) return Answer(Refusal);
    const std::optional<Account> a = store().account(v["nick"]);
    if (!a) return StoreTrouble();
    if (a->id == 0) return Answer(Refusal);
    const std::optional<QStringList> fields = store().info(a->id);
    return fields ? Answer(TildeRecord(*fields)) : StoreTrouble();
}

ClubReply ClubService::saveInfo(const Values& v, const ClubRequest& request) {
    QStringList fields;
    // Each field is checked against its own limit and kept in InfoFields order, the order the
    // store saves them in.
    for (const InfoField& f : InfoFields) {
        const QString text = v[f.name];
        if (!IsInfoText(text, f.most)) return BadRequest();
        fields.append(text);
    }
    ClubReply refusal;
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request, &refusal);
    if (!a) return refusal;
    return store().saveInfo(a->id, fields) ? Answer(Success) : StoreTrouble();
}

ClubReply ClubService::readRecordTable(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    // gid must be a positive 32-bit number.
    if (!gid || *gid <= 0) return BadRequest();
    return WorldRowsAnswer(store().worldTable(*gid));
}

ClubReply ClubService::readRecordCount(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["rgid"]);
    if (!gid || *gid <= 0) return BadRequest();
    const std::optional<qint64> count = store().worldCount(*gid);
    return count ? Answer(NumberAnswer(*count)) : StoreTrouble();
}

ClubReply ClubService::readOwnRecords(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    // The nick must be one word within 12 characters and the city one word within 15.
    if (!gid || *gid <= 0 || !IsWord(v["nick"], 12) || !IsWord(v["city"], 15)) return BadRequest();
    return WorldRowsAnswer(store().ownWorldRows(*gid, v["nick"], v["city"]));
}

ClubReply ClubService::postRecord(const Values& v, const ClubRequest& request) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    // The chat is kept in the world tables under gid ChatTable and leaves here before the score is
    // read; an unreadable gid never equals ChatTable.
    if (gid == ChatTable) return postChatMessage(v, request);
    const std::optional<qint32> score = Int32Of(v["score"]);
    WorldRow row = PostedRow(v);
    if (!gid || *gid <= 0 || !score || !IsPostedRow(row)) return BadRequest();
    row.gid = *gid;
    row.score = *score;
    // The answer is the place the store gives the new row.
    const std::optional<qint64> place = store().postWorldRow(row);
    return place ? Answer(NumberAnswer(*place)) : StoreTrouble();
}

// The server numbers the chat's messages itself: the number sent is only checked to be a number, so no
// post can make the next one unwritable. A nick and an address each keep to a pace.
ClubReply ClubService::postChatMessage(const Values& v, const ClubRequest& request) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,20}$"));
    WorldRow row = PostedRow(v);
    row.gid = ChatTable;
    // The score may be any integer text of up to 20 digits, even one that Int32Of would refuse,
    // and it is never put in the row.
    if (!number.match(v["score"]).hasMatch() || !IsPostedRow(row) || !IsChatMessage(row)) return BadRequest();
    // A poster over its pace gets a normal "no" answer, not an HTTP error.
    if (!chatAllowed(row.nick, request.address)) return Answer(Refusal);
    if (!store().postChatMessage(row)) return StoreTrouble();
    return Answer(NumberAnswer(1));  // the newest message leads the table
}

// The first row: starts, unique starts, likes, the last like's nick, the twelve totals, then StatY and
// StatZ, which nothing fills yet.
ClubReply ClubService::readStats(const Values& v, const ClubRequest&) {
    // Only this game's number is accepted.
    if (Int32Of(v["gid"]) != GameNumber) return BadRequest();
    const std::optional<GameStats> stats = store().gameStats(GameNumber);
    if (!stats) return StoreTrouble();
    QStringList words{QString::number(Clamped32(stats->starts)), QString::number(Clamped32(stats->uniqueStarts)),
                      QString::number(Clamped32(stats->likes)), stats->lastLike};
    for (qint64 total : stats->totals) words.append(QString::number(Clamped32(total)));
    // The row closes with StatY as "0" and StatZ as "#".
    words << QStringLiteral("0") << QStringLiteral("#");
    return Answer(RowList({words}));
}

ClubReply ClubService::reportStart(const Values& v, const ClubRequest&) {
    const std::optional<qint32> unique = Int32Of(v["stat2"]);
    // stat1 must be "1"; stat2 adds to the unique starts and may only be 0 or 1.
    if (Int32Of(v["gid"]) != GameNumber || v["stat1"] != QLatin1String("1") || !unique || (*unique != 0 && *unique != 1)) {
        return BadRequest();
    }
    GameStats start;
    start.starts = 1;
    start.uniqueStarts = *unique;
    return store().addToGameStats(GameNumber, start) ? Done() : StoreTrouble();
}

// A nick likes the game once; a second like from it is answered as done and not counted.
ClubReply ClubService::reportLike(const Values& v, const ClubRequest&) {
    const QString& nick = v["stat4"];
    if (Int32Of(v["gid"]) != GameNumber || v["stat3"] != QLatin1String("1") ||
        CheckAccountField(nick, AccountField::Nick) == FieldCheck::Invalid) {
        return BadRequest();
    }
    const ClubStore::Liked liked = store().addLike(GameNumber, nick);
    // Every result except Failed answers done, a repeated like included.
    return liked == ClubStore::Liked::Failed ? StoreTrouble() : Done();
}

ClubReply ClubService::reportGame(const Values& v, const ClubRequest&) {
    if (Int32Of(v["gid"]) != GameNumber) return BadRequest();
    GameStats report;
    for (int i = 0; i < StatTotalCount; ++i) {
        const std::optional<qint32> value = Int32Of(v["R" + QByteArray::number(i + 1)]);
        // A single field out of its bounds refuses the whole report, and nothing is added.
        if (!value || !FitsBound(*value, ReportBounds[i])) return BadRequest();
        report.totals[i] = *value;
    }
    return store().addToGameStats(GameNumber, report) ? Done() : StoreTrouble();
}

// --- The tournament script ---------------------------------------------------------------------

namespace {

// The same eight words an occupied seat gives: nick, score, games, rating, country, city, sex and
// address.
const QStringList EmptySeatWords{"X", "0", "0", "0", "X", "X", "M", "X"};

// A seat's address is shown only to a requester at that very address ("X" to anyone else): the lobby
// needs no more than to see its own address at a lower seat, and nobody learns another's.
QStringList SeatWords(const std::optional<SeatHolder>& h, const QString& requester) {
    if (!h) return EmptySeatWords;
    const bool own = QHostAddress(h->address).isEqual(QHostAddress(requester), QHostAddress::TolerantConversion);
    return {h->nick, QString::number(h->score), QString::number(h->kon), QString::number(h->rating),
            h->country, h->city, h->sex, own ? h->address : QStringLiteral("X")};
}

// The digit that follows `prefix` in the one field name of the body that begins with it.
int DigitAfter(const ClubService::Values& v, const QByteArray& prefix) {
    // Example: with prefix "nick" and the names nick, pw3 and nick3, the answer is 3; "nick" alone
    // is one character too short to match.
    for (auto it = v.keyBegin(); it != v.keyEnd(); ++it) {
        const QByteArray& name = *it;
        if (name.size() == prefix.size() + 1 && name.startsWith(prefix)) {
            return name.at(prefix.size()) - '0';
        }
    }
    // No matching name gives 0.
    return 0;
}

TourMeasure MeasureOf(char letter) {
    // Any other letter, 0 included, is read as games.
    return letter == 's' ? TourMeasure::Score : letter == 'r' ? TourMeasure::Rating : TourMeasure::Games;
}

}  // namespace

// Where the players connect: the listen address; when the server listens on every address, the
// public address's host, else the address the request reached.
QString ClubService::tournamentAddress(const ClubRequest& request) const {
    const QHostAddress listen = options_.tournament->setup().address;
    // A wildcard listen address names no host that a player could connect to.
    const bool any = listen == QHostAddress::Any || listen == QHostAddress::AnyIPv4 || listen == QHostAddress::AnyIPv6;
    if (!any) return listen.toString();
    const QString publicHost = QUrl(options_.publicUrl).host();
    if (!publicHost.isEmpty()) return publicHost;
    const QHostAddress reached(request.localAddress);
    // With no public host and no parsable local address, the loopback address is given.
    return reached.isNull() ? QStringLiteral("127.0.0.1") : reached.toString();
}

// Ten rows, table 10 first: n, address, port, free seats, deals played, "play" or "open" and the
// number of seats connected, the seats.
ClubReply ClubService::readTables(const Values& v, const ClubRequest& request) {
    // The readtable410 field has to be empty.
    if (Int32Of(v["gid"]) != GameNumber || !v["readtable410"].isEmpty()) return BadRequest();
    TournamentHall& hall = *options_.tournament;
    // The hall is brought up to the current time before any of its tables is read.
    hall.expire(NowMs());
    const QString address = tournamentAddress(request);
    QList<QStringList> rows;
    // From table Tables down to 1; each table's port is basePort plus its number, so table 3 with
    // basePort 5000 gives 5003.
    for (int n = TournamentHall::Tables; n >= 1; --n) {
        QStringList words{QString::number(n), address, QString::number(hall.setup().basePort + n),
                          QString::number(hall.freeSeats(n)), QString::number(hall.dealsPlayed(n)),
                          hall.playing(n) ? QStringLiteral("play") : QStringLiteral("open%1").arg(hall.connectedSeats(n))};
        for (int seat = 1; seat <= TournamentHall::Seats; ++seat) words += SeatWords(hall.holder(n, seat), request.address);
        rows.append(words);
    }
    return Answer(RowList(rows));
}

ClubReply ClubService::readServerInfo(const Values& v, const ClubRequest&) {
    if (Int32Of(v["gid"]) != GameNumber) return BadRequest();
    const TournamentHall& hall = *options_.tournament;
    QString welcome = hall.setup().welcome;
    // Spaces become underscores so the welcome stays one word of the record; an empty welcome is
    // sent as "_".
    welcome.replace(' ', '_');
    if (welcome.isEmpty()) welcome = QStringLiteral("_");
    return Answer(WordRecord({hall.running() ? QStringLiteral("Y") : QStringLiteral("X"), welcome}));
}

// `can` 1 takes the seat with the record sent, 2 leaves the own seat, 0 clears the seat. The nick and
// password sent are the requester's own in every case, so nothing happens in another member's name.
ClubReply ClubService::takeSeat(const Values& v, const ClubRequest& request) {
    // The seat is the digit after "nick" in the field names, and every other seat field is read
    // with that same digit.
    const int seat = DigitAfter(v, "nick");
    const QByteArray s = QByteArray::number(seat);
    const std::optional<qint32> table = Int32Of(v["num"]);
    const QString can = v["can"];
    const bool known = can == QLatin1String("0") || can == QLatin1String("1") || can == QLatin1String("2");
    if (Int32Of(v["gid"]) != GameNumber || !table || !TournamentHall::ValidTable(*table) ||
        !TournamentHall::ValidSeat(seat) || !known) {
        return BadRequest();
    }
    ClubReply refusal;
    // The nick and password sent for that seat must sign in before the hall is touched.
    const std::optional<Account> account = signIn(v["nick" + s], ToWindows1251(v["pw" + s]), request, &refusal);
    if (!account) return refusal;
    TournamentHall& hall = *options_.tournament;
    const qint64 now = NowMs();
    // Leaving and clearing pass the signed-in nick; the hall decides whether that nick may do it.
    if (can == QLatin1String("2")) return Answer(hall.leave(*table, seat, account->nick, now) ? Success : Refusal);
    if (can == QLatin1String("0")) return Answer(hall.clear(*table, seat, account->nick, now) ? Success : Refusal);
    SeatHolder holder;
    holder.nick = account->nick;
    holder.country = v["country" + s];
    holder.city = v["city" + s];
    holder.sex = v["sex" + s];
    // These fields are checked only when the seat is being taken.
    if (!IsWord(holder.country, 20) || !IsWord(holder.city, 15) || (holder.sex != "M" && holder.sex != "W")) {
        return BadRequest();
    }
    // Score, games and rating come from the store; the values sent in the fields for them are
    // ignored.
    const std::optional<TourStats> stats = store().tourStats(account->nick);
    if (!stats) return StoreTrouble();
    holder.score = stats->score;
    holder.kon = stats->games;
    holder.rating = stats->rating;
    // The address is kept in QHostAddress's text form.
    holder.address = QHostAddress(request.address).toString();
    // The connect proves the seat with this; the password itself is not kept.
    holder.proof = lan::tour::SeatProof(ToWindows1251(account->nick).toStdString(),
                                        ToWindows1251(v["pw" + s]).toStdString(), *table, seat);
    switch (hall.take(*table, seat, holder, now)) {
        case TournamentHall::Take::Done: return Answer(Success);
        case TournamentHall::Take::Taken: return Answer(Taken);
        // Refused falls through to the "no" answer below.
        case TournamentHall::Take::Refused: break;
    }
    return Answer(Refusal);
}

ClubReply ClubService::readSeat(const Values& v, const ClubRequest& request) {
    const int seat = DigitAfter(v, "readclient");
    const std::optional<qint32> table = Int32Of(v["num"]);
    if (Int32Of(v["gid"]) != GameNumber || !table || !TournamentHall::ValidTable(*table) ||
        !TournamentHall::ValidSeat(seat)) {
        return BadRequest();
    }
    // The hall is brought up to the current time before the seat is read.
    options_.tournament->expire(NowMs());
    return Answer(WordRecord(SeatWords(options_.tournament->holder(*table, seat), request.address)));
}

ClubReply ClubService::readOwnTourStats(const Values& v, const ClubRequest&) {
    if (CheckAccountField(v["nick"], AccountField::Nick) != FieldCheck::Valid) return BadRequest();
    const std::optional<TourStats> stats = store().tourStats(v["nick"]);
    if (!stats) return StoreTrouble();
    // A member with no tournament games gets a score of -1 and zeros.
    if (!stats->played) return Answer(WordRecord({"-1", "0", "0"}));
    return Answer(WordRecord({QString::number(stats->score), QString::number(stats->rating),
                              QString::number(stats->games)}));
}

ClubReply ClubService::tourTopTen(const Values& v, const ClubRequest&) {
    // The letter after "top10" names the measure: top10s4 is score, top10r4 rating and top10k4
    // games.
    const int letterAt = int(strlen("top10"));
    char letter = 0;
    for (auto it = v.keyBegin(); it != v.keyEnd(); ++it) {
        if (it->startsWith("top10")) letter = it->at(letterAt);
    }
    const std::optional<QList<TourLine>> lines = store().tourTopTen(MeasureOf(letter));
    if (!lines) return StoreTrouble();
    QList<QStringList> rows;
    for (const TourLine& l : *lines) {
        rows.append({QString::number(l.place), l.nick, l.city, l.country, l.sex, QString::number(l.value)});
    }
    return Answer(RowList(rows));
}

ClubReply ClubService::tourPlace(const Values& v, const ClubRequest&) {
    // The name of the value field decides the measure; each place operation carries exactly one of
    // these names.
    const auto valueField = v.contains("score1") ? "score1" : v.contains("rating1") ? "rating1" : "kon1";
    const std::optional<qint32> value = Int32Of(v[valueField]);
    if (!value) return BadRequest();
    const TourMeasure measure = valueField[0] == 's' ? TourMeasure::Score
                                : valueField[0] == 'r' ? TourMeasure::Rating : TourMeasure::Games;
    const std::optional<qint64> place = store().tourPlace(measure, *value);
    return place ? Answer(NumberAnswer(*place)) : StoreTrouble();
}

}  // namespace vardle::server
