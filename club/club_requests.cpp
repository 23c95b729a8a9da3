#include "club/club_requests.h"

#include <QBuffer>
#include <QImageReader>

#include "club/club_http.h"
#include "protocol/club_protocol.h"

namespace vardle::club {
namespace {

Fields AccountFields(const TQelUser& user) {
    return {{"nick=", user.Nick}, {"pw=", user.Pw}};
}

// A record answer refuses with "no" before its first "$"; without any "$" there is no record.
bool RefusedOrWithoutRecord(const QByteArray& answer) {
    const qsizetype first = answer.indexOf('$');
    return first < 0 || HasMarker(answer.left(first), "no");
}

QString Word(const QList<QByteArray>& words, int k) { return k < words.size() ? FromCp1251(words[k]) : QString(); }

// Takes word k as a text when the answer holds it; a missing word keeps the default.
void TakeText(const QList<QByteArray>& words, int k, QString& field) {
    if (k < words.size()) field = FromCp1251(words[k]);
}

// Takes word k as an integer; false when it is there and does not parse.
bool TakeInt(const QList<QByteArray>& words, int k, std::int32_t& field) {
    if (k >= words.size()) return true;
    const std::optional<int> value = ParseInt(words[k]);
    if (!value) return false;
    field = *value;
    return true;
}

bool TakeReal(const QList<QByteArray>& words, int k, double& field) {
    if (k >= words.size()) return true;
    const std::optional<double> value = ParseReal(words[k]);
    if (!value) return false;
    field = *value;
    return true;
}

void ResetForLogin(TQelUser& user) {
    const QString nick = user.Nick, pw = user.Pw, pwc = user.PwC;
    const TInfo14 info = user.Info;
    user = TQelUser();
    user.Nick = nick;
    user.Pw = pw;
    user.PwC = pwc;
    user.Info = info;
}

bool ReadRecordRow(const QList<QByteArray>& words, int table, TQelRecord& row) {
    row.GID = table;
    TakeText(words, 4, row.Nick);
    TakeText(words, 5, row.Country);
    TakeText(words, 6, row.City);
    TakeText(words, 7, row.R07);
    TakeText(words, 8, row.R08);
    TakeText(words, 9, row.R09);
    TakeText(words, 10, row.R10);
    return TakeInt(words, 1, row.Place) && TakeInt(words, 3, row.Score);
}

}  // namespace

std::optional<QByteArray> ClubRequests::Ask(const QUrl& url, BodyForm form, const Fields& fields, int timeoutMs) {
    return http_.Post(url, Body(form, fields), timeoutMs);
}

// ---- Bodies -------------------------------------------------------------------------------------

Fields ClubRequests::RegisterFields(const TQelUser& u) {
    return {{"nick=", u.Nick},       {"pw=", u.Pw},         {"city=", u.City},
            {"country1=", u.Country1}, {"country2=", u.Country2}, {"sex=", u.Sex.left(1)},
            {"email=", u.EMail},     {"dater=", u.DateR},   {"R01=", u.R01},
            {"R02=", u.R02},         {"R03=", u.R03},       {"R04=", QString::number(u.R04)},
            {"R05=", QString::number(u.R05)}, {"R06=", QString::number(u.R06)}};
}

Fields ClubRequests::LoginFields(const TQelUser& user) {
    Fields fields = AccountFields(user);
    fields.append({"label0=", QStringLiteral("0")});
    return fields;
}

Fields ClubRequests::GameRecordFields(const TQelUser& user, const TQelGame& g) {
    Fields fields = AccountFields(user);
    fields.append({GameField("kon="), QString::number(g.Kon)});
    fields.append({GameField("best="), QString::number(g.Best)});
    fields.append({GameField("rating="), QString::fromLatin1(FormatReal(g.Rating))});
    fields.append({GameField("ses="), QString::number(g.Sessions)});
    fields.append({GameField("konl="), QString::number(g.KonL)});
    fields.append({GameField("score="), QString::number(g.Score)});
    fields.append({GameField("R1="), QString::number(g.R1)});
    fields.append({GameField("R2="), g.R2});
    return fields;
}

// The password goes too: without it anyone could rewrite anyone's page.
Fields ClubRequests::SaveInfoFields(const TQelUser& user, const TInfo14& i) {
    const QString texts[protocol::InfoFieldCount] = {i.Name1, i.Name2, i.About, i.Telephone, i.EMailO, i.WebSite,
                                                     i.Skype, i.OK, i.VK, i.Telegram, i.FaceBook, i.Twitter,
                                                     i.Instagramm, i.YouTube};
    Fields fields{{"nick=", user.Nick}, {"pw=", user.Pw}, {"labelinfosave=", QStringLiteral("0")}};
    for (int k = 0; k < protocol::InfoFieldCount; ++k) {
        fields.append({QByteArray(protocol::InfoFields[k].name) + '=', texts[k]});
    }
    return fields;
}

QByteArray ClubRequests::PostRecordBody(int table, const QString& nick, const QString& city, const QString& country,
                                        int score, const QString& sex, const QString& r9, const QString& r10) {
    const Fields fields{{"gid=", QString::number(table)},
                        {"nick=", nick},
                        {"city=", city},
                        {"country=", country},
                        {"score=", QString::number(score)},
                        {"R7=", sex},
                        {"R8=", QString::fromLatin1(ProgramVersion)},
                        {"R9=", r9},
                        {"R10=", r10}};
    return PlainBody(fields) + '*';
}

// ---- Answers ------------------------------------------------------------------------------------

bool ClubRequests::ReadLoginAnswer(const QByteArray& answer, TQelUser& u) {
    ResetForLogin(u);
    // A refusal is "no" before the record: the letters inside it may be a city's ("Reno").
    if (RefusedOrWithoutRecord(answer)) return false;
    const QList<QByteArray> w = WordRecord(answer);
    TakeText(w, 1, u.City);
    TakeText(w, 2, u.Country1);
    TakeText(w, 3, u.Country2);
    if (w.size() > 4) u.Sex = Word(w, 4).left(1);
    TakeText(w, 5, u.EMail);
    TakeText(w, 6, u.DateR);
    TakeText(w, 7, u.R01);
    TakeText(w, 8, u.R02);
    TakeText(w, 9, u.R03);
    return TakeInt(w, 10, u.R04) && TakeInt(w, 11, u.R05) && TakeInt(w, 12, u.R06);
}

bool ClubRequests::ReadTopTenAnswer(const QByteArray& answer, TopTen& lines) {
    lines = TopTen();
    for (TQelTop10& line : lines) line.Nick = line.City = line.Country = QString();
    const QList<QList<QByteArray>> rows = RowList(answer);
    for (int i = 0; i < rows.size(); ++i) {
        const QList<QByteArray>& w = rows[i];
        TQelTop10& line = lines[i];
        TakeText(w, 2, line.Nick);
        TakeText(w, 3, line.City);
        TakeText(w, 4, line.Country);
        TakeText(w, 5, line.Country);
        if (w.size() > 6 && !w[6].isEmpty()) line.Sex = Word(w, 6).left(1);
        if (!TakeReal(w, 7, line.Rating)) return false;
    }
    return true;
}

bool ClubRequests::ReadGameRecordAnswer(const QByteArray& answer, TQelGame& g) {
    g.Kon = g.Score = g.Sessions = g.R1 = 0;
    g.Rating = 0.0;
    g.PlayNow = u'N';
    g.R2 = QStringLiteral("#");
    if (!answer.contains('$')) return false;
    const QList<QByteArray> w = WordRecord(answer);
    if (!TakeInt(w, 1, g.Kon) || !TakeInt(w, 2, g.Best) || !TakeReal(w, 3, g.Rating) || !TakeInt(w, 4, g.Sessions) ||
        !TakeInt(w, 5, g.KonL) || !TakeInt(w, 6, g.Score) || !TakeInt(w, 7, g.R1))
        return false;
    TakeText(w, 8, g.R2);
    return true;
}

bool ClubRequests::ReadInfoAnswer(const QByteArray& answer, TInfo14& info) {
    if (RefusedOrWithoutRecord(answer)) return false;  // an "About" text may hold "no"
    const qsizetype first = answer.indexOf('$');
    const qsizetype next = answer.indexOf('$', first + 1);
    const QList<QByteArray> words = answer.mid(first + 1, next < 0 ? -1 : next - first - 1).split('~');
    // The server's order of the fields.
    QString TInfo14::*const order[] = {&TInfo14::Name1,  &TInfo14::Name2,    &TInfo14::About,   &TInfo14::Telephone,
                                       &TInfo14::EMailO, &TInfo14::WebSite,  &TInfo14::Skype,   &TInfo14::OK,
                                       &TInfo14::VK,     &TInfo14::Telegram, &TInfo14::FaceBook, &TInfo14::Twitter,
                                       &TInfo14::Instagramm, &TInfo14::YouTube};
    for (int k = 1; k <= 14; ++k) TakeText(words, k, info.*order[k - 1]);
    return true;
}

bool ClubRequests::ReadRecordRows(const QByteArray& answer, int table, RecordRows& rows) {
    rows = RecordRows();
    for (TQelRecord& row : rows) row.GID = table;
    const QList<QList<QByteArray>> found = RowList(answer);
    for (int i = 0; i < found.size(); ++i)
        if (!ReadRecordRow(found[i], table, rows[i])) return false;
    return true;
}

// ---- Operations ---------------------------------------------------------------------------------

RegisterResult ClubRequests::RegisterAccount(const TQelUser& user) {
    const std::optional<QByteArray> answer = Ask(addresses_.account, BodyForm::Plain, RegisterFields(user), DefaultTimeoutMs);
    if (!answer) return RegisterResult::Failed;
    RegisterResult result = RegisterResult::Failed;
    if (HasMarker(*answer, "ok")) result = RegisterResult::Created;
    if (HasMarker(*answer, "is")) result = RegisterResult::NickTaken;
    return result;
}

bool ClubRequests::Login(TQelUser& user) {
    const std::optional<QByteArray> answer = Ask(addresses_.account, BodyForm::List, LoginFields(user), DefaultTimeoutMs);
    if (!answer) {
        ResetForLogin(user);
        return false;
    }
    return ReadLoginAnswer(*answer, user);
}

namespace {

std::optional<qint64> MemberCountOf(const std::optional<QByteArray>& answer) {
    if (!answer) return std::nullopt;
    const qint64 count = NumberAnswer(*answer);
    if (count < 0) return std::nullopt;
    return count;
}

const Fields MemberCountFields{{"label1=", QStringLiteral("0")}};

}  // namespace

void ClubRequests::ReadMemberCountThen(QObject* context, std::function<void(std::optional<qint64>)> done) {
    http_.PostThen(addresses_.account, Body(BodyForm::Plain, MemberCountFields), DefaultTimeoutMs, context,
                   [done = std::move(done)](std::optional<QByteArray> answer) { done(MemberCountOf(answer)); });
}

std::optional<qint64> ClubRequests::ReadMemberCount() {
    return MemberCountOf(Ask(addresses_.account, BodyForm::Plain, MemberCountFields, DefaultTimeoutMs));
}

bool ClubRequests::ReadTopTen(TopTen& lines) {
    const std::optional<QByteArray> answer =
        Ask(addresses_.account, BodyForm::List, {{GameField("kon="), QStringLiteral("0")}}, DefaultTimeoutMs);
    if (!answer) {
        ReadTopTenAnswer(QByteArray(), lines);
        return false;
    }
    return ReadTopTenAnswer(*answer, lines);
}

bool ClubRequests::ReadGameRecord(const TQelUser& user, TQelGame& game) {
    Fields fields = AccountFields(user);
    fields.append({GameField("best="), QStringLiteral("0")});
    const std::optional<QByteArray> answer = Ask(addresses_.account, BodyForm::List, fields, DefaultTimeoutMs);
    return ReadGameRecordAnswer(answer.value_or(QByteArray()), game) && answer;
}

bool ClubRequests::ReadRatingPlace(TQelGame& game) {
    const std::optional<QByteArray> answer = Ask(addresses_.account, BodyForm::Plain,
                                                 {{GameField("rating="), QString::fromLatin1(FormatReal(game.Rating))}},
                                                 DefaultTimeoutMs);
    const qint64 place = answer ? NumberAnswer(*answer) : -1;
    game.Place = place >= 0 && place <= INT32_MAX ? static_cast<std::int32_t>(place) : -1;
    return game.Place >= 0;
}

bool ClubRequests::SaveGameRecord(const TQelUser& user, const TQelGame& game) {
    const std::optional<QByteArray> answer =
        Ask(addresses_.account, BodyForm::Plain, GameRecordFields(user, game), DefaultTimeoutMs);
    return answer && HasMarker(*answer, "ok");
}

bool ClubRequests::ReadInfo(const QString& nick, TInfo14& info) {
    const std::optional<QByteArray> answer = Ask(
        addresses_.account, BodyForm::List, {{"nick=", nick}, {"labelinforead=", QStringLiteral("0")}}, DefaultTimeoutMs);
    return answer && ReadInfoAnswer(*answer, info);
}

bool ClubRequests::SaveInfo(const TQelUser& user, const TInfo14& info) {
    const std::optional<QByteArray> answer =
        Ask(addresses_.account, BodyForm::Plain, SaveInfoFields(user, info), DefaultTimeoutMs);
    return answer && HasMarker(*answer, "ok");
}

namespace {

QUrl PhotoAddress(const ClubAddresses& addresses, const QString& nick) {
    QUrl url = addresses.photos;
    url.setPath(url.path() + nick + QStringLiteral(".jpg"));
    return url;
}

std::optional<QImage> PhotoOf(const std::optional<QByteArray>& answer) {
    if (!answer) return std::nullopt;
    QImage photo;
    if (!photo.loadFromData(*answer, "JPEG") || photo.isNull()) return std::nullopt;
    return photo;
}

}  // namespace

std::optional<QImage> ClubRequests::LoadPhoto(const QString& nick) {
    return PhotoOf(http_.Get(PhotoAddress(addresses_, nick), DefaultTimeoutMs));
}

void ClubRequests::LoadPhotoThen(const QString& nick, QObject* context, std::function<void(std::optional<QImage>)> done) {
    http_.GetThen(PhotoAddress(addresses_, nick), DefaultTimeoutMs, context,
                  [done = std::move(done)](std::optional<QByteArray> answer) { done(PhotoOf(answer)); });
}

// The JPEG itself is the body, signed by the account's nick and password (HTTP basic).
bool ClubRequests::UploadPhoto(const TQelUser& user, const QByteArray& jpeg) {
    const QByteArray signature = Cp1251(user.Nick) + ':' + Cp1251(user.Pw);
    const std::optional<QByteArray> answer =
        http_.PostJpeg(addresses_.photoUpload, jpeg, "Basic " + signature.toBase64(), DefaultTimeoutMs);
    return answer && HasMarker(*answer, "ok");
}

namespace {

Fields RecordTableFields(int table) { return {{"gid=", QString::number(table)}}; }

}  // namespace

bool ClubRequests::ReadRecordTable(int table, RecordRows& rows) {
    const std::optional<QByteArray> answer = Ask(addresses_.records, BodyForm::List, RecordTableFields(table), ShortReadTimeoutMs);
    return ReadRecordRows(answer.value_or(QByteArray()), table, rows) && answer;
}

void ClubRequests::ReadRecordTableThen(int table, QObject* context, std::function<void(std::optional<RecordRows>)> done) {
    http_.PostThen(addresses_.records, Body(BodyForm::List, RecordTableFields(table)), ShortReadTimeoutMs,
                   context, [table, done = std::move(done)](std::optional<QByteArray> answer) {
                       RecordRows rows;
                       if (!answer || !ReadRecordRows(*answer, table, rows)) return done(std::nullopt);
                       done(rows);
                   });
}

std::optional<qint64> ClubRequests::ReadRecordCount(int table) {
    const std::optional<QByteArray> answer =
        Ask(addresses_.records, BodyForm::List, {{"rgid=", QString::number(table)}}, DefaultTimeoutMs);
    if (!answer) return std::nullopt;
    const qint64 count = NumberAnswer(*answer);
    if (count < 0) return std::nullopt;
    return count;
}

bool ClubRequests::ReadOwnRecords(int table, const QString& nick, const QString& city, RecordRows& rows) {
    const std::optional<QByteArray> answer =
        Ask(addresses_.records, BodyForm::Plain, {{"gid=", QString::number(table)}, {"nick=", nick}, {"city=", city}},
            ShortReadTimeoutMs);
    return ReadRecordRows(answer.value_or(QByteArray()), table, rows) && answer;
}

std::optional<int> ClubRequests::PostRecord(int table, const QString& nick, const QString& city, const QString& country,
                                            int score, const QString& sex, const QString& r9, const QString& r10) {
    const std::optional<QByteArray> answer =
        http_.Post(addresses_.records, PostRecordBody(table, nick, city, country, score, sex, r9, r10), DefaultTimeoutMs);
    if (!answer) return std::nullopt;
    const qint64 place = NumberAnswer(*answer);
    if (place < 0 || place > INT32_MAX) return std::nullopt;
    return static_cast<int>(place);
}

}  // namespace vardle::club
