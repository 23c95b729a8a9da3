#pragma once
// The card art's way into the resource libraries: installs as CardArt::libraryPictures.
//   art.libraryPictures = vardle::LibraryPictures();
#include <QImage>
#include <QString>

#include <functional>

namespace vardle {

using LibraryPictureReader = std::function<bool(const QString& library, const QString& resource, QImage& image)>;

// Table pictures ("Fon...") and the purple design's picture ("BGLilu") are JPEG; all others PNG.
bool IsJpegPicture(const QString& resource);

// Reads one picture from the named library, opening and releasing it for this one read. Returns
// false when the library cannot be opened; true with a null image when it opened but lacks the
// picture (or holds it damaged); true with the picture otherwise.
LibraryPictureReader LibraryPictures();

}  // namespace vardle
