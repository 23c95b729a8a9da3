#pragma once
// Animated GIF files for the pictures the program plays as animations: one palette for the whole
// animation (so frames never flicker between palettes), looping for ever.
#include <QByteArray>
#include <QImage>
#include <vector>

namespace vardle::art {

struct Animation {
    std::vector<QImage> frames;  // all of one size
    int delayMs = 80;            // per frame; GIF keeps it in hundredths of a second
};

// The whole GIF file, or empty when the frames are unusable (none, sizes differ) or giflib failed.
// Pixels less than half opaque become the transparent colour (such animations replace their frames
// whole); an opaque animation stores of each frame only the part that changed.
QByteArray encodeGif(const Animation &animation);

} // namespace vardle::art
