#pragma once
// The answer shapes the program reads: a two-letter marker, a number after "$", a word record
// ("$ w1 w2 ..."), a row list ("$ w1 w2 ...*" per row), and the personal information split at "~".
// Everything goes out as Windows-1251 bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace vardle::server {

inline const QByteArray Success = "ok";
inline const QByteArray Refusal = "no";
inline const QByteArray Taken = "is";

QByteArray NumberAnswer(qint64 number);
QByteArray WordRecord(const QStringList& words);
QByteArray RowList(const QList<QStringList>& rows);
QByteArray TildeRecord(const QStringList& fields);

// A real with "." as the decimal point, without trailing zeros; magnitudes below 0.00001 are "0".
QString RealText(double value);

}  // namespace vardle::server
