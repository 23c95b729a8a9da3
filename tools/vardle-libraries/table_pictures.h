#pragma once
// Table backgrounds in their seven tints, and the purple design's picture.
#include "library_content.h"

#include <QSize>
#include <vector>

namespace vardle::libraries {

// Every table picture 1..10 in tints 0..6 ("Fon" + pp + tint), 760 x 500 and "B" 1520 x 1000,
// except picture 2 in tint 0, which the program carries itself.
void AddTablePictures(LibraryContent& content);
// The purple design's picture "BGLilu", 760 x 500.
void AddPurpleDesign(LibraryContent& content);

// Brightness map of table picture `picture` (1..10): 1.0 is the tint's own colour.
std::vector<float> TableTexture(int picture, QSize size);

}  // namespace vardle::libraries
