#pragma once
// What the club server is sent and how its answers are read. Pure functions over bytes, so that
// every request and every answer can be checked without a network.
//
// A request is a list of fields in a fixed order, sent in one of two body forms:
//   plain: "name=value" joined by "&", Windows-1251 bytes as they are (no percent-encoding);
//   list:  the same pairs, each name and value percent-encoded from Windows-1251, joined by "&".
// Answers are 8-bit text in one of five shapes (marker, number, word record, row list, status).
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vardle::club {

struct Field {
    QByteArray name;  // with its "=": "nick=", "crdvardlekon="
    QString value;
};
using Fields = QList<Field>;

enum class BodyForm { Plain, List };

// A per-game account field: protocol::GameKey in front of the name; GameField("kon=") is "crdvardlekon=".
QByteArray GameField(const char* name);

// Windows-1251 bytes of a text; characters the code page lacks become "?".
QByteArray Cp1251(const QString& text);
QString FromCp1251(const QByteArray& bytes);

// A value's bytes as a plain body carries them (Windows-1251, "&" sent as "-").
QByteArray PlainValue(const QString& value);
QByteArray PlainBody(const Fields& fields);
QByteArray ListBody(const Fields& fields);
QByteArray Body(BodyForm form, const Fields& fields);

// Reals go out with "." as the decimal point; magnitudes below 0.00001 as "0".
QByteArray FormatReal(double value);
// A real as the server writes it: the first character other than a digit, "-" or space is the
// decimal point. Nothing when the word holds no number.
std::optional<double> ParseReal(const QByteArray& word);
// A 32-bit integer word; nothing when it does not parse.
std::optional<int> ParseInt(const QByteArray& word);

// 1. Marker: a two-letter marker anywhere in the answer.
bool HasMarker(const QByteArray& answer, const char* marker);
// 2. Number: the digits right after the last "$"; -1 when there are none.
qint64 NumberAnswer(const QByteArray& answer);
// 3. Word record: from the first "$" to the next "$" or the end, split at single spaces; word 0
// is whatever stood before the first space (empty in a well-formed answer). Empty when there is
// no "$" at all.
QList<QByteArray> WordRecord(const QByteArray& answer);
// 4. Row list: each "$" opens a row that ends at the next "*" or the end, split as a word record;
// at most MostRows rows.
inline constexpr int MostRows = 10;
QList<QList<QByteArray>> RowList(const QByteArray& answer);
// 5. Status: after the last "$" up to "#"; success when its 2nd and 3rd characters are "ok".
bool StatusOk(const QByteArray& answer);

}  // namespace vardle::club
