#pragma once
// The calendar library: the blank page, the month pictures, the animals of the eastern years and
// every holiday picture the holiday table names.
#include "library_content.h"

#include <QImage>
#include <QMap>
#include <QString>

namespace vardle::libraries {

// Every picture of the library by its key ("R_BASE", "R_01", "R_VOSMONK", "R_NEWYEAR", ...).
QMap<QString, QImage> CalendarLibraryPictures();
void AddCalendarPictures(LibraryContent& content);

}  // namespace vardle::libraries
