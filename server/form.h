#pragma once
// Request bodies as the program posts them: "name=value" fields joined by "&", either as plain
// Windows-1251 bytes or percent-encoded. The names decide which operation a body asks for, and the
// operation decides how its values are read, so the body is split first and decoded second.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace vardle::server {

struct RawField {
    QByteArray name;
    QByteArray value;  // still as sent
};

enum class BodyForm { Plain, Encoded };

// Splits at "&" and at the first "=" of each part. Refuses an empty body, a part without "=", an
// empty or over-long name, a repeated name, and more fields than any operation sends.
std::optional<QList<RawField>> SplitFields(const QByteArray& body);

// Percent-decoding of one value ("+" is a space); nullopt for a "%" not followed by two hex digits.
std::optional<QByteArray> PercentDecoded(const QByteArray& value);

// Windows-1251 to text and back; bytes the code page does not define are refused.
std::optional<QString> FromWindows1251(const QByteArray& bytes);
QByteArray ToWindows1251(const QString& text);

constexpr int MostFields = 24;
constexpr int MostNameLength = 32;

}  // namespace vardle::server
