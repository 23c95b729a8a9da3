// Resource libraries: file names, the folder order, reading by name, pictures, damaged input, and
// release after every read so a library can be replaced while the program runs.
#include "platform/resource_library.h"

#include "platform/paths.h"
#include "tests/platform/library_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vardle {
namespace {

using testing::BuildLibrary;
using testing::Encoded;
using testing::Filled;

TEST(ResourceLibraryName, AnyFormOfTheNameMeansTheRccFile) {
    const struct {
        const char* given;
        const char* file;
    } cases[] = {
        {"QelCards06A", "QelCards06A.rcc"},     {"QelCards06A.dll", "QelCards06A.rcc"},
        {"QelCards06A.rcc", "QelCards06A.rcc"}, {"QelBackG03.DLL", "QelBackG03.rcc"},
        {"../QelCGraph1.dll", "QelCGraph1.rcc"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResourceLibraryFileName(c.given), QString(c.file)) << c.given;
}

// A program folder inside a scratch folder that serves as its parent ("shared") folder.
class LibraryFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath("program"));
        SetExecutableFolderOverride(Program());
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }

    QString Program() const { return root_.filePath("program"); }
    QString Parent() const { return root_.path(); }
    void Build(const QString& folder, const QString& name, const testing::LibraryFiles& files) {
        const QString error = BuildLibrary(folder + "/" + name, files);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    static QByteArray Read(const QString& library, const QString& resource, LibraryRead expected) {
        QByteArray bytes;
        EXPECT_EQ(ReadLibraryResource(library, resource, bytes), expected) << resource.toStdString();
        return bytes;
    }

    QTemporaryDir root_;
};

TEST_F(LibraryFolders, ProgramFolderComesFirstThenItsParent) {
    EXPECT_EQ(ResourceLibraryFolders().mid(0, 2), QStringList({Program(), Parent()}));
    Build(Parent(), "QelBackG03.rcc", {{"Fon01Gr.jpg", "parent"}});
    EXPECT_EQ(Read("QelBackG03.dll", "Fon01Gr.jpg", LibraryRead::Loaded), "parent");
    Build(Program(), "QelBackG03.rcc", {{"Fon01Gr.jpg", "program"}});
    EXPECT_EQ(Read("QelBackG03.dll", "Fon01Gr.jpg", LibraryRead::Loaded), "program");
}

TEST_F(LibraryFolders, MissingOrDamagedLibraryIsNotOpened) {
    Read("QelCards06A.dll", "Ch06Med.png", LibraryRead::LibraryMissing);
    QFile damaged(Program() + "/QelCards06A.rcc");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("qres but not really a resource library");
    damaged.close();
    Read("QelCards06A.dll", "Ch06Med.png", LibraryRead::LibraryMissing);
    EXPECT_FALSE(OpenResourceLibrary("QelCards06A").IsOpen());
    // A good copy one folder up still serves.
    Build(Parent(), "QelCards06A.rcc", {{"Ch06Med.png", "six"}});
    EXPECT_EQ(Read("QelCards06A", "Ch06Med.png", LibraryRead::Loaded), "six");
}

TEST_F(LibraryFolders, ResourcesAreFoundByNameInAnyLetterCase) {
    Build(Program(), "QelCards06B.rcc", {{"Ob01MoCl1.png", "back"}, {"Ch5APasB.png", QByteArray(70000, 'x')}});
    EXPECT_EQ(Read("QelCards06B", "Ob01MoCl1.png", LibraryRead::Loaded), "back");
    EXPECT_EQ(Read("QelCards06B", "OB01MOCL1.PNG", LibraryRead::Loaded), "back");
    EXPECT_EQ(Read("QelCards06B", "Ch5APasB.png", LibraryRead::Loaded), QByteArray(70000, 'x'));
    for (const char* absent : {"Ob02TuCl1.png", "Ob01MoCl1.jpg", "", "../QelCards06B.rcc", "a/b"})
        EXPECT_TRUE(Read("QelCards06B", absent, LibraryRead::ResourceMissing).isEmpty()) << absent;
    const ResourceLibrary library = OpenResourceLibrary("QelCards06B.dll");
    ASSERT_TRUE(library.IsOpen());
    EXPECT_EQ(library.FilePath(), Program() + "/QelCards06B.rcc");
    EXPECT_EQ(library.Names(), QStringList({"Ch5APasB.png", "Ob01MoCl1.png"}));
}

TEST_F(LibraryFolders, PicturesDecodeByTheirKindAndDamagedOnesCountAsMissing) {
    const QImage red = Filled({12, 8}, QColor(200, 10, 20));
    Build(Program(), "QelCGraph1.rcc",
          {{"GIcon48Opt.png", Encoded(red, "PNG")},
           {"BGLilu.jpg", Encoded(Filled({40, 30}, QColor(120, 0, 200)), "JPEG")},
           {"GFormOpt.jpg", "not a picture"}});
    QImage image;
    ASSERT_EQ(LoadLibraryPng("GIcon48Opt", "QelCGraph1.dll", image), LibraryRead::Loaded);
    EXPECT_EQ(image.size(), QSize(12, 8));
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(200, 10, 20));
    ASSERT_EQ(LoadLibraryJpeg("BGLilu", "QelCGraph1.dll", image), LibraryRead::Loaded);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_NEAR(QColor(image.pixel(20, 15)).blue(), 200, 8);
    // The PNG name does not answer a JPEG request, a damaged picture loads as nothing.
    EXPECT_EQ(LoadLibraryJpeg("GIcon48Opt", "QelCGraph1.dll", image), LibraryRead::ResourceMissing);
    EXPECT_EQ(LoadLibraryJpeg("GFormOpt", "QelCGraph1.dll", image), LibraryRead::ResourceMissing);
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(LoadLibraryPng("GIcon48Opt", "QelCalendar01.dll", image), LibraryRead::LibraryMissing);
    EXPECT_TRUE(image.isNull());
}

TEST_F(LibraryFolders, EveryReadReleasesTheLibrarySoItCanBeReplaced) {
    const QString path = Program() + "/QelCVoice3.rcc";
    Build(Program(), "QelCVoice3.rcc", {{"VCh06.wav", "first"}});
    EXPECT_EQ(Read("QelCVoice3", "VCh06.wav", LibraryRead::Loaded), "first");
    // Nothing of the library stays mapped into the resource tree.
    for (const QString& entry : QDir(":/").entryList()) EXPECT_FALSE(entry.startsWith("vardle-library")) << entry.toStdString();

    // Replaced by a new file (as an installer does) ...
    const QString fresh = Parent() + "/fresh.rcc";
    ASSERT_TRUE(BuildLibrary(fresh, {{"VCh06.wav", "second, longer than the first"}}).isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(fresh, path));
    EXPECT_EQ(Read("QelCVoice3", "VCh06.wav", LibraryRead::Loaded), "second, longer than the first");
    // ... or rewritten in place.
    ASSERT_TRUE(BuildLibrary(path, {{"VCh07.wav", "third"}}).isEmpty());
    EXPECT_EQ(Read("QelCVoice3", "VCh07.wav", LibraryRead::Loaded), "third");
    Read("QelCVoice3", "VCh06.wav", LibraryRead::ResourceMissing);
}

TEST_F(LibraryFolders, AnOpenLibraryMovesAndReleasesOnce) {
    Build(Program(), "QelRadio02.rcc", {{"Logo1.png", "logo"}});
    ResourceLibrary first = OpenResourceLibrary("QelRadio02");
    ASSERT_TRUE(first.IsOpen());
    ResourceLibrary second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    QByteArray bytes;
    EXPECT_TRUE(second.Read("Logo1.png", bytes));
    EXPECT_EQ(bytes, "logo");
    second.Release();
    EXPECT_FALSE(second.Read("Logo1.png", bytes));
    EXPECT_FALSE(OpenResourceLibrary("").IsOpen());
}

}  // namespace
}  // namespace vardle
