#include "art_output.h"

#include "paint_util.h"

#include <QFont>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

namespace vardle::art {

namespace {

QString wrongSize(const ArtPicture &picture, QSize size) {
    return QStringLiteral("%1 came out %2 x %3, expected %4 x %5")
        .arg(picture.name)
        .arg(size.width())
        .arg(size.height())
        .arg(picture.size.width())
        .arg(picture.size.height());
}

} // namespace

QString savePicture(const QImage &image, const ArtPicture &picture, const QDir &dir) {
    if (image.size() != picture.size) return wrongSize(picture, image.size());
    const QString path = dir.filePath(picture.fileName());
    QImageWriter writer(path);
    if (picture.format == FileFormat::Jpeg) {
        writer.setFormat("jpeg");
        writer.setQuality(92);
        writer.setOptimizedWrite(true);
        if (!writer.write(image.convertToFormat(QImage::Format_RGB32))) return path + ": " + writer.errorString();
        return {};
    }
    writer.setFormat("png");
    writer.setCompression(100);  // Qt counts 0 (none) .. 100 (smallest file)
    if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) return path + ": " + writer.errorString();
    return {};
}

QString saveAnimation(const Animation &animation, const ArtPicture &picture, const QDir &dir) {
    if (animation.frames.empty()) return picture.name + ": an animation without frames";
    for (const QImage &frame : animation.frames)
        if (frame.size() != picture.size) return wrongSize(picture, frame.size());
    const QByteArray file = encodeGif(animation);
    if (file.isEmpty()) return picture.name + ": the GIF encoder failed";
    QSaveFile out(dir.filePath(picture.fileName()));
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit())
        return out.fileName() + ": " + out.errorString();
    return {};
}

QString writeResourceCollection(const std::vector<ArtPicture> &pictures, const QDir &dir) {
    QSaveFile file(dir.filePath(QStringLiteral("art.qrc")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return file.fileName() + ": " + file.errorString();
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/art\">\n";
    for (const ArtPicture &pic : pictures) out << "    <file>" << pic.fileName() << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    out.flush();
    if (!file.commit()) return file.fileName() + ": " + file.errorString();
    return {};
}

namespace {

bool isSmallCard(QSize size) { return size == QSize(69, 94) || size == QSize(94, 69); }

// The table's outline around a small card: black lines with cut corners, one pixel outside it.
void frameSmallCard(QPainter &p, QPoint topLeft, QSize size) {
    const int x = topLeft.x() - 1, y = topLeft.y() - 1, w = size.width() + 2, h = size.height() + 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    p.drawLine(x + 2, y, x + w - 3, y);
    p.drawLine(x + 2, y + h - 1, x + w - 3, y + h - 1);
    p.drawLine(x, y + 2, x, y + h - 3);
    p.drawLine(x + w - 1, y + 2, x + w - 1, y + h - 3);
    p.restore();
}

QSize shownSize(const QImage &img) {
    return img.width() > 400 ? img.size().scaled(380, 380, Qt::KeepAspectRatio) : img.size();
}

} // namespace

QImage contactSheet(const std::vector<ArtPicture> &pictures, const std::vector<QImage> &images) {
    const int sheetWidth = 1900, gap = 8, label = 12;
    // First pass: place every picture in rows.
    std::vector<QPoint> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const QImage &img : images) {
        const QSize s = shownSize(img);
        const int cellWidth = std::max(s.width(), 60) + gap;
        if (x + cellWidth > sheetWidth) {
            x = gap;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        places.emplace_back(x, y);
        x += cellWidth;
        rowHeight = std::max(rowHeight, s.height());
    }
    QImage sheet(sheetWidth, y + rowHeight + label + gap, QImage::Format_RGB32);
    sheet.fill(QColor(20, 110, 40));
    QPainter p(&sheet);
    prepare(p);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    for (size_t i = 0; i < images.size(); ++i) {
        const QSize s = shownSize(images[i]);
        p.drawImage(QRect(places[i], s), images[i]);
        if (isSmallCard(images[i].size())) frameSmallCard(p, places[i], s);
        p.setPen(Qt::white);
        p.drawText(QPoint(places[i].x(), places[i].y() + s.height() + label - 2), pictures[i].name);
    }
    return sheet;
}

} // namespace vardle::art
