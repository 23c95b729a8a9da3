#include "gif_writer.h"

#include <QRect>

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace vardle::art {
namespace {

constexpr int TransparentIndex = 0;  // palette entry 0 is kept for see-through pixels
constexpr int OpaqueColours = 255;

struct Planes {
    std::vector<GifByteType> red, green, blue;
    std::vector<bool> clear;  // see-through pixel
};

// Every frame's pixels, one after another, split into colour planes for the quantiser.
Planes splitFrames(const std::vector<QImage> &frames) {
    Planes planes;
    for (const QImage &frame : frames) {
        const QImage plain = frame.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < plain.height(); ++y) {
            const QRgb *row = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
            for (int x = 0; x < plain.width(); ++x) {
                planes.red.push_back(GifByteType(qRed(row[x])));
                planes.green.push_back(GifByteType(qGreen(row[x])));
                planes.blue.push_back(GifByteType(qBlue(row[x])));
                planes.clear.push_back(qAlpha(row[x]) < 128);
            }
        }
    }
    return planes;
}

struct Indexed {
    std::vector<GifByteType> indexes;  // every frame's pixels, palette entries
    std::vector<GifColorType> palette; // 256 entries, entry 0 for see-through pixels
};

struct Weighted {
    QRgb colour;
    long count;
};

// The opaque colours that occur and how often, in a fixed order.
std::vector<Weighted> colourCounts(const Planes &planes) {
    std::unordered_map<QRgb, long> counts;
    for (std::size_t i = 0; i < planes.red.size(); ++i)
        if (!planes.clear[i]) ++counts[qRgb(planes.red[i], planes.green[i], planes.blue[i])];
    std::vector<Weighted> list;
    list.reserve(counts.size());
    for (const auto &[colour, count] : counts) list.push_back({colour, count});
    std::sort(list.begin(), list.end(), [](const Weighted &a, const Weighted &b) { return a.colour < b.colour; });
    return list;
}

int nearest(QRgb c, const std::vector<GifColorType> &palette, int count) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < count; ++i) {
        const long dr = qRed(c) - palette[std::size_t(i)].Red, dg = qGreen(c) - palette[std::size_t(i)].Green,
                   db = qBlue(c) - palette[std::size_t(i)].Blue;
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) best = i, bestDistance = distance;
    }
    return best;
}

// Moves each palette colour to the weighted middle of the colours nearest to it: the median cut's
// boxes are coarse, and smooth gradients band without this.
void refine(std::vector<GifColorType> &palette, int count, const std::vector<Weighted> &colours) {
    constexpr int Rounds = 6;
    for (int round = 0; round < Rounds; ++round) {
        const std::size_t size = std::size_t(count);
        std::vector<double> r(size, 0.0), g(size, 0.0), b(size, 0.0), n(size, 0.0);
        for (const Weighted &w : colours) {
            const std::size_t i = std::size_t(nearest(w.colour, palette, count));
            r[i] += double(qRed(w.colour)) * w.count, g[i] += double(qGreen(w.colour)) * w.count;
            b[i] += double(qBlue(w.colour)) * w.count, n[i] += double(w.count);
        }
        for (std::size_t i = 0; i < std::size_t(count); ++i)
            if (n[i] > 0)
                palette[i] = GifColorType{GifByteType(std::lround(r[i] / n[i])), GifByteType(std::lround(g[i] / n[i])),
                                          GifByteType(std::lround(b[i] / n[i]))};
    }
}

bool quantise(Planes &planes, Indexed &out) {
    const unsigned pixels = unsigned(planes.red.size());
    std::vector<GifByteType> unused(pixels);
    std::vector<GifColorType> colours(256);
    int colourCount = OpaqueColours;
    if (GifQuantizeBuffer(pixels, 1, &colourCount, planes.red.data(), planes.green.data(), planes.blue.data(),
                          unused.data(), colours.data()) != GIF_OK)
        return false;
    colourCount = std::clamp(colourCount, 1, OpaqueColours);
    const std::vector<Weighted> counts = colourCounts(planes);
    refine(colours, colourCount, counts);
    std::unordered_map<QRgb, GifByteType> index;
    for (const Weighted &w : counts) index[w.colour] = GifByteType(nearest(w.colour, colours, colourCount) + 1);
    out.palette.assign(256, GifColorType{0, 0, 0});
    for (int i = 0; i < colourCount; ++i) out.palette[std::size_t(i) + 1] = colours[std::size_t(i)];
    out.indexes.resize(pixels);
    for (unsigned i = 0; i < pixels; ++i)
        out.indexes[i] = planes.clear[i] ? GifByteType(TransparentIndex)
                                         : index[qRgb(planes.red[i], planes.green[i], planes.blue[i])];
    return true;
}

int appendBytes(GifFileType *gif, const GifByteType *bytes, int length) {
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

bool putLoopForever(GifFileType *gif) {
    static const GifByteType application[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType loop[] = {1, 0, 0};  // sub-block 1, repeat count 0: for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof application, application) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loop, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The smallest rectangle holding every pixel that differs from the previous frame (one pixel when
// nothing does, as a frame needs some picture).
QRect changedArea(const GifByteType *frame, const GifByteType *previous, QSize size) {
    if (!previous) return QRect(QPoint(0, 0), size);
    QRect area;
    for (int y = 0; y < size.height(); ++y) {
        const std::size_t row = std::size_t(y) * std::size_t(size.width());
        for (int x = 0; x < size.width(); ++x)
            if (frame[row + std::size_t(x)] != previous[row + std::size_t(x)]) area |= QRect(x, y, 1, 1);
    }
    return area.isEmpty() ? QRect(0, 0, 1, 1) : area;
}

// A see-through animation replaces its frames whole (the ground is cleared between them); an opaque
// one stores only what changed and leaves the rest standing.
bool putFrame(GifFileType *gif, QSize size, const GifByteType *frame, const GifByteType *previous, int delayMs,
              bool seeThrough) {
    GraphicsControlBlock control{};
    control.DisposalMode = seeThrough ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    control.DelayTime = (delayMs + 5) / 10;
    control.TransparentColor = seeThrough ? TransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
    const QRect area = changedArea(frame, seeThrough ? nullptr : previous, size);
    if (EGifPutImageDesc(gif, area.x(), area.y(), area.width(), area.height(), false, nullptr) != GIF_OK) return false;
    std::vector<GifByteType> line(std::size_t(area.width()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const GifByteType *start = frame + std::size_t(y) * std::size_t(size.width()) + std::size_t(area.x());
        line.assign(start, start + area.width());
        if (EGifPutLine(gif, line.data(), area.width()) != GIF_OK) return false;
    }
    return true;
}

bool framesAgree(const std::vector<QImage> &frames) {
    if (frames.empty() || frames.front().isNull()) return false;
    return std::all_of(frames.begin(), frames.end(), [&](const QImage &f) { return f.size() == frames.front().size(); });
}

} // namespace

QByteArray encodeGif(const Animation &animation) {
    if (!framesAgree(animation.frames)) return {};
    Planes planes = splitFrames(animation.frames);
    Indexed indexed;
    if (!quantise(planes, indexed)) return {};
    const bool anyClear = std::find(planes.clear.begin(), planes.clear.end(), true) != planes.clear.end();

    QByteArray out;
    int error = 0;
    GifFileType *gif = EGifOpen(&out, &appendBytes, &error);
    if (!gif) return {};
    EGifSetGifVersion(gif, true);
    ColorMapObject *map = GifMakeMapObject(256, indexed.palette.data());
    const QSize size = animation.frames.front().size();
    bool ok = map && EGifPutScreenDesc(gif, size.width(), size.height(), 8, TransparentIndex, map) == GIF_OK &&
              putLoopForever(gif);
    const std::size_t frameLength = std::size_t(size.width()) * std::size_t(size.height());
    for (std::size_t i = 0; ok && i < animation.frames.size(); ++i) {
        const GifByteType *frame = indexed.indexes.data() + i * frameLength;
        ok = putFrame(gif, size, frame, i == 0 ? nullptr : frame - frameLength, animation.delayMs, anyClear);
    }
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? out : QByteArray();
}

} // namespace vardle::art
