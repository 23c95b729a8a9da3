#pragma once
// The tournament's pictures: the server's status ("GTourOn", "GTourOff"), the medal ("GMedal")
// and the place plates ("GPlace01".."GPlace10"). A picture of the program's art is used when it
// has one; otherwise the program draws its own, and a name it does not know is a visible
// placeholder.
#include <QPixmap>
#include <QString>

namespace vardle::club {

QPixmap TourPicture(const QString& name, QSize size);
// "GPlace01".."GPlace10" for places 1..10.
QString PlacePictureName(int place);

}  // namespace vardle::club
