#include "library_content.h"

#include <QBuffer>
#include <QPoint>
#include <cstdio>

namespace vardle::libraries {
namespace {

QByteArray Encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) std::fprintf(stderr, "vardle-libraries: cannot encode %s\n", format);
    return bytes;
}

}  // namespace

void BlackenCorners(QImage& small) {
    const int r = small.width() - 1, b = small.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(r, 0), QPoint(0, b), QPoint(r, b)}) small.setPixelColor(corner, Qt::black);
}

void LibraryContent::AddPng(const QString& resource, const QImage& image) {
    files.insert(resource + QStringLiteral(".png"), Encode(image, "PNG", -1));
}

void LibraryContent::AddJpeg(const QString& resource, const QImage& image, int quality) {
    files.insert(resource + QStringLiteral(".jpg"), Encode(image.convertToFormat(QImage::Format_RGB32), "JPEG", quality));
}

}  // namespace vardle::libraries
