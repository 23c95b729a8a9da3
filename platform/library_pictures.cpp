#include "platform/library_pictures.h"

#include <QDir>
#include <QFileInfo>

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

bool ReadLibraryPicture(const QString& library, const QString& resource, QImage& image) {
    const bool jpeg = IsJpegPicture(resource);
    LibraryRead read = LoadAs(jpeg, resource, library, image);
    // A library made by other hands may hold a picture in the other kind: take it all the same.
    if (read == LibraryRead::ResourceMissing) read = LoadAs(!jpeg, resource, library, image);
    if (read == LibraryRead::LibraryMissing) return false;
    if (read == LibraryRead::ResourceMissing) image = QImage();
    return true;
}

bool ResourceLibraryPresent(const QString& fileName) {
    // Libraries are found under their .rcc name; the station list keeps its own name.
    const QString library = ResourceLibraryFileName(fileName);
    for (const QString& folder : ResourceLibraryFolders()) {
        const QDir dir(folder);
        if (QFileInfo::exists(dir.filePath(fileName)) || QFileInfo::exists(dir.filePath(library))) return true;
    }
    return false;
}

}  // namespace vardle
