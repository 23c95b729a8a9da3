#pragma once
// The main menu as the main window shows it: the title drawn on the window, and where the menu's
// buttons and the club table's heading stand at its scale.
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

#include "render/card_art.h"

namespace vardle {

struct MenuLayout {
    std::array<QRect, 6> members{};  // [1..5]: the club table's member buttons
    QRect heading;                    // the club table's heading, over the members' columns
    QRect newPlayer;
    std::vector<QRect> row;           // the buttons along the bottom, left to right
};

// `rowButtons` buttons share the bottom row.
MenuLayout LayoutMainMenu(const CardArt& art, int rowButtons);
// The club table's fixed-width face (heading and member lines), at the window's scale, in a face
// that holds every letter of `language`.
QFont ClubTableFont(const CardArt& art, bool bold, int language = 0);

// The menu's title along the top of the window.
void PaintMenuTitle(QPainter& painter, const CardArt& art, QSize window);

}  // namespace vardle
