#pragma once
// Small pictures of the club's windows, drawn by the program: the sex faces, the country flags
// (a tile in the region's colour with the country's initials, until real flags exist), the
// photo placeholders and the photo frame, the field-check lamps.
#include <QImage>
#include <QPixmap>
#include <QString>

#include "club/account_fields.h"

class QLabel;
class QWidget;

namespace vardle {
class TQelCardsButton;
}

namespace vardle::club {

QPixmap FacePicture(const QString& sex, int size = 16);           // "FaceMan16" / "FaceWoman16"
QPixmap CountryFlagPicture(const QString& code, QSize size = QSize(14, 12));
QPixmap NoPhotoPicture(const QString& sex, QSize size = QSize(200, 250));  // "GAcNoM" / "GAcNoF"
// A photo (or the placeholder) inside the frame "GAcFrame".
QPixmap FramedPhoto(const QImage& photo, const QString& sex);
// The lamp of an account state 1..3 ("LampR24", "LampY24", "LampG24").
QPixmap LampPicture(int state, int size = 24);
// The lamp of a field check: red invalid, yellow valid with Cyrillic letters, green valid.
QPixmap LampPicture(FieldCheck check, int size = 24);

// A program button of the club's windows: the auxiliary design's, greyed while disabled.
TQelCardsButton* ClubButton(const QString& caption, QWidget* parent);
// A plain-text label in the auxiliary-window design.
QLabel* ClubLabel(QWidget* parent, const QString& text, int pixels = 14, bool bold = false);
inline constexpr char NoConnectText[] = "No Connect";

}  // namespace vardle::club
