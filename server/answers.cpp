/*
 * Builds the answer bodies the program reads: a number after "$", word records and "~" records in
 * Windows-1251, rows each closed by "*", and reals printed without trailing zeros.
 */
#include "server/answers.h"

#include <cmath>

#include "server/form.h"

namespace vardle::server {

QByteArray NumberAnswer(qint64 number) { return "$" + QByteArray::number(number); }

// Word 0 is the empty text between "$" and the first space.
QByteArray WordRecord(const QStringList& words) { return "$" + ToWindows1251(" " + words.join(' ')); }

QByteArray RowList(const QList<QStringList>& rows) {
    QByteArray answer;
    for (const QStringList& row : rows) answer += WordRecord(row) + "*";
    return answer;
}

QByteArray TildeRecord(const QStringList& fields) {
    return "$" + ToWindows1251("~" + fields.join('~')) + "$";
}

QString RealText(double value) {
    if (!std::isfinite(value) || std::fabs(value) < 0.00001) return QStringLiteral("0");
    // Six decimals, then trimmed: 2.5 gives "2.500000", then "2.5"; 3.0 ends as "3." and then "3".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith('.')) text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

}  // namespace vardle::server
