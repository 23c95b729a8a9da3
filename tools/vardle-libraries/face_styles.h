#pragma once
// Face styles drawn from the free SVG card decks, with their suit marks.
#include "library_content.h"

namespace vardle::libraries {

// Deck folder name (without "svg-") that draws face style `style`; empty when no deck does.
QString DeckOfFaceStyle(int style);

// Adds the faces and suit marks of every face style that library `content.name` holds and a
// deck draws. Returns the styles added.
QList<int> AddFaceStyles(LibraryContent& content, const Sources& sources);

// The four suit signs as plain shapes in a unit box centred on the origin, point of a heart down.
QImage PlainSuitMark(int suitIndex, int side);

}  // namespace vardle::libraries
