// The program's clips by name, the sound setting, and spoken card names from the voice library.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "game/cards.h"
#include "platform/paths.h"
#include "recording_sink.h"
#include "sound/sound_board.h"
#include "tests/platform/library_builder.h"

namespace vardle {
namespace {

using testing::RecordingSink;
using testing::SinkLog;

// Each Wave is turned into its name and the clip under that name must parse as a WAV. The clip's
// rate must lie between LeastClipRate and 44100, it must last from 20 to 3000 ms, and its loudest
// sample must pass 3000. The failure message names the sound that failed.
TEST(ProgramClips, EverySoundHasAPlayableClipUnderItsName) {
    for (int i = 0; i < WaveCount; ++i) {
        const QString name = QString::fromLatin1(WaveName(static_cast<Wave>(i)));
        ASSERT_EQ(name.size(), 7) << name.toStdString();
        const QByteArray file = ProgramClipFile(name);
        ASSERT_FALSE(file.isEmpty()) << name.toStdString();
        PcmClip clip;
        QString problem;
        ASSERT_TRUE(ParseWav(file, clip, &problem)) << name.toStdString() << ": " << problem.toStdString();
        EXPECT_GE(clip.rate, LeastClipRate);
        EXPECT_LE(clip.rate, 44100);
        EXPECT_GT(clip.Milliseconds(), 20) << name.toStdString();
        EXPECT_LT(clip.Milliseconds(), 3000) << name.toStdString();
        // Loudness is judged by the largest signed sample value.
        const auto loudest = *std::max_element(clip.samples.begin(), clip.samples.end());
        EXPECT_GT(loudest, 3000) << name.toStdString() << " is silent";
    }
    // The count of named program clips equals the number of waves.
    EXPECT_EQ(ProgramClipNames().size(), WaveCount);
}

TEST(ProgramClips, NamesAreFoundRegardlessOfCase) {
    // Lookup ignores case, an unknown name yields an empty array, and a name with a folder part
    // finds nothing.
    EXPECT_EQ(ProgramClipFile(QStringLiteral("wtasoko")), ProgramClipFile(QStringLiteral("WTasoKo")));
    EXPECT_TRUE(ProgramClipFile(QStringLiteral("WNoSuch")).isEmpty());
    EXPECT_TRUE(ProgramClipFile(QStringLiteral("../sounds/WTasoKo")).isEmpty());
}

TEST(VoiceNames, FollowSuitFaceAndLanguage) {
    const struct {
        int value, suit, language;
        const char* name;
    } cases[] = {
        {9, 4, 8, "Pi5AVoiceJap"}, {8, 1, 2, "Ch4KVoiceDeu"}, {1, 2, 0, "Bu06VoiceEng"},
        {5, 3, 1, "Kr10VoiceRus"}, {6, 1, 9, "Ch2JVoiceKor"}, {7, 2, 5, "Bu3QVoiceChi"},
        {4, 4, 7, "Pi09VoiceCze"}, {2, 3, 3, "Kr07VoiceFra"}, {3, 1, 4, "Ch08VoiceSpa"},
        {2, 2, 6, "Bu07VoiceIta"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VoiceClipName(MakeCard(c.value, c.suit), c.language).toStdString(), c.name);
    // The empty card has no spoken name.
    EXPECT_TRUE(VoiceClipName(EmptyCard, 0).isEmpty());
    // A language outside the ten falls back to language 0's name.
    EXPECT_EQ(VoiceClipName(MakeCard(1, 1), 42), VoiceClipName(MakeCard(1, 1), 0));
}

// A program folder of its own holding a small voice library.
struct SpokenCards : ::testing::Test {
    // log is declared before board, so the board and its RecordingSink are destroyed first, while
    // the log they refer to still exists.
    QTemporaryDir folder;
    SinkLog log;
    SoundBoard board{std::make_unique<RecordingSink>(log)};
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The program folder is pointed into the temporary folder, so the voice library is looked
        // for there. TearDown clears the override so that later tests see the real folder.
        SetExecutableFolderOverride(folder.filePath(QStringLiteral("program")));
        QDir().mkpath(folder.filePath(QStringLiteral("program")));
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }
    void BuildVoices(const testing::LibraryFiles& files) {
        // BuildLibrary returns an empty string when the library was written.
        ASSERT_EQ(testing::BuildLibrary(folder.filePath(QStringLiteral("program/QelCVoice3.rcc")), files), QString());
    }
    std::size_t Heard() {
        // The sink appends under the same mutex.
        std::lock_guard lock(log.mutex);
        return log.samples.size();
    }
};

TEST_F(SpokenCards, SoundOffSilencesEffectsButACardIsStillSpoken) {
    BuildVoices({{QStringLiteral("Pi5AVoiceJap.wav"), ProgramClipFile(QStringLiteral("WOpenFo"))}});
    board.SetEffectsOn(false);
    board.PlayWave(Wave::NewDeal, true);
    EXPECT_EQ(Heard(), 0u);
    // Card (9, 4) in language 8 is the table's Pi5AVoiceJap, the only clip in this library.
    EXPECT_TRUE(board.SpeakCard(MakeCard(9, 4), 8, true));
    EXPECT_GT(Heard(), 0u);

    board.SetEffectsOn(true);
    const std::size_t before = Heard();
    board.PlayWave(Wave::NewDeal, true);
    EXPECT_GT(Heard(), before);
}

TEST_F(SpokenCards, AMissingClipOrLibraryIsSilent) {
    EXPECT_FALSE(board.SpeakCard(MakeCard(9, 4), 8, true)) << "no library";
    // Pi5AVoiceEng is card (9, 4) in language 0 and holds damaged bytes; Ch06VoiceEng, which card
    // (1, 1) in language 0 asks for, holds a good clip.
    BuildVoices({{QStringLiteral("Pi5AVoiceEng.wav"), QByteArray("RIFF....WAVEdamaged")},
                 {QStringLiteral("Ch06VoiceEng.wav"), ProgramClipFile(QStringLiteral("WOpenFo"))}});
    // true only says the library opened; no clip was found, so nothing is written.
    EXPECT_TRUE(board.SpeakCard(MakeCard(9, 4), 8, true)) << "the library opened; it lacks the Japanese clip";
    EXPECT_TRUE(board.SpeakCard(MakeCard(9, 4), 0, true)) << "a damaged clip says nothing";
    EXPECT_EQ(Heard(), 0u);
    // Only a clip that is present and sound reaches the sink.
    EXPECT_TRUE(board.SpeakCard(MakeCard(1, 1), 0, true));
    EXPECT_GT(Heard(), 0u);
}

}  // namespace
}  // namespace vardle
