#pragma once
// Pictures in the resource libraries: which kind each is stored as, reading one by name, and
// whether a library file is at hand.
#include <QImage>
#include <QString>

namespace vardle {

// The interface-graphics library (the purple design, dialog pictures, the salute strip), by the one
// name every window asks the services for.
inline const QString GraphicsLibrary = QStringLiteral("QelCGraph1");

// Table pictures ("Fon..."), the purple design's picture ("BGLilu") and the dialog backgrounds
// ("GForm" + dialog, without a language suffix) are JPEG; all others PNG.
bool IsJpegPicture(const QString& resource);

// Reads one picture from the named library, opening and releasing it for this one read. Returns
// false when the library cannot be opened; true with a null image when it opened but lacks the
// picture (or holds it damaged); true with the picture otherwise.
bool ReadLibraryPicture(const QString& library, const QString& resource, QImage& image);

// A library (by its bare or .dll name) or another downloadable file lies in one of the library
// folders.
bool ResourceLibraryPresent(const QString& fileName);

}  // namespace vardle
