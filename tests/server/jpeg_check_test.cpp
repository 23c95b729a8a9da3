// The photo check: a JPEG is taken only when libjpeg decodes all of it, of exactly the size asked,
// without a complaint; Qt's reader would take a truncated one and fill in the rest.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "server/jpeg_check.h"

namespace vardle::server {
namespace {

constexpr int Width = 200, Height = 250;

// A photo with detail everywhere, so that its entropy-coded data is long and every part of it counts.
QImage Photo(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int(noise >> 27);
            image.setPixel(x, y, format == QImage::Format_Grayscale8 ? uint((x + y + grain) & 0xFF)
                                                                     : qRgb(x + grain, y / 2 + grain, (x * y) / 200 + grain));
        }
    return image;
}

QByteArray Encoded(const QImage& image, const char* format = "jpeg", bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// Where the entropy-coded data of a single-scan JPEG begins: after the start-of-scan segment.
qsizetype ScanDataStart(const QByteArray& jpeg) {
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    if (sos < 0) return -1;
    return sos + 2 + (quint8(jpeg[sos + 2]) << 8 | quint8(jpeg[sos + 3]));
}

// JPEG carries no checksum: a changed byte is found when it throws the decoder out of step, as
// these do, and a change near the end that it reads past in step is a different picture, not a
// damaged one. The byte at `at` (or the first one after it that is neither a marker byte nor stuffing) changed.
QByteArray Flipped(QByteArray jpeg, qsizetype at) {
    while (quint8(jpeg[at]) == 0xFF || quint8(jpeg[at - 1]) == 0xFF || quint8(jpeg[at] ^ 0x5A) == 0xFF) ++at;
    jpeg[at] = char(jpeg[at] ^ 0x5A);
    return jpeg;
}

TEST(JpegCheck, TakesOnlyAWholeJpegOfTheSizeAsked) {
    const QByteArray photo = Encoded(Photo(Width, Height));
    ASSERT_GT(photo.size(), 10000) << "a photo with detail";
    const qsizetype data = ScanDataStart(photo);
    ASSERT_GT(data, 0);
    const qsizetype entropy = photo.size() - 2 - data;  // up to the end marker
    const QByteArray png = Encoded(Photo(Width, Height), "png");

    const struct {
        const char* what;
        QByteArray bytes;
        int width, height;
        bool whole;
    } cases[] = {
        {"the photo", photo, Width, Height, true},
        {"a progressive photo", Encoded(Photo(Width, Height), "jpeg", true), Width, Height, true},
        {"a grey photo", Encoded(Photo(Width, Height, QImage::Format_Grayscale8)), Width, Height, true},
        {"the photo taken as another size", photo, Width + 1, Height, false},
        {"another size", Encoded(Photo(Height, Width)), Width, Height, false},
        {"a larger photo", Encoded(Photo(2 * Width, 2 * Height)), Width, Height, false},
        {"cut after its start", photo.left(3), Width, Height, false},
        {"cut in its header", photo.left(data / 2), Width, Height, false},
        {"cut right after its header", photo.left(data), Width, Height, false},
        {"cut at a third of its data", photo.left(data + entropy / 3), Width, Height, false},
        {"cut halfway through its data", photo.left(data + entropy / 2), Width, Height, false},
        {"cut before its end marker", photo.chopped(2), Width, Height, false},
        {"cut in its end marker", photo.chopped(1), Width, Height, false},
        {"a progressive photo cut", Encoded(Photo(Width, Height), "jpeg", true).chopped(500), Width, Height, false},
        {"a byte changed early in its data", Flipped(photo, data + entropy / 10), Width, Height, false},
        {"a byte changed halfway through its data", Flipped(photo, data + entropy / 2), Width, Height, false},
        {"bytes after its end", photo + "<?php system($_GET['c']); ?>", Width, Height, false},
        {"a second picture after its end", photo + photo, Width, Height, false},
        {"bytes before its start", " " + photo, Width, Height, false},
        {"a PNG", png, Width, Height, false},
        {"text", "<html>not a photo</html>", Width, Height, false},
        {"a JPEG start and nothing else", "\xFF\xD8\xFF\xE0", Width, Height, false},
        {"empty", QByteArray(), Width, Height, false},
        {"no size at all", photo, 0, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsWholeJpeg(c.bytes, c.width, c.height), c.whole) << c.what;
}

// Every prefix of a photo is refused: none of them is the whole picture.
TEST(JpegCheck, RefusesEveryTruncation) {
    const QByteArray photo = Encoded(Photo(Width, Height));
    int taken = 0;
    for (qsizetype size = 0; size < photo.size(); size += 97) taken += IsWholeJpeg(photo.left(size), Width, Height);
    EXPECT_EQ(taken, 0);
}

}  // namespace
}  // namespace vardle::server
