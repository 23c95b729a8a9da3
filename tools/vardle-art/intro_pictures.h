#pragma once
// Pictures of the start-up intro: the four small cards that run round the silver ring (on the
// ring's silver, so each covers the pixel it leaves) and the logo beside the version line.
#include <QImage>

namespace vardle::art {

QImage renderIntroSprite(int index);  // 60 x 70; 0 hearts .. 3 spades
QImage renderIntroLogo();             // 36 x 36

} // namespace vardle::art
