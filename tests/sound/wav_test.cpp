// Reading WAV files: the program's own and damaged ones.
#include <gtest/gtest.h>

#include <QtEndian>

#include "sound/wav.h"

namespace vardle {
namespace {

QByteArray Le(quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray Wav(int tag, int channels, int rate, int bits, const QByteArray& data, bool formatFirst = true) {
    const QByteArray format = "fmt " + Le(16, 4) + Le(tag, 2) + Le(channels, 2) + Le(rate, 4) +
                              Le(rate * channels * bits / 8, 4) + Le(channels * bits / 8, 2) + Le(bits, 2);
    const QByteArray samples = "data" + Le(data.size(), 4) + data + (data.size() % 2 ? QByteArray(1, '\0') : QByteArray());
    const QByteArray body = "WAVE" + (formatFirst ? format + samples : samples + format);
    return "RIFF" + Le(body.size(), 4) + body;
}

TEST(Wav, ReadsSixteenAndEightBitPcm) {
    PcmClip clip;
    ASSERT_TRUE(ParseWav(Wav(1, 2, 22050, 16, Le(0x1234, 2) + Le(0xFFFE, 2)), clip));
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_EQ(clip.channels, 2);
    ASSERT_EQ(clip.samples.size(), 2u);
    EXPECT_EQ(clip.samples[0], 0x1234);
    EXPECT_EQ(clip.samples[1], -2);

    ASSERT_TRUE(ParseWav(Wav(1, 1, 8000, 8, QByteArray("\x00\x80\xff", 3)), clip));
    ASSERT_EQ(clip.samples.size(), 3u);
    EXPECT_EQ(clip.samples[0], -32768);
    EXPECT_EQ(clip.samples[1], 0);
    EXPECT_EQ(clip.samples[2], 127 << 8);
}

TEST(Wav, SkipsUnknownChunks) {
    QByteArray file = Wav(1, 1, 11025, 16, Le(7, 2));
    file.insert(12, "LIST" + Le(3, 4) + QByteArray("abc\0", 4));  // an odd chunk with its pad byte
    PcmClip clip;
    ASSERT_TRUE(ParseWav(file, clip));
    ASSERT_EQ(clip.samples.size(), 1u);
    EXPECT_EQ(clip.samples[0], 7);
}

TEST(Wav, RefusesDamagedFilesWithAReason) {
    const QByteArray good = Wav(1, 1, 22050, 16, Le(1, 2) + Le(2, 2));
    QByteArray runsPast = good;
    runsPast.chop(2);
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"empty", QByteArray()},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"cut data", runsPast},
        {"ADPCM", Wav(2, 1, 22050, 4, Le(0, 4))},
        {"six channels", Wav(1, 6, 22050, 16, Le(0, 4))},
        {"rate too low", Wav(1, 1, 100, 16, Le(0, 2))},
        {"24-bit", Wav(1, 1, 22050, 24, Le(0, 3))},
        {"data before format", Wav(1, 1, 22050, 16, Le(0, 2), false)},
        {"header only", good.left(12)},
    };
    for (const auto& c : cases) {
        PcmClip clip;
        QString problem;
        EXPECT_FALSE(ParseWav(c.file, clip, &problem)) << c.what;
        EXPECT_FALSE(problem.isEmpty()) << c.what;
        EXPECT_TRUE(clip.samples.empty()) << c.what;
    }
}

TEST(Wav, RefusesAHugeLengthInsteadOfFollowingIt) {
    QByteArray file = Wav(1, 1, 22050, 16, Le(1, 2));
    file.replace(40, 4, Le(0xFFFFFFF0u, 4));  // the data chunk claims four gigabytes
    PcmClip clip;
    EXPECT_FALSE(ParseWav(file, clip));
}

}  // namespace
}  // namespace vardle
