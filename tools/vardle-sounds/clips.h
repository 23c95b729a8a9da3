#pragma once
// The program's sound clips, each by its seven-character resource name.
#include <string>
#include <vector>

namespace vardle::sounds {

struct NamedClip {
    std::string name;  // "WTasoKo"
    std::string wav;   // the whole WAV file
};

// Every effect clip is made this loud (LUFS, loudness.h), which is about where the chimes were when
// each clip was scaled to one peak; one whose peak would pass ClipPeakLimit of full scale stays lower.
constexpr double ClipLoudness = -14.0;
constexpr double ClipPeakLimit = 0.9;

std::vector<NamedClip> BuildClips();

}  // namespace vardle::sounds
