#include "sound/music.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <mutex>
#include <thread>

#include "platform/atomic_file.h"
#include "sound/audio_sink.h"
#include "sound/sound_board.h"

namespace vardle {

QString SongFilePath() { return QDir(QDir::tempPath()).filePath(QStringLiteral("temp4_25.mid")); }

QByteArray ProgramSongFile() {
    EnsureSoundResources();
    QFile file(QStringLiteral(":/sounds/MidiSong.mid"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SongFile PrepareSongFile(const QString& path) {
    if (QFileInfo(path).isFile()) return SongFile::FoundOld;
    const QByteArray song = ProgramSongFile();
    if (song.isEmpty() || !ReplaceFileAtomically(path, song)) return SongFile::CannotWrite;
    return SongFile::Written;
}

QString GeneralMidiSoundFont() {
    for (const char* candidate : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                                  "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (QFileInfo(QString::fromLatin1(candidate)).isFile()) return QString::fromLatin1(candidate);
    return {};
}

namespace {

void Quiet(int, const char*, void*) {}
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// FluidSynth and ALSA tell their failures on the terminal; here a failure just means silence.
void SilenceLibraries() {
    static const bool done = [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, Quiet, nullptr);
        snd_lib_error_set_handler(QuietAlsa);
        return true;
    }();
    (void)done;
}

// The synthesiser and its output are made on a thread of their own at the first Play: the sound
// font takes a while to read and the sound server a while to answer, and the window waits for
// neither. Until they are there, Play and Stop only note what is wanted.
class FluidSynthSong : public SongBackend {
public:
    ~FluidSynthSong() override {
        if (starting_.joinable()) starting_.join();
        if (driver_) delete_fluid_audio_driver(driver_);
        if (player_) {
            fluid_player_stop(player_);
            fluid_player_join(player_);
            delete_fluid_player(player_);
        }
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }
    bool Load(const QString& path) override {
        if (!QFileInfo(path).isFile()) return false;
        path_ = path;
        return true;
    }
    void Play() override {
        if (path_.isEmpty()) return;
        std::lock_guard lock(mutex_);
        playing_ = true;
        if (!started_) {
            started_ = true;
            starting_ = std::thread([this, path = path_.toLocal8Bit()] { Start(path); });
            return;
        }
        if (player_) PlayOn();
    }
    void Stop() override {
        std::lock_guard lock(mutex_);
        playing_ = false;
        if (!player_) return;
        fluid_player_stop(player_);
        fluid_synth_all_notes_off(synth_, -1);
    }
    bool Playing() const override {
        std::lock_guard lock(mutex_);
        if (!player_) return playing_;
        return fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
    }

private:
    void PlayOn() {
        if (fluid_player_get_current_tick(player_) >= fluid_player_get_total_ticks(player_) &&
            fluid_player_get_total_ticks(player_) > 0)
            fluid_player_seek(player_, 0);
        fluid_player_play(player_);
    }

    // Without a sound output the player is not made at all: it would never move on.
    void Start(const QByteArray& path) {
        SilenceLibraries();
        const QString font = GeneralMidiSoundFont();
        if (font.isEmpty()) return;
        // ALSA's default output is often the same sound server, so a silent server rules out both.
        const SoundServer server = ProbeSoundServer();
        if (server == SoundServer::Silent) return;
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.gain", 0.6);
        fluid_synth_t* synth = new_fluid_synth(settings);
        fluid_audio_driver_t* driver = nullptr;
        fluid_player_t* player = nullptr;
        if (synth && fluid_synth_sfload(synth, font.toLocal8Bit().constData(), 1) != FLUID_FAILED) {
            for (const char* name : {"pulseaudio", "alsa"}) {
                fluid_settings_setstr(settings, "audio.driver", name);
                driver = new_fluid_audio_driver(settings, synth);
                if (driver) break;
            }
        }
        if (driver) {
            player = new_fluid_player(synth);
            if (player && fluid_player_add(player, path.constData()) != FLUID_OK) {
                delete_fluid_player(player);
                player = nullptr;
            }
        }
        std::lock_guard lock(mutex_);
        settings_ = settings;
        synth_ = synth;
        driver_ = driver;
        player_ = player;
        if (player_ && playing_) PlayOn();
    }

    QString path_;
    mutable std::mutex mutex_;  // guards what follows, shared with the starting thread
    bool started_ = false, playing_ = false;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_audio_driver_t* driver_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::thread starting_;
};

}  // namespace

std::unique_ptr<SongBackend> MakeFluidSynthSong() { return std::make_unique<FluidSynthSong>(); }

MusicPlayer::MusicPlayer(std::unique_ptr<SongBackend> backend) : backend_(std::move(backend)) {}

SongFile MusicPlayer::Prepare(const QString& path) {
    const SongFile file = PrepareSongFile(path);
    loaded_ = file != SongFile::CannotWrite && backend_->Load(path);
    return file;
}

void MusicPlayer::SetMusic(bool on) {
    if (!loaded_) return;
    if (on)
        backend_->Play();
    else
        backend_->Stop();
}

void MusicPlayer::Tick(bool musicOn, bool menuShown) {
    if (musicOn && menuShown && loaded_ && !backend_->Playing()) backend_->Play();
}

}  // namespace vardle
