#include <QFile>
#include "server/club.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>

#include "server/answers.h"
#include "server/fields.h"

namespace vardle::club {

namespace {

constexpr int MostValueLength = 256;

ClubReply Answer(const QByteArray& body) { return {200, "text/plain; charset=windows-1251", body}; }
ClubReply Refused(int status) { return {status, "text/plain; charset=windows-1251", Refusal}; }
ClubReply BadRequest() { return Refused(400); }
ClubReply StoreTrouble() { return Refused(503); }

qint64 NowMs() { return QDateTime::currentMSecsSinceEpoch(); }

bool HasControl(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    }
    return false;
}

std::optional<QString> DecodedValue(const QByteArray& raw, BodyForm form) {
    const std::optional<QByteArray> bytes = form == BodyForm::Encoded ? PercentDecoded(raw) : raw;
    if (!bytes) return std::nullopt;
    const std::optional<QString> text = FromWindows1251(*bytes);
    if (!text || text->size() > MostValueLength || HasControl(*text)) return std::nullopt;
    return text;
}

QSet<QByteArray> NamesOf(const QList<RawField>& fields) {
    QSet<QByteArray> names;
    for (const RawField& f : fields) names.insert(f.name);
    return names;
}

QByteArray Game(const char* name) { return GameKey.toLatin1() + name; }

// A JPEG of the photo's size that decodes whole.
bool IsJpegPhoto(const QByteArray& bytes) {
    if (!bytes.startsWith("\xFF\xD8\xFF")) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    if (!reader.canRead() || reader.size() != QSize(PhotoWidth, PhotoHeight)) return false;
    return !reader.read().isNull();
}

bool IsSafeHost(const QByteArray& host) {
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$|^\\[[0-9A-Fa-f:.]+\\](:[0-9]{1,5})?$"));
    return !host.isEmpty() && host.size() <= 255 && pattern.match(QString::fromLatin1(host)).hasMatch();
}

QStringList WorldRowWords(const WorldRow& r) {
    return {QString::number(r.place), QString::number(r.gid), QString::number(r.score), r.nick, r.country,
            r.city, r.r07, r.r08, r.r09, r.r10};
}

ClubReply WorldRowsAnswer(const std::optional<QList<WorldRow>>& rows) {
    if (!rows) return StoreTrouble();
    QList<QStringList> words;
    for (const WorldRow& row : *rows) words.append(WorldRowWords(row));
    return Answer(RowList(words));
}

struct InfoField {
    const char* name;
    int most;
};
// In the order the server exchanges them.
constexpr InfoField InfoFields[InfoFieldCount] = {
    {"namei", 20}, {"name2", 20}, {"about", 50}, {"telephone", 20}, {"emailo", 50}, {"website", 50},
    {"skype", 50}, {"ok", 50}, {"vk", 50}, {"telegram", 50}, {"facebook", 60}, {"twitter", 50},
    {"instagramm", 50}, {"youtube", 50}};

}  // namespace

ClubService::ClubService(ClubStore& store, ClubOptions options) : store_(store), options_(options) {
    QList<QByteArray> registration{"nick", "pw", "city", "country1", "country2", "sex", "email", "dater",
                                   "R01", "R02", "R03", "R04", "R05", "R06"};
    QList<QByteArray> saveRecord{"nick", "pw", Game("kon"), Game("best"), Game("rating"), Game("ses"),
                                 Game("konl"), Game("score"), Game("R1"), Game("R2")};
    QList<QByteArray> saveInfoNames{"nick", "pw", "labelinfosave"};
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
    recordsOperations_ = {
        {{"gid"}, BodyForm::Encoded, {}, &ClubService::readRecordTable},
        {{"rgid"}, BodyForm::Encoded, {}, &ClubService::readRecordCount},
        {{"gid", "nick", "city"}, BodyForm::Plain, {}, &ClubService::readOwnRecords},
        {{"gid", "nick", "city", "country", "score", "R7", "R8", "R9", "R10"}, BodyForm::Plain, {},
         &ClubService::postRecord},
    };
}

ClubReply ClubService::handle(const ClubRequest& request) {
    if (!vault_.ready()) return StoreTrouble();
    const bool post = request.method == "POST";
    const bool get = request.method == "GET";
    if (request.path == QLatin1String("/account.php")) {
        return post ? runScript(accountOperations_, request, request.body) : Refused(405);
    }
    if (request.path == QLatin1String("/records.php")) {
        // The program closes a posted row with "*".
        QByteArray body = request.body;
        if (body.endsWith('*')) body.chop(1);
        return post ? runScript(recordsOperations_, request, body) : Refused(405);
    }
    if (request.path == QLatin1String("/photo-upload")) return post ? uploadPhoto(request) : Refused(405);
    if (!get) return Refused(request.path.startsWith(QLatin1String("/photos/")) ? 405 : 404);
    if (request.path == QLatin1String("/directory")) return directory(request);
    if (request.path == QLatin1String("/get_ip.php")) return Answer(request.address.toLatin1());
    if (request.path.startsWith(QLatin1String("/photos/"))) return photo(request.path);
    if (request.path == QLatin1String(StationListPath)) return stationList();
    return Refused(404);
}

// The station list the program ships, for players who read theirs from the club.
ClubReply ClubService::stationList() {
    QFile list(QStringLiteral(":/downloads/QelRadio.rad"));
    if (!list.open(QIODevice::ReadOnly)) return Refused(404);
    return {200, "text/plain; charset=windows-1251", list.readAll()};
}

ClubReply ClubService::runScript(const QList<Operation>& operations, const ClubRequest& request, QByteArray body) {
    if (body.size() > MostScriptBodyBytes) return Refused(413);
    const std::optional<QList<RawField>> fields = SplitFields(body);
    if (!fields) return BadRequest();
    const QSet<QByteArray> names = NamesOf(*fields);
    for (const Operation& operation : operations) {
        if (names != QSet<QByteArray>(operation.names.begin(), operation.names.end())) continue;
        Values values;
        for (const RawField& field : *fields) {
            const std::optional<QString> value = DecodedValue(field.value, operation.form);
            if (!value) return BadRequest();
            values.insert(field.name, *value);
        }
        if (!operation.selector.isEmpty() && values.value(operation.selector) != QLatin1String("0")) {
            return BadRequest();
        }
        return (this->*operation.run)(values, request);
    }
    return BadRequest();
}

ClubReply ClubService::directory(const ClubRequest& request) const {
    if (!IsSafeHost(request.host)) return BadRequest();
    const QByteArray base = "http://" + request.host;
    QByteArray text = "Vardle club#AccPath=" + base + "/account.php#WTGamesPatt=" + base +
                      "/records.php#PhotoPath=" + base + "/photos/#PhotoUpload=" + base +
                      "/photo-upload#IpPath=" + base + "/get_ip.php#";
    if (options_.worldTablesPaused) text += "WTGamesPause#";
    if (options_.chatPaused) text += "CTGamesPause#";
    return {200, "text/plain; charset=utf-8", text};
}

ClubReply ClubService::photo(const QString& path) {
    QString nick = path.mid(int(QStringLiteral("/photos/").size()));
    if (!nick.endsWith(QLatin1String(".jpg"))) return Refused(404);
    nick.chop(4);
    if (CheckAccountField(nick, AccountField::Nick) != 3) return Refused(404);
    const std::optional<QByteArray> jpeg = store_.photo(nick);
    if (!jpeg) return StoreTrouble();
    if (jpeg->isEmpty()) return Refused(404);
    return {200, "image/jpeg", *jpeg};
}

// The account's nick and password come as HTTP basic authorization (Windows-1251), the JPEG as the body.
ClubReply ClubService::uploadPhoto(const ClubRequest& request) {
    if (request.body.size() > MostPhotoBytes) return Refused(413);
    if (!request.authorization.startsWith("Basic ")) return Refused(401);
    const auto decoded = QByteArray::fromBase64Encoding(request.authorization.mid(6),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype colon = decoded.decoded.indexOf(':');
    if (!decoded || colon < 0) return Refused(401);
    const std::optional<QString> nick = FromWindows1251(decoded.decoded.left(colon));
    const QByteArray password = decoded.decoded.mid(colon + 1);
    if (!nick) return Refused(401);
    const std::optional<Account> account = signIn(*nick, password, request.address);
    if (!account) return Refused(401);
    if (!IsJpegPhoto(request.body)) return BadRequest();
    return store_.savePhoto(account->id, request.body) ? Answer(Success) : StoreTrouble();
}

ClubReply ClubService::registerAccount(const Values& v, const ClubRequest&) {
    static const QRegularExpression countryCode(QStringLiteral("^[1-6]-[0-9]{3}$"));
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
    const bool valid = CheckAccountField(a.nick, AccountField::Nick) == 3 &&
                       CheckAccountField(pw, AccountField::Password) == 3 &&
                       CheckAccountField(a.city, AccountField::City) != 1 &&
                       CheckAccountField(a.email, AccountField::EMail) == 3 && IsPlainWord(a.country1, 20) &&
                       countryCode.match(a.country2).hasMatch() && (a.sex == "M" || a.sex == "W") &&
                       date.match(a.dateR).hasMatch() && IsPlainWord(a.r01, 20) && IsPlainWord(a.r02, 20) &&
                       IsPlainWord(a.r03, 20) && r04 && r05 && r06;
    if (!valid) return BadRequest();
    a.r04 = *r04;
    a.r05 = *r05;
    a.r06 = *r06;
    const std::optional<QByteArray> hash = vault_.hash(ToWindows1251(pw));
    if (!hash) return StoreTrouble();
    a.passwordHash = *hash;
    switch (store_.addAccount(a)) {
        case ClubStore::Added::Done: return Answer(Success);
        case ClubStore::Added::Taken: return Answer(Taken);
        case ClubStore::Added::Failed: break;
    }
    return StoreTrouble();
}

std::optional<Account> ClubService::signIn(const QString& nick, const QByteArray& password, const QString& address) {
    const std::optional<LoginFailures> failures = store_.loginFailures(address);
    if (!failures) return std::nullopt;
    if (failures->blockedUntilMs > NowMs()) return std::nullopt;  // slowed: not even looked at
    const std::optional<QString> passwordText = FromWindows1251(password);
    const bool wellFormed = CheckAccountField(nick, AccountField::Nick) == 3 && passwordText &&
                            CheckAccountField(*passwordText, AccountField::Password) == 3;
    const std::optional<Account> account = wellFormed ? store_.account(nick) : Account{};
    if (!account) return std::nullopt;
    if (account->id == 0 || !vault_.verify(ClubStore::NickKey(nick), password, account->passwordHash)) {
        countFailure(address, *failures);
        return std::nullopt;
    }
    if (failures->failures > 0) store_.clearLoginFailures(address);
    return account;
}

// From the threshold on, every further failure doubles the time the address must wait.
void ClubService::countFailure(const QString& address, const LoginFailures& before) {
    const qint64 now = NowMs();
    LoginFailures after = before;
    if (now - after.lastFailureMs > options_.failureWindowMs) after.failures = 0;
    after.failures += 1;
    after.lastFailureMs = now;
    const qint64 beyond = after.failures - options_.failuresBeforeBlock;
    if (beyond >= 0) after.blockedUntilMs = now + std::min(qint64(5000) << std::min<qint64>(beyond, 20),
                                                           options_.longestBlockMs);
    store_.saveLoginFailures(address, after);
}

ClubReply ClubService::login(const Values& v, const ClubRequest& request) {
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request.address);
    if (!a) return Answer(Refusal);
    return Answer(WordRecord({a->city, a->country1, a->country2, a->sex, a->email, a->dateR, a->r01, a->r02,
                              a->r03, QString::number(a->r04), QString::number(a->r05), QString::number(a->r06)}));
}

ClubReply ClubService::memberCount(const Values&, const ClubRequest&) {
    const std::optional<qint64> count = store_.memberCount();
    return count ? Answer(NumberAnswer(*count)) : StoreTrouble();
}

ClubReply ClubService::ratingTopTen(const Values&, const ClubRequest&) {
    const std::optional<QList<RatingLine>> lines = store_.ratingTopTen(GameKey);
    if (!lines) return StoreTrouble();
    QList<QStringList> rows;
    for (const RatingLine& line : *lines) {
        rows.append({QString::number(rows.size() + 1), line.nick, line.city, line.country1, line.country2, line.sex,
                     RealText(line.rating)});
    }
    return Answer(RowList(rows));
}

ClubReply ClubService::readGameRecord(const Values& v, const ClubRequest& request) {
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request.address);
    if (!a) return Answer(Refusal);
    const std::optional<GameRecord> r = store_.gameRecord(a->id, GameKey);
    if (!r) return StoreTrouble();
    return Answer(WordRecord({QString::number(r->kon), QString::number(r->best), RealText(r->rating),
                              QString::number(r->sessions), QString::number(r->konL), QString::number(r->score),
                              QString::number(r->r1), r->r2}));
}

ClubReply ClubService::ratingPlace(const Values& v, const ClubRequest&) {
    const std::optional<double> rating = RealOf(v[Game("rating")]);
    if (!rating) return BadRequest();
    const std::optional<qint64> place = store_.ratingPlace(GameKey, *rating);
    return place ? Answer(NumberAnswer(*place)) : StoreTrouble();
}

ClubReply ClubService::saveGameRecord(const Values& v, const ClubRequest& request) {
    const auto kon = Int32Of(v[Game("kon")]), best = Int32Of(v[Game("best")]), ses = Int32Of(v[Game("ses")]);
    const auto konL = Int32Of(v[Game("konl")]), score = Int32Of(v[Game("score")]), r1 = Int32Of(v[Game("R1")]);
    const auto rating = RealOf(v[Game("rating")]);
    const QString r2 = v[Game("R2")];
    if (!kon || !best || !ses || !konL || !score || !r1 || !rating || !IsPlainWord(r2, 20) || *kon < 0) {
        return BadRequest();
    }
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request.address);
    if (!a) return Answer(Refusal);
    GameRecord record{*kon, *best, *ses, *konL, *score, *r1, *rating, r2};
    return store_.saveGameRecord(a->id, GameKey, record) ? Answer(Success) : StoreTrouble();
}

ClubReply ClubService::readInfo(const Values& v, const ClubRequest&) {
    if (CheckAccountField(v["nick"], AccountField::Nick) != 3) return Answer(Refusal);
    const std::optional<Account> a = store_.account(v["nick"]);
    if (!a) return StoreTrouble();
    if (a->id == 0) return Answer(Refusal);
    const std::optional<QStringList> fields = store_.info(a->id);
    return fields ? Answer(TildeRecord(*fields)) : StoreTrouble();
}

ClubReply ClubService::saveInfo(const Values& v, const ClubRequest& request) {
    QStringList fields;
    for (const InfoField& f : InfoFields) {
        const QString text = v[f.name];
        if (!IsInfoText(text, f.most)) return BadRequest();
        fields.append(text);
    }
    const std::optional<Account> a = signIn(v["nick"], ToWindows1251(v["pw"]), request.address);
    if (!a) return Answer(Refusal);
    return store_.saveInfo(a->id, fields) ? Answer(Success) : StoreTrouble();
}

ClubReply ClubService::readRecordTable(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    if (!gid || *gid <= 0) return BadRequest();
    return WorldRowsAnswer(store_.worldTable(*gid));
}

ClubReply ClubService::readRecordCount(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["rgid"]);
    if (!gid || *gid <= 0) return BadRequest();
    const std::optional<qint64> count = store_.worldCount(*gid);
    return count ? Answer(NumberAnswer(*count)) : StoreTrouble();
}

ClubReply ClubService::readOwnRecords(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    if (!gid || *gid <= 0 || !IsWord(v["nick"], 12) || !IsWord(v["city"], 15)) return BadRequest();
    return WorldRowsAnswer(store_.ownWorldRows(*gid, v["nick"], v["city"]));
}

ClubReply ClubService::postRecord(const Values& v, const ClubRequest&) {
    const std::optional<qint32> gid = Int32Of(v["gid"]);
    const std::optional<qint32> score = Int32Of(v["score"]);
    WorldRow row;
    row.nick = v["nick"];
    row.city = v["city"];
    row.country = v["country"];
    row.r07 = v["R7"];
    row.r08 = v["R8"];
    row.r09 = v["R9"];
    row.r10 = v["R10"];
    const bool valid = gid && *gid > 0 && score && IsWord(row.nick, 12) && row.nick != QLatin1String("#") &&
                       IsWord(row.city, 15) && IsWord(row.country, 15) && IsWord(row.r07, 2) &&
                       IsWord(row.r08, 10) && IsWord(row.r09, 40) && IsWord(row.r10, 100);
    if (!valid) return BadRequest();
    row.gid = *gid;
    row.score = *score;
    const std::optional<qint64> place = store_.postWorldRow(row);
    return place ? Answer(NumberAnswer(*place)) : StoreTrouble();
}

}  // namespace vardle::club
