#pragma once
// The radio library: the play button while playing and while off, the eleven volume pictures, the
// logo frame, the logo of an unknown station and a logo for every station of the shipped list.
#include "library_content.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace vardle::libraries {

// Every picture of the library by its resource name ("RRADIO_MAING", "RRADIO_VOLUME03", ...).
QMap<QString, QImage> RadioLibraryPictures();
void AddRadioPictures(LibraryContent& content);

}  // namespace vardle::libraries
