#include "records/text_cipher.h"

#include <QByteArray>

namespace vardle {
namespace {

constexpr char Lead = 'Q';
constexpr char NibbleLetters[] = "KLMNPRSTVWXZBCDF";
constexpr char Key[] = "Vardle-Qel-4";
constexpr qsizetype KeyLength = sizeof(Key) - 1;
constexpr unsigned char FirstChain = 0x5A;
constexpr unsigned char Step = 31;  // keeps a byte equal to its key byte from repeating the chain

unsigned char KeyByte(qsizetype index) { return static_cast<unsigned char>(Key[index % KeyLength]); }

void AppendByte(QString& form, unsigned char byte) {
    form += QLatin1Char(NibbleLetters[byte >> 4]);
    form += QLatin1Char(NibbleLetters[byte & 0x0F]);
}

int NibbleOf(QChar letter) {
    for (int i = 0; i < 16; ++i)
        if (letter == QLatin1Char(NibbleLetters[i])) return i;
    return -1;
}

std::optional<QByteArray> LettersToBytes(QStringView letters) {
    if (letters.size() % 2 != 0) return std::nullopt;
    QByteArray bytes;
    for (qsizetype i = 0; i < letters.size(); i += 2) {
        const int high = NibbleOf(letters[i]);
        const int low = NibbleOf(letters[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high << 4 | low);
    }
    return bytes;
}

unsigned char CheckByte(const QByteArray& plain) {
    unsigned sum = 0;
    for (char c : plain) sum += static_cast<unsigned char>(c);
    return static_cast<unsigned char>(sum);
}

}  // namespace

QString EncipherText(const QString& text) {
    const QByteArray plain = text.toUtf8();
    QString form{QLatin1Char(Lead)};
    unsigned char chain = FirstChain;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const unsigned char mixed = static_cast<unsigned char>(plain[i]) ^ KeyByte(i);
        const unsigned char enciphered = static_cast<unsigned char>(mixed + chain + Step);
        AppendByte(form, enciphered);
        chain = enciphered;
    }
    AppendByte(form, CheckByte(plain) ^ chain);
    return form;
}

std::optional<QString> DecipherText(const QString& form) {
    if (!form.startsWith(QLatin1Char(Lead))) return std::nullopt;
    const std::optional<QByteArray> bytes = LettersToBytes(QStringView(form).mid(1));
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    QByteArray plain;
    unsigned char chain = FirstChain;
    for (qsizetype i = 0; i + 1 < bytes->size(); ++i) {
        const unsigned char enciphered = static_cast<unsigned char>(bytes->at(i));
        const unsigned char mixed = static_cast<unsigned char>(enciphered - chain - Step);
        plain += static_cast<char>(mixed ^ KeyByte(i));
        chain = enciphered;
    }
    if ((CheckByte(plain) ^ chain) != static_cast<unsigned char>(bytes->back())) return std::nullopt;
    const QString text = QString::fromUtf8(plain);
    if (text.toUtf8() != plain) return std::nullopt;  // not valid UTF-8
    return text;
}

}  // namespace vardle
