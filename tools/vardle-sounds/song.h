#pragma once
// The background song: a standard MIDI file of our own making, a gentle loop for the menus.
#include <string>

namespace vardle::sounds {

std::string ComposeSong();

}  // namespace vardle::sounds
