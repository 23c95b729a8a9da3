#include "voice_clips.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace vardle::libraries {
namespace {

struct Language {
    const char* code;   // the clip names' part: "Chi"
    const char* voice;  // espeak-ng's voice for it
    const char* rules;  // how espeak-ng marks its rules in phonemes when it switches back to them: "(cmn)"
    QChar::Script scripts[2];  // the letters its card names are written in
    bool tonal;
};

// Mandarin takes cmn-latn-pinyin: plain cmn reads the characters' pinyin by English rules.
const Language Languages[10] = {
    {"Eng", "en", "en", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Rus", "ru", "ru", {QChar::Script_Cyrillic, QChar::Script_Cyrillic}, false},
    {"Deu", "de", "de", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Fra", "fr-fr", "fr", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Spa", "es", "es", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Chi", "cmn-latn-pinyin", "cmn", {QChar::Script_Han, QChar::Script_Han}, true},
    {"Ita", "it", "it", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Cze", "cs", "cs", {QChar::Script_Latin, QChar::Script_Latin}, false},
    {"Jap", "ja", "ja", {QChar::Script_Hiragana, QChar::Script_Katakana}, false},
    {"Kor", "ko", "ko", {QChar::Script_Hangul, QChar::Script_Hangul}, false},
};
const char* const SuitParts[5] = {"", "Ch", "Bu", "Kr", "Pi"};
const char* const FaceParts[10] = {"", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};

struct Words {
    const char* pattern;  // %1 face, %2 suit
    const char* faces[9];
    const char* suits[4];
};

const Words CardWords[10] = {
    {"%1 of %2", {"six", "seven", "eight", "nine", "ten", "jack", "queen", "king", "ace"}, {"hearts", "diamonds", "clubs", "spades"}},
    {"%1 %2", {"шестёрка", "семёрка", "восьмёрка", "девятка", "десятка", "валет", "дама", "король", "туз"}, {"червей", "бубен", "треф", "пик"}},
    {"%2 %1", {"Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "König", "Ass"}, {"Herz", "Karo", "Kreuz", "Pik"}},
    {"%1 de %2", {"six", "sept", "huit", "neuf", "dix", "valet", "dame", "roi", "as"}, {"cœur", "carreau", "trèfle", "pique"}},
    {"%1 de %2", {"seis", "siete", "ocho", "nueve", "diez", "jota", "reina", "rey", "as"}, {"corazones", "diamantes", "tréboles", "picas"}},
    {"%2%1", {"六", "七", "八", "九", "十", "杰克", "皇后", "国王", "尖"}, {"红桃", "方块", "梅花", "黑桃"}},
    {"%1 di %2", {"sei", "sette", "otto", "nove", "dieci", "fante", "donna", "re", "asso"}, {"cuori", "quadri", "fiori", "picche"}},
    {"", {}, {}},  // Czech: the suit is an adjective that follows the face's gender
    {"%2の%1", {"ろく", "なな", "はち", "きゅう", "じゅう", "ジャック", "クイーン", "キング", "エース"}, {"ハート", "ダイヤ", "クラブ", "スペード"}},
    {"%2 %1", {"육", "칠", "팔", "구", "십", "잭", "퀸", "킹", "에이스"}, {"하트", "다이아몬드", "클로버", "스페이드"}},
};

QString CzechCardName(int value, int suit) {
    static const char* const faces[9] = {"šestka", "sedmička", "osmička", "devítka", "desítka", "kluk", "dáma", "král", "eso"};
    static const char* const stems[4] = {"srdcov", "károv", "křížov", "pikov"};
    // Feminine faces take -á, the jack and the king -ý, the ace -é.
    const char* ending = value == 6 || value == 8 ? "ý" : value == 9 ? "é" : "á";
    return QString::fromUtf8(stems[suit - 1]) + QString::fromUtf8(ending) + QLatin1Char(' ') + QString::fromUtf8(faces[value - 1]);
}

}  // namespace

QString SpokenCardName(int value, int suit, int language) {
    if (language == 7) return CzechCardName(value, suit);
    const Words& w = CardWords[language];
    return QString::fromUtf8(w.pattern).arg(QString::fromUtf8(w.faces[value - 1]), QString::fromUtf8(w.suits[suit - 1]));
}

QString EspeakVoice(int language) { return QString::fromLatin1(Languages[language].voice); }

QString PhonemeProblem(const QString& phonemes, int language) {
    const Language& own = Languages[language];
    if (phonemes.trimmed().isEmpty()) return QStringLiteral("espeak-ng gave no phonemes");
    static const QRegularExpression switchMarker(QStringLiteral("\\(([A-Za-z-]+)\\)"));
    for (auto it = switchMarker.globalMatch(phonemes); it.hasNext();) {
        const QString rules = it.next().captured(1);
        if (rules != QLatin1String(own.rules)) return QStringLiteral("read by the rules of (%1)").arg(rules);
    }
    if (!own.tonal) return {};
    // A tone is written in Chao numbers after the syllable's vowel ("l'iou51"); pauses ("_|", "_:")
    // and spaces end syllables. English read by a tonal voice gets a tone on each vowel instead.
    static const QRegularExpression syllableEnd(QStringLiteral("_[|:!]?|\\s+"));
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    static const QRegularExpression tone(QStringLiteral("^[1-5]{2,3}$"));
    for (const QString& syllable : phonemes.split(syllableEnd, Qt::SkipEmptyParts)) {
        int tones = 0;
        for (auto it = digits.globalMatch(syllable); it.hasNext();) {
            const QString number = it.next().captured();
            if (!tone.match(number).hasMatch()) return QStringLiteral("\"%1\" in \"%2\" is no tone").arg(number, syllable);
            ++tones;
        }
        if (tones != 1) return QStringLiteral("the syllable \"%1\" carries %2 tones, not one").arg(syllable).arg(tones);
    }
    return {};
}

QString ScriptProblem(const QString& text, int language) {
    const Language& own = Languages[language];
    for (const char32_t letter : text.toUcs4()) {
        const QChar::Script script = QChar::script(letter);
        if (script == QChar::Script_Common || script == QChar::Script_Inherited) continue;  // spaces, marks, "ー"
        if (script != own.scripts[0] && script != own.scripts[1])
            return QStringLiteral("\"%1\" is not written in the letters the %2 voice reads")
                .arg(QString::fromUcs4(&letter, 1), QString::fromLatin1(own.voice));
    }
    return {};
}

QString VoiceClipFile(int value, int suit, int language) {
    return QString::fromLatin1(SuitParts[suit]) + QString::fromLatin1(FaceParts[value]) + QStringLiteral("Voice") +
           QString::fromLatin1(Languages[language].code) + QStringLiteral(".wav");
}

QString SpeakCard(const QString& espeak, const QString& voice, int value, int suit, int language, const QString& wav) {
    const QString text = SpokenCardName(value, suit, language);
    const QString where = QStringLiteral("%1 (voice %2, \"%3\")").arg(VoiceClipFile(value, suit, language), voice, text);
    QString problem = ScriptProblem(text, language);
    if (!problem.isEmpty()) return where + QStringLiteral(": ") + problem;
    QProcess speak;
    // Slightly slower than espeak-ng's default, and the same pitch for every card. -x prints the
    // phonemes of this very clip.
    speak.start(espeak, {QStringLiteral("-v"), voice, QStringLiteral("-s"), QStringLiteral("150"), QStringLiteral("-x"),
                         QStringLiteral("-w"), wav, text});
    if (!speak.waitForFinished(30000) || speak.exitStatus() != QProcess::NormalExit || speak.exitCode() != 0)
        return QStringLiteral("espeak-ng failed on ") + where + QStringLiteral(": ") +
               QString::fromLocal8Bit(speak.readAllStandardError());
    const QString phonemes = QString::fromUtf8(speak.readAllStandardOutput()).trimmed();
    problem = PhonemeProblem(phonemes, language);
    if (!problem.isEmpty())
        return where + QStringLiteral(" is not spoken as its language: ") + problem + QStringLiteral("; phonemes: ") + phonemes;
    return {};
}

QString AddVoiceClips(LibraryContent& content) {
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty()) return QStringLiteral("espeak-ng is not installed (tools/install-deps.sh installs it)");
    QTemporaryDir work;
    if (!work.isValid()) return QStringLiteral("no temporary folder for the voice clips");
    for (int language = 0; language < 10; ++language)
        for (int suit = 1; suit <= 4; ++suit)
            for (int value = 1; value <= 9; ++value) {
                const QString name = VoiceClipFile(value, suit, language);
                const QString wav = work.filePath(name);
                const QString problem = SpeakCard(espeak, EspeakVoice(language), value, suit, language, wav);
                if (!problem.isEmpty()) return problem;
                QFile file(wav);
                if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("espeak-ng wrote no ") + wav;
                content.files.insert(name, file.readAll());
            }
    return {};
}

}  // namespace vardle::libraries
