#include "render/gif_encoder.h"

#include <QPainter>

#include <algorithm>
#include <array>

#include <gif_lib.h>

namespace vardle {
namespace {

constexpr int CellBits = 5;  // colours are counted in 32 steps a channel
constexpr int CellCount = 1 << (3 * CellBits);

int CellOf(QRgb c) {
    return ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
}

struct Cell {
    int key;
    int count;
    long red = 0, green = 0, blue = 0;  // sums of the real 8-bit values in the cell
    int Channel(int channel) const { return (key >> (10 - 5 * channel)) & 31; }
};

struct Box {
    int first, last;  // cells [first, last) of the cell list
    long weight;
};

// Median cut: the box with the most pixels and some spread is split at its weighted median along
// its widest channel, until there are 256 boxes or none can be split.
std::vector<Box> CutBoxes(std::vector<Cell>& cells) {
    std::vector<Box> boxes{{0, int(cells.size()), 0}};
    for (const Cell& c : cells) boxes[0].weight += c.count;
    while (boxes.size() < 256) {
        int chosen = -1, channel = 0;
        long best = 0;
        for (int b = 0; b < int(boxes.size()); ++b) {
            const Box& box = boxes[b];
            if (box.last - box.first < 2) continue;
            std::array<int, 3> low{31, 31, 31}, high{0, 0, 0};
            for (int i = box.first; i < box.last; ++i)
                for (int ch = 0; ch < 3; ++ch) {
                    low[ch] = std::min(low[ch], cells[i].Channel(ch));
                    high[ch] = std::max(high[ch], cells[i].Channel(ch));
                }
            int wide = 0;
            for (int ch = 1; ch < 3; ++ch)
                if (high[ch] - low[ch] > high[wide] - low[wide]) wide = ch;
            const long score = box.weight * (high[wide] - low[wide] + 1);
            if (high[wide] > low[wide] && score > best) {
                best = score;
                chosen = b;
                channel = wide;
            }
        }
        if (chosen < 0) break;
        Box& box = boxes[chosen];
        std::sort(cells.begin() + box.first, cells.begin() + box.last,
                  [channel](const Cell& a, const Cell& b) { return a.Channel(channel) < b.Channel(channel); });
        long running = 0;
        int split = box.first + 1;
        for (int i = box.first; i < box.last - 1; ++i) {
            running += cells[i].count;
            split = i + 1;
            if (running * 2 >= box.weight) break;
        }
        const Box upper{split, box.last, box.weight - running};
        box.last = split;
        box.weight = running;
        boxes.push_back(upper);
    }
    return boxes;
}

}  // namespace

IndexedPicture ReduceColours(const QImage& source) {
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    IndexedPicture out;
    out.size = picture.size();
    std::vector<Cell> all(CellCount);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            Cell& c = all[CellOf(row[x])];
            ++c.count;
            c.red += qRed(row[x]);
            c.green += qGreen(row[x]);
            c.blue += qBlue(row[x]);
        }
    }
    std::vector<Cell> cells;
    for (int key = 0; key < CellCount; ++key)
        if (all[key].count) {
            all[key].key = key;
            cells.push_back(all[key]);
        }
    if (cells.empty()) cells.push_back({0, 1});
    const std::vector<Box> boxes = CutBoxes(cells);
    std::vector<unsigned char> indexOfCell(CellCount, 0);
    for (int b = 0; b < int(boxes.size()); ++b) {
        long r = 0, g = 0, bl = 0, n = 0;
        for (int i = boxes[b].first; i < boxes[b].last; ++i) {
            const Cell& c = cells[i];
            r += c.red;
            g += c.green;
            bl += c.blue;
            n += c.count;
            indexOfCell[c.key] = static_cast<unsigned char>(b);
        }
        // The mean of the pixels the colour stands for: a flat colour comes out exactly.
        auto level = [n](long sum) { return n ? int((sum + n / 2) / n) : 0; };
        out.palette.push_back(qRgb(level(r), level(g), level(bl)));
    }
    out.indexes.resize(std::size_t(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        unsigned char* target = out.indexes.data() + std::size_t(y) * picture.width();
        for (int x = 0; x < picture.width(); ++x) target[x] = indexOfCell[CellOf(row[x])];
    }
    return out;
}

namespace {

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect ChangedArea(const QImage& frame, const QImage& previous) {
    if (previous.isNull() || previous.size() != frame.size()) return frame.rect();
    int top = -1, bottom = -1, left = frame.width(), right = -1;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(previous.constScanLine(y));
        if (std::equal(a, a + frame.width(), b)) continue;
        if (top < 0) top = y;
        bottom = y;
        int x = 0;
        while (a[x] == b[x]) ++x;
        left = std::min(left, x);
        int r = frame.width() - 1;
        while (a[r] == b[r]) --r;
        right = std::max(right, r);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage OnCanvas(const QImage& frame, QSize size) {
    if (frame.size() == size && frame.format() == QImage::Format_RGB32) return frame;
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter(&canvas).drawImage(0, 0, frame);
    return canvas;
}

}  // namespace

GifEncoder::GifEncoder(QSize size) : size_(size) {
    int error = 0;
    gif_ = EGifOpen(this, &GifEncoder::Append, &error);
    if (!gif_) {
        failed_ = true;
        return;
    }
    EGifSetGifVersion(gif_, true);
    failed_ = EGifPutScreenDesc(gif_, size.width(), size.height(), 8, 0, nullptr) != GIF_OK;
    // Played in a loop for ever, like the program's other animations.
    static const unsigned char netscape[] = "NETSCAPE2.0";
    static const unsigned char loop[] = {1, 0, 0};
    failed_ = failed_ || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
              EGifPutExtensionBlock(gif_, 11, netscape) != GIF_OK || EGifPutExtensionBlock(gif_, 3, loop) != GIF_OK ||
              EGifPutExtensionTrailer(gif_) != GIF_OK;
}

GifEncoder::~GifEncoder() {
    if (gif_) EGifCloseFile(gif_, nullptr);
}

int GifEncoder::Append(GifFileType* gif, const unsigned char* bytes, int length) {
    static_cast<GifEncoder*>(gif->UserData)->out_.append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

bool GifEncoder::AddFrame(const QImage& source, const QImage& previousSource, int delayMs) {
    if (failed_ || !gif_) return false;
    const QImage frame = OnCanvas(source, size_);
    const QImage previous = previousSource.isNull() ? QImage() : OnCanvas(previousSource, size_);
    QRect area = ChangedArea(frame, previous);
    if (area.isEmpty()) area = QRect(0, 0, 1, 1);  // an unchanged frame still holds its time
    const IndexedPicture picture = ReduceColours(frame.copy(area));
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
    control.UserInputFlag = false;
    control.DelayTime = std::clamp(delayMs / 10, 1, 65535);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < picture.palette.size(); ++i)
        colours[i] = {GifByteType(qRed(picture.palette[i])), GifByteType(qGreen(picture.palette[i])),
                      GifByteType(qBlue(picture.palette[i]))};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    bool ok = map && EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
              EGifPutImageDesc(gif_, area.left(), area.top(), area.width(), area.height(), false, map) == GIF_OK;
    for (int y = 0; ok && y < area.height(); ++y)
        ok = EGifPutLine(gif_, const_cast<GifPixelType*>(picture.indexes.data()) + std::size_t(y) * area.width(),
                         area.width()) == GIF_OK;
    if (map) GifFreeMapObject(map);
    failed_ = !ok;
    return ok;
}

QByteArray GifEncoder::Finish() {
    if (!gif_) return {};
    int error = 0;
    const bool closed = EGifCloseFile(gif_, &error) == GIF_OK;
    gif_ = nullptr;
    if (failed_ || !closed) return {};
    return out_;
}

}  // namespace vardle
