#pragma once
// The background song: a standard MIDI file of our own making, a gentle loop for the menus; and the
// songs of the club's playlist, made the same way.
#include <string>
#include <vector>

namespace vardle::sounds {

std::string ComposeSong();

// The songs of the club's playlist: each a file name's title part ("_" shown as a space).
struct ClubSong {
    const char* title;
};
const std::vector<ClubSong>& ClubSongs();
// The club song of that index: its own key, tempo, chords, tune and instruments.
std::string ComposeClubSong(int index);

}  // namespace vardle::sounds
