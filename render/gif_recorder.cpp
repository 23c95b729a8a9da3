#include "render/gif_recorder.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTimerEvent>
#include <QWidget>

#include "platform/atomic_file.h"
#include "render/gif_encoder.h"

namespace vardle {

QString GifFileName(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy.MM.dd-HH.mm.ss")) + QStringLiteral(".gif");
}

GifRecording::GifRecording(QSize size, int frameDelayMs)
    : frameDelayMs_(frameDelayMs), encoder_(std::make_unique<GifEncoder>(size)) {
    thread_ = std::thread([this] { Run(); });
}

GifRecording::~GifRecording() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool GifRecording::Offer(const QImage& source) {
    if (frameCount_ >= GifMostFrames || source.isNull()) return false;
    const QImage picture = source.convertToFormat(QImage::Format_RGB32);
    if (!held_.isNull() && picture == held_) return false;
    if (!held_.isNull()) {
        Queue({held_, lastSent_, frameDelayMs_});
        lastSent_ = held_;
    }
    held_ = picture;
    ++frameCount_;
    return true;
}

void GifRecording::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void GifRecording::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // closing, and nothing is left to encode
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        encoder_->AddFrame(job.frame, job.previous, job.delayMs);
        lock.lock();
    }
}

QByteArray GifRecording::Finish() {
    if (held_.isNull()) return {};
    Queue({held_, lastSent_, GifLastFrameMs});
    held_ = QImage();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    thread_.join();
    return encoder_->Finish();
}

GifRecorder::GifRecorder(QWidget* window) : QObject(window), window_(window) {}

GifRecorder::~GifRecorder() = default;

QImage GifRecorder::TakePicture() const {
    if (!window_) return {};
    if (source_ == GifSource::WholeWindow) {
        if (QScreen* screen = window_->screen()) {
            const QRect outer = window_->frameGeometry();
            const QPixmap shot = screen->grabWindow(0, outer.x(), outer.y(), outer.width(), outer.height());
            if (!shot.isNull()) return shot.toImage();
        }
    }
    return window_->grab().toImage();
}

void GifRecorder::Start(GifSource source, int frameDelayMs) {
    if (!window_) return;
    source_ = source;
    window_->repaint();
    const QSize size = source == GifSource::WholeWindow ? window_->frameGeometry().size() : window_->size();
    recording_ = std::make_unique<GifRecording>(size, frameDelayMs);
    timer_.start(GifTickMs, this);
    CaptureFrame();
}

void GifRecorder::CaptureFrame() {
    if (recording_ && recording_->FrameCount() < GifMostFrames) recording_->Offer(TakePicture());
}

void GifRecorder::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId()) CaptureFrame();
}

GifSaved GifRecorder::Finish(const QString& folder, const QDateTime& when) {
    timer_.stop();
    GifSaved saved;
    saved.path = QDir(folder).filePath(GifFileName(when));
    if (!recording_) return saved;
    const QByteArray file = recording_->Finish();
    recording_.reset();
    if (file.isEmpty()) {
        saved.reason = QStringLiteral("the animation could not be encoded");
        return saved;
    }
    if (!QDir().mkpath(folder)) {
        saved.reason = QStringLiteral("the folder cannot be created");
        return saved;
    }
    saved.written = ReplaceFileAtomically(saved.path, file);
    if (!saved.written) saved.reason = QStringLiteral("the file cannot be written");
    return saved;
}

}  // namespace vardle
