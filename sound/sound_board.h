#pragma once
// The program's sounds: the effect clips compiled into the program, by their seven-character names,
// and the spoken card names of the voice library beside it. Effects follow the sound setting;
// spoken cards do not (a right-click asks for them on purpose).
#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

#include "game/cards.h"
#include "game/waves.h"
#include "sound/clip_player.h"

namespace vardle {

// The voice library and the language codes of its clip names, by language column 0..9.
extern const char* const VoiceLibrary;
QString VoiceLanguageCode(int language);
// "Pi5AVoiceJap": suit part, face part, "Voice", language code. Empty for no card.
QString VoiceClipName(Card card, int language);

// Registers the compiled-in clips and song (":/sounds/"); safe to call again.
void EnsureSoundResources();

// The WAV file of a program clip ("WTasoKo", any letter case); empty when the program has none.
QByteArray ProgramClipFile(const QString& name);
// Every clip name the program holds.
QStringList ProgramClipNames();

class SoundBoard {
public:
    explicit SoundBoard(std::unique_ptr<AudioSink> sink);

    // The sound setting: effects are heard only while it is on.
    void SetEffectsOn(bool on) { effectsOn_ = on; }
    bool EffectsOn() const { return effectsOn_; }

    // Plays a program clip by its sound; `wait` returns after its end.
    void PlayWave(Wave wave, bool wait);
    // Plays a program clip by its resource name; false when the program has no such clip.
    bool PlayClip(const QString& name, bool wait);
    // Speaks a card in a language column; false when the voice library cannot be opened.
    bool SpeakCard(Card card, int language, bool wait);

    ClipPlayer& Player() { return player_; }

private:
    std::shared_ptr<const PcmClip> ProgramClip(const QString& name);

    ClipPlayer player_;
    bool effectsOn_ = true;
    QHash<QString, std::shared_ptr<const PcmClip>> clips_;  // decoded once, by upper-case name
};

}  // namespace vardle
