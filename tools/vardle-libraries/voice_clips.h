#pragma once
// The voice library QelCVoice3: every card's name spoken in the ten interface languages by
// espeak-ng, stored as "<suit><face>Voice<language>.wav" ("Pi5AVoiceJap.wav").
#include <QString>

#include "library_content.h"

namespace vardle::libraries {

// The text spoken for a card (value 1..9, six to ace; suit 1..4, hearts, diamonds, clubs, spades)
// in a language column 0..9.
QString SpokenCardName(int value, int suit, int language);
// The espeak-ng voice used for a language column.
QString EspeakVoice(int language);

// What is wrong with the phonemes espeak-ng speaks (its `-x` output) for a language column's text,
// empty when they follow that language's own rules: no switch to another language's rules ("(en)"),
// and in Mandarin exactly one tone on every syllable.
QString PhonemeProblem(const QString& phonemes, int language);
// What is wrong with a language column's text: a letter of a script the language's voice does not
// read as its own (espeak-ng spells such letters out, or names them, without saying so).
QString ScriptProblem(const QString& text, int language);

// A clip's file name in the library: "Pi5AVoiceJap.wav".
QString VoiceClipFile(int value, int suit, int language);
// Speaks a card's name with an espeak-ng voice into the file `wav`, and checks its text and the phonemes
// espeak-ng spoke against the language; returns the problem, naming the clip, the voice and the
// phonemes, empty when all is well.
QString SpeakCard(const QString& espeak, const QString& voice, int value, int suit, int language, const QString& wav);

// Adds the 360 clips; returns what went wrong (espeak-ng missing or failing, a clip whose phonemes or
// text are not its language's), empty when all went well.
QString AddVoiceClips(LibraryContent& content);

}  // namespace vardle::libraries
