#pragma once
// The program's reversible text cipher, for the club service addresses kept in the settings file
// and for other stored club secrets. It keeps addresses from being read or edited at a glance; it
// is not protection against a determined reader.
//
// Form: the letter "Q", then two letters per UTF-8 byte of the text, then two letters of a check
// byte. Each byte is combined (exclusive or) with a byte of a fixed key, then the previous
// enciphered byte and a step of 31 are added (modulo 256), so equal letters of the text do not
// show as equal letters; the first byte starts from 0x5A. The nibbles are
// written with the sixteen letters "KLMNPRSTVWXZBCDF", giving a single line of capital letters
// with no space, "#" or "$" in it, safe in every 8-bit file and answer format. The check byte is
// the sum of the text's bytes, so a damaged form is refused instead of deciphering to garbage.
// Even the empty text has a non-empty form ("Q" and the check).
#include <QString>

#include <optional>

namespace vardle {

QString EncipherText(const QString& text);
// Nothing when `form` is not a form EncipherText makes.
std::optional<QString> DecipherText(const QString& form);

}  // namespace vardle
