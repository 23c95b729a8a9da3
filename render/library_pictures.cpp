#include "render/library_pictures.h"

#include "platform/resource_library.h"

namespace vardle {

bool IsJpegPicture(const QString& resource) {
    return resource.startsWith(QLatin1String("Fon")) || resource == QLatin1String("BGLilu");
}

LibraryPictureReader LibraryPictures() {
    return [](const QString& library, const QString& resource, QImage& image) {
        const LibraryRead read = IsJpegPicture(resource) ? LoadLibraryJpeg(resource, library, image)
                                                         : LoadLibraryPng(resource, library, image);
        if (read == LibraryRead::LibraryMissing) return false;
        if (read == LibraryRead::ResourceMissing) image = QImage();
        return true;
    };
}

}  // namespace vardle

#include "render/card_art_pixels.h"

namespace vardle {

QRect StoredFaceEllipse(bool smallFace, bool wideStyle) {
    if (smallFace) return QRect(QPoint(10, 10), QPoint(84, 59));
    return QRect(QPoint(10, 10), wideStyle ? QPoint(188, 136) : QPoint(188, 116));
}

QImage FaceForLibrary(const QImage& face, bool smallFace, bool wideStyle) {
    QImage stored = face.convertToFormat(QImage::Format_ARGB32);
    InvertEllipse(stored, StoredFaceEllipse(smallFace, wideStyle));
    return stored;
}

}  // namespace vardle
