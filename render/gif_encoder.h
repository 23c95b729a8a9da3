#pragma once
// Animated GIF files through giflib: each frame gets a palette of its own chosen by median cut, so
// cards and texts keep their colours, and only the part of a frame that changed is stored.
#include <QByteArray>
#include <QImage>
#include <QSize>

struct GifFileType;

namespace vardle {

class GifEncoder {
public:
    explicit GifEncoder(QSize size);
    ~GifEncoder();
    GifEncoder(const GifEncoder&) = delete;
    GifEncoder& operator=(const GifEncoder&) = delete;

    // Adds `frame` (any format; drawn onto the animation's size), shown for `delayMs`. `previous` is
    // the frame before it (null for the first): what has not changed since is not stored again.
    bool AddFrame(const QImage& frame, const QImage& previous, int delayMs);
    // The whole file; empty when giflib failed on the way.
    QByteArray Finish();

private:
    static int Append(GifFileType* gif, const unsigned char* bytes, int length);
    QSize size_;
    GifFileType* gif_ = nullptr;
    QByteArray out_;
    bool failed_ = false;
};

// A picture reduced to at most 256 colours: indexes into `palette` (RGB triples).
struct IndexedPicture {
    QSize size;
    std::vector<unsigned char> indexes;  // row by row
    std::vector<QRgb> palette;           // 1 to 256 colours
};
IndexedPicture ReduceColours(const QImage& picture);

}  // namespace vardle
