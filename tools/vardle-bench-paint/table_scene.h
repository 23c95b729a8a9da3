#pragma once
// A dealt table with every element painted into its own image, as the main window holds them,
// and the whole table put together into one picture.
#include <QImage>

#include <array>

#include "game/table.h"
#include "render/card_art.h"
#include "render/table_painter.h"

namespace vardle::bench {

struct TableScene {
    CardArt art;
    FontRoles roles;
    TableLayout layout;
    GameState g;
    std::array<QImage, 5> hands, plates, says;
    QImage deck, panel, trick;
    std::array<Card, 5> trickCards{};
    int firstSeat = 1;
};

// Deals a fixed game and plays it to the middle of the first trick, for window size `mode`
// (2 with `fullScreen` as the client size).
void SetUpScene(TableScene& scene, int mode, QSize fullScreen = QSize());
// Repaints every element of the table.
void PaintAll(TableScene& scene);
// The table picture with every element at its place.
QImage Compose(const TableScene& scene);

}  // namespace vardle::bench
