/*
 * Finds the program's effect clips in the compiled-in resources and voice clips in the voice
 * library, decodes them with ParseWav and hands them to a ClipPlayer. EnsureSoundResources
 * registers the resources once before any lookup. SoundBoard keeps each decoded effect in a cache
 * keyed by upper-case name, and gates effects on its sound setting. Spoken cards are read from the
 * library on every call and are not gated.
 */
#include "sound/sound_board.h"

#include <QDir>
#include <QFile>

#include "platform/resource_library.h"

// Kept outside the namespace, because Q_INIT_RESOURCE cannot be used inside one.
static void InitSoundResources() { Q_INIT_RESOURCE(vardle_sounds); }

namespace vardle {
namespace {

const char* const LanguageCodes[10] = {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Jap", "Kor"};
// Index 0 of both part tables is empty.
const char* const SuitParts[5] = {"", "Ch", "Bu", "Kr", "Pi"};
const char* const FaceParts[10] = {"", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"};
const QString ClipFolder = QStringLiteral(":/sounds/");

std::shared_ptr<const PcmClip> Decode(const QByteArray& file) {
    auto clip = std::make_shared<PcmClip>();
    // A file ParseWav refuses yields nullptr, the same as a missing one.
    if (!ParseWav(file, *clip)) return nullptr;
    return clip;
}

}  // namespace

void EnsureSoundResources() {
    // A function-local static runs its initializer only once, even with several callers.
    static const bool done = [] {
        InitSoundResources();
        return true;
    }();
    (void)done;
}

const char* const VoiceLibrary = "QelCVoice3";

QString VoiceLanguageCode(int language) {
    // A language outside 0..9 falls back to column 0.
    return QString::fromLatin1(LanguageCodes[language >= 0 && language < 10 ? language : 0]);
}

QString VoiceClipName(Card card, int language) {
    if (!IsCard(card)) return {};
    return QString::fromLatin1(SuitParts[SuitIndex(card.suit)]) + QString::fromLatin1(FaceParts[CardValue(card)]) +
           QStringLiteral("Voice") + VoiceLanguageCode(language);
}

QByteArray ProgramClipFile(const QString& name) {
    EnsureSoundResources();
    // Names are compared regardless of letter case.
    for (const QString& stored : QDir(ClipFolder).entryList(QDir::Files)) {
        if (stored.compare(name + QStringLiteral(".wav"), Qt::CaseInsensitive) != 0) continue;
        QFile file(ClipFolder + stored);
        if (file.open(QIODevice::ReadOnly)) return file.readAll();
    }
    return {};
}

QStringList ProgramClipNames() {
    EnsureSoundResources();
    QStringList names;
    for (const QString& stored : QDir(ClipFolder).entryList({QStringLiteral("*.wav")}, QDir::Files))
        names << stored.chopped(4);
    return names;
}

SoundBoard::SoundBoard(std::unique_ptr<AudioSink> sink) : player_(std::move(sink)) {}

std::shared_ptr<const PcmClip> SoundBoard::ProgramClip(const QString& name) {
    // Upper-casing the key makes "wtasoko" and "WTasoKo" share one cache entry.
    const QString key = name.toUpper();
    auto found = clips_.constFind(key);
    if (found != clips_.constEnd()) return *found;
    std::shared_ptr<const PcmClip> clip = Decode(ProgramClipFile(name));
    clips_.insert(key, clip);  // a missing clip is remembered as missing
    return clip;
}

void SoundBoard::PlayWave(Wave wave, bool wait) {
    // While effects are off nothing plays and nothing is decoded.
    if (effectsOn_) PlayClip(QString::fromLatin1(WaveName(wave)), wait);
}

bool SoundBoard::PlayClip(const QString& name, bool wait) {
    std::shared_ptr<const PcmClip> clip = ProgramClip(name);
    if (!clip) return false;
    player_.Play(clip, wait);
    return true;
}

bool SoundBoard::SpeakCard(Card card, int language, bool wait) {
    const QString name = VoiceClipName(card, language);
    QByteArray file;
    const LibraryRead read = ReadLibraryResource(QString::fromLatin1(VoiceLibrary), name + QStringLiteral(".wav"), file);
    // true means only that the library could be read from, not that a clip sounded.
    if (read == LibraryRead::LibraryMissing) return false;
    // A library without the clip, or with a damaged one, says nothing.
    if (read == LibraryRead::Loaded) player_.Play(Decode(file), wait);
    return true;
}

}  // namespace vardle
