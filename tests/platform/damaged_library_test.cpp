// Damaged resource libraries: a cut or altered file is refused as a whole (the missing-library
// notice and fallback follow), never followed into memory it does not hold.
#include "platform/rcc_index.h"
#include "platform/resource_library.h"

#include "platform/paths.h"
#include "tests/platform/library_builder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace vardle {
namespace {

using testing::BuildLibrary;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

RccIndex IndexOf(const QByteArray& bytes) {
    return ReadRccIndex(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

class DamagedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath("program"));
        SetExecutableFolderOverride(Program());
        const QString error = BuildLibrary(Library(), {{"Fon01Gr.jpg", QByteArray(300, 'j')},
                                                       {"Fon02Re.jpg", "second"},
                                                       {"Fon03OrB.jpg", QByteArray(5000, 'o')}});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        whole_ = ReadAll(Library());
        ASSERT_GT(whole_.size(), 5300);
    }
    void TearDown() override { SetExecutableFolderOverride(QString()); }

    QString Program() const { return root_.filePath("program"); }
    QString Library() const { return Program() + "/QelBackG03.rcc"; }
    static LibraryRead Read(const QString& resource) {
        QByteArray bytes;
        return ReadLibraryResource("QelBackG03.dll", resource, bytes);
    }

    QTemporaryDir root_;
    QByteArray whole_;
};

TEST_F(DamagedLibrary, TheWholeFileReadsAndSoDoesItsIndex) {
    const RccIndex index = IndexOf(whole_);
    ASSERT_TRUE(index.valid) << index.problem.toStdString();
    EXPECT_EQ(index.files.size(), 3u);
    QByteArray bytes;
    ASSERT_EQ(ReadLibraryResource("QelBackG03", "Fon03OrB.jpg", bytes), LibraryRead::Loaded);
    EXPECT_EQ(bytes, QByteArray(5000, 'o'));
}

// rcc writes the data first and the names and the tree last, so every cut from the header to
// the last byte takes part of the index with it.
TEST_F(DamagedLibrary, EveryCutLengthIsRefusedAsAMissingLibrary) {
    for (qsizetype length = 0; length < whole_.size(); ++length) {
        const QByteArray cut = whole_.left(length);
        EXPECT_FALSE(IndexOf(cut).valid) << "cut at " << length;
        if (length % 97 != 0 && length < whole_.size() - 400) continue;  // the file round trip is slower
        WriteAll(Library(), cut);
        ASSERT_EQ(Read("Fon02Re.jpg"), LibraryRead::LibraryMissing) << "cut at " << length;
    }
}

// Any single byte of the header, tree or names changed: no read outside the file (ASan watches),
// and what still opens only answers with bytes from inside it.
TEST_F(DamagedLibrary, AlteredBytesNeverLeadOutsideTheFile) {
    const qint64 names = qFromBigEndian<quint32>(whole_.constData() + 16);
    for (qsizetype at = 0; at < whole_.size(); ++at) {
        if (at >= 24 && at < names) continue;  // the stored pictures themselves
        for (const char value : {'\x00', '\x7F', '\xFF'}) {
            QByteArray altered = whole_;
            altered[at] = value;
            const RccIndex index = IndexOf(altered);
            if (!index.valid) continue;
            for (const RccEntry& entry : index.files) {
                EXPECT_LE(entry.dataOffset + entry.dataLength, altered.size()) << at;
                QByteArray bytes;
                RccEntryBytes(reinterpret_cast<const uchar*>(altered.constData()), altered.size(), entry, bytes);
            }
        }
    }
}

// Hand-made trees that point back at themselves or share children would loop or repeat forever.
TEST(RccIndexShape, LoopsSharedChildrenAndHugePackedSizesAreRefused) {
    auto be32 = [](quint32 v) { QByteArray b(4, 0); qToBigEndian(v, b.data()); return b; };
    auto be16 = [](quint16 v) { QByteArray b(2, 0); qToBigEndian(v, b.data()); return b; };
    // Version 2 header, then a name "a", a data block, and the tree at the end.
    auto file = [&](const QList<QByteArray>& nodes, const QByteArray& dataBlock) {
        const QByteArray name = be16(1) + be32(0) + be16('a');
        const quint32 names = 20, payload = names + name.size(), tree = payload + dataBlock.size();
        QByteArray bytes = "qres" + be32(2) + be32(tree) + be32(payload) + be32(names) + name + dataBlock;
        for (const QByteArray& node : nodes) bytes += node + QByteArray(22 - node.size(), 0);
        return bytes;
    };
    auto folder = [&](quint32 count, quint32 first) { return be32(0) + be16(2) + be32(count) + be32(first); };
    auto leaf = [&](quint16 flags) { return be32(0) + be16(flags) + be32(0) + be32(0); };
    const QByteArray plain = be32(3) + "abc";
    const QByteArray packed = be32(8) + be32(0x7FFFFFFF) + "zzzz";

    EXPECT_TRUE(IndexOf(file({folder(1, 1), leaf(0)}, plain)).valid);
    EXPECT_FALSE(IndexOf(file({folder(1, 0)}, plain)).valid) << "the root is its own child";
    EXPECT_FALSE(IndexOf(file({folder(2, 1), folder(1, 2), leaf(0)}, plain)).valid) << "a child reached twice";
    EXPECT_FALSE(IndexOf(file({folder(5, 1), leaf(0)}, plain)).valid) << "more children than nodes";
    EXPECT_FALSE(IndexOf(file({leaf(0)}, plain)).valid) << "the root is no folder";
    EXPECT_FALSE(IndexOf(file({folder(1, 1), leaf(1)}, packed)).valid) << "unpacks to 2 GB";
    EXPECT_FALSE(IndexOf(file({folder(1, 1), leaf(0)}, be32(99) + "abc")).valid) << "data past the end";
}

TEST_F(DamagedLibrary, CompressedEntriesUnpackAndADamagedStreamIsNoPicture) {
    const QString error = BuildLibrary(Library(), {{"Fon05YeB.jpg", QByteArray(4000, 'y')}},
                                       {"--compress-algo", "zlib", "--threshold", "0", "--compress", "9"});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QByteArray bytes;
    ASSERT_EQ(ReadLibraryResource("QelBackG03", "Fon05YeB.jpg", bytes), LibraryRead::Loaded);
    EXPECT_EQ(bytes, QByteArray(4000, 'y'));

    QByteArray file = ReadAll(Library());
    const RccIndex index = IndexOf(file);
    ASSERT_TRUE(index.valid);
    ASSERT_TRUE(index.files.at(0).zlib);
    file[index.files[0].dataOffset + 8] = file[index.files[0].dataOffset + 8] ^ 0x55;  // inside the stream
    WriteAll(Library(), file);
    EXPECT_EQ(ReadLibraryResource("QelBackG03", "Fon05YeB.jpg", bytes), LibraryRead::ResourceMissing);
}

// The library the program is built with, cut as in the report: the table picture falls back.
TEST(BuiltLibrary, ACutTablePictureLibraryIsMissingNotACrash) {
    const QString built = QStringLiteral(VARDLE_APP_FOLDER "/QelBackG03.rcc");
    const QByteArray whole = ReadAll(built);
    if (whole.isEmpty()) GTEST_SKIP() << "the built libraries are not there";
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    SetExecutableFolderOverride(program.path());
    for (const qsizetype cut : {qsizetype(300), qsizetype(100), qsizetype(10)}) {
        WriteAll(program.filePath("QelBackG03.rcc"), whole.left(whole.size() - cut));
        QImage picture;
        EXPECT_EQ(LoadLibraryJpeg("Fon01Gr", "QelBackG03.dll", picture), LibraryRead::LibraryMissing) << cut;
        EXPECT_TRUE(picture.isNull());
    }
    WriteAll(program.filePath("QelBackG03.rcc"), whole);
    QImage picture;
    EXPECT_EQ(LoadLibraryJpeg("Fon01Gr", "QelBackG03.dll", picture), LibraryRead::Loaded);
    SetExecutableFolderOverride(QString());
}

}  // namespace
}  // namespace vardle
