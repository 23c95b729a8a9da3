#pragma once
// The main menu's pictures: the program's own menu art by name, with a tidy stand-in of the
// picture's size while it is missing, and the composed pictures of the title, the account icon and
// the two shelves.
#include <QImage>
#include <QSize>
#include <QString>

namespace vardle {

// The program's own picture ":/art/<name>.png"; while the program lacks it, a stand-in of `size`
// that names it (a framed plate, or `text` in `colour` for the title pictures).
QImage MenuPicture(const QString& name, QSize size, const QString& text = QString(), QRgb colour = 0);

QImage TitlePicture();
// The caption and the club's title in the language's picture, recoloured by `tint` (1..7).
QImage CaptionPicture(int language, int tint);
QImage ElitePicture(int language, bool networkMode, int tint);

// The six flame frames, their ground keyed out.
QImage FlamePicture(int frame);
QImage CandlestickPicture(bool right);

// The account's state as the icon shows it: 1 logged out, 2 logged in, 3 playing for the rating;
// anything else counts as 1.
int AccountStateShown(int state);
QString AccountLampName(int state);
// The language row of the icon's hint (and balloon title).
int AccountHintRow(int state);
// "Account48" with the state's lamp over its right top quarter.
QImage AccountIconPicture(int state);

enum class RadioState { Unavailable, Off, On };
QString RadioOverlayName(RadioState state);
// The radio on its shelf (220 x 125, transparent ground).
QImage RadioShelfPicture(RadioState state);
// The newspaper and the speech bubbles on their shelf.
QImage NewsShelfPicture();

}  // namespace vardle
