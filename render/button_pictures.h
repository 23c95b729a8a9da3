#pragma once
// The cap and middle pictures of the program's buttons, read once from the program's resources
// (":/art/<name>.png"). A missing or unreadable picture is replaced by a flat stand-in of the same
// size in the red base colour, so a button is always drawn; each missing name is reported once.
#include <QImage>
#include <QString>

namespace vardle {

// "R29", "R44", "R59" (classic style) or "Q29", "Q44", "Q59" (new style) for a button height.
QString ButtonPictureSet(int height, bool newStyle);

enum class ButtonPiece { LeftCap, RightCap, Middle };

// Resource name of one piece, e.g. "R29_L", "Q44_2".
QString ButtonPictureName(const QString& set, ButtonPiece piece);

// The picture in its red base colours, from the cache; never null.
QImage ButtonPicture(const QString& set, ButtonPiece piece);

// True when the named picture came from the resources rather than a stand-in.
bool ButtonPictureAvailable(const QString& set, ButtonPiece piece);

}  // namespace vardle
