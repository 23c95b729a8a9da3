#include "records/ansi_text.h"

#include <gtest/gtest.h>

namespace vardle {
namespace {

TEST(AnsiText, CyrillicIsWindows1251) {
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("Иван ёж")), QByteArray("\xC8\xE2\xE0\xED \xB8\xE6"));
    EXPECT_EQ(DecodeAnsi("\xC8\xE2\xE0\xED \xB8\xE6"), QString::fromUtf8("Иван ёж"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("и")), QByteArray("\xE8"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("№ €")), QByteArray("\xB9 \x88"));
}

TEST(AnsiText, EveryTextSurvivesTheRoundTrip) {
    const char* texts[] = {
        "Mr.X", "Санкт-Петербург", "张伟", "山田 太郎", "김민준", "Čeština", "Français",
        "a&b", "&#", "&#65;", "&#38;", "x&#1234567890;y", "emoji 🂡", "",
    };
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        EXPECT_EQ(DecodeAnsi(EncodeAnsi(text)), text) << utf8;
    }
}

TEST(AnsiText, CharactersOutsideTheCodePageAreWrittenAsNumbers) {
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("张伟")), QByteArray("&#24352;&#20255;"));
    EXPECT_EQ(EncodeAnsi(QString::fromUtf8("🂡")), QByteArray("&#127137;"));
    EXPECT_EQ(EncodeAnsi("&#65;"), QByteArray("&#38;#65;"));
    EXPECT_EQ(EncodeAnsi("R&D"), QByteArray("R&D"));  // a lone "&" stays as it is
}

TEST(AnsiText, OnlyWellFormedNumbersAreReadAsCharacters) {
    EXPECT_EQ(DecodeAnsi("&#1048;"), QString::fromUtf8("И"));
    const char* keptAsTheyAre[] = {"&#;", "&#x41;", "&#65", "&# 65;", "&#+65;", "&#55296;", "&#99999999;", "&#0;"};
    for (const char* bytes : keptAsTheyAre) EXPECT_EQ(DecodeAnsi(bytes), QString::fromLatin1(bytes)) << bytes;
}


// An escape has at most seven digits; what lies after a "&#" never changes how far one is read.
TEST(AnsiText, EscapesAreReadOnlyUpToSevenDigits) {
    const struct {
        const char* bytes;
        const char* text;  // UTF-8
    } cases[] = {
        {"&#0000065;", "A"},                  // seven digits, leading zeros
        {"&#00000065;", "&#00000065;"},       // eight digits
        {"&#1114111;", "\xF4\x8F\xBF\xBF"}, // the highest code point, seven digits
        {"&#1114112;", "&#1114112;"},
        {"&#&#65;", "&#A"},                   // a "&#" without digits, then an escape
        {"&#65&#66;", "&#65B"},
        {"&#65;&#", "A&#"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeAnsi(c.bytes), QString::fromUtf8(c.text)) << c.bytes;

    QByteArray run;
    for (int i = 0; i < 200000; ++i) run += "&#";
    EXPECT_EQ(DecodeAnsi(run + "&#1048;"), QString::fromLatin1(run) + QString::fromUtf8("И"));
}

}  // namespace
}  // namespace vardle
