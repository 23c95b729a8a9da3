#include "render/library_pictures.h"

#include "platform/resource_library.h"

namespace vardle {

namespace {

// Dialog headings carry a language suffix and are PNG; the dialog backgrounds without one are JPEG.
bool EndsWithLanguage(const QString& name) {
    for (const char* language : {"Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze"})
        if (name.endsWith(QLatin1String(language))) return true;
    return false;
}

LibraryRead LoadAs(bool jpeg, const QString& resource, const QString& library, QImage& image) {
    return jpeg ? LoadLibraryJpeg(resource, library, image) : LoadLibraryPng(resource, library, image);
}

}  // namespace

bool IsJpegPicture(const QString& resource) {
    if (resource.startsWith(QLatin1String("GForm"))) return !EndsWithLanguage(resource);
    return resource.startsWith(QLatin1String("Fon")) || resource == QLatin1String("BGLilu");
}

LibraryPictureReader LibraryPictures() {
    return [](const QString& library, const QString& resource, QImage& image) {
        const bool jpeg = IsJpegPicture(resource);
        LibraryRead read = LoadAs(jpeg, resource, library, image);
        // A library made by other hands may hold a picture in the other kind: take it all the same.
        if (read == LibraryRead::ResourceMissing) read = LoadAs(!jpeg, resource, library, image);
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
