#pragma once
// The main menu's animations: two card-table scenes that take turns (and their stills) and the
// news and chat sirens.
#include "gif_writer.h"

#include <QImage>

namespace vardle::art {

constexpr int MenuSceneFrames = 50;
constexpr int SirenFrames = 8;

// Scene 1: a hand of cards fanning open and closing; scene 2: a trick laid, gathered and laid
// again beside the bank's chips. 160 x 200 each; frame 0 is the still under the animation.
QImage renderMenuSceneFrame(int scene, int frame);
Animation renderMenuScene(int scene);

Animation renderSiren(bool blue);  // 30 x 33, a turning beacon light on a transparent ground

} // namespace vardle::art
