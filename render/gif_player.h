#pragma once
// An animated GIF decoded once into whole frames: it can start and stop, show a given frame, and
// tells by a signal when the frame shown changes. The frames are composed as a viewer shows them
// (each frame's disposal honoured), so any frame can be shown on its own.
#include <QBasicTimer>
#include <QImage>
#include <QObject>
#include <QString>

#include <vector>

namespace vardle {

class GifPlayer : public QObject {
    Q_OBJECT
public:
    explicit GifPlayer(QObject* parent = nullptr);

    // Reads a GIF from a file or resource path; false (and no frames) when it cannot be read or
    // decoded. A GIF with more frames or a larger screen than a menu picture can have is refused.
    bool Load(const QString& path);
    // The same from the bytes of a GIF.
    bool LoadData(const QByteArray& data);
    void Clear();

    int FrameCount() const { return int(frames_.size()); }
    int Frame() const { return frame_; }
    // The frame shown; a null image while nothing is loaded.
    QImage CurrentImage() const;
    QSize Size() const { return size_; }
    // The delay after a frame, in milliseconds.
    int DelayOf(int frame) const;

    void Start();
    void Stop();
    bool Running() const { return timer_.isActive(); }
    // Shows `frame` (ignored outside the frames); reports it when it changes what is shown.
    void ShowFrame(int frame);
    // Steps to the next frame, after the last to the first (the timer calls it; tests may too).
    void Advance();

signals:
    void frameChanged(int frame);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void ArmTimer();

    std::vector<QImage> frames_;
    std::vector<int> delays_;
    QSize size_;
    int frame_ = 0;
    QBasicTimer timer_;
};

}  // namespace vardle
