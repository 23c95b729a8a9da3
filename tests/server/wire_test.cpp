// The pieces under the scripts: splitting and decoding bodies, the answer shapes, the field checks.
#include <gtest/gtest.h>

#include <cmath>

#include "server/answers.h"
#include "server/fields.h"
#include "server/form.h"
#include "protocol/club_protocol.h"

using namespace vardle::server;
using namespace vardle::protocol;

// SplitFields gives an optional list of name/value pairs. The bad bodies show that it refuses a
// whole body for any of these: no body, a field without "=", an empty name, a repeated name, an
// empty field at either end, or an over-long name.
TEST(ClubForm, SplitsFieldsAndRefusesMalformedBodies) {
    const auto fields = SplitFields("nick=Ann&pw=a=b&label0=0");
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 3);
    EXPECT_EQ((*fields)[1].name, "pw");
    EXPECT_EQ((*fields)[1].value, "a=b");  // only the first "=" separates
    EXPECT_EQ((*fields)[2].value, "0");

    const char* bad[] = {"", "nick", "=x", "nick=a&nick=b", "nick=a&", "&nick=a",
                         "averyveryveryveryveryveryverylongname=1"};
    for (const char* body : bad) EXPECT_FALSE(SplitFields(body)) << body;
    QByteArray many;
    // The loop runs i from 0 through MostFields inclusive, so it builds MostFields + 1 fields
    // ("f0=1&f1=1&..."), one more than the limit.
    for (int i = 0; i <= MostFields; ++i) many += (i ? "&f" : "f") + QByteArray::number(i) + "=1";
    EXPECT_FALSE(SplitFields(many));
}

TEST(ClubForm, PercentDecodingIsStrict) {
    // "+" decodes to a space and "%2B" to a literal plus. Each %XX gives one raw byte, and no
    // character decoding happens at this step.
    EXPECT_EQ(PercentDecoded("%CC%EE%F1+a%2B"), QByteArray("\xCC\xEE\xF1 a+"));
    // A percent sign needs exactly two hex digits after it, so "%%41" fails rather than yielding a
    // literal percent.
    for (const char* bad : {"%", "%4", "%G1", "abc%", "%%41"}) EXPECT_FALSE(PercentDecoded(bad)) << bad;
}

TEST(ClubForm, Windows1251RoundTrips) {
    const QString moscow = QString::fromUtf8("Москва Ёё");
    const QByteArray bytes = ToWindows1251(moscow);
    // Ё and ё sit outside the contiguous А–я block of the code page, so they test the separate
    // mapping.
    EXPECT_EQ(bytes, QByteArray("\xCC\xEE\xF1\xEA\xE2\xE0 \xA8\xB8"));
    EXPECT_EQ(FromWindows1251(bytes), moscow);
    EXPECT_FALSE(FromWindows1251("\x98"));  // not a character of the code page
}

TEST(ClubAnswers, Shapes) {
    // Each answer starts with "$". RowList ends every row with "*" and gives an empty string for
    // no rows. TildeRecord puts "~" before each field, keeps empty fields and keeps spaces inside
    // a field.
    EXPECT_EQ(NumberAnswer(-1), "$-1");
    EXPECT_EQ(WordRecord({"a", "b"}), "$ a b");
    EXPECT_EQ(RowList({{"1", "x"}, {"2", "y"}}), "$ 1 x*$ 2 y*");
    EXPECT_EQ(RowList({}), "");
    EXPECT_EQ(TildeRecord({"a", "", "c d"}), "$~a~~c d$");
}

TEST(ClubAnswers, RealsUseAPointAndNoTrailingZeros) {
    // Output has at most six decimals, as in 1/3 giving "0.333333", with trailing zeros dropped.
    // Values that round to zero from either side print "0", never "-0", and NaN also prints "0".
    const std::pair<double, const char*> cases[] = {
        {-999.9, "-999.9"}, {7, "7"}, {0.000009, "0"}, {-0.000009, "0"}, {12.5, "12.5"},
        {1.0 / 3, "0.333333"}, {NAN, "0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(RealText(value), text) << value;
}

TEST(ClubFields, AccountFieldCheck) {
    struct Case { const char* text; AccountField kind; FieldCheck expected; };
    // Nick takes 2 to 12 characters ("Ann_01.x-(!)" is twelve) of Latin, digits and some
    // punctuation. A City in Cyrillic returns Cyrillic, a result separate from Valid. A Password
    // takes 4 to 12 characters, and an EMail needs text on both sides of "@".
    const Case cases[] = {
        {"", AccountField::Nick, FieldCheck::Invalid},          {"A", AccountField::Nick, FieldCheck::Invalid},
        {"Ann", AccountField::Nick, FieldCheck::Valid},       {"Ann_01.x-(!)", AccountField::Nick, FieldCheck::Valid},
        {"ThirteenChars", AccountField::Nick, FieldCheck::Invalid}, {"Ann Lee", AccountField::Nick, FieldCheck::Invalid},
        {"Анна", AccountField::Nick, FieldCheck::Invalid},      {"Ann'", AccountField::Nick, FieldCheck::Invalid},
        {"Москва", AccountField::City, FieldCheck::Cyrillic},    {"Moscow", AccountField::City, FieldCheck::Valid},
        {"SixteenCharsCity", AccountField::City, FieldCheck::Invalid},
        {"abc", AccountField::Password, FieldCheck::Invalid},   {"abcd", AccountField::Password, FieldCheck::Valid},
        {"abcdefghijklm", AccountField::Password, FieldCheck::Invalid},
        {"a@b.ru", AccountField::EMail, FieldCheck::Valid},   {"@b.ru", AccountField::EMail, FieldCheck::Invalid},
        {"ab.ru@", AccountField::EMail, FieldCheck::Invalid},   {"ab.ru", AccountField::EMail, FieldCheck::Invalid},
        {"х", AccountField::Character, FieldCheck::Cyrillic},    {" ", AccountField::Character, FieldCheck::Invalid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAccountField(QString::fromUtf8(c.text), c.kind), c.expected) << c.text;
    }
}

TEST(ClubFields, WordsInfoTextsAndNumbers) {
    // The limit is 12, so "thirteen_char" fails on length alone. Quotes and semicolons pass, while
    // whitespace and the answer separators "$", "*" and "~" are refused.
    EXPECT_TRUE(IsWord("O'Brien;--", 12));
    for (const char* bad : {"", "a b", "a$", "a*", "a~", "a\tb", "thirteen_char"}) EXPECT_FALSE(IsWord(bad, 12)) << bad;
    // An empty info text is allowed, and so are spaces and quotes. Newlines, "$" and "~" are
    // refused, and "sixsix" exceeds the length of 5.
    EXPECT_TRUE(IsInfoText("", 5));
    EXPECT_TRUE(IsInfoText("a b'", 5));
    for (const char* bad : {"a$", "a~", "a\nb", "sixsix"}) EXPECT_FALSE(IsInfoText(bad, 5)) << bad;

    // Parsing accepts the qint32 minimum but refuses one past the maximum. It also refuses
    // exponents, signs other than minus, padding, decimals and non-ASCII digits.
    EXPECT_EQ(Int32Of("-2147483648"), std::numeric_limits<qint32>::min());
    for (const char* bad : {"", "-", "2147483648", "1e3", " 1", "+1", "1.0", "٣"}) {
        EXPECT_FALSE(Int32Of(QString::fromUtf8(bad))) << bad;
    }
    // A comma is accepted as the decimal separator. Values that are not finite, or that overflow
    // to infinity, are refused.
    EXPECT_EQ(RealOf("12,5"), 12.5);
    EXPECT_EQ(RealOf("-999.9"), -999.9);
    for (const char* bad : {"", "nan", "inf", "1e999", "1 2", "12;5"}) EXPECT_FALSE(RealOf(bad)) << bad;
}
