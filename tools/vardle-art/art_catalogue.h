#pragma once
// Every picture the program carries in itself: its resource name, pixel size, file format and how
// to draw it. The order is fixed, so the generated resource list never changes by itself.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace vardle::art {

enum class FileFormat { Png, Jpeg };

struct ArtPicture {
    QString name;        // resource name, e.g. "Pi5A", "Ob03WeR", "FonGB"
    QSize size;          // pixel size of the stored picture
    FileFormat format;
    std::function<QImage()> render;

    QString fileName() const;   // name plus ".png" or ".jpg"
};

std::vector<ArtPicture> artCatalogue();

} // namespace vardle::art
