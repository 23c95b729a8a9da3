#include "records/text_cipher.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace vardle {
namespace {

TEST(TextCipher, RoundTripsAnyText) {
    const char* texts[] = {"", "h", "https://club.vardle.example/top10.php", "Пароль 123", "张伟#$ end"};
    for (const char* utf8 : texts) {
        const QString text = QString::fromUtf8(utf8);
        const QString form = EncipherText(text);
        EXPECT_NE(form, text);
        EXPECT_EQ(DecipherText(form), text) << utf8;
    }
}

TEST(TextCipher, FormIsOneWordOfCapitalLetters) {
    const QString form = EncipherText("http://a b#c$d\r\n");
    EXPECT_TRUE(QRegularExpression("^Q[KLMNPRSTVWXZBCDF]+$").match(form).hasMatch()) << form.toStdString();
    EXPECT_FALSE(EncipherText("").isEmpty());
}

TEST(TextCipher, EqualLettersDoNotShow) {
    const QString form = EncipherText("aaaaaaaaaaaa");
    EXPECT_NE(form.mid(1, 2), form.mid(3, 2));
    EXPECT_NE(EncipherText("abc").left(5), EncipherText("xbc").left(5));
}

TEST(TextCipher, DamagedFormsAreRefused) {
    const QString good = EncipherText("https://club.vardle.example/stat.php");
    QString changed = good;
    changed[10] = changed[10] == u'K' ? u'L' : u'K';
    const QString damaged[] = {
        changed, good.left(good.size() - 2), good.left(good.size() - 1), good.mid(1), "Q", "",
        good.toLower(), good + "KK", "Qhttp://plain.example",
    };
    for (const QString& form : damaged) EXPECT_FALSE(DecipherText(form).has_value()) << form.toStdString();
}

}  // namespace
}  // namespace vardle
