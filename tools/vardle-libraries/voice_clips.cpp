#include "voice_clips.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace vardle::libraries {
namespace {

const char* const LanguageCodes[10] = {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor"};
// espeak-ng has a voice of its own for each of the ten languages.
const char* const Voices[10] = {"en", "ru", "de", "fr-fr", "es", "cmn", "it", "cs", "ja", "ko"};
const char* const SuitParts[5] = {"", "Ch", "Bu", "Kr", "Pi"};
const char* const FaceParts[10] = {"", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};

struct Words {
    const char* pattern;  // %1 face, %2 suit
    const char* faces[9];
    const char* suits[4];
};

const Words Languages[10] = {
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
    const Words& w = Languages[language];
    return QString::fromUtf8(w.pattern).arg(QString::fromUtf8(w.faces[value - 1]), QString::fromUtf8(w.suits[suit - 1]));
}

QString EspeakVoice(int language) { return QString::fromLatin1(Voices[language]); }

QString AddVoiceClips(LibraryContent& content) {
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty()) return QStringLiteral("espeak-ng is not installed (tools/install-deps.sh installs it)");
    QTemporaryDir work;
    if (!work.isValid()) return QStringLiteral("no temporary folder for the voice clips");
    for (int language = 0; language < 10; ++language)
        for (int suit = 1; suit <= 4; ++suit)
            for (int value = 1; value <= 9; ++value) {
                const QString name = QString::fromLatin1(SuitParts[suit]) + QString::fromLatin1(FaceParts[value]) +
                                     QStringLiteral("Voice") + QString::fromLatin1(LanguageCodes[language]);
                const QString wav = work.filePath(name + QStringLiteral(".wav"));
                QProcess speak;
                // Slightly slower than espeak-ng's default, and the same pitch for every card.
                speak.start(espeak, {QStringLiteral("-v"), EspeakVoice(language), QStringLiteral("-s"), QStringLiteral("150"),
                                     QStringLiteral("-w"), wav, SpokenCardName(value, suit, language)});
                if (!speak.waitForFinished(30000) || speak.exitStatus() != QProcess::NormalExit || speak.exitCode() != 0)
                    return QStringLiteral("espeak-ng failed on ") + name + QStringLiteral(": ") +
                           QString::fromLocal8Bit(speak.readAllStandardError());
                QFile file(wav);
                if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("espeak-ng wrote no ") + wav;
                content.files.insert(name + QStringLiteral(".wav"), file.readAll());
            }
    return {};
}

}  // namespace vardle::libraries
