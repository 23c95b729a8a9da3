#pragma once
// The main menu's lettering: the gold title, the caption with the game's name in each language and
// the club banners. Caption and banners are red, so the menu's colour variants can recolour them.
#include <QImage>
#include <QString>
#include <QStringList>

namespace vardle::art {

// The language codes the caption and the banners exist in ("Eng", "Rus", ...).
const QStringList &menuLanguageCodes();

QImage renderMenuTitle();                          // 600 x 180, "Vardle" in gold
QImage renderCaption(const QString &code);          // 800 x 140, the name and "card game"
QImage renderClubBanner(const QString &code, bool network);  // 700 x 80, "Elite club" / "Network club"

} // namespace vardle::art
