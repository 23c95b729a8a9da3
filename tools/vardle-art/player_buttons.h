#pragma once
// The web playlist's buttons: play, pause, next and volume, 60 x 60 with a transparent ground.
#include <QImage>

namespace vardle::art {

enum class PlayerButton { Play, Pause, Next, Volume };
QImage renderPlayerButton(PlayerButton kind);

} // namespace vardle::art
