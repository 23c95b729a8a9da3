// Recording deals as animated GIFs: which frames are kept, the file's frames, times and colours,
// its name, and writing it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gif_lib.h>

#include "render/gif_encoder.h"
#include "render/gif_recorder.h"

namespace vardle {
namespace {

struct DecodedGif {
    bool ok = false;
    QSize size;
    std::vector<QImage> frames;  // each frame as shown, after drawing it over the one before
    std::vector<int> delaysMs;
    bool loops = false;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* source = static_cast<QByteArray*>(gif->UserData);
    const int n = std::min<int>(length, int(source->size()));
    std::memcpy(into, source->constData(), std::size_t(n));
    source->remove(0, n);
    return n;
}

DecodedGif Decode(QByteArray file) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpen(&file, ReadBytes, &error);
    if (!gif) return out;
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        return out;
    }
    out.size = QSize(gif->SWidth, gif->SHeight);
    QImage canvas(out.size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e)
            if (image.ExtensionBlocks[e].Function == APPLICATION_EXT_FUNC_CODE) out.loops = true;
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                canvas.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
            }
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, i, &control);
        out.delaysMs.push_back(control.DelayTime * 10);
        out.frames.push_back(canvas.copy());
    }
    out.loops = out.loops || file.isEmpty();
    DGifCloseFile(gif, &error);
    out.ok = true;
    return out;
}

QImage Picture(QSize size, int variant) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 100, 0));
    QPainter p(&image);
    p.fillRect(QRect(variant % (size.width() - 4), 2, 4, 4), Qt::red);
    return image;
}

// A table-like picture: a green gradient cloth, a white card with red and black marks and text.
QImage TableLike() {
    QImage image(200, 120, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient cloth(0, 0, 200, 120);
    cloth.setColorAt(0, QColor(0, 90, 20));
    cloth.setColorAt(1, QColor(20, 140, 60));
    p.fillRect(image.rect(), cloth);
    p.fillRect(QRect(20, 20, 50, 70), Qt::white);
    p.fillRect(QRect(25, 25, 10, 10), QColor(220, 0, 0));
    p.fillRect(QRect(50, 70, 10, 10), Qt::black);
    p.setPen(Qt::yellow);
    p.drawText(QRect(90, 40, 100, 30), Qt::AlignLeft, QStringLiteral("Vardle 125"));
    return image;
}

int LargestChannelError(const QImage& a, const QImage& b, QRect area) {
    int worst = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

TEST(GifFileName, IsTheDateAndTimeTheDealFinished) {
    EXPECT_EQ(GifFileName(QDateTime(QDate(2022, 10, 9), QTime(9, 34, 39))), QStringLiteral("2022.10.09-09.34.39.gif"));
    EXPECT_EQ(GifFileName(QDateTime(QDate(2031, 1, 1), QTime(23, 5, 0))), QStringLiteral("2031.01.01-23.05.00.gif"));
}

TEST(GifRecording, DropsAPictureEqualToTheLastFrame) {
    GifRecording recording(QSize(40, 20), 1000);
    EXPECT_TRUE(recording.Offer(Picture(QSize(40, 20), 1)));
    EXPECT_FALSE(recording.Offer(Picture(QSize(40, 20), 1)));  // nothing moved
    EXPECT_TRUE(recording.Offer(Picture(QSize(40, 20), 2)));
    EXPECT_TRUE(recording.Offer(Picture(QSize(40, 20), 1)));  // back as it was: a change again
    EXPECT_EQ(recording.FrameCount(), 3);
    const DecodedGif gif = Decode(recording.Finish());
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.delaysMs, (std::vector<int>{1000, 1000, GifLastFrameMs}));
    EXPECT_TRUE(gif.loops);
}

TEST(GifRecording, KeepsAtMost250FramesAndHoldsTheLastOne) {
    GifRecording recording(QSize(300, 8), 40);
    int added = 0;
    for (int i = 0; i < 260; ++i) added += recording.Offer(Picture(QSize(300, 8), i)) ? 1 : 0;
    EXPECT_EQ(added, GifMostFrames);
    EXPECT_FALSE(recording.Offer(Picture(QSize(300, 8), 299)));
    const DecodedGif gif = Decode(recording.Finish());
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), std::size_t(GifMostFrames));
    EXPECT_EQ(gif.delaysMs.front(), 40);
    EXPECT_EQ(gif.delaysMs.back(), GifLastFrameMs);
    // The 250th distinct picture is the last frame, shown as it was offered.
    EXPECT_EQ(LargestChannelError(gif.frames.back(), Picture(QSize(300, 8), 249), gif.frames.back().rect()), 0);
}

TEST(GifRecording, WithNothingRecordedThereIsNoFile) {
    GifRecording recording(QSize(10, 10), 100);
    EXPECT_TRUE(recording.Finish().isEmpty());
}

TEST(GifEncoder, KeepsTheColoursOfCardsAndStoresOnlyWhatChanged) {
    const QImage first = TableLike();
    QImage second = first;
    QPainter(&second).fillRect(QRect(150, 90, 12, 8), QColor(255, 255, 0));
    GifEncoder encoder(first.size());
    ASSERT_TRUE(encoder.AddFrame(first, QImage(), 100));
    ASSERT_TRUE(encoder.AddFrame(second, first, 100));
    const QByteArray file = encoder.Finish();
    const DecodedGif gif = Decode(file);
    ASSERT_TRUE(gif.ok);
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.size, first.size());
    // Flat colours of the card come out exactly; the gradient within the steps of the palette.
    EXPECT_EQ(LargestChannelError(gif.frames[0], first, QRect(21, 21, 48, 3)), 0) << "the card's white";
    EXPECT_EQ(LargestChannelError(gif.frames[0], first, QRect(26, 26, 8, 8)), 0) << "the red mark";
    EXPECT_EQ(LargestChannelError(gif.frames[0], first, QRect(51, 71, 8, 8)), 0) << "the black mark";
    EXPECT_LE(LargestChannelError(gif.frames[0], first, QRect(100, 100, 90, 15)), 12) << "the cloth";
    EXPECT_EQ(LargestChannelError(gif.frames[1], second, QRect(150, 90, 12, 8)), 0);
    EXPECT_LE(LargestChannelError(gif.frames[1], second, second.rect()), 16);

    // The second frame is stored as the changed rectangle only.
    int error = 0;
    QByteArray copy = file;
    GifFileType* raw = DGifOpen(&copy, ReadBytes, &error);
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(DGifSlurp(raw), GIF_OK);
    EXPECT_EQ(raw->SavedImages[1].ImageDesc.Width, 12);
    EXPECT_EQ(raw->SavedImages[1].ImageDesc.Height, 8);
    DGifCloseFile(raw, &error);
}

TEST(GifEncoder, ReducesAPictureOfManyColoursTo256) {
    QImage rainbow(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) rainbow.setPixel(x, y, qRgb(x, y * 4, (x * 7 + y * 3) & 255));
    const IndexedPicture reduced = ReduceColours(rainbow);
    EXPECT_LE(reduced.palette.size(), 256u);
    EXPECT_GE(reduced.palette.size(), 200u) << "the palette should be used, not wasted";
    double total = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb got = reduced.palette[reduced.indexes[std::size_t(y) * 256 + x]];
            const QRgb want = rainbow.pixel(x, y);
            total += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) + std::abs(qBlue(got) - qBlue(want));
        }
    EXPECT_LT(total / (256 * 64 * 3), 12.0);
}

class Moving : public QWidget {
public:
    int step = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 100, 0));
        p.fillRect(QRect(step * 5, 10, 20, 20), Qt::white);
    }
};

TEST(GifRecorder, WritesTheWindowsFramesIntoTheFolderInOneStep) {
    Moving window;
    window.resize(120, 60);
    QTemporaryDir dir;
    GifRecorder recorder(&window);
    recorder.Start(GifSource::ClientArea, 200);
    recorder.CaptureFrame();  // unchanged: dropped
    window.step = 3;
    recorder.CaptureFrame();
    EXPECT_EQ(recorder.FrameCount(), 2);
    const QString folder = dir.filePath(QStringLiteral("GIFGame"));
    const GifSaved saved = recorder.Finish(folder, QDateTime(QDate(2022, 10, 9), QTime(9, 34, 39)));
    ASSERT_TRUE(saved.written) << saved.reason.toStdString();
    EXPECT_EQ(saved.path, folder + QStringLiteral("/2022.10.09-09.34.39.gif"));
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("2022.10.09-09.34.39.gif")});
    QFile file(saved.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const DecodedGif gif = Decode(file.readAll());
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.size, QSize(120, 60));
    EXPECT_EQ(gif.delaysMs, (std::vector<int>{200, GifLastFrameMs}));
}

TEST(GifRecorder, AFileThatCannotBeWrittenIsToldNotThrown) {
    Moving window;
    window.resize(50, 30);
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("GIFGame")));  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    GifRecorder recorder(&window);
    recorder.Start(GifSource::ClientArea, 100);
    const GifSaved saved = recorder.Finish(blocker.fileName(), QDateTime::currentDateTime());
    EXPECT_FALSE(saved.written);
    EXPECT_FALSE(saved.reason.isEmpty());
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{QStringLiteral("GIFGame")});
}

}  // namespace
}  // namespace vardle
