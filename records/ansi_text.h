#pragma once
// The 8-bit text of local files: Windows-1251.
//
// Windows-1251 holds Latin and Cyrillic letters but not, say, a Chinese or Japanese player name.
// Such characters are written as "&#<decimal code point>;" and read back, so whatever the player
// types survives a save. An "&" that is followed by "#" is itself written as "&#38;" so that a
// name containing "&#" reads back unchanged.
#include <QByteArray>
#include <QString>

namespace vardle {

QByteArray EncodeAnsi(const QString& text);
QString DecodeAnsi(const QByteArray& bytes);

}  // namespace vardle
