#include "sound/music.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <chrono>
#include <condition_variable>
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

// Frames FluidSynth renders at a time, and how many such periods the output buffers. Background
// music needs no quick answer: large periods keep its cost low (the library's 64 cost a fifth of
// a core).
constexpr int SongPeriodFrames = 2048;
constexpr int SongPeriods = 4;
// How long the window waits for the song's thread when the program ends; a thread stuck on a sound
// server that stopped answering is left behind rather than holding the exit.
constexpr auto SongThreadExitWait = std::chrono::seconds(2);

// The synthesiser, the song and its output live on a thread of their own: the sound font takes a
// while to read, the sound server a while to answer, and stopping the output waits for its thread.
// The window only says what it wants. The output exists only while the song plays: a stopped song
// costs nothing.
class FluidSynthSong : public SongBackend {
public:
    FluidSynthSong() : shared_(std::make_shared<Shared>()) {}
    ~FluidSynthSong() override {
        if (!worker_.joinable()) return;
        std::unique_lock lock(shared_->mutex);
        shared_->quit = true;
        shared_->wake.notify_all();
        if (shared_->wake.wait_for(lock, SongThreadExitWait, [this] { return shared_->finished; })) {
            lock.unlock();
            worker_.join();
        } else {
            worker_.detach();  // it owns what it shares with us, so it may finish later
        }
    }
    bool Load(const QString& path) override {
        if (!QFileInfo(path).isFile()) return false;
        path_ = path;
        return true;
    }
    void Play() override {
        if (path_.isEmpty()) return;
        std::lock_guard lock(shared_->mutex);
        shared_->wantPlaying = true;
        ++shared_->playRequests;
        shared_->wake.notify_all();
        if (!worker_.joinable()) worker_ = std::thread([shared = shared_, path = path_.toLocal8Bit()] { Work(*shared, path); });
    }
    void Stop() override {
        std::lock_guard lock(shared_->mutex);
        shared_->wantPlaying = false;
        shared_->wake.notify_all();
    }
    bool Playing() const override {
        std::lock_guard lock(shared_->mutex);
        return shared_->wantPlaying && !shared_->songEnded;
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool wantPlaying = false, quit = false, finished = false;
        bool songEnded = false;    // the song came to its end and waits to be played again
        int playRequests = 0;      // every Play, so that one after the end starts the song again
    };
    // What the song's thread alone touches.
    struct Synth {
        fluid_settings_t* settings = nullptr;
        fluid_synth_t* synth = nullptr;
        fluid_player_t* player = nullptr;
        fluid_audio_driver_t* output = nullptr;
        ~Synth() {
            StopOutput();
            if (player) delete_fluid_player(player);
            if (synth) delete_fluid_synth(synth);
            if (settings) delete_fluid_settings(settings);
        }
        bool Load(const QByteArray& path) {
            SilenceLibraries();
            const QString font = GeneralMidiSoundFont();
            if (font.isEmpty()) return false;
            settings = new_fluid_settings();
            fluid_settings_setnum(settings, "synth.gain", 0.6);
            fluid_settings_setint(settings, "audio.period-size", SongPeriodFrames);
            fluid_settings_setint(settings, "audio.periods", SongPeriods);
            fluid_settings_setint(settings, "audio.pulseaudio.adjust-latency", 0);
            synth = new_fluid_synth(settings);
            if (!synth || fluid_synth_sfload(synth, font.toLocal8Bit().constData(), 1) == FLUID_FAILED) return false;
            player = new_fluid_player(synth);
            return player && fluid_player_add(player, path.constData()) == FLUID_OK;
        }
        // ALSA's default output is often the same sound server, so a silent server rules out both.
        bool StartOutput() {
            if (output) return true;
            if (ProbeSoundServer() == SoundServer::Silent) return false;
            for (const char* name : {"pulseaudio", "alsa"}) {
                fluid_settings_setstr(settings, "audio.driver", name);
                output = new_fluid_audio_driver(settings, synth);
                if (output) return true;
            }
            return false;
        }
        void StopOutput() {
            if (!output) return;
            fluid_player_stop(player);
            fluid_synth_all_notes_off(synth, -1);
            delete_fluid_audio_driver(output);
            output = nullptr;
        }
        bool AtEnd() const { return fluid_player_get_status(player) == FLUID_PLAYER_DONE; }
        void PlayOn() {
            if (AtEnd() || fluid_player_get_current_tick(player) >= fluid_player_get_total_ticks(player))
                fluid_player_seek(player, 0);
            fluid_player_play(player);
        }
    };

    // The song's thread: follows what the window wants until it is told to quit. Without a sound
    // font, a song or an output it just waits: the song is then never heard.
    static void Work(Shared& shared, const QByteArray& path) {
        {
            Synth synth;
            const bool loaded = synth.Load(path);
            int playsDone = 0;
            bool outputFailed = false;  // tried again at the next Play only
            std::unique_lock lock(shared.mutex);
            while (!shared.quit) {
                const bool want = shared.wantPlaying && loaded;
                const bool again = shared.playRequests != playsDone;
                playsDone = shared.playRequests;
                lock.unlock();
                if (want && (again || (!synth.output && !outputFailed))) {
                    outputFailed = !synth.StartOutput();
                    if (!outputFailed) synth.PlayOn();
                } else if (!want) {
                    synth.StopOutput();
                }
                const bool ended = synth.output && synth.AtEnd();
                lock.lock();
                shared.songEnded = ended;
                // The end of the song is looked for now and then; everything else wakes the thread.
                shared.wake.wait_for(lock, std::chrono::milliseconds(500),
                                     [&] { return shared.quit || shared.playRequests != playsDone || shared.wantPlaying != want; });
            }
        }
        std::lock_guard lock(shared.mutex);
        shared.finished = true;
        shared.wake.notify_all();
    }

    QString path_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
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
