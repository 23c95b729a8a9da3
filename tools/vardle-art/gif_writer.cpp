#include "gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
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

bool quantise(Planes &planes, Indexed &out) {
    const unsigned pixels = unsigned(planes.red.size());
    std::vector<GifByteType> opaque(pixels);
    std::vector<GifColorType> colours(256);
    int colourCount = OpaqueColours;
    if (GifQuantizeBuffer(pixels, 1, &colourCount, planes.red.data(), planes.green.data(), planes.blue.data(),
                          opaque.data(), colours.data()) != GIF_OK)
        return false;
    out.palette.assign(256, GifColorType{0, 0, 0});
    for (int i = 0; i < std::min(colourCount, OpaqueColours); ++i) out.palette[std::size_t(i) + 1] = colours[std::size_t(i)];
    out.indexes.resize(pixels);
    for (unsigned i = 0; i < pixels; ++i)
        out.indexes[i] = planes.clear[i] ? GifByteType(TransparentIndex) : GifByteType(std::min<int>(opaque[i], OpaqueColours - 1) + 1);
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

bool putFrame(GifFileType *gif, QSize size, GifByteType *indexes, int delayMs, bool anyClear) {
    GraphicsControlBlock control{};
    control.DisposalMode = anyClear ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
    control.DelayTime = (delayMs + 5) / 10;
    control.TransparentColor = anyClear ? TransparentIndex : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK) return false;
    if (EGifPutImageDesc(gif, 0, 0, size.width(), size.height(), false, nullptr) != GIF_OK) return false;
    for (int y = 0; y < size.height(); ++y)
        if (EGifPutLine(gif, indexes + std::size_t(y) * std::size_t(size.width()), size.width()) != GIF_OK) return false;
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
    for (std::size_t i = 0; ok && i < animation.frames.size(); ++i)
        ok = putFrame(gif, size, indexed.indexes.data() + i * frameLength, animation.delayMs, anyClear);
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok ? out : QByteArray();
}

} // namespace vardle::art
