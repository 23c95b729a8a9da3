#pragma once
// The card art's way into the resource libraries: installs as CardArt::libraryPictures.
//   art.libraryPictures = vardle::LibraryPictures();
#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace vardle {

using LibraryPictureReader = std::function<bool(const QString& library, const QString& resource, QImage& image)>;

// Table pictures ("Fon..."), the purple design's picture ("BGLilu") and the dialog backgrounds
// ("GForm" + dialog, without a language suffix) are JPEG; all others PNG.
bool IsJpegPicture(const QString& resource);

// Reads one picture from the named library, opening and releasing it for this one read. Returns
// false when the library cannot be opened; true with a null image when it opened but lacks the
// picture (or holds it damaged); true with the picture otherwise.
LibraryPictureReader LibraryPictures();

}  // namespace vardle

namespace vardle {

// Library faces are stored with the colours inside one ellipse inverted; the card art turns it
// back on loading. The ellipse's bounding box (both corners inclusive) for a small (69 x 94) face,
// or a medium/large face of a wide or narrow style; it may reach past the picture.
QRect StoredFaceEllipse(bool smallFace, bool wideStyle);
// A face as a library stores it: straight (not premultiplied) ARGB with the ellipse inverted.
QImage FaceForLibrary(const QImage& face, bool smallFace, bool wideStyle);

}  // namespace vardle
