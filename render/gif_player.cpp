#include "render/gif_player.h"

#include <QFile>
#include <QTimerEvent>

#include <algorithm>
#include <cstring>
#include <memory>

#include <gif_lib.h>

namespace vardle {
namespace {

constexpr int MostFrames = 500;
constexpr int LargestSide = 2048;
constexpr qint64 LargestFile = 32 * 1024 * 1024;
constexpr int DefaultDelayMs = 100;  // a delay of 0 means "as fast as the viewer likes"
constexpr int ShortestDelayMs = 20;

struct Reader {
    const QByteArray& data;
    qsizetype at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* reader = static_cast<Reader*>(gif->UserData);
    const qsizetype n = std::clamp<qsizetype>(reader->data.size() - reader->at, 0, length);
    std::memcpy(into, reader->data.constData() + reader->at, size_t(n));
    reader->at += n;
    return int(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Draws one decoded frame onto the canvas; the transparent index leaves the canvas as it is.
void DrawFrame(const GifFileType* gif, int index, QImage& canvas) {
    const SavedImage& saved = gif->SavedImages[index];
    const GifImageDesc& d = saved.ImageDesc;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (!map || !saved.RasterBits) return;
    GraphicsControlBlock gcb;
    const int transparent = DGifSavedExtensionToGCB(const_cast<GifFileType*>(gif), index, &gcb) == GIF_OK
                                ? gcb.TransparentColor
                                : NO_TRANSPARENT_COLOR;
    for (int y = 0; y < d.Height; ++y) {
        const int cy = d.Top + y;
        if (cy < 0 || cy >= canvas.height()) continue;
        auto* line = reinterpret_cast<QRgb*>(canvas.scanLine(cy));
        for (int x = 0; x < d.Width; ++x) {
            const int cx = d.Left + x;
            const int colour = saved.RasterBits[size_t(y) * d.Width + x];
            if (cx < 0 || cx >= canvas.width() || colour == transparent || colour >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[colour];
            line[cx] = qRgb(c.Red, c.Green, c.Blue);
        }
    }
}

void ClearArea(const GifImageDesc& d, QImage& canvas) {
    const QRect area = QRect(d.Left, d.Top, d.Width, d.Height).intersected(canvas.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(canvas.scanLine(y)) + area.left(), area.width(), QRgb(0));
}

}  // namespace

GifPlayer::GifPlayer(QObject* parent) : QObject(parent) {}

bool GifPlayer::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) {
        Clear();
        return false;
    }
    return LoadData(file.readAll());
}

bool GifPlayer::LoadData(const QByteArray& data) {
    Clear();
    Reader reader{data};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadBytes, &error));
    if (!gif || DGifSlurp(gif.get()) != GIF_OK) return false;
    const int w = gif->SWidth, h = gif->SHeight;
    if (w <= 0 || h <= 0 || w > LargestSide || h > LargestSide || gif->ImageCount <= 0 || gif->ImageCount > MostFrames)
        return false;
    QImage canvas(w, h, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    for (int i = 0; i < gif->ImageCount; ++i) {
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), i, &gcb);
        const QImage before = gcb.DisposalMode == DISPOSE_PREVIOUS ? canvas.copy() : QImage();
        DrawFrame(gif.get(), i, canvas);
        frames_.push_back(canvas.copy());
        delays_.push_back(gcb.DelayTime > 0 ? std::max(ShortestDelayMs, gcb.DelayTime * 10) : DefaultDelayMs);
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) ClearArea(gif->SavedImages[i].ImageDesc, canvas);
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) canvas = before;
    }
    size_ = QSize(w, h);
    return true;
}

void GifPlayer::Clear() {
    timer_.stop();
    frames_.clear();
    delays_.clear();
    size_ = QSize();
    frame_ = 0;
}

QImage GifPlayer::CurrentImage() const { return frames_.empty() ? QImage() : frames_[size_t(frame_)]; }

int GifPlayer::DelayOf(int frame) const {
    return frame >= 0 && frame < FrameCount() ? delays_[size_t(frame)] : DefaultDelayMs;
}

void GifPlayer::Start() {
    if (frames_.empty() || Running()) return;
    ArmTimer();
}

void GifPlayer::Stop() { timer_.stop(); }

void GifPlayer::ShowFrame(int frame) {
    if (frame < 0 || frame >= FrameCount() || frame == frame_) return;
    frame_ = frame;
    emit frameChanged(frame_);
}

void GifPlayer::Advance() {
    if (frames_.empty()) return;
    frame_ = (frame_ + 1) % FrameCount();
    emit frameChanged(frame_);
}

void GifPlayer::ArmTimer() { timer_.start(DelayOf(frame_), Qt::PreciseTimer, this); }

void GifPlayer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
    Advance();
    if (Running()) ArmTimer();  // a listener may have stopped it
}

}  // namespace vardle
