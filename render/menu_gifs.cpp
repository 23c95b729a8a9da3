#include "render/menu_gifs.h"

namespace vardle {

MenuGifs::MenuGifs(QObject* parent) : QObject(parent) {
    connect(&players_[0], &GifPlayer::frameChanged, this, &MenuGifs::FirstChanged);
    connect(&players_[1], &GifPlayer::frameChanged, this, &MenuGifs::SecondChanged);
}

void MenuGifs::Play() {
    for (GifPlayer& player : players_) {
        player.Stop();
        player.ShowFrame(0);
    }
    for (GifPlayer& player : players_) player.Start();
}

void MenuGifs::ShowStill() {
    for (int k = 0; k < 2; ++k) {
        players_[k].Stop();
        players_[k].ShowFrame(stored_[k]);
    }
}

void MenuGifs::StoreFrames() {
    for (int k = 0; k < 2; ++k) stored_[k] = players_[k].Frame();
}

void MenuGifs::FirstChanged(int frame) {
    if (frame != HandOverFrame || !players_[0].Running()) return;
    players_[0].Stop();
    players_[1].Start();
}

void MenuGifs::SecondChanged(int frame) {
    if (players_[0].Running()) {
        // Only one plays at a time: the second waits at its first frame.
        players_[1].Stop();
        players_[1].ShowFrame(0);
        return;
    }
    if (frame != HandOverFrame || !players_[1].Running()) return;
    players_[1].Stop();
    players_[0].Start();
}

}  // namespace vardle
