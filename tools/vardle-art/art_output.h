#pragma once
// Writing the rendered pictures: image files, the resource collection file and a contact sheet.
#include "art_catalogue.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <vector>

namespace vardle::art {

// Saves one picture in its format with fixed encoder settings. Returns an error text or "".
QString savePicture(const QImage &image, const ArtPicture &picture, const QDir &dir);

// Saves one animation as a GIF; every frame must have the picture's size. Returns an error text or "".
QString saveAnimation(const Animation &animation, const ArtPicture &picture, const QDir &dir);

// "art.qrc" listing every picture under the prefix "/art". Returns an error text or "".
QString writeResourceCollection(const std::vector<ArtPicture> &pictures, const QDir &dir);

// All pictures on one sheet with their names, small cards framed as the table frames them.
QImage contactSheet(const std::vector<ArtPicture> &pictures, const std::vector<QImage> &images);

} // namespace vardle::art
