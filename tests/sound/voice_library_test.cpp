// The voice library built beside the program: every card in every language, each a playable clip.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "game/cards.h"
#include "platform/paths.h"
#include "platform/resource_library.h"
#include "sound/sound_board.h"

namespace vardle {
namespace {

TEST(BuiltVoiceLibrary, SpeaksEveryCardInEveryLanguage) {
    const QString path = QStringLiteral(VARDLE_LIBRARY_FOLDER "/QelCVoice3.rcc");
    // The test is skipped when the built library is absent.
    if (!QFileInfo::exists(path)) GTEST_SKIP() << "the voice library was not built (espeak-ng missing)";
    // OpenResourceLibrary looks in the program folder, so the folder is pointed at the build
    // output only for the open.
    SetExecutableFolderOverride(QStringLiteral(VARDLE_LIBRARY_FOLDER));
    const ResourceLibrary library = OpenResourceLibrary(QString::fromLatin1(VoiceLibrary));
    SetExecutableFolderOverride(QString());
    ASSERT_TRUE(library.IsOpen());
    // Comparing canonical paths proves that the built file was opened, not another library.
    ASSERT_EQ(QFileInfo(library.FilePath()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    // 360 is 10 languages times 36 cards, so the library holds no extra entries.
    EXPECT_EQ(library.Names().size(), 360);
    for (int language = 0; language < 10; ++language)
        for (int number = 1; number <= 36; ++number) {
            // Card numbers 1 to 36 cover the deck.
            const QString name = VoiceClipName(CardFromNumber(number), language);
            QByteArray file;
            ASSERT_TRUE(library.Read(name + QStringLiteral(".wav"), file)) << name.toStdString();
            PcmClip clip;
            QString problem;
            ASSERT_TRUE(ParseWav(file, clip, &problem)) << name.toStdString() << ": " << problem.toStdString();
            EXPECT_GT(clip.Milliseconds(), 300) << name.toStdString();
            EXPECT_LT(clip.Milliseconds(), 5000) << name.toStdString();
            const auto loudest = *std::max_element(clip.samples.begin(), clip.samples.end());
            EXPECT_GT(loudest, 2000) << name.toStdString() << " is silent";
        }
    QByteArray ace;
    // A literal name ties the table's case (9, 4, language 8) to the built file.
    EXPECT_TRUE(library.Read(QStringLiteral("Pi5AVoiceJap.wav"), ace));
}

}  // namespace
}  // namespace vardle
