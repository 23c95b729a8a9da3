#pragma once
// The resources of one library as they are gathered: stored file name -> encoded bytes.
#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QString>

namespace vardle::libraries {

struct LibraryContent {
    QString name;                      // "QelCards06A"
    QMap<QString, QByteArray> files;   // "Ch06Med.png" -> PNG bytes

    // A picture stored as PNG (the libraries' RCDATA pictures) or JPEG (their "JPEG" pictures).
    void AddPng(const QString& resource, const QImage& image);
    void AddJpeg(const QString& resource, const QImage& image, int quality = 85);
};

// A small card picture is the inside of a card whose outline the table draws; its four corner
// pixels are black so the outline's open corners read as rounded, as on the program's own cards.
void BlackenCorners(QImage& small);

// Where the builder finds its sources.
struct Sources {
    QString decksFolder;  // the free SVG card decks, one folder "svg-<name>" per deck
};

}  // namespace vardle::libraries
