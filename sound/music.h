#pragma once
// The background song: a MIDI file of the program's, written once to the temporary folder and
// played by FluidSynth with a General MIDI sound font on the desktop's sound server. It plays
// around the menus only; the window decides when (SetMusic) and ticks it once a second, which
// starts the song again from the beginning after its end.
#include <QString>

#include <memory>

namespace vardle {

// temp4_25.mid in the system's temporary folder.
QString SongFilePath();
// The song's bytes as the program holds them.
QByteArray ProgramSongFile();

// What preparing the song file came to.
enum class SongFile {
    Written,       // the file was missing and has been written
    FoundOld,      // a file left by an earlier run is there: it is played as it is
    CannotWrite,   // the file is missing and cannot be written: no music this run
};
SongFile PrepareSongFile(const QString& path);

// Plays one MIDI file.
class SongBackend {
public:
    virtual ~SongBackend() = default;
    virtual bool Load(const QString& path) = 0;
    // Plays on from where the song stopped; at its end, from the beginning.
    virtual void Play() = 0;
    // Stops where the song is.
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;
};

// FluidSynth on PulseAudio, else ALSA, else silent (the song is then never heard but the rules run
// as usual). The sound font is read and the output opened at the first Play, on a thread of the
// song's own: no call waits for them. A sound server that does not answer counts as none.
std::unique_ptr<SongBackend> MakeFluidSynthSong();
// The General MIDI sound font used, empty when none is installed.
QString GeneralMidiSoundFont();

class MusicPlayer {
public:
    explicit MusicPlayer(std::unique_ptr<SongBackend> backend);
    // Writes or finds the song file and loads it. Returns what the file came to.
    SongFile Prepare(const QString& path);
    // Starts or stops the song; nothing when no song is loaded.
    void SetMusic(bool on);
    // Once a second: with the music setting on, the song stopped and the intro or the menu shown,
    // the song starts (again).
    void Tick(bool musicOn, bool menuShown);
    bool Loaded() const { return loaded_; }
    bool Playing() const { return loaded_ && backend_->Playing(); }

private:
    std::unique_ptr<SongBackend> backend_;
    bool loaded_ = false;
};

}  // namespace vardle
