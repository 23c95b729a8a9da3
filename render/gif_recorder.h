#pragma once
// Recording a deal as an animated GIF: a picture of the window ten times a second, a picture equal
// to the last one kept is dropped, at most 250 frames, the last frame held for five seconds. Frames
// are encoded on a thread of their own as they come, so the window keeps its pace while recording.
#include <QBasicTimer>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

class QWidget;

namespace vardle {

class GifEncoder;

constexpr int GifMostFrames = 250;
constexpr int GifLastFrameMs = 5000;
constexpr int GifTickMs = 100;

// "2022.10.09-09.34.39.gif" for a deal finished at 09:34:39 on 9 October 2022.
QString GifFileName(const QDateTime& when);

// The frames of one recording.
class GifRecording {
public:
    GifRecording(QSize size, int frameDelayMs);
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // Takes one picture: false when it equals the last frame added or the recording is full.
    bool Offer(const QImage& picture);
    int FrameCount() const { return frameCount_; }
    // Encodes what is still waiting (the last frame held GifLastFrameMs) and returns the file's
    // bytes; empty when nothing was recorded or encoding failed.
    QByteArray Finish();

private:
    struct Job {
        QImage frame, previous;
        int delayMs;
    };
    void Queue(Job job);
    void Run();

    int frameDelayMs_;
    int frameCount_ = 0;
    QImage held_;      // the newest frame: its time is known only when the next one comes or at the end
    QImage lastSent_;  // the frame before it, already handed to the encoder
    std::unique_ptr<GifEncoder> encoder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool closing_ = false;
    std::thread thread_;
};

enum class GifSource {
    ClientArea = 1,   // the window's inside
    WholeWindow = 2,  // the screen area under the window, frame included
};

// What finishing a recording came to.
struct GifSaved {
    bool written = false;
    QString path;    // the file (also when it could not be written)
    QString reason;  // why not, in the system's words
};

// Takes the pictures of one window on its own timer.
class GifRecorder : public QObject {
public:
    explicit GifRecorder(QWidget* window);
    ~GifRecorder() override;

    // Starts a new recording (a recording still running is dropped) and takes its first frame.
    void Start(GifSource source, int frameDelayMs);
    bool Recording() const { return recording_ != nullptr; }
    int FrameCount() const { return recording_ ? recording_->FrameCount() : 0; }
    // Takes one picture now (the timer does every 100 ms).
    void CaptureFrame();
    // Ends the recording and writes it as `folder`/GifFileName(`when`), replacing the file in one step.
    GifSaved Finish(const QString& folder, const QDateTime& when);
    // The picture CaptureFrame takes.
    QImage TakePicture() const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QPointer<QWidget> window_;
    GifSource source_ = GifSource::ClientArea;
    std::unique_ptr<GifRecording> recording_;
    QBasicTimer timer_;
};

}  // namespace vardle
