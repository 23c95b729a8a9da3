/*
 * Speaks the tournament script's protocol. Each operation builds name=value fields, posts them
 * through Ask with a body form and a timeout, and parses the answer. RowList and WordRecord split
 * answers into rows and words. The Take helpers copy a word only when it exists and, for numbers,
 * when it parses, so short or damaged rows keep their defaults. Reading operations parse an empty
 * array when nothing came back, which resets their output, and they return whether an answer
 * arrived.
 */
#include "club/tournament_requests.h"

#include "club/club_http.h"

namespace vardle::club {
namespace {

// A seat holder takes eight words, and the first holder starts at word 7 of a table row. Seat
// index k (0-based) therefore spans words 7+8k to 14+8k; index 3 spans words 31 to 38.
constexpr int WordsPerSeat = 8;
constexpr int FirstSeatWord = 7;

QString GameNumberText() { return QString::number(GameNumber); }

// A missing word leaves the field as it was; a present word is decoded from CP1251.
void TakeText(const QList<QByteArray>& words, int k, QString& field) {
    if (k < words.size()) field = FromCp1251(words[k]);
}

// A word that is not a number leaves the field as it was: one damaged figure keeps the rest.
void TakeNumber(const QList<QByteArray>& words, int k, std::int32_t& field) {
    if (k >= words.size()) return;
    if (const std::optional<int> value = ParseInt(words[k])) field = *value;
}

// Eight words of a seat holder from word `first` on.
void TakeClient(const QList<QByteArray>& words, int first, TQelClient& c) {
    // Word order: Nick, Score, Kon, Rating, Country, City, Sex, IP.
    TakeText(words, first, c.Nick);
    TakeNumber(words, first + 1, c.Score);
    TakeNumber(words, first + 2, c.Kon);
    TakeNumber(words, first + 3, c.Rating);
    TakeText(words, first + 4, c.Country);
    TakeText(words, first + 5, c.City);
    TakeText(words, first + 6, c.Sex);
    TakeText(words, first + 7, c.IP);
}

// The enumerator's value itself becomes the one letter, so TourMeasure values must be character
// codes.
QByteArray MeasureLetter(TourMeasure measure) { return QByteArray(1, static_cast<char>(measure)); }

}  // namespace

// Only the nick and Sex are set: Sex is "M" after a connection error and "X" otherwise. Every
// other field keeps its default.
TQelClient EmptySeatRecord(const QString& ownNick, bool afterConnectionError) {
    TQelClient empty;
    empty.Nick = ownNick;
    empty.Sex = afterConnectionError ? QStringLiteral("M") : QStringLiteral("X");
    return empty;
}

std::optional<QByteArray> TournamentRequests::Ask(BodyForm form, const Fields& fields, int timeoutMs) {
    return http_.Post(script_, Body(form, fields), timeoutMs);
}

// ---- Bodies -------------------------------------------------------------------------------------

// The account's password goes too: nobody takes, leaves or clears a seat in another member's name.
Fields TournamentRequests::TakeSeatFields(int table, int seat, SeatRequest request, const TQelClient& c,
                                          const QString& password, char formDigit) {
    // The field names carry the seat number: seat 2 gives "nick2=", "score2=" and so on. The first
    // field is "client", then formDigit, then "on2=", with value 0, and the request kind goes as
    // an integer in "can=".
    const QByteArray s = QByteArray::number(seat);
    auto name = [&s](const char* field) { return QByteArray(field) + s + '='; };
    return {{QByteArray("client") + formDigit + "on" + s + '=', QStringLiteral("0")},
            {"gid=", GameNumberText()},
            {"num=", QString::number(table)},
            {"can=", QString::number(static_cast<int>(request))},
            {name("nick"), c.Nick},
            {name("score"), QString::number(c.Score)},
            {name("kon"), QString::number(c.Kon)},
            {name("rating"), QString::number(c.Rating)},
            {name("country"), c.Country},
            {name("city"), c.City},
            {name("sex"), c.Sex},
            {name("ip"), c.IP},
            {name("pw"), password}};
}

Fields TournamentRequests::PlaceFields(TourMeasure measure, std::int32_t value) {
    // The value's name follows the measure: score1 for Score, rating1 for Rating and kon1 for
    // anything else.
    const char* valueName = measure == TourMeasure::Score ? "score1=" : measure == TourMeasure::Rating ? "rating1=" : "kon1=";
    return {{"place" + MeasureLetter(measure) + QByteArray::number(GameNumber) + '=', QStringLiteral("0")},
            {valueName, QString::number(value)}};
}

// ---- Answers ------------------------------------------------------------------------------------

// The answer's first row is table 10, the next table 9, and so on down.
void TournamentRequests::ReadTablesAnswer(const QByteArray& answer, TourTables& tables) {
    // The reset means tables without a row in the answer come out at defaults; rows past
    // TourTableCount are ignored.
    tables = TourTables();
    const QList<QList<QByteArray>> rows = RowList(answer);
    for (int i = 0; i < rows.size() && i < TourTableCount; ++i) {
        const QList<QByteArray>& w = rows[i];
        // With ten tables, row 0 fills index 9 and row 9 fills index 0.
        TQelTable_4& table = tables[TourTableCount - 1 - i];
        TakeText(w, 2, table.IP);
        TakeNumber(w, 3, table.Port);
        TakeText(w, 4, table.Free);
        TakeNumber(w, 5, table.R1);
        TakeText(w, 6, table.R2);
        for (int seat = 0; seat < TourSeatCount; ++seat) TakeClient(w, FirstSeatWord + seat * WordsPerSeat, table.seats[seat]);
    }
}

TourServerInfo TournamentRequests::ReadServerInfoAnswer(const QByteArray& answer) {
    TourServerInfo info;
    const QList<QByteArray> w = WordRecord(answer);
    // The status is the first character of word 1. The welcome is word 2 with underscores turned
    // into spaces.
    if (w.size() > 1 && !w[1].isEmpty()) info.status = QLatin1Char(w[1][0]);
    if (w.size() > 2) info.welcome = FromCp1251(w[2]).replace(u'_', u' ');
    return info;
}

// "is" is looked for second and wins: an answer naming a taken seat may also say "ok".
SeatAnswer TournamentRequests::ReadSeatAnswer(const QByteArray& answer) {
    SeatAnswer result = SeatAnswer::Refused;
    if (HasMarker(answer, "ok")) result = SeatAnswer::Done;
    if (HasMarker(answer, "is")) result = SeatAnswer::SeatTaken;
    return result;
}

void TournamentRequests::ReadSeatRecord(const QByteArray& answer, TQelClient& c) {
    // Nick, Country, City and Rating are reset and Sex is set to "M", but Score, Kon and IP keep
    // the caller's values unless the answer supplies them. The words start at word 1.
    c.Nick.clear();
    c.Country.clear();
    c.City.clear();
    c.Rating = 0;
    c.Sex = QStringLiteral("M");
    TakeClient(WordRecord(answer), 1, c);
}

void TournamentRequests::ReadTopTenAnswer(const QByteArray& answer, RecordRows& rows) {
    // At most TopTenLines rows are filled; rows the answer lacks stay at defaults.
    rows = RecordRows();
    const QList<QList<QByteArray>> found = RowList(answer);
    for (int i = 0; i < found.size() && i < TopTenLines; ++i) {
        const QList<QByteArray>& w = found[i];
        TQelRecord& row = rows[i];
        TakeNumber(w, 1, row.Place);
        TakeText(w, 2, row.Nick);
        TakeText(w, 3, row.City);
        TakeText(w, 4, row.Country);
        TakeText(w, 5, row.R07);
        TakeNumber(w, 6, row.Score);
    }
}

// ---- Operations ---------------------------------------------------------------------------------

bool TournamentRequests::ReadTables(TourTables& tables) {
    // A failed read still resets the tables to defaults before returning false.
    const std::optional<QByteArray> answer =
        Ask(BodyForm::List, {{"readtable410=", QString()}, {"gid=", GameNumberText()}}, ShortReadTimeoutMs);
    ReadTablesAnswer(answer.value_or(QByteArray()), tables);
    return answer.has_value();
}

bool TournamentRequests::ReadServerInfo(TourServerInfo& info) {
    const std::optional<QByteArray> answer =
        Ask(BodyForm::List, {{"serverinforead=", QStringLiteral("0")}, {"gid=", GameNumberText()}}, ShortReadTimeoutMs);
    info = ReadServerInfoAnswer(answer.value_or(QByteArray()));
    return answer.has_value();
}

SeatAnswer TournamentRequests::TakeSeat(int table, int seat, SeatRequest request, const TQelClient& record,
                                        const QString& password, char formDigit) {
    const std::optional<QByteArray> answer =
        Ask(BodyForm::Plain, TakeSeatFields(table, seat, request, record, password, formDigit), DefaultTimeoutMs);
    // No answer counts as Refused.
    return answer ? ReadSeatAnswer(*answer) : SeatAnswer::Refused;
}

Fields TournamentRequests::ReadSeatFields(int table, int seat) {
    return {{"readclient" + QByteArray::number(seat) + '=', QStringLiteral("0")},
            {"gid=", GameNumberText()},
            {"num=", QString::number(table)}};
}

bool TournamentRequests::ReadSeat(int table, int seat, TQelClient& client) {
    const std::optional<QByteArray> answer = Ask(BodyForm::List, ReadSeatFields(table, seat), ShortReadTimeoutMs);
    ReadSeatRecord(answer.value_or(QByteArray()), client);
    return answer.has_value();
}

void TournamentRequests::ReadSeatThen(int table, int seat, QObject* context,
                                      std::function<void(std::optional<TQelClient>)> done) {
    // The same request as ReadSeat, but asynchronous. done receives the parsed record, or nullopt
    // when no answer came.
    http_.PostThen(script_, Body(BodyForm::List, ReadSeatFields(table, seat)), ShortReadTimeoutMs, context,
                   [done = std::move(done)](std::optional<QByteArray> answer) {
                       if (!answer) return done(std::nullopt);
                       TQelClient client;
                       ReadSeatRecord(*answer, client);
                       done(client);
                   });
}

bool TournamentRequests::ReadOwnTourStats(const QString& nick, TourStats& stats) {
    const std::optional<QByteArray> answer = Ask(
        BodyForm::Plain, {{"readrating" + QByteArray::number(GameNumber) + '=', QStringLiteral("0")}, {"nick=", nick}},
        DefaultTimeoutMs);
    stats = TourStats();
    // Without a '$' the answer counts as failure, and the stats stay at defaults. Otherwise words
    // 1 to 3 give Score, Rating and Kon.
    if (!answer || !answer->contains('$')) return false;
    const QList<QByteArray> w = WordRecord(*answer);
    TakeNumber(w, 1, stats.Score);
    TakeNumber(w, 2, stats.Rating);
    TakeNumber(w, 3, stats.Kon);
    return true;
}

bool TournamentRequests::ReadTourTopTen(TourMeasure measure, RecordRows& rows) {
    const Fields fields{{"top10" + MeasureLetter(measure) + QByteArray::number(GameNumber) + '=', QStringLiteral("0")},
                        {"nick=", QStringLiteral("z")}};
    const std::optional<QByteArray> answer = Ask(BodyForm::List, fields, ShortReadTimeoutMs);
    ReadTopTenAnswer(answer.value_or(QByteArray()), rows);
    return answer.has_value();
}

int TournamentRequests::ReadTourPlace(TourMeasure measure, std::int32_t value) {
    const std::optional<QByteArray> answer = Ask(BodyForm::Plain, PlaceFields(measure, value), DefaultTimeoutMs);
    // No answer, a negative number or one beyond the int range all give -1.
    const qint64 place = answer ? NumberAnswer(*answer) : -1;
    return place >= 0 && place <= INT32_MAX ? static_cast<int>(place) : -1;
}

QString ReadOwnAddress(ClubHttp& http, const QUrl& addressScript) {
    const std::optional<QByteArray> answer = http.Get(addressScript, DefaultTimeoutMs, 256);
    if (!answer) return QString();
    const QString address = QString::fromLatin1(answer->trimmed());
    // The trimmed answer must be a single token. An answer containing a space, or no answer at
    // all, gives an empty string.
    return address.contains(u' ') ? QString() : address;
}

}  // namespace vardle::club
