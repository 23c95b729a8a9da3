// The spoken card names are read by their own language's rules: the check the library build makes on
// espeak-ng's phonemes and on the names' letters, and every card spoken through it.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QTemporaryDir>

#include "tools/vardle-libraries/voice_clips.h"

namespace vardle::libraries {
namespace {

enum Column { Eng, Rus, Deu, Fra, Spa, Chi, Ita, Cze, Jap, Kor };

struct PhonemeCase {
    const char* what;
    Column language;
    const char* phonemes;  // espeak-ng -q -x
    const char* fault;     // part of the refusal; empty when the phonemes are the language's own
};

// What espeak-ng 1.51 says for card names and for text it reads by the wrong rules.
const PhonemeCase PhonemeCases[] = {
    {"English", Eng, "s'Iks 0v h'A@ts", ""},
    {"Russian (digits are phonemes there)", Rus, "Sys;t;'8rka# tS;irv;'ej", ""},
    {"German", Deu, "h'Erts z'Eks", ""},
    {"French, back to its own rules", Fra, "s'i d@- (fr)k'Wr", ""},
    {"Spanish", Spa, "s'eIs De k,o**aT'ones", ""},
    {"Mandarin", Chi, "X'ong35_| th'Au35_| l'iou51_|", ""},
    {"Mandarin: third tone, its sandhi and a neutral tone", Chi, "X'Au21_| z.'@35n_| X'u214_| tsi[22_|", ""},
    {"Italian", Ita, "s,Ei dI kU'ORI", ""},
    {"Czech", Cze, "s'r-ttsova: S'estka", ""},
    {"Japanese", Jap, "h,a:tonor`'oku", ""},
    {"Korean", Kor, "h'athu- j'uq", ""},
    {"nothing spoken", Eng, "  ", "no phonemes"},
    {"Mandarin read as English (the cmn voice)", Chi,
     "(en)h@55Nt'u:55_| taU55t'u:55_| l,I55;@55f'o@55(cmn)_|", "rules of (en)"},
    {"the same without the switch: several tones on a syllable", Chi, "h@55Nt'u:55_| taU55t'u:55_|", "carries 2 tones"},
    {"Mandarin syllable without a tone", Chi, "X'ong35_| th'Au_|", "carries 0 tones"},
    {"Mandarin with a number that is no tone", Chi, "X'ong35_| th'Au7_|", "\"7\""},
    {"Russian reading an English word", Rus, "(en)dZ'ak(ru)", "rules of (en)"},
    {"Japanese naming a kanji in English", Jap, "_:(en)tS'aIni:z(ja)l'et@", "rules of (en)"},
    {"Korean reading a Latin letter", Kor, "h'athu- (en)'eI(ko)", "rules of (en)"},
    {"English with a Korean word", Eng, "(ko)h'athu-(en) 'Eks", "rules of (ko)"},
    {"French without its country", Fra, "s'i d@- (fr-be)k'Wr", "rules of (fr-be)"},
};

TEST(VoicePhonemes, RefuseAnotherLanguagesRulesAndToneless) {
    for (const PhonemeCase& c : PhonemeCases) {
        const QString problem = PhonemeProblem(QString::fromUtf8(c.phonemes), c.language);
        if (*c.fault == 0)
            EXPECT_TRUE(problem.isEmpty()) << c.what << ": " << problem.toStdString();
        else
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.fault))) << c.what << ": \"" << problem.toStdString() << '"';
    }
}

TEST(VoicePhonemes, RefuseLettersTheVoiceDoesNotRead) {
    const struct {
        Column language;
        const char* text;
    } foreign[] = {
        {Eng, "шесть of hearts"},  // English spells Cyrillic out letter by letter, unmarked
        {Deu, "Herz ジャック"},     // German calls kana "japanisch Buchstabe"
        {Rus, "jack червей"},
        {Chi, "红桃A"},
        {Jap, "ハートの六"},        // kanji are named in English
        {Kor, "하트 A"},
    };
    for (const auto& f : foreign)
        EXPECT_FALSE(ScriptProblem(QString::fromUtf8(f.text), f.language).isEmpty()) << f.text;
    for (int language = 0; language < 10; ++language)
        for (int suit = 1; suit <= 4; ++suit)
            for (int value = 1; value <= 9; ++value) {
                const QString text = SpokenCardName(value, suit, language);
                EXPECT_EQ(ScriptProblem(text, language), QString()) << text.toStdString();
            }
}

// The build's own path: espeak-ng speaks every card and the check passes each; the plain cmn voice,
// which the Chinese names had before, is refused on every one of them.
TEST(VoicePhonemes, EveryCardIsSpokenByItsLanguage) {
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty()) GTEST_SKIP() << "espeak-ng is not installed";
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString wav = work.filePath(QStringLiteral("card.wav"));
    for (int language = 0; language < 10; ++language)
        for (int suit = 1; suit <= 4; ++suit)
            for (int value = 1; value <= 9; ++value)
                EXPECT_EQ(SpeakCard(espeak, EspeakVoice(language), value, suit, language, wav), QString());
    for (int suit = 1; suit <= 4; ++suit)
        for (int value = 1; value <= 9; ++value) {
            const QString problem = SpeakCard(espeak, QStringLiteral("cmn"), value, suit, Chi, wav);
            EXPECT_TRUE(problem.contains(QStringLiteral("rules of (en)"))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(VoiceClipFile(value, suit, Chi))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(QStringLiteral("voice cmn"))) << problem.toStdString();
        }
}

}  // namespace
}  // namespace vardle::libraries
