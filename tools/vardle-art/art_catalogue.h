#pragma once
// Every picture the program carries in itself: its resource name, pixel size, file format and how
// to draw it. The order is fixed, so the generated resource list never changes by itself.
#include "gif_writer.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace vardle::art {

enum class FileFormat { Png, Jpeg, Gif };

struct ArtPicture {
    QString name;        // resource name, e.g. "Pi5A", "Ob03WeR", "FonGB"
    QSize size;          // pixel size of the stored picture
    FileFormat format;
    std::function<QImage()> render;       // Png and Jpeg
    std::function<Animation()> animate;   // Gif

    QString fileName() const;   // name plus ".png", ".jpg" or ".gif"
};

std::vector<ArtPicture> artCatalogue();

} // namespace vardle::art
