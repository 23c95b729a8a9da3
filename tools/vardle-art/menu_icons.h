#pragma once
// The main menu's shortcut icons (48 x 48) and the account lamps (24 x 24).
#include <QColor>
#include <QImage>

namespace vardle::art {

QImage renderGiftIcon(const QColor &box);  // a wrapped gift box of that colour
QImage renderPhoneIcon();                  // a mobile phone with a download arrow
QImage renderStoreIcon();                  // a shopping bag with a play triangle
QImage renderGlobeIcon();
QImage renderChartIcon();                  // a bar chart
QImage renderHelpIcon();                   // a question mark in a blue circle
QImage renderCupIcon();                    // a gold tournament cup
QImage renderLamp(const QColor &light);    // a round glowing lamp

} // namespace vardle::art
