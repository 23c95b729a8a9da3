// The background song: its file in the temporary folder and when it plays.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "sound/music.h"

namespace vardle {
namespace {

// A song that moves on one step each time the test says so, and rewinds when played at its end.
struct SongLog {
    // The path handed to Load; it stays empty when Load is never called, which the CannotWrite
    // test relies on.
    QString loaded;
    // Steps played so far; with length 3, three Advance calls from 0 bring it to the end.
    int position = 0;
    int length = 3;
    bool playing = false;
    int rewinds = 0;
};

// A SongBackend that writes everything into a SongLog the test owns: Play at or past the end sets
// position back to 0 and counts a rewind, otherwise it resumes where position stands, so a test
// can tell resuming from restarting.
class StepSong : public SongBackend {
public:
    explicit StepSong(SongLog& log) : log_(log) {}
    bool Load(const QString& path) override {
        log_.loaded = path;
        return true;
    }
    void Play() override {
        if (log_.position >= log_.length) {
            log_.position = 0;
            ++log_.rewinds;
        }
        log_.playing = true;
    }
    void Stop() override { log_.playing = false; }
    bool Playing() const override { return log_.playing; }

private:
    // The log must outlive this backend; in MusicRules the log is declared before the player, so
    // the player and its StepSong are destroyed first.
    SongLog& log_;
};

// Plays one step, and only while playing; reaching the length ends the song on its own. Example
// with length 3 from 0: positions 1, 2, 3, and at 3 playing turns false.
void Advance(SongLog& log) {
    if (!log.playing) return;
    if (++log.position >= log.length) log.playing = false;
}

TEST(SongFile, IsTheProgramsMidiFileInTheTemporaryFolder) {
    EXPECT_TRUE(SongFilePath().endsWith(QStringLiteral("/temp4_25.mid")));
    const QByteArray song = ProgramSongFile();
    ASSERT_GT(song.size(), 100);
    EXPECT_TRUE(song.startsWith("MThd"));
    // The file must open with the MIDI header chunk and hold four track chunks.
    EXPECT_EQ(song.count("MTrk"), 4);
}

TEST(SongFile, IsWrittenWhenMissingAndAnOldOneIsPlayedAsItIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp4_25.mid"));
    // The temporary folder is empty, so the first call has to write the program's song.
    EXPECT_EQ(PrepareSongFile(path), SongFile::Written);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ProgramSongFile());

    // Other bytes are put in place to show that Prepare reports FoundOld, loads that file and
    // leaves its content as it was.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older song");
    old.close();
    SongLog log;
    MusicPlayer player(std::make_unique<StepSong>(log));
    EXPECT_EQ(player.Prepare(path), SongFile::FoundOld);
    EXPECT_EQ(log.loaded, path);
    EXPECT_TRUE(player.Loaded());
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an older song"));
}

TEST(SongFile, ThatCannotBeWrittenLeavesTheMusicSilent) {
    QTemporaryDir dir;
    SongLog log;
    MusicPlayer player(std::make_unique<StepSong>(log));
    // The parent folder does not exist, so the song cannot be written.
    EXPECT_EQ(player.Prepare(dir.filePath(QStringLiteral("no-such-folder/temp4_25.mid"))), SongFile::CannotWrite);
    EXPECT_FALSE(player.Loaded());
    player.SetMusic(true);
    // Music on and a tick that would allow playing still start nothing, and Load was never called.
    player.Tick(true, true);
    EXPECT_FALSE(log.playing);
    EXPECT_TRUE(log.loaded.isEmpty());
}

struct MusicRules : ::testing::Test {
    QTemporaryDir dir;
    SongLog log;
    MusicPlayer player{std::make_unique<StepSong>(log)};
    // An ASSERT in SetUp ends the test before its body when the song file cannot be written.
    void SetUp() override { ASSERT_NE(player.Prepare(dir.filePath(QStringLiteral("temp4_25.mid"))), SongFile::CannotWrite); }
};

TEST_F(MusicRules, ADealStopsTheSongAndTheMenuGoesOnFromThere) {
    player.SetMusic(true);  // start-up with the music on
    // One step taken, so a resumed song is seen at position 1 and a restarted one at 0.
    Advance(log);
    player.SetMusic(false);  // a deal starts
    EXPECT_FALSE(player.Playing());
    player.Tick(true, false);  // at the table the tick leaves it alone
    EXPECT_FALSE(player.Playing());
    player.SetMusic(true);  // back in the menu
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(log.position, 1) << "the song went on from where it stopped";
    EXPECT_EQ(log.rewinds, 0);
}

TEST_F(MusicRules, AtItsEndTheTickStartsTheSongFromTheBeginning) {
    player.SetMusic(true);
    // Three steps reach position 3, the length, so the song has ended by itself.
    for (int i = 0; i < log.length; ++i) Advance(log);
    EXPECT_FALSE(player.Playing());
    player.Tick(false, true);  // the music setting is off: stays quiet
    EXPECT_FALSE(player.Playing());
    // Play at position 3 is past the end, so StepSong rewinds it to 0 and counts one rewind.
    player.Tick(true, true);
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(log.position, 0);
    EXPECT_EQ(log.rewinds, 1);
}

TEST(FluidSynthSong, WithoutASoundOutputTheRulesStillRunAndNothingWaits) {
    // Points the sound connection at a socket path that cannot exist, so the real synth has no
    // output while the rules run.
    qputenv("PULSE_SERVER", "unix:/nonexistent/vardle-test");
    QTemporaryDir dir;
    MusicPlayer player(MakeFluidSynthSong());
    ASSERT_EQ(player.Prepare(dir.filePath(QStringLiteral("temp4_25.mid"))), SongFile::Written);
    player.SetMusic(true);
    player.SetMusic(false);
    player.Tick(true, true);
    player.SetMusic(false);
    // Every call above has returned, and the stopped song reports it is not playing.
    EXPECT_FALSE(player.Playing());
    qunsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace vardle
