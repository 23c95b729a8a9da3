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

// Adds the 360 clips; returns what went wrong (espeak-ng missing or failing), empty when all went well.
QString AddVoiceClips(LibraryContent& content);

}  // namespace vardle::libraries
