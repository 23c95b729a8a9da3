#pragma once
// The face of the main menu's club table.
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

#include "render/card_art.h"

namespace vardle {

// The club table's fixed-width face (heading and member lines), at the window's scale, in a face
// that holds every letter of `language`.
QFont ClubTableFont(const CardArt& art, bool bold, int language = 0);

}  // namespace vardle
