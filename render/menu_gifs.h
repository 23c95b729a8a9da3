#pragma once
// The menu's two animated pictures take turns: the first plays its 50 frames and stops, then the
// second plays its 50 and hands back. With animation off each stands still on the frame it showed
// when animation was switched off.
#include <QObject>

#include <array>

#include "render/gif_player.h"

namespace vardle {

class MenuGifs : public QObject {
    Q_OBJECT
public:
    // The frame at which a picture hands over to the other (the 50th).
    static constexpr int HandOverFrame = 49;

    explicit MenuGifs(QObject* parent = nullptr);

    GifPlayer& First() { return players_[0]; }
    GifPlayer& Second() { return players_[1]; }

    // Both start at frame 0; the first plays, the second stops at its first step.
    void Play();
    // Both stop and show their stored frames.
    void ShowStill();
    // Animation is switched off: the frames shown now are kept for ShowStill.
    void StoreFrames();
    int StoredFrame(int which) const { return stored_[size_t(which)]; }

private:
    void FirstChanged(int frame);
    void SecondChanged(int frame);

    std::array<GifPlayer, 2> players_;
    std::array<int, 2> stored_{0, 0};
};

}  // namespace vardle
