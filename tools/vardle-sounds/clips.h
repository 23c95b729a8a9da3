#pragma once
// The program's sound clips, each by its seven-character resource name.
#include <string>
#include <vector>

namespace vardle::sounds {

struct NamedClip {
    std::string name;  // "WTasoKo"
    std::string wav;   // the whole WAV file
};

std::vector<NamedClip> BuildClips();

}  // namespace vardle::sounds
