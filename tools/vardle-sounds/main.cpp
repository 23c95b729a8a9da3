// vardle-sounds: writes the program's sound clips (<name>.wav), its background song (MidiSong.mid)
// and a resource list (sounds.qrc, prefix /sounds) into one folder.
//   vardle-sounds <folder>
// or the club's playlist songs as MIDI files (<title>.mid), to be rendered and encoded by the build:
//   vardle-sounds --club-songs <folder>
// Each file is written beside its final name and renamed over it, so a build stopped half way
// leaves no cut file behind.
#include "clips.h"
#include "song.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    const std::filesystem::path partial = path.string() + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

int WriteClubSongs(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto& songs = vardle::sounds::ClubSongs();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const std::filesystem::path file = folder / (std::string(songs[i].title) + ".mid");
        if (!WriteFile(file, vardle::sounds::ComposeClubSong(int(i)))) {
            std::fprintf(stderr, "vardle-sounds: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--club-songs") return WriteClubSongs(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vardle-sounds <folder> | vardle-sounds --club-songs <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string qrc = "<RCC>\n  <qresource prefix=\"/sounds\">\n";
    auto add = [&](const std::string& file, const std::string& bytes) {
        if (!WriteFile(folder / file, bytes)) {
            std::fprintf(stderr, "vardle-sounds: cannot write %s\n", (folder / file).c_str());
            return false;
        }
        qrc += "    <file>" + file + "</file>\n";
        return true;
    };
    for (const auto& clip : vardle::sounds::BuildClips())
        if (!add(clip.name + ".wav", clip.wav)) return 1;
    if (!add("MidiSong.mid", vardle::sounds::ComposeSong())) return 1;
    qrc += "  </qresource>\n</RCC>\n";
    return WriteFile(folder / "sounds.qrc", qrc) ? 0 : 1;
}
