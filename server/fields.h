#pragma once
// What the server accepts in a field. The account fields are checked by the program's own rules
// (protocol/club_protocol.h), so an account the program could not have made is refused; every text
// that comes back inside a space-separated answer must be free of the answer's separators.
#include <QString>
#include <optional>

namespace vardle::server {

// A text that travels as one word of a space-separated answer: 1..most characters, no space, no
// "$", "*", "~" and no control character.
bool IsWord(const QString& text, int most);

// A text of the account character set only (Latin and Cyrillic letters, digits, ! ( ) , - . @ _),
// 1..most characters: what the chat's stamp and text become once the program has turned every other
// character, the space included, into "_".
bool IsAccountText(const QString& text, int most);

// A reserved or short-name text of an account: 1..most characters of the account character set
// without Cyrillic letters, or "#".
bool IsPlainWord(const QString& text, int most);

// A text that travels between "~" inside "$...$": 0..most characters, no "$", "~" and no control
// character; spaces are fine.
bool IsInfoText(const QString& text, int most);

// A decimal 32-bit integer ("-" allowed), nothing else.
std::optional<qint32> Int32Of(const QString& text);

// A finite real with "." or "," as the decimal point.
std::optional<double> RealOf(const QString& text);

}  // namespace vardle::server
