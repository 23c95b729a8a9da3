#pragma once
// Card backs: the decks' own backs and drawn patterns, for every back style, and the narrow
// ("U") backs of the program's own style.
#include "library_content.h"

namespace vardle::libraries {

// Adds every back of back styles 1..12 at the small, wide ("B") and narrow ("U") sizes, upright and
// turned, and the narrow backs of style 0 drawn from the program's own large backs.
void AddBackStyles(LibraryContent& content, const Sources& sources);

// Back `index` (1..10) of a drawn back style (4..12) at `size`; `small` pictures fill the inside
// of a card whose outline the table draws.
QImage PatternBack(int style, int index, QSize size, bool small);

}  // namespace vardle::libraries
