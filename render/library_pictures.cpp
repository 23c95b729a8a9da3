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
